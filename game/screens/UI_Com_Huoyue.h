#pragma once
// CUI_Com_Huoyue, the activity window "UI_Com_Huoyue" of the common layout,
// opened by the play screen's activity button: one row per task of the
// achievement table (CUI_Com_HuoyueItem) in "listView", the day's activity value
// on the bar "Progress" (in percent), and five boxes "ImgItem1".."ImgItem5"
// that open at 20, 40, 60, 80 and 100 points. An open box that is not claimed
// pulses and takes touches ("ImgLingqu" shown); a claimed one shows "ImgHave"
// and takes none. Claiming pays the box's coins (the reward popup shows them),
// marks it claimed and sends an analytics event.
//
// The rows live from OnLoadWiget to OnFreeWiget; the window listens to
// EVENT_ACTIVITY_CHANGED over the same span, so the boxes follow the tasks while
// it is open. The body "imgBg" pops in on show (an ad is asked for 1 s later)
// and shrinks away on close. Box states and counts belong to the achievement
// part, which resets them daily. Main thread only.
#include <string>
#include <vector>

#include "game/core/IEventExecuteSink.h"
#include "game/ui/UIBase.h"

class CUI_Com_HuoyueItem;

class CUI_Com_Huoyue : public CUIBase, public IEventExecuteSink {
public:
    static constexpr int kBoxes = 5;
    static constexpr int kPointsPerBox = 20;
    // Coins of box 1..5.
    static int BoxReward(int box);

    CUI_Com_Huoyue() : CUIBase("UI_Com_Huoyue", "UI_Com_Huoyue.json") {}
    ~CUI_Com_Huoyue() override;

    const std::vector<std::string>& GetWidgetNames() const override;
    bool OnLoadWiget() override;
    void OnFreeWiget() override;
    void OnShowPre(void* param, int len) override;
    void OnExecute(unsigned short wEventID, unsigned char bSrcType, unsigned int dwSrcID, char* pData,
                   int nLen) override;

    void updateView();
    void onClickBt(int box);

    const std::vector<CUI_Com_HuoyueItem*>& GetRows() const { return m_rows; }

private:
    engine::Node* BoxPart(int box, const char* name);
    void ReleaseRows();
    std::vector<CUI_Com_HuoyueItem*> m_rows;
};
