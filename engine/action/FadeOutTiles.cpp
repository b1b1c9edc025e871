#include "engine/action/FadeOutTiles.h"

#include <algorithm>

namespace engine {

namespace {
// The width of the sweep's soft front, as a share of the whole sweep.
constexpr float kFront = 0.25f;
}  // namespace

void FadeOutTiles::updateTiles(TiledGrid& grid, float t) {
    const GridSize& size = grid.getGridSize();
    // The front runs from before the first tile (t = 0) to past the last (t = 1).
    const float sweep = t * (1.f + kFront);
    const bool x = shrinksX();
    for (int row = 0; row < size.rows; ++row) {
        for (int column = 0; column < size.columns; ++column) {
            const float place = placeOf(column, row, size);
            const float scale = t >= 1.f ? 0.f : std::clamp((place + kFront - sweep) / kFront, 0.f, 1.f);
            GridTile& tile = grid.tileAt(column, row);
            tile.scaleX = x ? scale : 1.f;
            tile.scaleY = scale;
            tile.visible = scale > 0.f;
        }
    }
}

FadeOutTRTiles* FadeOutTRTiles::create(float duration, const GridSize& gridSize) {
    auto* action = new FadeOutTRTiles();
    action->initWithSize(duration, gridSize);
    action->autorelease();
    return action;
}

float FadeOutTRTiles::placeOf(int column, int row, const GridSize& size) const {
    return static_cast<float>(column + row + 2) / static_cast<float>(size.columns + size.rows);
}

FadeOutBLTiles* FadeOutBLTiles::create(float duration, const GridSize& gridSize) {
    auto* action = new FadeOutBLTiles();
    action->initWithSize(duration, gridSize);
    action->autorelease();
    return action;
}

float FadeOutBLTiles::placeOf(int column, int row, const GridSize& size) const {
    return static_cast<float>((size.columns - column) + (size.rows - row)) /
           static_cast<float>(size.columns + size.rows);
}

FadeOutUpTiles* FadeOutUpTiles::create(float duration, const GridSize& gridSize) {
    auto* action = new FadeOutUpTiles();
    action->initWithSize(duration, gridSize);
    action->autorelease();
    return action;
}

float FadeOutUpTiles::placeOf(int, int row, const GridSize& size) const {
    return static_cast<float>(row + 1) / static_cast<float>(size.rows);
}

}  // namespace engine
