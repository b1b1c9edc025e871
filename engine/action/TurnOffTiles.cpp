/*
 * Shuffles the tile indices once in prepare, then decides each tile's visibility from its place in
 * that order. Every update rewrites all the tiles, so progress may jump or run backwards.
 */
#include "engine/action/TurnOffTiles.h"

#include <algorithm>
#include <numeric>
#include <random>

namespace engine {

TurnOffTiles* TurnOffTiles::create(float duration, const GridSize& gridSize, unsigned seed) {
    auto* action = new TurnOffTiles();
    action->initWithSize(duration, gridSize);
    action->seed_ = seed;
    action->autorelease();
    return action;
}

void TurnOffTiles::prepare(TiledGrid& grid) {
    order_.resize(grid.getTiles().size());
    std::iota(order_.begin(), order_.end(), size_t{0});
    // Fisher-Yates on the raw generator output: the same order on every
    // standard library (std::shuffle's order differs between them).
    std::mt19937 random(seed_);
    for (size_t i = order_.size(); i > 1; --i) {
        const size_t j = static_cast<size_t>(random() % i);
        std::swap(order_[i - 1], order_[j]);
    }
}

void TurnOffTiles::updateTiles(TiledGrid& grid, float t) {
    std::vector<GridTile>& tiles = grid.getTiles();
    const size_t count = order_.size();
    // With 10 tiles and t = 0.37, 3.7 is cut to 3 and the first three in the order are off. At the
    // end the count is used directly, free of float rounding.
    const size_t off = t >= 1.f ? count : static_cast<size_t>(std::max(0.f, t) * static_cast<float>(count));
    for (size_t i = 0; i < count; ++i) tiles[order_[i]].visible = i >= std::min(off, count);
}

}  // namespace engine
