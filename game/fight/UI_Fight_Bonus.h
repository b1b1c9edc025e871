#pragma once
// CUI_Fight_Bonus, the window "UI_Fight_BonusWords" of the play layout: the list
// of the bonus words found and not yet paid out at the prize box, oldest first,
// or a short note when there is none. Opened from the prize box; its close and
// OK buttons hide it. Reads the level progress and the level table on each show.
#include <string>
#include <vector>

#include "game/ui/UIBase.h"

class CUI_Fight_Bonus : public CUIBase {
public:
    CUI_Fight_Bonus() : CUIBase("UI_Fight_BonusWords", "UI_Fight_BonusWords.json") {}

    const std::vector<std::string>& GetWidgetNames() const override;
    bool OnLoadWiget() override;
    void OnShowPre(void* param, int len) override;
    void CloseBonus() { Hide(); }

    // The pending bonus words, each followed by two spaces, in the order found.
    static std::string PendingWordsText();
};
