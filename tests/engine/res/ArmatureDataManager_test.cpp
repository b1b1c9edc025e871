/*
 * Exercises loading armature JSON into a manager, both at once and in the background, and the
 * rules by which files replace and remove each other's armatures. Background results are
 * installed, and their callbacks run, only when the fixture's scheduler is updated, so the tests
 * wait for the work and then step frames by hand. File search paths and sprite frames live in
 * shared singletons that the fixture clears around each test. Logged problems are captured, and a
 * test that provokes one has to clear the log before it ends.
 */
#include "engine/res/ArmatureDataManager.h"

#include <gtest/gtest.h>

#include <thread>
#include <vector>

#include "engine/app/Scheduler.h"
#include "engine/base/Log.h"
#include "engine/res/FileUtils.h"
#include "engine/res/SpriteFrameCache.h"

namespace engine {
namespace {

using nlohmann::json;

// Ends in a slash because file names are appended to it directly.
const std::string kArmatures = WORDLINK_TEST_DATA "/engine/res/armatures/";

class ArmatureDataManagerTest : public ::testing::Test {
protected:
    // FileUtils and SpriteFrameCache outlive a single test, so whatever an earlier one left is
    // cleared before this test's search path goes in.
    void SetUp() override {
        FileUtils::getInstance().reset();
        FileUtils::getInstance().addSearchPath(kArmatures);
        SpriteFrameCache::getInstance().removeSpriteFrames();
        manager.setScheduler(&scheduler);
    }
    void TearDown() override {
        // Pending callbacks refer to locals of the test body, which are gone by now, so they are
        // dropped first.
        manager.unbindAllAsync();
        manager.removeAll();
        SpriteFrameCache::getInstance().removeSpriteFrames();
        FileUtils::getInstance().reset();
        // Any problem still in the log fails the test here. The streamed message is evaluated only
        // when the check fails, so front() is not called on an empty list.
        EXPECT_TRUE(log.problems().empty()) << log.problems().front();
    }
    // Waits for the background work, then runs frames until done() holds or the limit is reached.
    // Giving up is not reported, so callers check the outcome themselves afterwards.
    template <class Pred>
    void stepUntil(Pred done, int limit = 5) {
        manager.waitForAsyncLoads();
        for (int i = 0; i < limit && !done(); ++i) scheduler.update(1.f / 60);
    }

