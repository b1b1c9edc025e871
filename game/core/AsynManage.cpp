#include "game/core/AsynManage.h"

#include <utility>

CAsynManage::~CAsynManage() {
    for (TaskArray* tasks : m_Level1Arrays) delete tasks;
    for (TaskArray* tasks : m_SharedArrays) delete tasks;
}

void CAsynManage::Release() { delete this; }

void CAsynManage::ThrowInTask(EASYNTASKLEVEL level, IAsynTaskHandler* task) {
    if (task == nullptr || level < EASYNTASKLEVEL_1 || level > EASYNTASKLEVEL_4) return;
    m_Tasks[level - 1].push_front(task);
    ++m_nPendingCount;
}

void CAsynManage::ThrowInTaskArray(EASYNTASKLEVEL level, std::vector<IAsynTaskHandler*>* tasks) {
    if (tasks == nullptr || tasks->empty() || level < EASYNTASKLEVEL_1 || level > EASYNTASKLEVEL_4) return;
    (level == EASYNTASKLEVEL_1 ? m_Level1Arrays : m_SharedArrays).push_front(tasks);
    m_nPendingCount += static_cast<int>(tasks->size());
}

void CAsynManage::DelayOneFrame(std::function<void(int)> callback, int argument) {
    sDalayOneFrame record;
    record.pfnCallBack = std::move(callback);
    record.nParam = argument;
    m_DelayCalls.push_back(std::move(record));
}

void CAsynManage::RunTask(IAsynTaskHandler* task) {
    --m_nPendingCount;
    task->OnPrepare();
    task->OnProcess();
    task->OnProcessed();
    task->OnDone();
}

void CAsynManage::OnEngineCallBack() {
    // Deferred calls due now are those made before this update: anything deferred by
    // the tasks below or by these calls themselves waits for the next update.
    std::vector<sDalayOneFrame> due;
    due.swap(m_DelayCalls);

    // 1. Single tasks. Level 2 is taken over whole, so tasks it queues run next time.
    std::list<IAsynTaskHandler*> level2;
    level2.swap(m_Tasks[1]);
    for (IAsynTaskHandler* task : level2) RunTask(task);
    for (int i = 0; i < kLevel3PerUpdate && !m_Tasks[2].empty(); ++i) {
        IAsynTaskHandler* task = m_Tasks[2].back();
        m_Tasks[2].pop_back();
        RunTask(task);
    }
    if (!m_Tasks[3].empty()) {
        IAsynTaskHandler* task = m_Tasks[3].back();
        m_Tasks[3].pop_back();
        RunTask(task);
    }

    // 2. Thread tasks: none on this platform.

    // 3. Shared task arrays advance one task each. Arrays queued while this runs go to
    //    the front, behind the walk, and start next update.
    for (auto it = m_SharedArrays.begin(); it != m_SharedArrays.end();) {
        TaskArray* tasks = *it;
        IAsynTaskHandler* task = tasks->front();
        tasks->erase(tasks->begin());
        if (tasks->empty()) {
            delete tasks;
            it = m_SharedArrays.erase(it);
        } else {
            ++it;
        }
        RunTask(task);
    }

    // 4. Deferred calls.
    for (sDalayOneFrame& record : due) {
        if (record.pfnCallBack) record.pfnCallBack(record.nParam);
    }
}
