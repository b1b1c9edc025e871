// Word meanings on the board: a found word with a meaning carries a dot and a
// tap on it opens the meaning popup, which a tap closes; a word without one, or
// not found yet, takes no tap. Over the fight fixtures, whose meanings file
// knows "cat" and "pots" (level 1 is cat, act).
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

#include "engine/ui/Text.h"
#include "game/fight/FightAccess.h"
#include "game/fight/UI_Fight_Meaning.h"
#include "tests/support/FightFixture.h"

namespace fighttest {
namespace {

class MeaningTest : public FightTest {
protected:
    static void TapAt(engine::Node* node) {
        const engine::Vec2 at = fight::WorldCentre(node);
        auto& touches = engine::Director::getInstance().getEventDispatcher();
        touches.dispatchTouchBegan(0, at);
        touches.dispatchTouchEnded(0, at);
    }
    static CUIBase* Popup() { return CUIMgr::getInstance()->GetWnd("UI_Fight_Meaning"); }
    static bool Marked(int k, int letters) {
        return Screen()->GetWordCell(k, letters)->getChildByName(CUI_FightBase::MeaningMarkName()) != nullptr;
    }
    static std::string Text(const char* name) {
        auto* text = dynamic_cast<engine::ui::Text*>(Popup()->GetNode(name));
        return text ? text->getString() : "<none>";
    }
};

TEST_F(MeaningTest, AFoundWordWithAMeaningIsMarkedAndATapShowsItUntilTheNextTap) {
    SettleLevelStart();
    EXPECT_FALSE(Marked(0, 3)) << "not found yet";
    Spell("cat");
    EXPECT_TRUE(Marked(0, 3));
    EXPECT_FALSE(Marked(0, 1)) << "one dot, on the last letter";
    StepSeconds(1);
    TapAt(Screen()->GetWordCell(0, 2));
    ASSERT_TRUE(Popup()->IsVisable());
    EXPECT_EQ(Text("Text_Word"), "CAT");
    EXPECT_EQ(Text("Text_Meaning"), "a small domesticated feline");
    EXPECT_EQ(SoundCount("click.mp3"), 1);
    StepSeconds(1);
    TapAt(Popup()->GetNode("Text_Meaning"));
    EXPECT_FALSE(Popup()->IsVisable()) << "a tap on the card closes it too";
    // Anywhere on the word reads it, the gaps between its letters too.
    TapAt(Screen()->GetWordPanel(0));
    EXPECT_TRUE(Popup()->IsVisable());
}

TEST_F(MeaningTest, AWordWithoutAMeaningOrNotFoundYetTakesNoTap) {
    SettleLevelStart();
    TapAt(Screen()->GetWordCell(0, 1));  // cat, not found yet
    EXPECT_FALSE(Popup()->IsVisable());
    Spell("act");  // found, but the file does not know it
    EXPECT_FALSE(Marked(1, 3));
    TapAt(Screen()->GetWordCell(1, 1));
    EXPECT_FALSE(Popup()->IsVisable());
    Screen()->showMeaning(1);
    EXPECT_FALSE(Popup()->IsVisable());
}

TEST_F(MeaningTest, AResumedLevelMarksItsFoundWordsAsTheBoardIsBuilt) {
    Spell("cat");
    CLayoutMgr::getInstance()->GetLayout("MainLayout")->Show(nullptr, 0);
    StepFrames(2);
    Layout()->Show(nullptr, 0);
    SettleLevelStart();
    EXPECT_TRUE(Marked(0, 3));
    TapAt(Screen()->GetWordCell(0, 1));
    EXPECT_TRUE(Popup()->IsVisable());
}

// The same game over a copy of the fixtures whose meanings file is broken: it
// is refused whole, said once in the log, and no word is marked.
class BrokenMeaningsTest : public MeaningTest {
protected:
    std::string ResourceDir() override {
        copy_ = writable_ + "/data";
        std::filesystem::copy(FightFixtureDir(), copy_, std::filesystem::copy_options::recursive);
        std::ofstream(copy_ + "/meanings.txt", std::ios::trunc) << "pots\tcontainers\ncat\tout of order\n";
        ExpectLog("word meanings not used");
        return copy_;
    }
    std::string copy_;
};

TEST_F(BrokenMeaningsTest, NoWordIsMarked) {
    Spell("cat");
    EXPECT_EQ(Screen()->GetMeanings().size(), 0u);
    EXPECT_FALSE(Marked(0, 3));
    EXPECT_TRUE(log_->contains("word meanings not used"));
}

}  // namespace
}  // namespace fighttest
