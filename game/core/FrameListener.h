#pragma once
// CFrameListener: calls its subscribed IEngineHandler objects once per OnFrame, in
// subscription order. Owns its entries, not the handlers.
//
// Re-entrancy: a handler may subscribe (the new entry is appended and reached later in
// the same walk) or unsubscribe anyone; an entry being called is only marked and freed
// when its call returns, and the walk reads the following entry only after the call.
// An exception from a handler ends that update's walk; the handler stays subscribed,
// and its first throw is logged with its class (guardedwalk::Walk).
#include <list>

#include "game/core/IFrameListener.h"

class CFrameListener : public IFrameListener {
public:
    struct sEntry {
        IEngineHandler* pHandler = nullptr;
        int nCallCount = 0;                  // calls into this handler in progress
        unsigned char bRemoveFlag = 0;       // unsubscribed while being called
        bool bThrowLogged = false;           // a throw of this handler was logged
    };

    int Create() override;
    void Release() override;
    int SubEngineCallBack(IEngineHandler* handler) override;
    void UnSubEngineCallBack(IEngineHandler* handler) override;
    void OnFrame(float dt) override;

    // Subscribed handlers (marked ones included until freed); for tests.
    std::size_t GetEntryCount() const { return m_Entries.size(); }

private:
    std::list<sEntry> m_Entries;
};
