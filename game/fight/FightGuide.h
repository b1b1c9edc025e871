#pragma once
// The tutorial hand on the play screen, in two pieces:
//  - CFightGuide, the logic the puzzle unit owns: the screen positions the hand
//    may point at (the ring letters in ring order, the hint button, the activity
//    button) and, each time it is asked (guideAction), the choice of what the hand
//    shows now;
//  - CUI_Fight_Guide (UI_Fight_Guide.h), the window "UI_Fight_Guide" that animates
//    the hand.
//
// The choice, from the tutorial step (PROP_GUIDE_STEP = s) and the activity step
// (PROP_ACTIVITY_GUIDE_DONE): s = 2 points at the hint button; any other s up to 7
// drags across the ring letters of the first board word not found yet, on levels
// 1 to 3 only; while the activity step is 0 and an activity reward can be claimed,
// the hand points at the activity button instead. A request with nothing to show
// shows nothing and leaves a hand already on screen as it is; a different request
// while the hand is on screen (the ring was shuffled, the next word is another)
// restarts the hand with it, the same one leaves it undisturbed.
//
// Owns its request; the window and the player's parts are looked up on each call.
// Main thread only; guideAction shows a window, nothing else re-enters.
#include <vector>

#include "engine/base/Vec2.h"
#include "game/core/IEventExecuteSink.h"

// What the logic asks the window to show.
struct sGuideData {
    enum eMode { MODE_HINT = 0, MODE_ACTIVITY = 1, MODE_DRAG = 2 };
    int mode = MODE_HINT;
    std::vector<engine::Vec2> points;  // world coordinates
};

class CFightGuide : public IEventExecuteSink {
public:
    // The last tutorial step of the drag demonstrations and the step that points
    // at the hint button.
    static constexpr int kLastDragStep = 7;
    static constexpr int kHintStep = 2;
    // Drag demonstrations run on levels 1 to 3.
    static constexpr int kLastDragLevel = 3;

    CFightGuide() = default;
    ~CFightGuide() override = default;
    CFightGuide(const CFightGuide&) = delete;
    CFightGuide& operator=(const CFightGuide&) = delete;

    int Create() { return 1; }
    void Close() {}
    // Frees the request and the object.
    void Release() { delete this; }

    // Subscribed to nothing; does nothing.
    void OnExecute(unsigned short wEventID, unsigned char bSrcType, unsigned int dwSrcID, char* pData,
                   int nLen) override;

    // Replaces the stored positions (the play screen's ring letters, "PanelAniTips"
    // and "BtActivity", in world coordinates).
    void loadPosition(const std::vector<engine::Vec2>& letters, const engine::Vec2& hintPos,
                      const engine::Vec2& activityPos);
    // Decides and, when there is something to show, shows "UI_Fight_Guide".
    void guideAction();
    // Fills the request with the drag across the next word's letters.
    void moveAction();

    const sGuideData& GetRequest() const { return m_request; }
    const std::vector<engine::Vec2>& GetLetterPositions() const { return m_letters; }

private:
    std::vector<engine::Vec2> m_letters;
    engine::Vec2 m_hintPos;
    engine::Vec2 m_activityPos;
    sGuideData m_request;
};
