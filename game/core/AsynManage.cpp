#include "game/core/AsynManage.h"

#include <algorithm>
#include <initializer_list>
#include <iterator>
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
    // An array queued twice would be advanced twice per update and freed while the
    // other entry still points to it.
    for (const std::list<TaskArray*>* queued : {&m_Level1Arrays, &m_SharedArrays}) {
        if (std::find(queued->begin(), queued->end(), tasks) != queued->end()) return;
    }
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

namespace {
// Runs `undo` when the scope is left, also by an exception.
template <class F>
struct OnExit {
    F undo;
    ~OnExit() { undo(); }
};
template <class F>
OnExit<F> MakeOnExit(F f) {
    return OnExit<F>{std::move(f)};
}
}  // namespace

void CAsynManage::OnEngineCallBack() {
    // A nested update (from a task or a deferred call) would free arrays and records
    // the walks below stand on; it does nothing.
    if (m_bInUpdate) return;
    m_bInUpdate = true;
    auto done = MakeOnExit([this] { m_bInUpdate = false; });

    // 1. Single tasks. The level-2 list is taken over whole, so a level-2 task queued by
    //    one of them lands in the fresh list and runs next update instead of being
    //    emptied away unrun. If a task throws, the ones not yet run go back behind any
    //    queued meanwhile (they are older), so nothing is lost.
    {
        std::list<IAsynTaskHandler*> level2;
        level2.swap(m_Tasks[1]);
        auto keep = MakeOnExit([&] { m_Tasks[1].splice(m_Tasks[1].end(), level2); });
        while (!level2.empty()) {
            IAsynTaskHandler* task = level2.front();
            level2.pop_front();
            RunTask(task);
        }
    }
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

    // 4. Deferred calls: the whole list is taken over now, so calls deferred by these
    //    callbacks land in the fresh list and wait for the next update. If a callback
    //    throws, the ones after it go back to the front of the list, in order.
    std::vector<sDalayOneFrame> due;
    due.swap(m_DelayCalls);
    std::size_t next = 0;
    auto keep = MakeOnExit([&] {
        if (next < due.size()) {
            m_DelayCalls.insert(m_DelayCalls.begin(), std::make_move_iterator(due.begin() + next),
                                std::make_move_iterator(due.end()));
        }
    });
    while (next < due.size()) {
        sDalayOneFrame& record = due[next++];
        if (record.pfnCallBack) record.pfnCallBack(record.nParam);
    }
}
