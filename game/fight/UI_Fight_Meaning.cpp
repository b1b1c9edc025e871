#include "game/fight/UI_Fight_Meaning.h"

#include <cctype>

#include "game/screens/ScreenAccess.h"

const std::vector<std::string>& CUI_Fight_Meaning::GetWidgetNames() const {
    static const std::vector<std::string> names = {"Panel_Meaning", "imgBg", "Text_Word", "Text_Meaning"};
    return names;
}

bool CUI_Fight_Meaning::OnLoadWiget() {
    // The shade covers the screen, so a tap anywhere (the card too) closes it.
    screens::BindRelease(GetNode("Panel_Meaning"), [this]() { Hide(); });
    return true;
}

void CUI_Fight_Meaning::OnShowPre(void* param, int len) {
    (void)len;
    const auto* record = static_cast<const sWordMeaning*>(param);
    m_shown = record ? *record : sWordMeaning{};
    std::string title = m_shown.word;
    for (char& c : title) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    screens::SetText(GetNode("Text_Word"), title);
    screens::SetText(GetNode("Text_Meaning"), m_shown.meaning);
    screens::PopIn(GetNode("imgBg"));
}
