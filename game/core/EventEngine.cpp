#include "game/core/EventEngine.h"

bool CEventEngine::Create() { return true; }

void CEventEngine::Release() { delete this; }

template <class TTable>
bool CEventEngine::FireTwoStage(TTable& table, unsigned short wEventID, unsigned char bSrcType,
                                unsigned int dwSrcID, char* pData, int nLen) {
    if (dwSrcID != 0 && !table.Fire(SEventKey(wEventID, bSrcType, dwSrcID), pData, nLen)) return false;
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
}  // namespace

void SetEventExecuteObserver(EventExecuteObserver observer) { executeObserver() = std::move(observer); }

bool CEventEngine::FireExecute(unsigned short wEventID, unsigned char bSrcType, unsigned int dwSrcID,
                               char* pData, int nLen) {
    if (executeObserver()) executeObserver()(wEventID, bSrcType, dwSrcID, pData, nLen);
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
