/*
 * Refills a reusable list of level entries for the chapter each show names, and passes the
 * player's choice on to the game. Loading only sets the template and a stock of entries; OnShowPre
 * does the rest, reading the level states afresh. A choice travels from the button's tag into
 * PROP_CUR_LEVEL and is then announced as an event. Back and home share TurnOut, which hides the
 * window when its turn ends, while choosing a level hides it at once.
 */
#include "game/screens/UI_Fight_Level.h"

#include "engine/action/Actions.h"
#include "engine/scene/Node.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Widget.h"
#include "game/core/EventDefine.h"
#include "game/entity/EntityDefine.h"
#include "game/entity/ILevelPart.h"
#include "game/fight/FightAccess.h"
#include "game/screens/ChapterProgress.h"
#include "game/screens/ScreenAccess.h"
#include "game/screens/ScreenFlow.h"
#include "game/ui/CommonTips.h"

namespace {
engine::Node* Child(engine::Node* parent, const std::string& name) {
    return parent ? CUIBase::SeekNodeFromRootNode(parent, name) : nullptr;
}
}  // namespace

const std::vector<std::string>& CUI_Fight_Level::GetWidgetNames() const {
    static const std::vector<std::string> names = {"Bt_Return", "Bt_Home", "item_level", "listView", "Text_Chapter"};
    return names;
}

bool CUI_Fight_Level::OnLoadWiget() {
    screens::BindRelease(GetNode("Bt_Return"), [this]() { onClose(); });
    screens::BindRelease(GetNode("Bt_Home"), [this]() { returnHome(); });
    auto* list = dynamic_cast<engine::ui::ListView*>(GetNode("listView"));
    auto* model = dynamic_cast<engine::ui::Widget*>(GetNode("item_level"));
    if (!list || !model) return true;
    list->setScrollBarEnabled(false);
    list->setItemModel(model);
    for (int i = 0; i < kPreparedEntries; ++i) list->pushBackDefaultItem();
    return true;
}

void CUI_Fight_Level::OnShowPre(void* tips, int len) {
    (void)len;
    engine::Node* root = GetRootNode();
    if (root) {
        // Ends a turn-out left from an earlier close, whose last step would hide the list again.
        root->stopAllActions();
        root->setRotation(90.f);
        root->runAction(engine::RotateBy::create(kTurnSeconds, -90.f));
    }
    auto* list = dynamic_cast<engine::ui::ListView*>(GetNode("listView"));
    if (!list) return;
    m_nChapter = tips ? static_cast<const sCommonTips*>(tips)->param : 0;
    screens::SetText(GetNode("Text_Chapter"), "Chapter " + std::to_string(m_nChapter));

    const std::vector<int> levels = screens::LevelsOfChapter(m_nChapter);
    const size_t count = levels.size();
    // Entries outlive a show, so leftovers are hidden: with nine entries, 6 levels hide indexes 6
    // to 8. With 12 levels this loop does nothing and the next one appends three.
    for (size_t i = count; i < list->getItems().size(); ++i) list->getItem(i)->setVisible(false);
    ILevelPart* progress = fight::LevelPart();
    const int current = fight::Prop(PROP_CUR_LEVEL);
    for (size_t p = 0; p < count; ++p) {
        if (!list->getItem(p)) list->pushBackDefaultItem();
        engine::ui::Widget* entry = list->getItem(p);
        if (!entry) continue;
        entry->setVisible(true);
        const int level = levels[p];
        screens::SetText(Child(entry, "Text_Level"), "Level " + std::to_string(level));
        engine::Node* shadow = Child(entry, "Img_Shadow");
        engine::Node* begin = Child(entry, "Img_Begin");
        engine::Node* again = Child(entry, "Img_Rebegin");
        auto* button = dynamic_cast<engine::ui::Widget*>(Child(entry, "Bt_Level"));
        if (!shadow || !begin || !again || !button) continue;
        button->setTag(level);
        // Replaces the listener of the entry's earlier show.
        screens::BindRelease(button, [this, button]() { enterLevel(button); });
        // Without a level part every entry counts as locked, so none can be touched.
        const eLevelState state = progress ? progress->getLevelState(level) : LEVEL_STATE_LOCKED;
        const bool locked = state == LEVEL_STATE_LOCKED;
        button->setTouchEnabled(!locked);
        shadow->setVisible(locked);
        begin->setVisible(!locked && level == current);
        again->setVisible(!locked && level != current);
    }
    // Done once here, after entries have been added, shown and hidden.
    list->doLayout();
}

void CUI_Fight_Level::enterLevel(engine::Ref* sender) {
    auto* button = dynamic_cast<engine::Node*>(sender);
    if (!button) return;
    // The property is set before the event fires, so a listener that reads it finds the chosen
    // level. The chapter list and the in-game menu close themselves on this event; the
    // level-complete window is hidden directly below.
    fight::SetProp(PROP_CUR_LEVEL, button->getTag());
    Hide();
    fight::FireGameEvent(EVENT_ENTER_LEVEL);
    if (CUIBase* pass = screens::FindWnd("UI_Fight_Pass")) pass->Hide();
}

void CUI_Fight_Level::TurnOut() {
    engine::Node* root = GetRootNode();
    if (!root) return;
    // Stopping a turn-in halfway leaves the root at an in-between angle, from which the 90 degrees
    // are added; the next show sets its start angle outright, so nothing carries over.
    root->stopAllActions();
    root->runAction(engine::Sequence::create(engine::RotateBy::create(kTurnSeconds, 90.f),
                                             engine::CallFunc::create([this]() { CloseEnd(); })));
}

void CUI_Fight_Level::onClose() {
    TurnOut();
    screens::ShowWnd("UI_Fight_Chapter", nullptr);
}

void CUI_Fight_Level::returnHome() {
    // Uses TurnOut because onClose would also show the chapter list.
    screens::GoHomeBehindCurtain(GetRootNode(), [this]() { TurnOut(); });
}

void CUI_Fight_Level::CloseEnd() { Hide(); }
