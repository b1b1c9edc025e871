#pragma once
// The Director runs the game: it owns the Scheduler, the ActionManager and the
// EventDispatcher every node reaches, holds the running scene, and steps frames.
//
// The managers' references are valid until reset() (which replaces them) or
// exit: look them up through the Director each time rather than keeping them.
//
// Ownership: the Director owns its managers and a built-in null renderer; it
// retains the GLView given to setOpenGLView, the running scene and a scene
// waiting to replace it. It does not own a renderer given to setRenderer: its
// owner keeps it alive until it is replaced or reset() is called.
//
// One frame (mainLoop(dt)), in this order:
//  1. a scene waiting to replace the running one takes over: the old scene gets
//     onExit(), then cleanup(), and is released; the new one gets onEnter()
//     then onEnterTransitionDidFinish();
//  2. scheduler.update(dt), unless paused: the ActionManager steps first (it
//     is the update with the lowest priority, INT_MIN), then other updates,
//     then timers;
//  3. the running scene is visited with the current renderer (between
//     renderer.beginFrame() and renderer.endFrame());
//  4. the current autorelease pool is drained.
// So runWithScene / replaceScene take effect at the start of the next frame:
// until then getRunningScene() returns the previous scene (or nullptr).
//
// Re-entrancy: replaceScene may be called from any callback inside a frame; the
// last scene asked for wins. reset() must not be called from inside a frame.
#include <cstdint>
#include <memory>

#include "engine/base/Size.h"
#include "engine/base/Vec2.h"

namespace engine {

class ActionManager;
class EventDispatcher;
class GLView;
class Renderer;
class Scene;
class Scheduler;
class VirtualClock;

class Director {
public:
    static Director& getInstance();
    // The director if it exists (nullptr before first use and after it is
    // destroyed at exit); for destructors that must not create it.
    static Director* peekInstance();

    Scheduler& getScheduler();
    ActionManager& getActionManager();
    EventDispatcher& getEventDispatcher();

    // --- Scenes -------------------------------------------------------------------
    // Both take effect at the start of the next frame (see above).
    void runWithScene(Scene* scene);
    void replaceScene(Scene* scene);
    // The scene being shown; a scene given to runWithScene/replaceScene only
    // after the next frame has started.
    Scene* getRunningScene() const { return runningScene_; }
    // The scene waiting to take over, or nullptr.
    Scene* getNextScene() const { return nextScene_; }
    // Ends the running scene at once (onExit, cleanup, release).
    void end();

    // --- Frames --------------------------------------------------------------------
    void setAnimationInterval(double seconds);
    double getAnimationInterval() const { return animationInterval_; }
    // Stopped: step() does nothing (the app is in the background).
    void stopAnimation() { animating_ = false; }
    void startAnimation() { animating_ = true; }
    bool isAnimating() const { return animating_; }
    // Paused: frames still draw, but the scheduler (so actions and timers)
    // does not advance.
    void pause() { paused_ = true; }
    void resume() { paused_ = false; }
    bool isPaused() const { return paused_; }
    // One frame of `dt` seconds (see the order above). Runs even while the
    // animation is stopped (the host decides when to call it). A negative or
    // non-finite dt is taken as 0 (with a warning).
    void mainLoop(float dt);
    // One frame of the animation interval; when a virtual clock is installed
    // through setVirtualClock, it is advanced by the interval first. Does
    // nothing while the animation is stopped.
    void step();
    // Frames stepped since the last reset.
    uint64_t getTotalFrames() const { return totalFrames_; }
    // Seconds passed to mainLoop since the last reset.
    double getTotalTime() const { return totalTime_; }
    // Installs `clock` (not owned) as the current engine clock and remembers it,
    // so step() can advance it; nullptr restores the system clock.
    void setVirtualClock(VirtualClock* clock);
    VirtualClock* getVirtualClock() const { return virtualClock_; }

    void setDisplayStats(bool show) { displayStats_ = show; }
    bool isDisplayStats() const { return displayStats_; }

    // The render backend scenes are drawn with (not owned); nullptr restores
    // the built-in null backend, which draws nothing.
    void setRenderer(Renderer* renderer);
    Renderer& getRenderer();

    // --- View ------------------------------------------------------------------------
    // Retains the view. Without one, sizes come from a default view (640 × 1136
    // frame, 640 × 1136 design, show all).
    void setOpenGLView(GLView* view);
    GLView* getOpenGLView() const;
    // Design-resolution sizes of the current view.
    Size getWinSize() const;
    Size getVisibleSize() const;
    Vec2 getVisibleOrigin() const;

    // Back to a fresh state, for tests and restarts: drops the scenes (running
    // ones get onExit and cleanup), unschedules everything, clears the
    // managers, restores the default view, renderer, interval and animation
    // state, uninstalls a virtual clock it installed, and drains the pool.
    // Pending asynchronous texture, armature and HTTP completions are dropped
    // first (the HTTP client is shut down and made anew on next use).
    void reset();

    ~Director();
    Director(const Director&) = delete;
    Director& operator=(const Director&) = delete;

private:
    Director();
    void createManagers();
    void destroyManagers();
    void swapScenes();
    // Drops the scene waiting to take over (cleanup, release); it was never shown.
    void dropNextScene();
    const GLView& currentView() const;

    std::unique_ptr<Scheduler> scheduler_;
    std::unique_ptr<ActionManager> actionManager_;
    std::unique_ptr<EventDispatcher> eventDispatcher_;
    std::unique_ptr<Renderer> nullRenderer_;
    Renderer* renderer_ = nullptr;
    GLView* view_ = nullptr;           // retained
    GLView* defaultView_ = nullptr;    // retained, used while view_ is null

    Scene* runningScene_ = nullptr;    // retained
    Scene* nextScene_ = nullptr;       // retained
    VirtualClock* virtualClock_ = nullptr;
    double virtualSeconds_ = 0.0;  // intervals stepped since the clock was installed

    double animationInterval_ = 1.0 / 60.0;
    bool animating_ = true;
    bool paused_ = false;
    bool displayStats_ = false;
    bool inFrame_ = false;
    uint64_t totalFrames_ = 0;
    double totalTime_ = 0.0;
};

}  // namespace engine
