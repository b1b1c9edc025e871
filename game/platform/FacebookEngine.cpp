#include "game/platform/FacebookEngine.h"

#include "engine/base/Log.h"
#include "engine/base/Utf8.h"
#include "game/app/IClientGlobal.h"
#include "game/entity/EntityDefine.h"
#include "game/entity/IAchievePart.h"
#include "game/entity/IContainer.h"
#include "game/entity/ISL_Object.h"
#include "game/platform/HostBridge.h"
#include "game/platform/IOssEngine.h"
#include "game/platform/IPlatformSystem.h"
#include "game/platform/PlatformPlayer.h"
#include "game/ui/UIBase.h"
#include "game/ui/UIMgr.h"

namespace {

void SendOssEvent(const std::string& a, const std::string& b, const std::string& c) {
    IClientGlobal* global = GetClientGlobal();
    IPlatformSystem* platform = global ? global->GetPlatformSystem() : nullptr;
    IOssEngine* oss = platform ? platform->GetOssEngine() : nullptr;
    // Without the system (an engine made on its own) the event still reaches the host.
    if (oss) {
        oss->OssEvent(a, b, c);
    } else {
        Helper_OssEvent(a, b, c);
    }
}

// The first maxChars characters of text (whole UTF-8 sequences), and whether it
// was longer.
bool CutToChars(std::string& text, size_t maxChars) {
    size_t i = 0;
    for (size_t chars = 0; i < text.size() && chars < maxChars; ++chars) engine::nextCodePoint(text, i, 0xFFFD);
    if (i >= text.size()) return false;
    text.resize(i);
    return true;
}

}  // namespace

int CFacebookEngine::Create() {
    m_infoListener.Listen("facebookInfo", [this](engine::EventCustom* event) {
        if (const auto* pair = FirstPair<HostTextMap>(event)) myInfo(pair->first, pair->second);
    });
    return 1;
}

void CFacebookEngine::Close() { m_infoListener.Stop(); }

void CFacebookEngine::login() { Helper_FbLogin(); }

void CFacebookEngine::shareScreen(std::string path) {
    Helper_FbShareScreen(path);
    SendOssEvent("FacebookLogin", "shareScreen", "shareScreen");
}

void CFacebookEngine::shareLink() {
    Helper_FbShare();
    SendOssEvent("FacebookLogin", "sharelink", "sharelink");
}

void CFacebookEngine::inviteFriends() {
    Helper_FbInvite();
    SendOssEvent("FacebookLogin", "inviteFriends", "inviteFriends");
    ISL_Player* player = platform::MainPlayer();
    if (auto* achieve = player ? static_cast<IAchievePart*>(player->GetPart(PART_ACHIEVE)) : nullptr) {
        achieve->RecordAchieve(ACHIEVE_INVITE, 1, 1, 1);
    }
}

void CFacebookEngine::myInfo(const std::string& id, const std::string& name) {
    if (id.empty() || id.size() > kMaxIdBytes || name.empty()) {
        engine::logf(engine::LogLevel::Warning,
                     "social login: %s (id of %zu bytes, name of %zu bytes); ignored",
                     id.empty() ? "no user id" : id.size() > kMaxIdBytes ? "user id too long" : "no user name",
                     id.size(), name.size());
        return;
    }
    std::string shownName = name;
    if (CutToChars(shownName, kMaxNameChars)) {
        engine::logf(engine::LogLevel::Warning, "social login: user name of %zu bytes cut to %zu characters",
                     name.size(), kMaxNameChars);
    }
    m_info.id = id;
    m_info.name = shownName;
    if (CUIBase* panel = CUIMgr::getInstance()->GetWnd("UI_Com_FbInfo")) panel->Show(nullptr, 0);

    ISL_Player* player = platform::MainPlayer();
    if (!player || player->GetNumProp(PROP_FB_LOGIN_REWARDED) != 0) return;
    // The flag goes first, so a report arriving while the reward is paid (from a
    // subscriber of the changes below) pays nothing more.
    player->SetNumProp(PROP_FB_LOGIN_REWARDED, 1, true);
    IContainer* pack = platform::MainContainer(player);
    if (pack) {
        platform::ShowRewardPopup(GOODS_COIN, kLoginReward);
        pack->AddGoods(GOODS_COIN, kLoginReward);
        SendOssEvent("FacebookLogin", "ID", id);
    }
    // The popup saved before the coins were added; this save keeps flag and coins
    // together, so a kill right after the login neither loses the reward nor pays
    // it again.
    player->Save();
}
