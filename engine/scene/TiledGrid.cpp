/*
 * Keeps the state of a grid's tiles in one flat array and derives tile geometry from the area and
 * the grid size on demand. create() sets the counts and the array length together, and the index
 * formula relies on that match.
 */
#include "engine/scene/TiledGrid.h"

#include <algorithm>
#include <cassert>

namespace engine {

TiledGrid* TiledGrid::create(const GridSize& size, const Rect& area) {
    auto* grid = new TiledGrid();
    grid->size_ = GridSize(std::max(size.columns, 1), std::max(size.rows, 1));
    grid->area_ = area;
    grid->tiles_.assign(static_cast<size_t>(grid->size_.count()), GridTile());
    grid->autorelease();
    return grid;
}

Size TiledGrid::getTileSize() const {
    // Neither divisor can be zero, since create() raises both counts to at least 1. An area of 480
    // by 320 in 12 by 8 tiles gives 40 by 40.
    return Size(area_.size.width / static_cast<float>(size_.columns),
                area_.size.height / static_cast<float>(size_.rows));
}

Rect TiledGrid::getTileRect(int column, int row) const {
    const Size tile = getTileSize();
    return Rect(area_.origin.x + tile.width * static_cast<float>(column),
                area_.origin.y + tile.height * static_cast<float>(row), tile.width, tile.height);
}

GridTile& TiledGrid::tileAt(int column, int row) {
    assert(column >= 0 && column < size_.columns && row >= 0 && row < size_.rows);
    // With 12 columns, column 3 of row 2 is at 2 * 12 + 3 = 27.
    return tiles_[static_cast<size_t>(row * size_.columns + column)];
}

const GridTile& TiledGrid::tileAt(int column, int row) const {
    assert(column >= 0 && column < size_.columns && row >= 0 && row < size_.rows);
    return tiles_[static_cast<size_t>(row * size_.columns + column)];
}

void TiledGrid::reset() { std::fill(tiles_.begin(), tiles_.end(), GridTile()); }

// A tile that is moved but still drawn counts neither here nor in countUntouched(), so the two
// need not add up to the whole.
size_t TiledGrid::countHidden() const {
    return static_cast<size_t>(std::count_if(tiles_.begin(), tiles_.end(), [](const GridTile& t) { return t.isHidden(); }));
}

size_t TiledGrid::countUntouched() const {
    return static_cast<size_t>(
        std::count_if(tiles_.begin(), tiles_.end(), [](const GridTile& t) { return t.isUntouched(); }));
}

}  // namespace engine
