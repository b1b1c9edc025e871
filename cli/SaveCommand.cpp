#include "cli/SaveCommand.h"

#include <filesystem>
#include <set>
#include <string>
#include <vector>

#include "cli/DataFolder.h"
#include "cli/JsonOutput.h"
#include "engine/res/FileUtils.h"
#include "game/entity/DBContext.h"
#include "game/entity/EntityDefine.h"
#include "game/entity/IAchieve.h"
#include "game/entity/IAchievePart.h"
#include "game/entity/IContainer.h"
#include "game/entity/ILevelPart.h"
#include "game/entity/IPackPart.h"
#include "game/entity/LevelPart.h"
#include "game/entity/Player.h"
#include "game/entity/PlayerRecord.h"

namespace cli {

namespace {

namespace fs = std::filesystem;
using nlohmann::json;

const char* kUsage = "save dump FILE [--data DIR]";

json goodsOf(ISL_Object& player) {
    json goods = json::array();
    auto* pack = static_cast<IPackPart*>(player.GetPart(PART_PACK));
    if (!pack) return goods;
    for (eContainerType type : {CONTAINER_MAIN, CONTAINER_BONUS}) {
        IContainer* container = pack->GetContainer(type);
        if (!container) continue;
        std::set<int> ids;
        container->GetAllGoods(ids);
        for (int id : ids) goods.push_back({{"container", type}, {"id", id}, {"count", container->GetGoodsNum(id)}});
    }
    return goods;
}

// The levels a restart restores: every level entry of the record, and every
// level whose packed state is open or passed.
json levelsOf(ISL_Object& player, const std::vector<char>& record) {
    json levels = json::array();
    auto* part = static_cast<ILevelPart*>(player.GetPart(PART_LEVEL));
    if (!part) return levels;
    std::set<int> entries;
    for (int i = 0; i < dbcontext::LEVELS_COUNT; ++i) {
        const int level = dbcontext::readInt32(record.data(), dbcontext::LEVELS_OFFSET + i * dbcontext::LEVEL_ENTRY_SIZE);
        if (level == 0) break;
        entries.insert(level);
    }
    std::set<int> numbers = entries;
    for (int level = 1; level <= CLevelPart::kMaxPackedLevel; ++level) numbers.insert(level);
    for (int level : numbers) {
        const eLevelState state = part->getLevelState(level);
        std::vector<int> found, bonus;
        part->getLevelFinsh(level, found);
        part->getLevelOther(level, bonus);
        if (!entries.count(level) && state == LEVEL_STATE_LOCKED && found.empty() && bonus.empty()) continue;
        levels.push_back({{"level", level}, {"state", state}, {"found", found}, {"bonus", bonus}});
    }
    return levels;
}

json achievementsOf(IAchievePart* part) {
    json out = json::array();
    if (!part) return out;
    std::vector<int> ids;
    part->GetAllAchieve(ids);
    for (int id : ids) {
        IAchieve* node = part->GetAchieve(id);
        if (!node) continue;
        out.push_back({{"id", id}, {"count", node->GetAchieveReachCount()}, {"state", node->GetAchieveState()}});
    }
    return out;
}

json dumpOf(CPlayer& player, const std::vector<char>& record) {
    json props = json::array();
    for (int id = 0; id < PROP_COUNT; ++id) props.push_back(player.GetNumProp(id));
    auto* achieve = static_cast<IAchievePart*>(player.GetPart(PART_ACHIEVE));
    json boxes = json::array();
    for (int box = 1; box <= 5; ++box) boxes.push_back(achieve ? achieve->GetHuoyueState(box) : 0);
    json words = json::array();
    if (auto* levels = static_cast<ILevelPart*>(player.GetPart(PART_LEVEL))) {
        for (int i = 0; i < levels->getNumOfOthers(); ++i) {
            const sOtherWordsData* w = levels->getOtherData(i);
            if (w) words.push_back({{"level", w->nLevel}, {"index", w->nIndex}});
        }
    }
    return {{"version", dbcontext::readInt32(record.data(), dbcontext::VERSION_OFFSET)},
            {"props", props},
            {"goods", goodsOf(player)},
            {"levels", levelsOf(player, record)},
            {"achievements", achievementsOf(achieve)},
            {"boxes", boxes},
            {"bonusWords", words}};
}

}  // namespace

int runSaveCommand(const Args& args) {
    if (args.size() < 2 || args[0] != "dump") return usageError("save", kUsage);
    const std::string file = args[1];
    std::string dataDir = defaultDataFolder();
    for (size_t i = 2; i < args.size(); ++i) {
        if (args[i] == "--data" && i + 1 < args.size()) {
            dataDir = args[++i];
        } else {
            return usageError("save", kUsage);
        }
    }

    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) return fail("save", "no such file: " + file);
    std::string bytes;
    if (!engine::FileUtils::readFile(file, bytes)) return fail("save", "cannot read " + file);
    std::vector<char> record;
    const CPlayerRecord::eCheck check =
        CPlayerRecord::Inspect(bytes.data(), static_cast<int64_t>(bytes.size()), record);
    if (record.empty()) return fail("save", file + ": " + CPlayerRecord::Describe(check));

    std::string error;
    if (!openDataFolder(dataDir, error)) return fail("save", error);
    auto* player = new CPlayer();
    if (!player->Create(nullptr, 0) || !player->OnSetDBContext(record.data(), dbcontext::RECORD_SIZE)) {
        player->Release();
        closeDataFolder();
        return fail("save", "the game cannot restore a player from " + file);
    }
    const json dump = dumpOf(*player, record);
    player->Release();
    closeDataFolder();
    if (check != CPlayerRecord::RECORD_GOOD)
        std::fprintf(stderr, "wordlink save: warning: %s is %s; the game would set it aside\n", file.c_str(),
                     CPlayerRecord::Describe(check));
    return printJson(dump);
}

}  // namespace cli
