#pragma once
// A contact sheet: many screen pictures side by side on one image for review,
// each scaled to one cell and named under it. Cells go left to right in rows
// of `columns`, on the panel colour, with a margin around each; a label that is
// wider than its cell is cut at the cell's edge.
//
// Pictures are scaled by area averaging (each cell pixel is the mean of the
// source pixels it covers), so a shrunk screen keeps its text legible. Labels
// are drawn with the UI font through FontLibrary (per-glyph fallback); without
// any font the cells are still drawn, unnamed.
//
// Plain functions over Image; main thread only (FontLibrary).
#include <string>
#include <vector>

#include "engine/render/sdl/SdlRenderer.h"

namespace engine::sdl {

struct SheetCell {
    std::string label;
    Image picture;  // any size; scaled to the cell's width, keeping its proportions
};

// The picture shrunk (or grown) to `width` pixels wide, its height in
// proportion; empty for an empty picture or a width below 1.
Image scaleToWidth(const Image& picture, int width);
// The sheet of every cell; empty when there are none or columns < 1.
Image makeContactSheet(const std::vector<SheetCell>& cells, int columns, int cellWidth);

}  // namespace engine::sdl
