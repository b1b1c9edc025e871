#pragma once
// CAchieveNode: one daily task's progress (see IAchieve). It holds the task id and
// type, the reached count (0 to the row's target) and a state that is saved and
// restored but never changed by the game. The row is read through the registry's
// game data center on every call.
//
// The node also knows the player it belongs to (set by the achievement part):
// progress is counted only for a player, and the row's hook runs only when that
// player has a pack. Owned by the achievement part, freed with Release.
#include "game/entity/IAchieve.h"

class ISL_Object;

class CAchieveNode : public IAchieve {
public:
    CAchieveNode() = default;
    CAchieveNode(const CAchieveNode&) = delete;
    CAchieveNode& operator=(const CAchieveNode&) = delete;

    int GetAchieveID() override;
    int GetAchieveReachCount() override;
    sAchieveConfig* GetConfig() override;
    bool IsReached() override;
    int GetReachPercent() override;
    int GetAchieveState() override;
    void SetState(int nState) override;
    int Create(int nID, eAchieveType type) override;
    void Release() override;
    void OnReachAchieve() override;

    void SetReachCount(int nCount) override;
    bool Condition(int nCount, int nExtra1, int nExtra2) override;
    void Action(int nCount) override;
    void Record(int nCount, int nExtra1, int nExtra2) override;

    eAchieveType GetAchieveType() const { return m_eType; }
    void SetOwner(ISL_Object* pOwner) { m_pOwner = pOwner; }

private:
    ~CAchieveNode() override = default;

    int m_nID = 0;
    int m_nReachCount = 0;
    eAchieveType m_eType = ACHIEVE_USE_TIPS;
    int m_nState = 0;
    ISL_Object* m_pOwner = nullptr;
};
