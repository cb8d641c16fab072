#pragma once
// Encoded pictures (PNG, JPEG, ...) to bitmaps and image lists, and back to PNG.
#include <windows.h>
#include <commctrl.h>

#include <vector>

#include "gfx/Handles.h"
#include "ui/Definitions.h"

namespace tk {

// Decoded picture with its own bitmap handle; released with the object.
class PictureObject {
public:
    PictureObject() = default;
    explicit PictureObject(const Bytes& bytes);
    bool Valid() const { return static_cast<bool>(bitmap_); }
    HBITMAP Handle() const { return bitmap_.get(); }
    SIZE Size() const { return size_; }
    // Gives the handle away (e.g. to the clipboard, which then owns it).
    HBITMAP Release() { return bitmap_.release(); }
    void Reset() { bitmap_.reset(); }

private:
    gfx::UniqueBitmap bitmap_;
    SIZE size_{};
};

// Encoded picture -> bitmap (alpha composed over `background`); empty when it does not decode.
gfx::UniqueBitmap DecodePicture(const Bytes& bytes, SIZE* size = nullptr, COLORREF background = RGB(255, 255, 255));
// A mouse cursor from an encoded picture (its alpha kept) with the hot spot given; empty when
// the picture does not decode.
gfx::UniqueCursor MakeCursor(const Bytes& bytes, int hotX, int hotY);
// The bitmap reduced to at most width x height (an axis already smaller keeps its size),
// each pixel the area-weighted average of the source pixels it covers; empty on failure.
gfx::UniqueBitmap AreaReduce(HBITMAP source, SIZE from, int width, int height, SIZE* size = nullptr);
// The top-left width x height of the bitmap copied into a device-dependent bitmap of the
// screen's format (what image lists and CF_BITMAP take); empty on failure.
gfx::UniqueBitmap ScreenFormatCopy(HBITMAP source, int width, int height);
// An image list of width x height cells from encoded pictures, in order (a picture
// that does not decode leaves an empty cell). The caller owns the list.
HIMAGELIST MakeImageList(const std::vector<Bytes>& pictures, int width, int height);
// The same from one encoded picture of cells side by side (cell i at x = i * width,
// the picture height high), with one decode for all: nullptr when it does not decode
// or is not height high.
HIMAGELIST MakeImageListFromStrip(const Bytes& strip, int width, int height);
// Bitmap -> PNG bytes.
Bytes EncodePng(HBITMAP bitmap);
// The whole screen as PNG bytes.
Bytes ScreenSnapshot();

}  // namespace tk
