#pragma once
// CUI_Com_Setting, the settings dialog "UI_Com_Setting" of the common layout:
// music and sound-effect switches ("BtMusic", "BtEffecct"), a share button, the
// how-to-play pages ("Layout_HowtoPlay") and the privacy policy ("LayoutPrivacy").
//
// The switches are the player's properties PROP_MUSIC_OFF and PROP_SOUND_OFF
// (1 = off). A toggle writes the property and saves the player at once, so a
// switch survives the app being killed right after it; the volumes (0 or 100)
// follow the properties on every show and toggle, and ApplyVolumes sets them
// when the player is loaded, so a muted game starts muted.
//
// The privacy page's address is "PRIVACY_URL" of section "SYSTEM" in config.ini
// (kDefaultPrivacyUrl without one); only http(s) addresses are opened.
//
// Main thread only. The buttons act on release and then play "click.mp3".
#include <string>
#include <vector>

#include "game/ui/UIBase.h"

class CUI_Com_Setting : public CUIBase {
public:
    static constexpr const char* kDefaultPrivacyUrl = "https://wordlink.games/privacy";

    CUI_Com_Setting() : CUIBase("UI_Com_Setting", "UI_Main_Setting.json") {}

    const std::vector<std::string>& GetWidgetNames() const override;
    bool OnLoadWiget() override;
    void OnShowPre(void* param, int len) override;
    void OnHidePre() override {}

    void updateView();
    void onClickPrivacy();
    void showHowToPlay();
    // Flips a 0/1 switch property, saves the player and updates the view.
    void toggle(int propId);

    // The music and effect volumes as the main player's switches say.
    static void ApplyVolumes();
    // The privacy page's address from config.ini, or the default.
    static std::string PrivacyUrl();
};
