/*
 * Pairs the waiting indicator with a one-minute timer, using m_bWaiting to remember whether that
 * timer is set. Start sets both, and Done or the timeout ends the wait.
 */
#include "game/screens/PurchaseWait.h"

#include "game/core/ITimerAxis.h"
#include "game/screens/ScreenAccess.h"
#include "game/ui/TipsInfo.h"
#include "game/ui/UIBase.h"

namespace {
constexpr unsigned int kTimer = 1;
const char* const kIndicator = "UI_Com_NetLoding";
}  // namespace

// The timer was set with this object as its handler, so it has to be killed before the object
// goes.
CPurchaseWait::~CPurchaseWait() { Done(); }

void CPurchaseWait::Start() {
    // The indicator is shown first: the store may answer from inside the request.
    if (!screens::ShowWnd(kIndicator, nullptr)) return;
    ITimerAxis* timers = screens::Timers();
    if (!timers) return;
    if (m_bWaiting) timers->KillTimer(kTimer, this);  // a second purchase waits afresh
    m_bWaiting = timers->SetTimer(kTimer, kTimeoutMs, this, 1, "CPurchaseWait") != 0;
}

void CPurchaseWait::Done() {
    if (!m_bWaiting) return;
    m_bWaiting = false;
    if (ITimerAxis* timers = screens::Timers()) timers->KillTimer(kTimer, this);
}

void CPurchaseWait::OnTimer(unsigned int id) {
    if (id != kTimer) return;
    Done();
    CUIBase* indicator = screens::FindWnd(kIndicator);
    // An indicator that is already gone means the wait ended another way, so no message is shown.
    if (!indicator || !indicator->IsVisable()) return;
    indicator->Hide();
    sTipsInfo info;
    info.text = kMessage;
    info.buttonText = "OK";
    info.mode = TIPS_MODE_NONE;
    screens::ShowWnd("UI_Com_Tips", &info);
}
