#pragma once
// CMathUtil: the random helpers of the game's rules.
//
// lrand48() is the game's one random source; it is seeded once at start-up by the
// client global, never here. Stateless; main thread only.
class CMathUtil {
public:
    // A random integer in low..high inclusive, scaled from lrand48() in 32-bit
    // floating point; low when low == high, 0 when low > high.
    static int GetRandomInt(int low, int high);
};
