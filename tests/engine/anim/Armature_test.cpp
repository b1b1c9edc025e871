// Creating armatures from loaded data: bones, the picture of each movement,
// unknown names, and the data read from the armature file.
#include "engine/anim/Armature.h"

#include <gtest/gtest.h>

#include <string>

#include "AnimFixture.h"
#include "engine/scene/Sprite.h"

using engine::Armature;
using nlohmann::json;

namespace {

// Checks what an armature takes from its data: bones, movements, events and the picture shown for
// each movement. The fixture loads the sample file and collects logged problems, and its TearDown
// fails on any left over, so a test that provokes one consumes it with expectProblem(). Most
// checks need no time to pass, because play() switches the picture at once while events wait for
// the next step. The last test goes without the fixture and feeds small documents straight to the
// parser.
class ArmatureTest : public animtest::AnimFixture {};

TEST_F(ArmatureTest, CreatesBonesAndMovementsFromTheData) {
    Armature* a = Armature::create("ani_sample");
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->hasData());
    EXPECT_EQ(a->getArmatureName(), "ani_sample");
    ASSERT_NE(a->getBone("root"), nullptr);
    ASSERT_NE(a->getBone("star"), nullptr);
    EXPECT_EQ(a->getBone("star")->getParent(), a->getBone("root"));
    // Asking for an unknown bone gives null and logs nothing, otherwise TearDown would report it.
    EXPECT_EQ(a->getBone("nose"), nullptr);

    auto* anim = a->getAnimation();
    EXPECT_EQ(anim->getFrameRate(), 30.0);
    ASSERT_EQ(anim->getMovementCount(), 5);
    const engine::MovementData* play = anim->getMovementData("play");
    ASSERT_NE(play, nullptr);
    // Counted in movement frames: 30 at 30 a second last one second.
    EXPECT_EQ(play->duration, 30);
    EXPECT_FALSE(play->loop);
    // Sorted by frame; the two on frame 15 keep their file order.
    std::vector<std::string> order;
    // Joining frame and name checks the order and the pairing in one comparison.
    for (const auto& e : play->events) order.push_back(std::to_string(e.frame) + e.name);
    EXPECT_EQ(order, (std::vector<std::string>{"0begin", "15coins", "15flash", "30end"}));
    EXPECT_EQ(play->events[1].bone, "star");
    EXPECT_TRUE(anim->getMovementData("idle")->loop);
    EXPECT_FALSE(anim->isPlaying());
    EXPECT_EQ(anim->getCurrentMovementID(), "");
}

TEST_F(ArmatureTest, ShowsThePictureOfTheMovementItPlays) {
    Armature* a = makeSample();
    struct Case {
        const char* movement;  // nullptr: as created
        const char* picture;
        float width, height;
    };
    // The order of the rows matters, since one armature plays them all. "idle" comes after "play"
    // to show that a movement without a picture goes back to the default instead of keeping the
    // last one.
    const Case cases[] = {
        {nullptr, "sample_idle.png", 40, 30},   // the first bone's picture
        {"play", "sample_play.png", 64, 48},
        {"idle", "sample_idle.png", 40, 30},    // no picture of its own
        {"spin", "sample_spin.png", 20, 20},
    };
    for (const Case& c : cases) {
        if (c.movement) a->getAnimation()->play(c.movement);
        EXPECT_EQ(a->getDisplayName(), c.picture);
        ASSERT_NE(a->getDisplay()->getSpriteFrame(), nullptr) << c.picture;
        EXPECT_EQ(a->getDisplay()->getContentSize().width, c.width) << c.picture;
        EXPECT_EQ(a->getContentSize().height, c.height) << c.picture;
    }
}

TEST_F(ArmatureTest, AMissingPictureIsLoggedOnceAndShowsNothing) {
    Armature* a = makeSample();
    a->getAnimation()->play("lost");
    expectProblem("no_such_picture.png");
    EXPECT_EQ(a->getDisplay()->getSpriteFrame(), nullptr);
    // Playing something else in between makes the second "lost" a real change of picture, and it
    // still logs nothing.
    a->getAnimation()->play("play");
    a->getAnimation()->play("lost");
    EXPECT_TRUE(log.problems().empty());
    step(1, 1.f);
    // No time passed before this step, so the earlier calls to play() left no events. The last
    // movement runs to its end even without a picture.
    EXPECT_EQ(events, (std::vector<std::string>{"start:lost", "complete:lost"}));
}

