#pragma once
// The protected file form built by hand, independently of the code under test:
// a 5-byte marker, then the content XOR-ed with the key. The key is the build's
// setting (WORDLINK_FILE_KEY, handed to the tests as byte values), so a build
// with another key passes too.
#include <string>

#ifndef WORDLINK_FILE_KEY_BYTES
#error "WORDLINK_FILE_KEY_BYTES must be defined by the build (tests/CMakeLists.txt)"
#endif

namespace testsupport {

inline const std::string kFileKey = [] {
    static const char bytes[] = {WORDLINK_FILE_KEY_BYTES '\0'};
    return std::string(bytes);
}();
inline const std::string kFileMarker = "%$@3^";

// content as the game stores a protected file.
inline std::string protect(const std::string& content, const std::string& key = kFileKey) {
    std::string out = kFileMarker;
    for (size_t i = 0; i < content.size(); ++i) out += static_cast<char>(content[i] ^ key[i % key.size()]);
    return out;
}

// The content of a protected file; "" when it does not start with the marker.
inline std::string unprotect(const std::string& file, const std::string& key = kFileKey) {
    if (file.compare(0, kFileMarker.size(), kFileMarker) != 0) return "";
    std::string out = file.substr(kFileMarker.size());
    for (size_t i = 0; i < out.size(); ++i) out[i] = static_cast<char>(out[i] ^ key[i % key.size()]);
    return out;
}

}  // namespace testsupport
