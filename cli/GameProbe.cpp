#include "cli/GameProbe.h"

#include <algorithm>
#include <memory>
#include <numeric>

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
#include "game/core/EventDefine.h"
#include "game/entity/ILevelPart.h"
#include "game/fight/FightAccess.h"
#include "game/fight/LevelBoard.h"
#include "game/fight/UI_FightBase.h"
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

namespace {

// The current level's record; null with why set before the player exists or
// past the table's end.
const sLevelData* currentLevel(std::string& why) {
    if (!player()) {
        why = "there is no player yet";
        return nullptr;
    }
    const int level = fight::Prop(PROP_CUR_LEVEL);
    const sLevelData* config = fight::LevelConfig(level);
    if (!config) why = "level " + std::to_string(level) + " is not in the level table";
    return config;
}

// The current level when it has board (or bonus) word n, 1-based; null with
// why set when it has not.
const sLevelData* levelWithWord(bool board, int n, std::string& why) {
    const sLevelData* level = currentLevel(why);
    if (!level) return nullptr;
    const auto& list = board ? level->answer : level->bonusAnswer;
    if (n >= 1 && n <= static_cast<int>(list.size())) return level;
    why = std::string("there is no ") + (board ? "board" : "bonus") + " word " + std::to_string(n) + " on level " +
          std::to_string(level->Id) + " (it has " + std::to_string(list.size()) + ")";
    return nullptr;
}

bool isLevelWord(const sLevelData& level, const std::string& text) {
    return std::find(level.answer.begin(), level.answer.end(), text) != level.answer.end() ||
           std::find(level.bonusAnswer.begin(), level.bonusAnswer.end(), text) != level.bonusAnswer.end();
}

// Ring positions 0 .. n - 1 of the ring, in the first order (lexicographic over
// the positions) whose letters spell no level word; empty when every order does.
std::vector<std::string> wrongWord(const sLevelData& level, int n) {
    const int ring = static_cast<int>(level.topic.size());
    std::vector<int> order(static_cast<size_t>(ring));
    std::iota(order.begin(), order.end(), 0);
    do {
        std::string text;
        for (int i = 0; i < n; ++i) text += level.topic[static_cast<size_t>(order[static_cast<size_t>(i)])];
        if (!isLevelWord(level, text)) {
            std::vector<std::string> buttons;
            for (int i = 0; i < n; ++i) buttons.push_back(fight::ringButtonName(static_cast<size_t>(order[static_cast<size_t>(i)])));
            return buttons;
        }
        // The positions after the first n do not change the word: skip their orders.
        std::reverse(order.begin() + n, order.end());
    } while (std::next_permutation(order.begin(), order.end()));
    return {};
}

}  // namespace

std::vector<std::vector<std::string>> pickWords(WordPick pick, int n, std::string& why) {
    const sLevelData* level = currentLevel(why);
    if (!level) return {};
    const std::string where = " on level " + std::to_string(level->Id);
    std::vector<std::string> words;
    switch (pick) {
        case WordPick::Board:
        case WordPick::Bonus:
            if (!levelWithWord(pick == WordPick::Board, n, why)) return {};
            words.push_back((pick == WordPick::Board ? level->answer : level->bonusAnswer)[static_cast<size_t>(n - 1)]);
            break;
        case WordPick::BoardLeft: {
            std::vector<int> found;
            if (ILevelPart* progress = fight::LevelPart()) progress->getLevelFinsh(level->Id, found);
            for (size_t k = 0; k < level->answer.size(); ++k)
                if (std::find(found.begin(), found.end(), static_cast<int>(k)) == found.end())
                    words.push_back(level->answer[k]);
            if (words.empty()) {
                why = "every board word" + where + " is found";
                return {};
            }
            break;
        }
        case WordPick::BoardCoin:
            for (const auto& [k, coins] : level->winAnswer) {
                if (k >= 0 && k < static_cast<int>(level->answer.size())) {
                    words.push_back(level->answer[static_cast<size_t>(k)]);
                    break;
                }
            }
            if (words.empty()) {
                why = "no board word" + where + " is a coin word";
                return {};
            }
            break;
        case WordPick::Wrong: {
            if (n == 0 && !level->answer.empty()) n = static_cast<int>(level->answer[0].size());
            if (n < 1 || n > static_cast<int>(level->topic.size())) {
                why = "the ring" + where + " has " + std::to_string(level->topic.size()) + " letters, not " +
                      std::to_string(n);
                return {};
            }
            auto buttons = wrongWord(*level, n);
            if (buttons.empty()) {
                why = "every order of " + std::to_string(n) + " ring letters is a word" + where;
                return {};
            }
            return {buttons};
        }
    }
    std::vector<std::vector<std::string>> drags;
    for (const auto& word : words) {
        auto buttons = ringButtonsFor(word, why);
        if (buttons.empty()) return {};
        drags.push_back(std::move(buttons));
    }
    return drags;
}

