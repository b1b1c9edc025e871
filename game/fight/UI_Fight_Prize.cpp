/*
 * Shows how full the prize box is and pays out one box at a time. OnShowPre reads the waiting
 * count from the level progress and the coin total from the bonus records, then starts the
 * entrance animation. CollectRewards updates three things that must stay in step: the progress
 * list, the records and PROP_BONUS_COLLECTED. SumOfRecords serves both the display and the payout,
 * so they value a record alike.
 */
#include "game/fight/UI_Fight_Prize.h"

#include <cstdio>

#include "engine/action/Actions.h"
#include "engine/scene/Node.h"
#include "engine/ui/LoadingBar.h"
#include "engine/ui/Widget.h"
#include "game/entity/EntityDefine.h"
#include "game/entity/IContainer.h"
#include "game/entity/ILevelPart.h"
#include "game/entity/IPackPart.h"
#include "game/fight/FightAccess.h"
#include "game/screens/ScreenAccess.h"
#include "game/ui/CommonTips.h"

namespace {
constexpr int kTextProcess = 201;
constexpr int kTextGet = 202;
constexpr int kTextCollect = 204;
constexpr int kTextExplain = 205;
// The how-to-play page about bonus words.
constexpr int kHelpPage = 4;

// Popped in together, then the second group after them.
const char* const kFirstGroup[] = {"Bt_Collect", "Text_Process", "Text_Get", "Text_GoldNum",
                                   "Img_Box",    "Image_Loading", "Img_Coin"};
const char* const kSecondGroup[] = {"Bt_Esc", "Bt_Help", "Text_Explain"};

int PendingWords() {
    ILevelPart* progress = fight::LevelPart();
    return progress ? progress->getNumOfOthers() : 0;
}

IContainer* BonusContainer() {
    IPackPart* pack = fight::PackPart();
    return pack ? pack->GetContainer(CONTAINER_BONUS) : nullptr;
}
}  // namespace

const std::vector<std::string>& CUI_Fight_Prize::GetWidgetNames() const {
    static const std::vector<std::string> names = {
        "Bt_Collect", "Text_Process", "Text_Get", "Text_GoldNum", "Img_Box",     "Image_Loading", "Img_Coin",
        "Bt_Esc",     "Bt_Help",      "Text_Explain", "Bt_Bonus", "Text_Percent", "Bar_Loading",  "Img_Title"};
    return names;
}

bool CUI_Fight_Prize::OnLoadWiget() {
    engine::Node* collect = GetNode("Bt_Collect");
    screens::SetText(collect, screens::LanguageText(kTextCollect));
    screens::BindRelease(collect, [this]() { CollectRewards(); });
    screens::BindRelease(GetNode("Bt_Esc"), [this]() { ClosePrize(); });
    screens::BindRelease(GetNode("Bt_Help"), [this]() { showHelp(); });
    screens::BindRelease(GetNode("Bt_Bonus"), [this]() { showBonus(); }, true);
    // The resting place is read once, before any animation moves the title. Reading it on a later
    // show could catch the title in mid-drop and shift it for good.
    if (engine::Node* title = GetNode("Img_Title")) m_titleRest = title->getPosition();
    return true;
}

int CUI_Fight_Prize::SumOfRecords(int first, int last) {
    IContainer* records = BonusContainer();
    if (!records) return 0;
    long long sum = 0;
    // Both ends are included: 20 collected and 27 found sums records 21 to 27. With nothing
    // waiting, first is greater than last and the sum is 0.
    for (int id = first; id <= last; ++id) sum += records->GetGoodsNum(id);
    // Adding in long long keeps the sum from overflowing, and a total too large for an int is
    // capped at the largest int.
    return sum > 2147483647LL ? 2147483647 : static_cast<int>(sum);
}

