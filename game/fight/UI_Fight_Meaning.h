#pragma once
// CUI_Fight_Meaning, the window "UI_Fight_Meaning" of the play layout: a small
// popup over the play screen that shows a found board word and its short
// meaning. The play screen opens it when the player taps a found word that has
// a meaning (see CUI_FightBase::showMeaning); a tap anywhere closes it.
//
// Shown with an sWordMeaning; the window copies it. Main thread only.
#include <string>
#include <vector>

#include "game/ui/UIBase.h"

struct sWordMeaning {
    std::string word;     // as the level spells it (lower case)
    std::string meaning;  // one line of text
};

class CUI_Fight_Meaning : public CUIBase {
public:
    CUI_Fight_Meaning() : CUIBase("UI_Fight_Meaning", "UI_Fight_Meaning.json") {}

    const std::vector<std::string>& GetWidgetNames() const override;
    bool OnLoadWiget() override;
    void OnShowPre(void* param, int len) override;

    const sWordMeaning& GetShown() const { return m_shown; }

private:
    sWordMeaning m_shown;
};
