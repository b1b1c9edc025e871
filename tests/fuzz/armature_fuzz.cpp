// Feeds arbitrary bytes to the armature-file reader, then plays what it read.
// A refused file gives no data and says why; a read one has every default
// filled in and every value in its range, reads again to the same data, and,
// loaded into the manager, gives armatures whose movements each play once
// through: START, every frame event exactly once in frame order, COMPLETE.
#include <unistd.h>

#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/anim/Armature.h"
#include "engine/app/Director.h"
#include "engine/base/Log.h"
#include "engine/base/Ref.h"
#include "engine/res/ArmatureDataManager.h"
#include "engine/res/FileUtils.h"
#include "engine/scene/Scene.h"

namespace {

using nlohmann::json;

std::string g_folder;
engine::Scene* g_scene = nullptr;

bool setUp() {
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / ("wordlink-armature-fuzz-" + std::to_string(::getpid()));
    fs::create_directories(root);
    g_folder = root.string() + "/";
    engine::FileUtils::getInstance().addSearchPath(g_folder, true);
    engine::setLogLevel(engine::LogLevel::Error);  // a missing picture is a warning per input
    // Frame events fire only for an armature in the running scene.
    engine::Director& director = engine::Director::getInstance();
    g_scene = engine::Scene::create();
    g_scene->retain();
    director.runWithScene(g_scene);
    director.mainLoop(1.f / 60.f);
    return true;
}

bool isString(const json& j, const char* key) { return j.contains(key) && j[key].is_string(); }

// The reader's promises about what it stores.
void checkDefaults(const json& doc) {
    if (!doc.is_object() || !doc["sheets"].is_array() || !doc["armatures"].is_array() || doc["armatures"].empty()) std::abort();
    for (const json& arm : doc["armatures"]) {
        if (!isString(arm, "name") || arm["name"].get<std::string>().empty()) std::abort();
        if (!arm["frameRate"].is_number() || !(arm["frameRate"].get<double>() > 0) || !arm["bones"].is_array()) std::abort();
        for (const json& bone : arm["bones"]) {
            if (!isString(bone, "name") || !isString(bone, "parent") || !isString(bone, "display")) std::abort();
        }
        for (const json& anim : arm["animations"]) {
            const long long duration = anim["duration"].get<long long>();
            if (duration < 1 || duration > INT32_MAX || !anim["loop"].is_boolean() || !isString(anim, "display")) std::abort();
            for (const json& ev : anim["events"]) {
                if (!isString(ev, "name") || !isString(ev, "bone")) std::abort();
                const long long frame = ev["frame"].get<long long>();
                if (frame < 0 || frame > duration) std::abort();
            }
        }
    }
}

// Plays every movement of the armature once through, with small steps and then
// one step past its end, counting what it reports.
void play(const std::string& name, const json& data) {
    engine::Armature* armature = engine::Armature::create(name);
    if (!armature || !armature->hasData()) std::abort();
    g_scene->addChild(armature);
    engine::ArmatureAnimation* animation = armature->getAnimation();
    if (animation->getMovementCount() != static_cast<int>(data["animations"].size())) std::abort();
    const double fps = data["frameRate"].get<double>();

    for (const engine::MovementData& movement : animation->getMovements()) {
        const double seconds = movement.duration / fps;
        if (!(seconds < 1e6)) continue;  // a movement longer than a float step can reach
        int starts = 0, completes = 0, loops = 0;
        std::vector<int> frames;
        animation->setMovementEventCallFunc([&](engine::Armature*, engine::MovementEventType type, const std::string&) {
            starts += type == engine::MovementEventType::START;
            completes += type == engine::MovementEventType::COMPLETE;
            loops += type == engine::MovementEventType::LOOP_COMPLETE;
        });
        animation->setFrameEventCallFunc([&](engine::Bone* bone, const std::string&, int origin, int current) {
            if (origin < 0 || origin > movement.duration || current < 0 || current > movement.duration) std::abort();
            if (bone && !armature->getBone(bone->getName())) std::abort();
            frames.push_back(origin);
        });
        animation->play(movement.name, -1, 0);
        for (int i = 0; i < 3; ++i) armature->update(1.f / 60.f);
        armature->update(static_cast<float>(seconds + 1.0));
        if (starts != 1 || completes != 1 || loops != 0 || !animation->isComplete()) std::abort();
        if (frames.size() != movement.events.size()) std::abort();
        for (size_t i = 0; i < frames.size(); ++i) {
            if (frames[i] != movement.events[i].frame || (i > 0 && frames[i] < frames[i - 1])) std::abort();
        }
        // The same movement on loop: a few steps must end (each loop takes time).
        animation->setFrameEventCallFunc(nullptr);
        animation->setMovementEventCallFunc(nullptr);
        animation->play(movement.name, -1, 1);
        for (int i = 0; i < 3; ++i) armature->update(1.f / 60.f);
    }
    armature->removeFromParent();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static const bool ready = setUp();
    (void)ready;
    if (size > (1u << 16)) return 0;
    const std::string text(reinterpret_cast<const char*>(data), size);
    json doc;
    std::string error;
    if (!engine::ArmatureDataManager::parseArmatureFile(text, doc, &error)) {
        if (!doc.is_null() || error.empty()) std::abort();
        return 0;
    }
    checkDefaults(doc);
    json again;
    if (!engine::ArmatureDataManager::parseArmatureFile(doc.dump(), again, &error) || again != doc) std::abort();

    // Loaded through the manager from a file, without the sheets and the
    // picture paths (which would read whatever files the input names).
    for (json& arm : doc["armatures"]) {
        for (json& bone : arm["bones"]) {
            if (bone["display"].get<std::string>().find('/') != std::string::npos) bone["display"] = "";
        }
        for (json& anim : arm["animations"]) {
            if (anim["display"].get<std::string>().find('/') != std::string::npos) anim["display"] = "";
        }
    }
    doc["sheets"] = json::array();
    std::ofstream(g_folder + "fuzz.ExportJson", std::ios::binary | std::ios::trunc) << doc.dump();
    auto& manager = engine::ArmatureDataManager::getInstance();
    if (!manager.addArmatureFileInfo("fuzz.ExportJson")) std::abort();
    for (const json& arm : doc["armatures"]) play(arm["name"].get<std::string>(), arm);
    manager.removeArmatureFileInfo("fuzz.ExportJson");
    engine::AutoreleasePool::drainCurrent();
    return 0;
}
