// Feeds arbitrary bytes (plain or protected) to the INI reader and reads every
// value back through its accessors.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>

#include "game/script/IniReader.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return 0;
    CIniReader ini;
    if (!ini.ReadText(reinterpret_cast<const char*>(data), static_cast<int>(size))) return 0;
    volatile size_t sink = 0;
    for (const auto& section : ini.m_mapSections) {
        for (const auto& kv : section.second) {
            const SDataContent& v = kv.second;
            if (v.type == SDataContent::TYPE_INT) {
                if (v.size != 4 || ini.getInt(section.first, kv.first, -1) != v.getInt()) {
                    if (!section.first.empty() && !kv.first.empty()) std::abort();
                }
            } else if (v.type == SDataContent::TYPE_TEXT) {
                if (v.size != static_cast<int>(std::strlen(v.getText()) + 1)) std::abort();
                sink += std::strlen(v.getText());
            } else {
                std::abort();
            }
        }
    }
    (void)sink;
    return 0;
}
