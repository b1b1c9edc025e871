/*
 * Plays a slot-machine roll towards a prize that is already fixed, then pays it out. OnLoadWiget
 * records the resting places that later animations start from and return to, so it has to run
 * before anything is moved. OnShowPre copies the caller's data, spinRun gives each reel its own
 * action sequence, and only the last reel's sequence calls getRewards, which credits the coins and
 * hides the window. OnHideEnd then puts the reels back and hands control on to the caller.
 */
#include "game/screens/UI_Com_Spin.h"

#include "engine/action/Actions.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/scene/Node.h"
#include "engine/ui/Widget.h"
#include "game/entity/EntityDefine.h"
#include "game/entity/IContainer.h"
#include "game/fight/FightAccess.h"
#include "game/screens/ScreenAccess.h"
#include "game/script/TimerUtil.h"

namespace {
// The index i means the same reel here, in kStopSounds, in m_starts and in ReelDigits: units,
// tens, hundreds.
const char* const kReelNames[CUI_Com_Spin::kReels] = {"Panel_nNum", "Panel_nTen", "Panel_nHundred"};
const char* const kStopSounds[CUI_Com_Spin::kReels] = {"spin_num1.mp3", "spin_num2.mp3", "spin_num3.mp3"};
constexpr float kReelDelay = 0.2f;
constexpr float kTurnSeconds = 1.f;
constexpr float kJumpBackSeconds = 0.001f;
constexpr float kCellSeconds = 0.1f;
constexpr float kCollectDelay = 0.5f;
}  // namespace

const std::vector<std::string>& CUI_Com_Spin::GetWidgetNames() const {
    static const std::vector<std::string> names = {"Bt_Go",      "Bt_Sellect", "Panel_nNum", "Panel_nTen",
                                                   "Panel_nHundred", "Text_Title", "imgBg"};
    return names;
}

bool CUI_Com_Spin::OnLoadWiget() {
    screens::BindRelease(GetNode("Bt_Go"), [this]() { spinRun(); });
    if (engine::Node* other = GetNode("Bt_Sellect")) other->setVisible(false);
    // Read at load, as OnShowPre moves the body away from this spot on every show.
    if (engine::Node* body = GetNode("imgBg")) m_bodyRest = body->getPosition();
    for (int i = 0; i < kReels; ++i) {
        m_reels[i] = GetNode(kReelNames[i]);
        if (!m_reels[i]) {
            // All or none: spinRun tests only m_reels[0], so one missing reel must clear the
            // others too.
            for (engine::Node*& reel : m_reels) reel = nullptr;
            return false;
        }
    }
    for (int i = 0; i < kReels; ++i) m_starts[i] = m_reels[i]->getPosition();
    // A panel 1200 high gives a step of 100 for each digit cell.
    m_fStep = m_reels[0]->getContentSize().height / static_cast<float>(kCellsPerReel);
    return true;
}

void CUI_Com_Spin::OnShowPre(void* spinData, int len) {
    (void)len;
    // Without data a default record replaces the previous show's prize and callback.
    m_data = spinData ? *static_cast<const sSpinData*>(spinData) : sSpinData();
    screens::SetText(GetNode("Text_Title"), screens::LanguageText(m_data.titleTextId));
    if (auto* go = dynamic_cast<engine::ui::Widget*>(GetNode("Bt_Go"))) {
        // Undoes the lock that spinRun put on the button in the last show.
        go->setTouchEnabled(true);
        go->setVisible(true);
        screens::SetText(go, screens::LanguageText(m_data.buttonTextId));
    }
    if (engine::Node* body = GetNode("imgBg")) {
        const float below = -body->getContentSize().height * 0.5f;
        const engine::Vec2 start(m_bodyRest.x, below);
        body->stopAllActions();
        body->setPosition(start);
        body->runAction(engine::Sequence::create(
            engine::MoveTo::create(0.f, start), engine::EaseBackOut::create(engine::MoveTo::create(0.5f, m_bodyRest))));
    }
    screens::PlayAd(2, 1);
}

