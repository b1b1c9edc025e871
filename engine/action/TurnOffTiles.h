#pragma once
// Tiles switch off one by one in a random order, at an even pace: after a
// share t of the duration, ⌊t × tiles⌋ of them are off; at the end all are.
// The order is drawn when the action starts from its own generator seeded
// with `seed`, so a run is repeatable and does not disturb other random draws.
#include <vector>

#include "engine/action/TiledGridAction.h"

namespace engine {

class TurnOffTiles : public TiledGridAction {
public:
    static TurnOffTiles* create(float duration, const GridSize& gridSize, unsigned seed = 0);
    TurnOffTiles* clone() const override { return create(duration_, gridSize_, seed_); }

    unsigned getSeed() const { return seed_; }
    // Tile indices (as in TiledGrid::getTiles) in the order they go off; set
    // when the action starts.
    const std::vector<size_t>& getOrder() const { return order_; }

protected:
    void prepare(TiledGrid& grid) override;
    void updateTiles(TiledGrid& grid, float t) override;

private:
    TurnOffTiles() = default;

    unsigned seed_ = 0;
    std::vector<size_t> order_;
};

}  // namespace engine
