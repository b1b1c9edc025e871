// The play screen around the board: buttons, the hint, the ring shuffle, the
// coin counter, the offer countdown, the prize-box and activity buttons, free
// coins, share, invite, timers and events.
#include <string>
#include <vector>

#include "engine/action/Actions.h"
#include "engine/anim/Armature.h"
#include "engine/app/Director.h"
#include "engine/base/Clock.h"
#include "engine/scene/RenderTexture.h"
#include "engine/scene/Scene.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/Text.h"
#include "game/app/IClientGlobal.h"
#include "game/core/EventDefine.h"
#include "game/core/ITimerAxis.h"
#include "game/entity/EntityDefine.h"
#include "game/entity/IAchievePart.h"
#include "game/entity/IContainer.h"
#include "game/entity/ILevelPart.h"
#include "game/entity/IPackPart.h"
#include "game/fight/FightAccess.h"
#include "game/fight/FightGuideLink.h"
#include "game/fight/LevelBoard.h"
#include "game/fight/FightUnitBase.h"
#include "game/fight/UI_FightBase.h"
#include "game/script/IniReader.h"
#include "game/script/MathUtil.h"
#include "game/script/StringUtil.h"
#include "game/ui/CommonTips.h"
#include "game/ui/UIMgr.h"

namespace {
// A name the window manager doesn't know is silently ignored, so a button whose window is absent
// does nothing. The window gets no parameter.
void showWindow(const char* name) {
    if (CUIBase* wnd = CUIMgr::getInstance()->GetWnd(name)) wnd->Show(nullptr, 0);
}

// Accepts a null start so that lookups can be chained: in showTips a missing cell gives a null
// background, which the caller tests once.
engine::Node* seek(engine::Node* from, const std::string& name) {
    return from ? CUIBase::SeekNodeFromRootNode(from, name) : nullptr;
}
}  // namespace

void CUI_FightBase::showSetting() { showWindow("UI_Fight_Menu"); }

void CUI_FightBase::showShop() { showWindow("UI_Com_Shop"); }

void CUI_FightBase::showPrizeBox() { showWindow("UI_Fight_PrizeBox"); }

// Sells one letter. Words are scanned in answer order and cells left to right, and the first cell
// whose background is still hidden is opened. The coins are taken only at that point, so a board
// with nothing left to open costs nothing.
void CUI_FightBase::showTips() {
    std::vector<int> found;
    // Without a bound unit the list stays empty, and every word counts as not yet found.
    if (m_pFight) m_pFight->GetFinsh(found);
    IContainer* main = fight::MainContainer();
    if (!main) return;
    const int coins = main->GetGoodsNum(GOODS_COIN);
    CIniReader* config = fight::Config();
    if (!config) return;

    // The guide step moves on before the price is looked at, so a player who can't afford the hint
    // still passes step 2 and is then sent to the shop.
    if (fight::Prop(PROP_GUIDE_STEP) == 2) fight::SetProp(PROP_GUIDE_STEP, 3);
    FightGuideAction(m_pGuide);

    const int price = config->getInt("SYSTEM", "TIPS_COST", 0);
    // Exactly the price is enough: with a cost of 25, 25 coins buy the hint and 24 open the shop.
    // A missing setting reads as 0, which makes the hint free.
    if (coins < price) {
        showWindow("UI_Com_Shop");
        return;
    }
    fight::SavePlayer();
    fight::OssEvent("Tips", " Tips", " Tips");
    fight::RecordAchieve(ACHIEVE_USE_TIPS);

    const int words = static_cast<int>(m_level.answer.size());
    for (int k = 0; k < words; ++k) {
        if (std::find(found.begin(), found.end(), k) != found.end()) continue;
        const std::string& word = m_level.answer[static_cast<size_t>(k)];
        // Cells count from 1 but characters from 0, hence the j - 1 below. For "CAT" with its C
        // already showing, j = 1 is skipped and j = 2 opens word[1], the A.
        for (int j = 1; j <= static_cast<int>(word.size()); ++j) {
            engine::Node* cell = GetWordCell(k, j);
            engine::Node* bg = seek(cell, fight::kCellBackground);
            if (!bg || bg->isVisible()) continue;
            engine::Node* letter = seek(bg, fight::kCellLetter);
            if (auto* image = dynamic_cast<engine::ui::ImageView*>(letter))
                image->loadTexture(fight::LetterFrame(std::string(1, word[static_cast<size_t>(j - 1)]), "1.png"),
                                   engine::ui::TextureResType::PLIST);
            const auto& size = cell->getContentSize();
            bg->setPosition(engine::Vec2(size.width / 2, size.height / 2));
            // Visibility is what the scan above tests, whatever the opacity. Once this is set, the
            // next hint passes over the cell and goes on to the following one.
            bg->setVisible(true);
            bg->setOpacity(0);
            if (letter) letter->setOpacity(100);
            if (engine::Node* marker = cell->getChildByName("Fight_c")) marker->setVisible(false);
            main->RemoveGoods(GOODS_COIN, price);
            showCoins();
            // Leaves both loops, so one tap opens and charges for a single letter.
            return;
        }
    }
}

