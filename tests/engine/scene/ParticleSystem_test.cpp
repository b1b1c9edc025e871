/*
 * Checks particle systems end to end: settings are read from a generated plist, then the emitter
 * is stepped frame by frame and its particle count, positions and draw record are examined.
 * particlePlist builds the text, write puts it in a per-test folder, show places the system in a
 * running scene, and run advances simulated time, so show has to come before run. Time passes only
 * through the Director's main loop, which makes the expected counts plain arithmetic on frames,
 * rate and lifespan. A logged problem must be consumed with expectProblem, or the base fixture
 * fails the test at tear-down.
 */
#include "engine/scene/ParticleSystem.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "SceneFixture.h"
#include "engine/res/FileUtils.h"
#include "engine/res/Plist.h"
#include "engine/scene/Scene.h"

namespace {

using engine::ParticleSystem;
using engine::ParticleSystemQuad;

// The duration is a string so that a test can pass "-1" for an endless emitter or "0.5" for a
// timed one. No emissionRate or emitterType is written, which leaves both to be derived or
// defaulted unless `extra` supplies them; `extra` must be whole key and value pairs, since it
// lands just before the closing dict tag.
std::string particlePlist(const std::string& duration, int maxParticles, double life, const std::string& extra = "") {
    return "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n<plist version=\"1.0\"><dict>"
           "<key>duration</key><real>" + duration + "</real>"
           "<key>maxParticles</key><integer>" + std::to_string(maxParticles) + "</integer>"
           "<key>particleLifespan</key><real>" + std::to_string(life) + "</real>"
           "<key>particleLifespanVariance</key><real>0</real>"
           "<key>startColorRed</key><real>1</real><key>startColorGreen</key><real>0.5</real>"
           "<key>startColorBlue</key><real>0</real><key>startColorAlpha</key><real>1</real>"
           "<key>finishColorRed</key><real>0</real><key>finishColorGreen</key><real>0</real>"
           "<key>finishColorBlue</key><real>1</real><key>finishColorAlpha</key><real>0</real>"
           "<key>startParticleSize</key><real>32</real><key>finishParticleSize</key><real>8</real>"
           "<key>speed</key><real>100</real><key>speedVariance</key><real>20</real>"
           "<key>angle</key><real>90</real><key>angleVariance</key><real>30</real>"
           "<key>gravityx</key><real>0</real><key>gravityy</key><real>-50</real>"
           "<key>blendFuncDestination</key><integer>1</integer>"
           "<key>textureFileName</key><string>spark.png</string>" + extra + "</dict></plist>";
}

class ParticleTest : public scenetest::SceneFixture {
protected:
    void SetUp() override {
        SceneFixture::SetUp();
        // The test's name is part of the folder name, so tests of this suite running in separate
        // processes don't delete each other's files in TearDown.
        dir = std::filesystem::temp_directory_path() /
              ("wordlink-particles-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) + "-" +
               ::testing::UnitTest::GetInstance()->current_test_info()->name());
        std::filesystem::create_directories(dir);
    }
    void TearDown() override {
        std::filesystem::remove_all(dir);
        SceneFixture::TearDown();
    }
    std::string write(const std::string& name, const std::string& text) {
        const std::string path = (dir / name).string();
        // EXPECT rather than ASSERT, because gtest's fatal assertions return without a value and
        // can't be used in a function that returns a string.
        EXPECT_TRUE(engine::FileUtils::getInstance().writeStringToFile(text, path));
        return path;
    }
    // Shows `node` in a running scene and steps `seconds` of 1/60 s frames.
    engine::Scene* show(engine::Node* node) {
        engine::Scene* scene = engine::Scene::create();
        scene->addChild(node);
        director().runWithScene(scene);
        // A frame of zero length runs the loop once without adding simulated time, so the
        // arithmetic in the tests counts from the first run().
        director().mainLoop(0.f);
        return scene;
    }
    void run(double seconds) {
        // Adding 0.5 rounds to the nearest whole frame, so a product that falls just under an
        // integer doesn't lose one: 0.25 s gives 15 frames and 0.1 s gives 6.
        for (int i = 0; i < static_cast<int>(seconds * 60 + 0.5); ++i) director().mainLoop(1.f / 60);
    }

