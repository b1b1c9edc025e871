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
// Map entries are never removed while the table lives: an emptied list stays, which
// keeps a list alive even when a nested call empties it during a walk, and a list
// never moves (the map's elements keep their address when it rehashes), so a walk
// may hold on to its list while handlers subscribe to new keys and the map grows.
#include <list>
#include <string>
#include <typeinfo>
#include <unordered_map>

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
    bool Fire(const SEventKey& key, char* pData, int nLen);

    int GetFireDepth() const { return m_nFireDepth; }
    std::size_t GetKeyCount() const { return m_Map.size(); }
    // Elements in a key's list, marked ones included until they are freed; for tests.
    std::size_t GetSubscriberCount(const SEventKey& key) const {
        auto found = m_Map.find(key);
        return found == m_Map.end() ? 0 : found->second.size();
    }

private:
    using SubscibeList = std::list<SSubscibeInfo>;

    SubscibeList* Find(const SEventKey& key) {
        auto found = m_Map.find(key);
        return found == m_Map.end() ? nullptr : &found->second;
    }

    // References to mapped lists stay valid when the map rehashes.
    std::unordered_map<SEventKey, SubscibeList, SEventKeyHash> m_Map;
    int m_nFireDepth = 0;
};

template <class TSink, class TCaller>
bool TEventEngine<TSink, TCaller>::Subscibe(TSink* pSink, const SEventKey& key, const std::string& szDesc) {
    if (pSink == nullptr) return false;
    (void)szDesc;  // descriptions are not kept
    SubscibeList& list = m_Map[key];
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
bool TEventEngine<TSink, TCaller>::Fire(const SEventKey& key, char* pData, int nLen) {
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
