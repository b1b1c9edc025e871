/*
 * Keeps windows in a map by exact name behind one instance made on first use; a lookup that misses
 * gives null and adds no entry.
 */
#include "game/ui/UIMgr.h"

namespace {
CUIMgr* g_pUIMgr = nullptr;
}  // namespace

CUIMgr* CUIMgr::getInstance() {
    if (!g_pUIMgr) {
        g_pUIMgr = new CUIMgr();
        g_pUIMgr->Create();
    }
    return g_pUIMgr;
}

bool CUIMgr::Create() {
    m_mapWnd.clear();
    return true;
}

void CUIMgr::Release() {
    m_mapWnd.clear();
    // Cleared before the delete, so the next getInstance cannot return the freed object.
    if (g_pUIMgr == this) g_pUIMgr = nullptr;
    delete this;
}

bool CUIMgr::AddWnd(CUIBase* pWnd, std::string name) {
    m_mapWnd[name] = pWnd;
    return true;
}

CUIBase* CUIMgr::RemoveWnd(std::string name) {
    auto found = m_mapWnd.find(name);
    if (found == m_mapWnd.end()) return nullptr;
    CUIBase* wnd = found->second;
    m_mapWnd.erase(found);
    return wnd;
}

CUIBase* CUIMgr::GetWnd(std::string name) {
    auto found = m_mapWnd.find(name);
    return found == m_mapWnd.end() ? nullptr : found->second;
}
