#pragma once
// CAsynManage: the task manager (see IAsynManage). Per update, in this order:
//  1. level-2 tasks all run (newest first, as they are queued at the front); then up
//     to five level-3 tasks and one level-4 task, oldest first; level-1 tasks never run;
//  2. (no thread tasks);
//  3. each shared task array (levels 2 to 4) runs its first task; an array that is
//     then empty is freed; level-1 arrays never run;
//  4. the callbacks deferred before this step run, in order (those deferred by the
//     tasks above included).
// Owns the deferred-call records and the task arrays, not the tasks.
//
// Re-entrancy: a running task or deferred call may queue tasks, arrays and deferred
// calls; new level-2 tasks wait for the next update, new level-3/4 tasks join their
// queue (their turn comes by age), new arrays start at the next update; a call
// deferred by a task runs in step 4 of the same update, one deferred by a deferred
// call at the next update. An exception from a task or callback leaves this update
// and goes to the caller; whatever had not run yet stays queued for the next update.
// An OnEngineCallBack called from inside one does nothing.
#include <list>

#include "game/core/IAsynManage.h"

// One deferred call.
struct sDalayOneFrame {
    std::function<void(int)> pfnCallBack;
    int nParam = 0;
};

class CAsynManage : public IAsynManage {
public:
    static constexpr int kLevel3PerUpdate = 5;

    CAsynManage() = default;
    CAsynManage(const CAsynManage&) = delete;
    CAsynManage& operator=(const CAsynManage&) = delete;

    bool Create() { return true; }

    void Release() override;
    void ThrowInTask(EASYNTASKLEVEL level, IAsynTaskHandler* task) override;
    void ThrowInTaskArray(EASYNTASKLEVEL level, std::vector<IAsynTaskHandler*>* tasks) override;
    void DelayOneFrame(std::function<void(int)> callback, int argument) override;
    void OnEngineCallBack() override;

    // Tasks queued and not yet run (single tasks and array tasks; level 1 included).
    int GetPendingCount() const { return m_nPendingCount; }

    ~CAsynManage() override;

private:
    using TaskArray = std::vector<IAsynTaskHandler*>;

    void RunTask(IAsynTaskHandler* task);

    int m_nPendingCount = 0;
    std::list<IAsynTaskHandler*> m_Tasks[4];     // levels 1..4, newest at the front
    std::list<TaskArray*> m_Level1Arrays;
    std::list<TaskArray*> m_SharedArrays;         // levels 2..4, newest at the front
    std::vector<sDalayOneFrame> m_DelayCalls;
    bool m_bInUpdate = false;  // OnEngineCallBack is running
};
