#include "game/screens/UI_Com_GM.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "engine/event/EventKeyboard.h"
#include "engine/ui/TextField.h"
#include "game/core/EventDefine.h"
#include "game/core/IEventEngine.h"
#include "game/app/IClientGlobal.h"
#include "game/data/IGameDataCenter.h"
#include "game/data/ILevelConfigLoader.h"
#include "game/entity/EntityDefine.h"
#include "game/entity/ILevelPart.h"
#include "game/fight/FightAccess.h"
#include "game/screens/ScreenAccess.h"

namespace {
int LastLevel() {
    IClientGlobal* global = GetClientGlobal();
    IGameDataCenter* data = global ? global->GetGameDataCenter() : nullptr;
    ILevelConfigLoader* levels = data ? data->GetLevelConf() : nullptr;
    std::vector<int> ids;
    if (levels) levels->GetAllLevelInfo(ids);
    return ids.empty() ? 0 : ids.back();
}
}  // namespace

#ifdef WORDLINK_DEVELOPER
const bool CUI_Com_GM::kOpensFromKey = true;
#else
const bool CUI_Com_GM::kOpensFromKey = false;
#endif

bool CUI_Com_GM::OnCreate() {
    if (!kOpensFromKey) return true;
    if (IEventEngine* events = screens::Events()) events->Subscibe(this, EVENT_KEY_RELEASED, SOURCE_TYPE_SYSTEM, 0, "CUI_Com_GM");
    return true;
}

void CUI_Com_GM::OnRelease() {
    if (IEventEngine* events = screens::Events()) events->UnSubscibe(this, EVENT_KEY_RELEASED, SOURCE_TYPE_SYSTEM, 0);
}

void CUI_Com_GM::OnExecute(unsigned short wEventID, unsigned char bSrcType, unsigned int dwSrcID, char* pData,
                           int nLen) {
    (void)dwSrcID;
    if (wEventID != EVENT_KEY_RELEASED || bSrcType != SOURCE_TYPE_SYSTEM || !pData || nLen < 4) return;
    int code = 0;
    std::memcpy(&code, pData, sizeof code);
    if (code == static_cast<int>(engine::EventKeyboard::KeyCode::KEY_MENU)) Show(nullptr, 0);
}

const std::vector<std::string>& CUI_Com_GM::GetWidgetNames() const {
    static const std::vector<std::string> names = {"BtClose", "BtLevel", "tfInput"};
    return names;
}

bool CUI_Com_GM::OnLoadWiget() {
    screens::BindRelease(GetNode("BtClose"), [this]() { Hide(); });
    // The click sounds first here, then the levels change.
    screens::BindRelease(
        GetNode("BtLevel"),
        [this]() {
            fight::PlayEffect("click.mp3");
            onClickLevel();
        },
        true);
    return true;
}

int CUI_Com_GM::LeadingNumber(const std::string& text) {
    // strtol stops at the first non-digit, as a leading-number read should; the
    // value is clamped to int so a long run of digits cannot wrap.
    const long n = std::strtol(text.c_str(), nullptr, 10);
    if (n > 2147483647L) return 2147483647;
    if (n < -2147483647L - 1) return -2147483647 - 1;
    return static_cast<int>(n);
}

void CUI_Com_GM::onClickLevel() {
    auto* field = dynamic_cast<engine::ui::TextField*>(GetNode("tfInput"));
    int n = LeadingNumber(field ? field->getString() : std::string());
    ILevelPart* progress = fight::LevelPart();
    if (!progress) return;
    // A number past the table (a typo of a few more digits) would write billions
    // of levels and freeze the game: it stops at the last level, and a number
    // below 1 names no level at all.
    n = std::min(n, LastLevel());
    if (n < 1) return;
    for (int level = 1; level <= n; ++level) progress->setLevelState(level, LEVEL_STATE_PASSED);
    fight::SetProp(PROP_CUR_LEVEL, n);
}
