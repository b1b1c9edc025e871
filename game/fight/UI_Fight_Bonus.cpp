/*
 * Turns the pending bonus words into one line of text and shows either that line or a note. The
 * level progress names a word by level number and index, and the level table turns the pair into
 * its spelling. OnShowPre rebuilds the text from both on every show, so this window keeps no copy
 * that could go stale.
 */
#include "game/fight/UI_Fight_Bonus.h"

#include "engine/action/Actions.h"
#include "engine/scene/Node.h"
#include "game/data/ILevelConfigLoader.h"
#include "game/entity/ILevelPart.h"
#include "game/fight/FightAccess.h"
#include "game/screens/ScreenAccess.h"

namespace {
constexpr int kTextEmpty = 203;
constexpr int kTextOk = 8;
}  // namespace

const std::vector<std::string>& CUI_Fight_Bonus::GetWidgetNames() const {
    static const std::vector<std::string> names = {"Bt_Close", "Bt_OK", "Text_Tips", "Text_Words", "imgBg"};
    return names;
}

bool CUI_Fight_Bonus::OnLoadWiget() {
    screens::BindRelease(GetNode("Bt_Close"), [this]() { CloseBonus(); });
    engine::Node* ok = GetNode("Bt_OK");
    screens::SetText(ok, screens::LanguageText(kTextOk));
    screens::BindRelease(ok, [this]() { CloseBonus(); });
    return true;
}

std::string CUI_Fight_Bonus::PendingWordsText() {
    ILevelPart* progress = fight::LevelPart();
    if (!progress) return "";
    std::string text;
    const int pending = progress->getNumOfOthers();
    for (int i = 0; i < pending; ++i) {
        const sOtherWordsData* word = progress->getOtherData(i);
        const sLevelData* level = word ? fight::LevelConfig(word->nLevel) : nullptr;
        // The index is checked against the word's own level: with three bonus answers, 0 to 2 pass
        // and 3 is skipped. A skipped record leaves no gap in the text.
        if (!level || word->nIndex < 0 || word->nIndex >= static_cast<int>(level->bonusAnswer.size())) continue;
        text += level->bonusAnswer[static_cast<size_t>(word->nIndex)] + "  ";
    }
    return text;
}

void CUI_Fight_Bonus::OnShowPre(void* param, int len) {
    (void)param;
    (void)len;
    ILevelPart* progress = fight::LevelPart();
    const int pending = progress ? progress->getNumOfOthers() : 0;
    engine::Node* note = GetNode("Text_Tips");
    engine::Node* words = GetNode("Text_Words");
    screens::SetText(note, screens::LanguageText(kTextEmpty));
    // The two visibility tests are opposites, so note and list never show together. Without level
    // progress the count is 0 and the note appears.
    if (note) note->setVisible(pending <= 0);
    if (words) {
        words->setVisible(pending > 0);
        screens::SetText(words, PendingWordsText());
    }
    if (engine::Node* body = GetNode("imgBg")) {
        // A pop still running from an earlier show would pull on the same scale, so it ends before
        // the new one starts.
        body->stopAllActions();
        body->setScale(0.1f);
        body->runAction(engine::EaseBounceOut::create(engine::ScaleTo::create(0.5f, 1.f)));
    }
}
