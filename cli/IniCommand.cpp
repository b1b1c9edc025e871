/*
 * Loads an INI file through the game's own reader and turns its sections into nested JSON objects,
 * so the output shows the values as that reader holds them.
 */
#include "cli/IniCommand.h"

#include "cli/JsonOutput.h"
#include "game/script/IniReader.h"

namespace cli {

namespace {
const char* kUsage = "ini dump FILE";
}

int runIniCommand(const Args& args) {
    if (args.size() != 2 || args[0] != "dump") return badUsage("ini", kUsage, args);
    const std::string& path = args[1];
    CIniReader ini;
    if (!ini.ReadFile(path)) return fail("ini", "cannot read " + path + " (nor its .ine twin)");
    nlohmann::json out = nlohmann::json::object();
    for (const auto& section : ini.m_mapSections) {
        nlohmann::json keys = nlohmann::json::object();
        for (const auto& kv : section.second) {
            // The stored type decides the JSON form: TYPE_INT becomes a number, anything else its
            // text.
            if (kv.second.type == SDataContent::TYPE_INT) {
                keys[kv.first] = kv.second.getInt();
            } else {
                keys[kv.first] = kv.second.getText();
            }
        }
        out[section.first] = std::move(keys);
    }
    return printJson(out);
}

}  // namespace cli
