/*
 * Loads small sheet files into the process-wide sprite frame cache and checks the frames found by
 * name, the texture path they carry, and which frames leave when a sheet is removed. The cache and
 * the FileUtils search path are shared state, so the fixture empties both around each test. The
 * fixture also captures the log and fails a test that ends with an unexpected problem in it. Tests
 * that provoke a message therefore check it and then clear the log.
 */
#include "engine/res/SpriteFrameCache.h"

#include <gtest/gtest.h>

#include "engine/base/Log.h"
#include "engine/res/FileUtils.h"

namespace engine {
namespace {

const std::string kSheets = WORDLINK_TEST_DATA "/engine/res/sheets/";

class SpriteFrameCacheTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Earlier tests may have left search paths or frames behind. Both are cleared first so
        // that names resolve only in the sheets folder and frame counts start from zero.
        FileUtils::getInstance().reset();
        FileUtils::getInstance().addSearchPath(kSheets);
        cache().removeSpriteFrames();
    }
    void TearDown() override {
        // The cache lets go of its frames first; draining the pool then releases the references
        // still waiting from create() calls, so no frame is carried into the next test.
        cache().removeSpriteFrames();
        AutoreleasePool::drainCurrent();
        FileUtils::getInstance().reset();
        // The message is evaluated only when the check fails, so front() is not called on an empty
        // list.
        EXPECT_TRUE(log.problems().empty()) << log.problems().front();
    }
    static SpriteFrameCache& cache() { return SpriteFrameCache::getInstance(); }

    LogCapture log;
};

TEST_F(SpriteFrameCacheTest, LoadsFramesWithRectsRotationOffsetsAndSizes) {
    ASSERT_TRUE(cache().addSpriteFramesWithFile("ui.plist"));
    EXPECT_TRUE(cache().isSpriteFramesWithFileLoaded("ui.plist"));
    // The three are btn_play.png, coin.png and shared.png; the last also appears in theme.plist,
    // which the removal tests rely on.
    EXPECT_EQ(cache().frameCount(), 3u);

    SpriteFrame* play = cache().getSpriteFrameByName("btn_play.png");
    ASSERT_NE(play, nullptr);
    EXPECT_EQ(play->getRect(), Rect(2, 4, 120, 60));
    EXPECT_FALSE(play->isRotated());
    EXPECT_EQ(play->getOffset(), Vec2());
    EXPECT_EQ(play->getOriginalSize(), Size(120, 60));

    SpriteFrame* coin = cache().getSpriteFrameByName("coin.png");
    ASSERT_NE(coin, nullptr);
    // The coin is the trimmed case: its rectangle is 30 by 40 while the untrimmed picture is 36 by
    // 44, and the offset tells where the trimmed part sits.
    EXPECT_EQ(coin->getRect(), Rect(124, 4, 30, 40));
    EXPECT_TRUE(coin->isRotated());
    EXPECT_EQ(coin->getOffset(), Vec2(-1.5f, 2));
    EXPECT_EQ(coin->getOriginalSize(), Size(36, 44));
    // The texture the metadata names, next to the sheet.
    EXPECT_EQ(coin->getTextureFile(), kSheets + "ui_atlas.png");
}

TEST_F(SpriteFrameCacheTest, TextureDefaultsToSheetNameWithPng) {
    ASSERT_TRUE(cache().addSpriteFramesWithFile("theme.plist"));
    SpriteFrame* star = cache().getSpriteFrameByName("star.png");
    ASSERT_NE(star, nullptr);
    EXPECT_EQ(star->getTextureFile(), kSheets + "theme.png");
    // No trimming data: untrimmed, unrotated, centred.
    EXPECT_EQ(star->getOriginalSize(), Size(16, 16));
    EXPECT_EQ(star->getOffset(), Vec2());
    EXPECT_FALSE(star->isRotated());
}

TEST_F(SpriteFrameCacheTest, GivenTextureOverridesTheSheets) {
    ASSERT_TRUE(cache().addSpriteFramesWithFile("ui.plist", std::string("elsewhere/atlas.png")));
    // The given path is used as it stands, without the sheet's folder in front of it.
    EXPECT_EQ(cache().getSpriteFrameByName("coin.png")->getTextureFile(), "elsewhere/atlas.png");
}

