#pragma once
// One subscriber table of the event engine, instantiated once for vote sinks and once
// for execute sinks. It owns its per-key lists and their elements; the sinks are not
// owned.
//
// Re-entrancy is handled by counts instead of copies, so a fire allocates nothing:
//  - each subscription counts the calls into it in progress; removing it while a call
//    is in progress only marks it, and the last returning call frees it;
//  - new subscriptions go to the front of their key's list, so a fire walking the list
//    never reaches a subscriber added during its walk;
//  - the next element is read only after a call returns, so removals made inside the
//    call are respected;
//  - fires nest at most 19 deep per table, and at most 5 calls into one subscriber may
//    be in progress; beyond either the fire stops and reports false;
//  - a subscriber that throws stops the fire, which reports false; the first throw
//    of each subscription is logged with the event and the subscriber's class.
// The walk itself, with its counts held by guards, is guardedwalk::Walk.
// Keys are never removed while the table lives: an emptied list stays, which keeps
// a list alive even when a nested call empties it during a walk, and a list never
// moves (each is allocated on its own; only the index pointing at them is rebuilt
// when it grows), so a walk may hold on to its list while handlers subscribe to new
// keys.
//
// The index is open-addressed: a power-of-two array of (key, list) slots at most
// half full, probed linearly from a multiplicative hash of the whole key. Because
// keys are never removed a probe ends at the first empty slot, and no slot is ever
// marked deleted. A fire finds its key with one multiply, one shift and, almost
// always, one slot read, which is most of the cost of a fire that calls one
// subscriber.
#include <cstddef>
#include <cstdint>
#include <deque>
#include <list>
#include <memory>
#include <string>
#include <typeinfo>

#include "game/core/EventKey.h"
#include "game/core/GuardedWalk.h"
#include "game/core/IEventExecuteSink.h"
#include "game/core/IEventVoteSink.h"

// One subscription.
struct SSubscibeInfo {
    void* pSink = nullptr;     // IEventExecuteSink* or IEventVoteSink*, not owned
    char szDesc[32] = {};      // always empty: descriptions are not kept
    int nCallCount = 0;        // calls into this subscriber for this key in progress
    bool bRemoveFlag = false;  // removed while a call was in progress
    bool bThrowLogged = false; // a throw of this subscriber was logged
};

// Calls an execute sink; it cannot veto.
struct OnExecuteObject {
    bool operator()(IEventExecuteSink* pSink, unsigned short wEventID, unsigned char bSrcType,
                    unsigned int dwSrcID, char* pData, int nLen) const {
        pSink->OnExecute(wEventID, bSrcType, dwSrcID, pData, nLen);
        return true;
    }
};

// Calls a vote sink and hands back its answer.
struct OnVoteObject {
    bool operator()(IEventVoteSink* pSink, unsigned short wEventID, unsigned char bSrcType,
                    unsigned int dwSrcID, char* pData, int nLen) const {
        return pSink->OnVote(wEventID, bSrcType, dwSrcID, pData, nLen);
    }
};

template <class TSink, class TCaller>
class TEventEngine {
public:
    TEventEngine() = default;
    TEventEngine(const TEventEngine&) = delete;
    TEventEngine& operator=(const TEventEngine&) = delete;

    static constexpr int kMaxFireDepth = 19;   // nested fires per table
    static constexpr int kMaxNestedCalls = 5;  // calls in progress into one subscriber

    bool Subscibe(TSink* pSink, const SEventKey& key, const std::string& szDesc);
    bool UnSubscibe(TSink* pSink, const SEventKey& key);
    // Calls the subscribers of exactly `key` with the key's own event id, source type
    // and source id: the subscribers of the any-source key are told source id 0.
    // The key comes by value, in a register: a key the caller had just stored field
    // by field and that was then read back whole would wait for those narrow stores.
    bool Fire(SEventKey key, char* pData, int nLen);

    int GetFireDepth() const { return m_nFireDepth; }
    std::size_t GetKeyCount() const { return m_Lists.size(); }
    // Elements in a key's list, marked ones included until they are freed; for tests.
    std::size_t GetSubscriberCount(const SEventKey& key) const {
        const SubscibeList* found = Find(key);
        return found == nullptr ? 0 : found->size();
    }

private:
    using SubscibeList = std::list<SSubscibeInfo>;

    // One slot of the index: empty while list is null.
    struct SSlot {
        uint64_t key = 0;  // the key's fields in one integer (Pack)
        SubscibeList* list = nullptr;
    };

    static constexpr int kFirstIndexBits = 5;  // 32 slots, up to 16 keys

