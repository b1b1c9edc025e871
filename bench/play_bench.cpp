// The play screen under a finger, on the shipped data, against the 16.67 ms
// budget of a 60 fps frame. The game runs whole (registry, player, play layout)
// on level 200, whose ring has seven letters; the finger is down on the first
// letter and has linked the next two.
//
//  - BM_TouchMove/0: one touch-move between two letters: the hit test over the
//    ring, and the line rebuilt through the three letters to the finger.
//  - BM_TouchMove/1: one touch-move onto a letter, half of them stepping back onto
//    the previous letter and half linking it again: the hit test, the line and
//    the word preview refreshed.
//  - BM_TouchMoveBaseline (the baseline): what any letter input must do for a
//    move: seven box tests and the 51 points of the spline, into a vector.
//  - BM_PlayFrameDuringDrag: one frame while the finger moves: a touch-move, the
//    frame's update (actions, timers, the game's services) and the play screen
//    drawn by the software pixel backend at 640 x 1136.
//  - BM_BlankFrameBaseline (the baseline): the same backend drawing an empty
//    scene: the floor of a software frame.
//
// Counters: move_ms / frame_ms (time per move or frame) and budget_fraction
// (that time / 16.67 ms).
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/app/Director.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/audio/RecordingAudioPlayer.h"
#include "engine/base/Clock.h"
#include "engine/base/Log.h"
#include "engine/event/EventDispatcher.h"
#include "engine/render/sdl/SdlRenderer.h"
#include "engine/res/ArmatureDataManager.h"
#include "engine/res/FileUtils.h"
#include "engine/res/TextureCache.h"
#include "engine/scene/Label.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Widget.h"
#include "game/app/ClientGlobal.h"
#include "game/app/GameTeardown.h"
#include "game/app/SearchPaths.h"
#include "game/entity/EntityDefine.h"
#include "game/entity/IEntitySystem.h"
#include "game/entity/ISL_Object.h"
#include "game/fight/FightAccess.h"
#include "game/fight/FightInput.h"
#include "game/fight/FightUnitBase.h"
#include "game/fight/UI_FightBase.h"
#include "game/ui/FightLayout.h"
#include "game/ui/LayoutMgr.h"

namespace {

constexpr int kLevel = 200;  // a seven-letter ring in the shipped set
constexpr double kBudget = 1.0 / 60.0;

// The whole game on the shipped data with a finger down on the ring.
class PlayBed {
public:
    PlayBed() : clock_(1700000000LL * 1000000LL) {
        engine::setLogLevel(engine::LogLevel::Error);  // the data may lack pictures
        engine::Director& director = engine::Director::getInstance();
        director.reset();
        director.setVirtualClock(&clock_);
        engine::AudioPlayer::setInstance(&audio_);
        engine::sdl::SdlRenderer::installTextMeasurer();
        std::string folder = (std::filesystem::temp_directory_path() / "wordlink_bench_XXXXXX").string();
        if (mkdtemp(folder.data())) save_ = folder;
        engine::FileUtils::getInstance().setWritablePath(save_ + "/");
        UseGameResources(std::string(WORDLINK_BENCH_RES) + "/");
        ok_ = CreateClientGlobal() != nullptr;
        steps(2);
        auto* layout = dynamic_cast<CFightLayout*>(CLayoutMgr::getInstance()->GetLayout("FightLayout"));
        CFightUnitBase* unit = layout ? layout->GetFightUnit() : nullptr;
        ISL_Player* player = GetClientGlobal()->GetEntitySystem()->GetMainPlayer();
        if (!unit || !player) {
            ok_ = false;
            return;
        }
        player->SetNumProp(PROP_CUR_LEVEL, kLevel, true);
        unit->initTipic();
        steps(240);  // the level-start transition and the ring shuffle
        screen_ = unit->GetFightUI();
        for (int p = 0; p < 7; ++p) {
            engine::ui::Widget* button = screen_->GetRingButton(p);
            if (!button) {
                ok_ = false;
                return;
            }
            letters_.push_back(fight::WorldCentre(button));
        }
        centre_ = fight::WorldCentre(screen_->GetNode("panelOperate"));
        auto& touches = touches_();
        touches.dispatchTouchBegan(0, letters_[0]);
        touches.dispatchTouchMoved(0, letters_[1]);
        touches.dispatchTouchMoved(0, letters_[2]);
        ok_ = unit->GetInput()->GetSelection().size() == 3;
    }
    ~PlayBed() {
        touches_().dispatchTouchEnded(0, letters_.empty() ? engine::Vec2() : letters_.back());
        engine::Director::getInstance().setRenderer(nullptr);
        EndGameProcessState();
        engine::FileUtils::getInstance().reset();
        engine::AudioPlayer::setInstance(nullptr);
        engine::Director::getInstance().setVirtualClock(nullptr);
        engine::Label::setTextMeasurer(nullptr);
        std::error_code ignored;
        if (!save_.empty()) std::filesystem::remove_all(save_, ignored);
    }

    bool ok() const { return ok_; }
    // A point inside the ring between letters a and b, on no letter.
    engine::Vec2 between(int a, int b) const {
        const engine::Vec2 mid((letters_[a].x + letters_[b].x) / 2, (letters_[a].y + letters_[b].y) / 2);
        return engine::Vec2(mid.x + (centre_.x - mid.x) * 0.5f, mid.y + (centre_.y - mid.y) * 0.5f);
    }
    const engine::Vec2& letter(int p) const { return letters_[p]; }
    void move(const engine::Vec2& at) { touches_().dispatchTouchMoved(0, at); }
    static engine::EventDispatcher& touches_() { return engine::Director::getInstance().getEventDispatcher(); }

private:
    void steps(int n) {
        for (int i = 0; i < n; ++i) {
            engine::TextureCache::getInstance().waitForAsyncLoads();
            engine::ArmatureDataManager::getInstance().waitForAsyncLoads();
            engine::Director::getInstance().step();
        }
    }

