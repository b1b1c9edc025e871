/*
 * Counts one task's progress against the target in its table row. Record passes an event through
 * Condition to Action, which moves the count and, on the step that reaches the target, runs the
 * row's hook and then fires EVENT_ACHIEVE_REACHED with the task id as payload. SetReachCount
 * writes the count as given, with no clamping, hook or event.
 */
#include "game/entity/AchieveNode.h"

#include <cstdint>

#include "game/app/IClientGlobal.h"
#include "game/core/IEventEngine.h"
#include "game/data/IAchieveLoader.h"
#include "game/data/IGameDataCenter.h"
#include "game/entity/DBContext.h"
#include "game/entity/DUIGlobalFunc.h"
#include "game/entity/ISL_Object.h"

int CAchieveNode::Create(int nID, eAchieveType type) {
    m_nID = nID;
    m_eType = type;
    m_nReachCount = 0;
    m_nState = 0;
    return 1;
}

void CAchieveNode::Release() { delete this; }

int CAchieveNode::GetAchieveID() { return m_nID; }

int CAchieveNode::GetAchieveReachCount() { return m_nReachCount; }

int CAchieveNode::GetAchieveState() { return m_nState; }

void CAchieveNode::SetState(int nState) { m_nState = nState; }

void CAchieveNode::SetReachCount(int nCount) { m_nReachCount = nCount; }

sAchieveConfig* CAchieveNode::GetConfig() {
    IClientGlobal* global = GetClientGlobal();
    IGameDataCenter* data = global ? global->GetGameDataCenter() : nullptr;
    IAchieveLoader* loader = data ? data->GetAchieveLoader() : nullptr;
    return loader ? loader->GetAchieveConfig(m_nID) : nullptr;
}

bool CAchieveNode::IsReached() {
    sAchieveConfig* config = GetConfig();
    // Equality is enough because Action stops the count exactly at the target.
    return config && m_nReachCount == config->TargetCount;
}

int CAchieveNode::GetReachPercent() {
    sAchieveConfig* config = GetConfig();
    if (!config) return 0;
    // A row without a positive target has nothing to count towards: it reads as
    // done instead of dividing by zero.
    if (config->TargetCount <= 0) return 100;
    // The product is taken in 64 bits so a large count cannot overflow; the division rounds down,
    // so 3 of 8 reads as 37.
    return static_cast<int>(static_cast<int64_t>(m_nReachCount) * 100 / config->TargetCount);
}

bool CAchieveNode::Condition(int, int nExtra1, int nExtra2) {
    sAchieveConfig* config = GetConfig();
    if (!config) return false;
    // A 0 in the row accepts any value; a Param1 of 3 accepts only an nExtra1 of 3.
    if (config->Param1 != 0 && config->Param1 != nExtra1) return false;
    if (config->Param2 != 0 && config->Param2 != nExtra2) return false;
    return true;
}

void CAchieveNode::Record(int nCount, int nExtra1, int nExtra2) {
    if (Condition(nCount, nExtra1, nExtra2)) Action(nCount);
}

void CAchieveNode::Action(int nCount) {
    sAchieveConfig* config = GetConfig();
    if (!config || !m_pOwner) return;
    int target = config->TargetCount;
    // A finished task ignores further counts, so hook and event do not repeat until the count is
    // set back.
    if (m_nReachCount == target) return;
    // With target 5 and count 4, an nCount of 3 gives 7 and the count stops at 5. A negative
    // nCount lowers the count, to 0 at the least.
    int64_t sum = static_cast<int64_t>(m_nReachCount) + nCount;
    if (sum < target) {
        m_nReachCount = sum < 0 ? 0 : static_cast<int>(sum);
        return;
    }
    // Stored before the hook and the event, so code they run already sees the task as reached.
    m_nReachCount = target;
    OnReachAchieve();

    IClientGlobal* global = GetClientGlobal();
    IEventEngine* events = global ? global->GetEventEngine() : nullptr;
    if (!events) return;
    char payload[4];
    dbcontext::writeInt32(payload, 0, m_nID);
    events->FireExecute(EVENT_ACHIEVE_REACHED, SOURCE_TYPE_GAME, 0, payload, sizeof(payload));
}

void CAchieveNode::OnReachAchieve() {
    sAchieveConfig* config = GetConfig();
    if (!config || !m_pOwner || !m_pOwner->GetPart(PART_PACK) || config->ExFun.empty()) return;
    CDUIGlobalFunc::getInstance().CallGlobalFunc(config->ExFun, m_nID, config->ExFunParam1, config->ExFunParam2);
}
