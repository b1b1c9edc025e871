/*
 * Runs the puzzle level by level: it loads a level, judges spelled words and turns a full board
 * into rewards, saved progress and the next level. A word reaches checkTopic as ring positions;
 * checkBonus, then checkAnswer, give the verdict, and checkTopic adds sound, colour and guide
 * steps. A new board word goes to the play screen, whose delayed callback runs onCheckSuccess.
 * That leads through the prize wheel, or directly, to onShowPass and back to initTipic. The level
 * record, the found list and the armed flag tie these steps together, so initTipic has to run
 * before any word is judged.
 */
#include "game/fight/FightUnitBase.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <set>
#include <string>

#include "engine/action/Actions.h"
#include "engine/scene/ParticleSystem.h"
#include "engine/ui/Layout.h"
#include "game/app/IClientGlobal.h"
#include "game/core/EventDefine.h"
#include "game/core/IEventEngine.h"
#include "game/data/ILevelConfigLoader.h"
#include "game/entity/DBContext.h"
#include "game/entity/EntityDefine.h"
#include "game/entity/IContainer.h"
#include "game/entity/ILevelPart.h"
#include "game/entity/IPackPart.h"
#include "game/fight/FightAccess.h"
#include "game/fight/FightGuideLink.h"
#include "game/fight/FightInput.h"
#include "game/fight/UI_FightBase.h"
#include "game/script/MathUtil.h"
#include "game/ui/CommonTips.h"
#include "game/ui/ILayoutBase.h"
#include "game/ui/LayoutMgr.h"
#include "game/ui/UIBase.h"
#include "game/ui/UIMgr.h"

namespace {
const char* const kBonusParticle = "particle_texture_blue(1).plist";

CUIBase* window(const char* name) { return CUIMgr::getInstance()->GetWnd(name); }

void showHowToPlay(int page) {
    if (CUIBase* how = window("UI_Common_HowToPlay")) {
        sCommonTips tips;
        tips.param = page;
        how->Show(&tips, 0);
    }
}
}  // namespace

// The unit alone holds this flag strongly, so the flag dies with it. A window callback that finds
// its weak copy expired knows that the unit is gone and must not be used.
CFightUnitBase::CFightUnitBase() : m_pAlive(std::make_shared<bool>(true)) {}
CFightUnitBase::~CFightUnitBase() = default;

int CFightUnitBase::Create() {
    m_pFightUI = new CUI_FightBase();
    m_pFightUI->Create();
    m_pInput = new CFightInput();
    m_pGuide = FightGuideNew();
    return 1;
}

void CFightUnitBase::Init(engine::Node* layer) {
    m_pLayer = layer;
    // BindFight precedes the level start because the screen reads the level through the bound
    // unit. LoadWiget precedes the GetNode calls below, which look for panels of the loaded
    // layout; a panel that is missing or is no Layout reaches the input as null.
    m_pFightUI->BindFight(this);
    m_pFightUI->LoadWiget(layer, 0);
    m_pFightUI->Show(nullptr, 0);
    m_pFightUI->BindGuide(m_pGuide);
    m_pInput->Create(dynamic_cast<engine::ui::Layout*>(m_pFightUI->GetNode("panelOperate")),
                     dynamic_cast<engine::ui::Layout*>(m_pFightUI->GetNode("Panel_Node")),
                     dynamic_cast<engine::ui::Layout*>(m_pFightUI->GetNode("Panel_Tips")), this);
    // Subscribed before the level starts: a start that finds no level sends the
    // player home, which releases this unit, and nothing may touch it after that.
    if (IEventEngine* events = GetClientGlobal() ? GetClientGlobal()->GetEventEngine() : nullptr)
        events->Subscibe(this, EVENT_ENTER_LEVEL, SOURCE_TYPE_GAME, 0, "CFightUnitBase");
    subscribeGuideTimeout();
    initTipic();
}

// The flag is raised only when subscribing succeeds, so a failed attempt is repeated at the next
// initTipic, while a call after a success adds no second subscription.
void CFightUnitBase::subscribeGuideTimeout() {
    if (m_bGuideTimeout) return;
    IEventEngine* events = GetClientGlobal() ? GetClientGlobal()->GetEventEngine() : nullptr;
    if (events && events->Subscibe(this, EVENT_GUIDE_TIMEOUT, SOURCE_TYPE_GAME, 0, "CFightUnitBase"))
        m_bGuideTimeout = true;
}

