/*
 * Checks how the texture cache loads images, shares them by full path and completes background
 * requests. A worker reads the file, but the callback waits until a scheduler update on the
 * calling thread, so the tests first wait for the worker and then step frames by hand. The fixture
 * gives each test its own cache and scheduler, while FileUtils stays shared and is reset on both
 * sides. The last test uses the process-wide cache instead, driven by the Director, and feeds a
 * loaded texture to the sprite frame cache.
 */
#include "engine/res/TextureCache.h"

#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "engine/app/Director.h"
#include "engine/app/Scheduler.h"
#include "engine/base/Log.h"
#include "engine/res/FileUtils.h"
#include "engine/res/SpriteFrameCache.h"

namespace engine {
namespace {

const std::string kImages = WORDLINK_TEST_DATA "/engine/res/images/";

// A private cache on a scheduler the test steps by hand.
class TextureCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        FileUtils::getInstance().reset();
        FileUtils::getInstance().addSearchPath(kImages);
        // Has to come before any asynchronous request, because completions are delivered from this
        // scheduler's updates.
        cache.setScheduler(&scheduler);
    }
    void TearDown() override {
        // Callbacks capture locals of the test body by reference, and those are gone by now.
        // Pending ones are dropped before anything else is torn down.
        cache.unbindAllImageAsync();
        cache.removeAllTextures();
        FileUtils::getInstance().reset();
        EXPECT_TRUE(log.problems().empty()) << log.problems().front();
    }
    // Steps frames until `done` holds, at most `limit` frames (after the worker
    // has finished reading); returns the frames stepped.
    template <class Pred>
    int stepUntil(Pred done, int limit = 5) {
        cache.waitForAsyncLoads();
        int frames = 0;
        // The limit turns a completion that never arrives into a failed check instead of an
        // endless loop.
        while (!done() && frames < limit) {
            scheduler.update(1.f / 60);
            ++frames;
        }
        return frames;
    }

    // Members are destroyed in reverse order, so the cache goes first, while the scheduler it
    // points to and the log capture still exist. Keep the cache last.
    LogCapture log;
    Scheduler scheduler;
    TextureCache cache;
};

TEST_F(TextureCacheTest, AddImageReadsThePixelSizeFromThePngHeader) {
    struct Case { const char* file; int w; int h; };
    // A file that is not a PNG still yields a texture, with a size of 0 by 0; it is not treated as
    // a failed load.
    const Case cases[] = {{"red_3x2.png", 3, 2}, {"blue_16x8.png", 16, 8}, {"not_png.jpg", 0, 0}};
    for (const Case& c : cases) {
        Texture2D* t = cache.addImage(c.file);
        ASSERT_NE(t, nullptr) << c.file;
        EXPECT_EQ(t->getPath(), kImages + c.file);
        EXPECT_EQ(t->getPixelsWide(), c.w) << c.file;
        EXPECT_EQ(t->getPixelsHigh(), c.h) << c.file;
        EXPECT_EQ(t->getContentSize(), Size(float(c.w), float(c.h)));
    }
    EXPECT_EQ(cache.getTextureCount(), 3u);
}

TEST_F(TextureCacheTest, SameImageIsCachedOnceUnderItsFullPath) {
    Texture2D* a = cache.addImage("red_3x2.png");
    // The short name and the full path resolve to the same file, so this returns the texture
    // already held rather than a second one.
    Texture2D* b = cache.addImage(kImages + "red_3x2.png");
    EXPECT_EQ(a, b);
    EXPECT_EQ(cache.getTextureForKey("red_3x2.png"), a);
    EXPECT_EQ(cache.getTextureForKey(kImages + "red_3x2.png"), a);
    EXPECT_EQ(cache.getTextureForKey("blue_16x8.png"), nullptr);  // exists but not loaded
    EXPECT_EQ(cache.getTextureCount(), 1u);
}

TEST_F(TextureCacheTest, MissingOrDamagedFilesGiveNullAndAMessage) {
    struct Case { const char* file; const char* fragment; };
    // The two rows fail at different points: one file cannot be found, the other is found but its
    // PNG data is cut short. Neither leaves an entry in the cache.
    const Case cases[] = {{"nowhere.png", "nowhere.png"}, {"truncated.png", "damaged PNG"}};
    for (const Case& c : cases) {
        log.clear();
        EXPECT_EQ(cache.addImage(c.file), nullptr) << c.file;
        EXPECT_TRUE(log.contains(c.fragment)) << c.file;
    }
    EXPECT_EQ(cache.getTextureCount(), 0u);
    log.clear();
}

