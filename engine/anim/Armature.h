#pragma once
// An animated figure made from an armature file: a node that shows the picture
// of the movement it plays and reports the movement's frame events and its
// start, loop and end to callbacks (see ArmatureAnimation.h for the timing).
//
// Use: load the file into ArmatureDataManager (addArmatureFileInfo, or the
// async form during a loading screen), then
//   Armature* a = Armature::create("ani_logo");
//   parent->addChild(a);
//   a->getAnimation()->setFrameEventCallFunc(...);
//   a->getAnimation()->play("play");
// Time comes from the Director's scheduler: the armature updates every frame
// while it is running (in the running scene) and stands still otherwise.
//
// The armature file (".ExportJson", JSON, ours):
//   { "version": 1,
//     "sheets": ["ani_logo.plist"],        sprite sheets the pictures come from,
//                                          relative to the file (optional)
//     "armatures": [
//       { "name": "ani_logo",              what Armature::create asks for
//         "frameRate": 60,                 frames per second of every movement
//                                          (above 0, at most 1000)
//                                          (optional: 60, the engine's 1/60 s)
//         "bones": [                       named parts (may be empty)
//           { "name": "body", "parent": "", "display": "logo.png" } ],
//         "animations": [                  the movements
//           { "name": "play",              what play() asks for
//             "duration": 90,              length in frames (>= 1)
//             "loop": false,               the default of play(name)
//             "display": "logo_play.png",  picture while it plays (optional)
//             "events": [                  frame events (optional)
//               { "frame": 45, "name": "d", "bone": "body" } ] } ] } ] }
// A movement's picture is a sprite frame name known to SpriteFrameCache (from
// "sheets" or loaded before) or else an image file found through FileUtils. A
// movement without "display" shows the armature's default picture: the first
// bone's "display" that is not empty, else the first movement's "display".
// The picture is centred on the armature's position; the content size is the
// picture's size. Frame events name the bone they belong to, or none ("").
//
// Bad names: Armature::create with a name no loaded file holds gives an empty
// armature (no picture, no movements), so callers that add it to a panel still
// work; the name is logged once per process. A picture that cannot be found is
// logged once per armature and shows nothing.
//
// Ownership: create() hands the armature to the autorelease pool; it owns its
// animation controller, its picture sprite and its bones (children). It copies
// what it needs from ArmatureDataManager, so the file may be unloaded while it
// lives. Re-entrancy: as ArmatureAnimation.h (callbacks may remove the armature).
#include <map>
#include <memory>
#include <set>
#include <string>

#include "engine/anim/ArmatureAnimation.h"
#include "engine/anim/Bone.h"
#include "engine/base/Ref.h"
#include "engine/res/SpriteFrame.h"
#include "engine/scene/Node.h"

namespace engine {

class Sprite;

class Armature : public Node {
public:
    // An armature of the loaded data named `name` (see above for unknown names).
    static Armature* create(const std::string& name);
    // An empty armature, named "".
    static Armature* create();

    bool init() override;
    bool init(const std::string& name);

    ArmatureAnimation* getAnimation() const { return animation_.get(); }
    // The name asked for at creation (also for an empty armature).
    const std::string& getArmatureName() const { return armatureName_; }
    // True when the data held the name.
    bool hasData() const { return hasData_; }
    Bone* getBone(const std::string& name) const;
    // The sprite showing the current picture (always present; empty when
    // there is no picture).
    Sprite* getDisplay() const { return display_; }
    // The picture name shown now ("" when none).
    const std::string& getDisplayName() const { return displayName_; }

    void onEnter() override;
    void update(float dt) override;

protected:
    Armature() = default;

private:
    friend class ArmatureAnimation;
    // Shows the picture of `movement` (or the default one).
    void showMovementDisplay(const MovementData& movement);
    void showPicture(const std::string& name);
    RefPtr<SpriteFrame> findPicture(const std::string& name);

    std::string armatureName_;
    bool hasData_ = false;
    std::unique_ptr<ArmatureAnimation> animation_;
    Sprite* display_ = nullptr;  // a child
    std::string defaultDisplay_;
    std::string displayName_;
    std::map<std::string, Bone*> bones_;  // children (or grandchildren) of the armature
    std::map<std::string, RefPtr<SpriteFrame>> pictures_;  // found pictures, by name
    std::set<std::string> missingPictures_;                // logged already
};

}  // namespace engine
