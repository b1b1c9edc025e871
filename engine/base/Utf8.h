#pragma once
// Reading UTF-8 text one code point at a time, for text layout (label size
// estimates, bitmap-font glyphs). Malformed bytes never stop a walk: each
// gives the caller's replacement character and the walk goes on. A plain
// function: no state, nothing re-enters.
#include <cstddef>
#include <cstdint>
#include <string>

namespace engine {

// Decodes the sequence starting at `s[i]` and advances `i` past it. A byte
// that cannot start a sequence, or a sequence cut short, gives `replacement`
// (the walk then goes on at the byte that broke it). A whole sequence that
// is not a character's shortest form (an overlong form such as C0 8A for a
// line break), a surrogate or a value past U+10FFFF also gives `replacement`,
// so no byte string can pass for a character it does not spell.
inline uint32_t nextCodePoint(const std::string& s, size_t& i, uint32_t replacement) {
    const auto c = static_cast<unsigned char>(s[i++]);
    if (c < 0x80) return c;
    const int extra = c >= 0xF8 ? 0 : c >= 0xF0 ? 3 : c >= 0xE0 ? 2 : c >= 0xC0 ? 1 : 0;
    if (extra == 0) return replacement;
    uint32_t cp = c & (0x3Fu >> extra);
    for (int k = 0; k < extra; ++k) {
        if (i >= s.size() || (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80) return replacement;
        cp = (cp << 6) | (static_cast<unsigned char>(s[i++]) & 0x3Fu);
    }
    constexpr uint32_t kShortest[4] = {0, 0x80, 0x800, 0x10000};
    if (cp < kShortest[extra] || cp > 0x10FFFF || (cp >= 0xD800 && cp <= 0xDFFF)) return replacement;
    return cp;
}

}  // namespace engine
