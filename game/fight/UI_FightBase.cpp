/*
 * Draws the play screen and animates what happens on it: board, letter ring, coins, praise and
 * prompts. Loading binds the buttons and makes the animations; showing starts subscriptions and
 * timers, which the two hide methods end. initTopic copies the level record from the bound unit,
 * builds board and ring from it and starts a chain of timed actions through onFadeScene,
 * onSceneAction and onSceneEnd. After that, updateTopic and onLineWord reveal found words using
 * the same copy, and a delayed callback from onLineWord lets the unit test for completion. The
 * unit must be bound and the layout loaded before initTopic can draw.
 */
#include "game/fight/UI_FightBase.h"

#include <algorithm>

#include "engine/action/Actions.h"
#include "engine/anim/Armature.h"
#include "engine/res/ArmatureDataManager.h"
#include "engine/res/FileUtils.h"
#include "engine/scene/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/ImageView.h"
#include "engine/ui/LayoutReader.h"
#include "engine/ui/Text.h"
#include "game/app/IClientGlobal.h"
#include "game/core/EventDefine.h"
#include "game/core/IEventEngine.h"
#include "game/core/ITimerAxis.h"
#include "game/entity/EntityDefine.h"
#include "game/entity/IContainer.h"
#include "game/entity/ILevelPart.h"
#include "game/fight/FightAccess.h"
#include "game/fight/FightGuideLink.h"
#include "game/fight/LevelBoard.h"
#include "game/fight/FightUnitBase.h"
#include "game/script/IniReader.h"
#include "game/script/MathUtil.h"
#include "game/ui/CommonTips.h"
#include "game/ui/TipsInfo.h"
#include "game/ui/UIMgr.h"

namespace {

// A board letter's picture: the letter followed by "1.png".
std::string boardPicture(const std::string& word, int j) {
    // Letters count from 1 here, as in the cell loops below: for "at" and j = 2 this is the frame
    // of "t" with "1.png". Outside the word the result is empty, which loadPicture takes as
    // nothing to load.
    if (j < 1 || j > static_cast<int>(word.size())) return "";
    return fight::LetterFrame(std::string(1, word[static_cast<size_t>(j - 1)]), "1.png");
}

void loadPicture(engine::Node* node, const std::string& picture) {
    if (picture.empty()) return;
    if (auto* image = dynamic_cast<engine::ui::ImageView*>(node)) {
        image->loadTexture(picture, engine::ui::TextureResType::PLIST);
    } else if (auto* button = dynamic_cast<engine::ui::Button*>(node)) {
        button->loadTextureNormal(picture, engine::ui::TextureResType::PLIST);
    }
}

engine::Node* child(engine::Node* from, const std::string& name) {
    return from ? CUIBase::SeekNodeFromRootNode(from, name) : nullptr;
}

// The centre of a node in its own coordinates, which is what a child placed in it needs: a 40 by
// 60 cell gives (20, 30). The node must not be null.
engine::Vec2 halfSize(engine::Node* node) {
    const auto& size = node->getContentSize();
    return engine::Vec2(size.width / 2, size.height / 2);
}
}  // namespace

CUI_FightBase::CUI_FightBase() : CUIBase("UI_FightBase", "UI_Fight_Main.json") {}

CUI_FightBase::~CUI_FightBase() = default;

const std::vector<std::string>& CUI_FightBase::GetWidgetNames() const {
    static const std::vector<std::string> names = {
        "Text_Level", "panelTopic", "imgTopic", "panelOperate", "Panel_Shadow", "PanelWinTips",
        "PanelAniTips", "BtActivity", "Bt_Shop", "BtAppWall", "Panel_Node", "Panel_Tips",
        "Bt_menu", "PanelSetting", "PanelDengTips", "PanelShop", "BtLimitSall", "btChange",
        "Bt_Invite", "Bt_Prize", "Bt_Ask", "Text_Coin", "Text_Cost", "Img_Light",
        "ImgNew", "Img_LimitGuang", "lbTime", "Panel_38", "Text_PrizeCount",
        "panelTip1", "panelTip2", "panelTip3", "panelTip4", "panelTip5", "panelTip6", "panelTip7",
    };
    return names;
}

