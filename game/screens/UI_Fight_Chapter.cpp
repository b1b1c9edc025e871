/*
 * Builds the chapter list's rows from the chapter count and turns the list in and out. Rows are
 * made when the widgets load and released when they go; in between they follow progress through
 * their own subscriptions, so a show only animates and subscribes. Back, home and a level start
 * all end in onClose, which hides the window only after the turn has finished.
 */
#include "game/screens/UI_Fight_Chapter.h"

#include "engine/action/Actions.h"
#include "engine/scene/Node.h"
#include "engine/ui/ListView.h"
#include "game/core/EventDefine.h"
#include "game/screens/ChapterProgress.h"
#include "game/screens/ScreenAccess.h"
#include "game/screens/ScreenFlow.h"
#include "game/screens/UI_Fight_ChapterItem.h"

CUI_Fight_Chapter::~CUI_Fight_Chapter() {
    screens::Unsubscribe(this, EVENT_ENTER_LEVEL);
    ReleaseRows();
}

const std::vector<std::string>& CUI_Fight_Chapter::GetWidgetNames() const {
    static const std::vector<std::string> names = {"Bt_Return", "Bt_Home", "ListView"};
    return names;
}

bool CUI_Fight_Chapter::OnLoadWiget() {
    screens::BindRelease(GetNode("Bt_Return"), [this]() { onClose(); });
    screens::BindRelease(GetNode("Bt_Home"), [this]() { returnHome(); });
    const int total = screens::ReadChapterProgress().total;
    auto* list = dynamic_cast<engine::ui::ListView*>(GetNode("ListView"));
    if (!list) return true;
    list->setScrollBarEnabled(false);
    // Rounds up so a part-filled last row still gets made: 7 chapters give (7 + 2) / 3 = 3 rows,
    // and 0 chapters give none.
    const int rows = (total + CUI_Fight_ChapterItem::kButtons - 1) / CUI_Fight_ChapterItem::kButtons;
    for (int r = 0; r < rows; ++r) {
        auto* row = new CUI_Fight_ChapterItem();
        row->Create();
        row->SetNode(list, r);
        m_rows.push_back(row);
    }
    return true;
}

// Release deletes the row, so the pointers are dropped right after; a second call, from the
// destructor after OnFreeWiget, finds nothing left to free.
void CUI_Fight_Chapter::ReleaseRows() {
    for (CUI_Fight_ChapterItem* row : m_rows) row->Release();
    m_rows.clear();
}

void CUI_Fight_Chapter::OnFreeWiget() { ReleaseRows(); }

void CUI_Fight_Chapter::OnShowPre(void* param, int len) {
    (void)param;
    (void)len;
    if (engine::Node* root = GetRootNode()) {
        // A turn-out still running would end in CloseEnd and hide the list just shown, so it is
        // stopped first. The start angle is set outright because RotateBy only adds to it.
        root->stopAllActions();
        root->setRotation(-90.f);
        root->runAction(engine::RotateBy::create(kTurnSeconds, 90.f));
    }
    screens::Subscribe(this, EVENT_ENTER_LEVEL, "CUI_Fight_Chapter");
}

void CUI_Fight_Chapter::OnHideEnd() { screens::Unsubscribe(this, EVENT_ENTER_LEVEL); }

void CUI_Fight_Chapter::OnExecute(unsigned short wEventID, unsigned char bSrcType, unsigned int dwSrcID,
                                  char* pData, int nLen) {
    (void)dwSrcID;
    (void)pData;
    (void)nLen;
    if (wEventID == EVENT_ENTER_LEVEL && bSrcType == SOURCE_TYPE_GAME) onClose();
}

void CUI_Fight_Chapter::onClose() {
    engine::Node* root = GetRootNode();
    if (!root) return;
    root->stopAllActions();
    root->runAction(engine::Sequence::create(engine::RotateBy::create(kTurnSeconds, -90.f),
                                             engine::CallFunc::create([this]() { CloseEnd(); })));
}

void CUI_Fight_Chapter::returnHome() {
    screens::GoHomeBehindCurtain(GetRootNode(), [this]() { onClose(); });
}

void CUI_Fight_Chapter::CloseEnd() { Hide(); }
