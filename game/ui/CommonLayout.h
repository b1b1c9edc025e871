#pragma once
// CCommonLayout ("CommonLayout", not exclusive, z 10 in the game scene): the shop,
// dialogs and other popups that can appear over the home and the play screens. It
// owns fifteen windows (those that exist). It is shown once at start-up and stays
// visible: its show makes a content layer, loads the sheet "UICom.plist", gives
// every window its place in the content layer (the chapter list loaded at once)
// and starts the looping background music "background.mp3".
// Owns its windows (released with the layout); its hooks run the windows' hooks.
#include "game/ui/LayoutBase.h"

namespace engine {
class Node;
}

class CCommonLayout : public CLayoutBase {
public:
    CCommonLayout();

    bool OnCreate() override;
    void OnShow(void* param, int len) override;
    void OnHide() override;

    engine::Node* GetContentLayer() const { return m_pContentLayer; }

private:
    engine::Node* m_pContentLayer = nullptr;  // retained by the layout's layer
};
