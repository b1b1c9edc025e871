/*
 * Turns a failed-save event into a dialog and remembers in one flag whether a notice is still
 * owed. OnExecute and ShowPending both set that flag to the opposite of TryShow's result.
 */
#include "game/app/SaveFailureNotice.h"

#include "game/core/EventDefine.h"
#include "game/core/IEventEngine.h"
#include "game/ui/TipsInfo.h"
#include "game/ui/UIBase.h"
#include "game/ui/UIMgr.h"

const char CSaveFailureNotice::kText[] =
    "Your progress could not be saved. Please check that your device has free space.";
const char CSaveFailureNotice::kButtonText[] = "OK";

bool CSaveFailureNotice::Start(IEventEngine* events) {
    // Dropping the former subscription first keeps a second Start from leaving two. If subscribing
    // then fails, m_pEvents stays null and Stop has nothing to undo.
    Stop();
    if (!events || !events->Subscibe(this, EVENT_SAVE_FAILED, SOURCE_TYPE_SYSTEM, 0, "save failure notice"))
        return false;
    m_pEvents = events;
    return true;
}

void CSaveFailureNotice::Stop() {
    if (m_pEvents) m_pEvents->UnSubscibe(this, EVENT_SAVE_FAILED, SOURCE_TYPE_SYSTEM, 0);
    m_pEvents = nullptr;
    m_bPending = false;
}

void CSaveFailureNotice::ShowPending() {
    if (m_bPending) m_bPending = !TryShow();
}

void CSaveFailureNotice::OnExecute(unsigned short, unsigned char, unsigned int, char*, int) {
    // A flag, not a count: three failures before the dialog exists leave one notice.
    m_bPending = !TryShow();
}

bool CSaveFailureNotice::TryShow() {
    CUIBase* tips = CUIMgr::getInstance()->GetWnd("UI_Com_Tips");
    if (!tips) return false;
    sTipsInfo info;
    info.text = kText;
    info.buttonText = kButtonText;
    info.mode = TIPS_MODE_NONE;
    return tips->Show(&info, static_cast<int>(sizeof(info)));
}