// Deals the ring buttons' current positions out again at random, each position to one button. The
// buttons fly to the centre and out to their new places; the letters they carry don't change.
void CUI_FightBase::showExchange() {
    auto* change = dynamic_cast<engine::ui::Widget*>(GetNode("btChange"));
    // Positions are read from the buttons themselves, so a second tap during the flight would pick
    // up places halfway to the centre. The button stays off until the flight's callback turns it
    // on again.
    if (change) change->setTouchEnabled(false);
    const int n = static_cast<int>(m_level.topic.size());
    std::vector<engine::Vec2> places;
    for (int p = 0; p < n; ++p) {
        // Missing buttons are left out, so the list can be shorter than the topic. From here on a
        // place is an index into this list and not a ring position.
        if (engine::ui::Widget* button = GetRingButton(p)) places.push_back(button->getPosition());
    }
    // Indices of places not yet dealt. Drawing removes an entry, so no two buttons share a place:
    // from {0, 1, 2}, drawing index 1 deals place 1 and leaves {0, 2}, where index 1 now means
    // place 2.
    std::vector<int> free;
    for (int i = 0; i < static_cast<int>(places.size()); ++i) free.push_back(i);

    engine::Vec2 centre;
    if (engine::Node* middle = GetNode("Panel_38")) {
        const auto& size = middle->getContentSize();
        centre = engine::Vec2(size.width / 2, size.height / 2);
    }
    // The buttons' last one ends the shuffle by handing over to the guide; a ring
    // with no buttons hands over at once.
    int lastButton = -1;
    for (int p = 0; p < n; ++p)
        if (GetRingButton(p)) lastButton = p;
    if (lastButton < 0) {
        if (change) change->setTouchEnabled(true);
        showGuide();
        return;
    }
    for (int p = 0; p < n; ++p) {
        engine::ui::Widget* button = GetRingButton(p);
        if (!button) continue;
        size_t place = 0;
        if (!free.empty()) {
            const int draw = CMathUtil::GetRandomInt(0, static_cast<int>(free.size()) - 1);
            // Keeps the index inside the list even if the random helper returns something outside
            // the requested range.
            const size_t index = static_cast<size_t>(std::clamp(draw, 0, static_cast<int>(free.size()) - 1));
            place = static_cast<size_t>(free[index]);
            free.erase(free.begin() + static_cast<long>(index));
        }
        // Drops any flight still running, together with its closing callbacks; the new sequence
        // brings its own.
        button->stopAllActions();
        // The flight takes 0.25 + 0.1 + 0.15 = 0.5 s, the same as the spin beside it. The spin
        // overshoots to 730 degrees and the next step takes 10 back, which makes two full turns
        // and leaves the letter at its starting angle.
        std::vector<engine::FiniteTimeAction*> steps = {
            engine::Spawn::create(
                engine::RotateBy::create(0.5f, 730),
                engine::Sequence::create(engine::EaseIn::create(engine::MoveTo::create(0.25f, centre), 2.f),
                                         engine::DelayTime::create(0.1f),
                                         engine::EaseOut::create(engine::MoveTo::create(0.15f, places[place]), 2.f))),
            engine::RotateBy::create(0.2f, -10),
            engine::CallFunc::create([this]() {
                if (auto* again = dynamic_cast<engine::ui::Widget*>(GetNode("btChange"))) again->setTouchEnabled(true);
            }),
        };
        if (p == lastButton) steps.push_back(engine::CallFunc::create([this]() { showGuide(); }));
        button->runAction(engine::Sequence::create(steps));
    }
}

