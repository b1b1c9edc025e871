#include "engine/res/AsyncWorker.h"

#include "engine/app/Director.h"
#include "engine/app/Scheduler.h"

namespace engine {

AsyncWorker::AsyncWorker(std::string name) : key_("engine.AsyncWorker." + std::move(name)) {}

AsyncWorker::~AsyncWorker() { shutdown(); }

Scheduler& AsyncWorker::scheduler() {
    if (scheduler_) return *scheduler_;
    // Looked up each time: Director::reset() replaces its scheduler.
    usedDirector_ = true;
    return Director::getInstance().getScheduler();
}

void AsyncWorker::setScheduler(Scheduler* scheduler) {
    unschedule();
    scheduler_ = scheduler;
    if (!pending_.empty()) schedule();
}

void AsyncWorker::schedule() {
    scheduler().schedule([this](float) { tick(); }, this, 0.f, false, key_);
}

void AsyncWorker::unschedule() {
    // Never creates a Director just to unschedule from it, and never reaches one
    // that is gone (a worker destroyed at process exit, after the Director).
    if (scheduler_) {
        scheduler_->unschedule(key_, this);
    } else if (usedDirector_) {
        if (Director* director = Director::peekInstance()) director->getScheduler().unschedule(key_, this);
    }
}

void AsyncWorker::submit(Work work, Done done) {
    auto job = std::make_shared<Job>();
    job->work = std::move(work);
    job->done = std::move(done);
    // A timer scheduled now first fires on a later frame, so a job that starts it
    // may complete at its first pass. When the timer is already running, this
    // frame's pass may still be ahead of us: wait for the pass after it.
    // From inside our own pass, the next pass is the next frame.
    const bool fresh = ticking_ || !scheduler().isScheduled(key_, this);
    job->deliverAtPass = passes_ + (fresh ? 1 : 2);
    pending_.push_back(job);
    schedule();

    if (!job->work) {
        job->finished = true;
        return;
    }
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
    // A browser build without threads: the work runs here, on the main thread;
    // its completion still waits for a later frame, as above.
    job->work(job->cancelled);
    job->work = nullptr;
    job->finished = true;
    return;
#endif
    std::lock_guard<std::mutex> lock(mutex_);
    if (!thread_.joinable()) {
        stop_ = false;
        thread_ = std::thread([this] { threadMain(); });
    }
    queue_.push_back(std::move(job));
    ++busy_;
    wake_.notify_one();
}

void AsyncWorker::tick() {
    ++passes_;
    ticking_ = true;
    while (!pending_.empty()) {
        const std::shared_ptr<Job>& front = pending_.front();
        if (!front->finished.load() || passes_ < front->deliverAtPass) break;
        std::shared_ptr<Job> job = front;
        pending_.pop_front();
        Done done = std::move(job->done);
        job->done = nullptr;
        if (done && !job->cancelled.load()) done();
    }
    ticking_ = false;
    if (pending_.empty()) unschedule();
}

void AsyncWorker::cancelAll() {
    // Move the completions out first: a closure's destructor may re-enter.
    std::deque<std::shared_ptr<Job>> dropped;
    dropped.swap(pending_);
    for (auto& job : dropped) job->cancelled = true;
    for (auto& job : dropped) job->done = nullptr;
    unschedule();
}

void AsyncWorker::waitForWork() {
    std::unique_lock<std::mutex> lock(mutex_);
    idle_.wait(lock, [this] { return busy_ == 0; });
}

void AsyncWorker::shutdown() {
    cancelAll();
    std::thread thread;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stop_ = true;
        thread.swap(thread_);
    }
    wake_.notify_all();
    if (thread.joinable()) thread.join();
    std::lock_guard<std::mutex> lock(mutex_);
    queue_.clear();
    busy_ = 0;
    stop_ = false;
    idle_.notify_all();
}

void AsyncWorker::threadMain() {
    std::unique_lock<std::mutex> lock(mutex_);
    for (;;) {
        wake_.wait(lock, [this] { return stop_ || !queue_.empty(); });
        if (stop_) return;
        std::shared_ptr<Job> job = std::move(queue_.front());
        queue_.pop_front();
        lock.unlock();
        if (!job->cancelled.load()) job->work(job->cancelled);
        job->work = nullptr;  // its captures die here, on the worker
        job->finished = true;
        job.reset();
        lock.lock();
        --busy_;
        if (busy_ == 0) idle_.notify_all();
    }
}

}  // namespace engine
