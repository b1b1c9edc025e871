#pragma once
// The picture splits into horizontal strips that slide out sideways, the
// even rows (from the bottom) to the right, the odd ones to the left; at the
// end each strip has moved by the full width of the grid rectangle, so none of
// it is over the rectangle any more.
#include "engine/action/TiledGridAction.h"

namespace engine {

class SplitRows : public TiledGridAction {
public:
    static SplitRows* create(float duration, int rows);
    SplitRows* clone() const override { return create(duration_, gridSize_.rows); }

    int getRows() const { return gridSize_.rows; }

protected:
    void updateTiles(TiledGrid& grid, float t) override;

private:
    SplitRows() = default;
};

}  // namespace engine