void CUI_FightBase::animationAddCoin() {
    if (m_pCoinAni) {
        m_pCoinAni->setVisible(true);
        m_pCoinAni->getAnimation()->play("play");
    }
    // The counter is refreshed even when the animation is absent.
    showCoins();
}

void CUI_FightBase::prizeBoxBlink() {
    ILevelPart* progress = fight::LevelPart();
    const int waiting = progress ? progress->getNumOfOthers() : 0;
    if (auto* count = dynamic_cast<engine::ui::Text*>(GetNode("Text_PrizeCount")))
        count->setString(std::to_string(waiting) + "/10");
    engine::Node* prize = GetNode("Bt_Prize");
    if (!prize) return;
    engine::Node* light = GetNode("Img_Light");
    // This runs at every pack change, so the old hop is stopped first; otherwise endless actions
    // would pile up on the button.
    prize->stopAllActions();
    // The button starts hopping at 10 waiting; 9 shows "9/10" and stays still.
    if (waiting <= 9) {
        if (light) light->setVisible(false);
        return;
    }
    if (light) light->setVisible(true);
    // The jump has no offset, so each round ends where it began: three hops in 1.5 s, then 4 s of
    // rest.
    prize->runAction(engine::RepeatForever::create(engine::Sequence::create(
        engine::JumpBy::create(1.5f, engine::Vec2(), 10, 3), engine::DelayTime::create(4.f))));
}

void CUI_FightBase::updateActivity() {
    IAchievePart* achieve = fight::AchievePart();
    engine::Node* activity = GetNode("BtActivity");
    engine::Node* mark = activity ? GetNode("ImgNew") : nullptr;
    if (!achieve || !activity || !mark) return;
    mark->setVisible(false);
    activity->stopAllActions();
    if (achieve->isCanGet()) {
        mark->setVisible(true);
        FightGuideAction(m_pGuide);
    }
}

void CUI_FightBase::onClickActivity() {
    IAchievePart* achieve = fight::AchievePart();
    if (!achieve) return;
    // Written only while the value is 0 and a reward can be claimed, so opening the window with
    // nothing to claim leaves it untouched.
    if (fight::Prop(PROP_ACTIVITY_GUIDE_DONE) == 0 && achieve->isCanGet()) fight::SetProp(PROP_ACTIVITY_GUIDE_DONE, 10);
    showWindow("UI_Com_Huoyue");
}

