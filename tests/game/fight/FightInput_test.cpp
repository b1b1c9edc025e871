// The letter input: a finger dragged over the ring selects letters in order,
// steps back onto the previous one, never takes a letter twice or more letters
// than the ring has; the preview and the line follow, and the release hands the
// selection to the judge and colours the line by the verdict.
#include <gtest/gtest.h>

#include "engine/event/EventDispatcher.h"
#include "engine/ui/ImageView.h"
#include "game/fight/DrawNodeEx.h"
#include "game/fight/FightAccess.h"
#include "tests/support/FightFixture.h"

namespace fighttest {
namespace {

class FightInputTest : public FightTest {
protected:
    // The base fixture comes first, because settling the level start works on the level it sets
    // up. Touches are sent only after that.
    void SetUp() override {
        FightTest::SetUp();
        SettleLevelStart();
    }
    // Touches go in through the director's dispatcher instead of straight to the input object, so
    // the tests cover which touches reach the input as well.
    engine::EventDispatcher& Touches() { return engine::Director::getInstance().getEventDispatcher(); }
    // p is a position on the ring, and the selection holds these positions, not characters: 0, 1,
    // 2 spells cat.
    engine::Vec2 Letter(int p) { return fight::WorldCentre(Screen()->GetRingButton(p)); }
    // A point inside the ring panel that is on no letter (its centre).
    engine::Vec2 RingMiddle() { return fight::WorldCentre(Screen()->GetNode("panelOperate")); }
    // A reference to the input's own list, so every call sees the state after the latest touch.
    const std::vector<int>& Selection() { return Unit()->GetInput()->GetSelection(); }
    // n is the word length and starts at 1, while the letter images inside a panel are numbered
    // from 0.
    engine::Node* Preview(int n) { return Screen()->GetNode("panelTip" + std::to_string(n)); }
};

TEST_F(FightInputTest, ADragSelectsLettersInOrderAndStepsBackOntoThePreviousOne) {
    Touches().dispatchTouchBegan(0, Letter(0));
    EXPECT_EQ(Selection(), std::vector<int>{0});
    Touches().dispatchTouchMoved(0, Letter(1));
    Touches().dispatchTouchMoved(0, Letter(2));
    EXPECT_EQ(Selection(), (std::vector<int>{0, 1, 2}));
    // Position 1 is the last but one of {0, 1, 2}, which is what marks a step back, so 2 is
    // dropped.
    Touches().dispatchTouchMoved(0, Letter(1));
    EXPECT_EQ(Selection(), (std::vector<int>{0, 1})) << "back onto the previous letter drops the last";
    Touches().dispatchTouchMoved(0, Letter(0));
    EXPECT_EQ(Selection(), std::vector<int>{0});
    Touches().dispatchTouchMoved(0, Letter(1));
    Touches().dispatchTouchMoved(0, Letter(2));
    // Position 0 is already selected but lies two steps back, so it counts neither as a new letter
    // nor as a step back.
    Touches().dispatchTouchMoved(0, Letter(0));
    EXPECT_EQ(Selection(), (std::vector<int>{0, 1, 2})) << "a letter further back neither adds nor removes";
    Touches().dispatchTouchMoved(0, Letter(1));
    EXPECT_EQ(Selection(), (std::vector<int>{0, 1})) << "the full ring still steps back";
    Touches().dispatchTouchEnded(0, Letter(1));
    EXPECT_TRUE(Selection().empty());
}

TEST_F(FightInputTest, TheReleaseJudgesTheWordAndColoursTheLineByTheVerdict) {
    // found is the running total of found words after the case, so it stays at 1 for the repeated
    // word and the wrong one.
    struct Case {
        std::vector<int> letters;
        engine::Color4B colour;
        int found;
    };
    // The rows share one level and depend on their order: the second gets the "again" colour only
    // because the first has already found cat.
    const Case cases[] = {
        {{0, 1, 2}, CFightInput::kRightColour, 1},  // cat
        {{0, 1, 2}, CFightInput::kAgainColour, 1},  // cat again
        {{2, 0}, CFightInput::kWrongColour, 1},     // tc
    };
    for (const Case& c : cases) {
        Touches().dispatchTouchBegan(0, Letter(c.letters[0]));
        // Starts at 1, as the touch-down has already taken the first letter.
        for (size_t i = 1; i < c.letters.size(); ++i) Touches().dispatchTouchMoved(0, Letter(c.letters[i]));
        Touches().dispatchTouchEnded(0, Letter(c.letters.back()));
        CDrawNodeEx* line = Unit()->GetInput()->GetLineNode();
        ASSERT_FALSE(line->getPrimitives().empty());
        EXPECT_EQ(line->getPrimitives().front().color, engine::Color4F(c.colour));
        // The node is hidden at once but keeps its primitives for now, which is why the colour can
        // still be read above.
        EXPECT_FALSE(line->isVisible()) << "the finished line fades as a picture";
        std::vector<int> found;
        Unit()->GetFinsh(found);
        EXPECT_EQ(static_cast<int>(found.size()), c.found);
        // Steps past the half second the line needs to reset. Without it the next case would start
        // with the line still hidden.
        StepSeconds(0.6);
        EXPECT_TRUE(line->isVisible());
        EXPECT_TRUE(line->getPrimitives().empty()) << "half a second later the line is ready again";
    }
}

TEST_F(FightInputTest, ADragFromBesideTheRingStartsAtTheFirstLetterItMeets) {
    Touches().dispatchTouchBegan(0, RingMiddle());
    // A touch on the panel between the letters opens a drag with an empty selection; the first
    // letter reached then becomes its start.
    EXPECT_TRUE(Selection().empty());
    Touches().dispatchTouchMoved(0, Letter(2));
    EXPECT_EQ(Selection(), std::vector<int>{2});
    EXPECT_FALSE(Preview(1)->isVisible()) << "the preview waits for the second letter";
    Touches().dispatchTouchMoved(0, Letter(1));
    EXPECT_TRUE(Preview(2)->isVisible());
    Touches().dispatchTouchEnded(0, Letter(1));
}

TEST_F(FightInputTest, ThePreviewShowsTheChosenLettersInThePanelOfTheirLength) {
    Touches().dispatchTouchBegan(0, Letter(0));
    Touches().dispatchTouchMoved(0, Letter(1));
    // Right after the second letter two panels are visible: the new one for length 2 and the one
    // for length 1, which is still fading out.
    for (int n = 1; n <= 7; ++n) EXPECT_EQ(Preview(n)->isVisible(), n == 2 || n == 1) << n;
    StepSeconds(0.3);  // the one-letter panel has faded out
    EXPECT_FALSE(Preview(1)->isVisible());
    auto* first = dynamic_cast<engine::ui::ImageView*>(CUIBase::SeekNodeFromRootNode(Preview(2), "Img_Letter0"));
    auto* second = dynamic_cast<engine::ui::ImageView*>(CUIBase::SeekNodeFromRootNode(Preview(2), "Img_Letter1"));
    // The cast gives null if the image is missing or of another type, so both are checked before
    // use.
    ASSERT_TRUE(first && second);
    EXPECT_EQ(first->getTextureName(), "C.png");
    EXPECT_EQ(second->getTextureName(), "A.png");
    EXPECT_EQ(first->getColor(), CFightInput::kPreviewLetterTint);
    Touches().dispatchTouchEnded(0, Letter(1));
    StepSeconds(0.8);
    for (int n = 1; n <= 7; ++n) EXPECT_FALSE(Preview(n)->isVisible()) << n;
}

// A drag the system takes away (the app sent to the background, the browser
// claiming the gesture) judges nothing and leaves nothing behind: no word is
// found, no sound plays, the line and the preview go, and the next drag spells
// only its own letters.
TEST_F(FightInputTest, ACancelledDragIsNoWordAndTheNextDragStartsAfresh) {
    const int wrong = SoundCount("wrong.mp3");
    Touches().dispatchTouchBegan(0, Letter(0));
    Touches().dispatchTouchMoved(0, Letter(1));
    // The full word cat is selected here, so a release would have found it. An empty found list
    // below therefore shows that the cancel skipped the judge.
    Touches().dispatchTouchMoved(0, Letter(2));
    ASSERT_FALSE(Unit()->GetInput()->GetLineNode()->getPrimitives().empty());
    Touches().cancelAllTouches();
    // Checked without stepping time: a cancel clears the selection and the line at once, whereas a
    // release keeps the line for the fade. Only the preview is given time to go.
    EXPECT_TRUE(Selection().empty());
    EXPECT_TRUE(Unit()->GetInput()->GetLineNode()->getPrimitives().empty());
    std::vector<int> found;
    Unit()->GetFinsh(found);
    EXPECT_TRUE(found.empty()) << "cat was not judged";
    EXPECT_EQ(SoundCount("wrong.mp3"), wrong);
    StepSeconds(0.3);
    for (int n = 1; n <= 7; ++n) EXPECT_FALSE(Preview(n)->isVisible()) << n;

    // Starts on a letter of the cancelled drag. Had the old selection survived, the list would not
    // be exactly {1}.
    Touches().dispatchTouchBegan(0, Letter(1));
    EXPECT_EQ(Selection(), std::vector<int>{1});
    Touches().dispatchTouchEnded(0, Letter(1));
}

TEST_F(FightInputTest, ATapInsideTheRingOnNoLetterIsAMissButATapElsewhereIsNot) {
    // Sounds are compared with this starting count, so the test does not depend on what played
    // earlier.
    const int wrong = SoundCount("wrong.mp3");
    Touches().dispatchTouchBegan(0, RingMiddle());
    Touches().dispatchTouchEnded(0, RingMiddle());
    EXPECT_EQ(SoundCount("wrong.mp3"), wrong + 1);
    // A tap on the board (to read a word, say) is not judged.
    const engine::Vec2 board = fight::WorldCentre(Screen()->GetNode("panelTopic"));
    // The touch starts outside the ring panel, so its release with nothing selected is no miss and
    // the count stays at one more than the start.
    Touches().dispatchTouchBegan(0, board);
    Touches().dispatchTouchEnded(0, board);
    EXPECT_EQ(SoundCount("wrong.mp3"), wrong + 1);
}

TEST_F(FightInputTest, AClosedInputIgnoresTouchesUntilTheNextLevel) {
    Unit()->GetInput()->Close();
    Touches().dispatchTouchBegan(0, Letter(0));
    Touches().dispatchTouchMoved(0, Letter(1));
    EXPECT_TRUE(Selection().empty());
    // Releasing a drag that the closed input ignored must not count as an empty selection, which
    // would play the wrong sound.
    Touches().dispatchTouchEnded(0, Letter(2));
    EXPECT_EQ(SoundCount("wrong.mp3"), 0);
    // Active opens the input again, and the next touch-down selects as usual.
    Unit()->GetInput()->Active();
    Touches().dispatchTouchBegan(0, Letter(0));
    EXPECT_EQ(Selection(), std::vector<int>{0});
    Touches().dispatchTouchEnded(0, Letter(0));
}

TEST(DrawNodeExTest, TheSplineRunsFromTheFirstPointToTheLastInEvenSamples) {
    // The node has no parent here, so the RefPtr is what keeps it alive for the test.
    engine::RefPtr<CDrawNodeEx> node(CDrawNodeEx::create());
    const std::vector<engine::Vec2> points = {{0, 0}, {100, 0}, {100, 100}};
    node->drawCardinalSpline(points, 0.001f, 50, engine::Color4F(1, 0, 0, 1));
    const auto& drawn = node->getPrimitives();
    // A dot to start, a segment per sample after the first, a dot to end.
    ASSERT_EQ(drawn.size(), 52u);
    // 50 steps give 51 samples and so 50 segments; with the two dots that makes 52 primitives.
    EXPECT_EQ(drawn.front().kind, engine::DrawPrimitive::Kind::Dot);
    EXPECT_EQ(drawn.back().kind, engine::DrawPrimitive::Kind::Dot);
    EXPECT_NEAR(drawn.front().from.x, 0, 1e-3);
    EXPECT_NEAR(drawn.front().from.y, 0, 1e-3);
    EXPECT_NEAR(drawn.back().from.x, 100, 1e-3);
    EXPECT_NEAR(drawn.back().from.y, 100, 1e-3);
    // The bounds leave out both dots. The first segment is compared with the opening dot, whose
    // end must therefore be the first point itself.
    for (size_t i = 1; i + 1 < drawn.size(); ++i) {
        EXPECT_EQ(drawn[i].kind, engine::DrawPrimitive::Kind::Segment);
        EXPECT_EQ(drawn[i].from, drawn[i - 1].to) << "the samples join";
        EXPECT_FLOAT_EQ(drawn[i].radius, CDrawNodeEx::kLineRadius);
    }
}

TEST(DrawNodeExTest, TheCurvePassesThroughItsControlPoints) {
    const engine::Vec2 p0(0, 0), p1(10, 0), p2(20, 10), p3(30, 10);
    for (float tension : {0.f, 0.5f, 1.f}) {
        SCOPED_TRACE(tension);
        // The start must match exactly, while the end is allowed a small rounding error.
        EXPECT_EQ(CDrawNodeEx::cardinalPoint(p0, p1, p2, p3, tension, 0.f), p1);
        const engine::Vec2 end = CDrawNodeEx::cardinalPoint(p0, p1, p2, p3, tension, 1.f);
        EXPECT_NEAR(end.x, p2.x, 1e-4);
        EXPECT_NEAR(end.y, p2.y, 1e-4);
    }
    // Full tension runs straight between the two middle points.
    const engine::Vec2 half = CDrawNodeEx::cardinalPoint(p0, p1, p2, p3, 1.f, 0.5f);
    // At full tension the tangents vanish, so halfway along is the plain midpoint: (10 + 20) / 2 =
    // 15 and (0 + 10) / 2 = 5.
    EXPECT_NEAR(half.x, 15, 1e-4);
    EXPECT_NEAR(half.y, 5, 1e-4);
}

TEST(DrawNodeExTest, OnePointIsADotAndNoPointsDrawNothing) {
    engine::RefPtr<CDrawNodeEx> node(CDrawNodeEx::create());
    // An empty list has no first point to place a dot on, so the call must return without drawing.
    node->drawCardinalSpline({}, 0.001f, 50, engine::Color4F(1, 1, 1, 1));
    EXPECT_TRUE(node->getPrimitives().empty());
    node->drawCardinalSpline({{5, 7}}, 0.001f, 4, engine::Color4F(1, 1, 1, 1));
    ASSERT_FALSE(node->getPrimitives().empty());
    // The number of primitives is left open; what matters is that both ends of each one lie on the
    // single point, so that together they look like a dot.
    for (const auto& p : node->getPrimitives()) {
        for (const engine::Vec2& v : {p.from, p.to}) {
            EXPECT_NEAR(v.x, 5, 1e-4);
            EXPECT_NEAR(v.y, 7, 1e-4);
        }
    }
}

}  // namespace
}  // namespace fighttest
