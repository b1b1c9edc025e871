#pragma once
// What the headless runner needs to know about the running game and how it
// drives it, in one place: starting and stopping the game, the app's
// background/foreground callbacks, finding what a player sees (visible widgets,
// windows and layouts) and the player's state. The runner itself only speaks
// engine and script; everything game-shaped is here.
#include <nlohmann/json.hpp>

#include <optional>
#include <string>
#include <vector>

namespace engine {
class Node;
}

namespace cli::probe {

// Creates the game's application object and launches it (login scene).
bool startGame();
// Ends the game state of the process (registry, windows, layouts, scenes), as
// if the process had ended; the save folder and the clock stay.
void stopGame();
void enterBackground();
void enterForeground();

// Lets every pending asynchronous load (textures, armatures) finish now.
void finishAsyncLoads();
// True for a window of the game's window table whose class is not built yet.
bool isUnbuiltWindow(const std::string& name);

// The first node of that name, depth-first in drawing order, that is visible
// together with all its ancestors in the running scene; null when none.
// "NAME@TAG" names the first such node whose tag is TAG (rows of a list share
// their widget names: "Bt_Level@12" is the entry of level 12), and
// "WINDOW/NAME" one inside that visible window ("UI_Fight_Level/Bt_Home").
engine::Node* findVisibleNode(const std::string& name);
// Shows a window of the game by name, with no parameter, or, for the windows
// that read a number (windowTakesNumber), with an sCommonTips whose param is
// param (the level list's chapter, the how-to-play page); "" when shown, else
// why not. Other windows read other records, so they get none.
std::string showWindow(const std::string& name, int param);
bool windowTakesNumber(const std::string& name);
// Hides a visible window; "" when done, else why not.
std::string hideWindow(const std::string& name);
// Types text into a visible text field as a player would (attach, then the
// characters); "" when done, else why not.
std::string typeInto(const std::string& name, const std::string& text);
// The text a text, bitmap-font text, text field or button shows; nothing for a
// node that shows no text (a panel, an image).
std::optional<std::string> textOf(engine::Node* node);
// The visibility of a window of that name when the game has one.
std::optional<bool> windowVisible(const std::string& name);
std::vector<std::string> visibleLayouts();
std::vector<std::string> visibleWindows();

// The 30 numeric properties, or nothing before the player exists.
std::optional<std::vector<int>> playerProps();
std::optional<long long> coins();

// The ring button names (fight::ringButtonName) whose letters spell word on the
// current level, each ring position used once; empty when the word cannot be
// spelled there. why says what is missing.
std::vector<std::string> ringButtonsFor(const std::string& word, std::string& why);
// The ring positions whose letters spell word, each used once; empty when the
// ring cannot spell it, with *missing (when given) the index of the first letter
// that found no free position.
std::vector<int> ringPositionsFor(const std::string& word, const std::vector<std::string>& ring,
                                  size_t* missing = nullptr);

// ---- What the autoplay reads and does ----------------------------------------

// The words of a level as the level table has them.
struct LevelWords {
    int level = 0;
    std::vector<std::string> ring;   // ring letters, by ring position
    std::vector<std::string> board;  // board words, in answer order
    std::vector<std::string> bonus;  // bonus words
};
// The current level's words; nothing before the player exists or when the
// current level has no record.
std::optional<LevelWords> currentLevelWords();
// Every level number of the level table, ascending.
std::vector<int> levelNumbers();
// A level's state (0 locked, 1 open, 2 passed), and the indices of its found
// board words and found bonus words, from the player's level progress.
int levelState(int level);
std::vector<int> foundBoardWords(int level);
std::vector<int> foundBonusWords(int level);
// Bonus words found and not yet paid out by the prize box.
int pendingBonusWords();
// True when the play screen takes a word now: the play layout shows, the
// puzzle's letter input follows touches, and no ring letter is moving.
bool ringReady();
// The world centre of ring position p's button, or nothing when it is not shown.
std::optional<std::pair<float, float>> ringButtonCentre(int position);
// The centre of the ring ("panelOperate").
std::optional<std::pair<float, float>> ringCentre();
// The visible windows that a tap can close or answer, top first is not
// promised; the play screen, the tutorial hand and the short message are left
// out (they let play go on).
std::vector<std::string> blockingWindows();
// A widget of that name, visible with its ancestors, inside the visible window
// `window`; null when there is none.
engine::Node* windowWidget(const std::string& window, const std::string& widget);
// True when the node is a widget that takes touches.
bool takesTouches(engine::Node* node);
// Shows the play layout as the home screen's start button does; used when the
// home screen has no window to tap yet.
void showPlayLayout();
// True when the home layout shows.
bool homeShows();
// The live player as cli::playerJson gives it (every level of the table);
// null before the player exists.
nlohmann::json playerState();

// The words of the current level a script may spell without naming them, so a
// script holds when the level set changes: every one is taken from the level
// table. Empty with why set when the level has no such word.
enum class WordPick { Board, BoardLeft, BoardCoin, Bonus, Wrong };
// Board: board word n (1-based); BoardLeft: every board word not found yet, in
// board order; BoardCoin: the first coin word; Bonus: bonus word n (1-based);
// Wrong: n ring letters (0: as many as board word 1 has) that spell no word of
// the level.
// Each pick is given as its ring button names, ready to be dragged across.
std::vector<std::vector<std::string>> pickWords(WordPick pick, int n, std::string& why);

// The level a script asks for by what it holds: the first level of the table
// with a prize wheel, with a coin word, or with at least n bonus words; 0 when
// none has.
enum class LevelPick { Prize, Coin, Bonus };
int findLevel(LevelPick pick, int n);
// Enters that level as the level list does: it becomes the current level and
// the puzzle unit starts it; the level-complete window closes. From the home
// screen the play screen opens on it, as the home screen's play button opens
// it on the current level. False, with why set, before the game has started or
// when the level is not in the table.
bool enterLevel(int level, std::string& why);

// How board word n (1-based) of the current level stands: whether the level's
// progress stores it as found, and for each cell whether it shows its letter
// solid (found), faint (a hint) or nothing.
enum class CellLook { Empty, Faint, Solid };
struct BoardWord {
    bool stored = false;
    std::vector<CellLook> cells;
};
std::optional<BoardWord> boardWord(int n, std::string& why);
// Whether bonus word n (1-based) of the current level is stored as found.
std::optional<bool> bonusStored(int n, std::string& why);

}  // namespace cli::probe
