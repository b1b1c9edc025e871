/*
 * Presents a reward for a short while: a gift bursts, coins fly to a counter, and the counter
 * climbs to the new balance before everything fades. OnShowPre takes over the caller's record and
 * sets the closing sequence on the root node; InitShow fixes the starting balance and plays the
 * gift animation. That animation's "coins" event launches the coins, and the first to land calls
 * StartCounting, which registers m_counter with the frame listener. Every way out has to pass
 * through StopCounter, since the listener holds a pointer to that member.
 */
#include "game/screens/UI_CommonRewardTips.h"

#include <array>
#include <cstdio>

#include "engine/action/Actions.h"
#include "engine/anim/Armature.h"
#include "engine/app/Director.h"
#include "engine/res/ArmatureDataManager.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Text.h"
#include "game/app/IClientGlobal.h"
#include "game/core/EventDefine.h"
#include "game/core/IFrameListener.h"
#include "game/entity/EntityDefine.h"
#include "game/entity/IContainer.h"
#include "game/fight/FightAccess.h"
#include "game/screens/ScreenAccess.h"
#include "game/ui/CommonTips.h"
#include "game/ui/UIMgr.h"

namespace {
const char* const kGiftFile = "ani_gift.ExportJson";
const char* const kGiftArmature = "ani_gift";
const char* const kCoinFrame = "Com_Gold.png";
const char* const kPileName = "gold";
const char* const kCoinName = "Coin";
constexpr int kCoinZ = 255;
constexpr float kCoinScale = 0.7f;
constexpr float kCoinLandScale = 0.3f;
constexpr float kFlightSeconds = 1.f;
// Start of coin i after the event: 0.2, 0.3, 0.4, 0.5, 0.6 s.
constexpr float kFirstCoinDelay = 0.2f;
constexpr float kCoinSpacing = 0.1f;
// The slope the curve's control points climb by, as the game has always drawn it.
constexpr double kCurveSlope = 0.5000008006691885;
// StartCounting divides the amount to count by this to get its step.
constexpr int kCountFrames = 50;
// A larger record is treated like an empty one and closes without being shown.
constexpr int kMaxShownRewards = 6;

// Shown on screen: the node and every parent visible.
bool OnScreen(const engine::Node* node) {
    for (; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
    }
    return true;
}

// The coin counter of the screen beneath the popup, its pill, coin and count in
// that order: the play screen's is its shop button, the home screen's a pill
// beside its add-coins button. Empty where neither screen shows one.
std::array<engine::Node*, 3> CounterBeneath() {
    CUIMgr* windows = CUIMgr::getInstance();
    // The play screen is tried first, so its counter wins when both screens are loaded and
    // visible.
    if (CUIBase* play = windows->GetWnd("UI_FightBase"); play && play->IsLoaded()) {
        engine::Node* pill = play->GetNode("Bt_Shop");
        if (OnScreen(pill)) return {pill, pill->getChildByName("Img_Coin"), play->GetNode("Text_Coin")};
    }
    if (CUIBase* home = windows->GetWnd("UI_Main"); home && home->IsLoaded()) {
        engine::Node* label = home->GetNode("lbCoins");
        if (OnScreen(label) && label->getParent()) {
            engine::Node* pill = label->getParent();
            return {pill, pill->getChildByName("Img_Coin"), label};
        }
    }
    return {};
}

IFrameListener* FrameListener() {
    IClientGlobal* global = GetClientGlobal();
    return global ? global->GetFrameListener() : nullptr;
}
}  // namespace

// m_counter is a member, so a registration that outlived this object would leave the listener with
// a dangling pointer.
CUI_CommonRewardTips::~CUI_CommonRewardTips() { StopCounter(); }

const std::vector<std::string>& CUI_CommonRewardTips::GetWidgetNames() const {
    static const std::vector<std::string> names = {"Panel_Box", "lbCoins", "BMFNum", "Img_Coin", "Img_CoinPill"};
    return names;
}

bool CUI_CommonRewardTips::Show(void* param, int len) {
    // An earlier reward still on screen closes first, so its callback runs.
    if (IsVisable()) Hide();
    return CUIBase::Show(param, len);
}

