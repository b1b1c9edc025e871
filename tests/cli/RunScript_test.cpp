// The script language of the headless runner: what a script author may write, and
// the line-numbered error they get for what they may not.
#include <gtest/gtest.h>

#include "cli/JsonOutput.h"
#include "cli/RunScript.h"
#include "cli/ScriptVerbs.h"

#include <set>

using cli::ScriptCommand;

namespace {

// Returns whatever the parser filled in, even after a failure: EXPECT_TRUE only records it, and
// gtest's ASSERT macros cannot be used in a function that returns a value. Callers that index the
// result therefore check its size first.
std::vector<ScriptCommand> parseOk(const std::string& text) {
    std::vector<ScriptCommand> cmds;
    std::string error;
    EXPECT_TRUE(cli::parseScript(text, cmds, error)) << error;
    return cmds;
}

}  // namespace

TEST(RunScript, ParsesCommandsWithCommentsQuotesAndLineNumbers) {
    auto cmds = parseOk(
        "# a new player\r\n"
        "\n"
        "wait 2.5s   # the login scene\n"
        "tap Bt_Play\n"
        "expect text Label_Level \"Level 1 \\\"easy\\\" # not a comment\"\n"
        "drag ImgOperate1 ImgOperate2 ImgOperate3");
    // Fatal on purpose: with fewer commands the indexing below would read past the end of the
    // vector.
    ASSERT_EQ(cmds.size(), 4u);
    EXPECT_EQ(cmds[0].line, 3);
    EXPECT_EQ(cmds[0].verb, "wait");
    // Durations in seconds become frames at 60 per second: 2.5 * 60 = 150. The trailing comment on
    // that script line must not end up in the arguments.
    EXPECT_EQ(cmds[0].frames, 150);
    EXPECT_EQ(cmds[1].verb, "tap");
    EXPECT_EQ(cmds[1].args, std::vector<std::string>{"Bt_Play"});
    EXPECT_EQ(cmds[2].line, 5);
    // Inside quotes a backslash-quote gives a plain quote and # is ordinary text. The extra
    // parentheses keep the preprocessor from splitting the braced list at its commas.
    EXPECT_EQ(cmds[2].args, (std::vector<std::string>{"text", "Label_Level", "Level 1 \"easy\" # not a comment"}));
    EXPECT_EQ(cmds[3].line, 6);
    EXPECT_EQ(cmds[3].args.size(), 3u);
}

TEST(RunScript, TypedFieldsOfDurationsAndComparisons) {
    auto cmds = parseOk("wait 30f\nwait 0.01s\nadvance 86400s\nexpect prop 16 == 3\nexpect coins > -1\n"
                        "sheet a.png\nsheet b.png 9 130\n");
    ASSERT_EQ(cmds.size(), 7u);
    EXPECT_EQ(cmds[0].frames, 30);
    // 0.01 * 60 = 0.6 frames, which rounds up to 1; cutting off the fraction would give 0 and the
    // wait would vanish.
    EXPECT_EQ(cmds[1].frames, 1);  // rounded to whole frames
    // For advance the value is read from the seconds field, as a double, where wait is checked
    // through frames.
    EXPECT_DOUBLE_EQ(cmds[2].seconds, 86400.0);
    // The number field holds the right-hand side of the comparison, here 3, and not the property
    // ID 16.
    EXPECT_EQ(cmds[3].number, 3);
    EXPECT_EQ(cmds[4].number, -1);
    // A sheet's columns and cell width, and their defaults.
    EXPECT_EQ(cmds[5].number, 6);
    // The default width is also the widest that is accepted: the rejected cases below put the
    // range at 80 to 240.
    EXPECT_EQ(cmds[5].width, 240);
    EXPECT_EQ(cmds[6].number, 9);
    EXPECT_EQ(cmds[6].width, 130);
}

TEST(RunScript, AcceptsEveryCommandOfTheLanguage) {
    // The result is dropped because parseOk does the checking: a refused line fails the test with
    // its line number in the message. Parsing gets nothing but the text, so names such as a and b
    // need not exist in any layout.
    parseOk(
        "key back\nbackground\nforeground\nrestart\ndump\nshot home.png\nspell word\n"
        "host loginCall\nhost payCallback 1 0\nhost adCallback 5 1\nhost rewardCallback 1000 50\n"
        "host facebookInfo 12345 \"Ann Lee\"\nhost shopPrice \"$1.99|$4.99\" \"a|b\"\n"
        "expect visible UI_Main\nexpect hidden UI_Fight\nexpect host playAd 5 1\n"
        "expect sound click.mp3\nexpect event 13 2\nexpect coins != 0\nexpect prop 0 < 1\n"
        "spell board 2\nspell board all\nspell board coin\nspell bonus 1\nspell wrong 3\nspell wrong board\n"
        "level 12\nlevel prize\nlevel coin\nlevel bonus 10\nexpect coins gained == -30\n"
        "expect board 1 found\nexpect board 2 hidden\nexpect board 1 hinted 2\nexpect bonus 3 found\n"
        "expect bonus 1 new\nautoplay 3\nautoplay all\nautoplay 12 spread\nhold a b\nrelease\n");
}