TEST_F(TextureCacheTest, RemoveUnusedKeepsRetainedTextures) {
    Texture2D* kept = cache.addImage("red_3x2.png");
    cache.addImage("blue_16x8.png");
    // This extra reference is what sets the red texture apart from the blue one when unused
    // textures are swept.
    RefPtr<Texture2D> holder(kept);
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.getTextureCount(), 1u);
    EXPECT_EQ(cache.getTextureForKey("red_3x2.png"), kept);
    EXPECT_EQ(cache.getTextureForKey("blue_16x8.png"), nullptr);
    // Once nobody holds it, it goes too; the holder's reference keeps it alive.
    cache.removeTextureForKey("red_3x2.png");
    // Removal by key takes the entry out even though the texture is in use. The object lives on
    // through the holder, whose reference is then the last one.
    EXPECT_EQ(cache.getTextureCount(), 0u);
    EXPECT_EQ(holder->getReferenceCount(), 1u);
}

TEST_F(TextureCacheTest, RemoveTextureAndRemoveAll) {
    Texture2D* a = cache.addImage("red_3x2.png");
    cache.addImage("blue_16x8.png");
    cache.removeTexture(a);
    EXPECT_EQ(cache.getTextureForKey("red_3x2.png"), nullptr);
    // Null and a key that was not loaded are both accepted and change nothing, so the count of 1
    // below is the blue texture.
    cache.removeTexture(nullptr);
    cache.removeTextureForKey("never-loaded.png");
    EXPECT_EQ(cache.getTextureCount(), 1u);
    cache.removeAllTextures();
    EXPECT_EQ(cache.getTextureCount(), 0u);
}

TEST_F(TextureCacheTest, AsyncCompletesOnTheMainThreadOnlyAfterAnUpdate) {
    // A list rather than a flag, so that a callback run twice would be seen as well as one run on
    // the wrong thread.
    std::vector<std::thread::id> calledOn;
    Texture2D* got = nullptr;
    cache.addImageAsync("blue_16x8.png", [&](Texture2D* t) {
        calledOn.push_back(std::this_thread::get_id());
        got = t;
    });
    EXPECT_TRUE(calledOn.empty());  // never inside the request
    cache.waitForAsyncLoads();
    EXPECT_TRUE(calledOn.empty());  // the worker finished, but no frame ran yet
    const int frames = stepUntil([&] { return !calledOn.empty(); });
    // Stops the test here if nothing arrived, since the next line reads the first element.
    ASSERT_EQ(calledOn.size(), 1u) << "no completion after " << frames << " frames";
    EXPECT_EQ(calledOn[0], std::this_thread::get_id());
    ASSERT_NE(got, nullptr);
    EXPECT_EQ(got->getPixelsWide(), 16);
    EXPECT_EQ(cache.getTextureForKey("blue_16x8.png"), got);
    EXPECT_EQ(cache.getPendingAsyncCount(), 0u);
}

TEST_F(TextureCacheTest, AsyncCallbacksRunInRequestOrder) {
    cache.addImage("red_3x2.png");  // cached: would be ready first
    std::vector<std::string> order;
    // Builds a callback that logs its name, with "=null" added when the load failed. The name is
    // captured by value because the returned callback outlives this call; the list is shared by
    // reference.
    auto record = [&](const char* name) {
        return [&order, name](Texture2D* t) { order.push_back(std::string(name) + (t ? "" : "=null")); };
    };
    cache.addImageAsync("blue_16x8.png", record("blue"));
    cache.addImageAsync("red_3x2.png", record("red"));
    cache.addImageAsync("missing.png", record("missing"));
    cache.addImageAsync("not_png.jpg", record("jpg"));
    stepUntil([&] { return order.size() == 4; });
    // A cached image and a failed load both keep their place in the queue: red waits for blue, and
    // missing still gets its callback, with null.
    EXPECT_EQ(order, (std::vector<std::string>{"blue", "red", "missing=null", "jpg"}));
    EXPECT_TRUE(log.contains("missing.png"));
    log.clear();
}

TEST_F(TextureCacheTest, AsyncRequestedDuringAFrameCompletesOnALaterFrame) {
    int frame = 0;
    int requestedAt = -1, completedAt = -1;
    // The probe runs inside scheduler updates, so its request is made while a frame is in
    // progress.
    scheduler.schedule(
        [&](float) {
            // Keeps the completion timer busy, then asks from inside a frame.
            if (frame == 1) {
                requestedAt = frame;
                cache.addImageAsync("red_3x2.png", [&](Texture2D*) { completedAt = frame; });
                // Waiting here means the file has been read before the frame ends, so a completion
                // in the same frame would be possible if the cache allowed it.
                cache.waitForAsyncLoads();
            }
        },
        this, 0.f, false, "probe");
    // A null callback is accepted; the image is simply loaded.
    cache.addImageAsync("blue_16x8.png", nullptr);
    cache.waitForAsyncLoads();
    // Both callbacks read this loop variable by reference. The request is made at frame 1, so a
    // completion in the same update would record 1 and fail the comparison below, which needs 2 or
    // more.
    for (frame = 0; frame < 6 && completedAt < 0; ++frame) scheduler.update(1.f / 60);
    EXPECT_EQ(requestedAt, 1);
    EXPECT_GT(completedAt, requestedAt);
    // The probe captures locals of this test, so it is removed before they go out of scope.
    scheduler.unschedule("probe", this);
}