bool CUI_CommonRewardTips::OnLoadWiget() {
    // Has to precede Armature::create, which looks the armature up by name in the loaded data.
    engine::ArmatureDataManager::getInstance().addArmatureFileInfo(kGiftFile);
    engine::Node* box = GetNode("Panel_Box");
    // The popup still opens without the box, but with no gift there is no "coins" event, so no
    // coins fly and the count stays at its start.
    if (!box) return true;
    m_pGift = engine::Armature::create(kGiftArmature);
    m_pGift->setScale(0.8f);
    const engine::Size& size = box->getContentSize();
    m_pGift->setPosition(engine::Vec2(size.width * 0.5f, size.height * 0.5f));
    box->addChild(m_pGift);
    m_pGift->getAnimation()->setFrameEventCallFunc(
        [this](engine::Bone* bone, const std::string& name, int origin, int current) {
            onFrameEvent(bone, name, origin, current);
        });
    return true;
}

void CUI_CommonRewardTips::OnFreeWiget() {
    // The counter's label is about to go with the widget tree.
    StopCounter();
    m_pGift = nullptr;  // goes with the tree
}

void CUI_CommonRewardTips::OnShowPre(void* tips, int len) {
    (void)len;
    const auto* record = static_cast<sCommonTips*>(tips);
    m_nCreditPending = record ? record->creditPending : 0;
    m_rewards.clear();
    fight::SavePlayer();
    // Moved out of the caller's record, which must be writable and should not count on its
    // callback afterwards.
    m_callback = record ? std::move(static_cast<sCommonTips*>(tips)->callback) : std::function<void()>();
    if (record) m_rewards = record->rewards;

    engine::Node* root = GetRootNode();
    if (!root) return;
    // A closing sequence left from an earlier show would otherwise hide this one too soon.
    root->stopAllActions();
    // InitShow reads the first reward without a test, so an empty map must not get past this
    // point.
    if (m_rewards.empty() || static_cast<int>(m_rewards.size()) > kMaxShownRewards) {
        // Nothing to show: close on the next frame, so the caller still hears of it.
        root->runAction(engine::CallFunc::create([this]() { Hide(); }));
        return;
    }
    InitShow();
    root->runAction(engine::Sequence::create(engine::DelayTime::create(kCloseDelay),
                                             engine::FadeOut::create(kFadeSeconds),
                                             engine::CallFunc::create([this]() { Hide(); })));
    // Undoes the fade-out that ended the previous show.
    setAllOpacity(255.f, nullptr);
}

// Lays the popup's own pill, coin and count exactly over those of the screen beneath, so that
// counter itself seems to climb. A part with no counterpart goes back to its place in the layout.
void CUI_CommonRewardTips::PlaceCounter() {
    const std::array<engine::Node*, 3> mine = {GetNode("Img_CoinPill"), GetNode("Img_Coin"), GetNode("lbCoins")};
    const std::array<engine::Node*, 3> theirs = CounterBeneath();
    for (std::size_t i = 0; i < mine.size(); ++i) {
        engine::Node* node = mine[i];
        if (!node || !node->getParent()) continue;
        auto* text = dynamic_cast<engine::ui::Text*>(node);
        // Recorded on the first pass only, as later passes would read places this method has
        // already changed. The flag is set after the loop so that all three parts are recorded.
        if (!m_bLayoutKept) {
            m_layoutSpots[i] = {node->getPosition(), node->getContentSize()};
            if (text) m_layoutFont = {text->getFontSize(), text->getTextColor()};
        }
        engine::Vec2 position = m_layoutSpots[i].position;
        engine::Size size = m_layoutSpots[i].size;
        // The scales must be positive because the size is divided by them below.
        if (engine::Node* under = theirs[i]; under && node->getScaleX() > 0.f && node->getScaleY() > 0.f) {
            // The other node's box, in this node's parent's space.
            const engine::Size& box = under->getContentSize();
            const engine::Vec2 low =
                node->getParent()->convertToNodeSpace(under->convertToWorldSpace(engine::Vec2()));
            const engine::Vec2 high = node->getParent()->convertToNodeSpace(
                under->convertToWorldSpace(engine::Vec2(box.width, box.height)));
            const engine::Vec2& anchor = node->getAnchorPoint();
            // From edges 100 and 300 with anchor 0.5 the position is 200. The content size is
            // measured before scaling, so the same width of 200 at scale 0.5 needs a content width
            // of 400.
            position = engine::Vec2(low.x + anchor.x * (high.x - low.x), low.y + anchor.y * (high.y - low.y));
            size = engine::Size((high.x - low.x) / node->getScaleX(), (high.y - low.y) / node->getScaleY());
        }
        node->setPosition(position);
        if (text) {
            // A text's box is its text area; its font and colour follow the count beneath.
            auto* underText = dynamic_cast<engine::ui::Text*>(theirs[i]);
            text->setFontSize(underText ? underText->getFontSize() : m_layoutFont.first);
            text->setTextColor(underText ? underText->getTextColor() : m_layoutFont.second);
            text->setTextAreaSize(size);
        } else {
            node->setContentSize(size);
        }
    }
    m_bLayoutKept = true;
}

