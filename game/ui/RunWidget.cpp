/*
 * Advances a number by one step per engine update, formats it and hands the text to SetView, which
 * the subclass maps to its label type. Without a label an update does nothing, so the count stands
 * still. The step callback follows each change of the value; the finish callback comes on a
 * separate, later update.
 */
#include "game/ui/RunWidget.h"

#include <cstdlib>

#include "engine/action/ScaleTo.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "game/app/IClientGlobal.h"
#include "game/core/IFrameListener.h"

namespace {
constexpr float kRestSeconds = 0.1f;
}  // namespace

CRunWidget::~CRunWidget() {
    // The frame listener holds a plain pointer.
    if (IClientGlobal* global = GetClientGlobal()) {
        if (IFrameListener* frames = global->GetFrameListener()) frames->UnSubEngineCallBack(this);
    }
}

void CRunWidget::OnEngineCallBack(float dt) {
    (void)dt;
    if (!m_pLabel) return;
    // Arrival is noticed one update after the target is displayed: from 0 to 10 with step 4 the
    // updates show 4, 8 and 10, and the fourth finishes.
    if (m_nCurrent == m_nTarget) {
        m_pLabel->stopAllActions();
        m_pLabel->runAction(engine::ScaleTo::create(kRestSeconds, m_fRestScale));
        if (IClientGlobal* global = GetClientGlobal()) {
            // Unsubscribing comes before the finish callback, so a callback that starts a new
            // count and subscribes again is not undone.
            if (IFrameListener* frames = global->GetFrameListener()) frames->UnSubEngineCallBack(this);
        }
        // A copy: the callback may set another one.
        std::function<void()> finish = m_finishCallback;
        if (finish) finish();
        return;
    }
    // 64-bit, so a step near the int range cannot overflow.
    const long long distance = static_cast<long long>(m_nTarget) - m_nCurrent;
    const long long magnitude = std::llabs(static_cast<long long>(m_nStep));
    // A remainder smaller than the step jumps to the target, so the count never overshoots and
    // swings around it.
    if (magnitude == 0 || std::llabs(distance) < magnitude) {
        m_nCurrent = m_nTarget;
    } else {
        m_nCurrent = static_cast<int>(m_nCurrent + (distance > 0 ? magnitude : -magnitude));
    }
    UpdataView();
    std::function<void(int)> step = m_stepCallback;
    if (step) step(m_nCurrent);
}

void CRunWidget::UpdataView() { SetView(FormatNumber(m_nCurrent)); }

std::string CRunWidget::FormatNumber(int value) {
    // Widened first, because negating the smallest int would overflow.
    const long long wide = value;
    std::string digits = std::to_string(wide < 0 ? -wide : wide);
    std::string out;
    const size_t n = digits.size();
    for (size_t i = 0; i < n; ++i) {
        // A comma goes in wherever a multiple of three digits remains: for 1234567 before index 1
        // (six left) and index 4 (three left).
        if (i > 0 && (n - i) % 3 == 0) out += ',';
        out += digits[i];
    }
    return wide < 0 ? "-" + out : out;
}

// A label of another type, or null, is left unchanged.
void CRunText::SetView(std::string text) {
    if (auto* label = dynamic_cast<engine::ui::Text*>(m_pLabel)) {
        label->setString(text);
    } else if (auto* font = dynamic_cast<engine::ui::TextBMFont*>(m_pLabel)) {
        font->setString(text);
    }
}
