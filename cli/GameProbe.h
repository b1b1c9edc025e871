#pragma once
// What the headless runner needs to know about the running game and how it
// drives it, in one place: starting and stopping the game, the app's
// background/foreground callbacks, finding what a player sees (visible widgets,
// windows and layouts) and the player's state. The runner itself only speaks
// engine and script; everything game-shaped is here.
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
engine::Node* findVisibleNode(const std::string& name);
// The text a text, bitmap-font text, text field or button shows; "" for others.
std::string textOf(engine::Node* node);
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

}  // namespace cli::probe