    // Members are destroyed in reverse order: the manager goes before the scheduler it was given,
    // and the log outlives both.
    LogCapture log;
    Scheduler scheduler;
    ArmatureDataManager manager;
};

TEST_F(ArmatureDataManagerTest, SyncLoadKeepsArmaturesAnimationsEventsAndDefaults) {
    ASSERT_TRUE(manager.addArmatureFileInfo("ani_test.json"));
    EXPECT_TRUE(manager.isArmatureFileLoaded("ani_test.json"));
    EXPECT_EQ(manager.getArmatureNames(), (std::vector<std::string>{"ani_second", "ani_test"}));

    const json* arm = manager.getArmatureData("ani_test");
    ASSERT_NE(arm, nullptr);
    // operator[] on a const json must not be given a missing key, so readers like this one depend
    // on the parser filling in omitted fields.
    EXPECT_EQ((*arm)["frameRate"], 30);
    EXPECT_EQ((*arm)["bones"][0]["parent"], "");   // filled in
    EXPECT_EQ((*arm)["bones"][0]["display"], "");
    EXPECT_EQ((*arm)["bones"][1]["parent"], "root");

    const json* play = manager.getAnimationData("ani_test", "play");
    ASSERT_NE(play, nullptr);
    EXPECT_EQ((*play)["duration"], 45);
    EXPECT_EQ((*play)["loop"], true);
    ASSERT_EQ((*play)["events"].size(), 2u);
    EXPECT_EQ((*play)["events"][0]["name"], "coins");
    EXPECT_EQ((*play)["events"][0]["frame"], 20);
    const json* idle = manager.getAnimationData("ani_test", "idle");
    ASSERT_NE(idle, nullptr);
    EXPECT_EQ((*idle)["loop"], false);
    EXPECT_TRUE((*idle)["events"].empty());
    EXPECT_EQ((*manager.getArmatureData("ani_second"))["frameRate"], 60);

    // Unknown names give nullptr without logging a problem, which TearDown would otherwise turn
    // into a failure.
    EXPECT_EQ(manager.getAnimationData("ani_test", "dance"), nullptr);
    EXPECT_EQ(manager.getArmatureData("nobody"), nullptr);
}

TEST_F(ArmatureDataManagerTest, SheetsNamedByTheFileAreLoadedAndRemovedWithIt) {
    ASSERT_TRUE(manager.addArmatureFileInfo("ani_test.json"));
    SpriteFrame* star = SpriteFrameCache::getInstance().findSpriteFrame("ani_star.png");
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->getTextureFile(), kArmatures + "ani_test.png");
    // star is not used past this point, since the removal may destroy the frame; the cache is
    // asked by name instead.
    manager.removeArmatureFileInfo("ani_test.json");
    EXPECT_FALSE(manager.isArmatureFileLoaded("ani_test.json"));
    EXPECT_EQ(manager.getArmatureData("ani_test"), nullptr);
    EXPECT_FALSE(SpriteFrameCache::getInstance().hasSpriteFrame("ani_star.png"));
}

TEST_F(ArmatureDataManagerTest, LaterFileReplacesAndRemovalKeepsTheOthersArmatures) {
    ASSERT_TRUE(manager.addArmatureFileInfo("ani_test.json"));
    ASSERT_TRUE(manager.addArmatureFileInfo("ani_other.json"));
    // Both files define ani_second, and the one added last wins. Removing a file then takes only
    // the armatures it still supplies, so this one stays when ani_test.json goes.
    EXPECT_EQ((*manager.getAnimationData("ani_second", "play"))["duration"], 99);
    manager.removeArmatureFileInfo("ani_test.json");
    ASSERT_NE(manager.getArmatureData("ani_second"), nullptr);  // owned by ani_other.json now
    EXPECT_EQ(manager.getArmatureData("ani_test"), nullptr);
    manager.removeArmatureFileInfo("ani_other.json");
    EXPECT_TRUE(manager.getArmatureNames().empty());
}

TEST_F(ArmatureDataManagerTest, MissingOrInvalidFilesFailWithAMessage) {
    struct Case { const char* file; const char* fragment; };
    // The missing file is reported by its name, the invalid one by the field at fault.
    const Case cases[] = {{"nothere.json", "nothere.json"}, {"broken.json", "duration"}};
    for (const Case& c : cases) {
        log.clear();
        EXPECT_FALSE(manager.addArmatureFileInfo(c.file)) << c.file;
        EXPECT_FALSE(manager.isArmatureFileLoaded(c.file));
        EXPECT_TRUE(log.contains(c.fragment)) << c.file;
    }
    EXPECT_TRUE(manager.getArmatureNames().empty());
    log.clear();
}

TEST_F(ArmatureDataManagerTest, ParserRejectsBadDocumentsNamingTheProblem) {
    struct Case { const char* text; const char* fragment; };
    // The fragments tie each failure to the rule that was broken. Durations must be whole numbers
    // above 0, loop must be a real boolean (1 is refused), an event may not lie past the end
    // (frame 6 of a duration of 5), a bone's parent must be among the bones, and frameRate must be
    // above 0 and no more than 1000.
    const Case cases[] = {
        {"{", "malformed JSON"},
        {"[]", "must be an object"},
        {R"({"armatures": []})", "non-empty array"},
        {R"({"armatures": [{"animations": []}]})", "needs a name"},
        {R"({"armatures": [{"name": "a"}]})", "\"animations\""},
        {R"({"armatures": [{"name": "a", "animations": [{"name": "p", "duration": 0}]}]})", "duration"},
        {R"({"armatures": [{"name": "a", "animations": [{"name": "p", "duration": 1.5}]}]})", "duration"},
        {R"({"armatures": [{"name": "a", "animations": [{"name": "p", "duration": 5, "loop": 1}]}]})", "loop"},
        {R"({"armatures": [{"name": "a", "animations": [{"name": "p", "duration": 5,
            "events": [{"frame": 6, "name": "late"}]}]}]})", "event 'late'"},
        {R"({"armatures": [{"name": "a", "animations": [{"name": "p", "duration": 5,
            "events": [{"frame": 1}]}]}]})", "event needs a name"},
        {R"({"armatures": [{"name": "a", "animations": [{"name": "p", "duration": 1},
            {"name": "p", "duration": 2}]}]})", "animation 'p' appears twice"},
        {R"({"armatures": [{"name": "a", "bones": [{"name": "b", "parent": "c"}], "animations": []}]})",
         "parent 'c'"},
        {R"({"armatures": [{"name": "a", "bones": [{"name": "b"}, {"name": "b"}], "animations": []}]})",
         "bone 'b' appears twice"},
        {R"({"armatures": [{"name": "a", "animations": []}, {"name": "a", "animations": []}]})",
         "armature 'a' appears twice"},
        {R"({"armatures": [{"name": "a", "frameRate": 0, "animations": []}]})", "frameRate"},
        // So fast that a one-frame loop takes no time: an update looped for ever.
        {R"({"armatures": [{"name": "a", "frameRate": 200000,
            "animations": [{"name": "m", "duration": 1, "loop": true}]}]})", "at most 1000"},
        {R"({"armatures": [{"name": "a", "frameRate": 1000.5, "animations": []}]})", "frameRate"},
        {R"({"sheets": [3], "armatures": [{"name": "a", "animations": []}]})", "sheets"},
    };
    for (const Case& c : cases) {
        // out starts with old content, so the null check below shows that a failed parse clears
        // it.
        json out = {{"stale", true}};
        std::string error;
        EXPECT_FALSE(ArmatureDataManager::parseArmatureFile(c.text, out, &error)) << c.text;
        EXPECT_NE(error.find(c.fragment), std::string::npos) << c.text << " -> " << error;
        EXPECT_TRUE(out.is_null());
    }
    // The upper limit itself is allowed: 1000 parses while 1000.5 above does not. The error
    // pointer may be null.
    json fastest;
    EXPECT_TRUE(ArmatureDataManager::parseArmatureFile(
        R"({"armatures": [{"name": "a", "frameRate": 1000, "animations": []}]})", fastest, nullptr));
}

