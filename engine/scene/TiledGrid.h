#pragma once
// The state of a tile effect: the picture of a NodeGrid's content cut into
// columns × rows tiles over a rectangle (`area`, in the NodeGrid's own space),
// each tile moved, shrunk or switched off by a tile action
// (engine/action/TiledGridAction.h). The NodeGrid draws its content through it;
// tests read it directly, since headless the look of a tile effect is this data.
//
// A tile (column c, row r; row 0 at the bottom, column 0 at the left) shows the
// part getTileRect(c, r) of the picture, scaled by (scaleX, scaleY) about that
// part's centre and then moved by `offset`; an invisible tile is not drawn.
//
// Ownership: a Ref held by its NodeGrid (and by the running tile action). Plain
// data: no callbacks, nothing re-enters.
#include <cstddef>
#include <vector>

#include "engine/base/Rect.h"
#include "engine/base/Ref.h"
#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

namespace engine {

struct GridSize {
    int columns = 1;
    int rows = 1;

    constexpr GridSize() = default;
    constexpr GridSize(int columns_, int rows_) : columns(columns_), rows(rows_) {}
    // From a size in tiles (width = columns, height = rows), as older code writes it.
    constexpr GridSize(const Size& tiles)  // NOLINT: implicit by design
        : columns(static_cast<int>(tiles.width)), rows(static_cast<int>(tiles.height)) {}
    constexpr bool operator==(const GridSize& o) const { return columns == o.columns && rows == o.rows; }
    constexpr bool operator!=(const GridSize& o) const { return !(*this == o); }
    constexpr int count() const { return columns * rows; }
};

struct GridTile {
    Vec2 offset;
    float scaleX = 1.f;
    float scaleY = 1.f;
    bool visible = true;

    // In its place, full size and drawn.
    bool isUntouched() const { return visible && scaleX == 1.f && scaleY == 1.f && offset == Vec2(); }
    // Not drawn, or shrunk to nothing.
    bool isHidden() const { return !visible || scaleX <= 0.f || scaleY <= 0.f; }
};

class TiledGrid : public Ref {
public:
    // Sizes below one tile are raised to one; an empty area is allowed (every
    // tile is then empty).
    static TiledGrid* create(const GridSize& size, const Rect& area);

    const GridSize& getGridSize() const { return size_; }
    const Rect& getArea() const { return area_; }
    Size getTileSize() const;
    // The tile's part of the picture, in the NodeGrid's space.
    Rect getTileRect(int column, int row) const;

    // Column and row must be inside the grid (asserted).
    GridTile& tileAt(int column, int row);
    const GridTile& tileAt(int column, int row) const;
    // Row by row from the bottom, each from the left: index = row * columns + column.
    const std::vector<GridTile>& getTiles() const { return tiles_; }
    std::vector<GridTile>& getTiles() { return tiles_; }

    // Every tile back in its place, full size and visible.
    void reset();
    size_t countHidden() const;
    size_t countUntouched() const;

private:
    TiledGrid() = default;

    GridSize size_;
    Rect area_;
    std::vector<GridTile> tiles_;
};

}  // namespace engine