int findLevel(LevelPick pick, int n) {
    IClientGlobal* global = GetClientGlobal();
    IGameDataCenter* data = global ? global->GetGameDataCenter() : nullptr;
    ILevelConfigLoader* levels = data ? data->GetLevelConf() : nullptr;
    if (!levels) return 0;
    std::vector<int> ids;
    levels->GetAllLevelInfo(ids);
    for (int id : ids) {
        const sLevelData* level = levels->GetLevelConfig(id);
        if (!level) continue;
        const bool hit = pick == LevelPick::Prize ? !level->reward.empty()
                         : pick == LevelPick::Coin
                             ? std::any_of(level->winAnswer.begin(), level->winAnswer.end(),
                                           [&](const auto& entry) {
                                               return entry.first >= 0 &&
                                                      entry.first < static_cast<int>(level->answer.size());
                                           })
                             : static_cast<int>(level->bonusAnswer.size()) >= n;
        if (hit) return id;
    }
    return 0;
}

bool enterLevel(int level, std::string& why) {
    ILayoutBase* play = CLayoutMgr::getInstance()->GetLayout("FightLayout");
    if (!player() || !play) {
        why = "the game has not started";
        return false;
    }
    if (!fight::LevelConfig(level)) {
        why = "level " + std::to_string(level) + " is not in the level table";
        return false;
    }
    fight::SetProp(PROP_CUR_LEVEL, level);
    if (!play->IsVisable()) {
        // From the home screen: play starts, and its unit starts the current level.
        play->Show(nullptr, 0);
        return true;
    }
    fight::FireGameEvent(EVENT_ENTER_LEVEL);
    if (CUIBase* pass = CUIMgr::getInstance()->GetWnd("UI_Fight_Pass")) pass->Hide();
    return true;
}

std::optional<BoardWord> boardWord(int n, std::string& why) {
    const sLevelData* level = levelWithWord(true, n, why);
    if (!level) return std::nullopt;
    auto* screen = dynamic_cast<CUI_FightBase*>(CUIMgr::getInstance()->GetWnd("UI_FightBase"));
    if (!screen || !screen->IsVisable()) {
        why = "the play screen is not on";
        return std::nullopt;
    }
    BoardWord word;
    std::vector<int> found;
    if (ILevelPart* progress = fight::LevelPart()) progress->getLevelFinsh(level->Id, found);
    word.stored = std::find(found.begin(), found.end(), n - 1) != found.end();
    const int length = static_cast<int>(level->answer[static_cast<size_t>(n - 1)].size());
    for (int j = 1; j <= length; ++j) {
        engine::Node* cell = screen->GetWordCell(n - 1, j);
        engine::Node* bg = cell ? cell->getChildByName(fight::kCellBackground) : nullptr;
        engine::Node* letter = bg ? bg->getChildByName(fight::kCellLetter) : nullptr;
        CellLook look = CellLook::Empty;
        if (bg && bg->isVisible() && letter && letter->isVisible() && letter->getOpacity() > 0)
            look = letter->getOpacity() == 255 ? CellLook::Solid : CellLook::Faint;
        word.cells.push_back(look);
    }
    return word;
}

std::optional<bool> bonusStored(int n, std::string& why) {
    const sLevelData* level = levelWithWord(false, n, why);
    if (!level) return std::nullopt;
    std::vector<int> found;
    if (ILevelPart* progress = fight::LevelPart()) progress->getLevelOther(level->Id, found);
    return std::find(found.begin(), found.end(), n - 1) != found.end();
}

}  // namespace cli::probe
