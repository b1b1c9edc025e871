/*
 * Reaches the running game through its global objects, singletons and engine nodes, and turns what
 * it finds into plain names, numbers and messages for the caller. The one thing kept between calls
 * is the application object: the player, level table, windows and nodes are looked up again on
 * each call, so a result reflects that moment. Lookups run down chains of pointers that may be
 * null, and a break gives null, nullopt, an empty list, a fallback number or a text saying why.
 * Word picks flow from the current level's record through pickWords and ringButtonsFor to
 * ringPositionsFor, which matches letters to ring places. Board and bonus words are numbered from
 * 1 by callers but stored from 0 in the level's progress, so the code converts with n - 1.
 */
#include "cli/GameProbe.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <numeric>

#include "cli/PlayerJson.h"
#include "engine/app/Director.h"
#include "engine/res/ArmatureDataManager.h"
#include "engine/res/TextureCache.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextBMFont.h"
#include "engine/ui/TextField.h"
#include "engine/ui/Widget.h"
#include "game/app/AppDelegate.h"
#include "game/app/GameTeardown.h"
#include "game/app/IClientGlobal.h"
#include "game/core/EventDefine.h"
#include "game/data/IGameDataCenter.h"
#include "game/data/ILevelConfigLoader.h"
#include "game/entity/EntityDefine.h"
#include "game/entity/IContainer.h"
#include "game/entity/IEntitySystem.h"
#include "game/entity/ILevelPart.h"
#include "game/entity/IPackPart.h"
#include "game/entity/ISL_Object.h"
#include "game/fight/FightAccess.h"
#include "game/fight/FightInput.h"
#include "game/fight/FightUnitBase.h"
#include "game/fight/LevelBoard.h"
#include "game/fight/UI_FightBase.h"
#include "game/ui/FightLayout.h"
#include "game/ui/CommonTips.h"
#include "game/ui/ILayoutBase.h"
#include "game/ui/LayoutMgr.h"
#include "game/ui/UIBase.h"
#include "game/ui/UIMgr.h"
#include "game/ui/WindowTable.h"

