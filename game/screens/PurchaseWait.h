#pragma once
// CPurchaseWait: the waiting indicator of a store purchase, for the windows that
// sell (shop, starter package). Start shows "UI_Com_NetLoding" just before the
// purchase goes to the store; the payment engine hides it when the store answers
// (Done then stops the timeout). When no answer has come kTimeoutMs later, the
// indicator goes and the message dialog says so; the purchase stays open, so a
// late answer still credits it.
//
// Owned by its window; its timer lives from Start to Done, the timeout or the
// owner's destruction. Main thread only.
#include "game/core/TimerHandler.h"

class CPurchaseWait : public TimerHandler {
public:
    static constexpr unsigned int kTimeoutMs = 60000;
    static constexpr const char* kMessage =
        "The store has not answered yet. If the purchase goes through, your coins arrive as soon as it does.";

    ~CPurchaseWait() override;

    void Start();
    void Done();
    void OnTimer(unsigned int id) override;

private:
    bool m_bWaiting = false;
};
