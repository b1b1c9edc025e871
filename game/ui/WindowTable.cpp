/*
 * Builds windows from their names, so a layout needs no knowledge of the window classes. One
 * static table holds a row per window; FindWindowInfo scans it by name, and NewWindow calls the
 * factory in the row it finds. The window headers are needed here because each factory constructs
 * its class.
 */
#include "game/ui/WindowTable.h"

// Windows built so far: their headers, and their factories in the table below.
#include "game/fight/UI_FightBase.h"
#include "game/fight/UI_Fight_Bonus.h"
#include "game/fight/UI_Fight_Guide.h"
#include "game/fight/UI_Fight_Meaning.h"
#include "game/fight/UI_Fight_Pass.h"
#include "game/fight/UI_Fight_Prize.h"
#include "game/fight/UI_Fight_Tips.h"
#include "game/screens/UI_Com_FbInfo.h"
#include "game/screens/UI_Com_GM.h"
#include "game/screens/UI_Com_HowToPlay.h"
#include "game/screens/UI_Com_Huoyue.h"
#include "game/screens/UI_Com_Loading.h"
#include "game/screens/UI_Com_NetLoading.h"
#include "game/screens/UI_Com_NewPackage.h"
#include "game/screens/UI_Com_Rate.h"
#include "game/screens/UI_Com_Setting.h"
#include "game/screens/UI_Com_Shop.h"
#include "game/screens/UI_Com_Spin.h"
#include "game/screens/UI_Com_Tips.h"
#include "game/screens/UI_Main.h"
#include "game/screens/UI_CommonRewardTips.h"
#include "game/screens/UI_Fight_Chapter.h"
#include "game/screens/UI_Fight_Level.h"
#include "game/screens/UI_Fight_Menu.h"

namespace {
// Turns a constructor into a plain function: make<CUI_Main> fits the pfnCreate column, which takes
// a CUIBase* (*)(). T must be a complete class here, derive from CUIBase and have a default
// constructor.
template <class T>
CUIBase* make() {
    return new T();
}
}  // namespace

const std::vector<sWindowInfo>& GetWindowTable() {
    // Built on the first call and never changed after, so the row pointers that FindWindowInfo
    // hands out stay valid. The first column is the key and need not resemble the others:
    // "UI_Fight_PrizeBox" makes a CUI_Fight_Prize, and "UI_FightBase" goes with
    // UI_Fight_Main.json.
    static const std::vector<sWindowInfo> table = {
        {"UI_Main", "CUI_Main", "UI_Main.json", "MainLayout", make<CUI_Main>},
        {"UI_Com_Shop", "CUI_Com_Shop", "UI_Com_Shop.json", "CommonLayout", make<CUI_Com_Shop>},
        {"UI_Com_NewPackage", "CUI_Com_NewPackage", "UI_Com_NewPackage.json", "CommonLayout", make<CUI_Com_NewPackage>},
        {"UI_CommonRewardTips", "CUI_CommonRewardTips", "UI_CommonRewardTips.json", "CommonLayout", make<CUI_CommonRewardTips>},
        {"UI_Common_Spin", "CUI_Com_Spin", "UI_Common_Spin.json", "CommonLayout", make<CUI_Com_Spin>},
        {"UI_Common_HowToPlay", "CUI_Com_HowToPlay", "UI_Common_HowToPlay.json", "CommonLayout", make<CUI_Com_HowToPlay>},
        {"UI_Com_Setting", "CUI_Com_Setting", "UI_Main_Setting.json", "CommonLayout", make<CUI_Com_Setting>},
        {"UI_Com_FbInfo", "CUI_Com_FbInfo", "UI_Com_FbInfo.json", "CommonLayout", make<CUI_Com_FbInfo>},
        {"UI_Com_Tips", "CUI_Com_Tips", "UI_Main_Tips.json", "CommonLayout", make<CUI_Com_Tips>},
        {"UI_Fight_Chapter", "CUI_Fight_Chapter", "UI_Fight_Chapter.json", "CommonLayout", make<CUI_Fight_Chapter>},
        {"UI_Fight_Level", "CUI_Fight_Level", "UI_Fight_Level.json", "CommonLayout", make<CUI_Fight_Level>},
        {"UI_Com_GM", "CUI_Com_GM", "UI_Com_GM.json", "CommonLayout", make<CUI_Com_GM>},
        {"UI_Com_Huoyue", "CUI_Com_Huoyue", "UI_Com_Huoyue.json", "CommonLayout", make<CUI_Com_Huoyue>},
        {"UI_Com_Rate", "CUI_Com_Rate", "UI_Com_Rate.json", "CommonLayout", make<CUI_Com_Rate>},
        {"UI_Com_Loading", "CUI_Com_Loading", "UI_Com_Loading.json", "CommonLayout", make<CUI_Com_Loading>},
        {"UI_Com_NetLoding", "CUI_Com_NetLoading", "UI_Com_NetLoding.json", "CommonLayout", make<CUI_Com_NetLoading>},
        {"UI_Fight_Pass", "CUI_Fight_Pass", "UI_Fight_Pass.json", "FightLayout", make<CUI_Fight_Pass>},
        {"UI_Fight_Menu", "CUI_Fight_Menu", "UI_Fight_Menu.json", "FightLayout", make<CUI_Fight_Menu>},
        {"UI_Fight_Tips", "CUI_Fight_Tips", "UI_Fight_Tips.json", "FightLayout", make<CUI_Fight_Tips>},
        {"UI_Fight_PrizeBox", "CUI_Fight_Prize", "UI_Fight_PrizeBox.json", "FightLayout", make<CUI_Fight_Prize>},
        {"UI_Fight_BonusWords", "CUI_Fight_Bonus", "UI_Fight_BonusWords.json", "FightLayout", make<CUI_Fight_Bonus>},
        {"UI_Fight_Guide", "CUI_Fight_Guide", "UI_Fight_Guide.json", "FightLayout", make<CUI_Fight_Guide>},
        {"UI_Fight_Meaning", "CUI_Fight_Meaning", "UI_Fight_Meaning.json", "FightLayout", make<CUI_Fight_Meaning>},
        {"UI_FightBase", "CUI_FightBase", "UI_Fight_Main.json", "FightUnit", make<CUI_FightBase>},
    };
    return table;
}

const sWindowInfo* FindWindowInfo(const std::string& name) {
    for (const sWindowInfo& info : GetWindowTable()) {
        // Compares the text, not the pointers, since one side is a std::string; case counts. If
        // two rows shared a name, the first would win and the second could never be reached.
        if (name == info.szName) return &info;
    }
    return nullptr;
}

CUIBase* NewWindow(const std::string& name) {
    const sWindowInfo* info = FindWindowInfo(name);
    // An unknown name and a row without a factory look the same to the caller.
    // NewWindow("UI_Com_Spin") gives null, for example, because the key of CUI_Com_Spin is
    // "UI_Common_Spin".
    if (!info || !info->pfnCreate) return nullptr;
    return info->pfnCreate();
}