    engine::VirtualClock clock_;
    engine::RecordingAudioPlayer audio_;
    std::string save_;
    bool ok_ = false;
    CUI_FightBase* screen_ = nullptr;
    std::vector<engine::Vec2> letters_;
    engine::Vec2 centre_;
};

class Timer {
public:
    Timer() : start_(std::chrono::steady_clock::now()) {}
    void report(benchmark::State& state, const char* name, double perIteration = 1) const {
        const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
        const double each = state.iterations() > 0 ? seconds / (static_cast<double>(state.iterations()) * perIteration) : 0;
        state.counters[name] = each * 1000.0;
        state.counters["budget_fraction"] = each / kBudget;
    }

private:
    std::chrono::steady_clock::time_point start_;
};

void BM_TouchMove(benchmark::State& state) {
    PlayBed bed;
    if (!bed.ok()) {
        state.SkipWithError("the play screen did not start on a seven-letter level");
        return;
    }
    const bool ontoLetters = state.range(0) == 1;
    const engine::Vec2 a = bed.between(2, 3), b = bed.between(2, 4);
    Timer timer;
    for (auto _ : state) {
        if (ontoLetters) {
            bed.move(bed.letter(1));  // back onto the previous letter: the third goes
            bed.move(bed.letter(2));  // and is linked again
        } else {
            bed.move(a);
            bed.move(b);
        }
    }
    timer.report(state, "move_ms", 2);
}

// The arithmetic any letter input does for a move: the boxes of seven letters
// and a 51-point cardinal spline through three letters and the finger.
void BM_TouchMoveBaseline(benchmark::State& state) {
    struct Box {
        float x, y, w, h;
    };
    std::vector<Box> boxes;
    for (int i = 0; i < 7; ++i) boxes.push_back({100.f + 60.f * i, 800.f + 10.f * i, 88.f, 88.f});
    std::vector<engine::Vec2> points = {{150, 820}, {210, 830}, {270, 840}, {300, 900}};
    std::vector<engine::Vec2> out;
    float fx = 300.f;
    Timer timer;
    for (auto _ : state) {
        fx = fx > 400.f ? 300.f : fx + 1.f;
        int hit = -1;
        for (size_t i = 0; i < boxes.size(); ++i) {
            const Box& r = boxes[i];
            if (fx >= r.x && fx < r.x + r.w && 900.f >= r.y && 900.f < r.y + r.h) {
                hit = static_cast<int>(i);
                break;
            }
        }
        benchmark::DoNotOptimize(hit);
        points.back().x = fx;
        out.clear();
        const float s = (1.f - 0.001f) / 2.f;
        const int c = static_cast<int>(points.size());
        const float step = 1.f / c;
        for (int i = 0; i <= 50; ++i) {
            const float dt = i / 50.f;
            const int p = dt >= 1.f ? c - 1 : static_cast<int>(dt / step);
            const float t = dt >= 1.f ? 1.f : (dt - step * p) / step;
            auto at = [&](int k) { return points[static_cast<size_t>(std::min(std::max(k, 0), c - 1))]; };
            const float t2 = t * t, t3 = t2 * t;
            const float b0 = s * (-t3 + 2 * t2 - t), b1 = s * (-t3 + t2) + (2 * t3 - 3 * t2 + 1);
            const float b2 = s * (t3 - 2 * t2 + t) + (-2 * t3 + 3 * t2), b3 = s * (t3 - t2);
            const engine::Vec2 p0 = at(p - 1), p1 = at(p), p2 = at(p + 1), p3 = at(p + 2);
            out.emplace_back(p0.x * b0 + p1.x * b1 + p2.x * b2 + p3.x * b3, p0.y * b0 + p1.y * b1 + p2.y * b2 + p3.y * b3);
        }
        benchmark::DoNotOptimize(out.data());
    }
    timer.report(state, "move_ms");
}

void BM_PlayFrameDuringDrag(benchmark::State& state) {
    PlayBed bed;
    std::string error;
    auto pixels = engine::sdl::SdlRenderer::createOffscreen(640, 1136, &error);
    if (!bed.ok() || !pixels) {
        state.SkipWithError(pixels ? "the play screen did not start on a seven-letter level" : error.c_str());
        return;
    }
    engine::Director& director = engine::Director::getInstance();
    director.setRenderer(pixels.get());
    const engine::Vec2 a = bed.between(2, 3), b = bed.between(2, 4);
    bool odd = false;
    Timer timer;
    for (auto _ : state) {
        bed.move((odd = !odd) ? a : b);
        director.step();
    }
    timer.report(state, "frame_ms");
    director.setRenderer(nullptr);
}

void BM_BlankFrameBaseline(benchmark::State& state) {
    std::string error;
    auto pixels = engine::sdl::SdlRenderer::createOffscreen(640, 1136, &error);
    if (!pixels) {
        state.SkipWithError(error.c_str());
        return;
    }
    engine::Director& director = engine::Director::getInstance();
    director.reset();
    director.runWithScene(engine::Scene::create());
    director.setRenderer(pixels.get());
    Timer timer;
    for (auto _ : state) director.mainLoop(static_cast<float>(kBudget));
    timer.report(state, "frame_ms");
    director.setRenderer(nullptr);
    director.reset();
}

}  // namespace

BENCHMARK(BM_TouchMove)->Arg(0)->Arg(1)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_TouchMoveBaseline)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_PlayFrameDuringDrag)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_BlankFrameBaseline)->Unit(benchmark::kMillisecond);
