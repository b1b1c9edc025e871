#pragma once
// CUI_Main, the home screen "UI_Main", the one window of the main layout. It is
// loaded afresh on every visit (the main layout frees it when it hides), so each
// visit binds, subscribes and plays the logo again.
//
// It shows the coin balance ("lbCoins", kept current through EVENT_PACK_CHANGED)
// and the logo armature "ani_logo" in "panelLogo". The start button "btStar"
// takes no touch until the logo reaches its frame event "d"; then, once per UTC
// day (PROP_LAST_SPIN_DAY before today), the daily spin is offered with 80 to 100
// coins. Start shows the loading curtain and 0.6 s later the play layout, which
// plays the current level. The other buttons open the shop ("Bt_Shop" and the
// coin pill's "Bt_AddCoin"), the settings, the starter package ("Bt_Limited",
// in the glow "imgGuang"; both hidden once it is bought), the how-to-play pages,
// the app-wall adverts and the social login. When a reward popup closes, the
// coin armature "UI_coins" plays on "Bt_AddCoin" and goes when it ends.
//
// Subscriptions live from OnShowPre to OnHideEnd. Main thread only. The buttons
// act on release and then play "click.mp3".
#include <string>
#include <vector>

#include "game/core/IEventExecuteSink.h"
#include "game/ui/UIBase.h"

namespace engine {
class Armature;
class Bone;
}

class CUI_Main : public CUIBase, public IEventExecuteSink {
public:
    static constexpr float kStartDelay = 0.6f;
    static constexpr int kSpinMin = 80;
    static constexpr int kSpinSpread = 21;  // 80 + 0 ... 20

    CUI_Main() : CUIBase("UI_Main", "UI_Main.json") {}
    ~CUI_Main() override;

    const std::vector<std::string>& GetWidgetNames() const override;
    bool OnLoadWiget() override;
    void OnFreeWiget() override;
    void OnShowPre(void* param, int len) override;
    void OnHideEnd() override;
    void OnExecute(unsigned short wEventID, unsigned char bSrcType, unsigned int dwSrcID, char* pData,
                   int nLen) override;

    void onClickStart();
    void onClickShop();
    void onClickSetting();
    void onClickNew();
    void onClickAppWall();
    void onClickFb();
    void onClickHow();
    void updateView();
    void showSpin();
    void animationAddCoin();
    void onFrameEvent(engine::Bone* bone, const std::string& eventName, int originFrame, int currentFrame);

    // The daily spin's prize for a draw r in [0, 1): 80 ... 100.
    static int SpinReward(double r);
    engine::Armature* GetLogo() const { return m_pLogo; }
    engine::Armature* GetCoinAnimation() const { return m_pCoins; }

private:
    void Unsubscribe();

    engine::Armature* m_pLogo = nullptr;   // a child of "panelLogo" while loaded
    engine::Armature* m_pCoins = nullptr;  // a child of "Bt_AddCoin" while loaded
    bool m_bSubscribed = false;
};