void CUI_Fight_Prize::OnShowPre(void* param, int len) {
    (void)param;
    (void)len;
    const int collected = fight::Prop(PROP_BONUS_COLLECTED);
    const int found = fight::Prop(PROP_BONUS_FOUND);
    const int waiting = PendingWords();

    if (auto* collect = dynamic_cast<engine::ui::Widget*>(GetNode("Bt_Collect"))) {
        // Ten waiting words unlock the button; with nine it is dimmed and takes no touch.
        // CollectRewards tests the same limit again before it pays.
        const bool ready = waiting >= kWordsPerBox;
        collect->setBright(ready);
        collect->setTouchEnabled(ready);
    }
    screens::SetText(GetNode("Text_Process"), screens::LanguageText(kTextProcess));
    char buffer[32];
    std::snprintf(buffer, sizeof buffer, "%d/%d", waiting, kWordsPerBox);
    screens::SetText(GetNode("Text_Percent"), buffer);
    if (auto* bar = dynamic_cast<engine::ui::LoadingBar*>(GetNode("Bar_Loading"))) {
        // Each word is worth ten percent because a box holds ten: 7 waiting gives 70. From 10 on
        // the bar stays at 100, though the text beside it can read 12/10. A change of kWordsPerBox
        // needs a new factor here.
        bar->setPercent(static_cast<float>(waiting >= kWordsPerBox ? 100 : waiting * 10));
    }
    screens::SetText(GetNode("Text_Get"), screens::LanguageText(kTextGet));
    // This covers all the waiting records, so with 12 waiting it includes two more than a single
    // collect pays.
    std::snprintf(buffer, sizeof buffer, "%d", SumOfRecords(collected + 1, found));
    screens::SetText(GetNode("Text_GoldNum"), buffer);
    screens::SetText(GetNode("Text_Explain"), screens::LanguageText(kTextExplain));
    onShowAction();
}

void CUI_Fight_Prize::onShowAction() {
    if (engine::Node* title = GetNode("Img_Title")) {
        const float height = title->getContentSize().height * title->getScaleY();
        title->stopAllActions();
        // The title starts one scaled height above its rest and drops by the same amount: resting
        // at 600 with height 80, it goes from 680 to 600. Starting from m_titleRest keeps an
        // interrupted drop from adding up over shows.
        title->setPosition(m_titleRest + engine::Vec2(0.f, height));
        title->runAction(engine::MoveBy::create(0.25f, engine::Vec2(0.f, -height)));
    }
    for (const char* name : kFirstGroup) {
        engine::Node* node = GetNode(name);
        if (!node) continue;
        node->stopAllActions();
        node->setScale(0.1f);
        node->runAction(engine::ScaleTo::create(0.15f, 1.f));
    }
    for (const char* name : kSecondGroup) {
        engine::Node* node = GetNode(name);
        if (!node) continue;
        node->stopAllActions();
        node->setScale(0.001f);
        // The delay matches the title's drop of 0.25 s, and the first group is done after 0.15 s,
        // so these appear last and finish at 0.4 s.
        node->runAction(engine::Sequence::create(engine::DelayTime::create(0.25f), engine::ScaleTo::create(0.15f, 1.f)));
    }
}

void CUI_Fight_Prize::CollectRewards() {
    ILevelPart* progress = fight::LevelPart();
    IContainer* coins = fight::MainContainer();
    IContainer* records = BonusContainer();
    // Everything is checked before the first change, so a missing part or too few words leaves the
    // list, records and coins as they were.
    if (!progress || !coins || !records || progress->getNumOfOthers() < kWordsPerBox) return;
    const int collected = fight::Prop(PROP_BONUS_COLLECTED);
    const int first = collected + 1;
    const int last = collected + kWordsPerBox;
    // Summed before the records are emptied below; afterwards the same range would give 0.
    const int sum = SumOfRecords(first, last);

    progress->removeTenWords();
    sCommonTips tips;
    tips.rewards[GOODS_COIN] = sum;
    tips.creditPending = 1;
    screens::ShowWnd("UI_CommonRewardTips", &tips);
    coins->AddGoods(GOODS_COIN, sum);
    fight::SavePlayer();
    // A record's count is its coin value, so the whole count is removed, not one piece.
    for (int id = first; id <= last; ++id) records->RemoveGoods(id, records->GetGoodsNum(id));
    // With 20 collected, records 21 to 30 are paid and the mark becomes 30, so the next show sums
    // from 31.
    fight::SetProp(PROP_BONUS_COLLECTED, last);
    fight::SavePlayer();
    Hide();
}

void CUI_Fight_Prize::showBonus() { screens::ShowWnd("UI_Fight_BonusWords", nullptr); }

void CUI_Fight_Prize::showHelp() {
    sCommonTips tips;
    tips.param = kHelpPage;
    screens::ShowWnd("UI_Common_HowToPlay", &tips);
}
