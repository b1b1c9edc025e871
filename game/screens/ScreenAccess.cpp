/*
 * Gathers the null-checked lookups and small node helpers that the windows share. The lookups
 * start at the client registry, and the engine getters go on through Platform, so a missing link
 * ends the chain with null. The node helpers accept a null node and leave the screen as it is,
 * which lets a window pass the result of a name search straight in.
 */
#include "game/screens/ScreenAccess.h"

#include "engine/action/Actions.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "engine/ui/Widget.h"
#include "game/app/IClientGlobal.h"
#include "game/core/ITimerAxis.h"
#include "game/data/IGameDataCenter.h"
#include "game/data/ILanguageConfigLoader.h"
#include "game/data/IShopConfigLoader.h"
#include "game/fight/FightAccess.h"
#include "game/platform/IFacebookEngine.h"
#include "game/platform/IOssEngine.h"
#include "game/platform/IPlatformSystem.h"
#include "game/ui/UIBase.h"
#include "game/ui/UIMgr.h"

namespace screens {

std::string LanguageText(int id) {
    IClientGlobal* global = GetClientGlobal();
    IGameDataCenter* data = global ? global->GetGameDataCenter() : nullptr;
    ILanguageConfigLoader* texts = data ? data->GetLanguageConf() : nullptr;
    sLanguageConfig* record = texts ? texts->GetLanguageConfig(id) : nullptr;
    if (!record) return "";
    std::string text;
    const std::string& raw = record->English;
    for (size_t i = 0; i < raw.size(); ++i) {
        // Only a backslash followed by n becomes a break: the four characters a, backslash, n, b
        // come out as three. A backslash at the very end, or before another letter, is copied as
        // it stands; the length test keeps the look-ahead inside the string.
        if (raw[i] == '\\' && i + 1 < raw.size() && raw[i + 1] == 'n') {
            text += '\n';
            // Skips the n as well, or it would be printed at the start of the new line.
            ++i;
        } else {
            text += raw[i];
        }
    }
    return text;
}

CUIBase* FindWnd(const std::string& name) { return CUIMgr::getInstance()->GetWnd(name); }

bool ShowWnd(const std::string& name, void* param) {
    CUIBase* wnd = FindWnd(name);
    // False covers both a missing window and one whose Show failed, so callers cannot tell the two
    // apart.
    return wnd && wnd->Show(param, 0);
}

IPlatformSystem* Platform() {
    IClientGlobal* global = GetClientGlobal();
    return global ? global->GetPlatformSystem() : nullptr;
}

IEventEngine* Events() {
    IClientGlobal* global = GetClientGlobal();
    return global ? global->GetEventEngine() : nullptr;
}

IPayEngine* Payments() {
    IPlatformSystem* platform = Platform();
    return platform ? platform->GetPayEngine() : nullptr;
}

sShopConfig* ShopRow(int id) {
    IClientGlobal* global = GetClientGlobal();
    IGameDataCenter* data = global ? global->GetGameDataCenter() : nullptr;
    IShopConfigLoader* table = data ? data->GetShopConf() : nullptr;
    return table ? table->GetConfig(id) : nullptr;
}

IOssEngine* Ads() {
    IPlatformSystem* platform = Platform();
    return platform ? platform->GetOssEngine() : nullptr;
}

IFacebookEngine* Social() {
    IPlatformSystem* platform = Platform();
    return platform ? platform->GetFacceBookEngine() : nullptr;
}

ITimerAxis* Timers() {
    IClientGlobal* global = GetClientGlobal();
    return global ? global->GetTimerAxis() : nullptr;
}

void PopIn(engine::Node* body) {
    if (!body) return;
    // A body shown again in mid-animation would otherwise have two scale actions working on it.
    // This stops whatever else runs on the node too, so an advert wait started earlier on the same
    // node would be lost.
    body->stopAllActions();
    body->setScale(0.f);
    body->runAction(engine::EaseBackOut::create(engine::ScaleTo::create(0.5f, 1.f)));
}

void BounceIn(engine::Node* body) {
    if (!body) return;
    body->stopAllActions();
    body->setScale(0.1f);
    body->runAction(engine::EaseBounceOut::create(engine::ScaleTo::create(0.5f, 1.f)));
}

void PlayAd(int type, int arg) {
    if (IOssEngine* ads = Ads()) ads->PlayAd(static_cast<eADType>(type), arg);
}

void AdAfterOpening(engine::Node* root) {
    constexpr int kAdvertTag = 0x0AD;
    if (!root) return;
    // Drops a wait left from an earlier show; without this, two quick shows would lead to two ad
    // requests. Stopping by tag leaves the node's other actions running.
    root->stopActionByTag(kAdvertTag);
    engine::Action* advert = root->runAction(
        engine::Sequence::create(engine::DelayTime::create(1.f), engine::CallFunc::create([]() { PlayAd(1, 1); })));
    // The tag is what the next call uses to find this wait, so it must match the one stopped
    // above.
    advert->setTag(kAdvertTag);
}

void RateUs() {
    if (IOssEngine* ads = Ads()) ads->rateUs();
}

void BindRelease(engine::Node* node, std::function<void()> onRelease, bool silent) {
    // A null node also fails this cast, so callers need not check what GetNode gave them.
    auto* widget = dynamic_cast<engine::ui::Widget*>(node);
    if (!widget) return;
    widget->addTouchEventListener(
        [onRelease = std::move(onRelease), silent](engine::Ref*, engine::ui::Widget::TouchEventType type) {
            if (type != engine::ui::Widget::TouchEventType::ENDED) return;
            // The action runs before the click sound. A caller that wants the sound first passes
            // silent and plays it inside its own callback.
            if (onRelease) onRelease();
            if (!silent) fight::PlayEffect("click.mp3");
        });
}

void SetText(engine::Node* node, const std::string& text) {
    // The kinds are tried in turn and the first match takes the text; a null node or another kind
    // of node is left alone.
    if (auto* label = dynamic_cast<engine::ui::Text*>(node)) {
        label->setString(text);
    } else if (auto* font = dynamic_cast<engine::ui::TextBMFont*>(node)) {
        font->setString(text);
    } else if (auto* button = dynamic_cast<engine::ui::Button*>(node)) {
        button->setTitleText(text);
    }
}

}  // namespace screens
