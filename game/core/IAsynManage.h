#pragma once
// The task manager: queued tasks run a few per update, and one-shot callbacks deferred
// to the next update. Created by the service core; the client global's update calls
// OnEngineCallBack last, after the frame listener and the timer axis.
#include <functional>
#include <vector>

#include "game/core/IAsynTaskHandler.h"

// How a queued task is run.
enum EASYNTASKLEVEL {
    EASYNTASKLEVEL_1 = 1,  // kept, never run
    EASYNTASKLEVEL_2 = 2,  // all of them at the next update (arrays: one task per update)
    EASYNTASKLEVEL_3 = 3,  // five per update, oldest first (arrays: as level 2)
    EASYNTASKLEVEL_4 = 4,  // one per update, oldest first (arrays: as level 2)
};

class IAsynManage {
public:
    // Frees the manager (and the task arrays it still holds; not the tasks).
    virtual void Release() = 0;
    // Queues a single task; a null task or an unknown level is ignored.
    virtual void ThrowInTask(EASYNTASKLEVEL level, IAsynTaskHandler* task) = 0;
    // Queues a caller-made array (new-allocated; the manager frees it once it has run
    // every task): one task runs per update. Level 1 keeps it unrun; levels 2 to 4 share
    // one array list. An empty array, a null one, one already queued or an unknown level
    // is ignored.
    virtual void ThrowInTaskArray(EASYNTASKLEVEL level, std::vector<IAsynTaskHandler*>* tasks) = 0;
    // Calls callback(argument) in the last step of the next OnEngineCallBack: one made
    // from another deferred call runs at the update after it; one made from a task
    // runs after the tasks of that same update.
    virtual void DelayOneFrame(std::function<void(int)> callback, int argument) = 0;
    // The per-update step.
    virtual void OnEngineCallBack() = 0;

    virtual ~IAsynManage() = default;
};
