#pragma once
// One background thread for slow work (reading files, network transfers) whose
// results are handed back to the main thread through the Scheduler.
//
// A job is a pair: `work` runs on the worker thread and must touch no
// main-thread state (no FileUtils instance, no caches, no Ref counting; the
// static FileUtils::readFile is fine): pass it plain data and let it fill a
// result shared with `done`. `done` runs on the main thread,
// from a Scheduler timer, always on a later frame than the submit and never
// inside submit(), and the jobs complete strictly in the order they were
// submitted (a quick job waits for a slow one submitted before it). A job with
// no work still completes that way, so callers never see a synchronous callback.
//
// Ownership: the worker owns its thread and the jobs. The `done` closures are
// always destroyed on the main thread, the `work` closures on the worker (or in
// shutdown after the join). cancelAll() and shutdown() drop every completion not
// yet delivered; work not started is skipped, and work already running can see
// its `cancelled` flag and stop early. The destructor shuts down (joins).
//
// Re-entrancy: `done` may submit new jobs (they complete on a later frame) and
// may call cancelAll(); it must not destroy the worker or change its scheduler.
// All calls are main-thread only.
//
// In a browser build without threads the work runs inside submit(), on the
// main thread; completions keep every rule above.
#include <atomic>
#include <condition_variable>
#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

class Scheduler;

class AsyncWorker {
public:
    using Work = std::function<void(const std::atomic<bool>& cancelled)>;
    using Done = std::function<void()>;

    // `name` names the worker's timer on the scheduler. The timer is keyed by
    // the worker too, so several workers (several caches in a test) may share a name.
    explicit AsyncWorker(std::string name);
    ~AsyncWorker();
    AsyncWorker(const AsyncWorker&) = delete;
    AsyncWorker& operator=(const AsyncWorker&) = delete;

    // The scheduler completions run from (not owned; it must outlive its use
    // here, or be replaced first). nullptr: the Director's, looked up each time
    // (Director::reset() makes a new one; completions pending across a reset
    // resume with the next submit). Pending completions move to the new scheduler.
    void setScheduler(Scheduler* scheduler);

    // Queues a job; the thread starts on first use (again after shutdown).
    void submit(Work work, Done done);
    // Drops every completion not yet delivered (see above).
    void cancelAll();
    // Blocks until the worker has run every job submitted so far. Completions
    // still wait for the scheduler. For tests and for code that must not race ahead.
    void waitForWork();
    // Jobs whose completion has not run yet.
    size_t pendingCount() const { return pending_.size(); }
    // Cancels everything and joins the thread.
    void shutdown();

private:
    struct Job {
        Work work;
        Done done;
        std::atomic<bool> cancelled{false};
        std::atomic<bool> finished{false};
        uint64_t deliverAtPass = 0;
    };

    Scheduler& scheduler();
    void schedule();
    void unschedule();
    void tick();
    void threadMain();

    const std::string key_;
    Scheduler* scheduler_ = nullptr;  // injected; nullptr: the Director's current one
    bool usedDirector_ = false;       // scheduled on the Director's at least once
    uint64_t passes_ = 0;             // completion passes run so far
    bool ticking_ = false;            // inside a pass
    std::deque<std::shared_ptr<Job>> pending_;  // main thread: every job not yet completed

    std::mutex mutex_;
    std::condition_variable wake_;
    std::condition_variable idle_;
    std::deque<std::shared_ptr<Job>> queue_;  // worker: jobs with work not yet started
    size_t busy_ = 0;                         // jobs queued or running on the worker
    bool stop_ = false;
    std::thread thread_;
};

}  // namespace engine
