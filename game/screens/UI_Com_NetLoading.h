#pragma once
// CUI_Com_NetLoading, the waiting indicator "UI_Com_NetLoding" (the system's own
// spelling) of the common layout: a dimmed screen with "imgBg" turning 90 degrees
// a second for as long as it shows. Whoever waits on the store shows it and
// hides it with the answer. Main thread only; keeps no data.
#include <string>
#include <vector>

#include "game/ui/UIBase.h"

class CUI_Com_NetLoading : public CUIBase {
public:
    CUI_Com_NetLoading() : CUIBase("UI_Com_NetLoding", "UI_Com_NetLoding.json") {}

    const std::vector<std::string>& GetWidgetNames() const override;
    void OnShowPre(void* param, int len) override;
};
