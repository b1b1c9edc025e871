/*
 * Keeps two name-keyed tables of plain layout pointers: one for lookup by name, one holding the
 * layouts that exclude each other. No current layout is stored; the exclusive queries ask each
 * entry of the second table whether it is visible at that moment, so the answer follows the
 * layouts' own state. An exclusive layout has to be in both tables to be found by name and also
 * hidden by its rivals.
 */
#include "game/ui/LayoutMgr.h"

#include <vector>

#include "game/ui/ILayoutBase.h"

namespace {
CLayoutMgr* g_pLayoutMgr = nullptr;
}  // namespace

CLayoutMgr* CLayoutMgr::getInstance() {
    if (!g_pLayoutMgr) {
        g_pLayoutMgr = new CLayoutMgr();
        g_pLayoutMgr->Create();
    }
    return g_pLayoutMgr;
}

bool CLayoutMgr::Create() {
    m_mapLayout.clear();
    m_mapMutexLayout.clear();
    return true;
}

void CLayoutMgr::Release() {
    m_mapLayout.clear();
    m_mapMutexLayout.clear();
    // The global is cleared before the delete, so a later getInstance builds a new manager instead
    // of returning a dangling pointer.
    if (g_pLayoutMgr == this) g_pLayoutMgr = nullptr;
    delete this;
}

bool CLayoutMgr::AddLayout(ILayoutBase* pLayout, std::string name) {
    m_mapLayout[name] = pLayout;
    return true;
}

bool CLayoutMgr::AddMutexLayout(ILayoutBase* pLayout, std::string name) {
    m_mapMutexLayout[name] = pLayout;
    return true;
}

ILayoutBase* CLayoutMgr::RemoveLayout(std::string name) {
    ILayoutBase* layout = nullptr;
    auto found = m_mapLayout.find(name);
    if (found != m_mapLayout.end()) {
        layout = found->second;
        m_mapLayout.erase(found);
    }
    auto mutex = m_mapMutexLayout.find(name);
    if (mutex != m_mapMutexLayout.end()) {
        // The lookup table wins when the two tables hold different layouts under one name; both
        // entries go either way.
        if (!layout) layout = mutex->second;
        m_mapMutexLayout.erase(mutex);
    }
    return layout;
}

ILayoutBase* CLayoutMgr::GetLayout(std::string name) {
    auto found = m_mapLayout.find(name);
    return found == m_mapLayout.end() ? nullptr : found->second;
}

void CLayoutMgr::OnMutexShow(ILayoutBase* pLayout) {
    // A snapshot: a layout's OnHide may add or remove layouts.
    std::vector<ILayoutBase*> visible;
    for (auto& entry : m_mapMutexLayout) {
        if (entry.second && entry.second != pLayout && entry.second->IsVisable()) visible.push_back(entry.second);
    }
    for (ILayoutBase* layout : visible) layout->Hide();
}

// Null excludes nothing here, because null entries are skipped before IsVisable is asked.
ILayoutBase* CLayoutMgr::GetMutexCurShow() { return GetOtherMutexShown(nullptr); }

ILayoutBase* CLayoutMgr::GetOtherMutexShown(ILayoutBase* pLayout) {
    for (auto& entry : m_mapMutexLayout) {
        if (entry.second && entry.second != pLayout && entry.second->IsVisable()) return entry.second;
    }
    return nullptr;
}
