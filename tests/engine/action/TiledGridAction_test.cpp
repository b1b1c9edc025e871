// The five tile transitions, StopGrid and the NodeGrid that draws through them.
#include "engine/action/TiledGridAction.h"

#include <gtest/gtest.h>

#include <functional>
#include <set>
#include <string>

#include "engine/action/Actions.h"
#include "engine/render/RecordingRenderer.h"
#include "engine/res/SpriteFrame.h"
#include "engine/scene/NodeGrid.h"
#include "engine/scene/Sprite.h"
#include "ActionFixture.h"

namespace engine::testing {
namespace {

// Wraps a 640 by 1136 picture in a grid node, runs effects on that node and checks two things: the
// state of the grid's tiles, and the draw records a frame leaves behind. Tests about drawing hand
// renderer_ to the Director first; the others read tile state alone. Time advances through frame()
// and frames(), so expected values follow from the seconds stepped so far. A table of transitions
// feeds the parameterised tests, while the single tests pin down direction, order, quad geometry
// and the handling of odd input.
class TileTest : public ActionFixture {
protected:
    void SetUp() override {
        ActionFixture::SetUp();
        wrapper_ = NodeGrid::create(Rect(0.f, 0.f, 640.f, 1136.f));
        picture_ = Sprite::createWithSpriteFrame(SpriteFrame::create("panel.png", Rect(0.f, 0.f, 640.f, 1136.f)));
        // With the anchor at zero the picture's lower left corner sits on the wrapper's origin, so
        // it covers the grid rectangle exactly.
        picture_->setAnchorPoint(Vec2());
        picture_->setName("picture");
        wrapper_->setTarget(picture_);
        scene_->addChild(wrapper_);
    }

    // Counts the records this node drew straight to the screen. An empty target means the screen;
    // records drawn into a grid's image carry its name and are left out. Each comparison adds 0 or
    // 1.
    size_t screenQuadsOf(const Node* node) const {
        size_t n = 0;
        for (const auto& r : renderer_.records()) n += r.target.empty() && r.node == node;
        return n;
    }

