/*
 * Gives texts their CSS font string and their sizes: widths from the browser's measureText,
 * vertical metrics from the font file's own head and hhea tables. A requested name first goes
 * through canonical, so drawing and measuring settle on the same family; units then parses that
 * family's file once and caches the result, and metrics scales it to pixels. measure brings both
 * sources together through the shared layout code.
 */
#include "engine/render/web/WebFonts.h"

#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <fstream>
#include <iterator>

#include "engine/base/Log.h"
#include "engine/render/TextLayout.h"

namespace engine::web {

namespace {

constexpr const char* kDefaultFont = "Quicksand-Bold";
constexpr const char* kLastFallback = "DejaVuSans";

struct KnownFont {
    const char* name;
    const char* file;  // under /fonts/, as the page writes them
};
// canonical returns only names from this table, and units relies on finding an entry for them, so
// kDefaultFont has to stay listed here.
constexpr KnownFont kKnown[] = {
    {"LeagueSpartan-Bold", "/fonts/LeagueSpartan-Bold.otf"},
    {"Quicksand-Bold", "/fonts/Quicksand-Bold.ttf"},
    {"DejaVuSans", "/fonts/DejaVuSans.ttf"},
};

const KnownFont* known(const std::string& name) {
    for (const KnownFont& f : kKnown)
        if (name == f.name) return &f;
    return nullptr;
}

// Font files are big-endian; the casts stop bytes above 0x7F from being sign-extended. 0x03 0xE8
// gives 1000. The caller has to make sure at + 1 is inside the string.
int u16(const std::string& b, size_t at) {
    return (static_cast<unsigned char>(b[at]) << 8) | static_cast<unsigned char>(b[at + 1]);
}
int s16(const std::string& b, size_t at) {
    const int v = u16(b, at);
    return v >= 0x8000 ? v - 0x10000 : v;
}
uint32_t u32(const std::string& b, size_t at) {
    return (static_cast<uint32_t>(u16(b, at)) << 16) | static_cast<uint32_t>(u16(b, at + 2));
}

// Pixels of `units` at the size, rounded up as FreeType's 26.6 ceiling does.
int ceilPixels(int units, int unitsPerEm, int pixelSize) {
    // The small subtraction keeps floating-point noise from lifting an exact result: 750 units of
    // 1000 at 24 px stay 18.
    return static_cast<int>(std::ceil(static_cast<double>(units) * pixelSize / unitsPerEm - 1e-6));
}

}  // namespace

// clang-format off
EM_JS(double, wl_text_width, (const char* font, const char* text), {
    var ctx = Module.wordlinkMeasure || (Module.wordlinkMeasure = document.createElement('canvas').getContext('2d'));
    ctx.font = UTF8ToString(font);
    return ctx.measureText(UTF8ToString(text)).width;
});
// clang-format on

bool readFontUnits(const std::string& bytes, int& unitsPerEm, int& ascender, int& descender, int& lineGap) {
    if (bytes.size() < 12) return false;
    const int tables = u16(bytes, 4);
    size_t head = 0, hhea = 0;
    for (int i = 0; i < tables; ++i) {
        const size_t entry = 12 + static_cast<size_t>(i) * 16;
        if (entry + 16 > bytes.size()) return false;
        const std::string tag = bytes.substr(entry, 4);
        const size_t offset = u32(bytes, entry + 8);
        if (tag == "head") head = offset;
        if (tag == "hhea") hhea = offset;
    }
    // Offset 0 stands for a table not found. The added sizes reach the end of the last field read
    // below: 18 + 2 in head, 8 + 2 in hhea.
    if (!head || !hhea || head + 20 > bytes.size() || hhea + 10 > bytes.size()) return false;
    unitsPerEm = u16(bytes, head + 18);
    ascender = s16(bytes, hhea + 4);
    descender = s16(bytes, hhea + 6);
    lineGap = s16(bytes, hhea + 8);
    return unitsPerEm > 0;
}

WebFonts& WebFonts::instance() {
    static WebFonts* fonts = new WebFonts();  // lives to the end of the process
    return *fonts;
}

std::string WebFonts::canonical(const std::string& fontName) {
    if (known(fontName)) return fontName;
    if (!fontName.empty() && std::find(warned_.begin(), warned_.end(), fontName) == warned_.end()) {
        warned_.push_back(fontName);
        logf(LogLevel::Warning, "fonts: unknown font '%s'; using %s", fontName.c_str(), kDefaultFont);
    }
    return kDefaultFont;
}

const WebFonts::Units& WebFonts::units(const std::string& name) {
    auto it = units_.find(name);
    if (it != units_.end()) return it->second;
    // The entry is stored before the file is read, so a failure is remembered too: it is logged
    // once, and metrics uses its estimate from then on.
    Units& u = units_[name];
    const KnownFont* font = known(name);
    std::ifstream in(font->file, std::ios::binary);
    const std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    u.read = readFontUnits(bytes, u.unitsPerEm, u.ascender, u.descender, u.lineGap);
    if (!u.read) logf(LogLevel::Error, "fonts: '%s' cannot be read as a font", font->file);
    return u;
}

std::string WebFonts::cssFont(const std::string& fontName, int pixelSize) {
    return std::to_string(pixelSize) + "px \"wl-" + canonical(fontName) + "\", \"wl-" + kLastFallback +
           "\", sans-serif";
}

LineMetrics WebFonts::metrics(const std::string& fontName, int pixelSize) {
    const Units& u = units(canonical(fontName));
    LineMetrics m;
    if (!u.read || pixelSize <= 0) {
        // No font file: the browser's font still draws; a plain estimate sizes it.
        m.ascent = static_cast<int>(std::ceil(pixelSize * 0.8));
        m.descent = static_cast<int>(std::ceil(pixelSize * 0.2));
        m.lineSkip = static_cast<int>(std::ceil(pixelSize * 1.2));
        return m;
    }
    m.ascent = ceilPixels(u.ascender, u.unitsPerEm, pixelSize);
    // Below the baseline the file's value is negative, so the ceiling shrinks it: -200 of 1000 at
    // 24 px is -4.8, rounded to -4, a descent of 4.
    m.descent = -ceilPixels(u.descender, u.unitsPerEm, pixelSize);
    // Summed in units and rounded once, so it can differ from ascent + descent: 950, -200 and gap
    // 0 give 27.6, so 28, against 23 + 4.
    m.lineSkip = ceilPixels(u.ascender - u.descender + u.lineGap, u.unitsPerEm, pixelSize);
    return m;
}

float WebFonts::lineWidth(const std::string& line, const std::string& fontName, int pixelSize) {
    if (line.empty() || pixelSize <= 0) return 0.f;
    // Rounded up to whole pixels, with 0.001 forgiven: 57.0004 stays 57, 57.3 becomes 58.
    return static_cast<float>(std::ceil(wl_text_width(cssFont(fontName, pixelSize).c_str(), line.c_str()) - 1e-3));
}

Size WebFonts::measure(const std::string& text, const std::string& fontName, float fontSize) {
    return measureText(
        text, fontSize, [&](int px) { return metrics(fontName, px).lineSkip; },
        [&](const std::string& line, int px) { return lineWidth(line, fontName, px); });
}

}  // namespace engine::web
