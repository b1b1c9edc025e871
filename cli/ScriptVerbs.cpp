/*
 * Turns the words of a script line into actions on the running game through one table of verbs,
 * whose rows pair a check with a run function. findScriptVerb picks the row, the check returns an
 * empty string or the text of the error, and the run function acts. A check also leaves parsed
 * values in the command (number, frames, seconds, width); the run functions use these and index
 * args without testing them again, so the check has to pass first. Run functions report trouble by
 * throwing: ScriptError when a command cannot be carried out, ExpectFailed, with the wanted and
 * the found state as JSON, when an expectation does not hold. What one command must remember for a
 * later one, such as coinsSeen, is kept in the ScriptRunner.
 */
#include "cli/ScriptVerbs.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>

#include "cli/Autoplay.h"
#include "cli/GameProbe.h"
#include "cli/RunScript.h"
#include "cli/ScriptRunner.h"
#include "engine/app/Director.h"
#include "engine/audio/AudioPlayer.h"
#include "engine/event/EventDispatcher.h"
#include "engine/event/EventKeyboard.h"
#include "engine/scene/Node.h"
#include "game/platform/HostBridge.h"

namespace cli {
namespace {

// --- Argument checks ----------------------------------------------------------------

std::string name(const ScriptCommand& cmd) { return cmd.entry ? cmd.entry->name : cmd.verb; }

// An empty string means the words are accepted; other text is the error. All the checks in the
// table follow this, so a check must not return a note or a warning on success.
std::string noArgs(ScriptCommand& cmd) { return cmd.args.empty() ? "" : name(cmd) + " takes no arguments"; }
std::string oneName(ScriptCommand& cmd) { return cmd.args.size() == 1 ? "" : name(cmd) + " takes one name"; }

// Only the frame count is kept, in cmd.frames, because runWait works in frames; the seconds go
// into a local that is dropped. The "(7 days)" in the message is typed by hand and has to be
// changed together with kMaxWaitSeconds.
std::string checkWait(ScriptCommand& cmd) {
    const std::string limits = "2.5s or 30f, at most " + std::to_string(kMaxWaitSeconds) + "s (7 days)";
    if (cmd.args.size() != 1) return "wait takes one duration (" + limits + ")";
    double seconds = 0;
    if (!parseDuration(cmd.args[0], true, seconds, cmd.frames))
        return "bad duration '" + cmd.args[0] + "' (" + limits + ")";
    return "";
}

// The reverse of checkWait: cmd.seconds is kept for runAdvance and the frame count is dropped,
// since advancing the clock runs no frames. The "(3650 days)" is again typed by hand beside the
// constant.
std::string checkAdvance(ScriptCommand& cmd) {
    long long unused = 0;
    if (cmd.args.size() != 1 || !parseDuration(cmd.args[0], false, cmd.seconds, unused))
        return "advance takes a duration in seconds, 0s to " + std::to_string(kMaxAdvanceSeconds) +
               "s (3650 days): 86400s is a day";
    return "";
}

std::string checkDrag(ScriptCommand& cmd) { return cmd.args.size() >= 2 ? "" : "drag takes two names or more"; }

// A count of 1 or more for the picks that take one.
bool positive(const std::string& word, long long& n) { return parseInteger(word, n) && n >= 1 && n <= 1000000; }

// spell WORD, or a word taken from the current level: board N|all|coin,
// bonus N, wrong N|board (N ring letters, or as many as the first board word
// has, that spell no level word).
std::string checkSpell(ScriptCommand& cmd) {
    // With a single argument the word is taken literally, even if it is a keyword: "spell board"
    // asks for the letters of BOARD's lower-case form, not for a board pick. runSpell tells the
    // two forms apart by the same size test.
    const auto& a = cmd.args;
    if (a.size() == 1) return "";
    const char* usage = "spell takes a WORD, board N|all|coin, bonus N or wrong N|board";
    if (a.size() != 2) return usage;
    // For all, coin and wrong board cmd.number is not written, so pickWords receives whatever
    // value the command was created with.
    if (a[0] == "board" && (a[1] == "all" || a[1] == "coin")) return "";
    if (a[0] == "wrong" && a[1] == "board") return "";  // number 0: the first board word's length
    if ((a[0] == "board" || a[0] == "bonus" || a[0] == "wrong") && positive(a[1], cmd.number)) return "";
    return usage;
}

// The words prize and coin are tested before positive, so for them cmd.number stays untouched;
// runLevel then relies on the pick alone. The upper limit of 1000000 in positive keeps the later
// cast to int lossless.
std::string checkLevel(ScriptCommand& cmd) {
    const auto& a = cmd.args;
    if (a.size() == 1 && (a[0] == "prize" || a[0] == "coin" || positive(a[0], cmd.number))) return "";
    if (a.size() == 2 && a[0] == "bonus" && positive(a[1], cmd.number)) return "";
    return "level takes N, prize, coin or bonus N";
}

// In the expect family args[0] is the kind itself, so the values start at a[1]: "expect board 2
// hinted 3" arrives as board, 2, hinted, 3. Only K goes into cmd.number. N is merely validated
// here, and runExpectBoard reads it again from the text.
std::string checkExpectBoard(ScriptCommand& cmd) {
    const auto& a = cmd.args;
    long long n = 0;
    const char* usage = "expect board takes N found|hidden|hinted K";
    if (a.size() < 3 || !positive(a[1], n)) return usage;
    if (a.size() == 3 && (a[2] == "found" || a[2] == "hidden")) return "";
    if (a.size() == 4 && a[2] == "hinted" && positive(a[3], cmd.number)) return "";
    return usage;
}

// The state word is "new" here where the board check uses "hidden". N is checked into a local and
// read again from the text by runExpectBonus.
std::string checkExpectBonus(ScriptCommand& cmd) {
    const auto& a = cmd.args;
    long long n = 0;
    if (a.size() == 3 && positive(a[1], n) && (a[2] == "found" || a[2] == "new")) return "";
    return "expect bonus takes N found|new";
}

// One name is enough, unlike drag, because the finger may stay on the widget it first touched.
std::string checkHold(ScriptCommand& cmd) { return cmd.args.empty() ? "hold takes one name or more" : ""; }

std::string checkKey(ScriptCommand& cmd) {
    return cmd.args.size() == 1 && cmd.args[0] == "back" ? "" : "only 'key back' is known";
}

std::string checkOpen(ScriptCommand& cmd) {
    if (cmd.args.empty() || cmd.args.size() > 2) return "open takes a window name and an optional number";
    // Without a number the window is opened with 0, so the field is reset before the optional
    // argument is parsed.
    cmd.number = 0;
    // runOpen casts the number to int, so anything outside 32 bits has to be refused here;
    // otherwise 4294967297 would be cut down to 1 on the usual platforms.
    if (cmd.args.size() == 2 && (!parseInteger(cmd.args[1], cmd.number) || cmd.number < INT32_MIN ||
                                 cmd.number > INT32_MAX))
        return "open takes a 32-bit number, not '" + cmd.args[1] + "'";
    // Tested after the parse, so a malformed number is reported as such even for a window that
    // takes none.
    if (cmd.args.size() == 2 && !probe::windowTakesNumber(cmd.args[0]))
        return "window '" + cmd.args[0] + "' is opened without a number";
    return "";
}

std::string checkSheet(ScriptCommand& cmd) {
    if (cmd.args.empty() || cmd.args.size() > 3)
        return "sheet takes a file name, then optionally a column count and a cell width";
    const std::string& f = cmd.args[0];
    // The size test must come first: for a name shorter than four characters size() - 4 would wrap
    // round to a huge position and compare would throw. Five is the minimum so that ".png" alone,
    // with nothing before it, is refused. The comparison is case-sensitive, so "a.PNG" fails too.
    if (f.size() < 5 || f.compare(f.size() - 4, 4, ".png") != 0) return "sheet needs a .png file name";
    // The default of 6 columns stands when no second argument is given. The arguments are
    // positional: a width can only follow a column count, as in "sheet all.png 4 120".
    cmd.number = 6;
    if (cmd.args.size() >= 2 && (!parseInteger(cmd.args[1], cmd.number) || cmd.number < 1 || cmd.number > 64))
        return "sheet takes 1 to 64 columns, not '" + cmd.args[1] + "'";
    // The cells are kept at the widest width; a sheet can only shrink them.
    cmd.width = kSheetCellWidth;
    if (cmd.args.size() == 3 &&
        (!parseInteger(cmd.args[2], cmd.width) || cmd.width < kSheetCellMinWidth || cmd.width > kSheetCellWidth))
        return "sheet takes a cell width of " + std::to_string(kSheetCellMinWidth) + " to " +
               std::to_string(kSheetCellWidth) + " pixels, not '" + cmd.args[2] + "'";
    return "";
}

std::string checkType(ScriptCommand& cmd) {
    return cmd.args.size() == 2 ? "" : "type takes a text field's name and a (quoted) text";
}

// The same name rule as in checkSheet, with the same need to test the size before subtracting 4.
std::string checkShot(ScriptCommand& cmd) {
    if (cmd.args.size() != 1) return "shot takes one file name";
    const std::string& f = cmd.args[0];
    if (f.size() < 5 || f.compare(f.size() - 4, 4, ".png") != 0) return "shot needs a .png file name";
    return "";
}

// host CALLBACK with n words after it.
template <size_t N>
std::string hostWords(ScriptCommand& cmd) {
    // The extra one is the callback name, which stays in args[0]: "host payCallback 7 1" has three
    // args for N = 2.
    if (cmd.args.size() != N + 1) return name(cmd) + " takes " + std::to_string(N) + " arguments";
    return "";
}

// host CALLBACK with n 32-bit integers after it.
template <size_t N>
std::string hostInts(ScriptCommand& cmd) {
    // The count is checked first, so a wrong number of words is reported before a malformed one.
    std::string why = hostWords<N>(cmd);
    if (!why.empty()) return why;
    // Starts at 1 to skip the callback name. The values are only validated here, not stored;
    // intArg converts them again when the callback runs and depends on this range test.
    for (size_t i = 1; i < cmd.args.size(); ++i) {
        long long n = 0;
        if (!parseInteger(cmd.args[i], n) || n < INT32_MIN || n > INT32_MAX)
            return name(cmd) + " takes 32-bit integers, not '" + cmd.args[i] + "'";
    }
    return "";
}

// The accepted set must stay in step with compare, which treats whatever is not ==, != or < as >.
// An operator added only here would silently behave as >.
bool isOperator(const std::string& op) { return op == "==" || op == "!=" || op == "<" || op == ">"; }

// Two args are the kind and the name, so this is the counterpart of oneName for verbs of the
// expect family.
std::string expectOneName(ScriptCommand& cmd) {
    return cmd.args.size() == 2 ? "" : name(cmd) + " takes one name";
}

std::string checkExpectText(ScriptCommand& cmd) {
    return cmd.args.size() == 3 ? "" : "expect text takes a name and a quoted text";
}

// The 0..29 limit matters beyond the message: runExpectProp uses the ID as an index into the
// player's properties without another test. The number compared against is kept in cmd.number.
std::string checkExpectProp(ScriptCommand& cmd) {
    const auto& a = cmd.args;
    long long id = 0;
    if (a.size() != 4 || !parseInteger(a[1], id) || id < 0 || id > 29 || !isOperator(a[2]) ||
        !parseInteger(a[3], cmd.number))
        return "expect prop takes ID (0..29) OP (== != < >) N";
    return "";
}

std::string checkExpectCoins(ScriptCommand& cmd) {
    const auto& a = cmd.args;
    const bool gained = a.size() == 4 && a[1] == "gained";
    // The operator moves by one place when "gained" is present: "expect coins > 10" has it at
    // a[1], "expect coins gained == 5" at a[2].
    const size_t op = gained ? 2 : 1;
    // The size is tested before a[op] is read, which keeps both indexes within args. "expect coins
    // gained 5" has three words, so gained is false, and it is refused because "gained" is not an
    // operator.
    if ((a.size() != 3 && !gained) || !isOperator(a[op]) || !parseInteger(a[op + 1], cmd.number))
        return "expect coins takes OP (== != < >) N or gained OP N";
    return "";
}

std::string checkExpectVolume(ScriptCommand& cmd) {
    const auto& a = cmd.args;
    if (a.size() != 4 || (a[1] != "music" && a[1] != "effects") || !isOperator(a[2]) || !parseInteger(a[3], cmd.number))
        return "expect volume takes music|effects OP (== != < >) N";
    return "";
}

// The call name is required but the arguments after it are not; with none given, a call of that
// name matches whatever it was passed.
std::string checkExpectHost(ScriptCommand& cmd) {
    return cmd.args.size() >= 2 ? "" : "expect host takes a call name and its arguments";
}

// Both numbers are only validated; runExpectEvent converts them again, and the limits make sure
// they fit an int.
std::string checkExpectEvent(ScriptCommand& cmd) {
    const auto& a = cmd.args;
    long long id = 0, src = 0;
    if (a.size() != 3 || !parseInteger(a[1], id) || id < 0 || id > 65535 || !parseInteger(a[2], src) || src < 0 ||
        src > 255)
        return "expect event takes ID (0..65535) SRCTYPE (0..255)";
    return "";
}

// autoplay N|all [spread]: number holds N, or -1 for all; frames 1 for spread.
std::string checkAutoplay(ScriptCommand& cmd) {
    const auto& a = cmd.args;
    const char* usage = "autoplay takes a number of levels (or all) and optionally spread";
    if (a.empty() || a.size() > 2 || (a.size() == 2 && a[1] != "spread")) return usage;
    if (a[0] == "all") {
        // -1 cannot be typed by a script, because the other branch refuses numbers below 1, so it
        // is free to mean "all".
        cmd.number = -1;
    } else if (!parseInteger(a[0], cmd.number) || cmd.number < 1) {
        return usage;
    }
    // The field is reused as a flag here and has nothing to do with frames; runAutoplayVerb
    // compares it with 1.
    cmd.frames = a.size() == 2 ? 1 : 0;
    return "";
}

// --- Actions ------------------------------------------------------------------------

void runWait(ScriptRunner& r, const ScriptCommand& cmd) { r.runFrames(cmd.frames); }
void runAdvance(ScriptRunner& r, const ScriptCommand& cmd) { r.advanceClock(cmd.seconds); }
void runTap(ScriptRunner& r, const ScriptCommand& cmd) { r.touchPath({cmd.args[0]}); }
void runDrag(ScriptRunner& r, const ScriptCommand& cmd) { r.touchPath(cmd.args); }
// The false argument is what sets hold apart from drag: the finger stays down at the end of the
// path until a release.
void runHold(ScriptRunner& r, const ScriptCommand& cmd) { r.touchPath(cmd.args, false); }
void runRelease(ScriptRunner& r, const ScriptCommand&) { r.release(); }

void runSpell(ScriptRunner& r, const ScriptCommand& cmd) {
    std::string why;
    const auto& a = cmd.args;
    if (a.size() == 1) {
        // An empty list is the failure signal, with the reason in why. Throwing before touchPath
        // means that no touch is sent for a word that cannot be spelled.
        auto buttons = probe::ringButtonsFor(a[0], why);
        if (buttons.empty()) throw ScriptError{"cannot spell '" + a[0] + "': " + why};
        r.touchPath(buttons);
        return;
    }
    using probe::WordPick;
    // The order of the tests matters: a[0] is looked at first, so "wrong board" becomes Wrong, and
    // by the time a[1] is compared a[0] can only be "board". "board 3" matches none of the earlier
    // cases and ends as Board with number 3.
    const WordPick pick = a[0] == "bonus"   ? WordPick::Bonus
                          : a[0] == "wrong" ? WordPick::Wrong
                          : a[1] == "all"   ? WordPick::BoardLeft
                          : a[1] == "coin"  ? WordPick::BoardCoin
                                            : WordPick::Board;
    auto drags = probe::pickWords(pick, static_cast<int>(cmd.number), why);
    if (drags.empty()) throw ScriptError{"cannot spell " + a[0] + " " + a[1] + ": " + why};
    // One drag a word, as a player lifts the finger between words.
    for (const auto& buttons : drags) r.touchPath(buttons);
}

void runLevel(ScriptRunner&, const ScriptCommand& cmd) {
    const auto& a = cmd.args;
    // For a plain N this is already the level to enter. For the other forms it is replaced by what
    // findLevel returns: "level bonus 5" first looks up a level with 5 bonus words and then enters
    // that one.
    int level = static_cast<int>(cmd.number);
    if (a[0] == "prize" || a[0] == "coin" || a[0] == "bonus") {
        using probe::LevelPick;
        const LevelPick pick = a[0] == "prize" ? LevelPick::Prize : a[0] == "coin" ? LevelPick::Coin : LevelPick::Bonus;
        level = probe::findLevel(pick, static_cast<int>(cmd.number));
        // 0 stands for "none found", so it must never be passed on to enterLevel as a level.
        if (level == 0) throw ScriptError{"no level of the table has " + (a[0] == "prize"  ? std::string("a prize wheel")
                                                                         : a[0] == "coin" ? std::string("a coin word")
                                                                                          : a[1] + " bonus words")};
    }
    std::string why;
    if (!probe::enterLevel(level, why)) throw ScriptError{"cannot enter level " + std::to_string(level) + ": " + why};
}

// The argument is not read, because checkKey lets nothing but "back" through. A second key would
// need a change in both places.
void runKey(ScriptRunner&, const ScriptCommand&) {
    engine::Director::getInstance().getEventDispatcher().dispatchKeyReleased(engine::EventKeyboard::KeyCode::KEY_BACK);
}

void runBackground(ScriptRunner&, const ScriptCommand&) { probe::enterBackground(); }
void runForeground(ScriptRunner&, const ScriptCommand&) { probe::enterForeground(); }
void runRestart(ScriptRunner& r, const ScriptCommand&) { r.restart(); }

void runDump(ScriptRunner& r, const ScriptCommand&) {
    // The time is rounded to milliseconds to keep the output short: 1.23456 becomes 1234.56, then
    // 1235, then 1.235.
    Json line = {{"type", "dump"},
                 {"time", std::round(r.elapsedSeconds() * 1000.0) / 1000.0},
                 {"layouts", probe::visibleLayouts()},
                 {"windows", probe::visibleWindows()}};
    auto props = probe::playerProps();
    // The key is written as null when there are no properties to show, rather than left out, so
    // readers of the dump find the same keys each time. Coins are handled the same way.
    line["props"] = props ? Json(*props) : Json(nullptr);
    auto coins = probe::coins();
    line["coins"] = coins ? Json(*coins) : Json(nullptr);
    r.print(line);
}

void runShot(ScriptRunner& r, const ScriptCommand& c) { r.saveShot(c.args[0]); }

void runAutoplayVerb(ScriptRunner& r, const ScriptCommand& c) {
    AutoplayRequest request;
    // Undoes the packing done by checkAutoplay: a negative number means all levels. levels then
    // still holds -1, so all has to be looked at before it.
    request.all = c.number < 0;
    request.levels = c.number;
    request.spread = c.frames == 1;
    runAutoplay(r, request);
}

void runSheet(ScriptRunner& r, const ScriptCommand& c) {
    r.saveSheet(c.args[0], static_cast<int>(c.number), static_cast<int>(c.width));
}

void runClose(ScriptRunner&, const ScriptCommand& c) {
    // hideWindow reports failure as text, and an empty string means success. showWindow and
    // typeInto are used the same way below.
    const std::string why = probe::hideWindow(c.args[0]);
    if (!why.empty()) throw ScriptError{why};
}

void runOpen(ScriptRunner&, const ScriptCommand& c) {
    const std::string why = probe::showWindow(c.args[0], static_cast<int>(c.number));
    if (!why.empty()) throw ScriptError{why};
}

void runType(ScriptRunner&, const ScriptCommand& c) {
    const std::string why = probe::typeInto(c.args[0], c.args[1]);
    if (!why.empty()) throw ScriptError{why};
}

// No error handling is needed as long as the verb's check is hostInts, which has already parsed
// the word and limited it to 32 bits. Index 0 is the callback name, so the first value is at 1.
int intArg(const ScriptCommand& cmd, size_t i) {
    return static_cast<int>(std::strtoll(cmd.args[i].c_str(), nullptr, 10));
}
void runLoginCall(ScriptRunner&, const ScriptCommand&) { loginCallback(); }
void runPayCallback(ScriptRunner&, const ScriptCommand& c) { payCallback(intArg(c, 1), intArg(c, 2)); }
void runAdCallback(ScriptRunner&, const ScriptCommand& c) { adCallback(intArg(c, 1), intArg(c, 2)); }
void runRewardCallback(ScriptRunner&, const ScriptCommand& c) { rewardCallback(intArg(c, 1), intArg(c, 2)); }
void runFacebookInfo(ScriptRunner&, const ScriptCommand& c) { faceBookLoginCall(c.args[1], c.args[2]); }
void runShopPrice(ScriptRunner&, const ScriptCommand& c) { shopPriceCall(c.args[1], c.args[2]); }

// The last return covers > and also anything unknown; isOperator has to filter the words
// beforehand.
bool compare(long long found, const std::string& op, long long want) {
    if (op == "==") return found == want;
    if (op == "!=") return found != want;
    if (op == "<") return found < want;
    return found > want;
}

// Shared by visible and hidden, which differ only in want. The kind in args[0] becomes the key of
// the expected JSON, so a failed "expect hidden X" reports hidden as wanted and visible as found.
void expectShown(const ScriptCommand& cmd, bool want) {
    const std::string& kind = cmd.args[0];
    const std::string& what = cmd.args[1];
    // This is an error for both kinds. Without it "expect hidden" would hold for a window that
    // cannot be shown at all, and the script would seem to have tested something.
    if (probe::isUnbuiltWindow(what)) throw ScriptError{"window '" + what + "' does not exist yet"};
    auto window = probe::windowVisible(what);
    // An empty optional means the name is not a window's, and only then are the nodes searched. A
    // known window that is not visible gives false and does not fall through to the search, so
    // window names take precedence over node names.
    const bool found = window ? *window : probe::findVisibleNode(what) != nullptr;
    if (found != want) throw ExpectFailed{Json{{kind, what}}, Json{{found ? "visible" : "hidden", what}}};
}
void runExpectVisible(ScriptRunner&, const ScriptCommand& cmd) { expectShown(cmd, true); }
void runExpectHidden(ScriptRunner&, const ScriptCommand& cmd) { expectShown(cmd, false); }

void runExpectText(ScriptRunner&, const ScriptCommand& cmd) {
    const auto& a = cmd.args;
    if (probe::isUnbuiltWindow(a[1])) throw ScriptError{"window '" + a[1] + "' does not exist yet"};
    engine::Node* node = probe::findVisibleNode(a[1]);
    const Json want{{"text", a[1]}, {"value", a[2]}};
    // The three failures are reported differently: no visible node of that name, a node that
    // carries no text, and a node with another text. A misspelt name ends up in the first case, as
    // "hidden".
    if (!node) throw ExpectFailed{want, Json{{"hidden", a[1]}}};
    const std::optional<std::string> text = probe::textOf(node);
    if (!text) throw ExpectFailed{want, Json{{"no text", a[1]}, {"node", node->getDescription()}}};
    // The whole text must be equal, including case and spaces; a part of it is not enough.
    if (*text != a[2]) throw ExpectFailed{want, Json{{"text", a[1]}, {"value", *text}}};
}

void runExpectProp(ScriptRunner&, const ScriptCommand& cmd) {
    const auto& a = cmd.args;
    auto props = probe::playerProps();
    // With no player there is nothing to compare, so the expectation fails with a null player
    // instead of stopping as a ScriptError.
    if (!props) throw ExpectFailed{Json{{"prop", a[1]}}, Json{{"player", nullptr}}};
    const int id = std::atoi(a[1].c_str());
    const long long found = (*props)[id];
    if (!compare(found, a[2], cmd.number))
        throw ExpectFailed{Json{{"prop", id}, {"op", a[2]}, {"value", cmd.number}}, Json{{"prop", id}, {"value", found}}};
}

void runExpectCoins(ScriptRunner& r, const ScriptCommand& cmd) {
    const auto& a = cmd.args;
    const bool gained = a[1] == "gained";
    const std::string want = gained ? "gained " + a[2] + " " + a[3] : a[1] + " " + a[2];
    auto coins = probe::coins();
    // Leaves before coinsSeen is touched, so a look without a player does not change the baseline
    // for a later "gained".
    if (!coins) throw ExpectFailed{Json{{"coins", want}}, Json{{"player", nullptr}}};
    // A gain counts from the previous coin expectation, whether it held or not.
    if (gained && !r.coinsSeen) throw ScriptError{"expect coins gained needs an expect coins before it"};
    // The old value must be read before the next line overwrites it. Storing ahead of the
    // comparison is what lets a failed expectation move the baseline too. With 100 seen earlier
    // and 130 now, "gained == 30" holds; repeated at once, the gain is 0. The fallback to the
    // current coins matters only for the plain form, where before is not used.
    const long long before = r.coinsSeen.value_or(*coins);
    r.coinsSeen = *coins;
    if (gained) {
        if (!compare(*coins - before, a[2], cmd.number))
            throw ExpectFailed{Json{{"coins", want}}, Json{{"coins", *coins}, {"gained", *coins - before}}};
        return;
    }
    if (!compare(*coins, a[1], cmd.number)) throw ExpectFailed{Json{{"coins", want}}, Json{{"coins", *coins}}};
}

const char* lookName(probe::CellLook look) {
    return look == probe::CellLook::Solid ? "letter" : look == probe::CellLook::Faint ? "faint" : "empty";
}

// found: stored as found and every cell shows its letter; hidden: not stored
// and no cell shows anything; hinted K: not stored, the first K cells show a
// faint letter and the others nothing.
void runExpectBoard(ScriptRunner&, const ScriptCommand& cmd) {
    const auto& a = cmd.args;
    const int n = std::atoi(a[1].c_str());
    std::string why;
    auto word = probe::boardWord(n, why);
    // A word that cannot be looked up is an error in the script or its timing, not a failed
    // expectation, so it carries the probe's reason and no JSON.
    if (!word) throw ScriptError{"expect board: " + why};
    Json want = {{"board", n}, {"state", a[2]}};
    if (a[2] == "hinted") want["hints"] = cmd.number;
    using probe::CellLook;
    // Gives the look that cell j should have. For "hinted 2" on a word of four letters, cells 0
    // and 1 must be Faint and cells 2 and 3 Empty; for "hidden" all must be Empty.
    const auto expected = [&](size_t j) {
        if (a[2] == "found") return CellLook::Solid;
        return a[2] == "hinted" && static_cast<long long>(j) < cmd.number ? CellLook::Faint : CellLook::Empty;
    };
    // Checks the stored flag and the drawn cells together, so a word that is saved but not shown,
    // or shown but not saved, fails. For hidden and hinted the word must not be stored.
    bool holds = word->stored == (a[2] == "found");
    for (size_t j = 0; j < word->cells.size(); ++j) holds = holds && word->cells[j] == expected(j);
    // More hints than the word has letters cannot hold.
    if (a[2] == "hinted" && cmd.number > static_cast<long long>(word->cells.size())) holds = false;
    if (holds) return;
    Json cells = Json::array();
    for (auto look : word->cells) cells.push_back(lookName(look));
    throw ExpectFailed{want, Json{{"board", n}, {"stored", word->stored}, {"cells", cells}}};
}

void runExpectBonus(ScriptRunner&, const ScriptCommand& cmd) {
    const auto& a = cmd.args;
    const int n = std::atoi(a[1].c_str());
    std::string why;
    auto stored = probe::bonusStored(n, why);
    // The optional and its value mean different things: empty says that there is no such bonus
    // word to look at, while false says that it exists but has not been stored.
    if (!stored) throw ScriptError{"expect bonus: " + why};
    if (*stored != (a[2] == "found"))
        throw ExpectFailed{Json{{"bonus", n}, {"state", a[2]}}, Json{{"bonus", n}, {"state", *stored ? "found" : "new"}}};
}

// The volume the sound player was last given, as a whole number (the game sets 0
// or 100).
void runExpectVolume(ScriptRunner&, const ScriptCommand& cmd) {
    const auto& a = cmd.args;
    const engine::AudioPlayer& player = engine::AudioPlayer::getInstance();
    const float volume = a[1] == "music" ? player.getBackgroundMusicVolume() : player.getEffectsVolume();
    // Rounded to the nearest whole number because compare works on integers; a cast would cut
    // 99.99 down to 99 and make "== 100" fail.
    const long long found = std::llround(volume);
    if (!compare(found, a[2], cmd.number))
        throw ExpectFailed{Json{{"volume", a[1]}, {"op", a[2]}, {"value", cmd.number}}, Json{{"volume", a[1]}, {"value", found}}};
}

// A host call matches when its name is the same and the words given equal its
// first arguments (an integer argument as its decimal text): a script names as
// many arguments as it cares about.
bool callMatches(const host::HostCall& call, const std::string& callName,
                 std::vector<std::string>::const_iterator first, std::vector<std::string>::const_iterator last) {
    if (call.call != callName) return false;
    // Must stay ahead of the loop, as it guarantees that call.args[i] exists for each word given.
    // A call with more arguments than words is still accepted.
    if (static_cast<size_t>(last - first) > call.args.size()) return false;
    for (size_t i = 0; first != last; ++first, ++i) {
        const auto& arg = call.args[i];
        // The comparison is on text, so the integer 7 matches the word "7" but not "07". An
        // argument that is not an int is read as a string, and std::get would throw for any other
        // type in the variant.
        const std::string text = std::holds_alternative<int>(arg) ? std::to_string(std::get<int>(arg))
                                                                   : std::get<std::string>(arg);
        if (text != *first) return false;
    }
    return true;
}

void runExpectHost(ScriptRunner& r, const ScriptCommand& cmd) {
    const auto& a = cmd.args;
    // The first two args are the kind and the call name. When no words follow, begin() + 2 equals
    // end() and the list is empty.
    Json want = {{"call", a[1]}, {"args", std::vector<std::string>(a.begin() + 2, a.end())}};
    bool hit = false;
    Json seen = Json::array();
    // The loop goes on after a hit and collects every call it is given, so that a failure can show
    // the whole list the script could have matched.
    for (const auto& call : r.hostCallsSinceLastLook()) {
        seen.push_back(host::hostCallToJson(call));
        if (!hit && callMatches(call, a[1], a.begin() + 2, a.end())) hit = true;
    }
    if (!hit) throw ExpectFailed{want, Json{{"calls", seen}}};
}

void runExpectSound(ScriptRunner& r, const ScriptCommand& cmd) {
    const std::string& file = cmd.args[1];
    bool hit = false;
    Json seen = Json::array();
    for (const auto& call : r.soundsSinceLastLook()) {
        // An entry without a file name can never match but is still listed in the failure message.
        if (!call.file.empty() && call.file == file) hit = true;
        seen.push_back(ScriptRunner::soundJson(call));
    }
    if (!hit) throw ExpectFailed{Json{{"sound", file}}, Json{{"sounds", seen}}};
}

void runExpectEvent(ScriptRunner& r, const ScriptCommand& cmd) {
    const int id = std::atoi(cmd.args[1].c_str()), src = std::atoi(cmd.args[2].c_str());
    bool hit = false;
    Json seen = Json::array();
    for (const auto& e : r.eventsSinceLastLook()) {
        // ID and source type must belong to the same event; the ID from one event and the source
        // from another do not make a hit.
        if (e.first == id && e.second == src) hit = true;
        seen.push_back({e.first, e.second});
    }
    if (!hit) throw ExpectFailed{Json{{"event", id}, {"src", src}}, Json{{"events", seen}}};
}

// The words a family of kinds uses in its messages: "expect takes a kind (...)",
// "unknown expectation 'smell'".
struct VerbFamily {
    // Must equal the first word of the family's rows in scriptVerbs, because findScriptVerb builds
    // the search prefix from it.
    const char* verb;
    const char* takes;    // what its first word is
    bool listKinds;       // the message lists the kinds
    const char* unknown;  // what an unknown first word is called
};

// A verb whose rows have two-word names needs an entry here. Without one, findScriptVerb would
// compare its first word with whole names such as "host shopPrice" and find nothing.
const std::vector<VerbFamily>& verbFamilies() {
    static const std::vector<VerbFamily> list = {
        {"expect", "a kind", true, "expectation"},
        {"host", "a callback name", false, "host callback"},
    };
    return list;
}

}  // namespace

const std::vector<ScriptVerb>& scriptVerbs() {
    // Built once, on the first call, and never changed, so the pointers findScriptVerb returns
    // stay valid until static objects are destroyed at exit. The order of the rows is the order of
    // the help text and of the kinds listed in error messages. A row's check and run functions
    // belong together: changing one check's argument layout or the fields it fills means changing
    // its run function as well.
    static const std::vector<ScriptVerb> list = {
        {"wait", "2.5s|30f", "run frames of 1/60 s", checkWait, runWait},
        {"advance", "86400s", "move the wall clock only, no frames", checkAdvance, runAdvance},
        {"tap", "NAME", "touch a visible widget's centre and lift", oneName, runTap},
        {"drag", "NAME NAME ...", "touch the first widget, move through the others, lift on the last", checkDrag,
         runDrag},
        {"hold", "NAME ...", "touch the first widget, move through the others and keep the finger down", checkHold,
         runHold},
        {"release", "", "lift the finger that hold left down", noArgs, runRelease},
        {"spell", "WORD|board N|board all|board coin|bonus N|wrong N|wrong board",
         "drag across the ring's letters of WORD, or of a word of the current level's data: its N-th board word, "
         "every board word not found yet, its first coin word, its N-th bonus word, or N ring letters (as many "
         "as its first board word has) that are no word",
         checkSpell, runSpell},
        {"level", "N|prize|coin|bonus N",
         "enter a level as the level list does (from home: open play on it): N, or the first level with a "
         "prize wheel, a coin word, or N bonus words",
         checkLevel, runLevel},
        {"type", "NAME \"TEXT\"", "type TEXT into a visible text field", checkType, runType},
        {"open", "WINDOW [N]", "show a window (N: the chapter, page or text id it reads)", checkOpen, runOpen},
        {"key", "back", "press and release the back key", checkKey, runKey},
        {"background", "", "the app goes to the background", noArgs, runBackground},
        {"foreground", "", "the app comes back to the foreground", noArgs, runForeground},
        {"restart", "", "end the game as the process would end and start it again", noArgs, runRestart},
        {"host loginCall", "", "the host's answer: login done", hostWords<0>, runLoginCall},
        {"host payCallback", "SERIAL RESULT", "the host's answer to a purchase", hostInts<2>, runPayCallback},
        {"host adCallback", "A B", "the host's answer about an advert", hostInts<2>, runAdCallback},
        {"host rewardCallback", "ID COUNT", "the host grants COUNT of goods ID", hostInts<2>, runRewardCallback},
        {"host facebookInfo", "ID NAME", "the host's answer to a Facebook login", hostWords<2>, runFacebookInfo},
        {"host shopPrice", "PRICES IDS", "the host's shop prices", hostWords<2>, runShopPrice},
        {"expect visible", "NAME", "a widget, layout or window is on screen", expectOneName, runExpectVisible},
        {"expect hidden", "NAME", "it is not on screen", expectOneName, runExpectHidden},
        {"expect text", "NAME \"...\"", "a visible widget shows this text", checkExpectText, runExpectText},
        {"expect prop", "ID OP N", "a numeric property of the player compares (OP: == != < >)", checkExpectProp,
         runExpectProp},
        {"expect coins", "OP N|gained OP N",
         "the player's coins, or what they gained since the last expect coins, compare", checkExpectCoins,
         runExpectCoins},
        {"expect board", "N found|hidden|hinted K",
         "board word N of the current level is stored and shown, hidden, or shows K faint hint letters",
         checkExpectBoard, runExpectBoard},
        {"expect bonus", "N found|new", "bonus word N of the current level is stored as found, or not",
         checkExpectBonus, runExpectBonus},
        {"expect volume", "music|effects OP N", "the sound player's music or effects volume compares",
         checkExpectVolume, runExpectVolume},
        {"expect host", "CALL ARGS...", "the game called the host so since the last expect host", checkExpectHost,
         runExpectHost},
        {"expect sound", "FILE", "the game played FILE since the last expect sound", expectOneName,
         runExpectSound},
        {"expect event", "ID SRCTYPE", "the game ran this event since the last expect event", checkExpectEvent,
         runExpectEvent},
        {"dump", "", "print what is on screen and the player's state", noArgs, runDump},
        {"shot", "FILE.png", "save a picture of the screen", checkShot, runShot},
        {"autoplay", "N|all [spread]",
         "play the next N levels (all: every one left; spread: N spread over the rest) as a player would, checking "
         "each word and the player across a restart every 50 levels",
         checkAutoplay, runAutoplayVerb},
        {"sheet", "FILE.png [COLUMNS [WIDTH]]",
         "save one picture of every shot so far, each named (6 to a row, each 240 pixels wide)", checkSheet,
         runSheet},
        {"close", "WINDOW", "hide a window as its own close button would", oneName, runClose},
    };
    return list;
}

// Returns the row or null, and writes error only when it returns null. The args are not altered,
// so for a family the kind is still args[0] when the row's check and run functions see them.
const ScriptVerb* findScriptVerb(const std::string& verb, const std::vector<std::string>& args, std::string& error) {
    for (const auto& family : verbFamilies()) {
        if (verb != family.verb) continue;
        // The space makes sure that only two-word names of this family are considered. For "expect
        // coins == 5" the prefix is "expect ", the row "expect coins" leaves "coins", and that is
        // compared with args[0].
        const std::string prefix = verb + " ";
        std::string kinds;
        for (const auto& v : scriptVerbs()) {
            const std::string n = v.name;
            if (n.compare(0, prefix.size(), prefix) != 0) continue;
            if (!args.empty() && n.substr(prefix.size()) == args[0]) return &v;
            // Gathered along the way for the message used when the verb stands alone; the comma is
            // put in front of every kind but the first.
            kinds += (kinds.empty() ? "" : ", ") + n.substr(prefix.size());
        }
        if (args.empty()) {
            error = verb + " takes " + family.takes + (family.listKinds ? " (" + kinds + ")" : "");
        } else {
            error = std::string("unknown ") + family.unknown + " '" + args[0] + "'";
        }
        // A family verb ends here with an error and is not tried as a whole name below, so a plain
        // row named just "expect" or "host" could not be reached.
        return nullptr;
    }
    for (const auto& v : scriptVerbs())
        if (verb == v.name) return &v;
    error = "unknown command '" + verb + "'";
    return nullptr;
}

std::string scriptHelp() {
    std::string text;
    for (const auto& v : scriptVerbs()) {
        std::string usage = v.name;
        // Tests the first character, so a verb with no arguments gets no trailing space.
        if (*v.args) usage += std::string(" ") + v.args;
        // Pads short usages to 32 characters so that the summaries line up. Longer ones, such as
        // that of spell, are not cut; their summary simply starts further right on the same line.
        if (usage.size() < 32) usage.resize(32, ' ');
        text += "  " + usage + " " + v.summary + "\n";
    }
    return text;
}

}  // namespace cli
