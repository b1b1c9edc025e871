/*
 * Slides two curtain halves to the middle and back with relative moves, then hides the window.
 */
#include "game/screens/UI_Com_Loading.h"

#include "engine/action/Actions.h"
#include "engine/scene/Node.h"
#include "game/fight/FightAccess.h"

const std::vector<std::string>& CUI_Com_Loading::GetWidgetNames() const {
    static const std::vector<std::string> names = {"Img1", "Img2"};
    return names;
}

void CUI_Com_Loading::OnShowPre(void* param, int len) {
    (void)param;
    (void)len;
    engine::Node* left = GetNode("Img2");
    engine::Node* right = GetNode("Img1");
    if (!left || !right) return;
    // Each half's two moves cancel out, so it ends where it started and the next show needs no
    // reset: at a visible width of 720 each travels 360 in and 360 back.
    const float half = fight::VisibleSize().width * 0.5f;
    right->stopAllActions();
    right->runAction(engine::Sequence::create(
        engine::EaseIn::create(engine::MoveBy::create(kCloseSeconds, engine::Vec2(-half, 0.f)), 2.f),
        engine::DelayTime::create(kClosedSeconds),
        engine::EaseExponentialIn::create(engine::MoveBy::create(kOpenSeconds, engine::Vec2(half, 0.f)))));
    left->stopAllActions();
    // Both sequences last 0.5 + 0.8 + 0.5 = 1.8 s, so one callback, on this half, is enough to
    // hide the window when both are open.
    left->runAction(engine::Sequence::create(
        engine::EaseIn::create(engine::MoveBy::create(kCloseSeconds, engine::Vec2(half, 0.f)), 2.f),
        engine::DelayTime::create(kClosedSeconds),
        engine::EaseExponentialIn::create(engine::MoveBy::create(kOpenSeconds, engine::Vec2(-half, 0.f))),
        engine::CallFunc::create([this]() { Hide(); })));
}
