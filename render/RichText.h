#pragma once
// Rich text: texts drawn character by character with the engine's measuring
// rules, emoji codes ("/" + "e" or "q" + three digits) drawn as pictures one text
// line high, read from the emoji folders of the program folder.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "render/TextEngine.h"

namespace gfx {
class GfxCanvas;
class GfxFont;
class GfxSolidBrush;
}  // namespace gfx

namespace render {

// One emoji code found while drawing, kept until the text is done.
struct PendingEmoji {
    std::string Code;  // the set letter and the three digits, without the "/"
    int X = 0;         // left edge of the picture, canvas pixels
    int Y = 0;         // the text's top
};

// True for the one-byte characters "0" to "9".
bool IsDigitCharacter(std::string_view character);

// True when chars[i] is "/" followed by "e" or "q" and three digits.
bool StartsEmojiCode(const CharacterList& chars, std::size_t i);

// The picture file a code names, or an empty path when its letter is neither
// "e" nor "q". programFolder has no trailing backslash.
std::wstring EmojiPicturePath(std::string_view code, std::wstring_view programFolder);

// The bytes of the code's picture file; empty when the letter is unknown or the
// file cannot be read.
std::vector<std::uint8_t> LoadEmojiPicture(const PendingEmoji& emoji, std::wstring_view programFolder);

// How far the pen moves past an emoji w x h pixels drawn lineHeight high; a
// picture without size is no picture and moves nothing.
int EmojiAdvance(int width, int height, int lineHeight);

// Where each character and emoji of a text goes, computed without drawing.
struct PlacedCharacter {
    std::string Character;
    int X = 0;
};
struct RichTextPlan {
    std::vector<PlacedCharacter> Characters;
    std::vector<PendingEmoji> Emoji;
};
// width: a character's advance (its measured width with the adjust);
// emojiAdvance: an emoji's advance (EmojiAdvance of its picture).
RichTextPlan PlanRichText(std::string_view text, int x, int y, const CharacterWidth& width,
                          const std::function<int(const PendingEmoji&)>& emojiAdvance);

// Draws the text at (x, y) (its top-left, canvas pixels) in the font and brush,
// then its emoji pictures over it. Leaves the interpolation mode at high quality
// once an emoji has been drawn.
void DrawRichText(gfx::GfxCanvas& canvas, const gfx::GfxFont& font, const gfx::GfxSolidBrush& brush, int x, int y,
                  int adjust, std::string_view text, std::wstring_view programFolder);

}  // namespace render
