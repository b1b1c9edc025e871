/*
 * Starts an endless spin on show, a full turn every 4 s, and leaves hiding to the caller.
 */
#include "game/screens/UI_Com_NetLoading.h"

#include "engine/action/Actions.h"
#include "engine/scene/Node.h"

const std::vector<std::string>& CUI_Com_NetLoading::GetWidgetNames() const {
    static const std::vector<std::string> names = {"imgBg"};
    return names;
}

void CUI_Com_NetLoading::OnShowPre(void* param, int len) {
    (void)param;
    (void)len;
    engine::Node* spinner = GetNode("imgBg");
    if (!spinner) return;
    // Without the stop, a further show would add another endless rotation.
    spinner->stopAllActions();
    spinner->runAction(engine::RepeatForever::create(engine::RotateBy::create(1.f, 90.f)));
}
