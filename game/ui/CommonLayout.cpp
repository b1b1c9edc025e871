#include "game/ui/CommonLayout.h"

#include "engine/res/SpriteFrameCache.h"
#include "engine/scene/Layer.h"
#include "game/app/IClientGlobal.h"
#include "game/core/IAudioEngine.h"
#include "game/ui/UIBase.h"

namespace {
struct sPlace {
    const char* szName;
    int nZ;
};

// In creation order, with each window's z-order in the content layer: dialogs
// over the chapter and level lists, the message and loading windows over those,
// the reward popup over everything.
const sPlace kWindows[] = {
    {"UI_Com_Shop", 0},         {"UI_Com_NewPackage", 0},    {"UI_CommonRewardTips", 500},
    {"UI_Common_Spin", 0},      {"UI_Common_HowToPlay", 0},  {"UI_Com_Setting", 0},
    {"UI_Com_FbInfo", 0},       {"UI_Com_Tips", 254},        {"UI_Fight_Chapter", 10},
    {"UI_Fight_Level", 11},     {"UI_Com_GM", 253},          {"UI_Com_Huoyue", 253},
    {"UI_Com_Rate", 253},       {"UI_Com_Loading", 254},     {"UI_Com_NetLoding", 254},
};
// Loaded when the layout shows instead of on its first show.
const char* const kLoadedAtOnce = "UI_Fight_Chapter";
const char* const kSheet = "UICom.plist";
const char* const kMusic = "background.mp3";
}  // namespace

CCommonLayout::CCommonLayout() : CLayoutBase("CommonLayout", false) {}

bool CCommonLayout::OnCreate() {
    for (const sPlace& place : kWindows) CreateWnd(place.szName);
    return true;
}

void CCommonLayout::OnShow(void* param, int len) {
    (void)param;
    (void)len;
    m_pContentLayer = engine::Layer::create();
    m_pLayer->addChild(m_pContentLayer);
    engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kSheet);
    for (const sPlace& place : kWindows) {
        CUIBase* wnd = FindWnd(place.szName);
        if (!wnd) continue;
        if (std::string(place.szName) == kLoadedAtOnce) {
            wnd->LoadWiget(m_pContentLayer, place.nZ);
        } else {
            wnd->SetFather(m_pContentLayer, place.nZ);
        }
    }
    IClientGlobal* global = GetClientGlobal();
    if (IAudioEngine* audio = global ? global->GetAudioEngine() : nullptr) audio->PlayMusic(kMusic, true);
}

void CCommonLayout::OnHide() {
    for (const sPlace& place : kWindows) {
        if (CUIBase* wnd = FindWnd(place.szName)) wnd->FreeWiget();
    }
    m_pContentLayer = nullptr;
}
