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
//    be in progress; beyond either the fire stops and reports false.
// Map entries are never removed while the table lives: an emptied list stays, which
// keeps a list alive even when a nested call empties it during a walk, and a list
// never moves (the map's nodes are linked, not stored in the bucket array), so a walk
// may hold on to its list while handlers subscribe to new keys and the map grows.
#include <cstdint>
#include <list>
#include <string>
#include <vector>

#include "game/core/EventKey.h"
#include "game/core/IEventExecuteSink.h"
#include "game/core/IEventVoteSink.h"

// One subscription.
struct SSubscibeInfo {
    void* pSink = nullptr;     // IEventExecuteSink* or IEventVoteSink*, not owned
    char szDesc[32] = {};      // always empty: descriptions are not kept
    int nCallCount = 0;        // calls into this subscriber for this key in progress
    bool bRemoveFlag = false;  // removed while a call was in progress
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
    ~TEventEngine();

    static constexpr int kMaxFireDepth = 19;   // nested fires per table
    static constexpr int kMaxNestedCalls = 5;  // calls in progress into one subscriber

    bool Subscibe(TSink* pSink, const SEventKey& key, const std::string& szDesc);
    bool UnSubscibe(TSink* pSink, const SEventKey& key);
    // Calls the subscribers of exactly `key`, telling them `dwSrcID` as the source
    // (the sender's own id, also when `key` is the any-source key).
    bool Fire(const SEventKey& key, unsigned int dwSrcID, char* pData, int nLen);

    int GetFireDepth() const { return m_nFireDepth; }
    std::size_t GetKeyCount() const { return m_nKeyCount; }

private:
    using SubscibeList = std::list<SSubscibeInfo>;

    // The hash map: chained nodes in a power-of-two bucket array. The key hash is
    // spread by a Fibonacci multiply, whose top bits pick the bucket, so a lookup costs
    // a multiply instead of a division.
    struct SKeyNode {
        SEventKey key;
        SubscibeList list;
        SKeyNode* pNext = nullptr;
    };
    std::size_t BucketOf(const SEventKey& key) const {
        const uint64_t spread = static_cast<uint64_t>(SEventKeyHash()(key)) * 0x9E3779B97F4A7C15ull;
        return static_cast<std::size_t>(spread >> (64 - m_nBucketBits));
    }
    SubscibeList* Find(const SEventKey& key) const;
    SubscibeList& FindOrAdd(const SEventKey& key);
    void Grow();

    std::vector<SKeyNode*> m_Buckets;
    unsigned int m_nBucketBits = 0;
    std::size_t m_nKeyCount = 0;
    int m_nFireDepth = 0;
};

template <class TSink, class TCaller>
TEventEngine<TSink, TCaller>::~TEventEngine() {
    for (SKeyNode* node : m_Buckets) {
        while (node) {
            SKeyNode* next = node->pNext;
            delete node;
            node = next;
        }
    }
}

template <class TSink, class TCaller>
typename TEventEngine<TSink, TCaller>::SubscibeList* TEventEngine<TSink, TCaller>::Find(const SEventKey& key) const {
    if (m_Buckets.empty()) return nullptr;
    for (SKeyNode* node = m_Buckets[BucketOf(key)]; node; node = node->pNext) {
        if (node->key == key) return &node->list;
    }
    return nullptr;
}

template <class TSink, class TCaller>
typename TEventEngine<TSink, TCaller>::SubscibeList& TEventEngine<TSink, TCaller>::FindOrAdd(const SEventKey& key) {
    if (SubscibeList* list = Find(key)) return *list;
    if (m_nKeyCount >= m_Buckets.size()) Grow();
    SKeyNode* node = new SKeyNode();
    node->key = key;
    SKeyNode*& head = m_Buckets[BucketOf(key)];
    node->pNext = head;
    head = node;
    ++m_nKeyCount;
    return node->list;
}

template <class TSink, class TCaller>
void TEventEngine<TSink, TCaller>::Grow() {
    std::vector<SKeyNode*> old;
    old.swap(m_Buckets);
    m_nBucketBits = m_nBucketBits == 0 ? 5 : m_nBucketBits + 1;
    m_Buckets.assign(std::size_t(1) << m_nBucketBits, nullptr);
    for (SKeyNode* node : old) {
        while (node) {
            SKeyNode* next = node->pNext;
            SKeyNode*& head = m_Buckets[BucketOf(node->key)];
            node->pNext = head;
            head = node;
            node = next;
        }
    }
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
bool TEventEngine<TSink, TCaller>::Fire(const SEventKey& key, unsigned int dwSrcID, char* pData, int nLen) {
    if (++m_nFireDepth > kMaxFireDepth) {
        --m_nFireDepth;
        return false;
    }
    SubscibeList* found = Find(key);
    if (found == nullptr) {
        --m_nFireDepth;
        return true;
    }
    SubscibeList& list = *found;
    auto it = list.begin();
    while (it != list.end()) {
        if (it->nCallCount >= kMaxNestedCalls) {
            --m_nFireDepth;
            return false;
        }
        if (it->bRemoveFlag) {
            auto next = std::next(it);
            if (it->nCallCount == 0) list.erase(it);
            it = next;
            continue;
        }
        ++it->nCallCount;
        bool agreed = true;
        try {
            agreed = TCaller()(static_cast<TSink*>(it->pSink), key.wEventID, key.bSrcType, dwSrcID, pData, nLen);
        } catch (...) {
            if (it->nCallCount > 0) --it->nCallCount;
            if (it->bRemoveFlag && it->nCallCount == 0) list.erase(it);
            --m_nFireDepth;
            return false;
        }
        auto next = std::next(it);
        if (it->nCallCount > 0) --it->nCallCount;
        if (it->bRemoveFlag && it->nCallCount == 0) list.erase(it);
        if (!agreed) {
            --m_nFireDepth;
            return false;
        }
        it = next;
    }
    --m_nFireDepth;
    return true;
}
