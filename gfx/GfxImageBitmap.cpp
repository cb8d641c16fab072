// Bitmap level of the image classes: loading, creation, disposal, pixels,
// lock bits, cut-outs and rotation.
#include "gfx/GfxEffect.h"
#include "gfx/GfxImage.h"

#include <cmath>
#include <cstring>

namespace gfx {

bool GfxImage::Dispose() {
    if (!IsCreated()) return false;
    if (IsView()) {
        // A view forgets what it shared; the owner disposes it.
        memberStream_.Release();
        AdoptHandle(nullptr);
        return false;
    }
    const GpStatus status = flat::GdipDisposeImage(Image());
    Report(status);
    // Only now that the bitmap is gone may the bytes it was decoded from go.
    memberStream_.Release();
    SetHandle(nullptr);
    return status == Gdiplus::Ok;
}

void GfxImage::DisposeIfHeld() {
    if (IsCreated()) Dispose();
}

bool GfxImage::FinishCreate(GpStatus status, Gdiplus::GpBitmap* bitmap) {
    Report(status);
    if (status != Gdiplus::Ok) bitmap = nullptr;  // what GDI+ left there on failure is not relied upon
    if (bitmap) OnBitmapCreated(bitmap);
    AdoptHandle(bitmap);
    return status == Gdiplus::Ok;
}

bool GfxImage::LoadFromFile(std::string_view name, bool useIcm) {
    DisposeIfHeld();
    const std::wstring wide = base::Wide(name);
    Gdiplus::GpBitmap* bitmap = nullptr;
    const GpStatus status = useIcm ? flat::GdipCreateBitmapFromFileICM(wide.c_str(), &bitmap)
                                   : flat::GdipCreateBitmapFromFile(wide.c_str(), &bitmap);
    return FinishCreate(status, bitmap);
}

bool GfxImage::LoadFromFileW(std::span<const std::uint8_t> name, bool useIcm) {
    std::wstring wide;
    if (!Utf16NameFromBytes(name, wide)) return Report(StatusInvalidParameter);
    DisposeIfHeld();
    Gdiplus::GpBitmap* bitmap = nullptr;
    const GpStatus status = useIcm ? flat::GdipCreateBitmapFromFileICM(wide.c_str(), &bitmap)
                                   : flat::GdipCreateBitmapFromFile(wide.c_str(), &bitmap);
    return FinishCreate(status, bitmap);
}

bool GfxImage::LoadFromBytes(std::span<const std::uint8_t> bytes, bool useIcm) {
    DisposeIfHeld();
    // GDI+ reads the stream for as long as the bitmap lives: it stays in the member.
    IStream* stream = memberStream_.CreateFromBytes(bytes);
    Gdiplus::GpBitmap* bitmap = nullptr;
    const GpStatus status = useIcm ? flat::GdipCreateBitmapFromStreamICM(stream, &bitmap)
                                   : flat::GdipCreateBitmapFromStream(stream, &bitmap);
    return FinishCreate(status, bitmap);
}

bool GfxImage::CreateFromScan0(int width, int height, int stride, std::uint32_t pixelFormat, std::uint8_t* scan0) {
    DisposeIfHeld();
    Gdiplus::GpBitmap* bitmap = nullptr;
    const GpStatus status = flat::GdipCreateBitmapFromScan0(width, height, stride,
                                                            static_cast<Gdiplus::PixelFormat>(pixelFormat), scan0,
                                                            &bitmap);
    return FinishCreate(status, bitmap);
}

bool GfxImage::Create(int width, int height, std::uint32_t pixelFormat) {
    return CreateFromScan0(width, height, 0, pixelFormat, nullptr);
}

bool GfxImage::CreateFromGraphics(int width, int height, const GfxObject& graphics) {
    DisposeIfHeld();
    Gdiplus::GpBitmap* bitmap = nullptr;
    const GpStatus status = flat::GdipCreateBitmapFromGraphics(
        width, height, static_cast<Gdiplus::GpGraphics*>(graphics.GetHandle()), &bitmap);
    return FinishCreate(status, bitmap);
}

bool GfxImage::CreateFromGdiDib(const BITMAPINFO* bitmapInfo, void* bits) {
    DisposeIfHeld();
    Gdiplus::GpBitmap* bitmap = nullptr;
    const GpStatus status = flat::GdipCreateBitmapFromGdiDib(bitmapInfo, bits, &bitmap);
    return FinishCreate(status, bitmap);
}

bool GfxImage::CreateFromHBitmap(HBITMAP hbitmap, HPALETTE hpalette) {
    DisposeIfHeld();
    Gdiplus::GpBitmap* bitmap = nullptr;
    const GpStatus status = flat::GdipCreateBitmapFromHBITMAP(hbitmap, hpalette, &bitmap);
    return FinishCreate(status, bitmap);
}

bool GfxImage::CreateFromHIcon(HICON hicon) {
    DisposeIfHeld();
    Gdiplus::GpBitmap* bitmap = nullptr;
    const GpStatus status = flat::GdipCreateBitmapFromHICON(hicon, &bitmap);
    return FinishCreate(status, bitmap);
}

bool GfxImage::CreateFromResource(HINSTANCE instance, const wchar_t* name) {
    DisposeIfHeld();
    Gdiplus::GpBitmap* bitmap = nullptr;
    const GpStatus status = flat::GdipCreateBitmapFromResource(instance, name, &bitmap);
    return FinishCreate(status, bitmap);
}

ARGB GfxImage::GetPixel(int x, int y) {
    ARGB colour = 0;
    if (!Report(flat::GdipBitmapGetPixel(Bitmap(), x, y, &colour))) return 0;
    return colour;
}

bool GfxImage::SetPixel(int x, int y, ARGB colour) {
    return Report(flat::GdipBitmapSetPixel(Bitmap(), x, y, colour));
}

UniqueBitmap GfxImage::GetHBitmap(ARGB background) {
    HBITMAP h = nullptr;
    if (!Report(flat::GdipCreateHBITMAPFromBitmap(Bitmap(), &h, background))) return UniqueBitmap();
    return UniqueBitmap(h);
}

UniqueIcon GfxImage::GetHIcon() {
    HICON h = nullptr;
    if (!Report(flat::GdipCreateHICONFromBitmap(Bitmap(), &h))) return UniqueIcon();
    return UniqueIcon(h);
}

bool GfxImage::CloneArea(const RectF& source, std::uint32_t pixelFormat, GfxImage& target) {
    Gdiplus::GpBitmap* copy = nullptr;
    const GpStatus status =
        flat::GdipCloneBitmapArea(source.X, source.Y, source.Width, source.Height,
                                  static_cast<Gdiplus::PixelFormat>(pixelFormat), Bitmap(), &copy);
    Report(status);
    HandTo(target, status == Gdiplus::Ok ? copy : nullptr);
    return status == Gdiplus::Ok;
}

bool GfxImage::CloneAreaI(const Rect& source, std::uint32_t pixelFormat, GfxImage& target) {
    Gdiplus::GpBitmap* copy = nullptr;
    const GpStatus status =
        flat::GdipCloneBitmapAreaI(source.X, source.Y, source.Width, source.Height,
                                   static_cast<Gdiplus::PixelFormat>(pixelFormat), Bitmap(), &copy);
    Report(status);
    HandTo(target, status == Gdiplus::Ok ? copy : nullptr);
    return status == Gdiplus::Ok;
}

bool GfxImage::LockBits(const Rect& area, std::uint32_t flags, std::uint32_t pixelFormat, Gdiplus::BitmapData& data) {
    return Report(flat::GdipBitmapLockBits(Bitmap(), &area, flags, static_cast<Gdiplus::PixelFormat>(pixelFormat),
                                           &data));
}

bool GfxImage::UnlockBits(Gdiplus::BitmapData& data) {
    return Report(flat::GdipBitmapUnlockBits(Bitmap(), &data));
}

bool GfxImage::SetResolution(float dpiX, float dpiY) {
    return Report(flat::GdipBitmapSetResolution(Bitmap(), dpiX, dpiY));
}

bool GfxImage::ApplyEffect(GfxEffect& effect, std::optional<RECT> roi) {
    effect.FreeAuxData();
    void* aux = nullptr;
    INT auxSize = 0;
    const GpStatus status = effects::BitmapApplyEffect(Bitmap(), effect.Effect(), roi ? &*roi : nullptr,
                                                       effect.UseAuxData ? TRUE : FALSE, &aux, &auxSize);
    Report(status);
    effect.AuxData = aux;
    effect.AuxDataSize = auxSize;
    return status == Gdiplus::Ok;
}

void GfxImage::GetRotatedSize(float width, float height, int angle, float& outWidth, float& outHeight) {
    const float radians = static_cast<float>(angle * 3.1415926535 / 180.0);
    const float s = static_cast<float>(std::sin(static_cast<double>(radians)));
    const float co = static_cast<float>(std::cos(static_cast<double>(radians)));
    const float a = static_cast<float>((static_cast<double>(width) - 1.0) / 2.0);
    const float b = static_cast<float>((static_cast<double>(height) - 1.0) / 2.0);
    const float px[4] = {-a, +a, -a, +a};
    const float py[4] = {+b, +b, -b, -b};
    float rx[4], ry[4];
    for (int i = 0; i < 4; ++i) {
        rx[i] = static_cast<float>(static_cast<double>(co) * px[i] + static_cast<double>(s) * py[i]);
        ry[i] = static_cast<float>(-static_cast<double>(s) * px[i] + static_cast<double>(co) * py[i]);
    }
    const double w1 = std::fabs(static_cast<double>(rx[3]) - rx[0]);
    const double w2 = std::fabs(static_cast<double>(rx[2]) - rx[1]);
    const double h1 = std::fabs(static_cast<double>(ry[3]) - ry[0]);
    const double h2 = std::fabs(static_cast<double>(ry[2]) - ry[1]);
    outWidth = static_cast<float>(w1 > w2 ? w1 : w2);
    outHeight = static_cast<float>(h1 > h2 ? h1 : h2);
}

bool GfxImage::RotateToBitmap(float angle, GfxImage& target, std::optional<ARGB> background,
                              std::optional<int> interpolation, std::optional<SizeF> size) {
    UINT w = 0, h = 0;
    flat::GdipGetImageWidth(Image(), &w);
    flat::GdipGetImageHeight(Image(), &h);
    float newWidth = 0, newHeight = 0;
    if (size) {
        newWidth = size->Width;
        newHeight = size->Height;
    } else {
        GetRotatedSize(static_cast<float>(w), static_cast<float>(h), static_cast<int>(angle), newWidth, newHeight);
    }

    Gdiplus::GpBitmap* rotated = nullptr;
    if (!Report(flat::GdipCreateBitmapFromScan0(static_cast<INT>(newWidth), static_cast<INT>(newHeight), 0,
                                                PixelFormat32bppARGB, nullptr, &rotated)))
        return false;
    Gdiplus::REAL dpiX = 0, dpiY = 0;
    flat::GdipGetImageHorizontalResolution(Image(), &dpiX);
    flat::GdipGetImageVerticalResolution(Image(), &dpiY);
    flat::GdipBitmapSetResolution(rotated, dpiX, dpiY);

    Gdiplus::GpGraphics* graphics = nullptr;
    if (!Report(flat::GdipGetImageGraphicsContext(rotated, &graphics))) {
        flat::GdipDisposeImage(rotated);
        return false;
    }
    if (background) {
        Gdiplus::GpSolidFill* brush = nullptr;
        if (!Report(flat::GdipCreateSolidFill(*background, &brush))) {
            flat::GdipDeleteGraphics(graphics);
            flat::GdipDisposeImage(rotated);
            return false;
        }
        flat::GdipFillRectangle(graphics, brush, 0, 0, newWidth, newHeight);
        flat::GdipDeleteBrush(brush);
    }
    if (interpolation) flat::GdipSetInterpolationMode(graphics, static_cast<Gdiplus::InterpolationMode>(*interpolation));
    Gdiplus::GpMatrix* matrix = nullptr;
    if (!Report(flat::GdipCreateMatrix(&matrix))) {
        flat::GdipDeleteGraphics(graphics);
        flat::GdipDisposeImage(rotated);
        return false;
    }
    const PointF centre(static_cast<float>(newWidth / 2.0), static_cast<float>(newHeight / 2.0));
    const PointF offset((newWidth - static_cast<float>(w)) / 2, (newHeight - static_cast<float>(h)) / 2);
    flat::GdipTranslateMatrix(matrix, centre.X, centre.Y, Gdiplus::MatrixOrderPrepend);
    flat::GdipRotateMatrix(matrix, angle, Gdiplus::MatrixOrderPrepend);
    flat::GdipTranslateMatrix(matrix, -centre.X, -centre.Y, Gdiplus::MatrixOrderPrepend);
    flat::GdipTranslateMatrix(matrix, offset.X, offset.Y, Gdiplus::MatrixOrderPrepend);
    flat::GdipSetWorldTransform(graphics, matrix);
    const GpStatus status = flat::GdipDrawImage(graphics, Image(), 0, 0);
    Report(status);
    flat::GdipResetWorldTransform(graphics);
    flat::GdipDeleteMatrix(matrix);
    flat::GdipDeleteGraphics(graphics);
    HandTo(target, rotated);
    return status == Gdiplus::Ok;
}

bool GfxImage::IsPixelVisible(int x, int y) {
    if (x < 0) return false;
    UINT w = 0;
    Report(flat::GdipGetImageWidth(Image(), &w));
    if (static_cast<UINT>(x) >= w) return false;
    if (y < 0) return false;
    UINT h = 0;
    Report(flat::GdipGetImageHeight(Image(), &h));
    if (static_cast<UINT>(y) >= h) return false;
    std::uint8_t alpha = 0;
    ArgbToColorRef(GetPixel(x, y), alpha);
    return alpha != 0;
}

}  // namespace gfx
