/*
 * Walks from the client registry to the main player and its pack, checking each link for null, and
 * fills the record that the reward popup is shown with.
 */
#include "game/platform/PlatformPlayer.h"

#include "game/app/IClientGlobal.h"
#include "game/entity/EntityDefine.h"
#include "game/entity/IEntitySystem.h"
#include "game/entity/IPackPart.h"
#include "game/entity/ISL_Object.h"
#include "game/ui/CommonTips.h"
#include "game/ui/UIBase.h"
#include "game/ui/UIMgr.h"

namespace platform {

ISL_Player* MainPlayer() {
    IClientGlobal* global = GetClientGlobal();
    IEntitySystem* entities = global ? global->GetEntitySystem() : nullptr;
    return entities ? entities->GetMainPlayer() : nullptr;
}

IContainer* MainContainer(ISL_Player* player) {
    // A player without this part gives null here, and the next line passes that on.
    auto* pack = player ? static_cast<IPackPart*>(player->GetPart(PART_PACK)) : nullptr;
    return pack ? pack->GetContainer(CONTAINER_MAIN) : nullptr;
}

void ShowRewardPopup(int goodsId, int amount) {
    CUIBase* popup = CUIMgr::getInstance()->GetWnd("UI_CommonRewardTips");
    if (!popup) return;
    sCommonTips tips;
    tips.rewards[goodsId] = amount;
    tips.param = 0;
    // The popup gets a pointer to this local record, which is gone once this function returns.
    tips.creditPending = 1;
    popup->Show(&tips, 0);
}

}  // namespace platform
