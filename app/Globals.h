#pragma once
// The program's global objects, all in one place and in their order of creation.
// Objects whose classes are not built yet have named slots in Globals.cpp; when
// a class lands, its object joins CreateEditorGlobals / CreateRendererGlobals at
// its slot and DestroyEditorGlobals / DestroyRendererGlobals at its slot.
#include <cstdint>
#include <string>
#include <vector>

#include "render/ChatRecord.h"

namespace app {

// ---- objects, in order of creation ----
// 1  Renderer                    (slot: ChatRenderer with its three surfaces and status-bar painter)
// 2  ChatRecords
extern render::ChatRecords ChatRecords;
// 3  BatteryStrip                (slot: SpriteStrip)
// 4  BatteryCells                (slot: array of GfxBitmapCanvas)
// 5  ChargingBatteryStrip        (slot: SpriteStrip)
// 6  ChargingBatteryCells        (slot: array of GfxBitmapCanvas)
// 7  PrivateFonts                (slot: GfxPrivateFontCollection)
// 8  PrivateFontFamilies         (slot: array of GfxFontFamily)
// 9  RandomNames
extern std::vector<std::string> RandomNames;
// 10 SpareCanvas                 (slot: GfxCanvas)
// 11-14 the call-by-name cache
extern std::vector<std::string> DllCacheFunctions;
extern std::vector<std::string> DllCacheLibraries;
extern std::vector<std::uintptr_t> DllCacheAddresses;
extern std::vector<std::uintptr_t> DllCacheModules;
// 15 MainFontFamily              (slot: GfxFontFamily)
// 16 LayoutDocument              (slot: IniDocument)
// 17-20 AmountFontFamily, PercentFontFamily, ClockFontFamily, ChosenFontFamily (slots: GfxFontFamily)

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
