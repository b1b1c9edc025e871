/*
 * Keeps handlers in a duplicate-free list and calls them through guardedwalk::Walk, whose
 * per-entry call count tells UnSubEngineCallBack whether to erase an entry at once or leave it
 * marked for the walk to free.
 */
#include "game/core/FrameListener.h"

#include "game/core/GuardedWalk.h"

int CFrameListener::Create() {
    m_Entries.clear();
    return 1;
}

void CFrameListener::Release() {
    m_Entries.clear();
    delete this;
}

int CFrameListener::SubEngineCallBack(IEngineHandler* handler) {
    if (handler == nullptr) return 0;
    for (sEntry& entry : m_Entries) {
        if (entry.pHandler != handler) continue;
        // Unsubscribed inside its own call and subscribed again before returning:
        // keep the entry rather than lose it when the call returns.
        if (entry.bRemoveFlag) {
            entry.bRemoveFlag = 0;
            return 1;
        }
        return 0;
    }
    sEntry entry;
    entry.pHandler = handler;
    m_Entries.push_back(entry);
    return 1;
}

void CFrameListener::UnSubEngineCallBack(IEngineHandler* handler) {
    for (auto it = m_Entries.begin(); it != m_Entries.end(); ++it) {
        if (it->pHandler != handler) continue;
        if (it->nCallCount > 0) {
            // Erasing now would invalidate the iterator that the walk's CallGuard still holds; the
            // guard erases the entry once its outermost call returns.
            it->bRemoveFlag = 1;
        } else {
            m_Entries.erase(it);
        }
        return;
    }
}

void CFrameListener::OnFrame(float dt) {
    guardedwalk::Walk(
        m_Entries, 0,
        [dt](sEntry& entry) {
            entry.pHandler->OnEngineCallBack(dt);
            // No handler can veto, and the limit of 0 allows any nesting, so only a throw ends the
            // walk early.
            return true;
        },
        [](const sEntry& entry) { return "frame handler " + guardedwalk::ClassName(typeid(*entry.pHandler)); });
}
