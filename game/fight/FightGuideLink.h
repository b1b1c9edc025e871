#pragma once
// The four calls the puzzle unit and the play screen make on the tutorial
// guide's logic (CFightGuide), gathered here so the rest of the puzzle code does
// not depend on how the guide is made: a new guide (Create-d), its release, a
// request to show what the hand should show now, and the screen positions it
// may point at. With no guide (null) each call does nothing.
#include <vector>

#include "engine/base/Vec2.h"

class CFightGuide;

// A new Create-d guide, owned by the caller (free it with FightGuideRelease).
CFightGuide* FightGuideNew();
void FightGuideRelease(CFightGuide* guide);
void FightGuideAction(CFightGuide* guide);
void FightGuideLoadPosition(CFightGuide* guide, const std::vector<engine::Vec2>& letters,
                            const engine::Vec2& hintPos, const engine::Vec2& activityPos);
