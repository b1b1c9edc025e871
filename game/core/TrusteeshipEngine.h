#pragma once
// CTrusteeshipEngine: the action channel engine (see ITrusteeshipEngine). Owns the
// actions it runs (released when they finish, when their channel is cleared, or at
// Release) and their completion callbacks.
//
// Re-entrancy: a node is taken out of its container and its callback copied before
// anything is called, so an action may finish inside OnExecute (synchronously), and
// a completion callback may run new actions or clear channels, this one included. A
// free action is released after its callback even when the callback throws.
#include <list>
#include <map>

#include "game/core/ITrusteeshipEngine.h"

struct sTrustNode {
    ITyAction* pAction = nullptr;
    unsigned char bAutoRemove = 1;
    std::function<void(void*)> pfnCallBack;
};

class CTrusteeshipEngine : public ITrusteeshipEngine {
public:
    CTrusteeshipEngine() = default;
    CTrusteeshipEngine(const CTrusteeshipEngine&) = delete;
    CTrusteeshipEngine& operator=(const CTrusteeshipEngine&) = delete;

    // IActionCall: the finishing report of an action; the others do nothing.
    void Notice(IActionCall* action, void* data) override;
    void OnExecute(void* data) override;
    void SetNoticeHandler(IActionCall* handler) override;
    void SetExecuteHandler(IActionCall* handler) override;

    int Create() override;
    void Release() override;
    void RunAutoAction(ITyAction* action, std::function<void(void*)> callback, void* data) override;
    int RunChannelAction(int channel, ITyAction* action, std::function<void(void*)> callback, void* data,
                         bool autoRemove) override;
    bool IsChannelUsed(int channel) override;
    void ClearChannel(int channel) override;

    std::size_t GetAutoActionCount() const { return m_AutoActions.size(); }

    ~CTrusteeshipEngine() override;

private:
    void ReleaseAll();

    std::list<sTrustNode> m_AutoActions;
    std::map<int, sTrustNode> m_ChannelActions;
};
