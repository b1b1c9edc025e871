#pragma once
// A bitmap font: glyph pictures packed into page images and described by a
// text .fnt file in the AngelCode layout that bitmap-font tools write:
//
//   info face="digits" size=32
//   common lineHeight=36 base=29 scaleW=256 scaleH=256 pages=1
//   page id=0 file="digits.png"
//   chars count=2
//   char id=48 x=0 y=0 width=20 height=30 xoffset=1 yoffset=3 xadvance=22 page=0
//   char id=120 x=20 y=0 width=18 height=20 xoffset=0 yoffset=10 xadvance=19 page=0
//   kernings count=1
//   kerning first=49 second=48 amount=-2
//
// Glyph rectangles are in page pixels (y down, as packers write them); offsets
// place a glyph's top-left corner relative to the pen at the top of the line.
// Page files are relative to the .fnt's folder, resolved through FileUtils when
// the picture exists (headless runs need none; the name is kept either way).
// Unknown keys and lines are ignored; numbers out of range are clamped
// (sizes and advances are never negative, ids stay within Unicode); a char line
// without an id, or naming a page the file does not have, is skipped with a
// message. A file without a "common" line is refused.
//
// layout() places the glyphs of a text for a label: lines split at '\n', each
// line `lineHeight` tall, glyphs the font lacks take no room and are reported.
//
// Fonts are immutable once read and shared: load() caches them by file name;
// purgeCache() forgets them (fonts in use stay alive through their owners).
// Main thread only; nothing re-enters.
#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/base/Rect.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

namespace engine {

struct BMFontGlyph {
    Rect rect;        // in the page picture, pixels, origin top-left
    Vec2 offset;      // x right, y down, from the pen at the top of the line
    float advance = 0.f;
    int page = 0;
};

// One glyph placed by BMFont::layout.
struct PlacedGlyph {
    uint32_t codePoint = 0;
    int page = 0;
    Rect textureRect;  // in the page picture
    Rect quad;         // in the text's box: origin bottom-left, y up
};

struct BMFontLayout {
    std::vector<PlacedGlyph> glyphs;
    Size size;                      // widest line (0 at least) × (lines × line height)
    std::vector<float> lineWidths;  // pen advance of each line
    std::vector<uint32_t> missing;  // code points the font has no glyph for, in order, once each
};

class BMFont {
public:
    // The font of `fntFile` (resolved through FileUtils), read once and cached;
    // nullptr with a message naming the file when it is missing or refused.
    static std::shared_ptr<const BMFont> load(const std::string& fntFile);
    static void purgeCache();

    // Reads a .fnt text; page names are joined to `folder` (may be empty).
    // False, with `error` saying why when given, for a text without "common".
    // Problems with single lines are collected in `warnings` when given.
    static bool parse(const std::string& text, const std::string& folder, BMFont& out, std::string* error,
                      std::vector<std::string>* warnings = nullptr);

    float getLineHeight() const { return lineHeight_; }
    float getBase() const { return base_; }
    const std::vector<std::string>& getPages() const { return pages_; }
    // The page file of a glyph, or "" when out of range.
    const std::string& getPageFile(int page) const;
    const BMFontGlyph* getGlyph(uint32_t codePoint) const;
    // Extra advance between two glyphs (usually negative), 0 when none.
    float getKerning(uint32_t first, uint32_t second) const;
    size_t getGlyphCount() const { return glyphs_.size(); }
    // Every glyph by code point, and every kerning by (first, second), for
    // tools that show or write a font whole.
    const std::map<uint32_t, BMFontGlyph>& getGlyphs() const { return glyphs_; }
    const std::map<std::pair<uint32_t, uint32_t>, float>& getKernings() const { return kernings_; }

    // Places `text` (UTF-8) with its top line at the top of the box. `align`
    // places each line across the widest: 0 left, 0.5 centre, 1 right.
    BMFontLayout layout(const std::string& text, float align = 0.f) const;

private:
    float lineHeight_ = 0.f;
    float base_ = 0.f;
    std::vector<std::string> pages_;
    std::map<uint32_t, BMFontGlyph> glyphs_;
    std::map<std::pair<uint32_t, uint32_t>, float> kernings_;
};

}  // namespace engine
