#pragma once
// CFightLayout ("FightLayout", exclusive with the main layout, z 2 in the game
// scene): the puzzle screen and its popups. It owns the windows "UI_Fight_Pass",
// "UI_Fight_Menu", "UI_Fight_Tips", "UI_Fight_PrizeBox", "UI_Fight_BonusWords",
// "UI_Fight_Guide" and "UI_Fight_Meaning" (those that exist). Each show
// prepares synchronously: the
// sheets "FightMain.plist", "Theme1.plist" and "UIActivity.plist", a fresh content
// layer, the windows' places in the layer (the menu and the tips loaded at once)
// and a new puzzle unit; so OnShow runs inside Show. OnShow marks the player's
// current scene as the play scene and starts the puzzle unit on the content
// layer. Hiding frees the windows' widgets, releases the puzzle unit and drops
// the sheets. Its hooks run the windows' hooks and the puzzle unit's, which may
// show the main layout from inside this layout's show (see CLayoutBase::Show).
#include "game/ui/LayoutBase.h"

namespace engine {
class Node;
}
class CFightUnitBase;

class CFightLayout : public CLayoutBase {
public:
    CFightLayout();

    bool OnCreate() override;
    void OnPreLoad(void* param, int len) override;
    void OnShow(void* param, int len) override;
    void OnHide() override;

    // The layer the puzzle unit builds the board in; null before the first show.
    engine::Node* GetContentLayer() const { return m_pContentLayer; }
    CFightUnitBase* GetFightUnit() const { return m_pFightUnit; }

private:
    engine::Node* m_pContentLayer = nullptr;  // retained by the layout's layer
    CFightUnitBase* m_pFightUnit = nullptr;   // owned from prepare to hide
};
