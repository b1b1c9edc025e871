#pragma once
// CDUIGlobalFunc: the table of hook functions an achievement may name in its
// "ExFun" column, run when the achievement is reached. A hook gets the
// achievement id and the two numbers of the column. The table is made on first
// use and kept for the whole run; it holds "OnBuyHouse", whose handler does
// nothing. Handlers run inside CallGlobalFunc and may call it again.
#include <functional>
#include <map>
#include <string>

class CDUIGlobalFunc {
public:
    using Handler = std::function<void(int nAchieveID, int nParam1, int nParam2)>;

    static CDUIGlobalFunc& getInstance();

    // Runs the handler held under name; 1 when there was one, 0 (nothing run)
    // for a name the table does not hold.
    int CallGlobalFunc(std::string name, int nAchieveID, int nParam1, int nParam2);
    // Holds handler under name (replacing any); an empty handler removes the name.
    void SetGlobalFunc(const std::string& name, Handler handler);

private:
    CDUIGlobalFunc();
    CDUIGlobalFunc(const CDUIGlobalFunc&) = delete;
    CDUIGlobalFunc& operator=(const CDUIGlobalFunc&) = delete;

    std::map<std::string, Handler> m_mapFuncs;
};
