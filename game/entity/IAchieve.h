#pragma once
// IAchieve: the progress of one daily activity task (one row of the achievement
// table): how many counted actions were reached, up to the row's target. Owned by
// the achievement part. The row itself stays in the table and is looked up on
// every call, so a node without a row is simply never reached.
//
// Record may fire EVENT_ACHIEVE_REACHED and run the row's hook; both run inside
// the call and may call back into the achievement part.
#include "game/entity/EntityDefine.h"

struct sAchieveConfig;

class IAchieve {
public:
    virtual int GetAchieveID() = 0;
    virtual int GetAchieveReachCount() = 0;
    // The table row, or null when the table does not hold it.
    virtual sAchieveConfig* GetConfig() = 0;
    // The row exists and its target is reached.
    virtual bool IsReached() = 0;
    // reached count * 100 / target, truncated; 0 without a row.
    virtual int GetReachPercent() = 0;
    virtual int GetAchieveState() = 0;
    virtual void SetState(int nState) = 0;
    // Sets the id and type, a reached count of 0 and state 0; always 1.
    virtual int Create(int nID, eAchieveType type) = 0;
    virtual void Release() = 0;
    // Runs the row's hook (CDUIGlobalFunc) when it names one and the player has a pack.
    virtual void OnReachAchieve() = 0;

    virtual void SetReachCount(int nCount) = 0;
    // Whether a counted action with these extra arguments counts for the row.
    virtual bool Condition(int nCount, int nExtra1, int nExtra2) = 0;
    // Adds nCount; at the target the count stops there, the hook runs and
    // EVENT_ACHIEVE_REACHED is fired, once.
    virtual void Action(int nCount) = 0;
    // Action(nCount) when Condition holds.
    virtual void Record(int nCount, int nExtra1, int nExtra2) = 0;

protected:
    virtual ~IAchieve() = default;
};
