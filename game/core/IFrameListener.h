#pragma once
// The frame listener: an ordered list of IEngineHandler objects called once per update,
// in subscription order. Created by the service core; the client global's update calls
// OnFrame first, before the timer axis and the task manager.
#include "game/core/IEngineHandler.h"

class IFrameListener {
public:
    // 1; empties the list.
    virtual int Create() = 0;
    // Empties the list and frees the listener.
    virtual void Release() = 0;
    // 1 when appended, 0 when the handler is already subscribed (or null).
    virtual int SubEngineCallBack(IEngineHandler* handler) = 0;
    // Removes the handler; while it is being called it is only marked, and freed when
    // its call returns. A handler that is not subscribed is ignored.
    virtual void UnSubEngineCallBack(IEngineHandler* handler) = 0;
    // Calls every handler with dt.
    virtual void OnFrame(float dt) = 0;

    virtual ~IFrameListener() = default;
};