TEST(RunScript, RejectsBadLinesWithTheirNumber) {
    struct Case {
        const char* text;
        const char* error;
    };
    // Several rows sit just outside a limit: property 30 after 0..29, widths 79 and 241 around
    // 80..240, and 4294967296, which is 2^32 and does not fit in 32 bits. The durations nans and
    // 1e3s are here because strtod alone would accept both nan and 1e3.
    const Case cases[] = {
        {"wait 2.5", "line 1: bad duration '2.5' (2.5s or 30f, at most 604800s (7 days))"},
        {"wait -1s", "line 1: bad duration '-1s' (2.5s or 30f, at most 604800s (7 days))"},
        {"wait nans", "line 1: bad duration 'nans' (2.5s or 30f, at most 604800s (7 days))"},
        {"wait 1e3s", "line 1: bad duration '1e3s' (2.5s or 30f, at most 604800s (7 days))"},
        {"wait 99999999999f", "line 1: bad duration '99999999999f' (2.5s or 30f, at most 604800s (7 days))"},
        {"wait", "line 1: wait takes one duration (2.5s or 30f, at most 604800s (7 days))"},
        {"advance 30f", "line 1: advance takes a duration in seconds, 0s to 315360000s (3650 days): 86400s is a day"},
        {"tap\n", "line 1: tap takes one name"},
        {"tap a\ndrag a", "line 2: drag takes two names or more"},
        {"key home", "line 1: only 'key back' is known"},
        {"dump now", "line 1: dump takes no arguments"},
        {"hold", "line 1: hold takes one name or more"},
        {"release now", "line 1: release takes no arguments"},
        {"autoplay", "line 1: autoplay takes a number of levels (or all) and optionally spread"},
        {"autoplay 0", "line 1: autoplay takes a number of levels (or all) and optionally spread"},
        {"autoplay 5 slowly", "line 1: autoplay takes a number of levels (or all) and optionally spread"},
        {"shot home.jpg", "line 1: shot needs a .png file name"},
        {"sheet all.jpg", "line 1: sheet needs a .png file name"},
        {"sheet all.png 0", "line 1: sheet takes 1 to 64 columns, not '0'"},
        {"sheet all.png 9 79", "line 1: sheet takes a cell width of 80 to 240 pixels, not '79'"},
        {"sheet all.png 9 241", "line 1: sheet takes a cell width of 80 to 240 pixels, not '241'"},
        {"sheet all.png 9 wide", "line 1: sheet takes a cell width of 80 to 240 pixels, not 'wide'"},
        {"sheet all.png 9 130 2", "line 1: sheet takes a file name, then optionally a column count and a cell width"},
        {"host payCallback 1", "line 1: host payCallback takes 2 arguments"},
        {"host adCallback x 1", "line 1: host adCallback takes 32-bit integers, not 'x'"},
        {"host rewardCallback 1 4294967296", "line 1: host rewardCallback takes 32-bit integers, not '4294967296'"},
        {"host login", "line 1: unknown host callback 'login'"},
        {"expect prop 30 == 1", "line 1: expect prop takes ID (0..29) OP (== != < >) N"},
        {"expect prop 16 = 1", "line 1: expect prop takes ID (0..29) OP (== != < >) N"},
        {"expect coins >= 1", "line 1: expect coins takes OP (== != < >) N or gained OP N"},
        {"expect coins gained 5", "line 1: expect coins takes OP (== != < >) N or gained OP N"},
        {"spell", "line 1: spell takes a WORD, board N|all|coin, bonus N or wrong N|board"},
        {"spell board 0", "line 1: spell takes a WORD, board N|all|coin, bonus N or wrong N|board"},
        {"spell bonus all", "line 1: spell takes a WORD, board N|all|coin, bonus N or wrong N|board"},
        {"spell wrong all", "line 1: spell takes a WORD, board N|all|coin, bonus N or wrong N|board"},
        {"spell two words", "line 1: spell takes a WORD, board N|all|coin, bonus N or wrong N|board"},
        {"level", "line 1: level takes N, prize, coin or bonus N"},
        {"level -3", "line 1: level takes N, prize, coin or bonus N"},
        {"level bonus", "line 1: level takes N, prize, coin or bonus N"},
        {"expect volume radio == 0", "line 1: expect volume takes music|effects OP (== != < >) N"},
        {"expect board 1", "line 1: expect board takes N found|hidden|hinted K"},
        {"expect board 1 hinted", "line 1: expect board takes N found|hidden|hinted K"},
        {"expect board x found", "line 1: expect board takes N found|hidden|hinted K"},
        {"expect bonus 1 seen", "line 1: expect bonus takes N found|new"},
        {"expect event 13", "line 1: expect event takes ID (0..65535) SRCTYPE (0..255)"},
        {"expect text Name", "line 1: expect text takes a name and a quoted text"},
        {"expect smell roses", "line 1: unknown expectation 'smell'"},
        {"expect", "line 1: expect takes a kind (visible, hidden, text, prop, coins, board, bonus, volume, host, sound, event)"},
        {"host", "line 1: host takes a callback name"},
        {"expect text", "line 1: expect text takes a name and a quoted text"},
        {"\n\n  jump high", "line 3: unknown command 'jump'"},
        {"tap \"Bt_Play", "line 1: unterminated quote"},
    };
    for (const auto& c : cases) {
        // Declared inside the loop so that each row starts with an empty message and cannot pass
        // on text left by the row before.
        std::vector<ScriptCommand> cmds;
        std::string error;
        EXPECT_FALSE(cli::parseScript(c.text, cmds, error)) << c.text;
        // The whole message is compared, so a change of wording or of a limit in the parser has to
        // be repeated in the table above.
        EXPECT_EQ(error, c.error) << c.text;
    }
}

