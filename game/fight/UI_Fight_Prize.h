#pragma once
// CUI_Fight_Prize, the prize box "UI_Fight_PrizeBox" of the play layout: how many
// bonus words are waiting (of ten), the coins they hold, and "Bt_Collect", which
// with ten or more waiting pays out the ten oldest (their coins, with the reward
// popup) and closes the box. It also opens the list of those words
// ("UI_Fight_BonusWords") and the how-to-play page about them.
//
// Bookkeeping: the bonus-word records c + 1 ... f of the pack's CONTAINER_BONUS
// (c = PROP_BONUS_COLLECTED, f = PROP_BONUS_FOUND) are the waiting words, each
// holding its coin value as its count; the level progress lists the same words.
// A collect moves ten of them from waiting to paid: c stays a multiple of 10.
//
// It hides with a random tile effect. Main thread only.
#include <string>
#include <vector>

#include "engine/base/Vec2.h"
#include "game/ui/UIBase.h"

class CUI_Fight_Prize : public CUIBase {
public:
    static constexpr int kWordsPerBox = 10;

    CUI_Fight_Prize() : CUIBase("UI_Fight_PrizeBox", "UI_Fight_PrizeBox.json", true) {}

    const std::vector<std::string>& GetWidgetNames() const override;
    bool OnLoadWiget() override;
    void OnShowPre(void* param, int len) override;
    void onShowAction();
    void CollectRewards();
    void ClosePrize() { Hide(); }
    void showBonus();
    void showHelp();

    // The sum of the counts of bonus-word records first ... last of CONTAINER_BONUS.
    static int SumOfRecords(int first, int last);

private:
    engine::Vec2 m_titleRest;  // where "Img_Title" ends its drop
};
