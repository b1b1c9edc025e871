/*
 * Builds one JSON object from a live player by asking its pack, level and achievement parts
 * through their interfaces. playerJson is the entry point: it reads the numeric properties,
 * activity boxes and waiting bonus words itself and leaves goods, levels and achievements to the
 * helpers above it. A part the player lacks makes the cast yield null, and its section then falls
 * back to an empty array, or to zeros for the boxes, so the result has the same keys for every
 * player.
 */
#include "cli/PlayerJson.h"

#include <vector>

#include "game/entity/EntityDefine.h"
#include "game/entity/IAchieve.h"
#include "game/entity/IAchievePart.h"
#include "game/entity/IContainer.h"
#include "game/entity/ILevelPart.h"
#include "game/entity/IPackPart.h"
#include "game/entity/ISL_Object.h"

namespace cli {
namespace {

using nlohmann::json;

json goodsOf(ISL_Object& player) {
    json goods = json::array();
    auto* pack = dynamic_cast<IPackPart*>(player.GetPart(PART_PACK));
    if (!pack) return goods;
    for (eContainerType type : {CONTAINER_MAIN, CONTAINER_BONUS}) {
        IContainer* container = pack->GetContainer(type);
        if (!container) continue;
        // A std::set yields the ids in ascending order, so equal packs give equal JSON whatever
        // order the goods were added in.
        std::set<int> ids;
        container->GetAllGoods(ids);
        for (int id : ids) goods.push_back({{"container", type}, {"id", id}, {"count", container->GetGoodsNum(id)}});
    }
    return goods;
}

json levelsOf(ISL_Object& player, const std::set<int>& numbers, const std::set<int>& alwaysListed) {
    json levels = json::array();
    auto* part = dynamic_cast<ILevelPart*>(player.GetPart(PART_LEVEL));
    if (!part) return levels;
    for (int level : numbers) {
        const eLevelState state = part->getLevelState(level);
        std::vector<int> found, bonus;
        part->getLevelFinsh(level, found);
        part->getLevelOther(level, bonus);
        // A level outside alwaysListed needs a state other than locked, or at least one found or
        // bonus word, to be listed. Callers can therefore pass a wide range of numbers without
        // filling the output with untouched levels.
        if (!alwaysListed.count(level) && state == LEVEL_STATE_LOCKED && found.empty() && bonus.empty()) continue;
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

}  // namespace

json playerJson(ISL_Object& player, const std::set<int>& levels, const std::set<int>& alwaysListed) {
    // The position in this array is the property id, so entries must be neither skipped nor
    // reordered.
    json props = json::array();
    // The first-login time is the one property wider than 32 signed bits.
    for (int id = 0; id < PROP_COUNT; ++id)
        props.push_back(id == PROP_FIRST_LOGIN_TIME ? player.GetFirstLoginTime() : player.GetNumProp(id));
    auto* achieve = dynamic_cast<IAchievePart*>(player.GetPart(PART_ACHIEVE));
    json boxes = json::array();
    // Box numbers start at 1 but array positions at 0: box 1 lands at index 0, box 5 at index 4.
    for (int box = 1; box <= 5; ++box) boxes.push_back(achieve ? achieve->GetHuoyueState(box) : 0);
    json words = json::array();
    if (auto* part = dynamic_cast<ILevelPart*>(player.GetPart(PART_LEVEL))) {
        // The words keep the part's own order, so two players holding the same words in a
        // different order give different JSON.
        for (int i = 0; i < part->getNumOfOthers(); ++i) {
            const sOtherWordsData* w = part->getOtherData(i);
            if (w) words.push_back({{"level", w->nLevel}, {"index", w->nIndex}});
        }
    }
    return {{"props", props},
            {"goods", goodsOf(player)},
            {"levels", levelsOf(player, levels, alwaysListed)},
            {"achievements", achievementsOf(achieve)},
            {"boxes", boxes},
            {"bonusWords", words}};
}

}  // namespace cli