// Returns null when the parent or file is missing or when registering or creating the armature
// fails, so callers test the result and go on without that animation. The parent takes the
// armature as its child; the members only point to it.
engine::Armature* CUI_FightBase::makeArmature(const char* file, const char* name, engine::Node* parent) {
    // An animation whose file the build does not ship is left out quietly.
    if (!parent || !engine::FileUtils::getInstance().isFileExist(file)) return nullptr;
    if (!engine::ArmatureDataManager::getInstance().addArmatureFileInfo(file)) return nullptr;
    engine::Armature* armature = engine::Armature::create(name);
    if (!armature) return nullptr;
    parent->addChild(armature);
    return armature;
}

void CUI_FightBase::bindButton(const char* name, void (CUI_FightBase::*action)()) {
    auto* widget = dynamic_cast<engine::ui::Widget*>(GetNode(name));
    if (!widget) return;
    widget->setTouchEnabled(true);
    widget->addTouchEventListener([this, action](engine::Ref*, engine::ui::Widget::TouchEventType type) {
        if (type != engine::ui::Widget::TouchEventType::ENDED) return;
        (this->*action)();
        fight::PlayEffect("click.mp3");
    });
}

bool CUI_FightBase::OnLoadWiget() {
    bindButton("Bt_menu", &CUI_FightBase::showSetting);
    bindButton("PanelSetting", &CUI_FightBase::showSetting);
    bindButton("PanelDengTips", &CUI_FightBase::showTips);
    bindButton("Bt_Shop", &CUI_FightBase::showShop);
    bindButton("PanelShop", &CUI_FightBase::showShop);
    bindButton("BtLimitSall", &CUI_FightBase::showShop);
    bindButton("btChange", &CUI_FightBase::showExchange);
    bindButton("BtAppWall", &CUI_FightBase::onClickAppWall);
    bindButton("Bt_Invite", &CUI_FightBase::onClickInvite);
    bindButton("Bt_Prize", &CUI_FightBase::showPrizeBox);
    bindButton("Bt_Ask", &CUI_FightBase::onClickShare);
    bindButton("BtActivity", &CUI_FightBase::onClickActivity);
    loadMeanings();

    m_pTipsAni = makeArmature("ani_tips.ExportJson", "ani_tips", GetNode("PanelAniTips"));
    if (m_pTipsAni) m_pTipsAni->getAnimation()->play("normal");
    showCoins();
    showCost();
    // The praise banner and the coin burst show for their movement only: an
    // armature holds its picture after a movement ends, so they hide then.
    const auto hideWhenDone = [](engine::Armature* armature, engine::MovementEventType type, const std::string&) {
        if (type == engine::MovementEventType::COMPLETE) armature->setVisible(false);
    };
    m_pWinAni = makeArmature("wonderful.ExportJson", "wonderful", GetNode("PanelWinTips"));
    if (m_pWinAni) {
        m_pWinAni->setVisible(false);
        // A non-null armature proves that PanelWinTips exists, since makeArmature gives null
        // without a parent; halfSize relies on that.
        m_pWinAni->setPosition(halfSize(GetNode("PanelWinTips")));
        m_pWinAni->getAnimation()->setMovementEventCallFunc(hideWhenDone);
    }
    if (engine::Node* shop = GetNode("Bt_Shop")) {
        m_pCoinAni = makeArmature("UI_coins.ExportJson", "UI_coins", shop);
        if (m_pCoinAni) {
            m_pCoinAni->setVisible(false);
            m_pCoinAni->setPosition(halfSize(shop));
            m_pCoinAni->getAnimation()->setMovementEventCallFunc(hideWhenDone);
        }
    }
    return true;
}

