/*
 * Wraps event subscriptions, layout switching and analytics for the screens, on top of the lookups
 * in ScreenAccess. The trip home is the one step spread over time: the curtain shows at once, and
 * a delayed action on the caller's node then switches the layout and runs the follow-up.
 */
#include "game/screens/ScreenFlow.h"

#include "engine/action/Actions.h"
#include "engine/scene/Node.h"
#include "game/app/IClientGlobal.h"
#include "game/core/EventDefine.h"
#include "game/core/IEventEngine.h"
#include "game/platform/IFacebookEngine.h"
#include "game/platform/IOssEngine.h"
#include "game/platform/IPlatformSystem.h"
#include "game/screens/ScreenAccess.h"
#include "game/ui/ILayoutBase.h"
#include "game/ui/LayoutMgr.h"

namespace screens {
void Subscribe(IEventExecuteSink* sink, unsigned short eventId, const char* who) {
    if (IEventEngine* events = Events()) events->Subscibe(sink, eventId, SOURCE_TYPE_GAME, 0, who);
}

void Unsubscribe(IEventExecuteSink* sink, unsigned short eventId) {
    // The source type and id must equal those used in Subscribe, as they are part of what is
    // passed to identify the subscription.
    if (IEventEngine* events = Events()) events->UnSubscibe(sink, eventId, SOURCE_TYPE_GAME, 0);
}

bool ShowLayout(const std::string& name) {
    ILayoutBase* layout = CLayoutMgr::getInstance()->GetLayout(name);
    if (!layout) return false;
    layout->Show(nullptr, 0);
    return true;
}

void GoHomeBehindCurtain(engine::Node* runner, std::function<void()> then) {
    // Without a node to run the delay nothing starts, not even the curtain.
    if (!runner) return;
    ShowWnd("UI_Com_Loading", nullptr);
    // The wait belongs to runner: stopping its actions within the 0.6 seconds cancels both the
    // switch and the follow-up. A curtain that could not be shown does not shorten the wait.
    runner->runAction(engine::Sequence::create(engine::DelayTime::create(kCurtainCovered),
                                               engine::CallFunc::create([then = std::move(then)]() {
                                                   // The switch may free the runner and this action
                                                   // with it: nothing captured is read after it.
                                                   std::function<void()> next = then;
                                                   ShowLayout("MainLayout");
                                                   // The follow-up runs after the switch, and also when
                                                   // no home layout was found.
                                                   if (next) next();
                                               })));
}

void SendOssEvent(const std::string& a, const std::string& b, const std::string& c) {
    IPlatformSystem* platform = Platform();
    if (IOssEngine* oss = platform ? platform->GetOssEngine() : nullptr) oss->OssEvent(a, b, c);
}

IFacebookEngine* SocialEngine() {
    IPlatformSystem* platform = Platform();
    return platform ? platform->GetFacceBookEngine() : nullptr;
}

}  // namespace screens
