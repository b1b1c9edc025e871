/*
 * Fills one row of chapter buttons from the player's progress, then patches it in place as events
 * arrive. Create subscribes, SetNode loads the row and has InitNode set its full state, and
 * OnExecute routes later events to smaller updates. Buttons are looked up by name on each use
 * instead of being cached, so the updates simply skip a row whose layout failed to load. Release
 * must be the last call.
 */
#include "game/screens/UI_Fight_ChapterItem.h"

#include <cstring>
#include <string>
#include <vector>

#include "engine/action/Actions.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/ListView.h"
#include "engine/ui/Text.h"
#include "engine/ui/Widget.h"
#include "game/core/EventDefine.h"
#include "game/data/ILevelConfigLoader.h"
#include "game/screens/ChapterProgress.h"
#include "game/screens/ScreenAccess.h"
#include "game/screens/ScreenFlow.h"
#include "game/ui/CommonTips.h"
#include "game/ui/UIBase.h"

namespace {
const char* const kLabel = "pLabel";
constexpr int kLabelZ = 100;
constexpr float kLabelSize = 30.f;
const char* const kLabelFont = "LeagueSpartan-Bold";

// Accepts a null parent so that lookups can be chained without a check in between.
engine::Node* Child(engine::Node* parent, const std::string& name) {
    return parent ? CUIBase::SeekNodeFromRootNode(parent, name) : nullptr;
}

void SetTouch(engine::Node* node, bool enabled) {
    if (auto* widget = dynamic_cast<engine::ui::Widget*>(node)) widget->setTouchEnabled(enabled);
}
}  // namespace

bool CUI_Fight_ChapterItem::Create() {
    screens::Subscribe(this, EVENT_LEVEL_STATE_CHANGED, "CUI_Fight_ChapterItem");
    screens::Subscribe(this, EVENT_TOPIC_CHANGED, "CUI_Fight_ChapterItem");
    return true;
}

// Unsubscribing comes first so no event reaches a dying object, and the row goes before the delete
// because its touch listeners capture this. The object must have been made with new, and the
// caller's pointer is dead afterwards.
void CUI_Fight_ChapterItem::Release() {
    screens::Unsubscribe(this, EVENT_LEVEL_STATE_CHANGED);
    screens::Unsubscribe(this, EVENT_TOPIC_CHANGED);
    if (m_pRow) m_pRow->removeFromParentAndCleanup(true);
    m_pRow = nullptr;
    delete this;
}

engine::Node* CUI_Fight_ChapterItem::GetButton(int i) const {
    return Child(m_pRow, "Bt_Enter" + std::to_string(i));
}

void CUI_Fight_ChapterItem::SetLabelLook(engine::Node* label, bool reached) {
    auto* text = dynamic_cast<engine::ui::Text*>(label);
    if (!text) return;
    if (reached) {
        text->setTextColor(engine::Color4B(231, 189, 75, 255));
        text->enableShadow(engine::Color4B(147, 45, 34, 255), engine::Size(2.f, -2.f), 0);
    } else {
        text->setTextColor(engine::Color4B(188, 188, 188, 255));
        text->enableShadow(engine::Color4B(106, 106, 106, 255), engine::Size(2.f, -2.f), 0);
    }
}

bool CUI_Fight_ChapterItem::SetNode(engine::ui::ListView* list, int row) {
    if (!list) return false;
    engine::ui::Widget* widget = engine::ui::LayoutReader::createFromFile(kLayoutFile);
    if (!widget) return false;
    // Chapters count from 1 and rows from 0: row 2 starts at 2 * 3 + 1 = 7 and holds 7, 8 and 9.
    // InitNode reads this and m_pRow, so both are set before it runs.
    m_nFirst = row * kButtons + 1;
    m_pRow = widget;
    list->pushBackCustomItem(widget);
    return InitNode();
}

