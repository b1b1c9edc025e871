/*
 * Builds the activity window's task rows once per widget load, and redraws the five reward boxes
 * from the achievement part on show, on each activity event and after a claim. The window keeps no
 * box state of its own: updateView reads it from the part and turns it into marks, a pulse and the
 * button's touch flag, and onClickBt relies on that flag. The rows redraw themselves through their
 * own subscriptions. m_rows owns the row objects, so OnFreeWiget and the destructor both go
 * through ReleaseRows.
 */
#include "game/screens/UI_Com_Huoyue.h"

#include "engine/action/Actions.h"
#include "engine/scene/Node.h"
#include "engine/ui/ListView.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Widget.h"
#include "game/core/EventDefine.h"
#include "game/app/IClientGlobal.h"
#include "game/data/IAchieveLoader.h"
#include "game/data/IGameDataCenter.h"
#include "game/entity/EntityDefine.h"
#include "game/entity/IAchievePart.h"
#include "game/entity/IContainer.h"
#include "game/fight/FightAccess.h"
#include "game/screens/ScreenAccess.h"
#include "game/screens/ScreenFlow.h"
#include "game/screens/UI_Com_HuoyueItem.h"
#include "game/ui/CommonTips.h"

namespace {
// Indexed by box - 1; BoxReward does the shift, so box 3 pays kRewards[2], 120 coins.
const int kRewards[CUI_Com_Huoyue::kBoxes] = {50, 80, 120, 160, 240};

// Empty when the game object, its data or the table is not there; the window then loads without
// rows.
std::vector<int> TaskIds() {
    IClientGlobal* global = GetClientGlobal();
    IGameDataCenter* data = global ? global->GetGameDataCenter() : nullptr;
    IAchieveLoader* table = data ? data->GetAchieveLoader() : nullptr;
    std::vector<int> ids;
    if (table) table->GetAllAchieve(ids);
    return ids;
}
}  // namespace

// Zero for a number outside 1..5, which onClickBt takes as a refusal.
int CUI_Com_Huoyue::BoxReward(int box) { return box >= 1 && box <= kBoxes ? kRewards[box - 1] : 0; }

// Covers a window destroyed with its widgets still loaded. After OnFreeWiget the row vector is
// already empty, so no row is released twice.
CUI_Com_Huoyue::~CUI_Com_Huoyue() {
    screens::Unsubscribe(this, EVENT_ACTIVITY_CHANGED);
    ReleaseRows();
}

const std::vector<std::string>& CUI_Com_Huoyue::GetWidgetNames() const {
    static const std::vector<std::string> names = {
        "BtClose",  "imgBg",    "listView", "panelItem", "Progress",  "ImgItem1", "ImgItem2", "ImgItem3",
        "ImgItem4", "ImgItem5", "BtCoin",   "ImgLingqu", "ImgHave",   "lbName",   "lbTips",   "LbValue",
        "lbJindu",  "Img_OK"};
    return names;
}

// The five holders contain parts with the same names, so the search starts at the box's own
// holder; a lookup by name alone could not tell the boxes apart.
engine::Node* CUI_Com_Huoyue::BoxPart(int box, const char* name) {
    engine::Node* holder = GetNode("ImgItem" + std::to_string(box));
    return holder ? SeekNodeFromRootNode(holder, name) : nullptr;
}

bool CUI_Com_Huoyue::OnLoadWiget() {
    screens::BindRelease(GetNode("BtClose"), [this]() {
        engine::Node* body = GetNode("imgBg");
        if (!body) {
            Hide();
            return;
        }
        // A second press during the shrink restarts it from the current scale, so one Hide runs
        // rather than two.
        body->stopAllActions();
        body->runAction(engine::Sequence::create(engine::EaseIn::create(engine::ScaleTo::create(0.3f, 0.f), 2.f),
                                                 engine::CallFunc::create([this]() { Hide(); })));
    });
    auto* list = dynamic_cast<engine::ui::ListView*>(GetNode("listView"));
    auto* model = dynamic_cast<engine::ui::Widget*>(GetNode("panelItem"));
    if (list && model) {
        list->setItemModel(model);
        // Starting from an empty list makes item i the widget for ids[i], which SetNode looks up
        // by index.
        list->removeAllItems();
        list->setScrollBarEnabled(false);
        const std::vector<int> ids = TaskIds();
        for (size_t i = 0; i < ids.size(); ++i) {
            list->insertDefaultItem(i);
            auto* row = new CUI_Com_HuoyueItem();
            // Create stores the id that SetNode needs to find the table entry, so it comes first.
            // The row is kept even when SetNode fails, so ReleaseRows still frees it.
            row->Create(ids[i]);
            row->SetNode(list, static_cast<int>(i));
            m_rows.push_back(row);
        }
    }
    for (int box = 1; box <= kBoxes; ++box) {
        engine::Node* coin = BoxPart(box, "BtCoin");
        if (!coin) continue;
        // The tag carries the box number to the release handler, which reads it at the press.
        coin->setTag(box);
        screens::BindRelease(coin, [this, coin]() { onClickBt(coin->getTag()); });
    }
    screens::Subscribe(this, EVENT_ACTIVITY_CHANGED, "CUI_Com_Huoyue");
    return true;
}