void CUI_FightBase::showCoins() {
    auto* text = dynamic_cast<engine::ui::Text*>(GetNode("Text_Coin"));
    if (!text || !fight::MainContainer()) return;
    text->setString(std::to_string(fight::Coins()));
}

void CUI_FightBase::showCost() {
    auto* text = dynamic_cast<engine::ui::Text*>(GetNode("Text_Cost"));
    CIniReader* config = fight::Config();
    if (!text || !config) return;
    text->setString(std::to_string(config->getInt("SYSTEM", "TIPS_COST", 0)));
}

void CUI_FightBase::OnShowPre(void* param, int len) {
    (void)param;
    (void)len;
    IClientGlobal* global = GetClientGlobal();
    if (IEventEngine* events = global ? global->GetEventEngine() : nullptr) {
        // OnHideEnd repeats these three ids. The two lists must stay equal, or an event would
        // remain subscribed after the screen is hidden.
        for (unsigned short id : {EVENT_PACK_CHANGED, EVENT_ACTIVITY_CHANGED, EVENT_REWARD_TIPS_CLOSED})
            events->Subscibe(this, id, SOURCE_TYPE_GAME, 0, "CUI_FightBase");
        m_bSubscribed = true;
    }
    if (ITimerAxis* timers = global ? global->GetTimerAxis() : nullptr) {
        timers->SetTimer(kTimerLimit, 1000, this, 0, "CUI_FightBase offer");
        timers->SetTimer(kTimerAd, 10000, this, 0, "CUI_FightBase ad");
    }
    fight::PlayAd(5, 1);
    if (engine::Node* wall = GetNode("BtAppWall")) {
        wall->setVisible(false);
        wall->stopAllActions();
        // One cycle turns 20 - 40 + 20 = 0 degrees, so the button is upright again before the
        // two-second pause. Running actions are stopped first, because a second show would
        // otherwise lay another endless wobble over the old one.
        wall->runAction(engine::RepeatForever::create(engine::Sequence::create(
            engine::RotateBy::create(0.2f, 20), engine::RotateBy::create(0.2f, -40),
            engine::RotateBy::create(0.2f, 20), engine::DelayTime::create(2.f))));
    }
    firstPlayGrant();
    if (engine::Node* glow = GetNode("Img_LimitGuang")) {
        glow->stopAllActions();
        glow->runAction(engine::RepeatForever::create(engine::RotateBy::create(5.f, 360)));
    }
    // The countdown shows at once rather than a second after the screen.
    updateLimit();
    prizeBoxBlink();
}

void CUI_FightBase::firstPlayGrant() {
    // The property marks the grant as done, and any value but 0 ends the method. Without a
    // container the mark is not set, so the grant is tried again the next time the screen is
    // shown.
    if (fight::Prop(PROP_START_COINS_GIVEN) != 0) return;
    IContainer* main = fight::MainContainer();
    if (!main) return;
    main->AddGoods(GOODS_COIN, kStartCoins);
    fight::SetProp(PROP_START_COINS_GIVEN, 10);
    fight::SavePlayer();
}

void CUI_FightBase::OnHidePre() {
    IClientGlobal* global = GetClientGlobal();
    if (ITimerAxis* timers = global ? global->GetTimerAxis() : nullptr) {
        timers->KillTimer(kTimerLimit, this);
        timers->KillTimer(kTimerAd, this);
    }
    fight::HideAd(5, 1);
}

void CUI_FightBase::OnHideEnd() {
    if (!m_bSubscribed) return;
    IClientGlobal* global = GetClientGlobal();
    if (IEventEngine* events = global ? global->GetEventEngine() : nullptr) {
        for (unsigned short id : {EVENT_PACK_CHANGED, EVENT_ACTIVITY_CHANGED, EVENT_REWARD_TIPS_CLOSED})
            events->UnSubscibe(this, id, SOURCE_TYPE_GAME, 0);
    }
    m_bSubscribed = false;
}