namespace cli::probe {
namespace {

// Owns the application object from startGame to stopGame. It is null outside that span, which is
// why the background and foreground calls test it first.
std::unique_ptr<CAppDelegate> g_app;

// Null until the client global, its entity system and the main player all exist; callers use that
// null as the sign that no player is there yet.
ISL_Player* player() {
    IClientGlobal* global = GetClientGlobal();
    IEntitySystem* entities = global ? global->GetEntitySystem() : nullptr;
    return entities ? entities->GetMainPlayer() : nullptr;
}

// Depth-first search that tests a node before its children. A hidden node ends its whole branch,
// so a hit is visible along the path from the starting node down. The name must match exactly, and
// a null tag accepts every tag. A null start, such as no running scene, gives null.
engine::Node* seekVisible(engine::Node* node, const std::string& name, const int* tag) {
    if (!node || !node->isVisible()) return nullptr;
    if (node->getName() == name && (!tag || node->getTag() == *tag)) return node;
    for (engine::Node* child : node->getChildren())
        if (engine::Node* hit = seekVisible(child, name, tag)) return hit;
    return nullptr;
}

// The player's level progress, or null without a player or when the part does not have the
// ILevelPart interface. A dynamic_cast of a null part also gives null, so the part needs no test
// of its own.
ILevelPart* levelPart() {
    ISL_Player* p = player();
    return p ? dynamic_cast<ILevelPart*>(p->GetPart(PART_LEVEL)) : nullptr;
}

// The table of level records, or null while a link of the chain to it is absent. It does not
// depend on the player, so levels can be listed before one exists.
ILevelConfigLoader* levelTable() {
    IClientGlobal* global = GetClientGlobal();
    IGameDataCenter* data = global ? global->GetGameDataCenter() : nullptr;
    return data ? data->GetLevelConf() : nullptr;
}

// The cast gives null both when no layout has this name and when it is of another type, so callers
// have a single case to test.
CFightLayout* fightLayout() {
    return dynamic_cast<CFightLayout*>(CLayoutMgr::getInstance()->GetLayout("FightLayout"));
}

// The play screen while the play layout shows with a live puzzle.
CUI_FightBase* playScreen() {
    CFightLayout* layout = fightLayout();
    // The order matters: the layout must be known to exist before it is asked for its unit, and
    // the unit before its screen. A non-null result therefore also tells the caller that the
    // layout and its fight unit exist, which ringReady relies on.
    if (!layout || !layout->IsVisable() || !layout->GetFightUnit()) return nullptr;
    CUI_FightBase* screen = layout->GetFightUnit()->GetFightUI();
    return screen && screen->IsVisable() ? screen : nullptr;
}

// Climbs from the node to its scene. One hidden ancestor makes the answer false, and so does
// running out of parents without meeting a Scene, so a node detached from the scene tree does not
// count as visible. A null node gives false.
bool visibleInScene(engine::Node* node) {
    for (; node; node = node->getParent()) {
        if (!node->isVisible()) return false;
        if (dynamic_cast<engine::Scene*>(node)) return true;
    }
    return false;
}

// Gives a position only for a node that is shown, so that a caller does not aim a touch at
// something hidden or detached.
std::optional<std::pair<float, float>> worldCentre(engine::Node* node) {
    if (!node || !visibleInScene(node)) return std::nullopt;
    const engine::Vec2 at = fight::WorldCentre(node);
    return std::make_pair(at.x, at.y);
}

}  // namespace

// The context attributes are set before the launch call, whose result is passed on. The object
// stays in g_app even when the launch returns false, so stopGame is still what releases it.
bool startGame() {
    g_app = std::make_unique<CAppDelegate>();
    g_app->initGLContextAttrs();
    return g_app->applicationDidFinishLaunching();
}

void stopGame() {
    // The game state is ended while the application object still exists; only then is the object
    // destroyed.
    EndGameProcessState();
    g_app.reset();
}

void finishAsyncLoads() {
    engine::TextureCache::getInstance().waitForAsyncLoads();
    engine::ArmatureDataManager::getInstance().waitForAsyncLoads();
}

bool isUnbuiltWindow(const std::string& name) {
    const sWindowInfo* info = FindWindowInfo(name);
    // A name that is not in the window table gives false, not true: only a table entry without a
    // create function counts as unbuilt.
    return info && !info->pfnCreate;
}

void enterBackground() {
    if (g_app) g_app->applicationDidEnterBackground();
}

void enterForeground() {
    if (g_app) g_app->applicationWillEnterForeground();
}

engine::Node* findVisibleNode(const std::string& name) {
    engine::Node* from = engine::Director::getInstance().getRunningScene();
    std::string rest = name;
    const size_t slash = rest.find('/');
    // A slash at the very start does not name a window, so such a text is sought whole. Otherwise
    // the text before the first slash is the window and the search starts at its root:
    // "UI_Fight_Level/Bt_Home" looks for "Bt_Home" in UI_Fight_Level.
    if (slash != std::string::npos && slash > 0) {
        CUIBase* wnd = CUIMgr::getInstance()->GetWnd(rest.substr(0, slash));
        if (!wnd || !wnd->IsVisable()) return nullptr;
        from = wnd->GetRootNode();
        rest = rest.substr(slash + 1);
    }
    const size_t at = rest.rfind('@');
    // The last '@' splits off a tag only with text on both sides. For "Bt_Level@12" it is at index
    // 8, giving the name "Bt_Level" and the tag 12.
    if (at != std::string::npos && at > 0 && at + 1 < rest.size()) {
        char* end = nullptr;
        const long tag = std::strtol(rest.c_str() + at + 1, &end, 10);
        // The rest must be a whole number that fits an int. Otherwise, as with "Row@x", the '@' is
        // taken as part of the node's name and the full text is sought below.
        if (*end == '\0' && tag >= INT32_MIN && tag <= INT32_MAX) {
            const int wanted = static_cast<int>(tag);
            return seekVisible(from, rest.substr(0, at), &wanted);
        }
    }
    return seekVisible(from, rest, nullptr);
}

std::string showWindow(const std::string& name, int param) {
    // Tested before GetWnd so that a window without a create function gets its own message instead
    // of the one about a missing layout.
    if (isUnbuiltWindow(name)) return "window '" + name + "' does not exist yet";
    CUIBase* wnd = CUIMgr::getInstance()->GetWnd(name);
    if (!wnd) return "no window '" + name + "' (its layout is not created)";
    // Lives on the stack, so the pointer handed to Show is valid only until this function returns.
    sCommonTips tips;
    tips.param = param;
    if (!wnd->Show(windowTakesNumber(name) ? &tips : nullptr, 0)) return "window '" + name + "' cannot load its layout";
    return "";
}

// A window added here receives an sCommonTips from showWindow, so its Show must read that type of
// record; other windows get null.
bool windowTakesNumber(const std::string& name) { return name == "UI_Fight_Level" || name == "UI_Common_HowToPlay"; }

std::string hideWindow(const std::string& name) {
    CUIBase* wnd = CUIMgr::getInstance()->GetWnd(name);
    if (!wnd) return "no window '" + name + "'";
    if (!wnd->IsVisable()) return "window '" + name + "' is not shown";
    wnd->Hide();
    return "";
}

std::string typeInto(const std::string& name, const std::string& text) {
    // A node that is not found and a node of another type both end as null here, hence one message
    // for both.
    auto* field = dynamic_cast<engine::ui::TextField*>(findVisibleNode(name));
    if (!field) return "no visible text field '" + name + "'";
    field->attachWithIME();
    field->insertText(text);
    field->detachWithIME();
    return "";
}

// Tries the text-bearing types in turn. A null node fails each cast and gives nullopt, which
// differs from the empty string of a widget that has no text at the moment.
std::optional<std::string> textOf(engine::Node* node) {
    if (auto* text = dynamic_cast<engine::ui::Text*>(node)) return text->getString();
    if (auto* bm = dynamic_cast<engine::ui::TextBMFont*>(node)) return bm->getString();
    if (auto* field = dynamic_cast<engine::ui::TextField*>(node)) return field->getString();
    if (auto* button = dynamic_cast<engine::ui::Button*>(node)) return button->getTitleText();
    return std::nullopt;
}

// Windows are looked up before layouts, so a window wins if both have the name. The optional
// separates "exists but hidden" (false) from "no such name" (nullopt).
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
    // The index in the result is the property id, so entry PROP_CUR_LEVEL is the current level.
    for (int id = 0; id < PROP_COUNT; ++id) props.push_back(p->GetNumProp(id));
    return props;
}

