// The pixel backend's cost, drawing with SDL's software renderer into a
// 640 × 1136 surface (the design resolution, one point a pixel, no GPU), as a
// fraction of the 16.67 ms a 60 fps frame may take (goal: under a quarter).
//
//  - BM_LoginFrame: Director::mainLoop of the game's login scene (its update
//    and every record drawn).
//  - BM_BusyFrame: a full-screen background picture, 100 sprites (turned,
//    scaled, tinted, faded), 30 labels and a particle system of 300 soft dots.
//  - BM_ClearOnlyBaseline: a frame that only clears the surface with the sky
//    gradient and flushes: the least any frame costs.
//  - BM_LoginFrameNullRendererBaseline / BM_BusyFrameNullRendererBaseline: the
//    same scenes' frames with the null renderer, the scene graph's part of
//    the cost without pixels.
//  - BM_LabelFromCache / BM_LabelRasterised: one two-line label drawn with its
//    lines from the text cache, against rasterising them anew each time (the
//    cache cleared before each draw).
//
// Counters: frame_ms and budget_fraction (frame time / 16.67 ms) for frames;
// rasterised_per_draw for the labels (0 from the cache, 2 anew).
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <memory>
#include <stdexcept>
#include <string>

#include "engine/app/Director.h"
#include "engine/app/GLView.h"
#include "engine/base/Ref.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/res/FileUtils.h"
#include "engine/scene/Label.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/scene/Scene.h"
#include "engine/scene/Sprite.h"
#include "game/app/AppDelegate.h"
#include "game/app/GameTeardown.h"

