// GBK source file: holds program texts.
#include "app/Export.h"

#include <cmath>

#include "app/CommonDialog.h"
#include "ui/Dialogs.h"
#include "app/EditorNames.h"
#include "app/EditorWindow.h"
#include "app/Globals.h"
#include "gfx/GfxBitmapCanvas.h"
#include "gfx/GfxCanvas.h"
#include "render/ChatLayout.h"
#include "ui/Pictures.h"

namespace app {

namespace {

// Characters, not bytes: long enough for any real name, short enough that the
// desktop path, the tick count and ".png" stay far below MAX_PATH.
constexpr std::size_t kMaxNameCharacters = 64;

void Tell(const std::string& text) {
    tk::Window* editor = EditorWindow();
    tk::Dialogs().MessageBox(editor ? editor->Hwnd() : ::GetActiveWindow(), text, tk::MessageButtons::Ok);
}

// Decodes one picture and draws it at its natural size; a picture that does not
// decode draws nothing.
void DrawPicture(gfx::GfxCanvas& target, gfx::GfxBitmapCanvas& decoder, const tk::Bytes& bytes, int y) {
    if (!decoder.LoadFromBytes(bytes)) return;
    // An explicit size: a picture that names another resolution is still drawn pixel for pixel.
    target.DrawImageRectI(decoder, 0, y, decoder.GetWidth(), decoder.GetHeight());
    decoder.Dispose();
}

// The chat content stretched to one row more than it has, as nearest neighbour
// stretches it: the row in the middle is drawn twice and every other row once,
// unblended. Done as two unscaled draws, which are exact in every GDI+, where a
// resampling draw may shift or drop a row.
void DrawContentOneRowTaller(gfx::GfxCanvas& target, gfx::GfxBitmapCanvas& decoder, const tk::Bytes& bytes, int y) {
    if (!decoder.LoadFromBytes(bytes)) return;
    const int w = decoder.GetWidth();
    const int h = decoder.GetHeight();
    const int repeated = h / 2;  // the row shown twice
    target.DrawImageRectRectI(decoder, 0, y, w, repeated + 1, 0, 0, w, repeated + 1);
    target.DrawImageRectRectI(decoder, 0, y + repeated + 1, w, h - repeated, 0, repeated, w, h - repeated);
    decoder.Dispose();
}

}  // namespace

tk::Bytes ComposeFullPicture(const tk::Bytes& content, const tk::Bytes& top, const tk::Bytes& bottom, int position,
                             float previewScale) {
    gfx::GfxInstance& output = gfx::OutputInstance();
    output.EnsureGdiplus();
    gfx::GfxCanvas target(output);
    if (!target.Create(render::GetMetric(0), render::GetMetric(1))) return {};
    // Whole pixels: a fractional offset would blur every line of text.
    const int p = position == 1 ? 0 : position;
    const double scale = previewScale;
    const double offset = (scale > 0 && std::isfinite(scale)) ? p / scale : 0.0;
    const int y = static_cast<int>(std::floor(render::GetMetric(2) - offset + 0.5));

    gfx::GfxBitmapCanvas decoder(output);
    DrawContentOneRowTaller(target, decoder, content, y);
    DrawPicture(target, decoder, top, 0);
    DrawPicture(target, decoder, bottom, render::GetMetric(2) + render::GetMetric(3));
    return target.EncodeToBytes();
}

tk::Bytes ComposeFullPicture() {
    tk::Window* editor = EditorWindow();
    if (!editor) return {};
    auto picture = [editor](const char* name) {
        const auto* box = editor->Get<tk::PictureBox>(name);
        return box ? box->Picture() : tk::Bytes();
    };
    const auto* bar = editor->Get<tk::ScrollBar>(editor::kPreviewScroll);
    return ComposeFullPicture(picture(editor::kPreviewContent), picture(editor::kPreviewTop),
                              picture(editor::kPreviewBottom), bar ? bar->Position() : 1, PreviewScale);
}

bool CopyPictureToClipboard(const tk::Bytes& png) {
    gfx::GfxInstance& output = gfx::OutputInstance();
    output.EnsureGdiplus();
    gfx::GfxBitmapCanvas decoded(output);
    if (!decoded.LoadFromBytes(png)) return false;
    const int w = decoded.GetWidth();
    const int h = decoded.GetHeight();
    gfx::UniqueBitmap dib = decoded.GetHBitmap(0xFFFFFFFF);
    decoded.Dispose();
    if (!dib) return false;

    // A device-dependent copy of the screen's format: what CF_BITMAP stands for.
    gfx::UniqueBitmap bitmap = tk::ScreenFormatCopy(dib.get(), w, h);
    if (!bitmap) return false;

    // Data set by a clipboard opened without an owner is refused, so the editor owns it.
    tk::Window* editor = EditorWindow();
    HWND owner = editor ? editor->Hwnd() : ::GetFocus();
    if (!owner) owner = ::GetActiveWindow();
    if (!owner || !::OpenClipboard(owner)) return false;
    bool ok = ::EmptyClipboard() != FALSE;
    if (ok) ok = ::SetClipboardData(CF_BITMAP, bitmap.get()) != nullptr;
    // Only an accepted bitmap belongs to the clipboard; otherwise it is ours to delete.
    if (ok) bitmap.release();
    ::CloseClipboard();
    return ok;
}

bool ExportPicture(const std::string& path) {
    const tk::Bytes png = ComposeFullPicture();
    if (png.empty()) {
        Tell("生成截图失败！");
        return false;
    }
    if (!path.empty()) return tk::SaveFileReporting(path, png);
    if (!CopyPictureToClipboard(png)) {
        Tell("复制失败！截图没能放到剪贴板上，请再试一次。");
        return false;
    }
    return true;
}

std::string SaveFileInitialName(std::string_view partnerName, std::uint32_t tick) {
    // Character by character: a GBK trail byte may be '\\' or '|' and must stay
    // with its lead byte.
    std::string name;
    std::size_t characters = 0;
    for (std::size_t i = 0; i < partnerName.size() && characters < kMaxNameCharacters;) {
        const auto c = static_cast<unsigned char>(partnerName[i]);
        if (c >= 0x81 && c <= 0xFE) {
            const bool paired = i + 1 < partnerName.size() && static_cast<unsigned char>(partnerName[i + 1]) >= 0x40 &&
                                static_cast<unsigned char>(partnerName[i + 1]) != 0x7F &&
                                static_cast<unsigned char>(partnerName[i + 1]) != 0xFF;
            if (paired) {
                name.append(partnerName.substr(i, 2));
                ++characters;
            }
            i += paired ? 2 : 1;  // a lone lead byte is dropped
            continue;
        }
        ++i;
        if (c < 0x20 || c == 0x7F || c == 0xFF) continue;
        if (std::string_view("\\/:*?\"<>|").find(static_cast<char>(c)) != std::string_view::npos) continue;
        name.push_back(static_cast<char>(c));
        ++characters;
    }
    // Windows drops trailing dots and spaces of a name.
    while (!name.empty() && (name.back() == '.' || name.back() == ' ')) name.pop_back();
    return name + "_" + std::to_string(tick);
}

void OnSaveClicked(tk::Event& e) {
    tk::Window* editor = e.window ? e.window : EditorWindow();
    const auto* left = editor ? editor->Get<tk::Control>(editor::kLeftName) : nullptr;
    const std::string initial = SaveFileInitialName(left ? left->Text() : std::string(), tk::TickCount());
    const std::string path = CommonDialog().AskSaveFile(false, "保存超高清截图", initial, "图片格式(*.png)|*.png",
                                                        GetSpecialFolderPath(0), ".png", true, true);
    if (path.empty()) return;
    RefreshPreview();
    if (ExportPicture(path)) Tell("保存成功！");
}

void OnCopyScreenshotClicked(tk::Event&) {
    RefreshPreview();
    if (ExportPicture(std::string())) Tell("复制成功！直接在QQ聊天窗口里粘贴就可以了。");
}

}  // namespace app
