/*
 * Ties a grid on the target node to the action's run: starting creates and installs it, updates
 * hand it to the subclass, and stopping drops only the action's own reference. StopGrid is what
 * clears the node's grid.
 */
#include "engine/action/TiledGridAction.h"

#include "engine/base/Log.h"
#include "engine/scene/NodeGrid.h"

namespace engine {

void TiledGridAction::initWithSize(float duration, const GridSize& gridSize) {
    initWithDuration(duration);
    gridSize_ = gridSize;
}

void TiledGridAction::startWithTarget(Node* target) {
    ActionInterval::startWithTarget(target);
    // Dropped before the cast, so that a restart on another kind of target does not go on updating
    // the earlier grid.
    grid_.reset();
    auto* nodeGrid = dynamic_cast<NodeGrid*>(target);
    if (!nodeGrid) {
        if (target) {
            logf(LogLevel::Error, "Tile effect on %s, which is not a NodeGrid: nothing to cut into tiles",
                 target->getDescription().c_str());
        }
        return;
    }
    grid_ = TiledGrid::create(gridSize_, nodeGrid->getGridRect());
    nodeGrid->setGrid(grid_.get());
    prepare(*grid_);
}

void TiledGridAction::stop() {
    grid_.reset();
    ActionInterval::stop();
}

void TiledGridAction::update(float t) {
    if (grid_) updateTiles(*grid_, t);
}

StopGrid* StopGrid::create() {
    auto* action = new StopGrid();
    action->autorelease();
    return action;
}

void StopGrid::execute() {
    if (auto* nodeGrid = dynamic_cast<NodeGrid*>(target_)) nodeGrid->setGrid(nullptr);
}

}  // namespace engine
