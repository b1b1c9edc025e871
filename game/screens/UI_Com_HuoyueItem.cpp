/*
 * Fills one row widget from the task's table entry and keeps its progress text and done mark
 * current on activity events. Create comes first, as it stores the id that Config looks up;
 * SetNode then binds the widget and fills it through InitNode. The table entry and the achievement
 * part are fetched anew at each use, so the object holds just the id and the widget pointer.
 */
#include "game/screens/UI_Com_HuoyueItem.h"

#include <string>

#include "engine/ui/ListView.h"
#include "game/app/IClientGlobal.h"
#include "game/core/EventDefine.h"
#include "game/data/IAchieveLoader.h"
#include "game/data/IGameDataCenter.h"
#include "game/entity/IAchievePart.h"
#include "game/fight/FightAccess.h"
#include "game/screens/ScreenAccess.h"
#include "game/screens/ScreenFlow.h"
#include "game/ui/UIBase.h"

bool CUI_Com_HuoyueItem::Create(int id) {
    m_nId = id;
    screens::Subscribe(this, EVENT_ACTIVITY_CHANGED, "CUI_Com_HuoyueItem");
    return true;
}

sAchieveConfig* CUI_Com_HuoyueItem::Config() const {
    IClientGlobal* global = GetClientGlobal();
    IGameDataCenter* data = global ? global->GetGameDataCenter() : nullptr;
    IAchieveLoader* table = data ? data->GetAchieveLoader() : nullptr;
    return table ? table->GetAchieveConfig(m_nId) : nullptr;
}

// Rows are copies with the same child names, so the search stays inside this row. Null until
// SetNode has bound a widget.
engine::Node* CUI_Com_HuoyueItem::Child(const char* name) const {
    return m_pRow ? CUIBase::SeekNodeFromRootNode(m_pRow, name) : nullptr;
}

bool CUI_Com_HuoyueItem::SetNode(engine::ui::ListView* list, int index) {
    if (!list || index < 0) return false;
    m_pRow = list->getItem(static_cast<size_t>(index));
    return m_pRow && InitNode();
}

bool CUI_Com_HuoyueItem::InitNode() {
    engine::Node* name = Child("lbName");
    engine::Node* tips = Child("lbTips");
    engine::Node* value = Child("LbValue");
    const sAchieveConfig* config = Config();
    // Checked before anything is written, so a failed row is left untouched rather than half
    // filled.
    if (!name || !tips || !value || !config) return false;
    screens::SetText(name, config->Name);
    screens::SetText(tips, config->Desc);
    screens::SetText(value, "+" + std::to_string(config->Reward));
    updateProgress();
    return true;
}

void CUI_Com_HuoyueItem::updateProgress() {
    const sAchieveConfig* config = Config();
    IAchievePart* part = fight::AchievePart();
    if (!config || !part) return;
    const int count = part->GetAchieveCount(static_cast<eAchieveType>(config->Type));
    // The count is not capped: 3 of 5 reads "3/5" without the mark, 7 of 5 reads "7/5" with it.
    screens::SetText(Child("lbJindu"), std::to_string(count) + "/" + std::to_string(config->TargetCount));
    if (engine::Node* done = Child("Img_OK")) done->setVisible(count >= config->TargetCount);
}

void CUI_Com_HuoyueItem::OnExecute(unsigned short wEventID, unsigned char bSrcType, unsigned int dwSrcID,
                                   char* pData, int nLen) {
    (void)dwSrcID;
    (void)pData;
    (void)nLen;
    if (wEventID == EVENT_ACTIVITY_CHANGED && bSrcType == SOURCE_TYPE_GAME) updateProgress();
}

void CUI_Com_HuoyueItem::Release() {
    // Unsubscribing precedes the delete, or a later event would reach a freed object. The object
    // must come from new, and the caller must drop its pointer afterwards.
    screens::Unsubscribe(this, EVENT_ACTIVITY_CHANGED);
    if (m_pRow) m_pRow->removeFromParentAndCleanup(true);
    m_pRow = nullptr;
    delete this;
}
