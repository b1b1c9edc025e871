#include "game/entity/Inte.h"

#include <chrono>

namespace {
// xorshift32, seeded from the clock: any offset will do, it only has to differ.
uint32_t nextOffset() {
    static uint32_t state = static_cast<uint32_t>(
        std::chrono::steady_clock::now().time_since_epoch().count() | 1u);
    state ^= state << 13;
    state ^= state >> 17;
    state ^= state << 5;
    return state;
}
}  // namespace

void inte::SetNum(int value) { SetUnsigned(value < 0 ? 0u : static_cast<uint32_t>(value)); }

void inte::SetUnsigned(uint32_t value) {
    m_uOffset = nextOffset();
    m_uStored = value + m_uOffset;
}
