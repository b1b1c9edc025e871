#include "cli/GameProbe.h"

#include <memory>

#include "engine/app/Director.h"
#include "engine/res/ArmatureDataManager.h"
#include "engine/res/TextureCache.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "engine/ui/TextField.h"
#include "game/app/AppDelegate.h"
#include "game/app/IClientGlobal.h"
#include "game/app/GameTeardown.h"
#include "game/data/IGameDataCenter.h"
#include "game/data/ILevelConfigLoader.h"
#include "game/entity/EntityDefine.h"
#include "game/fight/LevelBoard.h"
#include "game/entity/IContainer.h"
#include "game/entity/IEntitySystem.h"
#include "game/entity/IPackPart.h"
#include "game/entity/ISL_Object.h"
#include "game/ui/ILayoutBase.h"
#include "game/ui/LayoutMgr.h"
#include "game/ui/UIBase.h"
#include "game/ui/UIMgr.h"
#include "game/ui/WindowTable.h"

namespace cli::probe {
namespace {

std::unique_ptr<CAppDelegate> g_app;

ISL_Player* player() {
    IClientGlobal* global = GetClientGlobal();
    IEntitySystem* entities = global ? global->GetEntitySystem() : nullptr;
    return entities ? entities->GetMainPlayer() : nullptr;
}

engine::Node* seekVisible(engine::Node* node, const std::string& name) {
    if (!node || !node->isVisible()) return nullptr;
    if (node->getName() == name) return node;
    for (engine::Node* child : node->getChildren())
        if (engine::Node* hit = seekVisible(child, name)) return hit;
    return nullptr;
}

}  // namespace

bool startGame() {
    g_app = std::make_unique<CAppDelegate>();
    g_app->initGLContextAttrs();
    return g_app->applicationDidFinishLaunching();
}

void stopGame() {
    EndGameProcessState();
    g_app.reset();
}

void finishAsyncLoads() {
    engine::TextureCache::getInstance().waitForAsyncLoads();
    engine::ArmatureDataManager::getInstance().waitForAsyncLoads();
}

bool isUnbuiltWindow(const std::string& name) {
    const sWindowInfo* info = FindWindowInfo(name);
    return info && !info->pfnCreate;
}

void enterBackground() {
    if (g_app) g_app->applicationDidEnterBackground();
}

void enterForeground() {
    if (g_app) g_app->applicationWillEnterForeground();
}

engine::Node* findVisibleNode(const std::string& name) {
    return seekVisible(engine::Director::getInstance().getRunningScene(), name);
}

std::string textOf(engine::Node* node) {
    if (auto* text = dynamic_cast<engine::ui::Text*>(node)) return text->getString();
    if (auto* bm = dynamic_cast<engine::ui::TextBMFont*>(node)) return bm->getString();
    if (auto* field = dynamic_cast<engine::ui::TextField*>(node)) return field->getString();
    if (auto* button = dynamic_cast<engine::ui::Button*>(node)) return button->getTitleText();
    return "";
}

std::optional<bool> windowVisible(const std::string& name) {
    if (CUIBase* wnd = CUIMgr::getInstance()->GetWnd(name)) return wnd->IsVisable();
    if (ILayoutBase* layout = CLayoutMgr::getInstance()->GetLayout(name)) return layout->IsVisable();
    return std::nullopt;
}

std::vector<std::string> visibleLayouts() {
    std::vector<std::string> names;
    for (const auto& entry : CLayoutMgr::getInstance()->GetAllLayouts())
        if (entry.second && entry.second->IsVisable()) names.push_back(entry.first);
    return names;
}

std::vector<std::string> visibleWindows() {
    std::vector<std::string> names;
    for (const auto& entry : CUIMgr::getInstance()->GetAllWnd())
        if (entry.second && entry.second->IsVisable()) names.push_back(entry.first);
    return names;
}

std::optional<std::vector<int>> playerProps() {
    ISL_Player* p = player();
    if (!p) return std::nullopt;
    std::vector<int> props;
    for (int id = 0; id < PROP_COUNT; ++id) props.push_back(p->GetNumProp(id));
    return props;
}

std::optional<long long> coins() {
    ISL_Player* p = player();
    auto* pack = p ? dynamic_cast<IPackPart*>(p->GetPart(PART_PACK)) : nullptr;
    IContainer* main = pack ? pack->GetContainer(CONTAINER_MAIN) : nullptr;
    if (!main) return std::nullopt;
    return main->GetGoodsNum(GOODS_COIN);
}

std::vector<std::string> ringButtonsFor(const std::string& word, std::string& why) {
    ISL_Player* p = player();
    IClientGlobal* global = GetClientGlobal();
    IGameDataCenter* data = global ? global->GetGameDataCenter() : nullptr;
    if (!p || !data || !data->GetLevelConf()) {
        why = "there is no player yet";
        return {};
    }
    const int level = p->GetNumProp(PROP_CUR_LEVEL);
    const sLevelData* config = data->GetLevelConf()->GetLevelConfig(level);
    if (!config) {
        why = "level " + std::to_string(level) + " is not in the level table";
        return {};
    }
    // Each letter of the word takes the first ring position with that letter not
    // used yet: the same choice a player makes, and any choice spells the word.
    std::vector<bool> used(config->topic.size(), false);
    std::vector<std::string> buttons;
    for (char c : word) {
        size_t p = 0;
        while (p < config->topic.size() && (used[p] || config->topic[p] != std::string(1, c))) ++p;
        if (p == config->topic.size()) {
            why = "the ring of level " + std::to_string(level) + " has no free '" + std::string(1, c) + "'";
            return {};
        }
        used[p] = true;
        buttons.push_back(fight::ringButtonName(p));
    }
    return buttons;
}

}  // namespace cli::probe
