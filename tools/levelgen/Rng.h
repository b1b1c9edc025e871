#pragma once
// The level generator's one source of chance. The engine is std::mt19937, whose
// output sequence the C++ standard fixes; the draws on top of it are written out
// here because the standard distributions differ between library versions, and
// the generated level set must be byte-identical for the same seed everywhere.
// Not thread-safe; the generator uses one Rng per run.
// Owns only its engine state; nothing calls back into it.
#include <cstdint>
#include <random>
#include <utility>
#include <vector>

namespace levelgen {

class Rng {
public:
    explicit Rng(std::uint32_t seed) : engine_(seed) {}

    // A uniform integer in [0, n); n must be at least 1. Rejection sampling keeps
    // every value equally likely whatever n is.
    std::uint32_t below(std::uint32_t n) {
        const std::uint32_t limit = UINT32_MAX - (UINT32_MAX % n + 1) % n;
        std::uint32_t x;
        do {
            x = static_cast<std::uint32_t>(engine_());
        } while (x > limit);
        return x % n;
    }

    // A uniform integer in [lo, hi]; lo must not exceed hi.
    int between(int lo, int hi) { return lo + static_cast<int>(below(static_cast<std::uint32_t>(hi - lo + 1))); }

    // True with probability percent / 100.
    bool chance(int percent) { return static_cast<int>(below(100)) < percent; }

    // Fisher-Yates shuffle.
    template <typename T>
    void shuffle(std::vector<T>& items) {
        for (std::size_t i = items.size(); i > 1; --i) {
            std::size_t j = below(static_cast<std::uint32_t>(i));
            std::swap(items[i - 1], items[j]);
        }
    }

private:
    std::mt19937 engine_;
};

}  // namespace levelgen
