/*
 * Lays out a grid one tile wide and `rows` high, then places and finally hides its tiles from the
 * progress value alone.
 */
#include "engine/action/SplitRows.h"

namespace engine {

SplitRows* SplitRows::create(float duration, int rows) {
    auto* action = new SplitRows();
    action->initWithSize(duration, GridSize(1, rows));
    action->autorelease();
    return action;
}

void SplitRows::updateTiles(TiledGrid& grid, float t) {
    const float width = grid.getArea().size.width;
    for (int row = 0; row < grid.getGridSize().rows; ++row) {
        const float direction = row % 2 == 0 ? 1.f : -1.f;
        GridTile& tile = grid.tileAt(0, row);
        // At t = 0.5 on a 200-wide grid, row 1 is offset by -100.
        tile.offset = Vec2(direction * width * t, 0.f);
        tile.visible = t < 1.f;
    }
}

}  // namespace engine