// Nullopt means the main container could not be reached; a player without coins gives 0 instead.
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
    // Starts at 0 because ringPositionsFor writes it only when a letter finds no place.
    size_t missing = 0;
    std::vector<int> positions = ringPositionsFor(word, config->topic, &missing);
    if (positions.empty()) {
        // With the word "ABB" and a ring of A, B, A, missing is 2 and the message names 'B': the
        // letter is on the ring, but its one place is already used.
        why = "the ring of level " + std::to_string(level) + " has no free '" + word.substr(missing, 1) + "'";
        return {};
    }
    std::vector<std::string> buttons;
    // This p is a ring position and hides the player pointer of the same name. The buttons keep
    // the order of the word's letters, which is the order to drag across them.
    for (int p : positions) buttons.push_back(fight::ringButtonName(static_cast<size_t>(p)));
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
    // Callers index the list with n - 1 after a non-null result, and this range check is what
    // makes that valid. With 5 words, 1 to 5 pass, while 0 and 6 set why.
    if (n >= 1 && n <= static_cast<int>(list.size())) return level;
    why = std::string("there is no ") + (board ? "board" : "bonus") + " word " + std::to_string(n) + " on level " +
          std::to_string(level->Id) + " (it has " + std::to_string(list.size()) + ")";
    return nullptr;
}

