#pragma once
// CUI_Fight_Level, the level list "UI_Fight_Level" of the common layout: the
// levels of one chapter (the sCommonTips param of each show) as entries of
// "listView" made from the template "item_level". Each entry shows "Level N"
// and by the level's state: locked ("Img_Shadow", no touch), the current level
// ("Img_Begin") or another opened or passed level ("Img_Rebegin", a replay).
// Touching an entry's "Bt_Level" (its tag is the level id) makes that level the
// current one, hides this list and the level-complete window and fires
// EVENT_ENTER_LEVEL, which the puzzle unit answers by starting the level.
//
// Nine entries are made at widget load; a show hides those past the chapter's
// level count and appends the ones missing. It turns in from +90 degrees; back
// ("Bt_Return") turns it out and opens the chapter list again. Home ("Bt_Home")
// goes home as the chapter list's home button does, behind the curtain, and
// then turns this list out without reopening the chapter list.
//
// Main thread only; keeps the chapter shown and nothing else.
#include <string>
#include <vector>

#include "game/ui/UIBase.h"

namespace engine {
class Ref;
}

class CUI_Fight_Level : public CUIBase {
public:
    static constexpr int kPreparedEntries = 9;
    static constexpr float kTurnSeconds = 0.3f;

    CUI_Fight_Level() : CUIBase("UI_Fight_Level", "UI_Fight_Level.json") {}

    const std::vector<std::string>& GetWidgetNames() const override;
    bool OnLoadWiget() override;
    void OnShowPre(void* tips, int len) override;

    void onClose();
    void returnHome();
    void enterLevel(engine::Ref* sender);
    void CloseEnd();

    int GetChapter() const { return m_nChapter; }

private:
    // Turns the list out (+90 degrees), then hides it.
    void TurnOut();
    int m_nChapter = 0;
};
