#pragma once
// How a text run is broken into lines and where each line sits in its box,
// the same for every pixel backend: they differ only in how a line becomes
// pixels, so a label wraps and aligns alike on the desktop and in the browser.
#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

#include "engine/render/Renderer.h"

namespace engine {

// A colour channel in 0..1 as a byte, clamped.
uint8_t unitToByte(float v);

// Words of `line` packed greedily into lines no wider than `maxWidth`; a word
// wider than that is cut between characters.
std::vector<std::string> wrapLine(const std::string& line, float maxWidth,
                                  const std::function<float(const std::string&)>& width);

// Breaks runs into lines: at '\n', then, when the run has a box width, wrapped
// to it where a line is wider. Widths are taken at the text's own size (the
// size the measurer gives), so a label whose box is its measured size never
// wraps, whatever the scale it is drawn at. Wrapped lines are remembered by
// (font, size, width, line), up to about a thousand.
class TextLines {
public:
    // `fontKey` names the font as the backend resolves it; `widthInPoints`
    // measures a line at the run's own size.
    std::vector<std::string> split(const TextRun& run, const std::string& fontKey,
                                   const std::function<float(const std::string&)>& widthInPoints);
    void clear() { wraps_.clear(); }

private:
    std::unordered_map<std::string, std::vector<std::string>> wraps_;
};

// The pixel size a run's font is measured at for wrapping: its point size, at
// least one pixel.
int measuringPixels(const TextRun& run);

// The size of `text` drawn at `fontSize` points: its widest line by `lineWidth`
// (the width of one line at a whole pixel size) and its lines `lineSkip` pixels
// apart, both scaled from the whole pixel size nearest the point size, so a
// fractional size measures exactly. Empty when the font has no line skip.
Size measureText(const std::string& text, float fontSize,
                 const std::function<int(int px)>& lineSkip,
                 const std::function<float(const std::string& line, int px)>& lineWidth);

// Where line `index` of `count` lines `lineSkip` apart, `size` large, sits in
// the run's box (node space), by the run's alignment.
Rect linePlace(const TextRun& run, size_t index, size_t count, float lineSkip, const Size& size);

}  // namespace engine