void CUI_CommonRewardTips::InitShow() {
    // Comes first because the coins later fly to wherever "Img_Coin" has been put.
    PlaceCounter();
    IContainer* coins = fight::MainContainer();
    if (!coins) return;
    const int balance = coins->GetGoodsNum(GOODS_COIN);
    // The count starts at the balance without the reward. For a reward of 250, a balance of 1250
    // with the credit done gives 1000; with the credit pending the balance is still 1000 and is
    // used as it is.
    m_nStartBalance = m_nCreditPending == 0 ? balance - m_rewards.begin()->second : balance;

    if (engine::Node* label = GetNode("lbCoins")) {
        char text[16];
        std::snprintf(text, sizeof text, "%d", m_nStartBalance);
        screens::SetText(label, text);
        // StopCounter clears the label, so it has to run before SetLabel.
        StopCounter();
        label->stopAllActions();
        m_counter.SetLabel(label);
        m_counter.SetRestScale(label->getScale());
        m_counter.SetCurrent(m_nStartBalance);
        // Target and current are equal, so the number stands still until the first coin lands.
        m_counter.SetTarget(m_nStartBalance);
        m_counter.UpdataView();
    }
    if (m_pGift) {
        m_pGift->getAnimation()->play("play");
        fight::PlayEffect("charm_star_burst.mp3");
        for (const auto& [goods, amount] : m_rewards) {
            (void)goods;
            char text[16];
            // The longest int takes 11 characters, so with the "x" and the terminator 13 of the 16
            // are used.
            std::snprintf(text, sizeof text, "x%d", amount);
            screens::SetText(GetNode("BMFNum"), text);
            // StartCounting adds this to the starting balance to get its target.
            m_nLastAmount = amount;
        }
    }
}

// Sets the control points a quarter and half of the way across, 200 above the start plus about
// half their own x. From (100, 300) to (500, 900) they are about (200, 600) and (300, 650). The
// climb follows the absolute x, not the distance flown, and the target's height plays no part.
void CUI_CommonRewardTips::CoinCurve(const engine::Vec2& p, const engine::Vec2& t, engine::Vec2& c1,
                                     engine::Vec2& c2) {
    const double dx = static_cast<double>(t.x) - p.x;
    const double top = static_cast<double>(p.y) + 200.0;
    const double x1 = p.x + dx * 0.25;
    const double x2 = p.x + dx * 0.5;
    c1 = engine::Vec2(static_cast<float>(x1), static_cast<float>(top + x1 * kCurveSlope));
    c2 = engine::Vec2(static_cast<float>(x2), static_cast<float>(top + x2 * kCurveSlope));
}

