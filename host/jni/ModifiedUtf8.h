#pragma once
// Texts between the game (UTF-8) and the Java VM's JNI string calls (NewStringUTF,
// GetStringUTFChars), which speak the VM's "modified UTF-8": U+0000 is the two
// bytes C0 80, and a character outside the Basic Multilingual Plane (an emoji,
// U+1F600) is its UTF-16 surrogate pair, each half as a three-byte sequence,
// never a four-byte sequence. Handing the VM plain UTF-8 would garble exactly
// those texts, so every string crosses through these two functions.
//
// Bad input never stops a conversion: each malformed sequence (a stray byte, a
// sequence cut short, an overlong form, an encoded surrogate in UTF-8, a lone
// surrogate from Java, a value past U+10FFFF) becomes U+FFFD and the conversion
// goes on after it. Plain functions: no state, safe on any thread.
#include <cstddef>
#include <string>

namespace host::jni {

// UTF-8 (the game's texts) to modified UTF-8 (for NewStringUTF). The result has
// no NUL byte, so it can be passed as a C string.
std::string ToModifiedUtf8(const std::string& utf8);

// Modified UTF-8 of len bytes (from GetStringUTFChars) to UTF-8; surrogate pairs
// become one four-byte sequence and C0 80 a NUL character.
std::string FromModifiedUtf8(const char* bytes, size_t len);

}  // namespace host::jni