TEST_F(TextureCacheTest, CallbackMayRequestTheNextLoad) {
    std::vector<std::string> order;
    cache.addImageAsync("red_3x2.png", [&](Texture2D*) {
        order.push_back("red");
        cache.addImageAsync("blue_16x8.png", [&](Texture2D*) { order.push_back("blue"); });
        // The nested request must return before its own callback runs, so the list still holds
        // just "red" here.
        EXPECT_EQ(order.size(), 1u);
    });
    // Two separate waits are needed, because the second load is not requested until the first
    // callback has run.
    stepUntil([&] { return order.size() == 1; });
    stepUntil([&] { return order.size() == 2; });
    EXPECT_EQ(order, (std::vector<std::string>{"red", "blue"}));
}

TEST_F(TextureCacheTest, UnbindDropsPendingCallbacks) {
    int calls = 0;
    // Three requests for one image are three pending entries, each with its own callback.
    for (int i = 0; i < 3; ++i) cache.addImageAsync("red_3x2.png", [&](Texture2D*) { ++calls; });
    cache.unbindAllImageAsync();
    // The count drops at once, whether or not the worker has finished reading. The wait and the
    // updates below then give a late result the chance to show itself.
    EXPECT_EQ(cache.getPendingAsyncCount(), 0u);
    cache.waitForAsyncLoads();
    for (int i = 0; i < 5; ++i) scheduler.update(1.f / 60);
    EXPECT_EQ(calls, 0);
    // The cache still works afterwards.
    cache.addImageAsync("red_3x2.png", [&](Texture2D*) { ++calls; });
    stepUntil([&] { return calls == 1; });
    EXPECT_EQ(calls, 1);
}

// Does without the fixture because the cache has to be destroyed in the middle of the test, while
// the scheduler goes on running.
TEST(TextureCacheLifetime, DestroyingACacheWithLoadsInFlightDropsThem) {
    FileUtils::getInstance().reset();
    FileUtils::getInstance().addSearchPath(kImages);
    Scheduler scheduler;
    int calls = 0;
    {
        // Lives only to the end of this block, and nothing waits for its loads. The counter and
        // the scheduler are declared outside, so a callback arriving after the cache is gone would
        // still be counted.
        TextureCache cache;
        cache.setScheduler(&scheduler);
        for (int i = 0; i < 20; ++i) cache.addImageAsync("blue_16x8.png", [&](Texture2D*) { ++calls; });
    }
    for (int i = 0; i < 3; ++i) scheduler.update(1.f / 60);
    EXPECT_EQ(calls, 0);
    FileUtils::getInstance().reset();
}

}  // namespace
}  // namespace engine

namespace engine {
namespace {

// The process-wide cache completes through the Director's frames, and a sheet's
// texture loaded asynchronously feeds its frames (the layouts' preparation chain).
TEST(TextureCacheProcessWide, SheetTextureLoadedAsyncThenFramesAddedOnTheDirectorsFrame) {
    LogCapture log;
    FileUtils::getInstance().reset();
    FileUtils::getInstance().addSearchPath(WORDLINK_TEST_DATA "/engine/res/sheets");
    Director& director = Director::getInstance();
    TextureCache& cache = TextureCache::getInstance();
    bool framesAdded = false;
    cache.addImageAsync("theme.png", [&](Texture2D* texture) {
        // A failed ASSERT leaves just this callback. framesAdded then stays false, and the check
        // after the loop ends the test.
        ASSERT_NE(texture, nullptr);
        EXPECT_EQ(texture->getContentSize(), Size(128, 128));
        // Passing the loaded texture ties the frames to it, which the path comparison further down
        // confirms.
        framesAdded = SpriteFrameCache::getInstance().addSpriteFramesWithFile("theme.plist", texture);
    });
    cache.waitForAsyncLoads();
    // Stops as soon as the frames are in, and gives up after three frames if the callback does not
    // come.
    for (int i = 0; i < 3 && !framesAdded; ++i) director.mainLoop(1.f / 60);
    ASSERT_TRUE(framesAdded);
    SpriteFrame* star = SpriteFrameCache::getInstance().findSpriteFrame("star.png");
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->getTextureFile(), cache.getTextureForKey("theme.png")->getPath());

    // The frames go before the sweep, so that nothing from the sheet can still count as a user of
    // the texture.
    SpriteFrameCache::getInstance().removeSpriteFramesFromFile("theme.plist");
    cache.removeUnusedTextures();
    EXPECT_EQ(cache.getTextureForKey("theme.png"), nullptr);
    director.reset();
    FileUtils::getInstance().reset();
    EXPECT_TRUE(log.problems().empty());
}

}  // namespace
}  // namespace engine