// The index of the level's first coin word that is on its board, or -1.
int firstCoinWord(const sLevelData& level) {
    for (const auto& entry : level.winAnswer)
        if (entry.first >= 0 && entry.first < static_cast<int>(level.answer.size())) return entry.first;
    return -1;
}

// Bonus words count as well as board words, so a word picked as wrong is in neither list.
bool isLevelWord(const sLevelData& level, const std::string& text) {
    return std::find(level.answer.begin(), level.answer.end(), text) != level.answer.end() ||
           std::find(level.bonusAnswer.begin(), level.bonusAnswer.end(), text) != level.bonusAnswer.end();
}

// Ring positions 0 .. n - 1 of the ring, in the first order (lexicographic over
// the positions) whose letters spell no level word; empty when every order does.
std::vector<std::string> wrongWord(const sLevelData& level, int n) {
    // Needs 0 <= n <= ring size, as order is indexed up to n - 1 and reversed from n on; pickWords
    // checks this before the call.
    const int ring = static_cast<int>(level.topic.size());
    std::vector<int> order(static_cast<size_t>(ring));
    // Starting from the ascending order is what lets next_permutation run through every order
    // before it returns false.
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

// Each pick except Wrong first collects words, which the end of the function turns into buttons.
// Every empty result comes with why set, either here or by the helper that failed.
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
            // Fills found with 0-based board indexes. Without level progress it stays empty, and
            // every board word then counts as left.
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
        case WordPick::BoardCoin: {
            const int k = firstCoinWord(*level);
            if (k < 0) {
                why = "no board word" + where + " is a coin word";
                return {};
            }
            words.push_back(level->answer[static_cast<size_t>(k)]);
            break;
        }
        case WordPick::Wrong: {
            // Zero asks for the length of board word 1: if that is "CAT", n becomes 3. On a level
            // without board words n stays 0 and the range check below refuses it.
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
            // Returns at once because the buttons are already chosen; the other picks still have
            // to be matched to the ring.
            return {buttons};
        }
    }
    std::vector<std::vector<std::string>> drags;
    for (const auto& word : words) {
        auto buttons = ringButtonsFor(word, why);
        // One word that the ring cannot spell empties the whole result, so the caller gets no
        // partial list; ringButtonsFor has already set why.
        if (buttons.empty()) return {};
        drags.push_back(std::move(buttons));
    }
    return drags;
}

