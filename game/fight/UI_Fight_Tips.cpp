/*
 * Fades a text and its shadow in and out together, then hides the window. Show clears a message
 * still on screen before the base class shows the new one, and OnShowPre restarts both animations.
 * The shadow's sequence carries the closing Hide, so the two sequences must keep equal lengths.
 */
#include "game/fight/UI_Fight_Tips.h"

#include "engine/action/Actions.h"
#include "engine/scene/Node.h"
#include "game/screens/ScreenAccess.h"
#include "game/ui/CommonTips.h"

namespace {
constexpr float kFadeSeconds = 0.3f;
constexpr float kHoldSeconds = 1.f;
}  // namespace

const std::vector<std::string>& CUI_Fight_Tips::GetWidgetNames() const {
    static const std::vector<std::string> names = {"Text_Tips", "Img_Shadow"};
    return names;
}

bool CUI_Fight_Tips::Show(void* param, int len) {
    // A newer message takes the place of one still on screen.
    if (IsVisable()) Hide();
    return CUIBase::Show(param, len);
}

void CUI_Fight_Tips::OnShowPre(void* tips, int len) {
    (void)len;
    const auto* record = static_cast<const sCommonTips*>(tips);
    engine::Node* text = GetNode("Text_Tips");
    // Without a record the text keeps its earlier wording.
    if (text && record) screens::SetText(text, screens::LanguageText(record->param));
    if (engine::Node* shadow = GetNode("Img_Shadow")) {
        // The old sequence ends in Hide. Left running, a message begun 1 s earlier would close the
        // new one after 0.6 s.
        shadow->stopAllActions();
        shadow->setOpacity(0);
        shadow->runAction(engine::Sequence::create(engine::FadeIn::create(kFadeSeconds),
                                                   engine::DelayTime::create(kHoldSeconds),
                                                   engine::FadeOut::create(kFadeSeconds),
                                                   engine::CallFunc::create([this]() { Hide(); })));
    }
    if (text) {
        text->stopAllActions();
        text->setOpacity(0);
        text->runAction(engine::Sequence::create(engine::FadeIn::create(kFadeSeconds),
                                                 engine::DelayTime::create(kHoldSeconds),
                                                 engine::FadeOut::create(kFadeSeconds)));
    }
}