    static uint64_t Pack(const SEventKey& key) {
        return uint64_t{key.dwSrcID} | uint64_t{key.bSrcType} << 32 | uint64_t{key.bReserve} << 40 |
               uint64_t{key.wEventID} << 48;
    }
    // The top bits of the key times 2^64 / golden ratio: every field of the key
    // reaches the slot number.
    std::size_t Home(uint64_t packed) const {
        return static_cast<std::size_t>((packed * 0x9E3779B97F4A7C15ull) >> m_nShift);
    }

    SubscibeList* Find(const SEventKey& key) const {
        const uint64_t packed = Pack(key);
        const SSlot* slots = m_Index.get();
        for (std::size_t i = Home(packed);; i = (i + 1) & m_nMask) {
            const SSlot& slot = slots[i];
            if (slot.list == nullptr) return nullptr;
            if (slot.key == packed) return slot.list;
        }
    }
    // The key's list, made (empty) when the key is new.
    SubscibeList& FindOrAdd(const SEventKey& key);
    // Places a list in the first empty slot from its key's home.
    void Place(uint64_t packed, SubscibeList* list) {
        std::size_t i = Home(packed);
        while (m_Index[i].list != nullptr) i = (i + 1) & m_nMask;
        m_Index[i].key = packed;
        m_Index[i].list = list;
    }

    std::deque<SubscibeList> m_Lists;  // owns the lists; a deque's elements never move
    std::unique_ptr<SSlot[]> m_Index{new SSlot[std::size_t{1} << kFirstIndexBits]};
    std::size_t m_nMask = (std::size_t{1} << kFirstIndexBits) - 1;  // slots - 1
    int m_nShift = 64 - kFirstIndexBits;
    int m_nFireDepth = 0;
};

template <class TSink, class TCaller>
typename TEventEngine<TSink, TCaller>::SubscibeList& TEventEngine<TSink, TCaller>::FindOrAdd(const SEventKey& key) {
    if (SubscibeList* found = Find(key)) return *found;
    if ((m_Lists.size() + 1) * 2 > m_nMask + 1) {
        // Twice the slots, every list placed again; the lists stay where they are.
        const std::size_t oldCount = m_nMask + 1;
        std::unique_ptr<SSlot[]> old(new SSlot[oldCount * 2]);
        old.swap(m_Index);
        m_nMask = oldCount * 2 - 1;
        --m_nShift;
        for (std::size_t i = 0; i < oldCount; ++i)
            if (old[i].list != nullptr) Place(old[i].key, old[i].list);
    }
    m_Lists.emplace_back();
    Place(Pack(key), &m_Lists.back());
    return m_Lists.back();
}

template <class TSink, class TCaller>
bool TEventEngine<TSink, TCaller>::Subscibe(TSink* pSink, const SEventKey& key, const std::string& szDesc) {
    if (pSink == nullptr) return false;
    (void)szDesc;  // descriptions are not kept
    SubscibeList& list = FindOrAdd(key);
    for (SSubscibeInfo& info : list) {
        if (info.pSink != static_cast<void*>(pSink)) continue;
        // A sink that unsubscribed inside its own call and subscribes again before the
        // call returns keeps its place instead of being dropped when the call returns.
        if (info.bRemoveFlag) {
            info.bRemoveFlag = false;
            return true;
        }
        return false;
    }
    SSubscibeInfo info;
    info.pSink = pSink;
    list.push_front(info);
    return true;
}

template <class TSink, class TCaller>
bool TEventEngine<TSink, TCaller>::UnSubscibe(TSink* pSink, const SEventKey& key) {
    if (pSink == nullptr) return false;
    SubscibeList* found = Find(key);
    if (found == nullptr) return true;
    SubscibeList& list = *found;
    for (auto it = list.begin(); it != list.end(); ++it) {
        if (it->pSink != static_cast<void*>(pSink)) continue;
        if (it->nCallCount != 0) {
            it->bRemoveFlag = true;
        } else {
            list.erase(it);
        }
        break;
    }
    return true;
}

template <class TSink, class TCaller>
bool TEventEngine<TSink, TCaller>::Fire(SEventKey key, char* pData, int nLen) {
    guardedwalk::DepthGuard depth(m_nFireDepth);
    if (m_nFireDepth > kMaxFireDepth) return false;
    SubscibeList* found = Find(key);
    if (found == nullptr) return true;
    const guardedwalk::eWalkEnd end = guardedwalk::Walk(
        *found, kMaxNestedCalls,
        [&](SSubscibeInfo& info) {
            return TCaller()(static_cast<TSink*>(info.pSink), key.wEventID, key.bSrcType, key.dwSrcID, pData, nLen);
        },
        [&](const SSubscibeInfo& info) {
            return "event " + std::to_string(key.wEventID) + " (source type " + std::to_string(key.bSrcType) +
                   ", source id " + std::to_string(key.dwSrcID) + "): subscriber " +
                   guardedwalk::ClassName(typeid(*static_cast<TSink*>(info.pSink)));
        });
    return end == guardedwalk::WALK_FINISHED;
}