TEST_F(ArmatureDataManagerTest, AsyncCompletesOnALaterFrameOnTheMainThreadWithProgress) {
    std::vector<float> progress;
    std::vector<std::thread::id> threads;
    auto record = [&](float p) {
        progress.push_back(p);
        threads.push_back(std::this_thread::get_id());
    };
    manager.addArmatureFileInfoAsync("ani_test.json", record);
    manager.addArmatureFileInfoAsync("ani_other.json", record);
    manager.waitForAsyncLoads();
    // The loading is over at this point, but no frame has run, so neither callbacks nor data may
    // have been delivered.
    EXPECT_TRUE(progress.empty());
    EXPECT_EQ(manager.getArmatureData("ani_test"), nullptr);  // installed on the main thread only
    stepUntil([&] { return progress.size() == 2; });
    // Progress is the completed share of the requests, 1/2 and then 2/2, so the last callback
    // receives exactly 1.
    EXPECT_EQ(progress, (std::vector<float>{0.5f, 1.f}));
    for (auto id : threads) EXPECT_EQ(id, std::this_thread::get_id());
    EXPECT_TRUE(manager.isArmatureFileLoaded("ani_test.json"));
    EXPECT_EQ((*manager.getAnimationData("ani_second", "play"))["duration"], 99);  // request order
}

TEST_F(ArmatureDataManagerTest, AsyncMissingOrInvalidFileStillCompletes) {
    std::vector<float> progress;
    manager.addArmatureFileInfoAsync("nothere.json", [&](float p) { progress.push_back(p); });
    manager.addArmatureFileInfoAsync("broken.json", [&](float p) { progress.push_back(p); });
    // The missing file is already logged before any frame has run. The problem in broken.json is
    // looked for only after the frames, once its content has been through the parser.
    EXPECT_TRUE(log.contains("nothere.json"));
    stepUntil([&] { return progress.size() == 2; });
    // Failed files count towards progress too; otherwise a caller waiting for 1 would wait for
    // ever.
    EXPECT_EQ(progress, (std::vector<float>{0.5f, 1.f}));
    EXPECT_TRUE(log.contains("broken.json"));
    EXPECT_TRUE(manager.getArmatureNames().empty());
    log.clear();
}

TEST_F(ArmatureDataManagerTest, AsyncOfALoadedFileCompletesLaterWithoutReloading) {
    ASSERT_TRUE(manager.addArmatureFileInfo("ani_test.json"));
    const json* before = manager.getArmatureData("ani_test");
    int calls = 0;
    manager.addArmatureFileInfoAsync("ani_test.json", [&](float p) {
        ++calls;
        EXPECT_EQ(p, 1.f);
    });
    // Even with nothing to load, the callback is put off to a later frame, so it can't run while
    // the caller is still inside the request.
    EXPECT_EQ(calls, 0);
    stepUntil([&] { return calls == 1; });
    EXPECT_EQ(calls, 1);
    // An unchanged address shows that the stored data was left in place.
    EXPECT_EQ(manager.getArmatureData("ani_test"), before);
}

TEST_F(ArmatureDataManagerTest, UnbindDropsPendingCallbacks) {
    int calls = 0;
    manager.addArmatureFileInfoAsync("ani_test.json", [&](float) { ++calls; });
    manager.unbindAllAsync();
    // The wait comes after the unbind so that any load already under way has ended before the
    // frames run. Its result must be dropped along with the callback.
    manager.waitForAsyncLoads();
    for (int i = 0; i < 4; ++i) scheduler.update(1.f / 60);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(manager.isArmatureFileLoaded("ani_test.json"));
}

}  // namespace
}  // namespace engine
