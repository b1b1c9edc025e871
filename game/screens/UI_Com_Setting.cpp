/*
 * Turns switch presses into player properties, and the properties into button looks and volumes.
 * Both properties are off flags, so 0 means audible. toggle writes and saves a flag, then
 * updateView redraws the switches and applies the volumes from the same flags; showing the window
 * runs updateView too. The remaining buttons lead elsewhere: to sharing, the how-to-play pages and
 * the privacy page.
 */
#include "game/screens/UI_Com_Setting.h"

#include "engine/app/Application.h"
#include "engine/ui/Widget.h"
#include "game/app/IClientGlobal.h"
#include "game/core/IAudioEngine.h"
#include "game/entity/EntityDefine.h"
#include "game/fight/FightAccess.h"
#include "game/platform/IFacebookEngine.h"
#include "game/screens/ScreenAccess.h"
#include "game/script/IniReader.h"
#include "game/ui/CommonTips.h"

namespace {
constexpr int kFullVolume = 100;

IAudioEngine* Audio() {
    IClientGlobal* global = GetClientGlobal();
    return global ? global->GetAudioEngine() : nullptr;
}

// A missing node and one that is not a widget are both passed over, as dynamic_cast gives null for
// either.
void SetSwitch(engine::Node* node, bool on) {
    if (auto* button = dynamic_cast<engine::ui::Widget*>(node)) button->setBright(on);
}
}  // namespace

const std::vector<std::string>& CUI_Com_Setting::GetWidgetNames() const {
    static const std::vector<std::string> names = {"BtClose",          "BtMusic",       "BtEffecct", "BtShare",
                                                   "Layout_HowtoPlay", "LayoutPrivacy", "imgBg"};
    return names;
}

bool CUI_Com_Setting::OnLoadWiget() {
    screens::BindRelease(GetNode("BtClose"), [this]() { Hide(); });
    screens::BindRelease(GetNode("BtMusic"), [this]() { toggle(PROP_MUSIC_OFF); });
    screens::BindRelease(GetNode("BtEffecct"), [this]() { toggle(PROP_SOUND_OFF); });
    screens::BindRelease(GetNode("BtShare"), []() {
        if (IFacebookEngine* social = screens::Social()) social->shareLink();
    });
    screens::BindRelease(GetNode("Layout_HowtoPlay"), [this]() { showHowToPlay(); });
    screens::BindRelease(GetNode("LayoutPrivacy"), [this]() { onClickPrivacy(); });
    return true;
}

void CUI_Com_Setting::OnShowPre(void* param, int len) {
    (void)param;
    (void)len;
    updateView();
    screens::PopIn(GetNode("imgBg"));
}

void CUI_Com_Setting::toggle(int propId) {
    // 0 becomes 1, and any nonzero value goes back to 0. With PROP_MUSIC_OFF at 0, a press stores
    // 1, and updateView then dims the switch and sets the music volume to 0.
    fight::SetProp(propId, fight::Prop(propId) == 0 ? 1 : 0);
    fight::SavePlayer();
    updateView();
}

void CUI_Com_Setting::updateView() {
    SetSwitch(GetNode("BtMusic"), fight::Prop(PROP_MUSIC_OFF) == 0);
    SetSwitch(GetNode("BtEffecct"), fight::Prop(PROP_SOUND_OFF) == 0);
    ApplyVolumes();
}

void CUI_Com_Setting::ApplyVolumes() {
    IAudioEngine* audio = Audio();
    // Without an audio engine or a player the volumes stay as they are.
    if (!audio || !fight::Player()) return;
    audio->SetVolume(fight::Prop(PROP_MUSIC_OFF) != 0 ? 0 : kFullVolume);
    audio->SetEffectVolume(fight::Prop(PROP_SOUND_OFF) != 0 ? 0 : kFullVolume);
}

std::string CUI_Com_Setting::PrivacyUrl() {
    CIniReader* config = fight::Config();
    const SDataContent* value = config ? config->GetValue("SYSTEM", "PRIVACY_URL") : nullptr;
    // The order matters: the type is checked before pText is read, and the pointer before its
    // first character. A missing, non-text or empty entry falls through to the default.
    if (value && value->type == SDataContent::TYPE_TEXT && value->data.pText && *value->data.pText)
        return value->data.pText;
    return kDefaultPrivacyUrl;
}

void CUI_Com_Setting::onClickPrivacy() {
    if (engine::Application* app = engine::Application::getInstance()) app->openURL(PrivacyUrl());
}

void CUI_Com_Setting::showHowToPlay() {
    sCommonTips tips;
    tips.param = 1;
    // The pages are shown before the settings hide, and nothing here brings the settings back
    // afterwards.
    screens::ShowWnd("UI_Common_HowToPlay", &tips);
    Hide();
}
