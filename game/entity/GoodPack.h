#pragma once
// CGoodPack: one stack of goods in a pack container (coins, a reward item, or one
// pending bonus-word record). Its count is never negative and is held masked in
// memory (inte), so a memory scanner cannot find the balance by value. Owned by
// its container, which frees it with Release. No call re-enters anything.
#include "game/entity/Inte.h"

class CGoodPack {
public:
    CGoodPack() = default;
    CGoodPack(const CGoodPack&) = delete;
    CGoodPack& operator=(const CGoodPack&) = delete;

    // Sets the goods id and a count of 0; always 1.
    virtual int Create(int nID);
    // Frees the stack.
    virtual void Release();
    virtual int GetID();
    // count + nDelta, never below 0; a non-negative delta that would overflow
    // gives 2147483647. Always 1.
    virtual int AddNum(int nDelta);
    // Stores nNum; a negative number is refused (0) and changes nothing.
    virtual int SetNum(int nNum);
    virtual int GetNum();

protected:
    virtual ~CGoodPack() = default;

private:
    int m_nID = 0;
    inte m_Num;
};
