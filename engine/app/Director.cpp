#include "engine/app/Director.h"

#include <climits>
#include <cmath>

#include "engine/action/ActionManager.h"
#include "engine/app/GLView.h"
#include "engine/app/Scheduler.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/event/EventDispatcher.h"
#include "engine/net/HttpClient.h"
#include "engine/res/ArmatureDataManager.h"
#include "engine/res/TextureCache.h"
#include "engine/render/Renderer.h"
#include "engine/scene/Scene.h"

namespace engine {

namespace {
Director* g_instance = nullptr;

// Ends a scene that was shown: exit (if entered), cleanup, release.
void retireScene(Scene* scene) {
    if (!scene) return;
    if (scene->isRunning()) scene->onExit();
    scene->cleanup();
    scene->release();
}
}  // namespace

Director& Director::getInstance() {
    static Director instance;
    return instance;
}

Director* Director::peekInstance() { return g_instance; }

Director::Director() {
    // The process-wide pool must outlive the director (it is destroyed in
    // reverse order of construction), so make sure it exists first.
    (void)AutoreleasePool::current();
    nullRenderer_ = std::make_unique<NullRenderer>();
    renderer_ = nullRenderer_.get();
    defaultView_ = GLView::create("default");
    defaultView_->retain();
    createManagers();
    g_instance = this;
}

Director::~Director() {
    retireScene(runningScene_);
    runningScene_ = nullptr;
    dropNextScene();
    if (virtualClock_ && &Clock::current() == virtualClock_) Clock::setCurrent(nullptr);
    g_instance = nullptr;
    destroyManagers();
    if (view_) view_->release();
    defaultView_->release();
}

void Director::createManagers() {
    scheduler_ = std::make_unique<Scheduler>();
    actionManager_ = std::make_unique<ActionManager>();
    eventDispatcher_ = std::make_unique<EventDispatcher>();
    ActionManager* actions = actionManager_.get();
    // Actions step before every other update and timer of the frame.
    scheduler_->scheduleUpdate(actions, INT_MIN, false, [actions](float dt) { actions->update(dt); });
}

void Director::destroyManagers() {
    // Actions first: releasing their targets may free nodes, whose destructors
    // still reach the scheduler and the dispatcher.
    actionManager_.reset();
    eventDispatcher_.reset();
    scheduler_.reset();
}

Scheduler& Director::getScheduler() { return *scheduler_; }
ActionManager& Director::getActionManager() { return *actionManager_; }
EventDispatcher& Director::getEventDispatcher() { return *eventDispatcher_; }

// --- Scenes ------------------------------------------------------------------------

void Director::runWithScene(Scene* scene) {
    if (runningScene_ || nextScene_)
        logMessage(LogLevel::Warning, "Director::runWithScene: a scene is already shown; replacing it");
    replaceScene(scene);
}

void Director::replaceScene(Scene* scene) {
    if (!scene) {
        logMessage(LogLevel::Error, "Director::replaceScene: null scene ignored");
        return;
    }
    if (scene == nextScene_) return;
    // Asked for a newer scene before the previous request took effect: the
    // older one is never shown.
    dropNextScene();
    if (scene == runningScene_) return;
    scene->retain();
    nextScene_ = scene;
}

void Director::swapScenes() {
    Scene* next = nextScene_;
    nextScene_ = nullptr;
    Scene* old = runningScene_;
    runningScene_ = next;
    retireScene(old);
    // The old scene's exit may have asked for yet another scene; it waits for
    // the next frame, like any other request.
    if (runningScene_ == next && next) {
        next->onEnter();
        if (next->isRunning()) next->onEnterTransitionDidFinish();
    }
}

void Director::dropNextScene() {
    if (!nextScene_) return;
    nextScene_->cleanup();
    nextScene_->release();
    nextScene_ = nullptr;
}

void Director::end() {
    dropNextScene();
    Scene* old = runningScene_;
    runningScene_ = nullptr;
    retireScene(old);
}

// --- Frames ------------------------------------------------------------------------

void Director::setAnimationInterval(double seconds) {
    if (!(seconds > 0.0) || !std::isfinite(seconds)) {
        logf(LogLevel::Error, "Director::setAnimationInterval: %g refused (must be > 0)", seconds);
        return;
    }
    animationInterval_ = seconds;
}

void Director::mainLoop(float dt) {
    if (inFrame_) {
        logMessage(LogLevel::Error, "Director::mainLoop called from inside a frame; ignored");
        return;
    }
    if (!(dt >= 0.f) || !std::isfinite(dt)) {
        // A clock that jumped back (or a broken host) must not run actions backwards.
        logf(LogLevel::Warning, "Director::mainLoop: frame time %g treated as 0", dt);
        dt = 0.f;
    }
    inFrame_ = true;
    if (nextScene_) swapScenes();
    if (!paused_) scheduler_->update(dt);
    Renderer& renderer = getRenderer();
    renderer.beginFrame(getWinSize());
    if (runningScene_) runningScene_->visit(renderer, AffineTransform::identity());
    renderer.endFrame();
    AutoreleasePool::drainCurrent();
    ++totalFrames_;
    totalTime_ += dt;
    inFrame_ = false;
}

void Director::step() {
    if (!animating_) return;
    if (virtualClock_ && &Clock::current() == virtualClock_) {
        // Advance by whole microseconds without drifting: the clock gets the
        // rounded total of the intervals stepped so far.
        const int64_t before = std::llround(virtualSeconds_ * 1e6);
        virtualSeconds_ += animationInterval_;
        virtualClock_->advanceMicros(std::llround(virtualSeconds_ * 1e6) - before);
    }
    mainLoop(static_cast<float>(animationInterval_));
}

void Director::setVirtualClock(VirtualClock* clock) {
    virtualClock_ = clock;
    virtualSeconds_ = 0.0;
    Clock::setCurrent(clock);
}

void Director::setRenderer(Renderer* renderer) { renderer_ = renderer ? renderer : nullRenderer_.get(); }

Renderer& Director::getRenderer() { return *renderer_; }

// --- View ----------------------------------------------------------------------------

void Director::setOpenGLView(GLView* view) {
    if (view == view_) return;
    if (view) view->retain();
    if (view_) view_->release();
    view_ = view;
}

GLView* Director::getOpenGLView() const { return view_; }

const GLView& Director::currentView() const { return view_ ? *view_ : *defaultView_; }

Size Director::getWinSize() const { return currentView().getDesignResolutionSize(); }

Size Director::getVisibleSize() const { return currentView().getVisibleSize(); }

Vec2 Director::getVisibleOrigin() const { return currentView().getVisibleOrigin(); }

// --- Reset -----------------------------------------------------------------------------

void Director::reset() {
    if (inFrame_) {
        logMessage(LogLevel::Error, "Director::reset called from inside a frame; ignored");
        return;
    }
    // Asynchronous loads complete through timers on the scheduler dropped below;
    // drop them first so no callback outlives the objects it was given.
    TextureCache::getInstance().unbindAllImageAsync();
    ArmatureDataManager::getInstance().unbindAllAsync();
    HttpClient::destroyInstance();
    end();
    // Fresh managers; the old ones are destroyed after the new ones are in
    // place, so nodes freed by them reach live managers from their destructors.
    auto oldActions = std::move(actionManager_);
    auto oldDispatcher = std::move(eventDispatcher_);
    auto oldScheduler = std::move(scheduler_);
    createManagers();
    oldActions.reset();
    oldDispatcher.reset();
    oldScheduler.reset();

    setOpenGLView(nullptr);
    defaultView_->release();
    defaultView_ = GLView::create("default");
    defaultView_->retain();
    renderer_ = nullRenderer_.get();
    if (virtualClock_ && &Clock::current() == virtualClock_) Clock::setCurrent(nullptr);
    virtualClock_ = nullptr;
    virtualSeconds_ = 0.0;
    animationInterval_ = 1.0 / 60.0;
    animating_ = true;
    paused_ = false;
    displayStats_ = false;
    totalFrames_ = 0;
    totalTime_ = 0.0;
    AutoreleasePool::drainCurrent();
}

}  // namespace engine
