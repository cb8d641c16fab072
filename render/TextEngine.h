#pragma once
// The text engine's measuring half: texts are split, measured and wrapped one
// character at a time, never laid out by GDI+, so that one number per text style
// (the adjust, added to every character's width) tunes the spacing.
//
// Texts are GBK bytes: one byte for ASCII, two for everything else.
#include <cstddef>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace gfx {
class GfxFont;
}

namespace render {

// One character (one or two bytes) per element.
using CharacterList = std::vector<std::string>;
// One text per output line; a wrapped text always has at least one.
using LineList = std::vector<std::string>;

// The characters that measuring and drawing walk: half-width forms of the
// full-width Latin letters, digits and symbols, except the eight protected
// full-width punctuation marks, which stay as they are. Replaces out's contents.
CharacterList& SplitCharacters(std::string_view text, CharacterList& out);

// Replaces text by its half-width form (U+FF01..U+FF5E and U+3000 only) and
// splits it into characters; a lead byte at the very end is a character of its own.
int ToHalfWidthCharacters(std::string& text, CharacterList& out);

// Width of a text in pixels: a lone space counts with adjust 0; a text of up to two
// bytes is measured as one piece; a longer text is the sum of its characters.
int MeasureTextWidth(std::string_view text, const gfx::GfxFont& font, int adjust);

// Height of one line of the text, times the scale (an omitted or ~0 scale is 1).
int MeasureTextHeight(std::string_view text, const gfx::GfxFont& font, std::optional<float> scale = std::nullopt);

// Greedy line breaking, one character at a time; an emoji code's "/" and letter
// add no width so a code is never split before its letter. Replaces out's contents.
LineList& WrapText(const gfx::GfxFont& font, std::string_view text, int maxWidth, int adjust, LineList& out);
// The same, stopping once maxLines lines are complete: the lines it gives are the
// first maxLines of the whole text's lines (a text far longer than any picture is
// laid out only as far as it can show).
LineList& WrapText(const gfx::GfxFont& font, std::string_view text, int maxWidth, int adjust, LineList& out,
                   std::size_t maxLines);

// The same rules over a measuring function, so they can be checked without GDI+.
// PieceMeasure gives the measured bounding-box width of a piece of at most two bytes.
using PieceMeasure = std::function<float(std::string_view piece)>;
int MeasureTextWidthWith(std::string_view text, int adjust, const PieceMeasure& measure);
// CharacterWidth gives the width of one character with its adjust applied.
using CharacterWidth = std::function<int(std::string_view character)>;
LineList& WrapTextWith(std::string_view text, int maxWidth, const CharacterWidth& width, LineList& out);
LineList& WrapTextWith(std::string_view text, int maxWidth, const CharacterWidth& width, LineList& out,
                       std::size_t maxLines);

}  // namespace render
