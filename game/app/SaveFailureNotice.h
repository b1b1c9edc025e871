#pragma once
// CSaveFailureNotice: tells the player, in the message dialog "UI_Com_Tips",
// that their progress cannot be saved, each time the player model reports a
// failed save (EVENT_SAVE_FAILED; the model reports a cause once, not at every
// save that fails the same way). A failure before the dialog exists (the first
// save of a start, made while the game scene is built) is kept and told by
// ShowPending once the scene is up. The log line and the runner's error line
// are the player model's; this is only the player's word of it.
// Main thread only; owns nothing but its subscription.
#include "game/core/IEventExecuteSink.h"

class IEventEngine;

class CSaveFailureNotice : public IEventExecuteSink {
public:
    static const char kText[];        // the message
    static const char kButtonText[];  // its button, which closes it

    // Subscribes to EVENT_SAVE_FAILED; false without an event engine.
    bool Start(IEventEngine* events);
    // Unsubscribes and forgets a pending notice.
    void Stop();
    // Shows a notice kept while the dialog did not exist yet.
    void ShowPending();

    void OnExecute(unsigned short wEventID, unsigned char bSrcType, unsigned int dwSrcID, char* pData,
                   int nLen) override;

private:
    bool TryShow();

    IEventEngine* m_pEvents = nullptr;
    bool m_bPending = false;
};