void CFightUnitBase::unsubscribeGuideTimeout() {
    if (!m_bGuideTimeout) return;
    if (IEventEngine* events = GetClientGlobal() ? GetClientGlobal()->GetEventEngine() : nullptr)
        events->UnSubscibe(this, EVENT_GUIDE_TIMEOUT, SOURCE_TYPE_GAME, 0);
    m_bGuideTimeout = false;
}

void CFightUnitBase::OnExecute(unsigned short wEventID, unsigned char bSrcType, unsigned int dwSrcID,
                               char* pData, int nLen) {
    (void)dwSrcID;
    (void)pData;
    (void)nLen;
    if (bSrcType != SOURCE_TYPE_GAME) return;
    if (wEventID == EVENT_ENTER_LEVEL) {
        // This call may release the unit, so nothing that uses it may follow in this branch.
        initTipic();
    } else if (wEventID == EVENT_GUIDE_TIMEOUT) {
        FightGuideAction(m_pGuide);
    }
}

void CFightUnitBase::Close() {
    if (m_pInput) m_pInput->Close();
    unsubscribeGuideTimeout();
    if (IEventEngine* events = GetClientGlobal() ? GetClientGlobal()->GetEventEngine() : nullptr)
        events->UnSubscibe(this, EVENT_ENTER_LEVEL, SOURCE_TYPE_GAME, 0);
}

// Close stops the input and the subscriptions before the objects behind them are freed, and the
// input goes before the screen whose panels it was given. The unit must have been created with
// new, and the delete must stay the last statement.
void CFightUnitBase::Release() {
    Close();
    if (m_pInput) m_pInput->Release();
    m_pInput = nullptr;
    FightGuideRelease(m_pGuide);
    m_pGuide = nullptr;
    if (m_pFightUI) {
        m_pFightUI->FreeWiget();
        m_pFightUI->Release();
    }
    m_pFightUI = nullptr;
    delete this;
}

int CFightUnitBase::GetFinsh(std::vector<int>& out) {
    out = m_vecFinsh;
    return static_cast<int>(out.size());
}

// Joins the ring letters in the order of the positions. On a ring of c, a, t the positions {1, 2}
// give "at", while {1, 3} gives "" because 3 is off the ring: one bad position discards the whole
// word.
std::string CFightUnitBase::SpelledText(const sLevelData& level, const std::vector<int>& spelled) {
    std::string text;
    for (int position : spelled) {
        if (position < 0 || position >= static_cast<int>(level.topic.size())) return "";
        text += level.topic[static_cast<size_t>(position)];
    }
    return text;
}

void CFightUnitBase::initTipic() {
    m_bArmed = true;
    subscribeGuideTimeout();
    fight::FireGameEvent(EVENT_TOPIC_CHANGED);
    const int level = fight::Prop(PROP_CUR_LEVEL);
    fight::OssLevel(level, 1);
    m_vecFinsh.clear();
    ILevelPart* progress = fight::LevelPart();
    if (!progress) return;
    // A passed level keeps its state when it is opened again. onCheckSuccess recognises a replay
    // by it, and the play screen pays coin words only while the level is open.
    if (progress->getLevelState(level) != LEVEL_STATE_PASSED) progress->setLevelState(level, LEVEL_STATE_OPEN);
    progress->getLevelFinsh(level, m_vecFinsh);

    m_pLevel = fight::LevelConfig(level);
    if (m_pLevel) {
        // Found words of an older, longer board cannot point past this one.
        const int words = static_cast<int>(m_pLevel->answer.size());
        // With 4 answers a saved list {1, 3, 6} becomes {1, 3}. A stray 6 would count towards the
        // size that onCheckSuccess compares and finish the board one word early.
        m_vecFinsh.erase(std::remove_if(m_vecFinsh.begin(), m_vecFinsh.end(),
                                        [words](int k) { return k < 0 || k >= words; }),
                         m_vecFinsh.end());
        if (m_pFightUI) m_pFightUI->initTopic();
        if (m_pInput) m_pInput->Active();
        return;
    }
    // Past the last level: back home and round to level 1. Showing the home
    // layout hides the play layout, which may release this unit: only globals
    // from here on.
    if (ILayoutBase* home = CLayoutMgr::getInstance()->GetLayout("MainLayout")) home->Show(nullptr, 0);
    fight::SetProp(PROP_CUR_LEVEL, 1);
    fight::PlayAd(1, 1);
}

