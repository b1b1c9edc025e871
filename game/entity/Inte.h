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
    // The value as a non-negative int: one stored by SetUnsigned above
    // 2147483647 reads as 2147483647.
    int GetNum() const {
        const uint32_t v = m_uStored - m_uOffset;
        return v > 0x7FFFFFFFu ? 0x7FFFFFFF : static_cast<int>(v);
    }
    // The whole unsigned 32-bit range, for the one property that needs it.
    void SetUnsigned(uint32_t value);
    uint32_t GetUnsigned() const { return m_uStored - m_uOffset; }

private:
    uint32_t m_uStored = 0;
    uint32_t m_uOffset = 0;
};
