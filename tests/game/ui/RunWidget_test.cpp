/*
 * Counts a CRunText towards its target frame by frame and checks the number, the label text and
 * the step and finish callbacks. The fixture creates the client and a label, and Start sets the
 * range before it subscribes the runner to the frame listener; from then on StepFrames alone moves
 * it. The callbacks collect the values and count the finishes, so a test sees both the path and
 * how often it ended. The digit grouping is checked separately, without the fixture.
 */
#include "game/ui/RunWidget.h"

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "game/app/ClientGlobal.h"
#include "game/core/IFrameListener.h"
#include "tests/support/ShellTestEnv.h"

namespace {

class RunWidgetTest : public ShellTestEnv {
protected:
    void SetUp() override {
        ShellTestEnv::SetUp();
        ASSERT_NE(CreateClientGlobal(), nullptr);
        StepFrames(1);
        label_ = engine::ui::Text::create();
        // Holds the label for the fixture whatever the scene does with it; TearDown gives this
        // reference back.
        label_->retain();
        // On the running scene, so its scale action runs.
        engine::Director::getInstance().getRunningScene()->addChild(label_);
        run_.SetLabel(label_);
        run_.SetStepCallback([this](int value) { steps_.push_back(value); });
        run_.SetFinishCallback([this]() { ++finished_; });
    }
    void TearDown() override {
        // A runner that has not finished may still be subscribed, and the listener must not keep a
        // pointer to a member of a finished test. The client is null if its creation failed.
        if (IClientGlobal* global = GetClientGlobal()) global->GetFrameListener()->UnSubEngineCallBack(&run_);
        label_->release();
        ShellTestEnv::TearDown();
    }
    void Start(int from, int to, int step) {
        run_.SetCurrent(from);
        run_.SetTarget(to);
        run_.SetStep(step);
        GetClientGlobal()->GetFrameListener()->SubEngineCallBack(&run_);
    }

    engine::ui::Text* label_ = nullptr;
    CRunText run_;
    std::vector<int> steps_;
    int finished_ = 0;
};

TEST_F(RunWidgetTest, CountsToTheTargetThenRestsAndFinishesOnce) {
    label_->setScale(1.15f);
    run_.SetRestScale(1.f);
    Start(0, 100, 2);
    // One step per frame: 100 / 2 gives exactly 50 frames.
    StepFrames(50);
    EXPECT_EQ(run_.GetCurrent(), 100);
    EXPECT_EQ(label_->getString(), "100");
    EXPECT_EQ(steps_.size(), 50u);
    EXPECT_EQ(finished_, 0) << "the finish comes one frame after the last step";
    StepFrames(1);
    EXPECT_EQ(finished_, 1);
    StepFrames(10);
    EXPECT_EQ(finished_, 1) << "unsubscribed after finishing";
    EXPECT_EQ(steps_.size(), 50u);
    EXPECT_FLOAT_EQ(label_->getScale(), 1.f) << "back to the rest scale within 0.1 s";
}

TEST_F(RunWidgetTest, StepsNeverPassTheTarget) {
    struct Case {
        int from, to, step;
        std::vector<int> expected;
    };
    // The last step is cut to fit: from 10 by -3 comes 7, 4, 1, and then 0 instead of -2.
    const Case cases[] = {
        {0, 5, 2, {2, 4, 5}},
        {10, 0, -3, {7, 4, 1, 0}},
        {0, 3, -1, {1, 2, 3}},  // a step of the wrong sign still goes towards the target
        {5, 9, 0, {9}},         // no step: straight to the target
        {7, 7, 1, {}},          // already there: only the finish
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.to));
        steps_.clear();
        finished_ = 0;
        Start(c.from, c.to, c.step);
        // One extra frame is for the finish, and two more would show a second finish or a late
        // step.
        StepFrames(static_cast<int>(c.expected.size()) + 3);
        EXPECT_EQ(steps_, c.expected);
        EXPECT_EQ(finished_, 1);
        EXPECT_EQ(run_.GetCurrent(), c.to);
    }
}

TEST_F(RunWidgetTest, WithoutALabelNothingMoves) {
    run_.SetLabel(nullptr);
    Start(0, 10, 1);
    StepFrames(20);
    EXPECT_EQ(run_.GetCurrent(), 0);
    EXPECT_TRUE(steps_.empty());
    EXPECT_EQ(finished_, 0);
}

TEST(RunWidgetFormat, GroupsOfThreeDigits) {
    struct Case {
        int value;
        const char* text;
    };
    // INT_MIN is included because its positive value does not fit in an int.
    const Case cases[] = {
        {0, "0"},         {7, "7"},           {999, "999"},          {1000, "1,000"},
        {1234, "1,234"},  {100000, "100,000"}, {1234567, "1,234,567"}, {-1234, "-1,234"},
        {-999, "-999"},   {INT_MAX, "2,147,483,647"}, {INT_MIN, "-2,147,483,648"},
    };
    for (const Case& c : cases) EXPECT_EQ(CRunWidget::FormatNumber(c.value), c.text) << c.value;
}

}  // namespace