    std::filesystem::path dir;
};

TEST_F(ParticleTest, ReadsTheSettingsOfThePlist) {
    ParticleSystemQuad* p = ParticleSystemQuad::create(write("fx.plist", particlePlist("0.5", 50, 1.0)));
    ASSERT_NE(p, nullptr);
    EXPECT_EQ(p->getTotalParticles(), 50u);
    EXPECT_FLOAT_EQ(p->getDuration(), 0.5f);
    EXPECT_FLOAT_EQ(p->getLife(), 1.f);
    EXPECT_FLOAT_EQ(p->getEmissionRate(), 50.f);  // maxParticles / lifespan
    EXPECT_EQ(p->getStartColor(), engine::Color4F(1, 0.5f, 0, 1));
    EXPECT_EQ(p->getEndColor(), engine::Color4F(0, 0, 1, 0));
    EXPECT_EQ(p->getGravity(), engine::Vec2(0, -50));
    EXPECT_TRUE(p->isBlendAdditive());
    // The plist has no emitterType here, so gravity mode is the default.
    EXPECT_EQ(p->getEmitterMode(), ParticleSystem::EmitterMode::Gravity);
    EXPECT_EQ(p->getTextureFile(), "spark.png");  // not beside the plist: kept as named
    EXPECT_TRUE(p->isActive());
    EXPECT_EQ(p->getParticleCount(), 0u);
}

// A broken number in a particle file (or a hand-made system) must not ask for
// gigabytes of particles: the count is capped, with a warning.
TEST_F(ParticleTest, AnAbsurdParticleCountIsCapped) {
    std::string text = particlePlist("-1", 1, 1.0);
    const std::string small = "<integer>1</integer>";
    // find takes the first match, and that is maxParticles; blendFuncDestination also holds the
    // integer 1 but comes later in the text. The number is patched in as text because 4000000000
    // doesn't fit the helper's int parameter.
    text.replace(text.find(small), small.size(), "<integer>4000000000</integer>");
    ParticleSystem* p = ParticleSystem::create(write("fx.plist", text));
    ASSERT_NE(p, nullptr);
    expectProblem("capped");
    EXPECT_EQ(p->getTotalParticles(), ParticleSystem::kMaxTotalParticles);
    show(p);
    run(0.1);
    EXPECT_GT(p->getParticleCount(), 0u);
    EXPECT_LE(p->getParticleCount(), ParticleSystem::kMaxTotalParticles);

    ParticleSystem* byHand = ParticleSystem::create();
    byHand->setTotalParticles(4000000000u);
    EXPECT_EQ(byHand->getTotalParticles(), ParticleSystem::kMaxTotalParticles);
}

TEST_F(ParticleTest, TextureBesideThePlistIsFound) {
    // The content is no image, yet the path must be found without any logged problem: the lookup
    // depends on the file being there, not on decoding it.
    write("spark.png", "not really a picture");
    ParticleSystem* p = ParticleSystem::create(write("fx.plist", particlePlist("-1", 10, 1.0)));
    EXPECT_EQ(p->getTextureFile(), (dir / "spark.png").string());
}

TEST_F(ParticleTest, EmitsForItsDurationThenDiesOutAndRemovesItself) {
    ParticleSystemQuad* p = ParticleSystemQuad::create(write("fx.plist", particlePlist("0.5", 50, 1.0)));
    p->setAutoRemoveOnFinish(true);
    // Auto-removal takes the system out of the scene, which drops the scene's reference; this one
    // keeps the object alive for the checks after that.
    engine::RefPtr<ParticleSystem> kept(p);
    engine::Scene* scene = show(p);
    run(0.25);
    // 50 per second: about 12 after a quarter second.
    EXPECT_GE(p->getParticleCount(), 11u);
    EXPECT_LE(p->getParticleCount(), 13u);
    // 18 more frames bring the total to 0.55 s, just past the 0.5 s duration. Births stop at about
    // 0.5 × 50 = 25, hence the window of 24 to 26.
    run(0.3);
    EXPECT_FALSE(p->isActive());
    const size_t atStop = p->getParticleCount();
    EXPECT_GE(atStop, 24u);
    EXPECT_LE(atStop, 26u);
    EXPECT_EQ(p->getParent(), scene);
    // Now at 1.05 s: with a lifespan of exactly 1 s, the particles born in the first 0.05 s are
    // gone.
    run(0.5);
    EXPECT_LT(p->getParticleCount(), atStop);  // the first ones have died, none born
    // Now at 1.65 s, later than 0.5 + 1.0 = 1.5 s, when the last particle dies and the system may
    // leave its parent.
    run(0.6);
    EXPECT_EQ(p->getParticleCount(), 0u);
    EXPECT_EQ(p->getParent(), nullptr);
    EXPECT_FALSE(p->isRunning());
}

TEST_F(ParticleTest, EndlessEmitterIsCappedByMaxParticles) {
    ParticleSystem* p = ParticleSystem::create(write("fx.plist", particlePlist("-1", 20, 2.0)));
    show(p);
    // The derived rate is 20 / 2.0 = 10 per second, so the system fills up in about 2 s and the
    // third second exercises the steady state.
    run(3.0);
    EXPECT_TRUE(p->isActive());
    // Births replace deaths one by one: the count stays at the cap or one below.
    EXPECT_LE(p->getParticleCount(), 20u);
    EXPECT_GE(p->getParticleCount(), 19u);
    p->setEmissionRate(1000.f);
    // At 1000 per second, 0.1 s offers about 100 births, so a free slot is refilled at once and
    // the count sits exactly at the cap.
    run(0.1);
    EXPECT_EQ(p->getParticleCount(), 20u);
    p->stopSystem();
    // Slightly longer than the 2 s lifespan, so even a particle born just before the stop has
    // died.
    run(2.1);
    EXPECT_EQ(p->getParticleCount(), 0u);
    p->resetSystem();
    run(0.5);
    EXPECT_GT(p->getParticleCount(), 0u);
}

TEST_F(ParticleTest, ParticlesMoveAndFadeAndAreDrawnInOneBatch) {
    ParticleSystem* p = ParticleSystem::create(write("fx.plist", particlePlist("-1", 10, 1.0)));
    p->setName("fx");
    show(p);
    run(0.5);
    ASSERT_FALSE(p->getParticles().empty());
    // Nothing has died after 0.5 s of a 1 s lifespan, so the front element is still the first one
    // born. The reference points into the system's own storage and is used before any further
    // frame is run.
    const engine::Particle& oldest = p->getParticles().front();
    // The bound has a wide margin: at speed 80 and angle 60, the low ends of the variances, an age
    // of 0.4 s still gives about 80 × 0.87 × 0.4 − 25 × 0.16 ≈ 24 points.
    EXPECT_GT(oldest.position.y, 10.f);  // launched upwards at about 100 points/s
    EXPECT_LT(oldest.color.a, 1.f);
    EXPECT_LT(oldest.size, 32.f);
    const auto* r = renderer.findByName("fx");
    ASSERT_NE(r, nullptr);
    EXPECT_EQ(r->kind, engine::RecordingRenderer::Kind::Particles);
    EXPECT_EQ(r->particleCount, p->getParticleCount());
    EXPECT_EQ(r->textureFile, "spark.png");
}

TEST_F(ParticleTest, RunsRepeatAndLeaveTheProcessRandomAlone) {
    const std::string file = write("fx.plist", particlePlist("-1", 30, 1.0));
    srand48(7);
    const long expected = lrand48();
    // Seeding again rewinds the C library's shared generator. If creating or stepping the systems
    // drew even one number from it, the lrand48 call after the run would return a later value of
    // the sequence than `expected`.
    srand48(7);
    ParticleSystem* a = ParticleSystem::create(file);
    ParticleSystem* b = ParticleSystem::create(file);
    engine::Node* both = engine::Node::create();
    both->addChild(a);
    both->addChild(b);
    show(both);
    run(0.5);
    EXPECT_EQ(lrand48(), expected);
    // Fatal, because the loop below indexes both particle lists with the count of `a`.
    ASSERT_EQ(a->getParticleCount(), b->getParticleCount());
    for (size_t i = 0; i < a->getParticleCount(); ++i) {
        EXPECT_EQ(a->getParticles()[i].position, b->getParticles()[i].position);
    }
}

TEST_F(ParticleTest, MissingFileGivesAnInertSystemThatRemovesItself) {
    ParticleSystemQuad* p = ParticleSystemQuad::create("no-such-effect.plist");
    ASSERT_NE(p, nullptr);
    expectProblem("no-such-effect.plist");
    EXPECT_FALSE(p->isActive());
    p->setAutoRemoveOnFinish(true);
    engine::Scene* scene = show(p);
    run(0.1);
    // The check goes through the scene and not through `p`, which nothing here keeps alive once it
    // has been removed.
    EXPECT_EQ(scene->getChildrenCount(), 0u);
}

TEST_F(ParticleTest, DictionaryWithRadiusMode) {
    engine::PlistValue d;
    ASSERT_TRUE(engine::parsePlist(particlePlist("-1", 5, 1.0,
                                                 "<key>emitterType</key><integer>1</integer>"
                                                 "<key>maxRadius</key><real>100</real>"
                                                 "<key>minRadius</key><real>0</real>"
                                                 "<key>rotatePerSecond</key><real>90</real>"
                                                 "<key>emissionRate</key><real>10</real>"),
                                   d));
    ParticleSystem* p = ParticleSystem::create();
    p->initWithDictionary(d);
    EXPECT_EQ(p->getEmitterMode(), ParticleSystem::EmitterMode::Radius);
    // Without the explicit key the rate would be 5 / 1.0 = 5, so 10 shows that the key wins over
    // the derived value.
    EXPECT_FLOAT_EQ(p->getEmissionRate(), 10.f);  // given explicitly
    show(p);
    // The radius shrinks from 100 to 0 over the 1 s lifespan, so after 0.2 s the oldest particle
    // is about 80 points from the centre, between the two bounds below. Rotation changes its
    // direction but not this distance.
    run(0.2);
    ASSERT_FALSE(p->getParticles().empty());
    // Born on the 100-point circle, drawn in towards the centre.
    EXPECT_LT(p->getParticles().front().position.length(), 100.f);
    EXPECT_GT(p->getParticles().front().position.length(), 50.f);
}

}  // namespace
