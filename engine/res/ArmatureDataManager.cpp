/*
 * Turns armature JSON into checked, default-filled documents and keeps them in two linked maps:
 * files_ lists what each file brought in, armatures_ holds each armature's data with the name of
 * its owning file. Text passes through parseArmatureFile, which needs no manager state and so can
 * run on the worker, and then install, which changes both maps on the main thread. The synchronous
 * and asynchronous loads share this path; the asynchronous one ends in completeAsync, which keeps
 * the batch counters. Getters index the stored data without checking, relying on the validation
 * done before install.
 */
#include "engine/res/ArmatureDataManager.h"

#include <algorithm>
#include <cstdint>
#include <memory>
#include <set>

#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/res/FileUtils.h"
#include "engine/res/SpriteFrameCache.h"

namespace engine {

using nlohmann::json;

namespace {

// Returns false whatever happens, so a check can report and leave in one statement; a null error
// just drops the text.
bool fail(std::string* error, const std::string& what) {
    if (error) *error = what;
    return false;
}

bool nonEmptyString(const json& j, const char* key) {
    auto it = j.find(key);
    return it != j.end() && it->is_string() && !it->get<std::string>().empty();
}

// Edits anim in place while checking it, so a failure can leave it half filled; parseArmatureFile
// then discards the whole document. The bones set must already be complete, because an event may
// name any bone.
bool checkAnimation(json& anim, const std::string& where, const std::set<std::string>& bones, std::string* error) {
    if (!anim.is_object() || !nonEmptyString(anim, "name")) return fail(error, where + ": an animation needs a name");
    const std::string at = where + ", animation '" + anim["name"].get<std::string>() + "'";
    auto duration = anim.find("duration");
    // The player keeps durations as int.
    if (duration == anim.end() || !duration->is_number_integer() || duration->get<int64_t>() < 1 ||
        duration->get<int64_t>() > INT32_MAX)
        return fail(error, at + ": \"duration\" must be a whole number of frames, 1 … " + std::to_string(INT32_MAX));
    // Also the upper limit for event frames below. The integer test goes by JSON type, so 60
    // passes but 60.0 is refused.
    const int64_t frames = duration->get<int64_t>();
    if (!anim.contains("loop")) anim["loop"] = false;
    if (!anim["loop"].is_boolean()) return fail(error, at + ": \"loop\" must be true or false");
    if (!anim.contains("display")) anim["display"] = "";
    if (!anim["display"].is_string()) return fail(error, at + ": \"display\" must be a string");
    if (!anim.contains("events")) anim["events"] = json::array();
    if (!anim["events"].is_array()) return fail(error, at + ": \"events\" must be an array");
    for (json& ev : anim["events"]) {
        if (!ev.is_object() || !nonEmptyString(ev, "name")) return fail(error, at + ": an event needs a name");
        if (!ev.contains("bone")) ev["bone"] = "";
        if (!ev["bone"].is_string() ||
            (!ev["bone"].get<std::string>().empty() && !bones.count(ev["bone"].get<std::string>())))
            return fail(error, at + ": event '" + ev["name"].get<std::string>() + "' names no bone of the armature");
        // Both ends count: with a duration of 60, frames 0 and 60 are accepted and 61 is refused.
        auto frame = ev.find("frame");
        if (frame == ev.end() || !frame->is_number_integer() || frame->get<int64_t>() < 0 ||
            frame->get<int64_t>() > frames)
            return fail(error, at + ": event '" + ev["name"].get<std::string>() + "' needs a frame in 0 … " +
                                   std::to_string(frames));
    }
    return true;
}

bool checkArmature(json& arm, std::string* error) {
    if (!arm.is_object() || !nonEmptyString(arm, "name")) return fail(error, "an armature needs a name");
    const std::string at = "armature '" + arm["name"].get<std::string>() + "'";
    if (!arm.contains("frameRate")) arm["frameRate"] = 60;
    if (!arm["frameRate"].is_number() || !(arm["frameRate"].get<double>() > 0) ||
        arm["frameRate"].get<double>() > ArmatureDataManager::kMaxFrameRate)
        return fail(error, at + ": \"frameRate\" must be a number above 0 and at most " +
                               std::to_string(static_cast<int>(ArmatureDataManager::kMaxFrameRate)));

    if (!arm.contains("bones")) arm["bones"] = json::array();
    if (!arm["bones"].is_array()) return fail(error, at + ": \"bones\" must be an array");
    std::set<std::string> bones;
    for (json& bone : arm["bones"]) {
        if (!bone.is_object() || !nonEmptyString(bone, "name")) return fail(error, at + ": a bone needs a name");
        const std::string name = bone["name"].get<std::string>();
        if (!bone.contains("parent")) bone["parent"] = "";
        if (!bone.contains("display")) bone["display"] = "";
        if (!bone["parent"].is_string() || !bone["display"].is_string())
            return fail(error, at + ", bone '" + name + "': \"parent\" and \"display\" must be strings");
        // The parent is looked up before this bone's own name is inserted, so a bone cannot be its
        // own parent. Since a parent must come earlier in the array, cycles are impossible and one
        // forward walk meets parents before their children.
        const std::string parent = bone["parent"].get<std::string>();
        if (!parent.empty() && !bones.count(parent))
            return fail(error, at + ", bone '" + name + "': parent '" + parent + "' is not an earlier bone");
        if (!bones.insert(name).second) return fail(error, at + ": bone '" + name + "' appears twice");
    }

    // Unlike "bones", this key has no default: a missing array is an error, though an empty one
    // passes.
    auto anims = arm.find("animations");
    if (anims == arm.end() || !anims->is_array()) return fail(error, at + ": \"animations\" must be an array");
    std::set<std::string> names;
    for (json& anim : *anims) {
        if (!checkAnimation(anim, at, bones, error)) return false;
        if (!names.insert(anim["name"].get<std::string>()).second)
            return fail(error, at + ": animation '" + anim["name"].get<std::string>() + "' appears twice");
    }
    return true;
}

}  // namespace

ArmatureDataManager& ArmatureDataManager::getInstance() {
    Director::getInstance();  // outlives the manager (see TextureCache)
    static ArmatureDataManager instance;
    return instance;
}

ArmatureDataManager::ArmatureDataManager() : worker_("ArmatureDataManager") {}

// Stops the worker while the maps still exist, since queued completions hold this pointer. The
// worker's own destructor shuts down again, which then finds nothing left to do.
ArmatureDataManager::~ArmatureDataManager() { worker_.shutdown(); }

// Works on a local document and moves it to out only after every check has passed, so on failure
// out is null rather than partly checked. Only the parse sits in the try block: later reads test
// the type before converting.
bool ArmatureDataManager::parseArmatureFile(const std::string& text, json& out, std::string* error) {
    out = json();
    json doc;
    try {
        doc = json::parse(text);
    } catch (const json::exception& e) {
        // Syntax errors, and numbers too large for a double (out_of_range).
        return fail(error, std::string("malformed JSON: ") + e.what());
    }
    if (!doc.is_object()) return fail(error, "the document must be an object");
    if (!doc.contains("sheets")) doc["sheets"] = json::array();
    if (!doc["sheets"].is_array()) return fail(error, "\"sheets\" must be an array of file names");
    for (const json& s : doc["sheets"])
        if (!s.is_string() || s.get<std::string>().empty()) return fail(error, "\"sheets\" must be an array of file names");
    auto arms = doc.find("armatures");
    if (arms == doc.end() || !arms->is_array() || arms->empty())
        return fail(error, "\"armatures\" must be a non-empty array");
    // Uniqueness is enforced within this document only; a name already loaded from another file is
    // settled in install.
    std::set<std::string> names;
    for (json& arm : *arms) {
        if (!checkArmature(arm, error)) return false;
        if (!names.insert(arm["name"].get<std::string>()).second)
            return fail(error, "armature '" + arm["name"].get<std::string>() + "' appears twice");
    }
    out = std::move(doc);
    return true;
}

// The document must have passed parseArmatureFile, because the keys are used here without tests.
void ArmatureDataManager::install(const std::string& file, const std::string& fullPath, json&& doc) {
    removeArmatureFileInfo(file);  // a reload starts clean
    FileInfo& info = files_[file];
    for (json& arm : doc["armatures"]) {
        const std::string name = arm["name"].get<std::string>();
        auto old = armatures_.find(name);
        // If files A and B both define "hero", loading B takes the name off A's list and
        // overwrites the data. Removing A later leaves B's "hero" alone; removing B does not bring
        // A's back.
        if (old != armatures_.end()) {
            // The earlier file no longer owns this name.
            auto owner = files_.find(old->second.file);
            if (owner != files_.end()) {
                auto& list = owner->second.armatures;
                list.erase(std::remove(list.begin(), list.end(), name), list.end());
            }
        }
        armatures_[name] = Armature{std::move(arm), file};
        info.armatures.push_back(name);
    }
    for (const json& s : doc["sheets"]) {
        std::string sheet = s.get<std::string>();
        // Reading the first character is valid because parsing refuses empty sheet names.
        if (sheet[0] != '/') sheet = FileUtils::folderOf(fullPath) + sheet;
        // Only sheets the cache accepted are recorded for later removal. A sheet that fails does
        // not undo the armatures, and the load still counts as successful.
        if (SpriteFrameCache::getInstance().addSpriteFramesWithFile(sheet)) info.sheets.push_back(sheet);
    }
}

bool ArmatureDataManager::addArmatureFileInfo(const std::string& file) {
    // Files are known by the name as passed in, not by the resolved path, so two spellings of one
    // path make two entries. A changed file is read again only after it has been removed.
    if (isArmatureFileLoaded(file)) return true;
    const std::string full = FileUtils::getInstance().fullPathForFilename(file);
    std::string text, error;
    json doc;
    if (full.empty() || !FileUtils::readFile(full, text)) {
        logMessage(LogLevel::Warning, "ArmatureDataManager: armature file '" + file + "' not found");
        return false;
    }
    if (!parseArmatureFile(text, doc, &error)) {
        logMessage(LogLevel::Warning, "ArmatureDataManager: '" + file + "': " + error);
        return false;
    }
    install(file, full, std::move(doc));
    return true;
}

void ArmatureDataManager::addArmatureFileInfoAsync(const std::string& file, std::function<void(float)> callback) {
    ++batchRequested_;
    // An empty path stands for two cases, already loaded or not found; the test below tells them
    // apart so that only the second is logged.
    const std::string full = isArmatureFileLoaded(file) ? std::string() : FileUtils::getInstance().fullPathForFilename(file);
    if (full.empty()) {
        if (!isArmatureFileLoaded(file))
            logMessage(LogLevel::Warning, "ArmatureDataManager: armature file '" + file + "' not found");
        // With no work the job is finished at once, yet its completion still waits its turn on a
        // later frame. The callback therefore never runs inside this call or ahead of earlier
        // requests.
        worker_.submit(nullptr, [this, callback = std::move(callback)] { completeAsync(callback); });
        return;
    }
    struct Result {
        bool ok = false;
        json doc;
        std::string error;
    };
    // Shared by both closures: the worker fills it before the job is marked finished, and the main
    // thread reads it only afterwards.
    auto result = std::make_shared<Result>();
    worker_.submit(
        [full, result](const std::atomic<bool>& cancelled) {
            std::string text;
            if (!FileUtils::readFile(full, text)) {
                result->error = "cannot read it";
                return;
            }
            // Skips the parse when the job was cancelled during the read; its completion has been
            // dropped, so nobody would use the result.
            if (cancelled) return;
            result->ok = parseArmatureFile(text, result->doc, &result->error);
        },
        [this, file, full, result, callback = std::move(callback)] {
            if (!result->ok) {
                logMessage(LogLevel::Warning, "ArmatureDataManager: '" + file + "': " + result->error);
            } else if (!isArmatureFileLoaded(file)) {  // a sync load may have won the race
                install(file, full, std::move(result->doc));
            }
            // Reached on success, failure and duplicate alike, so each delivered job moves the
            // batch forward. Two requests for one file may both parse it, but only the first
            // installs.
            completeAsync(callback);
        });
}

// Four requests give 0.25, 0.5, 0.75 and 1. The fraction is taken before the counters are cleared,
// and they are cleared before the callback, so a load started from the last callback opens a new
// batch. One started earlier joins the current batch, and the fraction may fall: after 3 of 4,
// adding four more makes the next value 4/8.
void ArmatureDataManager::completeAsync(const std::function<void(float)>& callback) {
    ++batchDone_;
    const float percent = batchRequested_ > 0 ? static_cast<float>(batchDone_) / batchRequested_ : 1.f;
    if (batchDone_ >= batchRequested_) batchRequested_ = batchDone_ = 0;
    if (callback) callback(percent);
}

void ArmatureDataManager::unbindAllAsync() {
    worker_.cancelAll();
    // Dropped completions will never raise batchDone_, so without this reset the next batch could
    // not reach 1. Their files are not installed either.
    batchRequested_ = batchDone_ = 0;
}

void ArmatureDataManager::removeArmatureFileInfo(const std::string& file) {
    auto it = files_.find(file);
    if (it == files_.end()) return;
    FileInfo info = std::move(it->second);
    files_.erase(it);
    for (const std::string& name : info.armatures) {
        auto arm = armatures_.find(name);
        // The owner is compared so that an armature since replaced by another file survives.
        if (arm != armatures_.end() && arm->second.file == file) armatures_.erase(arm);
    }
    for (const std::string& sheet : info.sheets) SpriteFrameCache::getInstance().removeSpriteFramesFromFile(sheet);
}

// Goes through removeArmatureFileInfo so that the sheets are released too. Pending asynchronous
// loads are not cancelled and will still install; call unbindAllAsync first to prevent that.
void ArmatureDataManager::removeAll() {
    while (!files_.empty()) {
        const std::string file = files_.begin()->first;  // a copy: the entry is erased
        removeArmatureFileInfo(file);
    }
    armatures_.clear();
}

const json* ArmatureDataManager::getArmatureData(const std::string& armatureName) const {
    auto it = armatures_.find(armatureName);
    return it == armatures_.end() ? nullptr : &it->second.data;
}

const json* ArmatureDataManager::getAnimationData(const std::string& armatureName, const std::string& animation) const {
    const json* arm = getArmatureData(armatureName);
    if (!arm) return nullptr;
    // Indexing a const object requires the key to exist, which validation guarantees for
    // "animations" and "name". The result points into the stored armature and lives only as long
    // as it does.
    for (const json& anim : (*arm)["animations"])
        if (anim["name"].get<std::string>() == animation) return &anim;
    return nullptr;
}

// Names come out in the map's sorted order, not in load order.
std::vector<std::string> ArmatureDataManager::getArmatureNames() const {
    std::vector<std::string> names;
    for (const auto& kv : armatures_) names.push_back(kv.first);
    return names;
}

}  // namespace engine
