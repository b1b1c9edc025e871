#include "game/core/EventEngine.h"

bool CEventEngine::Create() { return true; }

void CEventEngine::Release() { delete this; }

template <class TTable>
bool CEventEngine::FireTwoStage(TTable& table, unsigned short wEventID, unsigned char bSrcType,
                                unsigned int dwSrcID, char* pData, int nLen) {
    // The any-source key alone (source id 0) is a jump to its walk; the two walks of
    // an exact source, which keep the arguments across the first, are a call of
    // their own, so that the first case saves no registers for the second.
    if (dwSrcID == 0) return table.Fire(SEventKey(wEventID, bSrcType, 0), pData, nLen);
    return FireExactThenAny(table, wEventID, bSrcType, dwSrcID, pData, nLen);
}

template <class TTable>
[[gnu::noinline]] bool CEventEngine::FireExactThenAny(TTable& table, unsigned short wEventID, unsigned char bSrcType,
                                                      unsigned int dwSrcID, char* pData, int nLen) {
    if (!table.Fire(SEventKey(wEventID, bSrcType, dwSrcID), pData, nLen)) return false;
    return table.Fire(SEventKey(wEventID, bSrcType, 0), pData, nLen);
}

bool CEventEngine::FireVote(unsigned short wEventID, unsigned char bSrcType, unsigned int dwSrcID, char* pData,
                            int nLen) {
    return FireTwoStage(m_VoteEngine, wEventID, bSrcType, dwSrcID, pData, nLen);
}

namespace {
EventExecuteObserver& executeObserver() {
    static EventExecuteObserver observer;
    return observer;
}
// The observer while one is set, else null: a fire tests one plain pointer.
const EventExecuteObserver* g_activeObserver = nullptr;
}  // namespace

void SetEventExecuteObserver(EventExecuteObserver observer) {
    executeObserver() = std::move(observer);
    g_activeObserver = executeObserver() ? &executeObserver() : nullptr;
}

// Apart from FireExecute, so that a fire without an observer keeps its arguments in
// their registers instead of saving them around a call it does not make.
[[gnu::noinline]] bool CEventEngine::FireExecuteObserved(unsigned short wEventID, unsigned char bSrcType,
                                                         unsigned int dwSrcID, char* pData, int nLen) {
    (*g_activeObserver)(wEventID, bSrcType, dwSrcID, pData, nLen);
    return FireTwoStage(m_ExecuteEngine, wEventID, bSrcType, dwSrcID, pData, nLen);
}

bool CEventEngine::FireExecute(unsigned short wEventID, unsigned char bSrcType, unsigned int dwSrcID,
                               char* pData, int nLen) {
    if (g_activeObserver != nullptr) return FireExecuteObserved(wEventID, bSrcType, dwSrcID, pData, nLen);
    return FireTwoStage(m_ExecuteEngine, wEventID, bSrcType, dwSrcID, pData, nLen);
}

bool CEventEngine::Subscibe(IEventVoteSink* pSink, unsigned short wEventID, unsigned char bSrcType,
                            unsigned int dwSrcID, const std::string& szDesc) {
    return m_VoteEngine.Subscibe(pSink, SEventKey(wEventID, bSrcType, dwSrcID), szDesc);
}

bool CEventEngine::Subscibe(IEventExecuteSink* pSink, unsigned short wEventID, unsigned char bSrcType,
                            unsigned int dwSrcID, const std::string& szDesc) {
    return m_ExecuteEngine.Subscibe(pSink, SEventKey(wEventID, bSrcType, dwSrcID), szDesc);
}

bool CEventEngine::UnSubscibe(IEventVoteSink* pSink, unsigned short wEventID, unsigned char bSrcType,
                              unsigned int dwSrcID) {
    return m_VoteEngine.UnSubscibe(pSink, SEventKey(wEventID, bSrcType, dwSrcID));
}

bool CEventEngine::UnSubscibe(IEventExecuteSink* pSink, unsigned short wEventID, unsigned char bSrcType,
                              unsigned int dwSrcID) {
    return m_ExecuteEngine.UnSubscibe(pSink, SEventKey(wEventID, bSrcType, dwSrcID));
}
