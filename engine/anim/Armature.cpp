/*
 * Builds a node from loaded armature data: a sprite child for the picture, a tree of bones and an
 * animation controller. Each scheduled update goes to the controller, which calls back into
 * showMovementDisplay when a movement starts. Pictures are looked up among the shared sprite
 * frames first, then in the armature's own map, then as image files. Without data the controller
 * and sprite still exist, so callers can use them without a check.
 */
#include "engine/anim/Armature.h"

#include <set>

#include "engine/base/Log.h"
#include "engine/res/ArmatureDataManager.h"
#include "engine/res/FileUtils.h"
#include "engine/res/SpriteFrameCache.h"
#include "engine/res/Texture2D.h"
#include "engine/scene/Sprite.h"

namespace engine {

using nlohmann::json;

namespace {

// Armature names already reported as unknown (main thread only).
std::set<std::string>& unknownArmatures() {
    static std::set<std::string> names;
    return names;
}

// Indexing a const json object does not add a missing key, so name, duration, events and each
// event's frame and name must be present in the data; only loop, display and bone get defaults
// here.
std::vector<MovementData> readMovements(const json& armature) {
    std::vector<MovementData> movements;
    for (const json& anim : armature["animations"]) {
        MovementData m;
        m.name = anim["name"].get<std::string>();
        m.duration = anim["duration"].get<int>();
        m.loop = anim.value("loop", false);
        m.display = anim.value("display", std::string());
        for (const json& ev : anim["events"])
            m.events.push_back({ev["frame"].get<int>(), ev["name"].get<std::string>(), ev.value("bone", std::string())});
        movements.push_back(std::move(m));
    }
    return movements;
}

}  // namespace

Armature* Armature::create(const std::string& name) {
    Armature* a = new Armature();
    if (!a->init(name)) {
        // Deleted directly because it has not yet been given to the autorelease pool.
        delete a;
        return nullptr;
    }
    a->autorelease();
    return a;
}

Armature* Armature::create() { return create(std::string()); }

bool Armature::init() { return init(std::string()); }

bool Armature::init(const std::string& name) {
    if (!Node::init()) return false;
    armatureName_ = name;
    display_ = Sprite::create();
    addChild(display_);

    const json* data = name.empty() ? nullptr : ArmatureDataManager::getInstance().getArmatureData(name);
    if (!data) {
        if (!name.empty() && unknownArmatures().insert(name).second)
            logMessage(LogLevel::Warning, "Armature: no armature '" + name + "' is loaded");
        animation_ = std::make_unique<ArmatureAnimation>(this, 60.0, std::vector<MovementData>());
        return true;
    }
    hasData_ = true;

    for (const json& b : (*data)["bones"]) {
        Bone* bone = Bone::create(b["name"].get<std::string>());
        bone->setDisplayName(b.value("display", std::string()));
        const std::string parent = b.value("parent", std::string());
        // Only bones already read can be found, so a bone listed before its parent is attached to
        // the armature itself.
        auto p = bones_.find(parent);
        (p != bones_.end() ? static_cast<Node*>(p->second) : static_cast<Node*>(this))->addChild(bone);
        // Entered after the parent lookup, so a bone that names itself as parent does not find
        // itself.
        bones_[bone->getName()] = bone;
        if (defaultDisplay_.empty()) defaultDisplay_ = bone->getDisplayName();
    }
    std::vector<MovementData> movements = readMovements(*data);
    // Has to come before the movements are moved into the controller below.
    if (defaultDisplay_.empty() && !movements.empty()) defaultDisplay_ = movements.front().display;
    animation_ = std::make_unique<ArmatureAnimation>(this, (*data)["frameRate"].get<double>(), std::move(movements));
    showPicture(defaultDisplay_);
    return true;
}

Bone* Armature::getBone(const std::string& name) const {
    auto it = bones_.find(name);
    return it == bones_.end() ? nullptr : it->second;
}

void Armature::onEnter() {
    Node::onEnter();
    // Scheduled here rather than at creation: cleanup() unschedules, and an
    // armature may be removed with cleanup and added again.
    scheduleUpdate();
}

void Armature::update(float dt) { animation_->update(dt); }

void Armature::showMovementDisplay(const MovementData& movement) {
    showPicture(movement.display.empty() ? defaultDisplay_ : movement.display);
}

void Armature::showPicture(const std::string& name) {
    // A name that gave no frame is looked up again on the next call, so a sheet loaded in the
    // meantime can still supply the picture.
    if (name == displayName_ && display_->getSpriteFrame()) return;
    displayName_ = name;
    RefPtr<SpriteFrame> frame = name.empty() ? RefPtr<SpriteFrame>() : findPicture(name);
    display_->setSpriteFrame(frame.get());
    setContentSize(display_->getContentSize());
}

RefPtr<SpriteFrame> Armature::findPicture(const std::string& name) {
    // Asked before the armature's own map, so a sprite frame loaded later takes precedence over an
    // image file remembered under the same name.
    if (SpriteFrame* frame = SpriteFrameCache::getInstance().findSpriteFrame(name)) return frame;
    auto known = pictures_.find(name);
    if (known != pictures_.end()) return known->second;

    const std::string path = FileUtils::getInstance().fullPathForFilename(name);
    if (!path.empty()) {
        const Texture2D::ImageInfo info = Texture2D::readImageInfo(path);
        if (info.ok) {
            // The frame covers the whole image, with the size taken from the image information.
            RefPtr<SpriteFrame> frame = SpriteFrame::create(path, Rect(0.f, 0.f, float(info.width), float(info.height)));
            pictures_[name] = frame;
            return frame;
        }
    }
    // Remembers only that the warning was given; the search itself is repeated each time.
    if (missingPictures_.insert(name).second)
        logMessage(LogLevel::Warning, "Armature '" + armatureName_ + "': picture '" + name +
                                          "' is neither a sprite frame nor a readable image file");
    return RefPtr<SpriteFrame>();
}

}  // namespace engine
