#pragma once
// CEventEngine: the game's event bus (see IEventEngine for the contract). It owns two
// subscriber tables, votes then executes, each with its own nesting depth; sinks are
// not owned. Created through IBaseCore::CreateEventEngine, freed by Release.
#include <functional>

#include "game/core/IEventEngine.h"
#include "game/core/TEventEngine.h"

// Sees every execute event of every event engine as it is fired, before its
// subscribers: for the headless runner and tests, which need events fired while
// the registry is still being built (before anyone could subscribe). Not for game
// code, which subscribes. An empty function removes it; main thread only.
using EventExecuteObserver =
    std::function<void(unsigned short wEventID, unsigned char bSrcType, unsigned int dwSrcID, const char* pData,
                       int nLen)>;
void SetEventExecuteObserver(EventExecuteObserver observer);

class CEventEngine : public IEventEngine {
public:
    bool Create() override;
    void Release() override;

    bool FireVote(unsigned short wEventID, unsigned char bSrcType, unsigned int dwSrcID, char* pData = nullptr,
                  int nLen = 0) override;
    bool FireExecute(unsigned short wEventID, unsigned char bSrcType, unsigned int dwSrcID, char* pData = nullptr,
                     int nLen = 0) override;

    bool Subscibe(IEventVoteSink* pSink, unsigned short wEventID, unsigned char bSrcType, unsigned int dwSrcID,
                  const std::string& szDesc = std::string()) override;
    bool Subscibe(IEventExecuteSink* pSink, unsigned short wEventID, unsigned char bSrcType, unsigned int dwSrcID,
                  const std::string& szDesc = std::string()) override;
    bool UnSubscibe(IEventVoteSink* pSink, unsigned short wEventID, unsigned char bSrcType,
                    unsigned int dwSrcID) override;
    bool UnSubscibe(IEventExecuteSink* pSink, unsigned short wEventID, unsigned char bSrcType,
                    unsigned int dwSrcID) override;

    ~CEventEngine() override = default;

private:
    // Fires the exact source first, then the any-source key; stops at the first false.
    template <class TTable>
    static bool FireTwoStage(TTable& table, unsigned short wEventID, unsigned char bSrcType, unsigned int dwSrcID,
                             char* pData, int nLen);
    template <class TTable>
    static bool FireExactThenAny(TTable& table, unsigned short wEventID, unsigned char bSrcType,
                                 unsigned int dwSrcID, char* pData, int nLen);
    // FireExecute while an observer is set: the observer is told, then the fire runs.
    bool FireExecuteObserved(unsigned short wEventID, unsigned char bSrcType, unsigned int dwSrcID, char* pData,
                             int nLen);

    TEventEngine<IEventVoteSink, OnVoteObject> m_VoteEngine;
    TEventEngine<IEventExecuteSink, OnExecuteObject> m_ExecuteEngine;
};
