#include "app/Globals.h"

#include "gfx/GfxObject.h"

namespace app {

render::ChatRecords ChatRecords;
std::vector<std::string> RandomNames;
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
    // 1 Renderer: its create hook starts GDI+ for the render instance, before any
    //   other drawing object exists. Until the renderer lands, the render
    //   instance's module start routine starts it.
    // 2 ChatRecords: starts empty.
    ChatRecords.clear();
    // 3-8 battery strips and cells, private fonts and their families: slots.
    // 9 RandomNames
    RandomNames.clear();
    // 10 SpareCanvas: slot.
    // 11-14 the call-by-name cache
    DllCacheFunctions.clear();
    DllCacheLibraries.clear();
    DllCacheAddresses.clear();
    DllCacheModules.clear();
}

void CreateRendererGlobals() {
    // 15 MainFontFamily, 16 LayoutDocument, 17-20 the renderer's other font
    // families: slots.
}

void CreateGlobalObjects() {
    CreateEditorGlobals();
    CreateRendererGlobals();
}

void DestroyEditorGlobals() {
    // 1 records
    ChatRecords.clear();
    // 2 texts
    WindowTitle.clear();
    ChannelCode.clear();
    SupportLine1.clear();
    SupportLine2.clear();
    // 3 battery strips and cells: slots.
    // 4 private fonts and their families: slots.
    // 5
    RandomNames.clear();
    // 6 SpareCanvas: slot.
    // 7
    CapturedAvatar.clear();
    // 8 the libraries loaded through the cache stay loaded
    DllCacheFunctions.clear();
    DllCacheLibraries.clear();
    DllCacheAddresses.clear();
    DllCacheModules.clear();
    // 9
    ScreenSnapshot.clear();
    // 10 Renderer, the last object of the render instance: its destroy hook shuts
    //    down that instance's GDI+. Until the renderer lands, it is done here, at
    //    the renderer's place, so no render-instance object outlives GDI+.
    gfx::RenderInstance().StopGdiplus();
}

void DestroyRendererGlobals() {
    // MainFontFamily, LayoutDocument, AmountFontFamily, PercentFontFamily,
    // ClockFontFamily, ChosenFontFamily, in that order: slots. None calls GDI+.
}

void DestroyGlobalObjects() {
    DestroyEditorGlobals();
    DestroyRendererGlobals();
}

}  // namespace app
