#pragma once
// Routines around pictures held as encoded bytes: sizes, format conversion,
// small JPEG copies and GDI bitmaps to bytes.
#include <windows.h>
#include <objidl.h>

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

#include "gfx/Gdip.h"

namespace render {

// Format numbers of ConvertPictureFormat.
enum PictureFormat : int {
    PictureFormatBmp = 1,
    PictureFormatJpeg = 2,
    PictureFormatGif = 3,
    PictureFormatTiff = 4,
    PictureFormatPng = 5,
};

// Pixel size of an encoded picture; 0 when the bytes do not decode.
int GetPictureWidth(std::span<const std::uint8_t> bytes);
int GetPictureHeight(std::span<const std::uint8_t> bytes);

// Re-encodes the picture in the numbered format with a GDI+ start-up of its own,
// so it works whether or not a drawing instance is running. On success out (when
// given) receives the bytes and a file name (when not blank) receives them too;
// on failure out is left unchanged.
bool ConvertPictureFormat(std::span<const std::uint8_t> bytes, int format, std::string_view fileName = {},
                          std::vector<std::uint8_t>* out = nullptr);

// A JPEG of the picture stretched to exactly width x height, transparent areas laid
// on white; empty when the bytes do not decode or the size is not positive.
std::vector<std::uint8_t> ScalePictureToJpeg(std::span<const std::uint8_t> bytes, int width, int height);

// The GDI bitmap encoded in the image format (a GDI+ format GUID text); empty when
// it cannot be read. The bitmap stays the caller's.
std::vector<std::uint8_t> HBitmapToBytes(HBITMAP hbitmap, std::string_view formatText);

// The GUID of a registry-form text with braces; the zero GUID for a malformed text.
GUID ClsidFromText(std::string_view text);

// UTF-16 bytes of a GBK text (code page 936), with or without the terminating zero.
std::vector<std::uint8_t> AnsiToWideText(std::string_view text, bool dropTerminator);

void ReleaseComObject(IUnknown* object);

gfx::RectF MakeRectF(float x, float y, float width = 0, float height = 0);

}  // namespace render
