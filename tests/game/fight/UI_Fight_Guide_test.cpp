// The tutorial hand over the whole game on the shipped data: what the guide
// logic chooses to show on which level and step, and how the hand window moves,
// goes away on a tap and asks to come back.
#include "game/fight/UI_Fight_Guide.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/Node.h"
#include "game/core/EventDefine.h"
#include "game/data/IGameDataCenter.h"
#include "game/data/ILevelConfigLoader.h"
#include "game/fight/FightGuide.h"
#include "tests/support/EventSpy.h"
#include "tests/support/WindowFixture.h"

namespace {

const engine::Vec2 kHint(500, 200);
const engine::Vec2 kActivity(60, 900);

class GuideTest : public windowtest::WindowTest {
protected:
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_NE(Hand(), nullptr);
        guide_ = new CFightGuide();
        guide_->Create();
    }
    void TearDown() override {
        guide_->Release();
        WindowTest::TearDown();
    }

    CUI_Fight_Guide* Hand() { return Wnd<CUI_Fight_Guide>("UI_Fight_Guide"); }
    const sLevelData* Level(int id) { return GetClientGlobal()->GetGameDataCenter()->GetLevelConf()->GetLevelConfig(id); }

    // The ring letters of that level set out in a row, as the play screen hands them over.
    std::vector<engine::Vec2> RingOf(int level) {
        std::vector<engine::Vec2> letters;
        for (size_t p = 0; p < Level(level)->topic.size(); ++p) letters.emplace_back(100.f + 80.f * p, 300.f);
        return letters;
    }
    // The points the hand drags across for a word: each letter's ring places.
    std::vector<engine::Vec2> DragFor(int level, const std::string& word) {
        const auto ring = RingOf(level);
        std::vector<engine::Vec2> points;
        for (char c : word)
            for (size_t p = 0; p < ring.size(); ++p)
                if (Level(level)->topic[p][0] == c) points.push_back(ring[p]);
        return points;
    }
    void StartLevel(int level, int step) {
        SetProp(PROP_CUR_LEVEL, level);
        SetProp(PROP_GUIDE_STEP, step);
        guide_->loadPosition(RingOf(level), kHint, kActivity);
    }
    engine::Vec2 FingerInWorld() {
        engine::Node* finger = Hand()->GetNode("Img_finger");
        return finger->getParent()->convertToWorldSpace(finger->getPosition());
    }

    CFightGuide* guide_ = nullptr;
};

TEST_F(GuideTest, OnTheFirstLevelsTheHandDragsAcrossTheNextWordNotFound) {
    StartLevel(1, 0);
    const sLevelData* level = Level(1);
    ASSERT_GE(level->answer.size(), 2u);

    guide_->guideAction();
    ASSERT_TRUE(Hand()->IsVisable());
    EXPECT_EQ(Hand()->GetMode(), sGuideData::MODE_DRAG);
    EXPECT_EQ(Hand()->GetPoints(), DragFor(1, level->answer[0]));

    // The first word found: the hand starts over on the second.
    Levels()->setLevelFinsh(1, {0});
    guide_->guideAction();
    EXPECT_TRUE(Hand()->IsVisable());
    EXPECT_EQ(Hand()->GetPoints(), DragFor(1, level->answer[1]));
}

TEST_F(GuideTest, WhatTheHandShowsByLevelAndStep) {
    struct Case {
        int level, step;
        bool shown;
        int mode;
    };
    const Case cases[] = {
        {3, 1, true, sGuideData::MODE_DRAG},   // the last level with drags
        {4, 0, false, 0},                      // none after it
        {4, 2, true, sGuideData::MODE_HINT},   // the hint pointer on any level
        {1, 2, true, sGuideData::MODE_HINT},
        {1, 8, false, 0},                      // past the drag steps
        {2, 30, false, 0},                     // the first bonus word ended them
    };
    for (const Case& c : cases) {
        SCOPED_TRACE("level " + std::to_string(c.level) + " step " + std::to_string(c.step));
        StartLevel(c.level, c.step);
        guide_->guideAction();
        EXPECT_EQ(Hand()->IsVisable(), c.shown);
        if (c.shown) {
            EXPECT_EQ(Hand()->GetMode(), c.mode);
            if (c.mode == sGuideData::MODE_HINT) {
                EXPECT_EQ(Hand()->GetPoints(), std::vector<engine::Vec2>{kHint});
            }
        }
        Hand()->Hide();
        StepSeconds(1);
    }
}

TEST_F(GuideTest, WithEveryWordFoundThereIsNothingToDragAndAHandOnScreenStays) {
    StartLevel(2, 1);
    guide_->guideAction();
    ASSERT_TRUE(Hand()->IsVisable());
    const auto before = Hand()->GetPoints();

    std::vector<int> all;
    for (size_t k = 0; k < Level(2)->answer.size(); ++k) all.push_back(static_cast<int>(k));
    Levels()->setLevelFinsh(2, all);
    guide_->guideAction();
    EXPECT_TRUE(guide_->GetRequest().points.empty());
    EXPECT_TRUE(Hand()->IsVisable());
    EXPECT_EQ(Hand()->GetPoints(), before);
}

TEST_F(GuideTest, TheDragPressesOnTheFirstLetterAndSlidesToTheNext) {
    StartLevel(1, 0);
    sGuideData request;
    request.mode = sGuideData::MODE_DRAG;
    request.points = {{100, 300}, {180, 300}, {260, 300}};
    ASSERT_TRUE(Hand()->Show(&request, 0));
    StepSeconds(0.9);  // pressed on the first letter until 1 s
    EXPECT_NEAR(FingerInWorld().x, 100, 1);
    StepSeconds(0.35);  // half way to the second letter
    EXPECT_NEAR(FingerInWorld().x, 140, 2);
    StepSeconds(0.25);  // 1.5 s: on the second
    EXPECT_NEAR(FingerInWorld().x, 180, 2);
    StepSeconds(0.7);  // 2.2 s: resting on the third
    EXPECT_NEAR(FingerInWorld().x, 260, 1);
    EXPECT_NEAR(FingerInWorld().y, 300, 1);
}

TEST_F(GuideTest, ATapHidesTheHandWhichAsksToComeBackTwoSecondsLater) {
    EventSpy spy(GetClientGlobal()->GetEventEngine(), {{EVENT_GUIDE_TIMEOUT, SOURCE_TYPE_GAME}});
    StartLevel(1, 2);
    guide_->guideAction();
    ASSERT_TRUE(Hand()->IsVisable());
    Tap(Hand()->GetNode("Panel_Guide"));
    EXPECT_FALSE(Hand()->IsVisable());
    StepSeconds(1.9);
    EXPECT_TRUE(spy.events().empty());
    StepSeconds(0.2);
    ASSERT_EQ(spy.events().size(), 1u);
    EXPECT_EQ(spy.events()[0].Ints(), (std::vector<int>{0, 1, 1}));
    StepSeconds(5);
    EXPECT_EQ(spy.events().size(), 1u) << "once";
}

}  // namespace