void CUI_FightBase::updateLimit() {
    engine::Node* offer = GetNode("BtLimitSall");
    engine::Node* glow = GetNode("Img_LimitGuang");
    if (!offer || !glow) return;
    const long long start = fight::Prop(PROP_FIRST_LOGIN_TIME);
    // Microseconds to whole seconds, the unit the stored login time is compared in.
    const long long now = engine::Clock::current().nowMicros() / 1000000;
    // The offer ends once it is bought or exactly 172800 s after the first login. Its timer is
    // stopped here too, since nothing is left to count down.
    if (fight::Prop(PROP_LIMIT_OFFER_BOUGHT) >= 1 || now - start >= kOfferSeconds) {
        if (ITimerAxis* timers = GetClientGlobal() ? GetClientGlobal()->GetTimerAxis() : nullptr)
            timers->KillTimer(kTimerLimit, this);
        offer->stopAllActions();
        offer->setVisible(false);
        glow->setVisible(false);
        return;
    }
    offer->setVisible(true);
    glow->setVisible(true);
    offer->stopAllActions();
    auto* time = dynamic_cast<engine::ui::Text*>(GetNode("lbTime"));
    if (!time) return;
    // Always at least 1 here, because the branch above has taken everything from 48 hours on. A
    // login 100000 s ago leaves 72800.
    const long long left = start - now + kOfferSeconds;
    time->setString(CStringUtil::shiftTime(static_cast<int>(left)));
    // 35999 s is 9:59:59, so the text turns red as soon as less than ten hours remain.
    if (left <= 35999) time->setTextColor(engine::Color4B(255, 0, 0, 255));
}

void CUI_FightBase::onClickAppWall() {
    fight::PlayAd(2, 1);
    CIniReader* config = fight::Config();
    if (!config) return;
    const int coins = config->getInt("FIGHT", "FIGHT_APPWALL_COIN", 5);
    IContainer* main = fight::MainContainer();
    if (!main) return;
    // The popup is shown before the coins are added. They are added even when the popup doesn't
    // exist.
    if (CUIBase* reward = CUIMgr::getInstance()->GetWnd("UI_CommonRewardTips")) {
        sCommonTips tips;
        tips.rewards[GOODS_COIN] = coins;
        tips.creditPending = 1;
        reward->Show(&tips, 0);
    }
    main->AddGoods(GOODS_COIN, coins);
    if (engine::Node* wall = GetNode("BtAppWall")) wall->setVisible(false);
    fight::SavePlayer();
}

void CUI_FightBase::onClickShare() {
    engine::Scene* scene = engine::Director::getInstance().getRunningScene();
    if (!scene) return;
    const engine::Size size = fight::VisibleSize();
    engine::RenderTexture* image =
        engine::RenderTexture::create(static_cast<int>(size.width), static_cast<int>(size.height));
    if (!image) return;
    // Draws the running scene once more, into the texture; everything visited between begin and
    // end lands in the picture instead of on the screen.
    image->beginWithClear(0, 0, 0, 0);
    scene->visit(engine::Director::getInstance().getRenderer());
    image->end();
    // The host is handed the file that was written, and only when it was.
    if (!image->saveToFile(ShareFileName())) return;
    m_strSharePath = engine::RenderTexture::savePathFor(ShareFileName());
    // The delayed callback holds its own copy of the path, so it needs neither this object nor the
    // member half a second later.
    const std::string path = m_strSharePath;
    if (engine::Node* root = GetRootNode()) {
        root->runAction(engine::Sequence::create(engine::DelayTime::create(0.5f), engine::CallFunc::create([path]() {
            fight::ShareScreen(path);
        })));
    }
}

void CUI_FightBase::onClickInvite() { fight::InviteFriends(); }

void CUI_FightBase::OnTimer(unsigned int id) {
    if (id == kTimerLimit) {
        updateLimit();
    } else if (id == kTimerAd) {
        fight::PlayAd(5, 1);
    }
}

void CUI_FightBase::OnExecute(unsigned short wEventID, unsigned char bSrcType, unsigned int dwSrcID,
                              char* pData, int nLen) {
    (void)dwSrcID;
    (void)pData;
    (void)nLen;
    // Event numbers are matched only for the game source; the same number from another source is
    // ignored.
    if (bSrcType != SOURCE_TYPE_GAME) return;
    if (wEventID == EVENT_PACK_CHANGED) {
        showCoins();
        prizeBoxBlink();
    } else if (wEventID == EVENT_ACTIVITY_CHANGED) {
        updateActivity();
    } else if (wEventID == EVENT_REWARD_TIPS_CLOSED) {
        animationAddCoin();
    }
}
