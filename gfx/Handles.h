#pragma once
// Owners of GDI handles, on the generic owners of base/Handles.h.
#include <windows.h>

#include "base/Handles.h"

namespace gfx {

using base::ComPtr;
using base::UniqueFile;
using base::UniqueHandle;
using base::UniqueHGlobal;

namespace detail {
inline void DeleteGdiObject(HGDIOBJ h) { ::DeleteObject(h); }
inline void DeleteDc(HDC h) { ::DeleteDC(h); }
inline void DestroyIconHandle(HICON h) { ::DestroyIcon(h); }
inline void DestroyCursorHandle(HCURSOR h) { ::DestroyCursor(h); }
}  // namespace detail

using UniqueGdiObject = UniqueHandle<HGDIOBJ, detail::DeleteGdiObject>;
using UniqueBitmap = UniqueHandle<HBITMAP, detail::DeleteGdiObject>;
using UniqueDC = UniqueHandle<HDC, detail::DeleteDc>;
using UniqueIcon = UniqueHandle<HICON, detail::DestroyIconHandle>;
using UniqueCursor = UniqueHandle<HCURSOR, detail::DestroyCursorHandle>;

}  // namespace gfx