engine::Node* CUI_FightBase::GetWordPanel(int k) {
    engine::Node* topic = GetNode("panelTopic");
    return k < 0 ? nullptr : child(topic, fight::boardPanelName(static_cast<size_t>(k)));
}

// Here j counts from 1 while boardCellName counts from 0, hence the minus one: GetWordCell(0, 1)
// is imgItem1 inside PanelItem1. The search starts at the word's own panel because cell names
// repeat from panel to panel.
engine::Node* CUI_FightBase::GetWordCell(int k, int j) {
    return j < 1 ? nullptr : child(GetWordPanel(k), fight::boardCellName(static_cast<size_t>(j - 1)));
}

engine::ui::Widget* CUI_FightBase::GetRingButton(int p) {
    return dynamic_cast<engine::ui::Widget*>(p < 0 ? nullptr : child(GetNode("panelOperate"), fight::ringButtonName(static_cast<size_t>(p))));
}

void CUI_FightBase::initTopic() {
    if (!m_pFight || !m_pFight->GetLevelData()) return;
    // A copy, so updateTopic, onLineWord and transWordPos keep working on the board that is drawn,
    // even when the unit has moved on to another record.
    m_level = *m_pFight->GetLevelData();
    const int level = fight::Prop(PROP_CUR_LEVEL);
    ILevelPart* progress = fight::LevelPart();
    if (!progress) return;

    if (auto* caption = dynamic_cast<engine::ui::Text*>(GetNode("Text_Level")))
        caption->setString("Level " + std::to_string(level));

    if (engine::Node* topic = GetNode("panelTopic")) {
        // The old board has to go first: its panels bear the same names, and a lookup could find
        // them instead of the new ones.
        topic->removeAllChildrenWithCleanup(true);
        if (engine::ui::Widget* board = engine::ui::LayoutReader::createFromFile(m_level.layout))
            topic->addChild(board);
    }
    const int words = static_cast<int>(m_level.answer.size());
    for (int k = 0; k < words; ++k) {
        const std::string& word = m_level.answer[static_cast<size_t>(k)];
        if (!GetWordPanel(k)) continue;
        for (int j = 1; j <= static_cast<int>(word.size()); ++j) {
            engine::Node* cell = GetWordCell(k, j);
            engine::Node* bg = child(cell, fight::kCellBackground);
            engine::Node* letter = child(bg, fight::kCellLetter);
            if (!cell || !bg || !letter) continue;
            loadPicture(cell, "DI.png");
            bg->setPosition(halfSize(cell));
            loadPicture(letter, boardPicture(word, j));
            loadPicture(bg, boardPicture(word, j));
        }
    }

    if (engine::Node* ring = GetNode("panelOperate")) {
        ring->removeAllChildrenWithCleanup(true);
        const int n = static_cast<int>(m_level.topic.size());
        // The number of letters picks the ring file, 5 letters giving panelOperate5.json. Its root
        // takes no touches itself; the letter input was handed the surrounding panelOperate.
        if (auto* letters = engine::ui::LayoutReader::createFromFile(fight::ringLayoutName(n))) {
            letters->setTouchEnabled(false);
            ring->addChild(letters);
        }
        for (int p = 0; p < n; ++p) {
            engine::ui::Widget* button = GetRingButton(p);
            if (!button) continue;
            button->setActionTag(p);
            loadPicture(button, fight::LetterFrame(m_level.topic[static_cast<size_t>(p)], ".png"));
            button->setColor(engine::Color3B(kRingTint[0], kRingTint[1], kRingTint[2]));
        }
    }

    // Coin markers appear only while the level is open, the same condition under which onLineWord
    // pays, so a replay promises no coins. In winAnswer the key is a word index and the value the
    // upper limit of its payment.
    if (progress->getLevelState(level) == LEVEL_STATE_OPEN) {
        for (const auto& entry : m_level.winAnswer) {
            const int k = entry.first;
            if (k < 0 || k >= words || !GetWordPanel(k)) continue;
            for (int j = 1; j <= static_cast<int>(m_level.answer[static_cast<size_t>(k)].size()); ++j) {
                engine::Node* cell = GetWordCell(k, j);
                engine::Node* bg = child(cell, fight::kCellBackground);
                if (!cell || !bg) continue;
                // The marker is added with the default order, so raising the background to 10
                // keeps the letter inside it in front of the coin.
                bg->setLocalZOrder(10);
                engine::Sprite* marker = engine::Sprite::createWithSpriteFrameName("Fight_c.png");
                if (!marker) continue;
                marker->setPosition(halfSize(cell));
                marker->setName("Fight_c");
                cell->addChild(marker);
            }
        }
    }

    std::vector<int> found;
    // This list comes from the level part and not from the unit, which trims its own copy without
    // writing it back; hence the range check on each index.
    progress->getLevelFinsh(level, found);
    for (int k : found) {
        if (k < 0 || k >= words) continue;
        const std::string& word = m_level.answer[static_cast<size_t>(k)];
        for (int j = 1; j <= static_cast<int>(word.size()); ++j) {
            engine::Node* cell = GetWordCell(k, j);
            engine::Node* bg = child(cell, fight::kCellBackground);
            engine::Node* letter = child(bg, fight::kCellLetter);
            if (!cell || !bg || !letter) continue;
            bg->setVisible(true);
            loadPicture(letter, boardPicture(word, j));
            loadPicture(bg, boardPicture(word, j));
            // The two opacities are set apart so that the background picture vanishes while the
            // letter inside it stays fully visible.
            bg->setOpacity(0);
            bg->setPosition(halfSize(cell));
            letter->setOpacity(255);
        }
    }
    markMeanings();
    if (engine::Node* wall = GetNode("BtAppWall")) wall->setVisible(true);
    onFadeScene();
}

