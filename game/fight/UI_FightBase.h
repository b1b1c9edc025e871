#pragma once
// CUI_FightBase ("UI_FightBase", layout "UI_Fight_Main.json"): the play screen.
// It shows the current level's board of hidden words (the level's own board
// layout inside "panelTopic"), the letter ring ("panelOperate%d.json" inside
// "panelOperate"), the coin counter and the side buttons, and carries out what
// the puzzle unit decides: it builds the board at each level start (initTopic,
// then the level-start transition, the ring shuffle and the guide hand-over),
// fills in found words (updateTopic), reveals a new one (onLineWord: the pop,
// the coin word's pay-out, the completion check one second later) and plays
// the praise.
//
// Around the board: the hint (one letter for "TIPS_COST" coins), the ring
// shuffle, the coin counter (EVENT_PACK_CHANGED) and its animation
// (EVENT_REWARD_TIPS_CLOSED), the limited-time offer countdown (timer 1), the
// type-5 ad (timer 3), the prize-box and activity buttons, free coins, share,
// invite.
//
// Meanings: a found board word whose meaning the data folder's "meanings.txt"
// holds carries a small gold dot on its last cell, and a tap anywhere on the word
// (its panel) opens "UI_Fight_Meaning" with it; a word without a meaning has no dot and
// takes no tap. The meanings are read once per widget load; a missing file
// means no meanings, a malformed one is logged once and gives none.
//
// Owned by the puzzle unit (Create to Release); its widgets are loaded at the
// unit's Init and freed at its Release. Subscriptions and timers live from
// OnShowPre to OnHidePre / OnHideEnd. Without a bound unit (a window check) it
// loads, shows and hides without building a board.
//
// Main thread only. Button, timer, event and action callbacks run here; the
// completion check runs the unit's onCheckSuccess, which may open windows.
#include <string>
#include <vector>

#include "engine/base/Vec2.h"
#include "game/core/IEventExecuteSink.h"
#include "game/core/TimerHandler.h"
#include "game/data/ILevelConfigLoader.h"
#include "game/data/WordMeanings.h"
#include "game/ui/UIBase.h"

namespace engine {
class Armature;
class Node;
namespace ui {
class Widget;
}
}  // namespace engine
class CFightGuide;
class CFightUnitBase;

class CUI_FightBase : public CUIBase, public IEventExecuteSink, public TimerHandler {
public:
    // Timers.
    static constexpr unsigned kTimerLimit = 1;  // every second: the offer countdown
    static constexpr unsigned kTimerAd = 3;     // every 10 s: the type-5 ad again
    // The offer lasts 48 hours from the first login.
    static constexpr int kOfferSeconds = 172800;
    // A brand-new player's coins, given the first time the screen shows.
    static constexpr int kStartCoins = 80;
    // Ring letters are tinted dark (their pictures are white).
    static constexpr unsigned char kRingTint[3] = {32, 12, 4};

    CUI_FightBase();
    ~CUI_FightBase() override;

    const std::vector<std::string>& GetWidgetNames() const override;

    bool OnLoadWiget() override;
    void OnFreeWiget() override {}
    void OnShowPre(void* param, int len) override;
    void OnHidePre() override;
    void OnHideEnd() override;
    void OnExecute(unsigned short wEventID, unsigned char bSrcType, unsigned int dwSrcID, char* pData,
                   int nLen) override;
    void OnTimer(unsigned int id) override;

    void BindFight(CFightUnitBase* unit) { m_pFight = unit; }
    void BindGuide(CFightGuide* guide) { m_pGuide = guide; }

    // --- The board ---
    void initTopic();
    void updateTopic();
    void onLineWord(int k);
    void showWinAction();
    void onFadeScene();
    void onSceneAction();
    void onSceneEnd();
    void transWordPos(std::vector<engine::Vec2>& letters, engine::Vec2& hintPos, engine::Vec2& activityPos);
    void showGuide();

    // --- Around the board ---
    void showTips();
    void showExchange();
    void showSetting();
    void showShop();
    void showPrizeBox();
    void onClickAppWall();
    void onClickShare();
    void onClickInvite();
    void onClickActivity();
    void updateLimit();
    void updateActivity();
    void prizeBoxBlink();
    void animationAddCoin();

    // The board layout's panel of word k (0-based), or null.
    engine::Node* GetWordPanel(int k);
    // The cell j (1-based) of word k's panel, or null.
    engine::Node* GetWordCell(int k, int j);
    // The ring button of ring position p (0-based), or null.
    engine::ui::Widget* GetRingButton(int p);
    const sLevelData& GetLevel() const { return m_level; }

    // --- Meanings ---
    // Marks every found word that has a meaning and lets a tap on it open it.
    void markMeanings();
    // Opens the meaning popup for board word k when it is found and has a meaning.
    void showMeaning(int k);
    const CWordMeanings& GetMeanings() const { return m_meanings; }
    // The name of the dot on a word's last cell.
    static const char* MeaningMarkName() { return "Meaning_Mark"; }

    // The file the share button writes and hands to the host.
    static const char* ShareFileName() { return "MyCurScene.jpg"; }
    // The path the last share wrote ("" before any).
    const std::string& GetLastSharePath() const { return m_strSharePath; }

private:
    void bindButton(const char* name, void (CUI_FightBase::*action)());
    void showCoins();
    void showCost();
    void firstPlayGrant();
    engine::Armature* makeArmature(const char* file, const char* name, engine::Node* parent);
    void loadMeanings();

    sLevelData m_level;
    engine::Armature* m_pTipsAni = nullptr;    // child of "PanelAniTips"
    engine::Armature* m_pWinAni = nullptr;     // child of "PanelWinTips"
    engine::Armature* m_pCoinAni = nullptr;    // child of "Bt_Shop"
    CFightUnitBase* m_pFight = nullptr;
    CFightGuide* m_pGuide = nullptr;
    bool m_bSubscribed = false;
    std::string m_strSharePath;
    CWordMeanings m_meanings;
};
