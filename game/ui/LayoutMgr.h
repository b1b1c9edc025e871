#pragma once
// CLayoutMgr: finds the layouts by name ("MainLayout", "FightLayout",
// "CommonLayout") and keeps the main and play layouts mutually exclusive: showing
// one of the exclusive layouts first hides the other (CLayoutBase::Show calls
// OnMutexShow).
//
// Owns nothing: the layouts belong to the game scene. Main thread only.
// OnMutexShow calls Hide on layouts, which runs their OnHide hooks.
#include <map>
#include <string>

class ILayoutBase;

class CLayoutMgr {
public:
    // The manager, made and Create-d on first use.
    static CLayoutMgr* getInstance();

    // Empties the tables; true.
    bool Create();
    // Empties the tables and frees the manager; the next getInstance makes a fresh one.
    void Release();
    // Store the layout under name (replacing any layout stored there); true.
    bool AddLayout(ILayoutBase* pLayout, std::string name);
    bool AddMutexLayout(ILayoutBase* pLayout, std::string name);
    // Forgets the layout in both tables and returns it (null when unknown).
    ILayoutBase* RemoveLayout(std::string name);
    ILayoutBase* GetLayout(std::string name);
    // Every registered layout by name, for tools that list what is on screen.
    const std::map<std::string, ILayoutBase*>& GetAllLayouts() const { return m_mapLayout; }
    // Hides every visible exclusive layout other than pLayout.
    void OnMutexShow(ILayoutBase* pLayout);
    // The first visible exclusive layout in name order, or null.
    ILayoutBase* GetMutexCurShow();
    // The first visible exclusive layout other than pLayout, or null.
    ILayoutBase* GetOtherMutexShown(ILayoutBase* pLayout);

private:
    CLayoutMgr() = default;
    ~CLayoutMgr() = default;

    std::map<std::string, ILayoutBase*> m_mapLayout;
    std::map<std::string, ILayoutBase*> m_mapMutexLayout;
};