// Shows every word in the unit's list, old ones included, so running it again changes nothing.
// checkAnswer must have added the new word before the call. Pictures are not loaded here because
// initTopic has already set them.
void CUI_FightBase::updateTopic() {
    if (!m_pFight) return;
    std::vector<int> found;
    m_pFight->GetFinsh(found);
    const int words = static_cast<int>(m_level.answer.size());
    for (int k : found) {
        if (k < 0 || k >= words) continue;
        for (int j = 1; j <= static_cast<int>(m_level.answer[static_cast<size_t>(k)].size()); ++j) {
            engine::Node* bg = child(GetWordCell(k, j), fight::kCellBackground);
            if (!bg) continue;
            if (engine::Node* letter = child(bg, fight::kCellLetter)) {
                bg->setOpacity(0);
                letter->setOpacity(255);
            }
            bg->setVisible(true);
        }
    }
    markMeanings();
}

void CUI_FightBase::onLineWord(int k) {
    if (k < 0 || k >= static_cast<int>(m_level.answer.size())) return;
    const int length = static_cast<int>(m_level.answer[static_cast<size_t>(k)].size());
    for (int j = 1; j <= length; ++j) {
        engine::Node* bg = child(GetWordCell(k, j), fight::kCellBackground);
        if (!bg) continue;
        bg->setScale(0.f);
        bg->runAction(engine::EaseBackInOut::create(engine::ScaleTo::create(0.5f, 1.f)));
    }
    if (engine::Node* root = GetRootNode()) {
        CFightUnitBase* unit = m_pFight;
        // Completion is tested after a full second, when the half-second growth of the letters is
        // over. Each found word queues its own test, and the unit's armed flag lets only one
        // through per level start.
        root->runAction(engine::Sequence::create(engine::DelayTime::create(1.f), engine::CallFunc::create([unit]() {
            if (unit) unit->onCheckSuccess();
        })));
    }

    const int level = fight::Prop(PROP_CUR_LEVEL);
    ILevelPart* progress = fight::LevelPart();
    auto coin = m_level.winAnswer.find(k);
    if (!progress || progress->getLevelState(level) != LEVEL_STATE_OPEN || coin == m_level.winAnswer.end()) return;
    // winAnswer holds the maximum, not the amount: with 5 stored, the draw runs from 0 to 5. On 0
    // nothing is added, yet the coin still flies and the praise still shows.
    const int paid = CMathUtil::GetRandomInt(0, coin->second);
    if (paid > 0) {
        if (IContainer* main = fight::MainContainer()) main->AddGoods(GOODS_COIN, paid);
    }
    engine::Node* shop = GetNode("Bt_Shop");
    engine::Node* panel = GetWordPanel(k);
    engine::Node* root = GetRootNode();
    if (shop && panel && root) {
        if (engine::Sprite* gold = engine::Sprite::createWithSpriteFrameName("Com_Gold.png")) {
            // The word panel and the shop button need not share a parent, so both centres are
            // taken in world coordinates and then converted into those of the root.
            const engine::Vec2 from = fight::WorldCentre(panel);
            const engine::Vec2 to = fight::WorldCentre(shop);
            gold->setPosition(root->convertToNodeSpace(from));
            gold->setScale(0.6f);
            root->addChild(gold, 254);
            gold->runAction(engine::Sequence::create(
                engine::EaseBackInOut::create(engine::Spawn::create(
                    engine::RotateBy::create(1.f, 180),
                    engine::JumpTo::create(1.f, root->convertToNodeSpace(to), 20, 5))),
                engine::CallFunc::create([this]() { animationAddCoin(); }), engine::RemoveSelf::create()));
        }
    }
    fight::PlayEffect("ui_coin.mp3");
    showWinAction();
}

