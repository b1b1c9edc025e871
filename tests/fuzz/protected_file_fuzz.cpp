// Feeds arbitrary bytes to the protected-file reader (marker detection and decoding)
// and checks that a decoded file protects back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

#include "game/script/FileUtil.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const char* bytes = reinterpret_cast<const char*>(data);
    CFileUtil file;
    const bool marked = size >= 5 && std::memcmp(bytes, CFileUtil::MARKER, 5) == 0;
    const bool ok = file.ReadBuffer(bytes, static_cast<int64_t>(size));
    if (!ok) {
        // Only a file that is exactly the marker fails, and it keeps its raw bytes.
        if (!(marked && size == 5) || file.GetBufferLength() != 5) std::abort();
        return 0;
    }
    const int len = file.GetBufferLength();
    if (len != static_cast<int>(marked ? size - 5 : size)) std::abort();
    if (marked) {
        std::vector<char> again(static_cast<size_t>(len) + 5);
        int outLen = static_cast<int>(again.size());
        if (!file.Encrypt(file.GetData(), len, again.data(), outLen)) std::abort();
        if (outLen != static_cast<int>(size) || std::memcmp(again.data(), bytes, size) != 0) std::abort();
    } else if (len > 0 && std::memcmp(file.GetData(), bytes, size) != 0) {
        std::abort();
    }
    return 0;
}