// Each word length has its own preview panel. A 3-letter word tints panelTip3 and, inside it,
// imgItme0 to imgItme4: the loop includes both end pieces, 0 and n + 1, and skips any the layout
// lacks.
void CFightUnitBase::tintPreview(int n, unsigned char r, unsigned char g, unsigned char b) {
    if (!m_pFightUI || n <= 0) return;
    engine::Node* root = m_pFightUI->GetRootNode();
    engine::Node* panel = root ? CUIBase::SeekNodeFromRootNode(root, "panelTip" + std::to_string(n)) : nullptr;
    if (!panel) return;
    for (int j = 0; j <= n + 1; ++j) {
        if (engine::Node* piece = CUIBase::SeekNodeFromRootNode(panel, "imgItme" + std::to_string(j)))
            piece->setColor(engine::Color3B(r, g, b));
    }
}

void CFightUnitBase::shakeLetters(const std::vector<int>& spelled) {
    if (!m_pFightUI) return;
    for (int position : spelled) {
        engine::Node* letter = m_pFightUI->GetRingButton(position);
        if (!letter) continue;
        // The moves add up to zero (-10 + 20 - 10) and the last rotation targets 0, so after 0.2
        // seconds the letter stands upright where it began.
        letter->runAction(engine::Sequence::create(
            engine::Spawn::create(engine::MoveBy::create(0.05f, engine::Vec2(-10, 0)),
                                  engine::RotateTo::create(0.05f, -10)),
            engine::Spawn::create(engine::MoveBy::create(0.1f, engine::Vec2(20, 0)),
                                  engine::RotateTo::create(0.1f, 10)),
            engine::Spawn::create(engine::MoveBy::create(0.05f, engine::Vec2(-10, 0)),
                                  engine::RotateTo::create(0.05f, 0))));
    }
}

int CFightUnitBase::checkTopic(std::vector<int> spelled) {
    int result = checkBonus(spelled);
    if (result == kNotBonus) result = checkAnswer(spelled);
    const int n = static_cast<int>(spelled.size());
    if (result == kNotAWord) {
        m_nCombo = 0;
        fight::PlayEffect("wrong.mp3");
        tintPreview(n, 169, 59, 40);
        shakeLetters(spelled);
    } else if (result == kNewWord) {
        ++m_nCombo;
        fight::PlayEffect("wright.mp3");
        tintPreview(n, 34, 139, 34);
        fight::RecordAchieve(ACHIEVE_FIND_WORD);
        // Only a wrong word resets the streak; a repeated or refused word leaves it unchanged. The
        // praise therefore comes with the third new word since the last mistake and with each new
        // one after that.
        if (m_nCombo > 2 && m_pFightUI) m_pFightUI->showWinAction();
        FightGuideAction(m_pGuide);
        const int step = fight::Prop(PROP_GUIDE_STEP);
        const int level = fight::Prop(PROP_CUR_LEVEL);
        // In levels 1 to 3 a new word moves the guide on by one: 0 becomes 1, 1 becomes 2, and 2
        // stays. The next test uses the value read before this change, so the help page opens for
        // a word found at step 0.
        if (step != 2 && level <= 3) fight::SetProp(PROP_GUIDE_STEP, step + 1);
        if (step == 0) showHowToPlay(2);
    } else if (result == kAlreadyFound || result == kBonusFull) {
        fight::PlayEffect("wright.mp3");
        tintPreview(n, 255, 165, 0);
    }
    return result;
}

int CFightUnitBase::checkAnswer(std::vector<int> spelled) {
    if (!m_pLevel) return kNotAWord;
    const int level = fight::Prop(PROP_CUR_LEVEL);
    const std::string text = SpelledText(*m_pLevel, spelled);
    const size_t n = spelled.size();
    size_t otherLength = 0;
    int match = -1;
    for (size_t k = 0; k < m_pLevel->answer.size(); ++k) {
        const std::string& word = m_pLevel->answer[k];
        if (word.size() != n) {
            ++otherLength;
            continue;
        }
        if (!text.empty() && word == text) {
            match = static_cast<int>(k);
            break;
        }
    }
    // otherLength counts the answers ruled out by length alone. With answers of 3 and 4 letters, a
    // 2-letter try gives 2 of 2 and shows the warning; a 3-letter miss gives 1 of 2 and stays
    // silent. A single letter never warns.
    if (match < 0) {
        if (n >= 2 && otherLength == m_pLevel->answer.size()) showWarning(kWarnNoSuchLength);
        return kNotAWord;
    }
    if (std::find(m_vecFinsh.begin(), m_vecFinsh.end(), match) != m_vecFinsh.end()) {
        showWarning(kWarnAlreadyFound);
        return kAlreadyFound;
    }
    m_vecFinsh.push_back(match);
    if (ILevelPart* progress = fight::LevelPart()) progress->setLevelFinsh(level, m_vecFinsh);
    if (m_pFightUI) {
        m_pFightUI->updateTopic();
        m_pFightUI->onLineWord(match);
    }
    return kNewWord;
}