void CUI_FightBase::showWinAction() {
    static const char* const kMovements[] = {"wonderful", "good", "perfect", "amazing"};
    const int pick = CMathUtil::GetRandomInt(1, 4);
    if (!m_pWinAni) return;
    m_pWinAni->setVisible(true);
    // The pick runs from 1 to 4 and the table from 0 to 3, so 4 plays "amazing"; the clamp keeps
    // any other value inside the table. The movement callback set in OnLoadWiget hides the banner
    // once it has finished.
    m_pWinAni->getAnimation()->play(kMovements[std::clamp(pick, 1, 4) - 1]);
}

void CUI_FightBase::onFadeScene() {
    const engine::Size visible = fight::VisibleSize();
    // Lifts the backdrop by half the visible height, and onSceneAction lowers it by the same
    // amount. The two must match, or the backdrop would drift from level to level: a height of 800
    // gives +400, then -400.
    if (engine::Node* backdrop = GetNode("imgTopic"))
        backdrop->runAction(engine::MoveBy::create(0.01f, engine::Vec2(0, visible.height / 2)));
    if (engine::Node* ring = GetNode("panelOperate")) ring->setVisible(false);
    engine::Node* shadow = GetNode("Panel_Shadow");
    if (!shadow) return;
    // A fade left over from an earlier start would call onSceneAction a second time, so it is
    // stopped first. The new one takes 0.5 + 0.5 seconds, hides the shadow and only then moves on.
    shadow->stopAllActions();
    shadow->setVisible(true);
    shadow->setOpacity(0);
    shadow->runAction(engine::Sequence::create(
        engine::EaseInOut::create(engine::FadeIn::create(0.5f), 2.f),
        engine::EaseInOut::create(engine::FadeOut::create(0.5f), 2.f), engine::Hide::create(),
        engine::CallFunc::create([this]() { onSceneAction(); })));
}

