/*
 * Turns the text of a font description into tables of glyphs, kernings and page names, caches
 * finished fonts, and places text with them. load() looks in the cache, reads the text through
 * FileUtils, hands it to parse() and stores the font only on success. parse() takes one line at a
 * time through readLine() and number(), so a bad value becomes a default or a clamped number and
 * does not stop the reading. layout() works only on the finished tables, in two passes, because y
 * can be turned to point up only once the number of lines is known.
 */
#include "engine/res/BMFont.h"

#include <algorithm>
#include <cctype>
#include <charconv>

#include "engine/base/Log.h"
#include "engine/base/Utf8.h"
#include "engine/res/FileUtils.h"

namespace engine {

namespace {

constexpr long long kMaxCodePoint = 0x10FFFF;
// Page ids index a vector, so this bound keeps the resize in parse() at 256 entries at most,
// whatever id a file gives.
constexpr long long kMaxPages = 256;
// 1 << 16 is 65536; a float holds every whole number of that size exactly, so the casts in parse()
// lose nothing.
constexpr long long kMaxCoordinate = 1 << 16;  // pixels: larger than any page

struct Line {
    std::string tag;
    std::map<std::string, std::string> values;
};

// '\r' counts as blank so that files with "\r\n" line ends read the same; parse() has already cut
// the text at '\n'.
bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

// `tag key=value key="quoted value" ...`
Line readLine(const std::string& text) {
    Line line;
    size_t i = 0;
    const size_t n = text.size();
    while (i < n && isBlank(text[i])) ++i;
    while (i < n && !isBlank(text[i])) line.tag += text[i++];
    while (i < n) {
        while (i < n && isBlank(text[i])) ++i;
        std::string key;
        while (i < n && !isBlank(text[i]) && text[i] != '=') key += text[i++];
        // A word without '=' is dropped and reading goes on at the blank after it: in `char id=48
        // x y=3` the `x` vanishes and both pairs are kept.
        if (i >= n || text[i] != '=') continue;
        ++i;
        std::string value;
        if (i < n && text[i] == '"') {
            ++i;
            while (i < n && text[i] != '"') value += text[i++];
            // Steps over the closing quote. When it is missing, the value has taken the rest of
            // the line.
            if (i < n) ++i;
        } else {
            while (i < n && !isBlank(text[i])) value += text[i++];
        }
        // A key given twice keeps its last value; a value with no key before its '=' is dropped.
        if (!key.empty()) line.values[key] = value;
    }
    return line;
}

// An integer value clamped to [lo, hi]; `def` when absent or not a number.
long long number(const Line& line, const std::string& key, long long lo, long long hi, long long def,
                 bool* present = nullptr) {
    if (present) *present = false;
    auto it = line.values.find(key);
    if (it == line.values.end()) return def;
    const std::string& s = it->second;
    long long v = 0;
    const char* begin = s.data();
    const char* end = s.data() + s.size();
    // from_chars reads a minus sign but refuses a plus, so the plus is skipped by hand.
    if (begin != end && *begin == '+') ++begin;
    auto [ptr, ec] = std::from_chars(begin, end, v);
    // No digits were read. Digits followed by something else do count: "12px" gives 12 and "3.7"
    // gives 3.
    if (ptr == begin) return def;
    // On overflow from_chars leaves v as it was, 0, so the sign has to pick the bound the number
    // lies beyond.
    if (ec == std::errc::result_out_of_range) v = (begin != end && *begin == '-') ? lo : hi;
    if (present) *present = true;
    return std::clamp(v, lo, hi);
}

// Keyed by the name given to load(), not by the resolved path, so two names for one file hold two
// fonts.
std::map<std::string, std::shared_ptr<const BMFont>>& cache() {
    static std::map<std::string, std::shared_ptr<const BMFont>> fonts;
    return fonts;
}

}  // namespace

bool BMFont::parse(const std::string& text, const std::string& folder, BMFont& out, std::string* error,
                   std::vector<std::string>* warnings) {
    out = BMFont();
    auto warn = [&](const std::string& w) {
        if (warnings) warnings->push_back(w);
    };
    bool common = false;
    size_t start = 0;
    int lineNumber = 0;
    // Text that ends in '\n' yields one more, empty line here; its tag is empty and matches
    // nothing.
    while (start <= text.size()) {
        size_t end = text.find('\n', start);
        if (end == std::string::npos) end = text.size();
        ++lineNumber;
        const Line line = readLine(text.substr(start, end - start));
        start = end + 1;
        if (line.tag == "common") {
            common = true;
            out.lineHeight_ = static_cast<float>(number(line, "lineHeight", 0, kMaxCoordinate, 0));
            out.base_ = static_cast<float>(number(line, "base", 0, kMaxCoordinate, 0));
        } else if (line.tag == "page") {
            const long long id = number(line, "id", 0, kMaxPages - 1, 0);
            auto file = line.values.find("file");
            if (file == line.values.end() || file->second.empty()) {
                warn("line " + std::to_string(lineNumber) + ": page without a file");
                continue;
            }
            // Page lines may come in any order. An id of 2 seen first makes three entries, with 0
            // and 1 left empty; the check at the end treats an empty entry as a page that was not
            // named.
            if (out.pages_.size() <= static_cast<size_t>(id)) out.pages_.resize(static_cast<size_t>(id) + 1);
            // The folder is put in front as it stands, so it must be empty or end in '/', as
            // folderOf() returns it.
            std::string path = file->second[0] == '/' ? file->second : folder + file->second;
            const std::string full = FileUtils::getInstance().fullPathForFilename(path);
            out.pages_[static_cast<size_t>(id)] = full.empty() ? path : full;
        } else if (line.tag == "char") {
            bool hasId = false;
            // A number out of range still counts as an id: -5 becomes 0. Only an absent or
            // unreadable one clears hasId.
            const long long id = number(line, "id", 0, kMaxCodePoint, 0, &hasId);
            if (!hasId) {
                warn("line " + std::to_string(lineNumber) + ": char without an id");
                continue;
            }
            BMFontGlyph g;
            g.rect = Rect(static_cast<float>(number(line, "x", 0, kMaxCoordinate, 0)),
                          static_cast<float>(number(line, "y", 0, kMaxCoordinate, 0)),
                          static_cast<float>(number(line, "width", 0, kMaxCoordinate, 0)),
                          static_cast<float>(number(line, "height", 0, kMaxCoordinate, 0)));
            g.offset = Vec2(static_cast<float>(number(line, "xoffset", -kMaxCoordinate, kMaxCoordinate, 0)),
                            static_cast<float>(number(line, "yoffset", -kMaxCoordinate, kMaxCoordinate, 0)));
            g.advance = static_cast<float>(number(line, "xadvance", 0, kMaxCoordinate, 0));
            g.page = static_cast<int>(number(line, "page", 0, kMaxPages - 1, 0));
            // A later line for the same id replaces the earlier glyph.
            out.glyphs_[static_cast<uint32_t>(id)] = g;
        } else if (line.tag == "kerning") {
            // The default -1 lies outside the clamped range, so a negative result can only mean
            // that the code is absent or unreadable.
            const long long first = number(line, "first", 0, kMaxCodePoint, -1);
            const long long second = number(line, "second", 0, kMaxCodePoint, -1);
            if (first < 0 || second < 0) continue;
            out.kernings_[{static_cast<uint32_t>(first), static_cast<uint32_t>(second)}] =
                static_cast<float>(number(line, "amount", -kMaxCoordinate, kMaxCoordinate, 0));
        }
        // The `continue`s above skip this test; start is then one past the size, and the loop
        // condition ends the reading.
        if (end == text.size()) break;
    }
    if (!common) {
        out = BMFont();
        if (error) *error = "no \"common\" line (not a text .fnt file)";
        return false;
    }
    // Glyphs on pages the file does not name cannot be drawn.
    for (auto it = out.glyphs_.begin(); it != out.glyphs_.end();) {
        // Checked after the whole text is read, so that a page line may follow the char lines that
        // use it.
        const int page = it->second.page;
        if (static_cast<size_t>(page) >= out.pages_.size() || out.pages_[static_cast<size_t>(page)].empty()) {
            warn("char " + std::to_string(it->first) + " is on page " + std::to_string(page) +
                 ", which the file does not name");
            it = out.glyphs_.erase(it);
        } else {
            ++it;
        }
    }
    return true;
}

std::shared_ptr<const BMFont> BMFont::load(const std::string& fntFile) {
    auto cached = cache().find(fntFile);
    if (cached != cache().end()) return cached->second;
    std::string text;
    // Failures are not cached: the next call for the same name tries the file again.
    if (!FileUtils::getInstance().getContents(fntFile, text)) {
        logf(LogLevel::Warning, "BMFont: font file '%s' not found", fntFile.c_str());
        return nullptr;
    }
    auto font = std::make_shared<BMFont>();
    std::string error;
    std::vector<std::string> warnings;
    // The folder comes from the resolved path, not from the name asked for, so pages are looked
    // for beside the font in whichever search path supplied it.
    const std::string folder = FileUtils::folderOf(FileUtils::getInstance().fullPathForFilename(fntFile));
    if (!parse(text, folder, *font, &error, &warnings)) {
        logf(LogLevel::Warning, "BMFont: '%s': %s", fntFile.c_str(), error.c_str());
        return nullptr;
    }
    for (const std::string& w : warnings) logf(LogLevel::Warning, "BMFont: '%s': %s", fntFile.c_str(), w.c_str());
    cache()[fntFile] = font;
    return font;
}

void BMFont::purgeCache() { cache().clear(); }

const std::string& BMFont::getPageFile(int page) const {
    // A static string, because the function returns a reference that must outlive the call.
    static const std::string none;
    if (page < 0 || static_cast<size_t>(page) >= pages_.size()) return none;
    return pages_[static_cast<size_t>(page)];
}

// The pointer leads into glyphs_, so it must not be kept longer than the font.
const BMFontGlyph* BMFont::getGlyph(uint32_t codePoint) const {
    auto it = glyphs_.find(codePoint);
    return it == glyphs_.end() ? nullptr : &it->second;
}

float BMFont::getKerning(uint32_t first, uint32_t second) const {
    auto it = kernings_.find({first, second});
    return it == kernings_.end() ? 0.f : it->second;
}

BMFontLayout BMFont::layout(const std::string& text, float align) const {
    BMFontLayout out;
    // lineStart gains an entry for each '\n', just as lineWidths does, and tops runs parallel to
    // out.glyphs; the second pass relies on both.
    std::vector<size_t> lineStart{0};  // index of each line's first glyph
    // First pass: pen positions with y measured down from the top of the text.
    std::vector<float> tops;
    float pen = 0.f;
    uint32_t previous = 0;
    int line = 0;
    for (size_t i = 0; i < text.size();) {
        // The loop has no step of its own: nextCodePoint() has to move i on.
        const uint32_t cp = nextCodePoint(text, i, 0xFFFD);
        if (cp == '\n') {
            out.lineWidths.push_back(pen);
            lineStart.push_back(out.glyphs.size());
            pen = 0.f;
            previous = 0;
            ++line;
            continue;
        }
        const BMFontGlyph* g = getGlyph(cp);
        // `previous` is left alone here, so the glyphs on either side of a missing one are kerned
        // as neighbours.
        if (!g) {
            if (std::find(out.missing.begin(), out.missing.end(), cp) == out.missing.end()) out.missing.push_back(cp);
            continue;
        }
        // 0 means that no glyph came before on this line. Kerning moves the pen before the glyph
        // is placed, so it shifts this glyph and all after it on the line.
        if (previous) pen += getKerning(previous, cp);
        PlacedGlyph placed;
        placed.codePoint = cp;
        placed.page = g->page;
        placed.textureRect = g->rect;
        // y stays 0 until the second pass, which needs the full height.
        placed.quad = Rect(pen + g->offset.x, 0.f, g->rect.size.width, g->rect.size.height);
        tops.push_back(static_cast<float>(line) * lineHeight_ + g->offset.y);
        out.glyphs.push_back(placed);
        pen += g->advance;
        previous = cp;
    }
    // The last line has no '\n' to close it. Empty text therefore still has one line, of width 0
    // and full line height.
    out.lineWidths.push_back(pen);
    // Kerning can pull a line's pen back past its start; the box is never
    // narrower than nothing.
    const float widest = std::max(0.f, *std::max_element(out.lineWidths.begin(), out.lineWidths.end()));
    const float height = static_cast<float>(out.lineWidths.size()) * lineHeight_;
    out.size = Size(widest, height);
    // Second pass: y up from the bottom of the box, each line aligned.
    lineStart.push_back(out.glyphs.size());
    // The extra entry pushed above ends the last line, so l + 1 is a valid index for each line,
    // empty ones included.
    for (size_t l = 0; l + 1 < lineStart.size(); ++l) {
        const float shift = (widest - out.lineWidths[l]) * align;
        for (size_t k = lineStart[l]; k < lineStart[l + 1]; ++k) {
            Rect& q = out.glyphs[k].quad;
            q.origin.x += shift;
            // For a line height of 36, a glyph 30 tall whose top is 3 down gets y = 36 - 3 - 30 =
            // 3, its bottom edge above the bottom of the box.
            q.origin.y = height - tops[k] - q.size.height;
        }
    }
    return out;
}

}  // namespace engine
