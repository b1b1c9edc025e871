#pragma once
// The table of the game's windows: each window's name (its CUIMgr key), class,
// layout file and the layout (or the puzzle unit) that creates it, with a factory
// that makes the window object.
//
// A window without a factory gives null from NewWindow, and the layouts skip it,
// as they skip any window they cannot make. A window's class joins the game by its
// include in WindowTable.cpp and its factory in the window's line.
// The widget-name test walks this table, so every window with a factory gets its
// widget names checked against its layout file.
//
// The table is static and owns nothing; a window made by a factory belongs to
// its caller (a layout, the puzzle unit or a test). Nothing here calls back.
#include <string>
#include <vector>

class CUIBase;

struct sWindowInfo {
    const char* szName;        // "UI_Com_Shop"
    const char* szClass;       // "CUI_Com_Shop"
    const char* szLayoutFile;  // "UI_Com_Shop.json"
    const char* szOwner;       // "MainLayout", "FightLayout", "CommonLayout" or "FightUnit"
    CUIBase* (*pfnCreate)();   // a new window (not yet Create-d), or null when there is none
};

// Every window of the game, in the table's order.
const std::vector<sWindowInfo>& GetWindowTable();
// The entry of that window name, or null.
const sWindowInfo* FindWindowInfo(const std::string& name);
// A new window object for that name (its constructor sets name and layout file),
// or null when the name is unknown or its class does not exist yet.
CUIBase* NewWindow(const std::string& name);