void CUI_CommonRewardTips::onFrameEvent(engine::Bone* bone, const std::string& eventName, int originFrame,
                                        int currentFrame) {
    (void)bone;
    (void)originFrame;
    (void)currentFrame;
    // The animation may raise other frame events; only this one launches coins.
    if (eventName != "coins") return;
    fight::PlayEffect("UI_petskillup.mp3");
    engine::Node* root = GetRootNode();
    engine::Node* target = GetNode("Img_Coin");
    if (!root || !target) return;
    const engine::Size visible = engine::Director::getInstance().getVisibleSize();
    // The start is 50 above the centre of the visible area, converted to the root's space because
    // the coins become its children.
    const engine::Vec2 from = root->convertToNodeSpace(
        engine::Director::getInstance().getVisibleOrigin() +
        engine::Vec2(visible.width * 0.5f, visible.height * 0.5f + 50.f));
    const engine::Vec2 to = root->convertToNodeSpace(fight::WorldCentre(target));

    // This coin stays at the launch point, so the others seem to leave a pile.
    auto* pile = engine::Sprite::createWithSpriteFrameName(kCoinFrame);
    pile->setName(kPileName);
    pile->setScale(kCoinScale);
    pile->setPosition(from);
    root->addChild(pile, kCoinZ);

    engine::BezierConfig curve;
    CoinCurve(from, to, curve.controlPoint1, curve.controlPoint2);
    curve.endPosition = to;
    for (int i = 0; i < kFlyingCoins; ++i) {
        auto* coin = engine::Sprite::createWithSpriteFrameName(kCoinFrame);
        coin->setName(kCoinName);
        coin->setScale(kCoinScale);
        coin->setPosition(from);
        root->addChild(coin, kCoinZ);
        std::vector<engine::FiniteTimeAction*> steps;
        steps.push_back(engine::DelayTime::create(kFirstCoinDelay + kCoinSpacing * static_cast<float>(i)));
        if (i == kFlyingCoins - 1) {
            // The pile goes just before the last coin leaves it.
            steps.push_back(engine::CallFunc::create([root]() { root->removeChildByName(kPileName); }));
        }
        steps.push_back(engine::Spawn::create(
            engine::EaseInOut::create(engine::BezierTo::create(kFlightSeconds, curve), 0.5f),
            engine::ScaleTo::create(kFlightSeconds, kCoinLandScale)));
        // The first coin waits 0.2 s and flies 1 s, so counting begins 1.2 s after the event,
        // while later coins are still in the air.
        if (i == 0) steps.push_back(engine::CallFunc::create([this]() { StartCounting(); }));
        steps.push_back(engine::RemoveSelf::create());
        coin->runAction(engine::Sequence::create(steps));
    }
}

void CUI_CommonRewardTips::StartCounting() {
    engine::Node* label = m_counter.GetLabel();
    if (!label) return;  // hidden since
    const int target = m_nLastAmount + m_nStartBalance;
    m_counter.SetTarget(target);
    const int current = m_counter.GetCurrent();
    if (target == current) return;
    // 250 coins give a step of 5 and 120 give 2. For 30 the division gives 0, which would never
    // arrive, so the step becomes 1, or -1 when counting down.
    int step = (target - current) / kCountFrames;
    if (step == 0) step = target > current ? 1 : -1;
    m_counter.SetStep(step);
    label->stopAllActions();
    label->runAction(engine::ScaleTo::create(0.1f, m_counter.GetRestScale() + 0.15f));
    // m_bCounting mirrors the registration: it prevents a second one here, and the finish callback
    // clears it so that StopCounter does not unregister a counter that is already done.
    if (IFrameListener* frames = FrameListener(); frames && !m_bCounting) {
        frames->SubEngineCallBack(&m_counter);
        m_bCounting = true;
        m_counter.SetFinishCallback([this]() { m_bCounting = false; });
    }
}

void CUI_CommonRewardTips::StopCounter() {
    if (m_bCounting) {
        if (IFrameListener* frames = FrameListener()) frames->UnSubEngineCallBack(&m_counter);
        m_bCounting = false;
    }
    // Done even when no count is running: a null label is how StartCounting learns that the popup
    // has closed.
    m_counter.SetLabel(nullptr);
}

void CUI_CommonRewardTips::OnHideEnd() {
    if (engine::Node* root = GetRootNode()) {
        // The pile is still there if the popup closes before the last coin has left.
        root->removeChildByName(kPileName);
        // Coins still in the air would land on a closed popup.
        while (engine::Node* coin = root->getChildByName(kCoinName)) coin->removeFromParentAndCleanup(true);
    }
    StopCounter();
    // Moved to a local and cleared before the call, because the callback may show this popup again
    // and so store a new one in m_callback.
    std::function<void()> callback = std::move(m_callback);
    m_callback = nullptr;
    if (callback) callback();
    // Fired whether or not there was a callback, and after it, so listeners meet the state the
    // callback left.
    fight::FireGameEvent(EVENT_REWARD_TIPS_CLOSED);
}