TEST(RunScript, EachCommandCarriesTheVerbTableEntryOfItsVerbOrKind) {
    auto cmds = parseOk("wait 1f\nexpect text Label \"x\"\nhost payCallback 1 0\nexpect sound a.mp3\n");
    // Also keeps the loop inside names, which has exactly four entries.
    ASSERT_EQ(cmds.size(), 4u);
    // Plain verbs are looked up by the verb alone, while expect and host are looked up together
    // with their first argument, so each kind has an entry of its own.
    const char* names[] = {"wait", "expect text", "host payCallback", "expect sound"};
    for (size_t i = 0; i < cmds.size(); ++i) {
        // Must be fatal, since the next line reads through the pointer.
        ASSERT_NE(cmds[i].entry, nullptr) << names[i];
        EXPECT_STREQ(cmds[i].entry->name, names[i]);
    }
}

TEST(RunScript, VerbTableNamesEachVerbOnceAndTheHelpListsThemAll) {
    std::set<std::string> seen;
    const std::string help = cli::scriptHelp();
    for (const auto& v : cli::scriptVerbs()) {
        // insert reports false in second when the name is already in the set, which is how a
        // duplicate shows up.
        EXPECT_TRUE(seen.insert(v.name).second) << "twice: " << v.name;
        // The two leading spaces tie the match to an indented entry; a name that merely follows a
        // single space in running text does not count.
        EXPECT_NE(help.find(std::string("  ") + v.name), std::string::npos) << v.name;
        // A new table entry needs both functions set, check as well as run, or this test fails.
        EXPECT_NE(v.check, nullptr) << v.name;
        EXPECT_NE(v.run, nullptr) << v.name;
    }
}

TEST(RunScript, EmptyAndCommentOnlyScriptsHaveNoCommands) {
    // A script without commands is a success with an empty list, not an error: parseOk also
    // expects the parser to return true.
    EXPECT_TRUE(parseOk("").empty());
    EXPECT_TRUE(parseOk("# nothing\n   \n\t# still nothing\n").empty());
}

TEST(JsonLine, OneLineSpacedInInsertionOrderWithBadBytesReplaced) {
    // ordered_json keeps the keys as written, where plain nlohmann::json would sort them. Two bare
    // strings in braces make an array, a braced key and value pair makes an object, and the empty
    // array is asked for by name because bare braces would not give one.
    nlohmann::ordered_json value = {{"type", "dump"}, {"time", 2.5}, {"layouts", {"MainLayout", "CommonLayout"}},
                                    {"props", nullptr}, {"empty", nlohmann::ordered_json::array()},
                                    {"nested", {{"k", "a\"b\xff"}}}};
    // The lone byte FF is not valid UTF-8 and comes out as EF BF BD, the replacement character
    // U+FFFD; the library's default dump would throw on it. The spaces after colons and commas are
    // part of the format too, as the library's compact output has none.
    EXPECT_EQ(cli::jsonLine(value),
              "{\"type\": \"dump\", \"time\": 2.5, \"layouts\": [\"MainLayout\", \"CommonLayout\"], \"props\": null, "
              "\"empty\": [], \"nested\": {\"k\": \"a\\\"b\xEF\xBF\xBD\"}}");
}
