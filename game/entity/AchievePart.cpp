/*
 * Keeps the player's tasks and reward boxes, and moves both to and from the save record. Create
 * builds the nodes from the table and must run before OnSetDBContext, which fills only nodes that
 * exist. RecordAchieve feeds progress to the nodes of one type; the rewards of reached tasks add
 * up to the points that decide how many boxes are open. Changes made through RecordAchieve,
 * CleanAchieveData and setHuoyueState are announced with EVENT_ACTIVITY_CHANGED, while loading is
 * silent.
 */
#include "game/entity/AchievePart.h"

#include <algorithm>

#include "game/app/IClientGlobal.h"
#include "game/core/IEventEngine.h"
#include "game/data/IAchieveLoader.h"
#include "game/data/IGameDataCenter.h"
#include "game/entity/AchieveNode.h"
#include "game/entity/DBContext.h"

namespace {
// One entry more than there are boxes, since entry 0 is unused: six entries of 5 bytes, so the
// region ends 30 bytes past BOXES_OFFSET.
constexpr int kBoxesEnd = dbcontext::BOXES_OFFSET + (CAchievePart::kBoxes + 1) * dbcontext::BOX_ENTRY_SIZE;
}

CAchievePart::~CAchievePart() {
    // The node's destructor is private, so Release is the way to delete one.
    for (auto& entry : m_mapNodes) entry.second->Release();
    m_mapNodes.clear();
}

int CAchievePart::Create(ISL_Object* pOwner, void*, int) {
    m_pOwner = pOwner;
    IClientGlobal* global = GetClientGlobal();
    IGameDataCenter* data = global ? global->GetGameDataCenter() : nullptr;
    IAchieveLoader* loader = data ? data->GetAchieveLoader() : nullptr;
    if (!loader) return 0;

    std::vector<int> ids;
    loader->GetAllAchieve(ids);
    for (int id : ids) {
        sAchieveConfig* config = loader->GetAchieveConfig(id);
        // An id already in the map keeps its node and count, so a repeated id neither leaks a node
        // nor replaces one.
        if (!config || m_mapNodes.count(id)) continue;
        auto* node = new CAchieveNode();
        node->Create(id, static_cast<eAchieveType>(config->Type));
        node->SetOwner(pOwner);
        m_mapNodes[id] = node;
    }
    for (int box = 1; box <= kBoxes; ++box) m_mapBoxes[box] = HUOYUE_NOT_GOT;
    return 1;
}

int CAchievePart::GetAllAchieve(std::vector<int>& ids) {
    ids.clear();
    for (auto& entry : m_mapNodes) ids.push_back(entry.first);
    return static_cast<int>(ids.size());
}

IAchieve* CAchievePart::GetAchieve(int id) {
    auto found = m_mapNodes.find(id);
    return found == m_mapNodes.end() ? nullptr : found->second;
}

void CAchievePart::RecordAchieve(eAchieveType type, int nCount, int nExtra1, int nExtra2) {
    for (auto& entry : m_mapNodes) {
        if (entry.second->GetAchieveType() == type) entry.second->Record(nCount, nExtra1, nExtra2);
    }
    // Fired once after all nodes have counted, even if no task matched; any EVENT_ACHIEVE_REACHED
    // from the nodes comes before it.
    FireActivityChanged();
}

void CAchievePart::CleanAchieveData() {
    // Clears the counts only: the saved states and the boxes stay, and the daily reset in
    // CCommonPart sets the boxes back itself.
    for (auto& entry : m_mapNodes) entry.second->SetReachCount(0);
    FireActivityChanged();
}

int CAchievePart::GetHuoyueValue() {
    int value = 0;
    for (auto& entry : m_mapNodes) {
        CAchieveNode* node = entry.second;
        // IsReached is true only when the row was found, which is what allows GetConfig to be used
        // here without a null test.
        if (node->IsReached()) value += node->GetConfig()->Reward;
    }
    return value;
}

int CAchievePart::GetAchieveCount(eAchieveType type) {
    for (auto& entry : m_mapNodes) {
        // With several tasks of one type, the one with the lowest id answers, as the map is
        // ordered by id.
        if (entry.second->GetAchieveType() == type) return entry.second->GetAchieveReachCount();
    }
    return 0;
}

eHuoyueState CAchievePart::GetHuoyueState(int box) {
    // Boxes past the fifth do not exist, so they count as already paid out.
    if (box > kBoxes) return HUOYUE_GOT;
    auto found = m_mapBoxes.find(box);
    return found == m_mapBoxes.end() ? HUOYUE_NOT_GOT : found->second;
}

