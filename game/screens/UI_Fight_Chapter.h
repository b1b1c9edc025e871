#pragma once
// CUI_Fight_Chapter, the chapter list "UI_Fight_Chapter" of the common layout:
// rows of three chapter buttons (CUI_Fight_ChapterItem) in "ListView", built
// once per widget load (the common layout loads it when it shows) and kept up
// to date by the rows' own events. A reached chapter opens its level list
// ("UI_Fight_Level") while this list turns away (-90 degrees in 0.3 s) and hides.
//
// Shows turning in from -90 degrees about the root's anchor; "Bt_Return" turns
// it out again and hides it; "Bt_Home" goes home behind the curtain and then
// closes the list. Choosing a level (EVENT_ENTER_LEVEL, heard from show to hide)
// closes it too. Opened by the in-game menu and by the spin after a chapter's
// last level, each time with no parameter.
//
// Main thread only. The rows are owned here from OnLoadWiget to OnFreeWiget.
#include <string>
#include <vector>

#include "game/core/IEventExecuteSink.h"
#include "game/ui/UIBase.h"

class CUI_Fight_ChapterItem;

class CUI_Fight_Chapter : public CUIBase, public IEventExecuteSink {
public:
    static constexpr float kTurnSeconds = 0.3f;

    CUI_Fight_Chapter() : CUIBase("UI_Fight_Chapter", "UI_Fight_Chapter.json") {}
    ~CUI_Fight_Chapter() override;

    const std::vector<std::string>& GetWidgetNames() const override;
    bool OnLoadWiget() override;
    void OnFreeWiget() override;
    void OnShowPre(void* param, int len) override;
    void OnHideEnd() override;
    void OnExecute(unsigned short wEventID, unsigned char bSrcType, unsigned int dwSrcID, char* pData,
                   int nLen) override;

    void onClose();
    void returnHome();
    void CloseEnd();

    const std::vector<CUI_Fight_ChapterItem*>& GetRows() const { return m_rows; }

private:
    void ReleaseRows();
    std::vector<CUI_Fight_ChapterItem*> m_rows;
};
