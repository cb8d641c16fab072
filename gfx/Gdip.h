#pragma once
// GDI+ flat API and the shared geometry records of the drawing classes.
#include <windows.h>
#include <objidl.h>
#include <gdiplus.h>

namespace gfx {

namespace flat = Gdiplus::DllExports;

using Gdiplus::ARGB;
using Gdiplus::GpStatus;
using Gdiplus::Point;
using Gdiplus::PointF;
using Gdiplus::Rect;
using Gdiplus::RectF;
using Gdiplus::SizeF;

// GDI+ status numbers; the library's own failures use the same numbering.
enum GfxStatus : int {
    StatusOk = 0,
    StatusGenericError = 1,
    StatusInvalidParameter = 2,
    StatusOutOfMemory = 3,
    StatusObjectBusy = 4,
    StatusInsufficientBuffer = 5,
    StatusNotImplemented = 6,
    StatusWin32Error = 7,
    StatusWrongState = 8,
    StatusAborted = 9,
    StatusFileNotFound = 10,
    StatusValueOverflow = 11,
    StatusAccessDenied = 12,
    StatusUnknownImageFormat = 13,
    StatusFontFamilyNotFound = 14,
    StatusFontStyleNotFound = 15,
    StatusNotTrueTypeFont = 16,
    StatusUnsupportedGdiplusVersion = 17,
    StatusGdiplusNotInitialized = 18,
};

// True when running under Wine, where a few GDI+ entry points are fatal stubs
// that must never be called (the wrappers answer StatusNotImplemented instead).
bool IsWine();

}  // namespace gfx
