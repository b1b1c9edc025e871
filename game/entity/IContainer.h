#pragma once
// IContainer: one goods container of the player's pack, a map from goods id to a
// stack with a count. Container 0 (CONTAINER_MAIN) holds the coins (GOODS_COIN)
// and other goods, container 1 (CONTAINER_BONUS) one record per found bonus word
// not yet paid out. Owned by the pack part.
//
// AddGoods and RemoveGoods fire EVENT_PACK_CHANGED (SOURCE_TYPE_GAME, source id 0)
// after the change, with {int container, int goods id, int count before, int count
// after}; its subscribers run inside the call and may call back into the
// container. SetGoods (used while loading) fires nothing.
#include <set>

#include "game/entity/EntityDefine.h"

class CGoodPack;

class IContainer {
public:
    virtual eContainerType GetType() = 0;
    // Adds nCount (may be negative; the count stops at 0 and saturates at
    // 2147483647), creating the stack when there is none. 0 for nCount 0.
    virtual int AddGoods(int nID, int nCount) = 0;
    // Takes nCount away (stops at 0; removing more than the balance is allowed);
    // a stack that reaches 0 is dropped. 0 for nCount <= 0 or an absent stack.
    virtual int RemoveGoods(int nID, int nCount) = 0;
    // The stack's count, 0 when there is none.
    virtual int GetGoodsNum(int nID) = 0;
    // The sum of all counts (saturating at 2147483647).
    virtual int GetAllGoodsNum() = 0;
    // RemoveGoods of every whole stack in ascending id, stopping at the first that
    // fails (a stack with count 0); 1 when all went.
    virtual int RemoveAllGoods() = 0;
    // The stack or null; owned by the container.
    virtual CGoodPack* GetGoods(int nID) = 0;
    // Replaces ids with every goods id held; returns their number.
    virtual int GetAllGoods(std::set<int>& ids) = 0;
    virtual ~IContainer() = default;
    // Stores the type and empties the container; always 1.
    virtual int Create(eContainerType type) = 0;
    // Frees every stack and the container.
    virtual void Release() = 0;
    // Stores nCount without an event (loading). 0 for nCount 0 or a negative
    // count, which change nothing.
    virtual int SetGoods(int nID, int nCount) = 0;
    // A new stack with count 0 under nID, replacing any stack held under it.
    virtual CGoodPack* CreateGoods(int nID) = 0;
};
