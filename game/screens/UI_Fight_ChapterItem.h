#pragma once
// CUI_Fight_ChapterItem: one row of the chapter list, three chapter buttons
// ("Bt_Enter1".."Bt_Enter3", chapters first, first + 1, first + 2, each button's
// tag its chapter) loaded from "UI_Fight_ChapterItem.json". It is not a window:
// the chapter list makes one per row and releases them when its widgets go.
//
// A chapter above the top chapter (the chapter of the highest opened level) is
// locked: grey number, "Img_Going" shown, no touch. Otherwise it is reached: gold
// number and touchable; "Img_Clear" marks a chapter below the top chapter and
// "Img_Current" the chapter of the current level. A button past the last
// chapter is hidden. The number a player sees is the label "pLabel" made in
// "Text_Level" (which itself is made transparent).
//
// Kept up to date while it lives: EVENT_LEVEL_STATE_CHANGED of a level unlocks
// its chapter at once (and a change of the first level after a chapter marks
// that chapter cleared); EVENT_TOPIC_CHANGED moves "Img_Current". Nothing turns
// a chapter back to locked. Main thread only. The row widget belongs to the list;
// Release removes it and frees the object.
#include "game/core/IEventExecuteSink.h"

namespace engine {
class Node;
namespace ui {
class ListView;
}
}  // namespace engine

class CUI_Fight_ChapterItem : public IEventExecuteSink {
public:
    static constexpr int kButtons = 3;
    static constexpr const char* kLayoutFile = "UI_Fight_ChapterItem.json";

    CUI_Fight_ChapterItem() = default;
    ~CUI_Fight_ChapterItem() override = default;

    // Subscribes to the two row events.
    bool Create();
    // Unsubscribes, removes the row widget from the list, frees the object.
    void Release();
    // Loads a fresh row, appends it to the list, fills it for row index row.
    bool SetNode(engine::ui::ListView* list, int row);
    bool InitNode();
    void OnClickButton(int chapter);
    void OnExecute(unsigned short wEventID, unsigned char bSrcType, unsigned int dwSrcID, char* pData,
                   int nLen) override;

    int GetFirstChapter() const { return m_nFirst; }
    engine::Node* GetRowNode() const { return m_pRow; }
    // "Bt_Enter%d" of the row (i from 1), or null.
    engine::Node* GetButton(int i) const;

    // The two looks of the chapter number: reached (gold) or locked (grey).
    static void SetLabelLook(engine::Node* label, bool reached);

private:
    void OnLevelStateChanged(int level);
    void OnTopicChanged();

    int m_nFirst = 0;
    engine::Node* m_pRow = nullptr;  // owned by the list
};
