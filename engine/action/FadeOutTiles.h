#pragma once
// Tile fades: the tiles shrink to nothing one after another as a soft front
// sweeps across the picture — FadeOutTRTiles from the bottom-left corner
// towards the top-right one, FadeOutBLTiles from the top-right towards the
// bottom-left, FadeOutUpTiles row by row from the bottom up (those tiles
// flatten vertically). At half time about half the tiles are more than half
// gone; at the end every tile is gone.
#include "engine/action/TiledGridAction.h"

namespace engine {

// Shared sweep: each tile has a place along the sweep in (0, 1]; a tile
// shrinks while the front passes over it.
class FadeOutTiles : public TiledGridAction {
protected:
    FadeOutTiles() = default;
    void updateTiles(TiledGrid& grid, float t) override;
    // The tile's place along the sweep, in (0, 1].
    virtual float placeOf(int column, int row, const GridSize& size) const = 0;
    // Which scales shrink.
    virtual bool shrinksX() const { return true; }
};

class FadeOutTRTiles : public FadeOutTiles {
public:
    static FadeOutTRTiles* create(float duration, const GridSize& gridSize);
    FadeOutTRTiles* clone() const override { return create(duration_, gridSize_); }

protected:
    float placeOf(int column, int row, const GridSize& size) const override;

private:
    FadeOutTRTiles() = default;
};

class FadeOutBLTiles : public FadeOutTiles {
public:
    static FadeOutBLTiles* create(float duration, const GridSize& gridSize);
    FadeOutBLTiles* clone() const override { return create(duration_, gridSize_); }

protected:
    float placeOf(int column, int row, const GridSize& size) const override;

private:
    FadeOutBLTiles() = default;
};

class FadeOutUpTiles : public FadeOutTiles {
public:
    static FadeOutUpTiles* create(float duration, const GridSize& gridSize);
    FadeOutUpTiles* clone() const override { return create(duration_, gridSize_); }

protected:
    float placeOf(int column, int row, const GridSize& size) const override;
    bool shrinksX() const override { return false; }

private:
    FadeOutUpTiles() = default;
};

}  // namespace engine
