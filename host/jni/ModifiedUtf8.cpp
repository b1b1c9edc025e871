#include "host/jni/ModifiedUtf8.h"

#include <cstdint>

namespace host::jni {

namespace {

constexpr uint32_t kReplacement = 0xFFFD;

bool IsContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }
bool IsSurrogate(uint32_t cp) { return cp >= 0xD800 && cp <= 0xDFFF; }

// One sequence of standard UTF-8 at s[i], strictly: the shortest form only, no
// surrogates, nothing past U+10FFFF. Advances i past the lead byte and the
// continuation bytes that follow it (at most as many as the lead asks for), so
// a malformed sequence is one replacement and the next sequence is read whole.
uint32_t NextUtf8(const unsigned char* s, size_t len, size_t& i) {
    const unsigned char c = s[i++];
    if (c < 0x80) return c;
    int extra;
    uint32_t cp, min;
    if (c >= 0xC2 && c <= 0xDF) {
        extra = 1, cp = c & 0x1F, min = 0x80;
    } else if (c >= 0xE0 && c <= 0xEF) {
        extra = 2, cp = c & 0x0F, min = 0x800;
    } else if (c >= 0xF0 && c <= 0xF4) {
        extra = 3, cp = c & 0x07, min = 0x10000;
    } else {
        return kReplacement;
    }
    for (int k = 0; k < extra; ++k) {
        if (i >= len || !IsContinuation(s[i])) return kReplacement;
        cp = (cp << 6) | (s[i++] & 0x3F);
    }
    if (cp < min || cp > 0x10FFFF || IsSurrogate(cp)) return kReplacement;
    return cp;
}

// A value of up to 16 bits in one, two or three bytes; 0 as C0 80.
void PutModified(std::string& out, uint32_t unit) {
    if (unit != 0 && unit < 0x80) {
        out += static_cast<char>(unit);
    } else if (unit < 0x800) {
        out += static_cast<char>(0xC0 | (unit >> 6));
        out += static_cast<char>(0x80 | (unit & 0x3F));
    } else {
        out += static_cast<char>(0xE0 | (unit >> 12));
        out += static_cast<char>(0x80 | ((unit >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (unit & 0x3F));
    }
}

void PutUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
        out += static_cast<char>(cp);
    } else if (cp < 0x800) {
        out += static_cast<char>(0xC0 | (cp >> 6));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
        out += static_cast<char>(0xE0 | (cp >> 12));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (cp >> 18));
        out += static_cast<char>(0x80 | ((cp >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((cp >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (cp & 0x3F));
    }
}

// One 16-bit unit of modified UTF-8 at s[i] (one, two or three bytes; C0 80 is
// 0), or -1 for a malformed sequence; i goes past the lead byte and the
// continuation bytes that follow it, as for standard UTF-8.
int32_t NextModifiedUnit(const unsigned char* s, size_t len, size_t& i) {
    const unsigned char c = s[i++];
    if (c != 0 && c < 0x80) return c;
    int extra;
    uint32_t unit, min;
    if ((c & 0xE0) == 0xC0) {
        // The two-byte form is the shortest for 0x80..0x7FF, and the VM's only form of 0.
        extra = 1, unit = c & 0x1F, min = 0x80;
    } else if ((c & 0xF0) == 0xE0) {
        extra = 2, unit = c & 0x0F, min = 0x800;
    } else {
        return -1;
    }
    for (int k = 0; k < extra; ++k) {
        if (i >= len || !IsContinuation(s[i])) return -1;
        unit = (unit << 6) | (s[i++] & 0x3F);
    }
    if (unit < min && !(extra == 1 && unit == 0)) return -1;
    return static_cast<int32_t>(unit);
}

}  // namespace

std::string ToModifiedUtf8(const std::string& utf8) {
    const auto* s = reinterpret_cast<const unsigned char*>(utf8.data());
    std::string out;
    out.reserve(utf8.size() + utf8.size() / 2);
    for (size_t i = 0; i < utf8.size();) {
        const uint32_t cp = NextUtf8(s, utf8.size(), i);
        if (cp >= 0x10000) {
            const uint32_t v = cp - 0x10000;
            PutModified(out, 0xD800 | (v >> 10));
            PutModified(out, 0xDC00 | (v & 0x3FF));
        } else {
            PutModified(out, cp);
        }
    }
    return out;
}

std::string FromModifiedUtf8(const char* bytes, size_t len) {
    const auto* s = reinterpret_cast<const unsigned char*>(bytes);
    std::string out;
    out.reserve(len);
    for (size_t i = 0; i < len;) {
        const int32_t unit = NextModifiedUnit(s, len, i);
        if (unit < 0) {
            PutUtf8(out, kReplacement);
            continue;
        }
        const auto u = static_cast<uint32_t>(unit);
        if (u >= 0xD800 && u <= 0xDBFF) {
            // A high surrogate counts only with the low one right after it.
            size_t next = i;
            const int32_t low = next < len ? NextModifiedUnit(s, len, next) : -1;
            if (low >= 0xDC00 && low <= 0xDFFF) {
                PutUtf8(out, 0x10000 + (((u - 0xD800) << 10) | (static_cast<uint32_t>(low) - 0xDC00)));
                i = next;
            } else {
                PutUtf8(out, kReplacement);
            }
        } else if (IsSurrogate(u)) {
            PutUtf8(out, kReplacement);
        } else {
            PutUtf8(out, u);
        }
    }
    return out;
}

}  // namespace host::jni