void CUI_Com_Huoyue::ReleaseRows() {
    for (CUI_Com_HuoyueItem* row : m_rows) row->Release();
    m_rows.clear();
}

void CUI_Com_Huoyue::OnFreeWiget() {
    screens::Unsubscribe(this, EVENT_ACTIVITY_CHANGED);
    // Rows go before the list is emptied: each Release uses its widget pointer, which
    // removeAllItems could leave dangling.
    ReleaseRows();
    if (auto* list = dynamic_cast<engine::ui::ListView*>(GetNode("listView"))) list->removeAllItems();
}

void CUI_Com_Huoyue::OnShowPre(void* param, int len) {
    (void)param;
    (void)len;
    updateView();
    screens::PopIn(GetNode("imgBg"));
    screens::AdAfterOpening(GetRootNode());
}

void CUI_Com_Huoyue::OnExecute(unsigned short wEventID, unsigned char bSrcType, unsigned int dwSrcID, char* pData,
                               int nLen) {
    (void)dwSrcID;
    (void)pData;
    (void)nLen;
    if (wEventID == EVENT_ACTIVITY_CHANGED && bSrcType == SOURCE_TYPE_GAME) updateView();
}

void CUI_Com_Huoyue::updateView() {
    IAchievePart* part = fight::AchievePart();
    if (!part) return;
    const int value = part->GetHuoyueValue();
    for (int box = 1; box <= kBoxes; ++box) {
        auto* coin = dynamic_cast<engine::ui::Widget*>(BoxPart(box, "BtCoin"));
        engine::Node* claimable = BoxPart(box, "ImgLingqu");
        engine::Node* claimed = BoxPart(box, "ImgHave");
        if (!coin || !claimable || !claimed) continue;
        // Back to a neutral, untouchable box first: a pulse stopped halfway would leave the coin
        // enlarged, and a box that is no longer open must lose its mark.
        claimable->setVisible(false);
        claimed->setVisible(false);
        coin->stopAllActions();
        coin->setScale(1.f);
        coin->setTouchEnabled(false);
        // Claimed is tested first, since the points can stay above the threshold after a claim.
        // With 45 points and nothing claimed, boxes 1 and 2 (20 and 40) pulse and box 3 (60) stays
        // shut.
        if (part->GetHuoyueState(box) == HUOYUE_GOT) {
            claimed->setVisible(true);
        } else if (value >= kPointsPerBox * box) {
            coin->setTouchEnabled(true);
            claimable->setVisible(true);
            coin->runAction(engine::RepeatForever::create(engine::Sequence::create(
                engine::ScaleTo::create(0.2f, 1.2f), engine::ScaleTo::create(0.2f, 1.f), engine::DelayTime::create(0.5f))));
        }
    }
    // Five boxes of 20 points make 100, so the points serve as the percentage without scaling.
    if (auto* bar = dynamic_cast<engine::ui::LoadingBar*>(GetNode("Progress"))) bar->setPercent(static_cast<float>(value));
}

// Relies on updateView for eligibility: touches are enabled just for an open, unclaimed box, and
// the call at the end takes them away again once the box is claimed.
void CUI_Com_Huoyue::onClickBt(int box) {
    IAchievePart* part = fight::AchievePart();
    IContainer* coins = fight::MainContainer();
    const int reward = BoxReward(box);
    if (!part || !coins || reward == 0) return;
    sCommonTips tips;
    tips.rewards[GOODS_COIN] = reward;
    tips.param = 0;
    tips.creditPending = 1;
    // The popup opens before AddGoods, so the coins are not yet in the container while it is being
    // shown.
    screens::ShowWnd("UI_CommonRewardTips", &tips);
    coins->AddGoods(GOODS_COIN, reward);
    part->setHuoyueState(box, HUOYUE_GOT);
    // The popup saved before the payout: saved again, so a game ended now keeps
    // the coins and the claimed box together.
    fight::SavePlayer();
    updateView();
    screens::SendOssEvent("Function", "Activity", "id:" + std::to_string(box));
}
