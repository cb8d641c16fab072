#include "app/Globals.h"

#include "ui/Services.h"

namespace app {

std::unique_ptr<render::ChatRenderer> Renderer;
render::ChatRecords ChatRecords;
std::unique_ptr<render::SpriteStrip> BatteryStrip;
std::vector<gfx::GfxBitmapCanvas> BatteryCells;
std::unique_ptr<render::SpriteStrip> ChargingBatteryStrip;
std::vector<gfx::GfxBitmapCanvas> ChargingBatteryCells;
std::unique_ptr<gfx::GfxPrivateFontCollection> PrivateFonts;
std::vector<gfx::GfxFontFamily> PrivateFontFamilies;
std::vector<std::string> RandomNames;
std::unique_ptr<gfx::GfxCanvas> SpareCanvas;
std::vector<std::string> DllCacheFunctions;
std::vector<std::string> DllCacheLibraries;
std::vector<std::uintptr_t> DllCacheAddresses;
std::vector<std::uintptr_t> DllCacheModules;

float PreviewScale = 0.0f;
void* Shell32Handle = nullptr;
std::string EmojiTargetWindow;
std::string EmojiTargetControl;
std::string WindowTitle;
std::string ChannelCode;
std::string SupportLine1;
std::string SupportLine2;
std::vector<std::uint8_t> CapturedAvatar;
std::vector<std::uint8_t> ScreenSnapshot;
int CaptureStartX = 0, CaptureStartY = 0, CaptureEndX = 0, CaptureEndY = 0;
bool CaptureSelectionDone = false;
bool CaptureDragging = false;

void CreateEditorGlobals() {
    // 1 before any other drawing object: its construction starts the render
    //   instance's GDI+, which every later object of that instance needs.
    Renderer = std::make_unique<render::ChatRenderer>(base::Wide(tk::ProgramFolder()));
    Renderer->UseShared({&PrivateFontFamilies, &BatteryCells, &ChargingBatteryCells});
    // 2
    ChatRecords.clear();
    // 3-6
    BatteryStrip = std::make_unique<render::SpriteStrip>();
    BatteryCells.clear();
    ChargingBatteryStrip = std::make_unique<render::SpriteStrip>();
    ChargingBatteryCells.clear();
    // 7-8
    PrivateFonts = std::make_unique<gfx::GfxPrivateFontCollection>();
    PrivateFontFamilies.clear();
    // 9
    RandomNames.clear();
    // 10
    SpareCanvas = std::make_unique<gfx::GfxCanvas>();
    // 11-14
    DllCacheFunctions.clear();
    DllCacheLibraries.clear();
    DllCacheAddresses.clear();
    DllCacheModules.clear();
}

void CreateRendererGlobals() {
    // 15-20 are members of the renderer (its Fonts and LayoutDocument), made
    // with it in step 1; nothing is made twice.
}

void CreateGlobalObjects() {
    CreateEditorGlobals();
    CreateRendererGlobals();
}

void DestroyEditorGlobals() {
    // 1
    ChatRecords.clear();
    // 2
    WindowTitle.clear();
    ChannelCode.clear();
    SupportLine1.clear();
    SupportLine2.clear();
    // 3
    BatteryStrip.reset();
    BatteryCells.clear();
    ChargingBatteryStrip.reset();
    ChargingBatteryCells.clear();
    // 4 the renderer's views of these families are only views: nothing native
    //   is released twice.
    PrivateFonts.reset();
    PrivateFontFamilies.clear();
    // 5
    RandomNames.clear();
    // 6
    SpareCanvas.reset();
    // 7
    CapturedAvatar.clear();
    // 8 the libraries loaded through the cache stay loaded
    DllCacheFunctions.clear();
    DllCacheLibraries.clear();
    DllCacheAddresses.clear();
    DllCacheModules.clear();
    // 9
    ScreenSnapshot.clear();
    // 10 the last object of the render instance: it releases its surfaces, fonts
    //    and layout document, then stops the GDI+ start-up it made.
    Renderer.reset();
}

void DestroyRendererGlobals() {
    // 15-20 went with the renderer, which released them before stopping GDI+.
}

void DestroyGlobalObjects() {
    DestroyEditorGlobals();
    DestroyRendererGlobals();
}

}  // namespace app
