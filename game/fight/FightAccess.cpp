/*
 * Each lookup walks a chain from the client global to the player, part, container, table or engine
 * it wants, testing each link before using it. A missing link therefore ends as null, 0 or no
 * call. No result is stored here, so the chain is walked anew on each call. The host service calls
 * go through the same chain, but fall back to a Helper_ function when no engine is found. The
 * letter frame and node helpers at the end serve the drawing side.
 */
#include "game/fight/FightAccess.h"

#include <cctype>

#include "engine/app/Director.h"
#include "engine/res/SpriteFrameCache.h"
#include "engine/scene/Node.h"
#include "game/app/IClientGlobal.h"
#include "game/core/EventDefine.h"
#include "game/core/IAudioEngine.h"
#include "game/core/IEventEngine.h"
#include "game/data/IGameDataCenter.h"
#include "game/data/ILevelConfigLoader.h"
#include "game/entity/EntityDefine.h"
#include "game/entity/IAchievePart.h"
#include "game/entity/IContainer.h"
#include "game/entity/IEntitySystem.h"
#include "game/entity/ILevelPart.h"
#include "game/entity/IPackPart.h"
#include "game/entity/ISL_Object.h"
#include "game/platform/HostBridge.h"
#include "game/platform/IFacebookEngine.h"
#include "game/platform/IOssEngine.h"
#include "game/platform/IPlatformSystem.h"

namespace fight {

ISL_Player* Player() {
    IClientGlobal* global = GetClientGlobal();
    IEntitySystem* entities = global ? global->GetEntitySystem() : nullptr;
    return entities ? entities->GetMainPlayer() : nullptr;
}

ILevelPart* LevelPart() {
    ISL_Player* player = Player();
    // The cast gives null both for a part that is absent and for one of another type, so a caller
    // needs a single test.
    return player ? dynamic_cast<ILevelPart*>(player->GetPart(PART_LEVEL)) : nullptr;
}

IPackPart* PackPart() {
    ISL_Player* player = Player();
    return player ? dynamic_cast<IPackPart*>(player->GetPart(PART_PACK)) : nullptr;
}

IContainer* MainContainer() {
    IPackPart* pack = PackPart();
    return pack ? pack->GetContainer(CONTAINER_MAIN) : nullptr;
}

IAchievePart* AchievePart() {
    ISL_Player* player = Player();
    return player ? dynamic_cast<IAchievePart*>(player->GetPart(PART_ACHIEVE)) : nullptr;
}

sLevelData* LevelConfig(int level) {
    IClientGlobal* global = GetClientGlobal();
    IGameDataCenter* data = global ? global->GetGameDataCenter() : nullptr;
    ILevelConfigLoader* levels = data ? data->GetLevelConf() : nullptr;
    return levels ? levels->GetLevelConfig(level) : nullptr;
}

CIniReader* Config() {
    IClientGlobal* global = GetClientGlobal();
    return global ? global->GetIniConfig("config.ini") : nullptr;
}

int Prop(int id) {
    ISL_Player* player = Player();
    // A missing player and a property that is really 0 look the same here. A caller that must tell
    // them apart has to test Player() itself.
    return player ? player->GetNumProp(id) : 0;
}

void SetProp(int id, int value) {
    // Without a player the write is dropped silently, and a later Prop(id) still gives 0.
    if (ISL_Player* player = Player()) player->SetNumProp(id, value, true);
}

int Coins() {
    IContainer* main = MainContainer();
    return main ? main->GetGoodsNum(GOODS_COIN) : 0;
}

void SavePlayer() {
    if (ISL_Player* player = Player()) player->Save();
}

void RecordAchieve(int type) {
    // The number is cast without a range check, so the caller must pass a value of eAchieveType.
    if (IAchievePart* achieve = AchievePart()) achieve->RecordAchieve(static_cast<eAchieveType>(type), 1, 1, 1);
}

void PlayEffect(const std::string& name) {
    IClientGlobal* global = GetClientGlobal();
    if (IAudioEngine* audio = global ? global->GetAudioEngine() : nullptr) audio->PlayEffect(name, false);
}

namespace {
IPlatformSystem* Platform() {
    IClientGlobal* global = GetClientGlobal();
    return global ? global->GetPlatformSystem() : nullptr;
}
IOssEngine* Oss() {
    IPlatformSystem* platform = Platform();
    return platform ? platform->GetOssEngine() : nullptr;
}
IFacebookEngine* Social() {
    IPlatformSystem* platform = Platform();
    return platform ? platform->GetFacceBookEngine() : nullptr;
}
}  // namespace

void OssLevel(int level, int status) {
    const std::string name = "Level_" + std::to_string(level);
    // Exactly one of the two routes runs, so a call is reported once. Level 12 goes out as
    // "Level_12" on either route.
    if (IOssEngine* oss = Oss()) {
        oss->OssLevel(name, status);
    } else {
        Helper_OssLevel(name, status);
    }
}

void OssEvent(const std::string& a, const std::string& b, const std::string& c) {
    if (IOssEngine* oss = Oss()) {
        oss->OssEvent(a, b, c);
    } else {
        Helper_OssEvent(a, b, c);
    }
}

void PlayAd(int type, int arg) {
    if (IOssEngine* oss = Oss()) {
        // The engine takes the enum and the helper a plain int; the same number reaches both.
        oss->PlayAd(static_cast<eADType>(type), arg);
    } else {
        Helper_PlayAd(type, arg);
    }
}

void HideAd(int type, int arg) {
    if (IOssEngine* oss = Oss()) {
        oss->HideAd(static_cast<eADType>(type), arg);
    } else {
        Helper_HideAd(type, arg);
    }
}

void ShareScreen(const std::string& path) {
    if (IFacebookEngine* social = Social()) {
        social->shareScreen(path);
    } else {
        Helper_FbShareScreen(path);
    }
}

void InviteFriends() {
    if (IFacebookEngine* social = Social()) {
        social->inviteFriends();
    } else {
        Helper_FbInvite();
    }
}

void FireGameEvent(unsigned short eventId) {
    IClientGlobal* global = GetClientGlobal();
    IEventEngine* events = global ? global->GetEventEngine() : nullptr;
    if (!events) return;
    // The array lives on the stack, so its bytes are valid only until this function returns. A
    // receiver that needs them later must copy them.
    int payload[3] = {0, 1, 1};
    events->FireExecute(eventId, SOURCE_TYPE_GAME, 0, reinterpret_cast<char*>(payload), sizeof(payload));
}

std::string LetterFrame(const std::string& letter, const char* suffix) {
    const std::string exact = letter + suffix;
    auto& frames = engine::SpriteFrameCache::getInstance();
    // For "a" and "1.png" this looks up "a1.png" and otherwise returns "A1.png". The second name
    // is returned without a lookup.
    if (frames.findSpriteFrame(exact)) return exact;
    std::string capital = letter;
    // toupper is undefined for negative values other than EOF, and char may be signed, hence the
    // cast to unsigned char. The suffix is added afterwards, so its case is kept.
    for (char& c : capital) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return capital + suffix;
}

engine::Size VisibleSize() { return engine::Director::getInstance().getVisibleSize(); }

engine::Vec2 WorldCentre(engine::Node* node) {
    if (!node) return engine::Vec2();
    const auto& size = node->getContentSize();
    // Half the content size is the centre in the node's own space: an 80 by 60 node gives (40, 30)
    // before the conversion.
    return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

}  // namespace fight
