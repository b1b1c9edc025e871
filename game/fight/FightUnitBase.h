#pragma once
// CFightUnitBase: the puzzle unit, the one object that runs a level at a time.
// It judges every word the player spells, decides when the level is complete
// and writes what follows: level progress, bonus-word records in the pack,
// numeric properties, daily-task counters, ads and analytics, and the windows
// that give feedback (the short message, the prize wheel, level complete).
//
// Life, driven by the play layout: new + Create when the layout prepares (makes
// the play screen, the letter input and the guide logic), Init(layer) when it
// shows (loads and shows the play screen in the layer, wires the input to its
// panels, starts the current level), Release when it hides (frees all of it and
// the unit itself).
//
// Owns the play screen window (CUI_FightBase), the letter input and the guide;
// holds a pointer to the current level's record (owned by the level table).
// Subscribes to EVENT_ENTER_LEVEL and EVENT_GUIDE_TIMEOUT from Init to Close.
//
// Verdicts of checkTopic: 1 a new word (board or bonus), 2 not a word of the
// level, 3 a word already found, 4 a bonus word the save record has no room for
// (not paid, not kept, the reason shown). checkBonus alone also gives 0 (not a bonus word).
// A word listed both as a board word and as a bonus word counts as a bonus word.
//
// "UI_Fight_Pass" is shown with a pointer to a std::function<void()> that starts
// the next level; the window copies it while it shows.
//
// Main thread only. checkTopic runs inside a touch callback and may show
// windows; onCheckSuccess runs from an action of the play screen and closes the
// input; initTipic may show the main layout, which hides the play layout and so
// Releases this unit from inside the call (it touches nothing after that).
#include <memory>
#include <string>
#include <vector>

#include "game/core/IEventExecuteSink.h"

namespace engine {
class Node;
}
class CFightGuide;
class CFightInput;
class CUI_FightBase;
struct sLevelData;

class CFightUnitBase : public IEventExecuteSink {
public:
    // Verdicts.
    static constexpr int kNotBonus = 0;
    static constexpr int kNewWord = 1;
    static constexpr int kNotAWord = 2;
    static constexpr int kAlreadyFound = 3;
    // A bonus word the save record has no room for: neither paid nor kept (see checkBonus).
    static constexpr int kBonusFull = 4;
    // Language-table ids of the warnings.
    static constexpr int kWarnNoSuchLength = 1;
    static constexpr int kWarnAlreadyFound = 2;
    static constexpr int kWarnLevelBonusFull = 5;
    static constexpr int kWarnOpenPrizeBox = 7;

    CFightUnitBase();
    ~CFightUnitBase() override;
    CFightUnitBase(const CFightUnitBase&) = delete;
    CFightUnitBase& operator=(const CFightUnitBase&) = delete;

    int Create();
    void Init(engine::Node* layer);
    void OnExecute(unsigned short wEventID, unsigned char bSrcType, unsigned int dwSrcID, char* pData,
                   int nLen) override;
    void Close();
    void Release();

    sLevelData* GetLevelData() { return m_pLevel; }
    // Replaces out with the found board words; returns their number.
    int GetFinsh(std::vector<int>& out);

    void initTipic();
    int checkTopic(std::vector<int> spelled);
    int checkBonus(std::vector<int> spelled);
    int checkAnswer(std::vector<int> spelled);
    void onCheckSuccess();
    void onShowPass();
    void showWarning(int textId);
    void inputEnd() {}

    CUI_FightBase* GetFightUI() const { return m_pFightUI; }
    CFightInput* GetInput() const { return m_pInput; }
    CFightGuide* GetGuide() const { return m_pGuide; }
    engine::Node* GetLayer() const { return m_pLayer; }
    int GetCombo() const { return m_nCombo; }
    bool IsArmed() const { return m_bArmed; }

    // The text of a spelled word on the level's ring ("" for a position off the ring).
    static std::string SpelledText(const sLevelData& level, const std::vector<int>& spelled);

private:
    // 0 when a newly found bonus word fits the save record, else the warning to show.
    int bonusRoom(std::size_t foundOnLevel) const;
    // The colour feedback on the preview's pieces for a spelled word of n letters.
    void tintPreview(int n, unsigned char r, unsigned char g, unsigned char b);
    void shakeLetters(const std::vector<int>& spelled);
    void flyBonusParticle(bool openHelp);
    void subscribeGuideTimeout();
    void unsubscribeGuideTimeout();

    CUI_FightBase* m_pFightUI = nullptr;
    CFightInput* m_pInput = nullptr;
    CFightGuide* m_pGuide = nullptr;
    sLevelData* m_pLevel = nullptr;
    engine::Node* m_pLayer = nullptr;
    std::vector<int> m_vecFinsh;
    int m_nCombo = 0;
    bool m_bArmed = false;
    bool m_bGuideTimeout = false;
    // Callbacks handed to windows that may outlive the unit hold this weakly.
    std::shared_ptr<bool> m_pAlive;
};