namespace {

using namespace engine;
namespace fs = std::filesystem;

constexpr float kFrame = 1.f / 60.f;
constexpr int kWidth = 640, kHeight = 1136;

void reportFrames(benchmark::State& state, std::chrono::steady_clock::time_point start) {
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    const double perFrame = state.iterations() > 0 ? seconds / static_cast<double>(state.iterations()) : 0.0;
    state.counters["frame_ms"] = perFrame * 1000.0;
    state.counters["budget_fraction"] = perFrame / (1.0 / 60.0);
}

// The pixel renderer, the view at the design resolution, the text measurer and
// a folder of pictures made here (nothing read from the repository but the
// game's own resources).
class Stage {
public:
    Stage() {
        Director& director = Director::getInstance();
        director.reset();
        std::string pattern = (fs::temp_directory_path() / "wordlink_render_bench_XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
        folder_ = pattern;
        std::string error;
        renderer_ = sdl::SdlRenderer::createOffscreen(kWidth, kHeight, &error);
        if (!renderer_) throw std::runtime_error(error);
        // A three-colour sky, as the desktop builds clear with.
        renderer_->setClearGradient(Color3B(0x1D, 0x2B, 0x53), Color3B(0x3D, 0x5A, 0x98), 0.55f,
                                    Color3B(0xF4, 0xA2, 0x61));
        GLView* view = GLView::create("bench");
        view->setFrameSize(kWidth, kHeight);
        view->setDesignResolutionSize(kWidth, kHeight, ResolutionPolicy::SHOW_ALL);
        director.setOpenGLView(view);
        director.setRenderer(renderer_.get());
        sdl::SdlRenderer::installTextMeasurer();
        FileUtils::getInstance().addSearchPath(folder_.string() + "/");
    }
    ~Stage() {
        Director& director = Director::getInstance();
        director.setRenderer(nullptr);
        director.reset();
        director.setOpenGLView(nullptr);
        Label::setTextMeasurer(nullptr);
        std::error_code ec;
        fs::remove_all(folder_, ec);
    }
    sdl::SdlRenderer& renderer() { return *renderer_; }

    // A picture of w × h: a diagonal gradient, opaque, or a soft disc.
    std::string picture(const std::string& name, int w, int h, bool disc) {
        sdl::Image image;
        image.width = w;
        image.height = h;
        image.pixels.resize(static_cast<size_t>(w) * h * 4);
        for (int y = 0; y < h; ++y)
            for (int x = 0; x < w; ++x) {
                uint8_t* p = &image.pixels[(static_cast<size_t>(y) * w + x) * 4];
                p[0] = static_cast<uint8_t>(40 + 180 * x / w);
                p[1] = static_cast<uint8_t>(60 + 150 * y / h);
                p[2] = 200;
                const float dx = (x + 0.5f) / w - 0.5f, dy = (y + 0.5f) / h - 0.5f;
                p[3] = disc ? static_cast<uint8_t>(std::max(0.f, 1.f - 2.f * std::sqrt(dx * dx + dy * dy)) * 255.f) : 255;
            }
        const std::string path = (folder_ / name).string();
        sdl::saveImage(image, path);
        return name;
    }

private:
    fs::path folder_;
    std::unique_ptr<sdl::SdlRenderer> renderer_;
};

// The busy scene, with its particles running for two seconds first.
void buildBusyScene(Stage& stage) {
    Director& director = Director::getInstance();
    Scene* scene = Scene::create();
    director.runWithScene(scene);
    Sprite* background = Sprite::create(stage.picture("background.png", kWidth, kHeight, false));
    background->setPosition(Vec2(kWidth / 2.f, kHeight / 2.f));
    scene->addChild(background);
    const std::string tile = stage.picture("tile.png", 64, 64, false);
    const std::string dot = stage.picture("dot.png", 48, 48, true);
    for (int i = 0; i < 100; ++i) {
        Sprite* s = Sprite::create(i % 3 == 0 ? dot : tile);
        s->setPosition(Vec2(static_cast<float>(40 + (i % 10) * 62), static_cast<float>(120 + (i / 10) * 96)));
        s->setRotation(static_cast<float>((i * 37) % 360));
        s->setScale(0.6f + 0.08f * static_cast<float>(i % 7));
        s->setColor(Color3B(255, static_cast<uint8_t>(200 + i % 55), static_cast<uint8_t>(150 + i % 100)));
        s->setOpacity(static_cast<uint8_t>(160 + i % 96));
        scene->addChild(s);
    }
    for (int i = 0; i < 30; ++i) {
        Label* label = Label::createWithSystemFont("Label " + std::to_string(i + 1) + ": words", "Quicksand-Bold",
                                                   static_cast<float>(20 + i % 4 * 6));
        label->setPosition(Vec2(static_cast<float>(110 + (i % 3) * 210), static_cast<float>(80 + (i / 3) * 100)));
        label->setTextColor(Color4B(255, 244, 214, 255));
        scene->addChild(label);
    }
    ParticleSystemQuad* sparks = ParticleSystemQuad::create();
    sparks->setTotalParticles(300);
    sparks->setDuration(ParticleSystem::kDurationInfinity);
    sparks->setEmissionRate(150.f);
    sparks->setLife(2.f);
    sparks->setStartSize(28.f);
    sparks->setEndSize(8.f);
    sparks->setSpeed(160.f);
    sparks->setAngle(90.f);
    sparks->setGravity(Vec2(0.f, -60.f));
    sparks->setPosVar(Vec2(200.f, 20.f));
    sparks->setStartColor(Color4F(0.3f, 0.6f, 1.f, 0.9f));
    sparks->setEndColor(Color4F(1.f, 1.f, 1.f, 0.f));
    sparks->setPosition(Vec2(kWidth / 2.f, 300.f));
    scene->addChild(sparks);
    for (int i = 0; i < 120; ++i) director.mainLoop(kFrame);
    AutoreleasePool::drainCurrent();
}

// The game on its login scene, started as the desktop starts it; with no host
// bridge the login is never answered, so the scene stays.
class LoginGame {
public:
    LoginGame() {
        std::string pattern = (fs::temp_directory_path() / "wordlink_render_bench_save_XXXXXX").string();
        if (!mkdtemp(pattern.data())) throw std::runtime_error("no temporary folder");
        save_ = pattern;
        FileUtils::getInstance().setWritablePath(save_.string());
        FileUtils::getInstance().setResourceRoot(WORDLINK_BUILD_RES "/");
        app_ = std::make_unique<CAppDelegate>();
        app_->initGLContextAttrs();
        if (!app_->applicationDidFinishLaunching()) throw std::runtime_error("the game did not start");
        for (int i = 0; i < 30; ++i) Director::getInstance().mainLoop(kFrame);
    }
    ~LoginGame() {
        EndGameProcessState();
        app_.reset();
        std::error_code ec;
        fs::remove_all(save_, ec);
    }

private:
    fs::path save_;
    std::unique_ptr<CAppDelegate> app_;
};

void runFrames(benchmark::State& state) {
    Director& director = Director::getInstance();
    const auto start = std::chrono::steady_clock::now();
    for (auto _ : state) director.mainLoop(kFrame);
    reportFrames(state, start);
}

void BM_LoginFrame(benchmark::State& state) {
    Stage stage;
    LoginGame game;
    runFrames(state);
}

void BM_LoginFrameNullRendererBaseline(benchmark::State& state) {
    Stage stage;
    LoginGame game;
    Director::getInstance().setRenderer(nullptr);
    runFrames(state);
}

void BM_BusyFrame(benchmark::State& state) {
    Stage stage;
    buildBusyScene(stage);
    runFrames(state);
}

void BM_BusyFrameNullRendererBaseline(benchmark::State& state) {
    Stage stage;
    buildBusyScene(stage);
    Director::getInstance().setRenderer(nullptr);
    runFrames(state);
}

void BM_ClearOnlyBaseline(benchmark::State& state) {
    Stage stage;
    Director::getInstance().runWithScene(Scene::create());
    runFrames(state);
}

// One label's draw record, in a frame of its own each time.
void drawLabel(benchmark::State& state, bool fromCache) {
    Stage stage;
    sdl::SdlRenderer& renderer = stage.renderer();
    TextRun run;
    run.text = "Level complete!\nEvery word found";
    run.fontName = "Quicksand-Bold";
    run.fontSize = 40.f;
    run.box = Rect(20.f, 500.f, 600.f, 120.f);
    run.alignX = 0.5f;
    run.alignY = 0.5f;
    run.color = Color4B(255, 244, 214, 255);
    renderer.beginFrame(Size(kWidth, kHeight));
    renderer.drawText(run);  // the lines are in the cache from here on
    renderer.endFrame();
    const uint64_t before = renderer.textRasterisations();
    for (auto _ : state) {
        if (!fromCache) renderer.clearTextCache();
        renderer.drawText(run);
        renderer.endFrame();  // flushes the draw, so its cost is inside the loop
    }
    state.counters["rasterised_per_draw"] =
        static_cast<double>(renderer.textRasterisations() - before) / static_cast<double>(state.iterations());
}

void BM_LabelFromCache(benchmark::State& state) { drawLabel(state, true); }
void BM_LabelRasterised(benchmark::State& state) { drawLabel(state, false); }

BENCHMARK(BM_LoginFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LoginFrameNullRendererBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BusyFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BusyFrameNullRendererBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ClearOnlyBaseline)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LabelFromCache)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_LabelRasterised)->Unit(benchmark::kMicrosecond);

}  // namespace
