#pragma once
// CAchievePart: the achievement part (see IAchievePart). It owns one CAchieveNode
// per row of the achievement table, made by Create from the registry's game data
// center (Create fails without the table), and the states of boxes 1 to 5.
// Events go to the registry's event engine; with none nothing is fired.
//
// Its save-record regions (offsets in DBContext.h):
// - Achievements (ACHIEVES_OFFSET, 50 entries of 9 bytes): int32 id, int32 reached
//   count, uint8 state, nodes in ascending id. Loading skips ids the table does not
//   hold and keeps a reached count within 0..target, so a table whose target was
//   lowered reads a finished task as reached.
// - Boxes (BOXES_OFFSET, 6 entries of 5 bytes, entry 0 unused): entry k holds
//   int32 k and uint8 the state of box k; loading reads box k's state from entry k
//   (any byte but 0 as paid out, so a damaged record never pays a box twice).
#include <map>

#include "game/entity/EntityDefine.h"
#include "game/entity/IAchievePart.h"
#include "game/entity/TEntityPart.h"

class CAchieveNode;

class CAchievePart : public TEntityPart<IAchievePart, PART_ACHIEVE> {
public:
    static constexpr int kBoxes = 5;
    static constexpr int kPointsPerBox = 20;


    // 0 when the registry has no achievement table.
    int Create(ISL_Object* pOwner, void* pContext, int nLen) override;
    // 0 when the record is missing or shorter than the box region.
    int OnSetDBContext(const char* pRecord, int nLen) override;
    int ExportDBContext(char* pRecord, int nLen) override;

    int GetAllAchieve(std::vector<int>& ids) override;
    IAchieve* GetAchieve(int id) override;
    void RecordAchieve(eAchieveType type, int nCount, int nExtra1, int nExtra2) override;
    void CleanAchieveData() override;
    int GetHuoyueValue() override;
    int GetAchieveCount(eAchieveType type) override;
    eHuoyueState GetHuoyueState(int box) override;
    void setHuoyueState(int box, eHuoyueState state) override;
    bool isCanGet() override;

private:
    ~CAchievePart() override;

    void FireActivityChanged();

    std::map<int, CAchieveNode*> m_mapNodes;
    std::map<int, eHuoyueState> m_mapBoxes;
};
