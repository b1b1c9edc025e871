#pragma once
// The process-wide store of skeletal-animation data, read from our armature
// files, with synchronous and asynchronous loading.
//
// Armature file (JSON, ours; other keys are kept for the animation player;
// engine/anim/Armature.h describes how each key is played):
//   { "version": 1,
//     "sheets": ["ani_logo.plist"],           optional: sprite sheets the displays
//                                             use, relative to the file's folder,
//                                             loaded into the SpriteFrameCache
//     "armatures": [                          one or more
//       { "name": "ani_logo",                 non-empty, unique in the file
//         "frameRate": 60,                    optional, frames per second (> 0,
//                                             at most kMaxFrameRate)
//         "bones": [                          may be empty
//           { "name": "body",                 non-empty, unique in the armature
//             "parent": "",                   optional: an earlier bone's name
//             "display": "logo.png" } ],      optional: a sprite frame name
//         "animations": [                     the "movements"
//           { "name": "play",                 non-empty, unique in the armature
//             "duration": 60,                 frames, 1 … 2^31 − 1
//             "loop": false,                  optional (false)
//             "display": "logo_play.png",     optional: the picture shown while
//                                             it plays (a sprite frame name or an
//                                             image file)
//             "events": [                     optional: frame events, by frame
//               { "frame": 30, "name": "end",
//                 "bone": "body" } ] } ] } ] } optional: a bone of the armature
// Defaults are filled in when a file is read, so the stored data always has
// "frameRate", each bone "parent" and "display", each animation "loop",
// "display" and "events", and each event "bone" ("" when not given; an event
// frame lies in 0 … duration).
//
// Ownership: the manager keeps the parsed data; getters return pointers valid
// until the file is removed or replaced. An armature name loaded again by a later
// file replaces the earlier one; removing a file removes only the armatures it
// still owns, and the sheets it loaded.
//
// Asynchronous loads read and parse the file on a worker thread; the callback
// runs on the main thread, from the scheduler, on a later frame and in request
// order, with the fraction (0 … 1] of the async requests of the current batch
// completed so far (a batch ends when none is pending). A missing or invalid
// file gives a message naming it, and its callback still runs, so a preparation
// chain never hangs. Callbacks may start more loads. Main thread only.
#include <functional>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "engine/res/AsyncWorker.h"

namespace engine {

class Scheduler;

class ArmatureDataManager {
public:
    static ArmatureDataManager& getInstance();
    ArmatureDataManager();
    ~ArmatureDataManager();
    ArmatureDataManager(const ArmatureDataManager&) = delete;
    ArmatureDataManager& operator=(const ArmatureDataManager&) = delete;

    // Where async completions run (not owned); nullptr: the Director's.
    void setScheduler(Scheduler* scheduler) { worker_.setScheduler(scheduler); }

    // Loads the file (resolved through FileUtils) unless it is loaded already;
    // false with a message when it is missing or invalid.
    bool addArmatureFileInfo(const std::string& file);
    void addArmatureFileInfoAsync(const std::string& file, std::function<void(float percent)> callback);
    void removeArmatureFileInfo(const std::string& file);
    bool isArmatureFileLoaded(const std::string& file) const { return files_.count(file) != 0; }

    // Drops every async callback not yet run.
    void unbindAllAsync();
    size_t getPendingAsyncCount() const { return worker_.pendingCount(); }
    // Blocks until the worker has parsed every requested file. For tests.
    void waitForAsyncLoads() { worker_.waitForWork(); }

    // The armature object (see the format above), or nullptr.
    const nlohmann::json* getArmatureData(const std::string& armatureName) const;
    // One of its animations, or nullptr.
    const nlohmann::json* getAnimationData(const std::string& armatureName, const std::string& animation) const;
    std::vector<std::string> getArmatureNames() const;

    // Drops all data (and the sheets the files loaded).
    void removeAll();

    // Reads and checks one armature document, filling in defaults; on failure
    // false and, when `error` is given, what is wrong and where. Pure: safe on
    // any thread.
    static bool parseArmatureFile(const std::string& text, nlohmann::json& out, std::string* error);
    // The highest frame rate a file may give: a frame stays far longer than the
    // player's time tolerance, so every loop of a movement takes time (at 10^5
    // frames a second a one-frame loop took none, and an update never ended).
    static constexpr double kMaxFrameRate = 1000.0;

private:
    struct FileInfo {
        std::vector<std::string> armatures;
        std::vector<std::string> sheets;
    };
    struct Armature {
        nlohmann::json data;
        std::string file;
    };
    // Stores a parsed document under `file` (its full path is `fullPath`).
    void install(const std::string& file, const std::string& fullPath, nlohmann::json&& doc);
    void completeAsync(const std::function<void(float)>& callback);

    std::map<std::string, FileInfo> files_;
    std::map<std::string, Armature> armatures_;
    int batchRequested_ = 0;
    int batchDone_ = 0;
    AsyncWorker worker_;
};

}  // namespace engine
