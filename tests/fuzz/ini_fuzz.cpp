// Feeds arbitrary bytes (plain or protected) to the INI reader and reads every
// value back through its accessors.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "game/script/IniReader.h"

namespace {

// Every section, key, type and value as text, for comparing two readings.
std::string dump(const CIniReader& ini) {
    std::string out;
    for (const auto& section : ini.m_mapSections) {
        out += "[" + section.first + "]\n";
        for (const auto& kv : section.second) {
            out += kv.first + "=" + std::to_string(kv.second.type) + ":" +
                   (kv.second.type == SDataContent::TYPE_INT ? std::to_string(kv.second.getInt())
                                                             : std::string(kv.second.getText())) + "\n";
        }
    }
    return out;
}

// A plain text whose only line breaks are CR LF pairs reads the same with LF ends.
void checkLineEndsDoNotMatter(const std::string& text, const CIniReader& ini) {
    if (text.compare(0, 5, CFileUtil::MARKER) == 0) return;  // protected: bytes are XOR-ed
    std::string lf;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            lf += '\n';
            ++i;
        } else if (text[i] == '\r' || text[i] == '\n') {
            return;
        } else {
            lf += text[i];
        }
    }
    CIniReader other;
    if (!other.ReadText(lf.data(), static_cast<int>(lf.size())) || dump(other) != dump(ini)) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return 0;
    CIniReader ini;
    if (!ini.ReadText(reinterpret_cast<const char*>(data), static_cast<int>(size))) return 0;
    checkLineEndsDoNotMatter(std::string(reinterpret_cast<const char*>(data), size), ini);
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
