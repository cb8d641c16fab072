#pragma once
// The program's global objects, all in one place and in their order of creation.
// The objects live behind pointers or in arrays that start empty, so the end
// routine can tell a global that was never filled and leave it alone.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "gfx/GfxBitmapCanvas.h"
#include "gfx/GfxCanvas.h"
#include "gfx/GfxFontCollection.h"
#include "gfx/GfxFontFamily.h"
#include "render/ChatRecord.h"
#include "render/ChatRenderer.h"
#include "render/SpriteStrip.h"

namespace app {

// ---- objects, in order of creation ----
// 1  the one renderer, with its three surfaces and its status-bar painter; making
//    it starts GDI+ for the render instance, destroying it stops that start-up.
extern std::unique_ptr<render::ChatRenderer> Renderer;
// 2
extern render::ChatRecords ChatRecords;
// 3-6 the battery strips and their 12 cells each (filled when the editor starts)
extern std::unique_ptr<render::SpriteStrip> BatteryStrip;
extern std::vector<gfx::GfxBitmapCanvas> BatteryCells;
extern std::unique_ptr<render::SpriteStrip> ChargingBatteryStrip;
extern std::vector<gfx::GfxBitmapCanvas> ChargingBatteryCells;
// 7-8 the private fonts (native collection made when the editor starts) and their families
extern std::unique_ptr<gfx::GfxPrivateFontCollection> PrivateFonts;
extern std::vector<gfx::GfxFontFamily> PrivateFontFamilies;
// 9
extern std::vector<std::string> RandomNames;
// 10 never drawn on; released when the editor closes
extern std::unique_ptr<gfx::GfxCanvas> SpareCanvas;
// 11-14 the call-by-name cache
extern std::vector<std::string> DllCacheFunctions;
extern std::vector<std::string> DllCacheLibraries;
extern std::vector<std::uintptr_t> DllCacheAddresses;
extern std::vector<std::uintptr_t> DllCacheModules;
// 15-20 the renderer's font families (main, amount, percent, clock, chosen) and its
// title-bar layout document have one owner, the renderer: Renderer->Fonts and
// Renderer->LayoutDocument. They are made and released with it.

// ---- plain values (0, empty text, empty bytes at start) ----
extern float PreviewScale;
extern void* Shell32Handle;
extern std::string EmojiTargetWindow;
extern std::string EmojiTargetControl;
extern std::string WindowTitle;
extern std::string ChannelCode;
extern std::string SupportLine1;
extern std::string SupportLine2;
extern std::vector<std::uint8_t> CapturedAvatar;
extern std::vector<std::uint8_t> ScreenSnapshot;
extern int CaptureStartX, CaptureStartY, CaptureEndX, CaptureEndY;
extern bool CaptureSelectionDone;
extern bool CaptureDragging;

void CreateEditorGlobals();
void CreateRendererGlobals();
// Objects 1-14, then 15-20.
void CreateGlobalObjects();

void DestroyEditorGlobals();
void DestroyRendererGlobals();
// The end routine: editor globals (the renderer last of them), then the renderer's.
void DestroyGlobalObjects();

}  // namespace app