// Takes the levels in the order the table lists them and stops at the first hit. Only the Bonus
// pick reads n: with bonus counts 1, 3 and 5 and n = 3, the second level is returned.
int findLevel(LevelPick pick, int n) {
    IClientGlobal* global = GetClientGlobal();
    IGameDataCenter* data = global ? global->GetGameDataCenter() : nullptr;
    ILevelConfigLoader* levels = data ? data->GetLevelConf() : nullptr;
    if (!levels) return 0;
    std::vector<int> ids;
    levels->GetAllLevelInfo(ids);
    for (int id : ids) {
        const sLevelData* level = levels->GetLevelConfig(id);
        // An id without a record is skipped, so one gap does not end the search.
        if (!level) continue;
        bool hit = false;
        switch (pick) {
            case LevelPick::Prize: hit = !level->reward.empty(); break;
            case LevelPick::Coin: hit = firstCoinWord(*level) >= 0; break;
            case LevelPick::Bonus: hit = static_cast<int>(level->bonusAnswer.size()) >= n; break;
        }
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
    // Checked before the property is written, so a refused level leaves the current level as it
    // was.
    if (!fight::LevelConfig(level)) {
        why = "level " + std::to_string(level) + " is not in the level table";
        return false;
    }
    // Must come before both paths below, because each starts whatever level is current at that
    // time.
    fight::SetProp(PROP_CUR_LEVEL, level);
    if (!play->IsVisable()) {
        // From the home screen: play starts, and its unit starts the current level.
        play->Show(nullptr, 0);
        return true;
    }
    // The play layout is already up, so it is not shown again; the event has the running puzzle
    // change to the level just stored.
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
    // Progress holds 0-based indexes, so board word 3 is looked for as 2.
    word.stored = std::find(found.begin(), found.end(), n - 1) != found.end();
    const int length = static_cast<int>(level->answer[static_cast<size_t>(n - 1)].size());
    for (int j = 1; j <= length; ++j) {
        // The word index passed here counts from 0 but the cell index from 1, so the first letter
        // of board word 1 is cell (0, 1).
        engine::Node* cell = screen->GetWordCell(n - 1, j);
        engine::Node* bg = cell ? cell->getChildByName(fight::kCellBackground) : nullptr;
        engine::Node* letter = bg ? bg->getChildByName(fight::kCellLetter) : nullptr;
        CellLook look = CellLook::Empty;
        // A letter counts only when its background and itself are visible and its opacity is above
        // 0. Opacity 255 is then Solid and 1 to 254 is Faint, so 128 reads as a hint. A missing
        // node leaves the cell Empty, which keeps one entry per letter.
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
    // Bonus words have their own list in the progress, separate from the board words boardWord
    // reads. Without progress the list stays empty and the answer is false, not nullopt.
    if (ILevelPart* progress = fight::LevelPart()) progress->getLevelOther(level->Id, found);
    return std::find(found.begin(), found.end(), n - 1) != found.end();
}

std::vector<int> ringPositionsFor(const std::string& word, const std::vector<std::string>& ring, size_t* missing) {
    // Each letter of the word takes the first ring position with that letter not
    // used yet: the same choice a player makes, and any choice spells the word.
    std::vector<bool> used(ring.size(), false);
    std::vector<int> positions;
    for (size_t i = 0; i < word.size(); ++i) {
        size_t p = 0;
        while (p < ring.size() && (used[p] || ring[p] != std::string(1, word[i]))) ++p;
        // No free place is left for this letter. The places found so far are dropped, so a result
        // is either complete or empty.
        if (p == ring.size()) {
            if (missing) *missing = i;
            return {};
        }
        // Marks the place as taken so that a repeated letter needs a second one: "ABA" on a ring
        // of A, B, A gives 0, 1, 2.
        used[p] = true;
        positions.push_back(static_cast<int>(p));
    }
    return positions;
}

std::optional<LevelWords> currentLevelWords() {
    ISL_Player* p = player();
    ILevelConfigLoader* table = levelTable();
    if (!p || !table) return std::nullopt;
    const sLevelData* config = table->GetLevelConfig(p->GetNumProp(PROP_CUR_LEVEL));
    if (!config) return std::nullopt;
    // The fields are filled by position, so this order must match the members of LevelWords. The
    // lists are copies and do not depend on the table afterwards.
    return LevelWords{config->Id, config->topic, config->answer, config->bonusAnswer};
}

std::vector<int> levelNumbers() {
    std::vector<int> ids;
    if (ILevelConfigLoader* table = levelTable()) table->GetAllLevelInfo(ids);
    return ids;
}

int levelState(int level) {
    ILevelPart* part = levelPart();
    // Without level progress the result is -1, which lies outside the states 0 to 2.
    return part ? static_cast<int>(part->getLevelState(level)) : -1;
}

std::vector<int> foundBoardWords(int level) {
    std::vector<int> found;
    if (ILevelPart* part = levelPart()) part->getLevelFinsh(level, found);
    return found;
}

std::vector<int> foundBonusWords(int level) {
    std::vector<int> found;
    if (ILevelPart* part = levelPart()) part->getLevelOther(level, found);
    return found;
}

int pendingBonusWords() {
    ILevelPart* part = levelPart();
    // Zero stands both for nothing pending and for no level progress.
    return part ? part->getNumOfOthers() : 0;
}

// Goes from the cheap tests to the costly one: screen, input, ring panel and shade first, and only
// then the walk over all nodes of the ring.
bool ringReady() {
    CUI_FightBase* screen = playScreen();
    // The layout and its unit can be used here without a test because playScreen returns a screen
    // only when both exist.
    CFightInput* input = screen ? fightLayout()->GetFightUnit()->GetInput() : nullptr;
    if (!input || !input->IsActive()) return false;
    engine::Node* ring = screen->GetNode("panelOperate");
    if (!ring || !visibleInScene(ring)) return false;
    // While the shade panel is visible the ring counts as not ready, even if its letters are at
    // rest.
    if (engine::Node* shade = screen->GetNode("Panel_Shadow"); shade && shade->isVisible()) return false;
    // The letters fly to their places at every level start and shuffle.
    std::vector<engine::Node*> walk{ring};
    while (!walk.empty()) {
        engine::Node* node = walk.back();
        walk.pop_back();
        // One running action on the panel or anything below it is enough for a no. Hidden nodes
        // are walked too, so their actions also count.
        if (node->getNumberOfRunningActions() > 0) return false;
        for (engine::Node* child : node->getChildren()) walk.push_back(child);
    }
    return true;
}

std::optional<std::pair<float, float>> ringButtonCentre(int position) {
    CUI_FightBase* screen = playScreen();
    engine::Node* ring = screen ? screen->GetNode("panelOperate") : nullptr;
    // The button is sought below the ring panel, not in the whole screen. A missing screen, panel
    // or button arrives as null and gives nullopt.
    return worldCentre(ring ? CUIBase::SeekNodeFromRootNode(ring, fight::ringButtonName(position)) : nullptr);
}

std::optional<std::pair<float, float>> ringCentre() {
    CUI_FightBase* screen = playScreen();
    return worldCentre(screen ? screen->GetNode("panelOperate") : nullptr);
}

std::vector<std::string> blockingWindows() {
    std::vector<std::string> names;
    for (const std::string& name : visibleWindows()) {
        if (name == "UI_FightBase" || name == "UI_Fight_Guide" || name == "UI_Fight_Tips") continue;
        names.push_back(name);
    }
    return names;
}

engine::Node* windowWidget(const std::string& window, const std::string& widget) {
    CUIBase* wnd = CUIMgr::getInstance()->GetWnd(window);
    if (!wnd || !wnd->IsVisable() || !wnd->GetRootNode()) return nullptr;
    engine::Node* node = CUIBase::SeekNodeFromRootNode(wnd->GetRootNode(), widget);
    // Only the one node the seek returns is tested; if that one is hidden, the result is null and
    // no further node of the name is tried.
    return node && visibleInScene(node) ? node : nullptr;
}

bool takesTouches(engine::Node* node) {
    auto* widget = dynamic_cast<engine::ui::Widget*>(node);
    return widget && widget->isTouchEnabled();
}

void showPlayLayout() {
    if (ILayoutBase* play = CLayoutMgr::getInstance()->GetLayout("FightLayout")) play->Show(nullptr, 0);
}

bool homeShows() {
    ILayoutBase* home = CLayoutMgr::getInstance()->GetLayout("MainLayout");
    return home && home->IsVisable();
}

nlohmann::json playerState() {
    ISL_Player* p = player();
    // A null pointer converts to a JSON null, which callers can tell from an object.
    if (!p) return nullptr;
    const std::vector<int> ids = levelNumbers();
    // playerJson takes the level numbers as a set, which sorts them and drops repeats.
    return playerJson(*p, std::set<int>(ids.begin(), ids.end()));
}

}  // namespace cli::probe
