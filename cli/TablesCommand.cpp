/*
 * Opens the data folder, runs the table rules over the loaded data, closes the folder and prints
 * the problems as JSON, with an exit code that tells whether there were any.
 */
#include "cli/TablesCommand.h"

#include <nlohmann/json.hpp>

#include "cli/DataFolder.h"
#include "cli/JsonOutput.h"
#include "game/app/IClientGlobal.h"
#include "game/data/IGameDataCenter.h"
#include "game/data/TableRules.h"

namespace cli {

namespace {

const char* kUsage = "tables check DIR";

}  // namespace

int runTablesCommand(const Args& args) {
    if (args.size() != 2 || args[0] != "check") return badUsage("tables", kUsage, args);
    std::string error;
    if (!openDataFolder(args[1], error)) return fail("tables", error, 2);
    IGameDataCenter& data = *GetClientGlobal()->GetGameDataCenter();
    // The rules read the loaded data, so this call stays between openDataFolder and
    // closeDataFolder.
    const std::vector<tablerules::TableProblem> problems = tablerules::checkDataFolder(data);
    closeDataFolder();

    nlohmann::json list = nlohmann::json::array();
    for (const tablerules::TableProblem& p : problems) {
        list.push_back({{"table", p.table},
                        {"id", p.id == 0 ? nlohmann::json(nullptr) : nlohmann::json(p.id)},
                        {"message", p.message}});
    }
    printJson({{"ok", problems.empty()}, {"problems", std::move(list)}});
    return problems.empty() ? 0 : 1;
}

}  // namespace cli