void CAchievePart::setHuoyueState(int box, eHuoyueState state) {
    // Only boxes 1..5 exist; the save record holds box k in entry k, and a stray
    // number kept here would shift the boxes written after it.
    if (box < 1 || box > kBoxes) return;
    m_mapBoxes[box] = state;
    FireActivityChanged();
}

bool CAchievePart::isCanGet() {
    // 45 points open boxes 1 and 2. Points beyond the last box do no harm: 130 give 6, and
    // GetHuoyueState reports box 6 as already paid out.
    int open = GetHuoyueValue() / kPointsPerBox;
    for (int box = 1; box <= open; ++box) {
        if (GetHuoyueState(box) == HUOYUE_NOT_GOT) return true;
    }
    return false;
}

int CAchievePart::ExportDBContext(char* pRecord, int nLen) {
    // Checked before the first write, so a buffer that is too short is left untouched.
    if (!pRecord || nLen < kBoxesEnd) return 0;
    int entry = 0;
    for (auto& node : m_mapNodes) {
        // The record has a fixed number of entries; nodes beyond it, those with the highest ids,
        // are not saved. With fewer nodes, the remaining entries keep the bytes the buffer already
        // had.
        if (entry >= dbcontext::ACHIEVES_COUNT) break;
        int offset = dbcontext::ACHIEVES_OFFSET + entry * dbcontext::ACHIEVE_ENTRY_SIZE;
        dbcontext::writeInt32(pRecord, offset, node.first);
        dbcontext::writeInt32(pRecord, offset + 4, node.second->GetAchieveReachCount());
        dbcontext::writeUInt8(pRecord, offset + 8, static_cast<uint8_t>(node.second->GetAchieveState()));
        ++entry;
    }
    int slot = 1;
    // Slot and box number agree because the map holds exactly boxes 1 to 5 in ascending order,
    // which Create and setHuoyueState ensure. Loading depends on this, as it goes by position and
    // does not read the stored number.
    for (auto& box : m_mapBoxes) {
        if (slot > kBoxes) break;
        int offset = dbcontext::BOXES_OFFSET + slot * dbcontext::BOX_ENTRY_SIZE;
        dbcontext::writeInt32(pRecord, offset, box.first);
        dbcontext::writeUInt8(pRecord, offset + 4, static_cast<uint8_t>(box.second));
        ++slot;
    }
    return 1;
}

int CAchievePart::OnSetDBContext(const char* pRecord, int nLen) {
    if (!pRecord || nLen < kBoxesEnd) return 0;
    for (int entry = 0; entry < dbcontext::ACHIEVES_COUNT; ++entry) {
        int offset = dbcontext::ACHIEVES_OFFSET + entry * dbcontext::ACHIEVE_ENTRY_SIZE;
        // Nodes are matched by id, not by position, so rows may be added to or reordered in the
        // table without mixing up saved progress.
        auto found = m_mapNodes.find(dbcontext::readInt32(pRecord, offset));
        if (found == m_mapNodes.end()) continue;
        CAchieveNode* node = found->second;
        int count = dbcontext::readInt32(pRecord, offset + 4);
        // A saved 10 against a target now at 5 becomes 5, which keeps the equality test in
        // IsReached true. Without a row there is no upper limit, only the floor of 0 below.
        if (sAchieveConfig* config = node->GetConfig()) count = std::min(count, std::max(config->TargetCount, 0));
        node->SetReachCount(std::max(count, 0));
        node->SetState(dbcontext::readUInt8(pRecord, offset + 8));
    }
    for (int box = 1; box <= kBoxes; ++box) {
        int offset = dbcontext::BOXES_OFFSET + box * dbcontext::BOX_ENTRY_SIZE;
        // Any byte but 0 reads as paid out: a damaged record must not pay a box twice.
        m_mapBoxes[box] = dbcontext::readUInt8(pRecord, offset + 4) == 0 ? HUOYUE_NOT_GOT : HUOYUE_GOT;
    }
    return 1;
}

void CAchievePart::FireActivityChanged() {
    IClientGlobal* global = GetClientGlobal();
    IEventEngine* events = global ? global->GetEventEngine() : nullptr;
    if (events) events->FireExecute(EVENT_ACTIVITY_CHANGED, SOURCE_TYPE_GAME, 0, nullptr, 0);
}
