#pragma once
// Plays the movements of one armature: which movement runs, how far it is,
// and the frame events and movement events it reaches, in time order.
//
// Time. Each Armature::update(dt) advances the movement by dt × speed scale
// seconds. A movement of `duration` frames at `fps` frames per second lasts
// duration / fps seconds. A frame event on frame f fires in the first update
// at which the movement's time in the current loop reaches f / fps (within
// kTimeEpsilon), exactly once per loop. An update that jumps over several
// frames (a slow frame, a large speed scale) fires every event it passed, in
// frame order (ties in file order), and, for a looping movement, every loop it
// passed: the events of loop 1, LOOP_COMPLETE, the events of loop 2, ... The
// leftover time carries into the next loop, so the events land on the same
// virtual times at 30 fps, 60 fps or in one large step.
//
// Events, all delivered from update(), never from the calls below:
//  - START, in the first update after play(), before the movement's events;
//  - frame events, as above; an event on frame 0 fires at the start of each
//    loop, one on the last frame (== duration) at its end, before LOOP_COMPLETE;
//  - LOOP_COMPLETE at the end of each loop of a looping movement;
//  - COMPLETE when a movement that does not loop reaches its end; it then stops
//    there (isComplete(), not playing) and shows its picture still.
//
// Unknown movement names are logged once per animation and name and change
// nothing (whatever was playing goes on).
//
// Ownership: owned by its Armature, which outlives it; it keeps copies of the
// movement data, so unloading the armature file does not disturb a playing one.
//
// Re-entrancy: callbacks may call play, stop, pause, resume, setSpeedScale, set
// or clear the callbacks (the running one is a copy), and remove or release the
// armature (it is kept alive until the update returns). After a callback that
// played, stopped, paused or took the armature out of the running scene, the
// rest of that update is dropped: a new play starts on the next update, and a
// paused (or removed and re-added) movement continues where it was, with the
// events it already passed still to fire, in order.
#include <cstdint>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace engine {

class Armature;
class Bone;

// A frame event of a movement.
struct FrameEventData {
    int frame = 0;           // 0 … the movement's duration
    std::string name;
    std::string bone;        // "" for the armature as a whole
};

// One movement as the armature file describes it.
struct MovementData {
    std::string name;
    int duration = 1;        // frames, >= 1
    bool loop = false;
    std::string display;     // the picture while it plays ("" = the armature's default)
    std::vector<FrameEventData> events;  // sorted by frame, ties in file order
};

enum class MovementEventType { START, COMPLETE, LOOP_COMPLETE };

class ArmatureAnimation {
public:
    // bone: the event's bone, or nullptr when it names none. originFrameIndex is
    // the event's frame; currentFrameIndex the frame the movement is at when it
    // is delivered (later than the origin when the update jumped past it).
    using FrameEventCallback =
        std::function<void(Bone* bone, const std::string& eventName, int originFrameIndex, int currentFrameIndex)>;
    using MovementEventCallback =
        std::function<void(Armature* armature, MovementEventType type, const std::string& movementID)>;

    ArmatureAnimation(Armature* armature, double frameRate, std::vector<MovementData> movements);
    ArmatureAnimation(const ArmatureAnimation&) = delete;
    ArmatureAnimation& operator=(const ArmatureAnimation&) = delete;

    // --- Playing ------------------------------------------------------------------
    // Starts `movementName` from its first frame (again, if it is the one
    // playing). durationTo, the blend into the new movement in frames, is
    // accepted for the callers' sake and ignored: the picture switches at once.
    // loop < 0: the movement's own setting; 0: play once; > 0: loop for ever.
    void play(const std::string& movementName, int durationTo = -1, int loop = -1);
    // The n-th movement in file order; out of range is logged and does nothing.
    void playWithIndex(int index, int durationTo = -1, int loop = -1);
    // Ends the movement where it is, without an event. play() starts again.
    void stop();
    // Holds time still (no events) until resume().
    void pause();
    void resume();
    // Multiplies the time of each update; 1 by default. A negative or
    // non-finite scale is logged and taken as 0.
    void setSpeedScale(float scale);
    float getSpeedScale() const { return speedScale_; }

    // --- State -------------------------------------------------------------------
    bool isPlaying() const { return playing_; }
    bool isPaused() const { return paused_; }
    // True once a movement that does not loop reached its end.
    bool isComplete() const { return complete_; }
    // The movement last started ("" before any).
    const std::string& getCurrentMovementID() const { return movementName_; }
    // The frame the movement is at (0 … duration).
    int getCurrentFrameIndex() const;
    // Seconds into the current loop.
    double getCurrentTime() const { return time_; }
    // Loops completed since play().
    int getLoopCount() const { return loopsDone_; }
    bool isLooping() const { return loop_; }
    double getFrameRate() const { return frameRate_; }

    // --- Data -----------------------------------------------------------------------
    int getMovementCount() const { return static_cast<int>(movements_.size()); }
    const MovementData* getMovementData(const std::string& name) const;
    const std::vector<MovementData>& getMovements() const { return movements_; }

    // --- Callbacks ------------------------------------------------------------------
    void setFrameEventCallFunc(FrameEventCallback callback) { frameCallback_ = std::move(callback); }
    void setMovementEventCallFunc(MovementEventCallback callback) { movementCallback_ = std::move(callback); }

    // Advances by dt seconds (scaled); called by the armature's update.
    void update(float dt);

private:
    void start(const MovementData& movement, int loop);
    // Each returns false when the callback played, stopped or paused, so the
    // update must end.
    bool emitMovement(MovementEventType type, uint64_t generation);
    bool emitFrame(const FrameEventData& event, uint64_t generation);
    bool interrupted(uint64_t generation) const;

    Armature* armature_;
    double frameRate_;
    std::vector<MovementData> movements_;
    std::set<std::string> warnedNames_;

    const MovementData* current_ = nullptr;
    std::string movementName_;
    double time_ = 0.0;        // seconds into the current loop
    size_t nextEvent_ = 0;     // first event of this loop not yet fired
    int loopsDone_ = 0;
    bool loop_ = false;
    bool playing_ = false;
    bool paused_ = false;
    bool complete_ = false;
    bool started_ = false;     // START delivered for the current play
    uint64_t generation_ = 0;  // bumped by play and stop
    float speedScale_ = 1.f;

    FrameEventCallback frameCallback_;
    MovementEventCallback movementCallback_;
};

}  // namespace engine
