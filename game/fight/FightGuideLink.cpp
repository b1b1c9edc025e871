/*
 * Forwards to CFightGuide behind a null test, so callers need no more than its forward
 * declaration.
 */
#include "game/fight/FightGuideLink.h"

#include "game/fight/FightGuide.h"

CFightGuide* FightGuideNew() {
    auto* guide = new CFightGuide();
    guide->Create();
    return guide;
}

void FightGuideRelease(CFightGuide* guide) {
    // Release deletes the guide, so the caller's pointer must not be used afterwards.
    if (guide) guide->Release();
}

void FightGuideAction(CFightGuide* guide) {
    if (guide) guide->guideAction();
}

void FightGuideLoadPosition(CFightGuide* guide, const std::vector<engine::Vec2>& letters,
                            const engine::Vec2& hintPos, const engine::Vec2& activityPos) {
    if (guide) guide->loadPosition(letters, hintPos, activityPos);
}
