#include "game/entity/DUIGlobalFunc.h"

#include <utility>

CDUIGlobalFunc& CDUIGlobalFunc::getInstance() {
    static CDUIGlobalFunc instance;
    return instance;
}

CDUIGlobalFunc::CDUIGlobalFunc() {
    // Named by achievement rows; buying a house has no effect in this game.
    m_mapFuncs["OnBuyHouse"] = [](int, int, int) {};
}

int CDUIGlobalFunc::CallGlobalFunc(std::string name, int nAchieveID, int nParam1, int nParam2) {
    auto found = m_mapFuncs.find(name);
    if (found == m_mapFuncs.end()) return 0;
    // A copy, so a handler that replaces or removes itself keeps running safely.
    Handler handler = found->second;
    handler(nAchieveID, nParam1, nParam2);
    return 1;
}

void CDUIGlobalFunc::SetGlobalFunc(const std::string& name, Handler handler) {
    if (handler) {
        m_mapFuncs[name] = std::move(handler);
    } else {
        m_mapFuncs.erase(name);
    }
}