bool CUI_Fight_ChapterItem::InitNode() {
    const screens::ChapterProgress progress = screens::ReadChapterProgress();
    for (int i = 0; i < kButtons; ++i) {
        engine::Node* button = GetButton(i + 1);
        if (!button) continue;
        const int chapter = m_nFirst + i;
        button->setTag(chapter);
        // With a total of 8, the third button of the row 7 to 9 is hidden and gets no listener.
        if (chapter > progress.total) {
            button->setVisible(false);
            continue;
        }
        screens::BindRelease(button, [this, chapter]() { OnClickButton(chapter); });
        if (auto* number = dynamic_cast<engine::ui::Text*>(Child(button, "Text_Level"))) {
            number->setOpacity(0);
            number->setString(std::to_string(chapter));
            // Drops the label of an earlier fill, so running InitNode again does not stack a
            // second one.
            if (engine::Node* old = Child(number, kLabel)) old->removeFromParentAndCleanup(true);
            engine::ui::Text* label = engine::ui::Text::create(std::to_string(chapter), kLabelFont, kLabelSize);
            label->setName(kLabel);
            const engine::Size& size = number->getContentSize();
            label->setPosition(engine::Vec2(size.width * 0.5f, size.height * 0.5f));
            number->addChild(label, kLabelZ);
        }
        engine::Node* going = Child(button, "Img_Going");
        engine::Node* clear = Child(button, "Img_Clear");
        engine::Node* current = Child(button, "Img_Current");
        if (!going || !clear || !current) continue;
        // With top 4 and current 2, chapters 1 to 3 show as cleared, 4 is reached but not cleared,
        // 5 is locked, and 2 alone carries the current mark.
        const bool reached = chapter <= progress.top;
        SetLabelLook(Child(button, kLabel), reached);
        going->setVisible(!reached);
        SetTouch(button, reached);
        clear->setVisible(chapter < progress.top);
        current->setVisible(chapter == progress.current);
    }
    return true;
}

void CUI_Fight_ChapterItem::OnClickButton(int chapter) {
    sCommonTips tips;
    tips.param = chapter;
    screens::ShowWnd("UI_Fight_Level", &tips);
    if (CUIBase* list = screens::FindWnd("UI_Fight_Chapter")) {
        if (engine::Node* root = list->GetRootNode()) {
            root->runAction(engine::Sequence::create(
                engine::RotateBy::create(0.3f, -90.f),
                engine::CallFunc::create([]() {
                    // Looks the window up again by name and captures nothing, because the row may
                    // be released, and this freed, before the turn ends.
                    if (CUIBase* wnd = screens::FindWnd("UI_Fight_Chapter")) wnd->Hide();
                })));
        }
    }
}

void CUI_Fight_ChapterItem::OnExecute(unsigned short wEventID, unsigned char bSrcType, unsigned int dwSrcID,
                                      char* pData, int nLen) {
    (void)dwSrcID;
    if (bSrcType != SOURCE_TYPE_GAME) return;
    if (wEventID == EVENT_LEVEL_STATE_CHANGED) {
        // The payload is the raw bytes of a level id; a missing or short one is ignored, and
        // memcpy avoids relying on the buffer's alignment.
        if (!pData || nLen < static_cast<int>(sizeof(int))) return;
        int level = 0;
        std::memcpy(&level, pData, sizeof level);
        OnLevelStateChanged(level);
    } else if (wEventID == EVENT_TOPIC_CHANGED) {
        OnTopicChanged();
    }
}

void CUI_Fight_ChapterItem::OnLevelStateChanged(int level) {
    const sLevelData* record = screens::LevelRecord(level);
    if (!record) return;
    for (int i = 0; i < kButtons; ++i) {
        engine::Node* button = GetButton(i + 1);
        engine::Node* going = Child(button, "Img_Going");
        if (!button || !going) continue;
        const int chapter = m_nFirst + i;
        // The visible "Img_Going" doubles as the locked flag, so a chapter already unlocked is
        // left alone when another of its levels changes.
        if (record->chapterId == chapter && going->isVisible()) {
            SetLabelLook(Child(button, kLabel), true);
            going->setVisible(false);
            SetTouch(button, true);
        }
        if (engine::Node* clear = Child(button, "Img_Clear")) {
            const std::vector<int> levels = screens::LevelsOfChapter(chapter);
            // Relies on level ids running on from one chapter to the next: if a chapter ends at
            // level 9, a change of level 10 marks it cleared. The empty check comes first because
            // back() needs an element.
            if (!levels.empty() && level == levels.back() + 1) clear->setVisible(true);
        }
    }
}

void CUI_Fight_ChapterItem::OnTopicChanged() {
    // Each button's mark is set on or off, so the row holding the old chapter clears it without
    // being told which one that was.
    const int current = screens::ReadChapterProgress().current;
    for (int i = 0; i < kButtons; ++i) {
        if (engine::Node* mark = Child(GetButton(i + 1), "Img_Current")) mark->setVisible(m_nFirst + i == current);
    }
}
