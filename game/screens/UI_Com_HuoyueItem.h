#pragma once
// CUI_Com_HuoyueItem: one task row of the activity window, a copy of the list's
// row model at one index. It shows the task's name, text and points ("+10")
// from the achievement table, and its progress "count/target" with the done
// mark "Img_OK" once the count reaches the target. The count is the player's
// count of the task's type (the first task of a type counts for every task of
// it). It listens to EVENT_ACTIVITY_CHANGED from Create to Release, so a task
// that is reached while the window is open shows it at once.
//
// Not a window: the activity window makes and releases the rows. The row
// widget belongs to the list; Release removes it and frees the object. Main
// thread only.
#include "game/core/IEventExecuteSink.h"

struct sAchieveConfig;

namespace engine {
class Node;
namespace ui {
class ListView;
}
}  // namespace engine

class CUI_Com_HuoyueItem : public IEventExecuteSink {
public:
    // Keeps the task id and subscribes.
    bool Create(int id);
    // Takes the list's item at index as the row and fills it.
    bool SetNode(engine::ui::ListView* list, int index);
    // False when a text widget or the table row is missing.
    bool InitNode();
    void updateProgress();
    void OnExecute(unsigned short wEventID, unsigned char bSrcType, unsigned int dwSrcID, char* pData,
                   int nLen) override;
    // Unsubscribes, removes the row widget from the list, frees the object.
    void Release();

    int GetId() const { return m_nId; }
    engine::Node* GetRowNode() const { return m_pRow; }

private:
    sAchieveConfig* Config() const;
    engine::Node* Child(const char* name) const;

    int m_nId = 0;
    engine::Node* m_pRow = nullptr;  // owned by the list
};
