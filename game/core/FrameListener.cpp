#include "game/core/FrameListener.h"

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
            it->bRemoveFlag = 1;
        } else {
            m_Entries.erase(it);
        }
        return;
    }
}

void CFrameListener::OnFrame(float dt) {
    auto it = m_Entries.begin();
    while (it != m_Entries.end()) {
        if (it->bRemoveFlag) {
            auto next = std::next(it);
            if (it->nCallCount == 0) m_Entries.erase(it);
            it = next;
            continue;
        }
        ++it->nCallCount;
        try {
            it->pHandler->OnEngineCallBack(dt);
        } catch (...) {
            if (it->nCallCount > 0) --it->nCallCount;
            return;
        }
        auto next = std::next(it);
        if (it->nCallCount > 0) --it->nCallCount;
        if (it->bRemoveFlag && it->nCallCount == 0) m_Entries.erase(it);
        it = next;
    }
}