// The save record keeps 30 found bonus words per level, 100 words waiting for
// the prize box and 200 goods entries (a found word's coins wait in one). A word
// past any of them could not be saved: after a restart it would be new again and
// pay a second time, or its coins would be gone. So it is neither paid nor kept,
// and the player is told why: the level keeps no more, or the prize box must be
// opened first (which frees ten places in the list and in the goods).
int CFightUnitBase::bonusRoom(std::size_t foundOnLevel) const {
    if (foundOnLevel >= static_cast<std::size_t>(dbcontext::LEVEL_WORDS)) return kWarnLevelBonusFull;
    ILevelPart* progress = fight::LevelPart();
    if (progress && progress->getNumOfOthers() >= dbcontext::BONUS_WORDS_COUNT) return kWarnOpenPrizeBox;
    if (IPackPart* pack = fight::PackPart()) {
        // Both containers share one limit, so their entries are added up: 150 in one and 50 in the
        // other reach the 200. If the level part or the pack is missing, its test is skipped.
        int entries = 0;
        for (eContainerType type : {CONTAINER_MAIN, CONTAINER_BONUS}) {
            std::set<int> ids;
            if (IContainer* c = pack->GetContainer(type)) entries += c->GetAllGoods(ids);
        }
        if (entries >= dbcontext::GOODS_COUNT) return kWarnOpenPrizeBox;
    }
    return 0;
}

int CFightUnitBase::checkBonus(std::vector<int> spelled) {
    if (!m_pLevel) return kNotBonus;
    const int level = fight::Prop(PROP_CUR_LEVEL);
    const int bonusFound = fight::Prop(PROP_BONUS_FOUND);
    ILevelPart* progress = fight::LevelPart();
    std::vector<int> found;
    if (progress) progress->getLevelOther(level, found);

    const std::string text = SpelledText(*m_pLevel, spelled);
    if (text.empty() || text.size() != spelled.size()) return kNotBonus;
    int match = -1;
    for (size_t b = 0; b < m_pLevel->bonusAnswer.size(); ++b) {
        if (m_pLevel->bonusAnswer[b] == text) {
            match = static_cast<int>(b);
            break;
        }
    }
    if (match < 0) return kNotBonus;
    if (std::find(found.begin(), found.end(), match) != found.end()) {
        showWarning(kWarnAlreadyFound);
        return kAlreadyFound;
    }
    // Room is checked before the first write, so a refused word leaves the level record, the prize
    // list, the pack and the counter untouched and can be spelled again later.
    if (const int full = bonusRoom(found.size())) {
        showWarning(full);
        return kBonusFull;
    }
    found.push_back(match);
    if (progress) {
        progress->setLevelOther(level, found);
        progress->addOtherToVec(level, match);
    }
    // The running count numbers the goods entry. With 7 bonus words found so far, this one goes
    // under id 8 with the level's bonusPoint as its amount; the counter then becomes 8, so the
    // next word gets an id of its own.
    if (IPackPart* pack = fight::PackPart()) {
        if (IContainer* records = pack->GetContainer(CONTAINER_BONUS))
            records->AddGoods(bonusFound + 1, m_pLevel->bonusPoint);
    }
    fight::SetProp(PROP_BONUS_FOUND, bonusFound + 1);

    const bool firstHelp = fight::Prop(PROP_GUIDE_STEP) <= 19;
    flyBonusParticle(firstHelp);
    if (!firstHelp) fight::RecordAchieve(ACHIEVE_BONUS_WORD);
    return kNewWord;
}

