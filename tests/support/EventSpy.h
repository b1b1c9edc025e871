#pragma once
// Test helpers for code that fires or hears events: a gmock execute sink, and an
// EventSpy that subscribes itself to the keys it is given, records every event it
// hears with a copy of its payload, and unsubscribes when destroyed.
//
// The spy must not outlive the engine it watches.
#include <gmock/gmock.h>

#include <cstring>
#include <initializer_list>
#include <utility>
#include <vector>

#include "game/core/IEventEngine.h"

class MockExecuteSink : public IEventExecuteSink {
public:
    MOCK_METHOD(void, OnExecute,
                (unsigned short wEventID, unsigned char bSrcType, unsigned int dwSrcID, char* pData, int nLen),
                (override));
};

class EventSpy : public IEventExecuteSink {
public:
    struct Event {
        unsigned short wEventID;
        unsigned char bSrcType;
        unsigned int dwSrcID;
        std::vector<char> payload;

        // The payload read as consecutive little-endian 32-bit ints.
        std::vector<int> Ints() const {
            std::vector<int> out(payload.size() / 4);
            for (std::size_t i = 0; i < out.size(); ++i) std::memcpy(&out[i], payload.data() + 4 * i, 4);
            return out;
        }
    };
    using Key = std::pair<unsigned short, unsigned char>;  // event id, source type

    EventSpy(IEventEngine* engine, std::initializer_list<Key> keys) : engine_(engine), keys_(keys) {
        for (const Key& k : keys_) engine_->Subscibe(this, k.first, k.second, 0, "");
    }
    ~EventSpy() override {
        for (const Key& k : keys_) engine_->UnSubscibe(this, k.first, k.second, 0);
    }
    EventSpy(const EventSpy&) = delete;
    EventSpy& operator=(const EventSpy&) = delete;

    void OnExecute(unsigned short wEventID, unsigned char bSrcType, unsigned int dwSrcID, char* pData,
                   int nLen) override {
        Event e{wEventID, bSrcType, dwSrcID, {}};
        if (pData && nLen > 0) e.payload.assign(pData, pData + nLen);
        events_.push_back(std::move(e));
    }

    const std::vector<Event>& events() const { return events_; }
    std::size_t Count(unsigned short wEventID, unsigned char bSrcType) const {
        std::size_t n = 0;
        for (const Event& e : events_) n += e.wEventID == wEventID && e.bSrcType == bSrcType;
        return n;
    }
    void Clear() { events_.clear(); }

private:
    IEventEngine* engine_;
    std::vector<Key> keys_;
    std::vector<Event> events_;
};