std::vector<int> CUI_Com_Spin::ReelDigits(int reward) {
    // 250 gives {0, 5, 2} and 7 gives {7, 0, 0}, which the reels show as 007.
    return {reward % 10, (reward % 100) / 10, (reward / 100) % 10};
}

void CUI_Com_Spin::spinRun() {
    auto* go = dynamic_cast<engine::ui::Widget*>(GetNode("Bt_Go"));
    // A second press during the roll would restart the reels; the button stays locked until the
    // next show.
    if (go) go->setTouchEnabled(false);
    if (!m_reels[0]) return;
    const std::vector<int> digits = ReelDigits(m_data.reward);
    for (int i = 0; i < kReels; ++i) {
        engine::Node* reel = m_reels[i];
        const int digit = digits[static_cast<size_t>(i)];
        reel->stopAllActions();
        reel->setPosition(m_starts[i]);
        std::vector<engine::FiniteTimeAction*> roll;
        for (int turn = 0; turn <= i; ++turn) {
            roll.push_back(engine::MoveBy::create(kTurnSeconds, engine::Vec2(0.f, 10.f * m_fStep)));
            roll.push_back(engine::MoveTo::create(kJumpBackSeconds, m_starts[i]));
        }
        // Digit 4 needs five cells, as digit 0 sits one cell above the start. At 0.1 s a cell the
        // speed matches a full turn of ten cells in 1 s.
        const float cells = static_cast<float>(digit + 1);
        roll.push_back(engine::MoveBy::create(cells * kCellSeconds, engine::Vec2(0.f, cells * m_fStep)));

        std::vector<engine::FiniteTimeAction*> steps;
        // Each reel waits 0.2 s longer than the one before and rolls one more turn of 1.001 s,
        // while its digit can save at most 0.9 s, so neighbours stop at least 0.301 s apart and
        // the last reel really ends last.
        steps.push_back(engine::DelayTime::create(kReelDelay * static_cast<float>(i)));
        steps.push_back(engine::EaseOut::create(engine::Sequence::create(roll), 2.f));
        const char* sound = kStopSounds[i];
        steps.push_back(engine::CallFunc::create([sound]() { fight::PlayEffect(sound); }));
        if (i == kReels - 1) {
            steps.push_back(engine::DelayTime::create(kCollectDelay));
            // The reels' ticks stop before the reward popup starts its own sounds.
            steps.push_back(engine::CallFunc::create([]() { engine::AudioPlayer::getInstance().stopAllEffects(); }));
            steps.push_back(engine::CallFunc::create([this]() { getRewards(); }));
        }
        reel->runAction(engine::Sequence::create(steps));
    }
}

void CUI_Com_Spin::getRewards() {
    IContainer* coins = fight::MainContainer();
    if (!coins) return;
    sCommonTips tips;
    tips.rewards[GOODS_COIN] = m_data.reward;
    tips.param = 0;
    // 1 tells the popup that the prize is not in the balance yet. It reads the balance while being
    // shown, so AddGoods must follow: with 1000 coins and a prize of 250 it counts from 1000 to
    // 1250.
    tips.creditPending = 1;
    screens::ShowWnd("UI_CommonRewardTips", &tips);
    coins->AddGoods(GOODS_COIN, m_data.reward);
    fight::SetProp(PROP_LAST_SPIN_DAY, CTimerUtil::GetDaysSince1900());
    fight::SavePlayer();
    Hide();
}

void CUI_Com_Spin::OnFreeWiget() {
    for (engine::Node*& reel : m_reels) reel = nullptr;  // they go with the tree
}

void CUI_Com_Spin::OnHideEnd() {
    for (int i = 0; i < kReels; ++i) {
        if (!m_reels[i]) continue;
        // Leaves the reels at their start for the next show, whatever digits they stopped on.
        m_reels[i]->stopAllActions();
        m_reels[i]->setPosition(m_starts[i]);
    }
    if (m_data.titleTextId == kChapterEndTitle) screens::ShowWnd("UI_Fight_Chapter", nullptr);
    // Taken out of m_data before it runs, because showing this window again from inside the
    // callback overwrites m_data.
    std::function<void()> closed = std::move(m_data.onClosed);
    m_data.onClosed = nullptr;
    if (closed) closed();
}
