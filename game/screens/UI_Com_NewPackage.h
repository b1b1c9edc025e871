#pragma once
// CUI_Com_NewPackage, the starter package "UI_Com_NewPackage" of the common
// layout: one offer (shop row 7, the novice pack) bought with "BtClick", whose
// title becomes the store price when it arrives. A paid answer sets
// PROP_NEW_PACKAGE_BOUGHT (and no ads when the row says so), credits the row's
// coins with the reward popup, saves, records the purchase achievement and
// closes the window. It never doubles a first purchase and never counts as the
// shop's novice offer. Other answers change nothing and leave it open.
//
// The waiting indicator is up while the purchase is with the store. It hides
// with a random tile effect. The price subscription lives from widget load to
// widget free. Main thread only. The buttons act on release and then play
// "click.mp3".
#include <string>
#include <vector>

#include "game/core/IEventExecuteSink.h"
#include "game/platform/IPayEngine.h"
#include "game/screens/PurchaseWait.h"
#include "game/ui/UIBase.h"

class CUI_Com_NewPackage : public CUIBase, public IPayEngineHandler, public IEventExecuteSink {
public:
    static constexpr int kPackage = 7;
    static constexpr const char* kProduct = "com.vesk.tibra.word5l";

    CUI_Com_NewPackage() : CUIBase("UI_Com_NewPackage", "UI_Com_NewPackage.json", true) {}
    ~CUI_Com_NewPackage() override;

    const std::vector<std::string>& GetWidgetNames() const override;
    bool OnLoadWiget() override;
    void OnFreeWiget() override;
    void OnShowPre(void* param, int len) override;
    void OnHidePre() override {}
    void OnHideEnd() override {}
    void OnReceiveResult(int itemId, ePayResult result, int parameter, void* data) override;
    void OnExecute(unsigned short wEventID, unsigned char bSrcType, unsigned int dwSrcID, char* pData,
                   int nLen) override;

    void onClickItem(int shopId);

private:
    void Unsubscribe();

    bool m_bSubscribed = false;
    CPurchaseWait m_wait;
};