TEST_F(ArmatureTest, UnknownArmatureIsAnEmptyNodeLoggedOnce) {
    Armature* a = Armature::create("ani_unknown_once");
    ASSERT_NE(a, nullptr);
    expectProblem("ani_unknown_once");
    EXPECT_FALSE(a->hasData());
    EXPECT_EQ(a->getAnimation()->getMovementCount(), 0);
    EXPECT_EQ(a->getDisplay()->getSpriteFrame(), nullptr);
    scene->addChild(a);
    // This is a new armature, so the memory of names already reported is shared between armatures,
    // not kept in each one.
    Armature::create("ani_unknown_once");
    EXPECT_TRUE(log.problems().empty());
    // The name exists in the sample file, but this armature has no movements, so it is reported
    // and nothing starts.
    a->getAnimation()->play("play");
    expectProblem("play");
    step(10);
    EXPECT_FALSE(a->getAnimation()->isPlaying());
}

TEST_F(ArmatureTest, KeepsPlayingAfterItsFileIsUnloaded) {
    Armature* a = makeSample();
    a->getAnimation()->play("idle");
    // Unloaded before the first step, so the whole movement runs on data the armature still holds.
    engine::ArmatureDataManager::getInstance().removeArmatureFileInfo("ani_sample.ExportJson");
    // 20 steps of 1/60 s are 10 movement frames, exactly one loop of "idle", with the tick on
    // frame 5 half way through.
    step(20);
    EXPECT_EQ(events, (std::vector<std::string>{"start:idle", "frame:tick@5/5", "loop:idle"}));
}

TEST_F(ArmatureTest, APictureThatIsNoSpriteFrameIsReadAsAnImageFile) {
    Armature* a = makeSample();
    a->getAnimation()->play("photo");
    ASSERT_NE(a->getDisplay()->getSpriteFrame(), nullptr);
    EXPECT_EQ(a->getDisplay()->getTextureFile(), animtest::kAnimData + "sample_pixel.png");
    // The size of 3 by 2 comes from the image itself.
    EXPECT_EQ(a->getContentSize().width, 3.f);
    EXPECT_EQ(a->getContentSize().height, 2.f);
}

// The keys the armature reads, as the data manager checks and completes them.
TEST(ArmatureFileFormat, MovementPictureAndEventBone) {
    struct Case {
        const char* what;
        const char* animation;  // one animation of an armature with bone "b"
        bool ok;
    };
    // 4294967297 is 2^32 + 1, which cut to 32 bits would pass as a duration of 1. A double ends
    // near 1.8e308, so 1e400 does not fit.
    const Case cases[] = {
        {"defaults", R"({"name": "m", "duration": 2, "events": [{"frame": 1, "name": "e"}]})", true},
        {"picture and bone", R"({"name": "m", "duration": 2, "display": "p.png", "events": [{"frame": 1, "name": "e", "bone": "b"}]})", true},
        {"unknown bone", R"({"name": "m", "duration": 2, "events": [{"frame": 1, "name": "e", "bone": "x"}]})", false},
        {"bone not text", R"({"name": "m", "duration": 2, "events": [{"frame": 1, "name": "e", "bone": 3}]})", false},
        {"picture not text", R"({"name": "m", "duration": 2, "display": 7})", false},
        // Numbers no movement can mean are refused, not wrapped or thrown.
        {"duration past 32 bits", R"({"name": "m", "duration": 4294967297})", false},
        {"number too large for a double", R"({"name": "m", "duration": 2, "speed": 1e400})", false},
    };
    for (const Case& c : cases) {
        // Wraps the animation in the smallest file around it: one armature with the single bone
        // "b". That is why an event naming bone "x" has to be refused.
        const std::string doc = std::string(R"({"armatures": [{"name": "a", "bones": [{"name": "b"}], "animations": [)") +
                                c.animation + "]}]}";
        json out;
        std::string error;
        EXPECT_EQ(engine::ArmatureDataManager::parseArmatureFile(doc, out, &error), c.ok) << c.what << ": " << error;
        // A refused document is not looked into, as reading a missing key from a const json object
        // is undefined.
        if (c.ok) {
            const json& anim = out["armatures"][0]["animations"][0];
            // The first case gives neither a picture nor a bone, so the parser must have added
            // both as text.
            EXPECT_TRUE(anim["display"].is_string()) << c.what;
            EXPECT_TRUE(anim["events"][0]["bone"].is_string()) << c.what;
        }
    }
}

}  // namespace
