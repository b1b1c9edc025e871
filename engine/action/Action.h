#pragma once
// The base of every action: something that changes a node over time (move,
// fade, a call-back, a sequence of other actions...).
//
// Ownership: an action is a Ref. create() factories hand it to the autorelease
// pool; the ActionManager retains it while it runs; composite actions
// (Sequence, Spawn, Repeat, easings) retain their inner actions. An action
// does not retain its target (the ActionManager does, while it runs). An
// action runs on one target at a time; clone() makes a fresh copy for another.
//
// Life of an action, as the ActionManager drives it:
//   startWithTarget(node)   remembers the node and reads start values;
//   step(dt) once a frame   advances its own clock and calls update(t);
//   isDone()                true once its time has elapsed;
//   stop()                  when it is done or removed; forgets the target.
//
// Timing rules (every composite action keeps them, tests check them on exact
// frames):
//  - The dt of the frame in which an action is started counts: a DelayTime(0.5)
//    stepped at 1/60 s is done in frame 30, not 31.
//  - Elapsed time is accumulated in double precision and an interval action
//    counts as done when it is within kTimeEpsilon of its duration, so 30
//    frames of 1/60.f finish half a second whichever way the float rounding
//    went.
//  - A finishing step always ends with update(1), so every interval action
//    ends exactly at its target value.
//  - Time carries over: a Sequence hands the leftover of one action to the
//    next, a Repeat the leftover of one loop to the next; instant actions run
//    in the step whose time reaches them. A sequence therefore ends in the same
//    state whether stepped at 30 fps, 60 fps or in one large step.
//
// Re-entrancy: update() of a CallFunc or RemoveSelf may stop actions, remove
// nodes or run new actions. The ActionManager keeps the running action and its
// target alive until the step returns; a composite action compares its run id
// (getRunId) after every inner call and returns at once when the call stopped
// or restarted it, so it never starts an inner action on a stale target.
#include "engine/base/Clock.h"  // kTimeEpsilon
#include "engine/base/Ref.h"

namespace engine {

class Node;

class Action : public Ref {
public:
    static constexpr int kInvalidTag = -1;

    ~Action() override;

    // Called when the action starts running on `target`. Overrides call the base.
    virtual void startWithTarget(Node* target);
    // Called when the action ends or is removed; forgets the target.
    virtual void stop();
    virtual bool isDone() const;
    // Advances the action by `dt` seconds of its own clock.
    virtual void step(float dt);
    // Applies the state at progress `t`: 0 = start, 1 = end for finite-time
    // actions (easings may pass values slightly outside 0..1).
    virtual void update(float t);

    // A fresh, not started copy (autoreleased).
    virtual Action* clone() const = 0;
    // The action that undoes this one (autoreleased), or nullptr where that has
    // no meaning (MoveTo, CallFunc...).
    virtual Action* reverse() const { return nullptr; }

    // The node the action changes now; nullptr when not running.
    Node* getTarget() const { return target_; }
    void setTarget(Node* target) { target_ = target; }
    // The node the action was started on (kept after stop(); the manager files
    // actions under it).
    Node* getOriginalTarget() const { return originalTarget_; }
    void setOriginalTarget(Node* target) { originalTarget_ = target; }

    int getTag() const { return tag_; }
    void setTag(int tag) { tag_ = tag; }

protected:
    Action() = default;

    // Changes at every startWithTarget() and stop(). A composite action reads it
    // before calling into an inner action and returns at once when it changed:
    // the inner call (a call-back) stopped or restarted this action.
    unsigned getRunId() const { return runId_; }

    Node* target_ = nullptr;
    Node* originalTarget_ = nullptr;

private:
    int tag_ = kInvalidTag;
    unsigned runId_ = 0;
};

// An action with a known length (0 for instant actions).
class FiniteTimeAction : public Action {
public:
    float getDuration() const { return duration_; }
    void setDuration(float duration) { duration_ = duration; }

    FiniteTimeAction* clone() const override = 0;
    FiniteTimeAction* reverse() const override { return nullptr; }

protected:
    FiniteTimeAction() = default;

    float duration_ = 0.f;
};

// An action spread over its duration: step() accumulates the elapsed time and
// calls update(elapsed / duration), ending with update(1).
class ActionInterval : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    bool isDone() const override;
    void step(float dt) override;

    // Seconds elapsed since start (may exceed the duration in the last step;
    // RepeatForever reads the excess to carry it into the next loop).
    double getElapsed() const { return elapsed_; }

    ActionInterval* clone() const override = 0;
    ActionInterval* reverse() const override { return nullptr; }

protected:
    ActionInterval() = default;
    // A negative duration is taken as 0.
    void initWithDuration(float duration);

    double elapsed_ = 0.0;
    bool done_ = false;
};

// An action that happens at once: the first step calls update(1) and the action
// is done. Inside a Sequence it runs in the step whose time reaches it.
class ActionInstant : public FiniteTimeAction {
public:
    void startWithTarget(Node* target) override;
    bool isDone() const override { return done_; }
    void step(float dt) override;
    // The first call after startWithTarget marks the action done, then calls
    // execute() (so a call-back that looks at its own action already sees it
    // done); later calls do nothing until the action is started again.
    void update(float t) final;

    ActionInstant* clone() const override = 0;
    ActionInstant* reverse() const override { return nullptr; }

protected:
    ActionInstant() = default;
    // The instant's work, with the target set.
    virtual void execute() = 0;

    bool done_ = false;
};

}  // namespace engine