void CUI_FightBase::onSceneAction() {
    if (CUIBase* guide = CUIMgr::getInstance()->GetWnd("UI_Fight_Guide")) guide->Hide();
    if (engine::Node* topic = GetNode("panelTopic")) topic->setVisible(false);
    engine::Node* backdrop = GetNode("imgTopic");
    // With no backdrop to wait for, onSceneEnd must still run, because it brings the ring and the
    // board back into view.
    if (!backdrop) {
        onSceneEnd();
        return;
    }
    const engine::Size visible = fight::VisibleSize();
    backdrop->stopAllActions();
    backdrop->setVisible(false);
    backdrop->runAction(engine::Sequence::create(
        engine::Show::create(),
        engine::EaseElasticOut::create(engine::MoveBy::create(1.f, engine::Vec2(0, -visible.height / 2)), 0.3f),
        engine::CallFunc::create([this]() { onSceneEnd(); })));
}

void CUI_FightBase::onSceneEnd() {
    updateActivity();
    if (engine::Node* ring = GetNode("panelOperate")) ring->setVisible(true);
    if (engine::Node* topic = GetNode("panelTopic")) topic->setVisible(true);
    showExchange();

    const int level = fight::Prop(PROP_CUR_LEVEL);
    if (fight::Prop(PROP_NEW_PACKAGE_BOUGHT) != 0) return;
    CUIMgr* windows = CUIMgr::getInstance();
    // The three prompts never meet in one level: the package comes at 7, the invitation at 13, 23,
    // 33 and so on, and the rating, while none was given, at 11, 16, 21, 26 and so on.
    if (level == 7) {
        if (CUIBase* package = windows->GetWnd("UI_Com_NewPackage")) package->Show(nullptr, 0);
    }
    if (level % 10 == 3 && level != 3) {
        if (CUIBase* tips = windows->GetWnd("UI_Com_Tips")) {
            sTipsInfo info;
            info.text = "Invite your friends to play together!";
            info.buttonText = "Invite";
            info.mode = TIPS_MODE_INVITE;
            tips->Show(&info, 0);
        }
    }
    if (level > 10 && fight::Prop(PROP_RATED) == 0 && level % 5 == 1) {
        if (CUIBase* rate = windows->GetWnd("UI_Com_Rate")) rate->Show(nullptr, 0);
    }
}

// Gives world positions. The list is emptied and gets one entry per button found, so a missing
// button shortens it and shifts the ones after it. hintPos and activityPos keep the caller's
// values when their node is missing.
void CUI_FightBase::transWordPos(std::vector<engine::Vec2>& letters, engine::Vec2& hintPos,
                                 engine::Vec2& activityPos) {
    letters.clear();
    for (int p = 0; p < static_cast<int>(m_level.topic.size()); ++p) {
        if (engine::ui::Widget* button = GetRingButton(p)) letters.push_back(fight::WorldCentre(button));
    }
    // Centres, so the hand points at the middle of what it shows.
    if (engine::Node* hint = GetNode("PanelAniTips")) hintPos = fight::WorldCentre(hint);
    if (engine::Node* activity = GetNode("BtActivity")) activityPos = fight::WorldCentre(activity);
}

void CUI_FightBase::showGuide() {
    const int level = fight::Prop(PROP_CUR_LEVEL);
    const int activityDone = fight::Prop(PROP_ACTIVITY_GUIDE_DONE);
    const int step = fight::Prop(PROP_GUIDE_STEP);
    // Positions are handed over in levels 1 to 3 and, beyond those, until the activity guide is
    // done. This comes before FightGuideAction so that the guide acts on the current places.
    if (level < 4 || activityDone == 0) {
        std::vector<engine::Vec2> letters;
        engine::Vec2 hintPos, activityPos;
        transWordPos(letters, hintPos, activityPos);
        FightGuideLoadPosition(m_pGuide, letters, hintPos, activityPos);
    }
    FightGuideAction(m_pGuide);
    CUIBase* how = CUIMgr::getInstance()->GetWnd("UI_Common_HowToPlay");
    // Step 0 opens page 1 and step 1 opens page 2; from step 2 on, no help page opens here.
    if (!how || step > 1) return;
    sCommonTips tips;
    tips.param = step == 0 ? 1 : 2;
    how->Show(&tips, 0);
}
