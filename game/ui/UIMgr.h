#pragma once
// CUIMgr: the registry that finds a window by its name ("UI_Com_Shop",
// "UI_Com_Tips", ...), so any part of the game can open any window:
//     if (CUIBase* wnd = CUIMgr::getInstance()->GetWnd("UI_Com_Shop")) wnd->Show(nullptr, 0);
// A window registers itself in CUIBase::Create and leaves in CUIBase::Release.
//
// Owns nothing: the windows belong to the layouts that made them (or, for the
// play screen, to the puzzle unit). Main thread only; nothing here calls back.
#include <map>
#include <string>

class CUIBase;

class CUIMgr {
public:
    // The manager, made and Create-d on first use.
    static CUIMgr* getInstance();

    // Empties the table; true.
    bool Create();
    // Empties the table and frees the manager (the windows are not touched); the
    // next getInstance makes a fresh one.
    void Release();
    // Stores the window under name, replacing any window stored under it; true.
    bool AddWnd(CUIBase* pWnd, std::string name);
    // Forgets the window stored under name and returns it; null when there is none.
    CUIBase* RemoveWnd(std::string name);
    // The window stored under name, or null.
    CUIBase* GetWnd(std::string name);
    // Every registered window by name, for tools that list what is on screen.
    const std::map<std::string, CUIBase*>& GetAllWnd() const { return m_mapWnd; }

private:
    CUIMgr() = default;
    ~CUIMgr() = default;

    std::map<std::string, CUIBase*> m_mapWnd;
};
