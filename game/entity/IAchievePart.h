#pragma once
// IAchievePart: the daily activity tasks (part type PART_ACHIEVE). One node per row
// of the achievement table counts one kind of game action up to its target; a
// reached node adds its "Reward" points to the day's activity value, and each full
// 20 points open one of five reward boxes (box i at 20 * i), which are paid out
// once a day. Reached counts and box states are reset daily at login.
//
// RecordAchieve, CleanAchieveData and setHuoyueState fire EVENT_ACTIVITY_CHANGED
// (no payload); a node reaching its target fires EVENT_ACHIEVE_REACHED first.
// Subscribers run inside these calls and may call back into the part.
#include <vector>

#include "game/entity/EntityDefine.h"
#include "game/entity/IEntityPart.h"

class IAchieve;

class IAchievePart : public IEntityPart {
public:
    // Fills ids with the node ids, ascending; returns their number.
    virtual int GetAllAchieve(std::vector<int>& ids) = 0;
    // The node or null; owned by the part.
    virtual IAchieve* GetAchieve(int id) = 0;
    // Records nCount actions of that type on every node of the type (ascending id).
    virtual void RecordAchieve(eAchieveType type, int nCount, int nExtra1, int nExtra2) = 0;
    // Sets every reached count to 0; the node and box states stay.
    virtual void CleanAchieveData() = 0;
    // The sum of "Reward" over the reached nodes.
    virtual int GetHuoyueValue() = 0;
    // The reached count of the first node (ascending id) of that type, 0 when none.
    virtual int GetAchieveCount(eAchieveType type) = 0;
    // Box 1..5: its state; above 5: HUOYUE_GOT; below 1: HUOYUE_NOT_GOT.
    virtual eHuoyueState GetHuoyueState(int box) = 0;
    // Stores the state of box 1..5; other box numbers are ignored.
    virtual void setHuoyueState(int box, eHuoyueState state) = 0;
    // Whether an open box (activity value / 20 boxes are open) is not paid out yet.
    virtual bool isCanGet() = 0;
};
