#include "game/entity/GoodPack.h"

#include <climits>
#include <cstdint>

int CGoodPack::Create(int nID) {
    m_nID = nID;
    m_Num.SetNum(0);
    return 1;
}

void CGoodPack::Release() { delete this; }

int CGoodPack::GetID() { return m_nID; }

int CGoodPack::AddNum(int nDelta) {
    // Computed wide so neither direction can overflow; the result is clamped
    // into 0..INT_MAX.
    int64_t sum = static_cast<int64_t>(m_Num.GetNum()) + nDelta;
    if (sum < 0) sum = 0;
    if (sum > INT_MAX) sum = INT_MAX;
    m_Num.SetNum(static_cast<int>(sum));
    return 1;
}

int CGoodPack::SetNum(int nNum) {
    if (nNum < 0) return 0;
    m_Num.SetNum(nNum);
    return 1;
}

int CGoodPack::GetNum() { return m_Num.GetNum(); }
