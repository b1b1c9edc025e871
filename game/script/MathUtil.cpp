#include "game/script/MathUtil.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

namespace {
bool g_hasFixedSeed = false;
long g_fixedSeed = 0;
}  // namespace

void CMathUtil::SeedRandom(long fallback) { srand48(g_hasFixedSeed ? g_fixedSeed : fallback); }

void CMathUtil::SetFixedSeed(long seed) {
    g_hasFixedSeed = true;
    g_fixedSeed = seed;
}

void CMathUtil::ClearFixedSeed() { g_hasFixedSeed = false; }

int CMathUtil::GetRandomInt(int low, int high) {
    if (low == high) return low;
    if (low > high) return 0;
    float r = static_cast<float>(lrand48()) * (1.0f / 2147483648.0f);  // x 2^-31
    // Rounding a value close to 2^31 to float can give exactly 1.0.
    if (static_cast<int>(r) == 1) r -= 0.000001f;
    // The span is taken in 64 bits (high - low + 1 overflows int for wide ranges), and
    // the result clamped, since a float product can round up to the span itself.
    const int64_t span = static_cast<int64_t>(high) - low + 1;
    int64_t offset = static_cast<int64_t>(std::floor(r * static_cast<float>(span)));
    if (offset >= span) offset = span - 1;
    if (offset < 0) offset = 0;
    return static_cast<int>(low + offset);
}