    NodeGrid* wrapper_ = nullptr;
    Sprite* picture_ = nullptr;
    RecordingRenderer renderer_;
};

// --- The five transitions: complete at the end, about half way at half time ---

struct Transition {
    const char* name;
    float duration;
    // A factory rather than an action, because the table is static and an action has to be made
    // fresh inside each running test.
    std::function<TiledGridAction*()> make;
    // How far a tile has gone, 0 (untouched) to 1 (gone: shrunk to nothing,
    // switched off or moved a whole width away).
    std::function<float(const GridTile&, const TiledGrid&)> progress;
};

// A tile at scaleY 0.25 counts as 0.75 gone. A hidden tile is 1 whatever its scale says.
float shrunk(const GridTile& t, const TiledGrid&) { return t.isHidden() ? 1.f : 1.f - t.scaleY; }
float off(const GridTile& t, const TiledGrid&) { return t.isHidden() ? 1.f : 0.f; }
// The sign is dropped because rows leave to both sides, and the cap keeps a tile beyond the edge
// at 1. An offset of -320 in a grid 640 wide gives 0.5.
float movedOut(const GridTile& t, const TiledGrid& g) {
    return std::min(1.f, std::abs(t.offset.x) / g.getArea().size.width);
}

// The duration column must equal the one passed to create(), since the tests work out their frame
// counts from the column. FadeOutBLTiles is given a Size instead of a GridSize, so that form of
// the call is used too.
const Transition kTransitions[] = {
    {"FadeOutTRTiles", 0.5f, [] { return FadeOutTRTiles::create(0.5f, GridSize(50, 50)); }, shrunk},
    {"FadeOutBLTiles", 0.5f, [] { return FadeOutBLTiles::create(0.5f, Size(50.f, 50.f)); }, shrunk},
    {"FadeOutUpTiles", 0.5f, [] { return FadeOutUpTiles::create(0.5f, GridSize(50, 50)); }, shrunk},
    {"SplitRows", 0.5f, [] { return SplitRows::create(0.5f, 50); }, movedOut},
    {"TurnOffTiles", 1.f, [] { return TurnOffTiles::create(1.f, GridSize(50, 50)); }, off},
};

// GoogleTest finds this by argument lookup and prints the name in failure messages instead of the
// raw bytes of the struct.
void PrintTo(const Transition& t, std::ostream* os) { *os << t.name; }

class TileTransition : public TileTest, public ::testing::WithParamInterface<Transition> {};

TEST_P(TileTransition, IsUntouchedAtTheStartHalfDoneAtHalfTimeAndCompleteAtTheEnd) {
    const Transition& c = GetParam();
    int endedInFrame = 0;
    TiledGridAction* effect = c.make();
    // The callback runs inside a frame that frameCount() does not include yet, hence the + 1. If
    // it never ran, endedInFrame would stay 0 and the check below would fail.
    wrapper_->runAction(Sequence::create(effect, CallFunc::create([&] { endedInFrame = frameCount() + 1; })));
    EXPECT_EQ(wrapper_->getGrid(), nullptr);  // the sequence starts the effect in its first step
    // A frame of zero length starts the effect without using up any of its time, so the grid can
    // be seen with all its tiles untouched.
    frame(0.f);
    TiledGrid* grid = wrapper_->getGrid();
    ASSERT_NE(grid, nullptr);
    EXPECT_EQ(grid->getArea(), Rect(0.f, 0.f, 640.f, 1136.f));
    EXPECT_EQ(grid->countUntouched(), grid->getTiles().size());

    // Rounded to the nearest frame, so a product that falls a hair short is not cut down by one:
    // 0.5 s gives 30 frames, 1 s gives 60.
    const int total = static_cast<int>(c.duration * 60.f + 0.5f);
    frames(total / 2, 1.f / 60.f);
    double sum = 0.0;
    for (const GridTile& t : grid->getTiles()) sum += c.progress(t, *grid);
    const double mean = sum / static_cast<double>(grid->getTiles().size());
    EXPECT_NEAR(mean, 0.5, 0.1) << "mean progress at half time";

    // Subtracting instead of halving again keeps the sum at total even if total is odd.
    frames(total - total / 2, 1.f / 60.f);
    EXPECT_EQ(endedInFrame, total + 1);  // frame 1 was the zero-length one
    for (const GridTile& t : grid->getTiles()) {
        // For movedOut this is a check of its own, as that measure looks at the offset alone; the
        // other two already return 1 for a hidden tile.
        EXPECT_TRUE(t.isHidden());
        EXPECT_EQ(c.progress(t, *grid), 1.f);
    }
    // The grid stays, showing the finished effect, until it is removed.
    EXPECT_EQ(wrapper_->getGrid(), grid);
    EXPECT_EQ(wrapper_->getNumberOfRunningActions(), 0u);
}

TEST_P(TileTransition, DrawsNothingOnceCompleteAndPlainAgainAfterStopGrid) {
    Director::getInstance().setRenderer(&renderer_);
    // The delay leaves a frame in which the effect is complete and the grid still in place.
    // Without it StopGrid would run in the same step that ends the effect.
    wrapper_->runAction(Sequence::create(GetParam().make(), DelayTime::create(0.1f), StopGrid::create()));
    frame(0.f);
    // Through the grid: the picture goes into the grid's image, the screen
    // shows its tiles.
    const RecordingRenderer::Record* captured = renderer_.findByName("picture");
    ASSERT_NE(captured, nullptr);
    EXPECT_EQ(captured->target, wrapper_->getTargetName());
    // One quad for each tile: 2500 for a 50 by 50 grid, 50 for SplitRows.
    EXPECT_EQ(screenQuadsOf(wrapper_), wrapper_->getGrid()->getTiles().size());

    frame(GetParam().duration);
    EXPECT_EQ(screenQuadsOf(wrapper_), 0u);

    frame(0.1f);
    EXPECT_EQ(wrapper_->getGrid(), nullptr);
    // Looked up again because the records now describe the latest frame; the earlier pointer
    // belongs to an older one.
    captured = renderer_.findByName("picture");
    ASSERT_NE(captured, nullptr);
    EXPECT_TRUE(captured->target.empty());
    EXPECT_EQ(screenQuadsOf(wrapper_), 0u);
}

// The names become part of the test names, so they must be unique and hold only letters, digits
// and underscores.
INSTANTIATE_TEST_SUITE_P(All, TileTransition, ::testing::ValuesIn(kTransitions),
                         [](const ::testing::TestParamInfo<Transition>& info) { return std::string(info.param.name); });

// --- Directions --------------------------------------------------------------------

TEST_F(TileTest, FadeOutTRTilesStartsAtTheBottomLeft) {
    wrapper_->runAction(FadeOutTRTiles::create(1.f, GridSize(10, 10)));
    // Early enough that the far corner has not begun, late enough that the near one is gone, so a
    // single frame shows the direction.
    frame(0.3f);
    const TiledGrid& g = *wrapper_->getGrid();
    EXPECT_TRUE(g.tileAt(0, 0).isHidden());
    EXPECT_TRUE(g.tileAt(9, 9).isUntouched());
    EXPECT_EQ(g.tileAt(0, 9).scaleY, g.tileAt(9, 0).scaleY);  // symmetric about the diagonal
}

TEST_F(TileTest, FadeOutBLTilesStartsAtTheTopRight) {
    wrapper_->runAction(FadeOutBLTiles::create(1.f, GridSize(10, 10)));
    frame(0.3f);
    const TiledGrid& g = *wrapper_->getGrid();
    EXPECT_TRUE(g.tileAt(9, 9).isHidden());
    EXPECT_TRUE(g.tileAt(0, 0).isUntouched());
}

TEST_F(TileTest, FadeOutUpTilesGoesRowByRowFromTheBottom) {
    // Columns and rows differ in number, so mixing up the two indices would show.
    wrapper_->runAction(FadeOutUpTiles::create(1.f, GridSize(4, 10)));
    frame(0.5f);
    const TiledGrid& g = *wrapper_->getGrid();
    for (int column = 0; column < 4; ++column) {
        EXPECT_TRUE(g.tileAt(column, 0).isHidden());
        EXPECT_TRUE(g.tileAt(column, 9).isUntouched());
        EXPECT_EQ(g.tileAt(column, 5).scaleX, 1.f);  // tiles flatten, they keep their width
        EXPECT_EQ(g.tileAt(column, 5).scaleY, g.tileAt(0, 5).scaleY);
    }
}

TEST_F(TileTest, SplitRowsSendsNeighbouringRowsOppositeWays) {
    wrapper_->runAction(SplitRows::create(0.5f, 50));
    // Half of 0.5 s, so each row is half the grid's width away: 640 / 2 = 320.
    frame(0.25f);
    const TiledGrid& g = *wrapper_->getGrid();
    EXPECT_EQ(g.getGridSize(), GridSize(1, 50));
    EXPECT_NEAR(g.tileAt(0, 0).offset.x, 320.f, 1e-3f);
    EXPECT_NEAR(g.tileAt(0, 1).offset.x, -320.f, 1e-3f);
    EXPECT_EQ(g.tileAt(0, 1).offset.y, 0.f);
}

TEST_F(TileTest, TurnOffTilesPaceAndOrder) {
    auto* effect = TurnOffTiles::create(1.f, GridSize(50, 50), 7);
    wrapper_->runAction(effect);
    frames(30, 1.f / 60.f);
    // 30 of 60 frames is half the time, and half of 2500 tiles is 1250.
    EXPECT_EQ(wrapper_->getGrid()->countHidden(), 1250u);
    const std::vector<size_t> order = effect->getOrder();
    ASSERT_EQ(order.size(), 2500u);
    EXPECT_EQ(std::set<size_t>(order.begin(), order.end()).size(), 2500u);  // each tile once
    // Not in reading order, and the off tiles are the first half of the order.
    EXPECT_NE(order[0] + 1, order[1]);
    // With the hidden count at exactly 1250, finding these 1250 off also proves that no tile from
    // the second half is.
    for (size_t i = 0; i < 1250; ++i) EXPECT_FALSE(wrapper_->getGrid()->getTiles()[order[i]].visible);
}

TEST_F(TileTest, TurnOffTilesOrderDependsOnlyOnTheSeed) {
    // Run directly, not in a sequence, the effect has its order as soon as runAction returns. The
    // order is copied out before stopAllActions, which may release the effect.
    auto orderFor = [this](unsigned seed) {
        auto* effect = TurnOffTiles::create(1.f, GridSize(8, 8), seed);
        wrapper_->runAction(effect);
        std::vector<size_t> order = effect->getOrder();
        wrapper_->stopAllActions();
        return order;
    };
    EXPECT_EQ(orderFor(3), orderFor(3));
    EXPECT_NE(orderFor(3), orderFor(4));
}

// --- The window base's use: hide with an effect, show again -------------------------

TEST_F(TileTest, ShowingAgainAfterAHideEffectRestoresPlainDrawing) {
    Director::getInstance().setRenderer(&renderer_);
    bool hidden = false;
    wrapper_->runAction(Sequence::create(FadeOutTRTiles::create(0.5f, GridSize(50, 50)), CallFunc::create([&] {
        wrapper_->setVisible(false);
        hidden = true;
    })));
    frames(30, 1.f / 60.f);
    EXPECT_TRUE(hidden);
    EXPECT_EQ(renderer_.findByName("picture"), nullptr);

    wrapper_->setVisible(true);
    wrapper_->stopAllActions();
    // The finished grid would otherwise stay and keep the picture off the screen. This does by
    // hand what StopGrid does at the end of a sequence.
    wrapper_->setGrid(nullptr);
    frame(1.f / 60.f);
    const RecordingRenderer::Record* drawn = renderer_.findByName("picture");
    ASSERT_NE(drawn, nullptr);
    EXPECT_TRUE(drawn->target.empty());
}

TEST_F(TileTest, HideEffectStoppedHalfWayKeepsItsGridUntilRemoved) {
    wrapper_->runAction(TurnOffTiles::create(1.f, GridSize(10, 10)));
    frame(0.5f);
    wrapper_->stopAllActions();
    ASSERT_NE(wrapper_->getGrid(), nullptr);
    EXPECT_EQ(wrapper_->getGrid()->countHidden(), 50u);
    // Long enough to finish the effect if it were still running.
    frame(1.f);
    EXPECT_EQ(wrapper_->getGrid()->countHidden(), 50u);  // nothing changes it any more
}

// --- Tile quads -------------------------------------------------------------------------

TEST_F(TileTest, TileQuadsShowTheirPartOfTheImageMovedAndScaled) {
    Director::getInstance().setRenderer(&renderer_);
    wrapper_->setPosition(Vec2(100.f, 0.f));
    // Four tiles of 100 by 50. The tiles are edited directly, with no action involved.
    TiledGrid* grid = TiledGrid::create(GridSize(2, 2), Rect(0.f, 0.f, 200.f, 100.f));
    grid->tileAt(1, 0).offset = Vec2(5.f, 6.f);
    grid->tileAt(1, 0).scaleX = 0.5f;
    grid->tileAt(0, 1).visible = false;
    wrapper_->setGrid(grid);
    frame(0.f);
    std::vector<const RecordingRenderer::Record*> quads;
    for (const auto& r : renderer_.records()) {
        if (r.target.empty() && r.node == wrapper_) quads.push_back(&r);
    }
    ASSERT_EQ(quads.size(), 3u);  // one tile is off
    const RecordingRenderer::Record& moved = *quads[1];  // tile (1, 0)
    EXPECT_EQ(moved.textureFile, wrapper_->getTargetName());
    // Offset and scale leave the part of the image alone; they change only where it is drawn.
    EXPECT_EQ(moved.textureRect, Rect(100.f, 0.f, 100.f, 50.f));
    // The tile's centre (150, 25) moves by (5, 6) to (155, 31). Half the width leaves 50 by 50
    // around that centre, so the corner is (130, 6).
    EXPECT_EQ(moved.quad, Rect(150.f + 5.f - 25.f, 25.f + 6.f - 25.f, 50.f, 50.f));
    EXPECT_TRUE(moved.flipY);
    // The node's position reaches the quad through the transform and is not part of the quad's own
    // numbers.
    EXPECT_EQ(moved.toWorld(Vec2()), Vec2(100.f, 0.f));
}

TEST_F(TileTest, NodeGridWithoutAGridDrawsItsContentDirectly) {
    Director::getInstance().setRenderer(&renderer_);
    frame(0.f);
    const RecordingRenderer::Record* drawn = renderer_.findByName("picture");
    ASSERT_NE(drawn, nullptr);
    EXPECT_TRUE(drawn->target.empty());
    EXPECT_EQ(screenQuadsOf(wrapper_), 0u);
}

TEST_F(TileTest, DefaultGridRectIsTheWindow) {
    NodeGrid* plain = NodeGrid::create();
    EXPECT_EQ(plain->getGridRect(), Rect(Vec2(), Director::getInstance().getWinSize()));
}

TEST_F(TileTest, SetTargetRefusesANodeWithAnotherParent) {
    NodeGrid* other = NodeGrid::create();
    // SetUp has already made picture_ the wrapper's target, so it has a parent.
    other->setTarget(picture_);
    EXPECT_EQ(other->getTarget(), nullptr);
    EXPECT_TRUE(log_.contains("another parent"));
    log_.clear();
}

TEST_F(TileTest, EffectOnAPlainNodeOnlyWaits) {
    int calls = 0;
    node_->runAction(Sequence::create(TurnOffTiles::create(0.5f, GridSize(4, 4)), CallFunc::create([&] { ++calls; })));
    // 29 frames are about 0.483 s, just short of the 0.5 s effect; the 30th completes it. The
    // effect takes its full time even with no grid to change.
    frames(29, 1.f / 60.f);
    EXPECT_TRUE(log_.contains("not a NodeGrid"));
    log_.clear();
    EXPECT_EQ(calls, 0);
    frame(1.f / 60.f);
    EXPECT_EQ(calls, 1);
}

TEST_F(TileTest, GridSizeBelowOneTileIsRaised) {
    // Each side is raised separately, so both zero and a negative count end up as 1.
    TiledGrid* grid = TiledGrid::create(GridSize(0, -3), Rect(0.f, 0.f, 10.f, 10.f));
    EXPECT_EQ(grid->getGridSize(), GridSize(1, 1));
    EXPECT_EQ(grid->getTiles().size(), 1u);
}

}  // namespace
}  // namespace engine::testing
