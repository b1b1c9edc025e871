/*
 * Breaks text into lines and places them, with widths supplied by callbacks, so it needs no font
 * code of its own. TextLines::split() cuts at newlines, sends lines too wide for the box to
 * wrapLine() and caches the result; linePlace() then positions one line from its index and the
 * line count. measureText() splits at newlines only and never wraps.
 */
#include "engine/render/TextLayout.h"

#include <algorithm>
#include <cmath>

#include "engine/base/Utf8.h"

namespace engine {

// Clamping first keeps values outside 0 to 1 from wrapping round in the byte; 0.5 becomes 128.
uint8_t unitToByte(float v) { return static_cast<uint8_t>(std::lround(std::clamp(v, 0.f, 1.f) * 255.f)); }

// Greedy: a word joins the current line while the result fits. At one unit a character and
// maxWidth 5, "ab cd efg" gives "ab cd" and "efg"; the space at the break is dropped.
std::vector<std::string> wrapLine(const std::string& line, float maxWidth,
                                  const std::function<float(const std::string&)>& width) {
    std::vector<std::string> out;
    std::string current;
    // Cuts between code points, so no UTF-8 sequence is split, and gives each piece at least one
    // even if that alone is too wide. The last piece is returned, not pushed, so the next word can
    // still join it.
    auto breakWord = [&](const std::string& word) {
        std::string piece;
        for (size_t i = 0; i < word.size();) {
            const size_t start = i;
            nextCodePoint(word, i, 0xFFFD);
            const std::string longer = piece + word.substr(start, i - start);
            if (!piece.empty() && width(longer) > maxWidth) {
                out.push_back(piece);
                piece = word.substr(start, i - start);
            } else {
                piece = longer;
            }
        }
        return piece;
    };
    size_t start = 0;
    // With `<=`, a trailing space yields one last empty word, so "a " keeps its space if it fits.
    while (start <= line.size()) {
        size_t end = line.find(' ', start);
        if (end == std::string::npos) end = line.size();
        const std::string word = line.substr(start, end - start);
        const std::string candidate = current.empty() ? word : current + " " + word;
        if (current.empty() || width(candidate) <= maxWidth) {
            current = candidate;
        } else {
            out.push_back(current);
            current = word;
        }
        // Only a single word can be too wide here; the line before it is already pushed, so its
        // pieces follow in order.
        if (width(current) > maxWidth) current = breakWord(current);
        start = end + 1;
    }
    out.push_back(current);
    return out;
}

int measuringPixels(const TextRun& run) { return std::max(1, static_cast<int>(std::lround(run.fontSize))); }

std::vector<std::string> TextLines::split(const TextRun& run, const std::string& fontKey,
                                          const std::function<float(const std::string&)>& widthInPoints) {
    std::vector<std::string> lines;
    const std::string text(run.text);
    // The separators keep fields apart: without them size 12 with width 3 and size 1 with width 23
    // would both read "123.000000". fontKey must differ between fonts that measure differently.
    const std::string prefix = fontKey + '\x1f' + std::to_string(measuringPixels(run)) + '\x1f' +
                               std::to_string(run.box.size.width) + '\x1f';
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        std::string line = text.substr(start, end == std::string::npos ? std::string::npos : end - start);
        // A box without width never wraps, and an empty line stays as a blank one.
        if (run.box.size.width > 0.f && !line.empty()) {
            const std::string key = prefix + line;
            auto it = wraps_.find(key);
            if (it == wraps_.end()) {
                // Bounds the cache by dropping it whole, before the emplace below so that `it`
                // stays valid.
                if (wraps_.size() > 1024) wraps_.clear();
                const float maxWidth = run.box.size.width + 0.5f;
                std::vector<std::string> parts;
                if (widthInPoints(line) <= maxWidth)
                    parts.push_back(line);
                else
                    parts = wrapLine(line, maxWidth, widthInPoints);
                it = wraps_.emplace(key, std::move(parts)).first;
            }
            lines.insert(lines.end(), it->second.begin(), it->second.end());
        } else {
            lines.push_back(std::move(line));
        }
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return lines;
}

Rect linePlace(const TextRun& run, size_t index, size_t count, float lineSkip, const Size& size) {
    const Rect& box = run.box;
    const float blockH = lineSkip * static_cast<float>(count);
    // alignY shares out the spare height. In a box from 0 to 100, two lines of 20 leave 60: the
    // block's top is at 100 for alignY 1, 70 for 0.5 and 40 for 0.
    const float top = box.getMaxY() - (box.size.height - blockH) * (1.f - run.alignY);
    const float x = box.getMinX() + (box.size.width - size.width) * run.alignX;
    const float lineTop = top - lineSkip * static_cast<float>(index);
    return Rect(x, lineTop - size.height, size.width, size.height);
}

Size measureText(const std::string& text, float fontSize, const std::function<int(int px)>& lineSkip,
                 const std::function<float(const std::string& line, int px)>& lineWidth) {
    const int px = std::max(1, static_cast<int>(std::lround(fontSize)));
    // Widths are taken at a whole pixel size and scaled back: size 10.4 measures at 10 px, so a
    // width of 50 becomes 52.
    const float k = fontSize / static_cast<float>(px);
    const int skip = lineSkip(px);
    if (skip <= 0) return {};
    float widest = 0.f;
    int lines = 0;
    size_t start = 0;
    while (true) {
        const size_t end = text.find('\n', start);
        widest = std::max(widest, lineWidth(text.substr(start, end == std::string::npos ? std::string::npos : end - start), px));
        // Counted before the end test, so empty text is one line high and a trailing newline adds
        // another.
        ++lines;
        if (end == std::string::npos) break;
        start = end + 1;
    }
    return {widest * k, static_cast<float>(lines * skip) * k};
}

}  // namespace engine
