/*
 * Runs a looping finger animation and the timer that follows its dismissal. OnShowPre stores the
 * request, starts the loop that fits its mode and cancels a pending return; OnClick hides the
 * window, stops the loop and starts the timer, which ends in OnTimer. The timer is registered with
 * this object as its handler, so OnFreeWiget and the destructor kill it too. World points pass
 * through Local before the finger is placed.
 */
#include "game/fight/UI_Fight_Guide.h"

#include "engine/action/Actions.h"
#include "engine/scene/Node.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Widget.h"
#include "game/app/IClientGlobal.h"
#include "game/core/EventDefine.h"
#include "game/core/ITimerAxis.h"
#include "game/fight/FightAccess.h"
#include "game/fight/FightGuide.h"

namespace {
constexpr float kBeat = 0.5f;
const char* const kFingerUp = "finger_up.png";
const char* const kFingerDown = "finger_down.png";

ITimerAxis* TimerAxis() {
    IClientGlobal* global = GetClientGlobal();
    // Null while there is no client global, so callers test the result; the destructor relies on
    // this too.
    return global ? global->GetTimerAxis() : nullptr;
}

// Touches reach the play screen below as well; a release inside calls onRelease.
void PassThrough(engine::Node* node, std::function<void()> onRelease) {
    auto* widget = dynamic_cast<engine::ui::Widget*>(node);
    if (!widget) return;
    widget->setTouchEnabled(true);
    // A swallowed touch would stop at this widget, and the player could not work the puzzle under
    // the hand.
    widget->setSwallowTouches(false);
    widget->addTouchEventListener([onRelease](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type == engine::ui::Widget::TouchEventType::ENDED && onRelease) onRelease();
    });
}
}  // namespace

CUI_Fight_Guide::~CUI_Fight_Guide() {
    if (ITimerAxis* timers = TimerAxis()) timers->KillTimer(kReturnTimer, this);
}

const std::vector<std::string>& CUI_Fight_Guide::GetWidgetNames() const {
    static const std::vector<std::string> names = {"Panel_Guide", "Img_finger"};
    return names;
}

bool CUI_Fight_Guide::OnLoadWiget() {
    PassThrough(GetNode("Panel_Guide"), [this]() { OnClick(); });
    if (auto* finger = dynamic_cast<engine::ui::Widget*>(GetNode("Img_finger"))) {
        finger->setSwallowTouches(false);
    }
    return true;
}

void CUI_Fight_Guide::OnShowPre(void* request, int len) {
    (void)len;
    // A null request keeps the mode and points of the last show, so the same hint plays again. If
    // no points are stored, neither loop starts.
    if (const auto* data = static_cast<const sGuideData*>(request)) {
        m_nMode = data->mode;
        m_points = data->points;
    }
    engine::Node* finger = GetNode("Img_finger");
    if (finger) finger->stopAllActions();
    if (!m_points.empty() && finger) {
        if (m_nMode == sGuideData::MODE_DRAG) {
            actionMove();
        } else {
            actionPoint();
        }
    }
    // A return timer left from an earlier tap would otherwise fire its event while the hand is
    // already back on screen.
    if (ITimerAxis* timers = TimerAxis()) timers->KillTimer(kReturnTimer, this);
}

void CUI_Fight_Guide::OnFreeWiget() {
    if (ITimerAxis* timers = TimerAxis()) timers->KillTimer(kReturnTimer, this);
}

engine::Vec2 CUI_Fight_Guide::Local(const engine::Vec2& world) {
    engine::Node* finger = GetNode("Img_finger");
    engine::Node* parent = finger ? finger->getParent() : nullptr;
    // setPosition counts in the parent's space, while the request holds world points. Without a
    // parent the point is used unchanged.
    return parent ? parent->convertToNodeSpace(world) : world;
}

void CUI_Fight_Guide::ShowFrame(const char* frame) {
    if (auto* finger = dynamic_cast<engine::ui::ImageView*>(GetNode("Img_finger"))) {
        finger->loadTexture(frame, engine::ui::TextureResType::PLIST);
    }
}

void CUI_Fight_Guide::actionPoint() {
    engine::Node* finger = GetNode("Img_finger");
    if (!finger || m_points.empty()) return;
    const engine::Vec2 at = Local(m_points.front());
    finger->setPosition(at);
    // The drag mode turns touch off on this same node, so it has to be turned on again whenever
    // the pointing mode starts.
    PassThrough(finger, [this]() { OnClick(); });
    // One round lasts 2 s: half a second up, half a second down and a fade of 1 s.
    finger->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::CallFunc::create([this, finger, at]() {
            ShowFrame(kFingerUp);
            finger->setPosition(at);
            // The fade ended the previous round at opacity 0, so without this reset the hand would
            // stay invisible from the second round on.
            finger->setOpacity(255);
        }),
        engine::DelayTime::create(kBeat), engine::CallFunc::create([this]() { ShowFrame(kFingerDown); }),
        engine::DelayTime::create(kBeat), engine::FadeOut::create(1.f))));
}

void CUI_Fight_Guide::actionMove() {
    engine::Node* finger = GetNode("Img_finger");
    if (!finger || m_points.empty()) return;
    // Only the pointing hand is a button of its own.
    if (auto* widget = dynamic_cast<engine::ui::Widget*>(finger)) widget->setTouchEnabled(false);
    // A tap loop stopped partway through its fade leaves the hand half transparent, and no step of
    // the drag loop restores it.
    finger->setOpacity(255);
    ShowFrame(kFingerUp);
    const engine::Vec2 first = Local(m_points[0]);
    // With a single point both ends are the same, so the slide goes nowhere and the hand presses
    // in place.
    const engine::Vec2 second = Local(m_points.size() > 1 ? m_points[1] : m_points[0]);
    std::vector<engine::FiniteTimeAction*> steps = {
        engine::Place::create(first),
        engine::DelayTime::create(kBeat),
        engine::CallFunc::create([this]() { ShowFrame(kFingerDown); }),
        engine::DelayTime::create(kBeat),
        engine::MoveTo::create(kBeat, second),
    };
    // Three letters are shown whole; a longer word only by its first two.
    if (m_points.size() == 3) steps.push_back(engine::MoveTo::create(kBeat, Local(m_points[2])));
    steps.push_back(engine::DelayTime::create(kBeat));
    steps.push_back(engine::CallFunc::create([this]() { ShowFrame(kFingerUp); }));
    steps.push_back(engine::DelayTime::create(kBeat));
    finger->setPosition(first);
    // Two points make a round of five half-second beats, 2.5 s; a third point adds one slide, 3 s.
    // The Place step at the head of the loop jumps the hand back to the first point.
    finger->runAction(engine::RepeatForever::create(engine::Sequence::create(steps)));
}

void CUI_Fight_Guide::OnClick() {
    Hide();
    if (engine::Node* finger = GetNode("Img_finger")) finger->stopAllActions();
    // Started after Hide, because OnFreeWiget kills this timer and would cancel one set earlier if
    // hiding led there.
    if (ITimerAxis* timers = TimerAxis()) timers->SetTimer(kReturnTimer, kReturnMs, this, 0, "guide return");
}

void CUI_Fight_Guide::OnTimer(unsigned int id) {
    if (id != kReturnTimer) return;
    // Killed before the event goes out, so one tap yields one event and a handler that shows the
    // hand again starts with no timer pending.
    if (ITimerAxis* timers = TimerAxis()) timers->KillTimer(kReturnTimer, this);
    fight::FireGameEvent(EVENT_GUIDE_TIMEOUT);
}