TEST_F(SpriteFrameCacheTest, OldestLayoutIsReadAndBadFramesAreSkippedWithAMessage) {
    // One bad frame does not fail the sheet: the load reports success, keeps old.png and logs the
    // name of the frame it left out.
    ASSERT_TRUE(cache().addSpriteFramesWithFile("legacy.plist"));
    SpriteFrame* old = cache().getSpriteFrameByName("old.png");
    ASSERT_NE(old, nullptr);
    EXPECT_EQ(old->getRect(), Rect(3, 5, 40, 30));
    EXPECT_EQ(old->getOffset(), Vec2(0.5f, -1));
    EXPECT_EQ(old->getOriginalSize(), Size(42, 32));
    EXPECT_EQ(old->getTextureFile(), kSheets + "legacy_tex.png");
    EXPECT_FALSE(cache().hasSpriteFrame("broken.png"));
    EXPECT_TRUE(log.contains("broken.png"));
    // The message was expected, so it is removed before TearDown checks the log.
    log.clear();
}

TEST_F(SpriteFrameCacheTest, NewestLayoutWithAliasesIsRead) {
    ASSERT_TRUE(cache().addSpriteFramesWithFile("modern.plist"));
    SpriteFrame* gem = cache().findSpriteFrame("gem.png");
    ASSERT_NE(gem, nullptr);
    EXPECT_EQ(gem->getRect(), Rect(7, 9, 34, 36));
    EXPECT_TRUE(gem->isRotated());
    EXPECT_EQ(gem->getOffset(), Vec2(2, -3));
    EXPECT_EQ(gem->getOriginalSize(), Size(40, 44));
    // An alias is a second name for the same object, not a copy, hence the pointer comparison.
    EXPECT_EQ(cache().findSpriteFrame("gem_alias.png"), gem);
    cache().removeSpriteFramesFromFile("modern.plist");
    // Zero shows that the alias went with the sheet as well as the frame's own name.
    EXPECT_EQ(cache().frameCount(), 0u);
}

TEST_F(SpriteFrameCacheTest, UnknownFrameGivesNullAndNamesIt) {
    // Of the two lookups this one reports a miss, and exactly once. Code that merely probes for a
    // frame should use findSpriteFrame.
    EXPECT_EQ(cache().getSpriteFrameByName("ghost.png"), nullptr);
    ASSERT_EQ(log.problems().size(), 1u);
    EXPECT_TRUE(log.contains("ghost.png"));
    log.clear();
    EXPECT_EQ(cache().findSpriteFrame("ghost.png"), nullptr);  // the quiet form
    EXPECT_TRUE(log.entries().empty());
}

TEST_F(SpriteFrameCacheTest, MissingOrInvalidSheetsFailWithAMessage) {
    struct Case { const char* file; const char* fragment; };
    // The first file does not exist, while the second is found but has no frames to offer; neither
    // may be recorded as loaded.
    const Case cases[] = {
        {"nosuch.plist", "nosuch.plist"},
        {"notasheet.plist", "no frames"},
    };
    for (const Case& c : cases) {
        // Without this, a message from the previous row could satisfy the check for this one.
        log.clear();
        EXPECT_FALSE(cache().addSpriteFramesWithFile(c.file)) << c.file;
        EXPECT_FALSE(cache().isSpriteFramesWithFileLoaded(c.file));
        EXPECT_TRUE(log.contains(c.fragment)) << c.file;
    }
    EXPECT_EQ(cache().frameCount(), 0u);
    log.clear();
}

TEST_F(SpriteFrameCacheTest, RemovingASheetRemovesOnlyItsFrames) {
    ASSERT_TRUE(cache().addSpriteFramesWithFile("ui.plist"));
    // The order matters: both sheets define shared.png, and the one loaded last owns the name.
    ASSERT_TRUE(cache().addSpriteFramesWithFile("theme.plist"));
    cache().removeSpriteFramesFromFile("ui.plist");
    EXPECT_FALSE(cache().isSpriteFramesWithFileLoaded("ui.plist"));
    EXPECT_FALSE(cache().hasSpriteFrame("btn_play.png"));
    EXPECT_FALSE(cache().hasSpriteFrame("coin.png"));
    EXPECT_TRUE(cache().hasSpriteFrame("star.png"));
    // "shared.png" now belongs to theme.plist, which replaced it.
    ASSERT_TRUE(cache().hasSpriteFrame("shared.png"));
    EXPECT_EQ(cache().findSpriteFrame("shared.png")->getRect(), Rect(50, 60, 20, 22));
}

