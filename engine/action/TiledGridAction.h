#pragma once
// The base of tile effects, and StopGrid.
//
// A tile action runs on a NodeGrid (engine/scene/NodeGrid.h): when it starts it
// gives the NodeGrid a fresh TiledGrid of its grid size over the NodeGrid's
// grid rectangle, and each update sets the tiles for progress t. At t = 1 the
// effect is complete (every tile faded, switched off or moved out). The grid is
// left on the NodeGrid when the action ends, still showing that last state,
// until StopGrid (or NodeGrid::setGrid(nullptr)) removes it.
//
// On a target that is not a NodeGrid the action does nothing but wait for its
// duration, with an error message.
//
// Ownership: the action retains the grid it made while running; the NodeGrid
// retains it as its grid. No call-backs.
#include "engine/action/Action.h"
#include "engine/base/Ref.h"
#include "engine/scene/TiledGrid.h"

namespace engine {

class TiledGridAction : public ActionInterval {
public:
    void startWithTarget(Node* target) override;
    void stop() override;
    void update(float t) override;

    const GridSize& getGridSize() const { return gridSize_; }
    // The grid being changed; nullptr when not running on a NodeGrid.
    TiledGrid* getGrid() const { return grid_.get(); }

protected:
    TiledGridAction() = default;
    void initWithSize(float duration, const GridSize& gridSize);
    // Sets every tile of `grid` for progress t (0..1).
    virtual void updateTiles(TiledGrid& grid, float t) = 0;
    // Called once the grid exists, before the first update.
    virtual void prepare(TiledGrid& grid) { (void)grid; }

    GridSize gridSize_;
    RefPtr<TiledGrid> grid_;
};

// Removes the grid effect of its NodeGrid target at once: plain drawing again.
class StopGrid : public ActionInstant {
public:
    static StopGrid* create();
    StopGrid* clone() const override { return create(); }

protected:
    void execute() override;

private:
    StopGrid() = default;
};

}  // namespace engine