void CFightUnitBase::flyBonusParticle(bool openHelp) {
    // The help page waits for the particle; without a layer it opens at once.
    auto afterFlight = [openHelp]() {
        if (!openHelp) return;
        showHowToPlay(4);
        fight::SetProp(PROP_GUIDE_STEP, 30);
    };
    if (!m_pLayer) {
        afterFlight();
        return;
    }
    engine::ParticleSystem* particle = engine::ParticleSystem::create(kBonusParticle);
    if (!particle) {
        afterFlight();
        return;
    }
    const engine::Size visible = fight::VisibleSize();
    particle->resetSystem();
    particle->setPosition(visible.width / 2, visible.height / 2);
    particle->setScale(0.5f);
    m_pLayer->addChild(particle, 255);
    particle->runAction(engine::Sequence::create(
        engine::EaseBackOut::create(engine::MoveBy::create(1.f, engine::Vec2(0, visible.height / 2))),
        // The help follows the burst in the same step; a removal first would
        // stop the sequence before it.
        engine::CallFunc::create(afterFlight), engine::RemoveSelf::create()));
}

// Runs a second after every new board word, so two quick finds can both arrive here with the board
// full. Clearing m_bArmed lets the first through and stops the second until initTipic arms the
// unit again. Comparing sizes works because checkAnswer adds no index twice and initTipic drops
// those out of range.
void CFightUnitBase::onCheckSuccess() {
    if (!m_pLevel || !m_bArmed) return;
    if (m_vecFinsh.size() < m_pLevel->answer.size()) return;
    m_bArmed = false;
    const int level = fight::Prop(PROP_CUR_LEVEL);
    fight::OssLevel(level, 3);
    fight::SetProp(PROP_CUR_LEVEL, level + 1);
    // Levels 10, 20 and 30 announce a topic change, levels 5, 15 and 25 show an ad; no level does
    // both.
    if (level % 10 == 0) fight::FireGameEvent(EVENT_TOPIC_CHANGED);
    if (level > 2 && level % 5 == 0 && level % 10 != 0) fight::PlayAd(2, 1);
    fight::PlayEffect("pass.mp3");
    fight::SavePlayer();

    ILevelPart* progress = fight::LevelPart();
    if (progress && progress->getLevelState(level + 1) != LEVEL_STATE_PASSED) {
        progress->setLevelState(level + 1, LEVEL_STATE_OPEN);
        fight::RecordAchieve(ACHIEVE_PASS_LEVEL);
    }
    if (progress) progress->setLevelFinsh(level, {});

    // This must be read before the level is marked as passed below. Otherwise a first win would
    // look like a replay too, and the wheel would never appear.
    const bool replay = progress && progress->getLevelState(level) == LEVEL_STATE_PASSED;
    CUIBase* spin = window("UI_Common_Spin");
    if (m_pLevel->reward.empty() || replay || !spin) {
        // No prize wheel (none for this level, a replay, or no wheel in this
        // build): straight to the level-complete window.
        if (progress) progress->setLevelState(level, LEVEL_STATE_PASSED);
        fight::SavePlayer();
        onShowPass();
        if (m_pInput) m_pInput->Close();
        return;
    }
    sSpinData spinData;
    // A reward of {10, 20} draws between 10 and 20; a single {10} serves as both ends.
    const int low = m_pLevel->reward[0];
    const int high = m_pLevel->reward.size() > 1 ? m_pLevel->reward[1] : low;
    spinData.reward = CMathUtil::GetRandomInt(low, high);
    spinData.titleTextId = m_pLevel->Id % 10 == 0 ? 9 : 3;
    spinData.buttonTextId = 4;
    spinData.extra = 5;
    spinData.flag = false;
    // The wheel belongs to another layout and may outlive this unit.
    std::weak_ptr<bool> alive = m_pAlive;
    spinData.onClosed = [this, alive]() {
        if (!alive.expired()) onShowPass();
    };
    spin->Show(&spinData, 0);
    if (progress) progress->setLevelState(level, LEVEL_STATE_PASSED);
}

void CFightUnitBase::onShowPass() {
    unsubscribeGuideTimeout();
    CUIBase* pass = window("UI_Fight_Pass");
    if (CUIBase* guide = window("UI_Fight_Guide")) guide->Hide();
    if (pass) {
        std::weak_ptr<bool> alive = m_pAlive;
        std::function<void()> next = [this, alive]() {
            if (!alive.expired()) initTipic();
        };
        pass->Show(&next, 0);
        return;
    }
    // Without a level-complete window the next level starts at once, so play
    // never stops at a finished board.
    initTipic();
}

void CFightUnitBase::showWarning(int textId) {
    if (CUIBase* tips = window("UI_Fight_Tips")) {
        sCommonTips record;
        record.param = textId;
        tips->Show(&record, 0);
    }
}
