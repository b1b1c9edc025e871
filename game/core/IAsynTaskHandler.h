#pragma once
// A task queued on the task manager (IAsynManage). Running a task calls OnPrepare,
// OnProcess and OnProcessed in that order, then OnDone, after which the manager holds
// no pointer to it (a task that owns itself may free itself in OnDone). The manager
// does not own tasks.

class IAsynTaskHandler {
public:
    virtual void OnDone() = 0;
    virtual void OnPrepare() = 0;
    virtual void OnProcess() = 0;
    virtual void OnProcessed() = 0;

protected:
    virtual ~IAsynTaskHandler() = default;
};
