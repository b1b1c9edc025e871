#include "cli/Autoplay.h"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "cli/GameProbe.h"
#include "cli/ScriptRunner.h"
#include "engine/scene/Node.h"
#include "game/entity/EntityDefine.h"
#include "game/platform/HostBridge.h"

namespace cli {
namespace {

constexpr int kRestartEvery = 50;     // levels between two restart checks
constexpr int kBonusPerLevel = 2;     // bonus words spelled on each level
constexpr double kStuckSeconds = 120;  // game time a step may take before the run gives up
constexpr double kTapInterval = 0.5;  // a player taps a window's button again after this
constexpr double kUnknownWindowSeconds = 20;  // an unknown window may close itself meanwhile
constexpr long long kWordPause = 12;  // frames between two words

// What closes or answers each window that can open during play: the first of
// its buttons that shows and takes touches is tapped. A window with no buttons
// here closes itself (the reward popup, the loading curtain) or waits for the
// game (the spin while its reels roll).
const std::map<std::string, std::vector<std::string>>& windowButtons() {
    static const std::map<std::string, std::vector<std::string>> table = {
        {"UI_Fight_Pass", {"Bt_continue"}},
        {"UI_Common_Spin", {"Bt_Go"}},
        {"UI_CommonRewardTips", {}},
        {"UI_Fight_PrizeBox", {"Bt_Collect", "Bt_Esc"}},
        {"UI_Fight_BonusWords", {"Bt_Close", "Bt_OK"}},
        {"UI_Fight_Meaning", {"Panel_Meaning"}},
        {"UI_Common_HowToPlay", {"Bt_Close"}},
        {"UI_Com_NewPackage", {"BtClose"}},
        {"UI_Com_Tips", {"BtClose"}},
        {"UI_Com_Rate", {"BtClose"}},
        {"UI_Com_Shop", {"BtClose"}},
        {"UI_Com_Setting", {"BtClose"}},
        {"UI_Com_Huoyue", {"BtClose"}},
        {"UI_Com_FbInfo", {"Bt_Close"}},
        {"UI_Fight_Menu", {"Bt_Close"}},
        {"UI_Fight_Level", {"Bt_Return"}},
        {"UI_Fight_Chapter", {"Bt_Return"}},
        {"UI_Com_Loading", {}},
        {"UI_Com_NetLoding", {}},
    };
    return table;
}

Json toJson(const nlohmann::json& value) { return Json::parse(value.dump()); }

bool contains(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

engine::Vec2 centreOf(engine::Node* node) {
    const auto& size = node->getContentSize();
    return node->convertToWorldSpace(engine::Vec2(size.width / 2, size.height / 2));
}

class Autoplayer {
public:
    explicit Autoplayer(ScriptRunner& runner) : r_(runner) {}

    void run(const AutoplayRequest& request) {
        const auto wallStart = std::chrono::steady_clock::now();
        const double gameStart = r_.elapsedSeconds();
        login();
        settle([] { return probe::ringReady(); }, "the play screen to take words");
        std::vector<int> targets = plan(request);
        long long played = 0;
        int restarts = 0;
        for (int level : targets) {
            if (request.spread && probe::currentLevelWords() && probe::currentLevelWords()->level != level) {
                std::string why;
                if (!probe::enterLevel(level, why))
                    throw ScriptError{"autoplay: cannot enter level " + std::to_string(level) + ": " + why};
                settle([level] { return probe::ringReady() && probe::currentLevelWords() && probe::currentLevelWords()->level == level; },
                       "level " + std::to_string(level) + " to start from the level list");
            }
            playLevel(level == targets.back() && level == lastLevel());
            ++played;
            if (played % kRestartEvery == 0 || played == static_cast<long long>(targets.size())) {
                restartCheck(played);
                ++restarts;
            }
        }
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count();
        Json line = {{"type", "autoplay"},
                     {"played", played},
                     {"restarts", restarts},
                     {"level", currentLevelNumber()},
                     {"coins", probe::coins().value_or(0)},
                     {"gameSeconds", std::round((r_.elapsedSeconds() - gameStart) * 10) / 10},
                     {"wallSeconds", std::round(wall * 1000) / 1000},
                     {"levelsPerSecond", wall > 0 ? std::round(played / wall * 10) / 10 : 0.0}};
        r_.print(line);
    }

private:
    // ---- Which levels -----------------------------------------------------------

    int lastLevel() const {
        const std::vector<int> ids = probe::levelNumbers();
        return ids.empty() ? 0 : ids.back();
    }

    int currentLevelNumber() const {
        auto props = probe::playerProps();
        return props ? (*props)[PROP_CUR_LEVEL] : 0;
    }

    std::vector<int> plan(const AutoplayRequest& request) const {
        const std::vector<int> ids = probe::levelNumbers();
        const int current = currentLevelNumber();
        auto from = std::find(ids.begin(), ids.end(), current);
        if (from == ids.end()) throw ScriptError{"autoplay: level " + std::to_string(current) + " is not in the level table"};
        std::vector<int> rest(from, ids.end());
        long long n = request.all ? static_cast<long long>(rest.size()) : request.levels;
        n = std::min<long long>(n, static_cast<long long>(rest.size()));
        std::vector<int> targets;
        if (!request.spread || n <= 1) {
            targets.assign(rest.begin(), rest.begin() + n);
            return targets;
        }
        // Evenly from the current level to the last one, both included.
        for (long long k = 0; k < n; ++k) {
            const size_t index = static_cast<size_t>(k * static_cast<long long>(rest.size() - 1) / (n - 1));
            if (targets.empty() || targets.back() != rest[index]) targets.push_back(rest[index]);
        }
        return targets;
    }

    // ---- Time and windows -------------------------------------------------------

    void login() {
        if (probe::playerProps()) return;
        // The host answers the login as the phone's host would.
        loginCallback();
        settle([] { return probe::playerProps().has_value(); }, "the player to log in");
    }

    void tap(engine::Node* node) { r_.touchPoints({centreOf(node)}); }

    // Taps what a player taps to get past the windows that are open; true while
    // one of them still stands in the way of play.
    bool answerWindows() {
        std::vector<std::string> open = probe::blockingWindows();
        open.erase(std::remove(open.begin(), open.end(), "UI_Main"), open.end());
        const double now = r_.elapsedSeconds();
        for (auto it = firstSeen_.begin(); it != firstSeen_.end();) {
            it = std::find(open.begin(), open.end(), it->first) == open.end() ? firstSeen_.erase(it) : std::next(it);
        }
        for (const std::string& window : open) {
            firstSeen_.emplace(window, now);
            auto entry = windowButtons().find(window);
            if (entry == windowButtons().end()) {
                if (now - firstSeen_[window] > kUnknownWindowSeconds)
                    throw ScriptError{"autoplay: window '" + window + "' stays open and autoplay knows no way to close it"};
                continue;
            }
            if (now - lastTap_[window] < kTapInterval) continue;
            for (const std::string& button : entry->second) {
                engine::Node* node = probe::windowWidget(window, button);
                if (!node || !probe::takesTouches(node)) continue;
                lastTap_[window] = now;
                tap(node);
                break;
            }
        }
        return !open.empty();
    }

    // From the home screen into play, as its start button does.
    void leaveHome() {
        if (probe::isUnbuiltWindow("UI_Main")) {
            probe::showPlayLayout();
            return;
        }
        engine::Node* start = probe::windowWidget("UI_Main", "btStar");
        const double now = r_.elapsedSeconds();
        if (start && probe::takesTouches(start) && now - lastTap_["UI_Main"] >= kTapInterval) {
            lastTap_["UI_Main"] = now;
            tap(start);
        }
    }

    // Runs frames, answering windows, until done() holds with no window in the
    // way; a script error naming what did not happen when it takes too long.
    void settle(const std::function<bool()>& done, const std::string& what, bool fromHome = true) {
        const double start = r_.elapsedSeconds();
        for (long long frame = 0;; ++frame) {
            const bool blocked = answerWindows();
            if (!blocked && done()) return;
            if (!blocked && fromHome && probe::homeShows()) leaveHome();
            if (r_.elapsedSeconds() - start > kStuckSeconds || frame > static_cast<long long>(kStuckSeconds * 60)) {
                std::string windows;
                for (const std::string& w : probe::visibleWindows()) windows += (windows.empty() ? "" : ", ") + w;
                throw ScriptError{"autoplay: on level " + std::to_string(currentLevelNumber()) + ", waited " +
                                  std::to_string(static_cast<int>(kStuckSeconds)) + " s for " + what +
                                  "; windows open: " + (windows.empty() ? "none" : windows)};
            }
            r_.runFrames(1);
        }
    }

    // ---- Spelling ---------------------------------------------------------------

    // A finger's path: down on the first letter, through a point inside the ring
    // between two letters (where no letter is), onto the next, up on the last.
    void drag(const std::vector<int>& positions) {
        const auto centre = probe::ringCentre();
        std::vector<engine::Vec2> points;
        for (int p : positions) {
            const auto at = probe::ringButtonCentre(p);
            if (!at || !centre) throw ScriptError{"autoplay: ring letter " + std::to_string(p + 1) + " is not on screen"};
            const engine::Vec2 here(at->first, at->second);
            if (!points.empty()) {
                const engine::Vec2 last = points.back();
                const engine::Vec2 mid((last.x + here.x) / 2, (last.y + here.y) / 2);
                points.emplace_back(mid.x + (centre->first - mid.x) * 0.5f, mid.y + (centre->second - mid.y) * 0.5f);
            }
            points.push_back(here);
        }
        r_.touchPoints(points);
    }

    struct Books {
        std::vector<int> board, bonus;
        int bonusFound = 0;
        size_t sounds = 0;
    };

    Books books(int level) const {
        auto props = probe::playerProps();
        return {probe::foundBoardWords(level), probe::foundBonusWords(level), props ? (*props)[PROP_BONUS_FOUND] : 0,
                r_.sounds().size()};
    }

    bool soundSince(size_t from, const std::string& file) const {
        const auto& sounds = r_.sounds();
        for (size_t i = from; i < sounds.size(); ++i)
            if (sounds[i].file == file) return true;
        return false;
    }

    enum class Kind { Board, Bonus, Wrong };
    struct Word {
        Kind kind;
        std::string text;
        int index;  // in the board or bonus list
    };

    static const char* kindName(Kind kind) {
        return kind == Kind::Board ? "board word" : kind == Kind::Bonus ? "bonus word" : "not a word";
    }

    void spell(int level, const Word& word, const std::vector<std::string>& ring) {
        settle([] { return probe::ringReady(); }, "the ring to take '" + word.text + "'");
        const std::vector<int> positions = probe::ringPositionsFor(word.text, ring);
        if (positions.empty())
            throw ScriptError{"autoplay: level " + std::to_string(level) + ": the ring cannot spell '" + word.text + "'"};
        const Books before = books(level);
        drag(positions);
        const Books after = books(level);
        bool good = false;
        switch (word.kind) {
            case Kind::Board:
                good = contains(after.board, word.index) && after.board.size() == before.board.size() + 1 &&
                       after.bonus == before.bonus && soundSince(before.sounds, "wright.mp3");
                break;
            case Kind::Bonus:
                good = contains(after.bonus, word.index) && after.bonus.size() == before.bonus.size() + 1 &&
                       after.bonusFound == before.bonusFound + 1 && after.board == before.board &&
                       soundSince(before.sounds, "wright.mp3");
                break;
            case Kind::Wrong:
                good = after.board == before.board && after.bonus == before.bonus &&
                       after.bonusFound == before.bonusFound && soundSince(before.sounds, "wrong.mp3");
                break;
        }
        if (!good) {
            std::vector<std::string> sounds;
            for (size_t i = before.sounds; i < r_.sounds().size(); ++i) sounds.push_back(r_.sounds()[i].file);
            throw ExpectFailed{Json{{"level", level}, {"word", word.text}, {"judged", kindName(word.kind)}},
                               Json{{"level", level},
                                    {"word", word.text},
                                    {"board", after.board},
                                    {"bonus", after.bonus},
                                    {"bonusFound", after.bonusFound},
                                    {"sounds", sounds}}};
        }
        r_.runFrames(kWordPause);
    }

    // The first letters of the ring, in an order that is no word of the level.
    static std::optional<std::string> wrongWord(const probe::LevelWords& words) {
        auto isLevelWord = [&](const std::string& text) {
            return std::find(words.board.begin(), words.board.end(), text) != words.board.end() ||
                   std::find(words.bonus.begin(), words.bonus.end(), text) != words.bonus.end();
        };
        const size_t n = words.ring.size();
        for (size_t a = 0; a < n; ++a)
            for (size_t b = 0; b < n; ++b) {
                if (b == a) continue;
                std::string two = words.ring[a] + words.ring[b];
                if (!isLevelWord(two)) return two;
                for (size_t c = 0; c < n; ++c) {
                    if (c == a || c == b) continue;
                    std::string three = two + words.ring[c];
                    if (!isLevelWord(three)) return three;
                }
            }
        return std::nullopt;
    }

    // ---- A level ----------------------------------------------------------------

    void playLevel(bool last) {
        settle([] { return probe::ringReady(); }, "the play screen to take words");
        cashPrizeBox();
        const auto words = probe::currentLevelWords();
        if (!words) throw ScriptError{"autoplay: level " + std::to_string(currentLevelNumber()) + " has no record"};
        const int level = words->level;
        const long long coinsBefore = probe::coins().value_or(0);

        std::vector<Word> board, extra;
        const std::vector<int> found = probe::foundBoardWords(level);
        for (size_t k = 0; k < words->board.size(); ++k)
            if (!contains(found, static_cast<int>(k))) board.push_back({Kind::Board, words->board[k], static_cast<int>(k)});
        if (auto wrong = wrongWord(*words)) extra.push_back({Kind::Wrong, *wrong, -1});
        const std::vector<int> foundBonus = probe::foundBonusWords(level);
        for (size_t b = 0; b < words->bonus.size() && extra.size() < 1 + kBonusPerLevel; ++b)
            if (!contains(foundBonus, static_cast<int>(b))) extra.push_back({Kind::Bonus, words->bonus[b], static_cast<int>(b)});
        // The first board word, then the others, then the rest of the board: the
        // last word spelled completes the level.
        std::vector<Word> order;
        if (board.size() > 1) order.push_back(board.front());
        order.insert(order.end(), extra.begin(), extra.end());
        order.insert(order.end(), board.begin() + (board.size() > 1 ? 1 : 0), board.end());
        for (const Word& word : order) spell(level, word, words->ring);

        if (last) {
            // Past the last level the game goes home and round to level one.
            settle([] { return probe::homeShows(); }, "the game to go home after the last level", false);
        } else {
            settle([level] { return probe::ringReady() && probe::currentLevelWords() && probe::currentLevelWords()->level != level; },
                   "level " + std::to_string(level) + " to be passed and the next to start");
        }
        const long long coinsAfter = probe::coins().value_or(0);
        const std::vector<int> left = probe::foundBoardWords(level);
        if (probe::levelState(level) != 2 || !left.empty() || coinsAfter < coinsBefore)
            throw ExpectFailed{Json{{"level", level}, {"state", 2}, {"found", Json::array()}, {"coins", ">= " + std::to_string(coinsBefore)}},
                               Json{{"level", level}, {"state", probe::levelState(level)}, {"found", left}, {"coins", coinsAfter}}};
        checkBonusBooks(level);
    }

    // Found bonus words wait for the prize box until it pays them, ten at a time.
    void checkBonusBooks(int level) {
        auto props = probe::playerProps();
        if (!props) return;
        const int paid = (*props)[PROP_BONUS_COLLECTED], found = (*props)[PROP_BONUS_FOUND];
        const int pending = probe::pendingBonusWords();
        if (paid % 10 != 0 || paid > found || found - paid != pending)
            throw ExpectFailed{Json{{"level", level}, {"bonus", "paid a multiple of 10, found - paid waiting"}},
                               Json{{"level", level}, {"paid", paid}, {"found", found}, {"waiting", pending}}};
    }

    // The coins of bonus-word records first .. first + 9 (container 1).
    static long long recordCoins(const nlohmann::json& state, int first) {
        long long sum = 0;
        for (const auto& goods : state["goods"])
            if (goods["container"] == 1 && goods["id"] >= first && goods["id"] < first + 10) sum += goods["count"].get<long long>();
        return sum;
    }

    void cashPrizeBox() {
        if (probe::pendingBonusWords() < 10) return;
        auto props = probe::playerProps();
        const int paid = (*props)[PROP_BONUS_COLLECTED];
        const long long coins = probe::coins().value_or(0);
        const long long due = recordCoins(probe::playerState(), paid + 1);
        engine::Node* button = probe::windowWidget("UI_FightBase", "Bt_Prize");
        if (!button) throw ScriptError{"autoplay: ten bonus words wait and the prize box button is not on screen"};
        tap(button);
        settle([paid] {
                   auto now = probe::playerProps();
                   return now && (*now)[PROP_BONUS_COLLECTED] == paid + 10 && probe::ringReady();
               },
               "the prize box to pay ten bonus words");
        const long long now = probe::coins().value_or(0);
        if (now != coins + due)
            throw ExpectFailed{Json{{"prizeBox", "pays its ten words"}, {"coins", coins + due}},
                               Json{{"prizeBox", "paid"}, {"coins", now}}};
    }

    // ---- Restart ----------------------------------------------------------------

    // The save record keeps the found words of 30 levels (the current one first,
    // then those with words, then the lowest numbers), so a passed level may come
    // back with fewer found bonus words than it had: a replay would take them as
    // new. Each passed level's bonus list is checked to be what it was or a part
    // of it, then set aside so the rest compares whole. Returns the first level
    // that came back with a bonus word it did not have, or "".
    static std::string setAsideKeptElsewhere(nlohmann::json& before, nlohmann::json& after) {
        const int current = before["props"][PROP_CUR_LEVEL].get<int>();
        std::map<int, nlohmann::json*> had;
        for (auto& entry : before["levels"]) had[entry["level"].get<int>()] = &entry;
        for (auto& entry : after["levels"]) {
            const int level = entry["level"].get<int>();
            auto it = had.find(level);
            if (it == had.end() || level == current || entry["state"] != 2 || (*it->second)["state"] != 2) continue;
            const std::vector<int> was = (*it->second)["bonus"].get<std::vector<int>>();
            for (int index : entry["bonus"].get<std::vector<int>>())
                if (!contains(was, index)) return std::to_string(level);
            entry.erase("bonus");
            it->second->erase("bonus");
        }
        return "";
    }

    void restartCheck(long long played) {
        settle([] { return probe::ringReady() || probe::homeShows(); }, "a quiet moment to restart", false);
        nlohmann::json before = probe::playerState();
        r_.restart();
        login();
        nlohmann::json after = probe::playerState();
        // Past the last level the game sets the current level back to 1 without
        // saving; a restart there reads the level past the last one, which sends
        // the player home and back to level 1 again: the same place.
        if (before["props"][PROP_CUR_LEVEL] == 1 && after["props"][PROP_CUR_LEVEL] == lastLevel() + 1)
            after["props"][PROP_CUR_LEVEL] = 1;
        // A login on a new day renews the daily tasks and their boxes (and, on a
        // new week, the week's counter): the game's own reset day says so.
        if (after["props"][PROP_DAILY_RESET_DAY] > before["props"][PROP_DAILY_RESET_DAY]) {
            for (nlohmann::json* state : {&before, &after}) {
                for (int prop : {PROP_DAILY_RESET_DAY, PROP_WEEK_END_DAY, PROP_WEEK_COUNTER}) (*state)["props"][prop] = 0;
                state->erase("achievements");
                state->erase("boxes");
            }
        }
        std::string dropped = setAsideKeptElsewhere(before, after);
        if (!dropped.empty())
            throw ExpectFailed{Json{{"restart", "a passed level keeps the bonus words it had or fewer"}},
                               Json{{"restart", "changed"}, {"level", dropped}}};
        if (before != after)
            throw ExpectFailed{Json{{"restart", "the player comes back as it was"}},
                               Json{{"restart", "changed"}, {"patch", toJson(nlohmann::json::diff(before, after))}}};
        r_.print(Json{{"type", "autoplay"},
                      {"played", played},
                      {"level", currentLevelNumber()},
                      {"coins", probe::coins().value_or(0)},
                      {"restart", "the same player came back"}});
    }

    ScriptRunner& r_;
    std::map<std::string, double> firstSeen_;  // window -> game time it was first seen open
    std::map<std::string, double> lastTap_;    // window -> game time of the last tap on it
};

}  // namespace

void runAutoplay(ScriptRunner& runner, const AutoplayRequest& request) {
    runner.setQuiet(true);
    try {
        Autoplayer(runner).run(request);
    } catch (...) {
        runner.setQuiet(false);
        throw;
    }
    runner.setQuiet(false);
}

}  // namespace cli
