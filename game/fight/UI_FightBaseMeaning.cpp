// The play screen's word meanings: the dot on found words that have one, and
// the tap that opens the meaning popup.
#include <algorithm>
#include <vector>

#include "engine/base/Color.h"
#include "engine/base/Log.h"
#include "engine/res/FileUtils.h"
#include "engine/scene/DrawNode.h"
#include "engine/ui/Widget.h"
#include "game/fight/FightAccess.h"
#include "game/fight/FightUnitBase.h"
#include "game/fight/UI_FightBase.h"
#include "game/fight/UI_Fight_Meaning.h"
#include "game/ui/UIMgr.h"

namespace {
// The dot: gold with its darker rim, at the top right of the word's last cell.
constexpr float kDotRadius = 7.f, kRimRadius = 9.f, kDotInset = 10.f;
const engine::Color4F kDotGold(255 / 255.f, 201 / 255.f, 60 / 255.f, 1.f);
const engine::Color4F kDotRim(201 / 255.f, 139 / 255.f, 0.f, 1.f);
}  // namespace

void CUI_FightBase::loadMeanings() {
    m_meanings.clear();
    // A data folder without meanings simply has none.
    if (!engine::FileUtils::getInstance().isFileExist(CWordMeanings::kFileName)) return;
    std::string error;
    if (!m_meanings.load(CWordMeanings::kFileName, error))
        engine::logMessage(engine::LogLevel::Warning, "play screen: word meanings not used: " + error);
}

void CUI_FightBase::markMeanings() {
    if (!m_pFight || m_meanings.size() == 0) return;
    std::vector<int> found;
    m_pFight->GetFinsh(found);
    for (int k : found) {
        if (k < 0 || k >= static_cast<int>(m_level.answer.size())) continue;
        const std::string& word = m_level.answer[static_cast<size_t>(k)];
        if (!m_meanings.find(word)) continue;
        const int length = static_cast<int>(word.size());
        // The word's panel spans its cells and the gaps between them: a tap
        // anywhere on the word reads it.
        auto* panel = dynamic_cast<engine::ui::Widget*>(GetWordPanel(k));
        if (panel && !panel->isTouchEnabled()) {
            panel->setTouchEnabled(true);
            panel->addTouchEventListener([this, k](engine::Ref*, engine::ui::Widget::TouchEventType type) {
                if (type == engine::ui::Widget::TouchEventType::ENDED) showMeaning(k);
            });
        }
        engine::Node* last = GetWordCell(k, length);
        if (!last || last->getChildByName(MeaningMarkName())) continue;
        engine::DrawNode* dot = engine::DrawNode::create();
        const engine::Size& size = last->getContentSize();
        const engine::Vec2 at(size.width - kDotInset, size.height - kDotInset);
        dot->drawDot(at, kRimRadius, kDotRim);
        dot->drawDot(at, kDotRadius, kDotGold);
        dot->setName(MeaningMarkName());
        // Above the letter tile, which the reveal may have raised.
        last->addChild(dot, 20);
    }
}

void CUI_FightBase::showMeaning(int k) {
    if (!m_pFight || k < 0 || k >= static_cast<int>(m_level.answer.size())) return;
    std::vector<int> found;
    m_pFight->GetFinsh(found);
    if (std::find(found.begin(), found.end(), k) == found.end()) return;
    const std::string& word = m_level.answer[static_cast<size_t>(k)];
    auto meaning = m_meanings.find(word);
    CUIBase* popup = CUIMgr::getInstance()->GetWnd("UI_Fight_Meaning");
    if (!meaning || !popup) return;
    sWordMeaning record{word, *meaning};
    popup->Show(&record, 0);
    fight::PlayEffect("click.mp3");
}
