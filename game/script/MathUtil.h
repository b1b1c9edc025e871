#pragma once
// CMathUtil: the random helpers of the game's rules.
//
// lrand48() is the game's one random source; it is seeded once at start-up by the
// client global through SeedRandom, with the start time, or with a fixed seed
// when a repeatable run asked for one (the headless runner's --seed). Main
// thread only.
class CMathUtil {
public:
    // Seeds lrand48 with the fixed seed when one is set, else with fallback.
    static void SeedRandom(long fallback);
    // Makes every later SeedRandom use seed (until ClearFixedSeed).
    static void SetFixedSeed(long seed);
    static void ClearFixedSeed();

    // A random integer in low..high inclusive, scaled from lrand48() in 32-bit
    // floating point; low when low == high, 0 when low > high.
    static int GetRandomInt(int low, int high);
};
