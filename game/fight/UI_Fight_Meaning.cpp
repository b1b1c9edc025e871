#include "game/fight/UI_Fight_Meaning.h"

#include <cctype>

#include "engine/ui/Text.h"
#include "game/screens/ScreenAccess.h"

namespace {
// Most meanings are a line or two; the longest run to a short paragraph, which
// a smaller size keeps inside the card (never under 22, the smallest text).
float MeaningFontSize(const std::string& meaning) {
    return meaning.size() <= 120 ? 28.f : meaning.size() <= 200 ? 24.f : 22.f;
}
}  // namespace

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
    if (auto* text = dynamic_cast<engine::ui::Text*>(GetNode("Text_Meaning"))) {
        text->setFontSize(MeaningFontSize(m_shown.meaning));
        text->setString(m_shown.meaning);
    }
    screens::PopIn(GetNode("imgBg"));
}
