#include "game/fight/FightGuideLink.h"

// The guide logic joins here: include its header and forward these calls to
// it (new + Create, Release, guideAction, loadPosition). Until it exists the
// puzzle unit runs without a tutorial hand.
CFightGuide* FightGuideNew() { return nullptr; }

void FightGuideRelease(CFightGuide* guide) { (void)guide; }

void FightGuideAction(CFightGuide* guide) { (void)guide; }

void FightGuideLoadPosition(CFightGuide* guide, const std::vector<engine::Vec2>& letters,
                            const engine::Vec2& hintPos, const engine::Vec2& activityPos) {
    (void)guide;
    (void)letters;
    (void)hintPos;
    (void)activityPos;
}
