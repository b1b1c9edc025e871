/*
 * Prints a save record as JSON by restoring it into a real CPlayer and describing that player with
 * playerJson. The file is read and inspected first; only then is the data folder opened, the
 * player created and the record loaded into it. Once the folder is open, each way out releases the
 * player and then closes the folder. A damaged record that can still be read is printed, but the
 * command then ends as a failure.
 */
#include "cli/SaveCommand.h"

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "cli/DataFolder.h"
#include "cli/JsonOutput.h"
#include "cli/PlayerJson.h"
#include "engine/res/FileUtils.h"
#include "game/entity/DBContext.h"
#include "game/entity/LevelPart.h"
#include "game/entity/Player.h"
#include "game/entity/PlayerRecord.h"

namespace cli {

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const char* kUsage = "save dump FILE [--data DIR]";

// The levels a restart restores: every level entry of the record, and every
// level whose packed state is open or passed.
json dumpOf(CPlayer& player, const std::vector<char>& record) {
    std::set<int> entries;
    // The entries fill the table from the front, and a level number of 0 marks the first free
    // slot, so reading stops there.
    for (int i = 0; i < dbcontext::LEVELS_COUNT; ++i) {
        const int level = dbcontext::readInt32(record.data(), dbcontext::LEVELS_OFFSET + i * dbcontext::LEVEL_ENTRY_SIZE);
        if (level == 0) break;
        entries.insert(level);
    }
    std::set<int> numbers = entries;
    // Each level the packed states can cover is offered as well, and playerJson drops the
    // untouched ones. The entries go in separately as alwaysListed, so a locked level without
    // words still shows if the record has an entry for it.
    for (int level = 1; level <= CLevelPart::kMaxPackedLevel; ++level) numbers.insert(level);
    json dump = playerJson(player, numbers, entries);
    // The version comes from the record's bytes, since playerJson reports only the player's state.
    dump["version"] = dbcontext::readInt32(record.data(), dbcontext::VERSION_OFFSET);
    return dump;
}

}  // namespace

int runSaveCommand(const Args& args) {
    if (args.size() < 2 || args[0] != "dump") return usageError("save", kUsage);
    const std::string file = args[1];
    std::string dataDir = defaultDataFolder();
    for (size_t i = 2; i < args.size(); ++i) {
        if (args[i] == "--data" && i + 1 < args.size()) {
            // Takes the following argument as the folder and skips it. A trailing --data without a
            // value matches neither this branch nor the unknown-option one, and so ends in the
            // usage error.
            dataDir = args[++i];
        } else if (args[i].size() > 1 && args[i][0] == '-' && args[i] != "--data") {
            return unknownOption("save", args[i], kUsage);
        } else {
            return usageError("save", kUsage);
        }
    }

    std::error_code ec;
    // These three tests run from the most specific to the most general so each case gets its own
    // message; the last catches things such as pipes and devices.
    if (fs::is_directory(file, ec)) return fail("save", file + " is a folder, not a save record");
    if (!fs::exists(file, ec)) return fail("save", "no such file: " + file);
    if (!fs::is_regular_file(file, ec)) return fail("save", file + " is not a regular file");
    std::string bytes;
    if (!engine::FileUtils::readFile(file, bytes)) return fail("save", "cannot read " + file);
    std::vector<char> record;
    const CPlayerRecord::eCheck check =
        CPlayerRecord::Inspect(bytes.data(), static_cast<int64_t>(bytes.size()), record);
    // An empty record means there is nothing to restore. A record that failed the check but was
    // filled goes on, and its check result is reported after the dump.
    if (record.empty()) return fail("save", file + ": " + CPlayerRecord::Describe(check));

    std::string error;
    if (!openDataFolder(dataDir, error)) return fail("save", error);
    auto* player = new CPlayer();
    // The short circuit matters: the record is loaded only into a player that Create has set up.
    if (!player->Create(nullptr, 0) || !player->OnSetDBContext(record.data(), dbcontext::RECORD_SIZE)) {
        player->Release();
        closeDataFolder();
        return fail("save", "the game cannot restore a player from " + file);
    }
    // The dump must be built before Release, because it reads from the live player; the finished
    // JSON no longer needs the player or the data folder.
    const json dump = dumpOf(*player, record);
    player->Release();
    closeDataFolder();
    printJson(dump);
    // The record is printed as the game would read it, but a damaged one is no
    // success: the game would set it aside.
    if (check != CPlayerRecord::RECORD_GOOD)
        return fail("save", file + " is " + CPlayerRecord::Describe(check) + "; the game would set it aside");
    return 0;
}

}  // namespace cli
