#pragma once
// The game's publish-subscribe bus: a sender fires an event (event id, source type,
// source id, optional byte payload) and every subscriber of that key is called at
// once, in the same call. Two independent tables: execute events (notifications) and
// vote events (a subscriber may veto). Created by the service core (IBaseCore), owned
// by the client global; main thread only.
//
// Firing with a non-zero source id calls the subscribers of that exact source first,
// then those of source id 0 (any source). Each subscriber is told the key it subscribed
// to: one of source id 0 hears source id 0, whoever the sender was (the game's
// subscriptions all use 0 and none reads the source). Within one key the most recent
// subscriber is called first. Handlers may re-enter: fire (up to 19 fires deep per table, at most 5
// calls in progress into one subscriber), subscribe (not called by the fire in
// progress) and unsubscribe (themselves or others; takes effect at once).
// The engine holds plain pointers and never copies payloads.
#include <string>

#include "game/core/EventDefine.h"
#include "game/core/EventKey.h"
#include "game/core/IEventExecuteSink.h"
#include "game/core/IEventVoteSink.h"

class IEventEngine {
public:
    virtual bool Create() = 0;
    // Deletes the engine.
    virtual void Release() = 0;

    // false when a subscriber vetoed, or on overflow (too deep, too many nested calls
    // into one subscriber) or a subscriber's exception; the rest are then not called.
    virtual bool FireVote(unsigned short wEventID, unsigned char bSrcType, unsigned int dwSrcID,
                          char* pData = nullptr, int nLen = 0) = 0;
    // false on overflow or a subscriber's exception; callers may ignore the result.
    virtual bool FireExecute(unsigned short wEventID, unsigned char bSrcType, unsigned int dwSrcID,
                             char* pData = nullptr, int nLen = 0) = 0;

    // false for a null sink or a sink already subscribed to this key. The description
    // is not kept.
    virtual bool Subscibe(IEventVoteSink* pSink, unsigned short wEventID, unsigned char bSrcType,
                          unsigned int dwSrcID, const std::string& szDesc = std::string()) = 0;
    virtual bool Subscibe(IEventExecuteSink* pSink, unsigned short wEventID, unsigned char bSrcType,
                          unsigned int dwSrcID, const std::string& szDesc = std::string()) = 0;

    // false only for a null sink; unsubscribing what was never subscribed is true.
    virtual bool UnSubscibe(IEventVoteSink* pSink, unsigned short wEventID, unsigned char bSrcType,
                            unsigned int dwSrcID) = 0;
    virtual bool UnSubscibe(IEventExecuteSink* pSink, unsigned short wEventID, unsigned char bSrcType,
                            unsigned int dwSrcID) = 0;

    virtual ~IEventEngine() = default;
};
