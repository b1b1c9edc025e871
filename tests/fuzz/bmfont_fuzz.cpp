// Feeds arbitrary bytes to the bitmap-font reader. A font that reads has only
// values in the documented ranges, is written back as a .fnt text that reads to
// the same font, and lays out its own text (the input's first two lines) into a box
// of finite, non-negative size with one line width per line.
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "engine/res/BMFont.h"

namespace {

constexpr float kMaxCoordinate = 65536.f;
constexpr uint32_t kMaxCodePoint = 0x10FFFF;

bool within(float v, float lo, float hi) { return std::isfinite(v) && v >= lo && v <= hi; }

std::string num(float v) { return std::to_string(static_cast<long long>(v)); }

void checkRanges(const engine::BMFont& font) {
    if (!within(font.getLineHeight(), 0, kMaxCoordinate) || !within(font.getBase(), 0, kMaxCoordinate)) std::abort();
    for (const auto& [id, g] : font.getGlyphs()) {
        if (id > kMaxCodePoint || font.getGlyph(id) != &g) std::abort();
        if (!within(g.rect.origin.x, 0, kMaxCoordinate) || !within(g.rect.origin.y, 0, kMaxCoordinate) ||
            !within(g.rect.size.width, 0, kMaxCoordinate) || !within(g.rect.size.height, 0, kMaxCoordinate) ||
            !within(g.offset.x, -kMaxCoordinate, kMaxCoordinate) ||
            !within(g.offset.y, -kMaxCoordinate, kMaxCoordinate) || !within(g.advance, 0, kMaxCoordinate)) {
            std::abort();
        }
        if (font.getPageFile(g.page).empty()) std::abort();  // a glyph on a page the file does not name
    }
    for (const auto& [ids, amount] : font.getKernings()) {
        if (ids.first > kMaxCodePoint || ids.second > kMaxCodePoint || !within(amount, -kMaxCoordinate, kMaxCoordinate)) std::abort();
        if (font.getKerning(ids.first, ids.second) != amount) std::abort();
    }
}

// The font as a .fnt text.
std::string written(const engine::BMFont& font) {
    std::string out = "common lineHeight=" + num(font.getLineHeight()) + " base=" + num(font.getBase()) + "\n";
    for (size_t p = 0; p < font.getPages().size(); ++p) {
        // A quoted name ends at a quote and a bare one at a blank, so a name
        // holding a quote has no blank: it goes bare.
        const std::string& file = font.getPages()[p];
        if (file.empty()) continue;
        out += "page id=" + std::to_string(p) + " file=" +
               (file.find('"') == std::string::npos ? "\"" + file + "\"" : file) + "\n";
    }
    for (const auto& [id, g] : font.getGlyphs()) {
        out += "char id=" + std::to_string(id) + " x=" + num(g.rect.origin.x) + " y=" + num(g.rect.origin.y) +
               " width=" + num(g.rect.size.width) + " height=" + num(g.rect.size.height) +
               " xoffset=" + num(g.offset.x) + " yoffset=" + num(g.offset.y) + " xadvance=" + num(g.advance) +
               " page=" + std::to_string(g.page) + "\n";
    }
    for (const auto& [ids, amount] : font.getKernings()) {
        out += "kerning first=" + std::to_string(ids.first) + " second=" + std::to_string(ids.second) +
               " amount=" + num(amount) + "\n";
    }
    return out;
}

void checkSame(const engine::BMFont& a, const engine::BMFont& b) {
    if (a.getLineHeight() != b.getLineHeight() || a.getBase() != b.getBase() || a.getPages() != b.getPages() ||
        a.getKernings() != b.getKernings() || a.getGlyphCount() != b.getGlyphCount()) {
        std::abort();
    }
    for (const auto& [id, x] : a.getGlyphs()) {
        const engine::BMFontGlyph* y = b.getGlyph(id);
        if (!y || !(x.rect == y->rect) || !(x.offset == y->offset) || x.advance != y->advance || x.page != y->page) {
            std::abort();
        }
    }
}

void checkLayout(const engine::BMFont& font, const std::string& text) {
    size_t lines = 1;
    for (char c : text) lines += c == '\n';
    for (float align : {0.f, 0.5f, 1.f}) {
        const engine::BMFontLayout l = font.layout(text, align);
        if (l.lineWidths.size() != lines) std::abort();
        if (!std::isfinite(l.size.width) || !std::isfinite(l.size.height) || l.size.width < 0 || l.size.height < 0) std::abort();
        if (l.size.height != static_cast<float>(lines) * font.getLineHeight()) std::abort();
        for (const engine::PlacedGlyph& g : l.glyphs) {
            if (!font.getGlyph(g.codePoint)) std::abort();
            if (!std::isfinite(g.quad.origin.x) || !std::isfinite(g.quad.origin.y)) std::abort();
        }
        for (uint32_t cp : l.missing) {
            if (font.getGlyph(cp)) std::abort();
        }
    }
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 16)) return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    engine::BMFont font;
    std::string error;
    std::vector<std::string> warnings;
    if (!engine::BMFont::parse(text, "fonts/", font, &error, &warnings)) {
        if (error.empty() || font.getGlyphCount() != 0 || !font.getPages().empty()) std::abort();
        return 0;
    }
    checkRanges(font);

    // Page names are kept joined to the folder, so the copy reads with none.
    engine::BMFont again;
    if (!engine::BMFont::parse(written(font), "", again, &error)) std::abort();
    checkSame(font, again);

    // Two lines of the input laid out as a label's text.
    size_t cut = text.find('\n');
    if (cut != std::string::npos) cut = text.find('\n', cut + 1);
    checkLayout(font, text.substr(0, cut == std::string::npos ? 128 : cut));
    return 0;
}