TEST_F(SpriteFrameCacheTest, LaterSheetReplacesAndRemovingItDoesNotRestoreTheEarlier) {
    ASSERT_TRUE(cache().addSpriteFramesWithFile("ui.plist"));
    EXPECT_EQ(cache().findSpriteFrame("shared.png")->getRect(), Rect(0, 100, 10, 10));
    ASSERT_TRUE(cache().addSpriteFramesWithFile("theme.plist"));
    EXPECT_EQ(cache().findSpriteFrame("shared.png")->getRect(), Rect(50, 60, 20, 22));
    // The replaced frame from ui.plist is gone for good, so removing theme.plist leaves no
    // shared.png, although ui.plist is still loaded. Load ui.plist again to get it back.
    cache().removeSpriteFramesFromFile("theme.plist");
    EXPECT_FALSE(cache().hasSpriteFrame("shared.png"));
    EXPECT_TRUE(cache().hasSpriteFrame("coin.png"));
}

TEST_F(SpriteFrameCacheTest, FrameReplacedByHandIsKeptWhenItsOldSheetGoes) {
    ASSERT_TRUE(cache().addSpriteFramesWithFile("ui.plist"));
    RefPtr<SpriteFrame> mine(SpriteFrame::create("mine.png", Rect(0, 0, 8, 8)));
    // Adding a frame by hand takes the name coin.png away from ui.plist, so removing that sheet
    // must leave this frame in place.
    cache().addSpriteFrame(mine.get(), "coin.png");
    cache().removeSpriteFramesFromFile("ui.plist");
    EXPECT_EQ(cache().findSpriteFrame("coin.png"), mine.get());
}

TEST_F(SpriteFrameCacheTest, ReloadingASheetKeepsItsFramesOnce) {
    ASSERT_TRUE(cache().addSpriteFramesWithFile("ui.plist"));
    ASSERT_TRUE(cache().addSpriteFramesWithFile("ui.plist"));
    // A second load replaces the names instead of adding to them: three frames, not six. One
    // removal is then enough to empty the cache.
    EXPECT_EQ(cache().frameCount(), 3u);
    cache().removeSpriteFramesFromFile("ui.plist");
    EXPECT_EQ(cache().frameCount(), 0u);
}

TEST_F(SpriteFrameCacheTest, CacheRetainsItsFrames) {
    // create() hands the new frame's reference to the autorelease pool, so the frame outlives the
    // drain below only because the cache has retained it.
    SpriteFrame* frame = SpriteFrame::create("t.png", Rect(1, 2, 3, 4));
    cache().addSpriteFrame(frame, "t");
    AutoreleasePool::drainCurrent();  // only the cache holds it now
    ASSERT_EQ(cache().findSpriteFrame("t"), frame);
    EXPECT_EQ(frame->getReferenceCount(), 1u);
    EXPECT_EQ(frame->getOriginalSize(), Size(3, 4));
    // The count goes from 1 to 2 here and back to 1 when the cache drops the name, which keeps the
    // frame valid for the last check.
    RefPtr<SpriteFrame> kept(frame);
    cache().removeSpriteFrameByName("t");
    EXPECT_FALSE(cache().hasSpriteFrame("t"));
    EXPECT_EQ(kept->getReferenceCount(), 1u);
}

TEST_F(SpriteFrameCacheTest, NullFrameOrEmptyNameIsIgnored) {
    // Neither call logs a problem either, or TearDown would fail the test.
    cache().addSpriteFrame(nullptr, "x");
    cache().addSpriteFrame(SpriteFrame::create("t.png", Rect()), "");
    EXPECT_EQ(cache().frameCount(), 0u);
}

}  // namespace
}  // namespace engine
