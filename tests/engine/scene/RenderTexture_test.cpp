/*
 * Exercises drawing nodes into an off-screen target, showing and saving the result, and the
 * lifetime of the target's image. The plain recording renderer covers capture and misuse, while
 * PixelBackend stands in where a save must succeed or a release must be observed. The lifetime
 * tests rest on reference counts: new objects are also held by the autorelease pool, so it has to
 * be drained before a dropped reference can free anything. Tests that install their own backend
 * put the fixture's renderer back at the end.
 */
#include "engine/scene/RenderTexture.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "SceneFixture.h"
#include "engine/res/FileUtils.h"
#include "engine/scene/DrawNode.h"

namespace {

using engine::RenderTexture;
using engine::Size;
using engine::Vec2;

// A backend that pretends to keep pixels: it remembers what it was asked.
class PixelBackend : public engine::RecordingRenderer {
public:
    // Reports success without writing a file, so the tests check the requested target and path and
    // never look for a picture on disk.
    bool saveRenderTarget(const std::string& target, const std::string& path) override {
        saved.emplace_back(target, path);
        return true;
    }
    // Appends each call, so comparing the whole list with a single name also catches a target
    // released twice.
    void releaseRenderTarget(const std::string& target) override { released.push_back(target); }
    std::vector<std::pair<std::string, std::string>> saved;
    std::vector<std::string> released;
};

using RenderTextureTest = scenetest::SceneFixture;

TEST_F(RenderTextureTest, CapturesANodeIntoItsTarget) {
    RenderTexture* rt = RenderTexture::create(300, 200);
    ASSERT_NE(rt, nullptr);
    EXPECT_EQ(rt->getContentSize(), Size(300, 200));
    // rfind with position 0 can match only at the start, which makes this a prefix test.
    EXPECT_EQ(rt->getTargetName().rfind("@rt/", 0), 0u);
    EXPECT_NE(RenderTexture::create(1, 1)->getTargetName(), rt->getTargetName());

    engine::Node* panel = engine::Node::create();
    engine::DrawNode* line = engine::DrawNode::create();
    line->setName("line");
    line->drawDot(Vec2(5, 5), 10, engine::Color4F(1, 1, 1, 1));
    panel->addChild(line);
    rt->visitNode(line);
    EXPECT_FALSE(rt->isDrawing());
    ASSERT_EQ(renderer.records().size(), 1u);
    EXPECT_EQ(renderer.records()[0].target, rt->getTargetName());
    EXPECT_EQ(renderer.records()[0].nodeName, "line");
    ASSERT_EQ(renderer.targetsBegun().size(), 1u);
    EXPECT_EQ(renderer.targetsBegun()[0].second, Size(300, 200));

    // Draws after end() go to the screen again.
    line->visit(renderer);
    EXPECT_EQ(renderer.records().back().target, "");
}

TEST_F(RenderTextureTest, ItsSpriteShowsTheImageUpright) {
    RenderTexture* rt = RenderTexture::create(64, 32);
    engine::Sprite* s = rt->getSprite();
    ASSERT_NE(s, nullptr);
    EXPECT_TRUE(s->isFlippedY());
    EXPECT_EQ(s->getTextureFile(), rt->getTargetName());
    EXPECT_EQ(s->getContentSize(), Size(64, 32));
    // The frame can be reused by another sprite, the way a captured line is shown.
    engine::Sprite* copy = engine::Sprite::createWithSpriteFrame(s->getSpriteFrame());
    copy->setName("copy");
    // The flip is set on the copy itself; the test doesn't count on the sprite frame carrying it
    // over.
    copy->setFlippedY(true);
    copy->visit(renderer);
    ASSERT_NE(renderer.findByName("copy"), nullptr);
    EXPECT_EQ(renderer.findByName("copy")->textureFile, rt->getTargetName());
    EXPECT_TRUE(renderer.findByName("copy")->flipY);
    // In the tree, the render texture draws its image.
    rt->setName("rt");
    rt->visit(renderer);
    ASSERT_NE(renderer.findByName("rt"), nullptr);
    EXPECT_EQ(renderer.findByName("rt")->textureFile, rt->getTargetName());
}

TEST_F(RenderTextureTest, SavingWithoutPixelsFailsHonestly) {
    RenderTexture* rt = RenderTexture::create(10, 10);
    EXPECT_FALSE(rt->saveToFile("MyCurScene.jpg"));
    // The failure is still logged, but at a level that problems() doesn't report, so no
    // expectProblem is needed.
    EXPECT_TRUE(log.contains("not written"));
    EXPECT_TRUE(log.problems().empty());  // expected headlessly: not a warning
}

TEST_F(RenderTextureTest, PixelBackendSavesIntoTheWritableFolderAndFreesTheTarget) {
    PixelBackend backend;
    director().setRenderer(&backend);
    std::string name;
    {
        engine::RefPtr<RenderTexture> rt(RenderTexture::create(10, 10));
        name = rt->getTargetName();
        EXPECT_TRUE(rt->saveToFile("MyCurScene.jpg"));
        ASSERT_EQ(backend.saved.size(), 1u);
        EXPECT_EQ(backend.saved[0].first, name);
        EXPECT_EQ(backend.saved[0].second, engine::FileUtils::getInstance().getWritablePath() + "MyCurScene.jpg");
        // An absolute path is kept as it is, while the relative name above was placed in the
        // writable folder.
        EXPECT_EQ(RenderTexture::savePathFor("/abs/shot.png"), "/abs/shot.png");
        // Drops the pool's reference while `rt` still holds its own, so leaving the block releases
        // the last one and frees the target there.
        engine::AutoreleasePool::drainCurrent();
    }
    EXPECT_EQ(backend.released, std::vector<std::string>{name});
    // `backend` is a local that dies with this function, while TearDown still uses the Director;
    // without this line the Director would be left with a dangling pointer.
    director().setRenderer(&renderer);
}

TEST_F(RenderTextureTest, MisuseIsRefused) {
    EXPECT_EQ(RenderTexture::create(0, 10), nullptr);
    expectProblem("refused");
    RenderTexture* rt = RenderTexture::create(10, 10);
    rt->end();
    expectProblem("end without begin");
    rt->begin();
    // The second begin is refused but the first stays in effect, so the texture is still drawing
    // when it is visited below and a single end() closes it.
    rt->begin();
    expectProblem("already drawing");
    rt->visit(renderer);
    expectProblem("into itself");
    rt->end();
    EXPECT_FALSE(rt->isDrawing());
    rt->clear(1, 0, 0, 1);
    // One target comes from the accepted begin() and one from clear(), which begins the target by
    // itself; the refused calls add none.
    EXPECT_EQ(renderer.targetsBegun().size(), 2u);
}

// The captured line of the letter input: a sprite made from the render
// texture's frame is put in the tree and fades out there while the render
// texture itself is long gone. The backend must keep the image until that
// sprite goes too.
TEST_F(RenderTextureTest, ASpriteShowingTheImageKeepsItAfterTheRenderTextureIsFreed) {
    PixelBackend backend;
    director().setRenderer(&backend);
    std::string name;
    // Declared outside the block so that the sprite outlives both the render texture and the pool
    // drain.
    engine::RefPtr<engine::Sprite> copy;
    {
        RenderTexture* rt = RenderTexture::create(32, 32);
        name = rt->getTargetName();
        copy = engine::Sprite::createWithSpriteFrame(rt->getSprite()->getSpriteFrame());
        engine::AutoreleasePool::drainCurrent();  // the render texture is freed here
    }
    EXPECT_TRUE(backend.released.empty()) << "image released while a sprite still shows it";
    copy->setName("copy");
    copy->visit(backend);
    ASSERT_NE(backend.findByName("copy"), nullptr);
    EXPECT_EQ(backend.findByName("copy")->textureFile, name);
    // The pool was drained earlier, so this is the sprite's last reference and the image is
    // released at once, without another drain.
    copy = nullptr;
    EXPECT_EQ(backend.released, std::vector<std::string>{name});
    director().setRenderer(&renderer);
}

TEST_F(RenderTextureTest, ItsOwnSpriteInTheTreeKeepsTheImageToo) {
    PixelBackend backend;
    director().setRenderer(&backend);
    // Held by a RefPtr because the drain below would otherwise free the panel along with the
    // render texture.
    engine::RefPtr<engine::Node> panel(engine::Node::create());
    std::string name;
    {
        RenderTexture* rt = RenderTexture::create(8, 8);
        name = rt->getTargetName();
        panel->addChild(rt->getSprite());
        engine::AutoreleasePool::drainCurrent();
    }
    EXPECT_TRUE(backend.released.empty());
    // The panel holds the last reference to the sprite, so removing it must release the image
    // immediately and exactly once.
    panel->removeAllChildren();
    EXPECT_EQ(backend.released, std::vector<std::string>{name});
    director().setRenderer(&renderer);
}

}  // namespace
