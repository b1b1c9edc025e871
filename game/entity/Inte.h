#pragma once
// inte: a non-negative 32-bit integer that is never kept in plain form in memory,
// so a memory scanner cannot find the player's coins or properties by value. The
// stored word is the value plus an offset drawn anew on every write; reading
// subtracts it. The offsets come from a generator of their own, so masking never
// changes the game's random sequence.
#include <cstdint>

class inte {
public:
    inte() { SetNum(0); }
    // Stores max(value, 0).
    void SetNum(int value);
    int GetNum() const { return static_cast<int>(m_uStored - m_uOffset); }

private:
    uint32_t m_uStored = 0;
    uint32_t m_uOffset = 0;
};
