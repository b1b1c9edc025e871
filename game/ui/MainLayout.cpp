/*
 * Ties the home window's widgets and its sprite sheet to the layout's visibility, finding the
 * window by name in each hook and skipping it when absent.
 */
#include "game/ui/MainLayout.h"

#include "engine/res/SpriteFrameCache.h"
#include "engine/scene/Layer.h"
#include "game/ui/UIBase.h"

namespace {
const char* const kMainSheet = "UIMain.plist";
const char* const kMainWnd = "UI_Main";
}  // namespace

CMainLayout::CMainLayout() : CLayoutBase("MainLayout", true) {}

bool CMainLayout::OnCreate() {
    CreateWnd(kMainWnd);
    return true;
}

void CMainLayout::OnPreLoad(void* param, int len) {
    (void)param;
    (void)len;
    // Steps run in queue order, so the sheet's frames are cached before the widgets load.
    PreLoadLogic([]() { engine::SpriteFrameCache::getInstance().addSpriteFramesWithFile(kMainSheet); });
    PreLoadLogic([this]() {
        if (CUIBase* wnd = FindWnd(kMainWnd)) wnd->LoadWiget(m_pLayer, 0);
    });
}

void CMainLayout::OnShow(void* param, int len) {
    if (CUIBase* wnd = FindWnd(kMainWnd)) wnd->Show(param, len);
}

void CMainLayout::OnHide() {
    // The window lets go of its widgets before the layer is emptied, so it keeps no pointers to
    // removed nodes; the frames go last.
    if (CUIBase* wnd = FindWnd(kMainWnd)) wnd->FreeWiget();
    if (m_pLayer) m_pLayer->removeAllChildrenWithCleanup(true);
    engine::SpriteFrameCache::getInstance().removeSpriteFramesFromFile(kMainSheet);
}
