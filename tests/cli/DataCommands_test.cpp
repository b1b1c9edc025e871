// The data tools of the `wordlink` executable, run as a user runs them: JSON on
// stdout, exit code, one line on stderr on failure.
#include "tests/support/CliTest.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <sys/wait.h>

namespace fs = std::filesystem;
using nlohmann::json;

namespace {

using namespace clitest;

// Ends with a slash because the tests append bare file names to it as strings, not as path parts.
const std::string kData = std::string(WORDLINK_TEST_DATA) + "/game/script/";

// Lines joined as an editor would save them: with `eol` between them, after the last
// one only when `finalBreak`, behind a UTF-8 byte-order mark when `bom`.
template <size_t N>
std::string savedForm(const std::string (&lines)[N], const char* eol, bool finalBreak, bool bom) {
    std::string text = bom ? "\xEF\xBB\xBF" : "";
    for (size_t i = 0; i < N; ++i) {
        text += lines[i];
        // With four lines this writes four line ends when finalBreak is set and three when it is
        // not, so the two forms differ by exactly one eol at the end.
        if (i + 1 < N || finalBreak) text += eol;
    }
    return text;
}

struct DataCommandsTest : CliTest {
    // Binary mode keeps \r\n, NUL and high bytes exactly as given. The temporary stream closes at
    // the end of the statement, so the file is complete before a command reads it.
    void put(const std::string& name, const std::string& bytes) { std::ofstream(dir / name, std::ios::binary) << bytes; }
};

// Holds the failure contract for the data commands: a non-zero code, nothing on stdout and a
// single line on stderr. It returns void because ASSERT_ macros leave the function with a plain
// return.
void expectOneLineError(const Result& r) {
    EXPECT_NE(r.code, 0);
    EXPECT_TRUE(r.out.empty()) << r.out;
    // Needed before the next check: on an empty string find gives npos, and size() - 1 wraps
    // around to the same value, so the comparison would pass with no message at all.
    ASSERT_FALSE(r.err.empty());
    // The first line break must also be the last character, which rules out both a second line and
    // an unterminated one.
    EXPECT_EQ(r.err.find('\n'), r.err.size() - 1) << r.err;
}

TEST_F(DataCommandsTest, HelpListsTheDataTools) {
    const Result r = run("--help");
    EXPECT_EQ(r.code, 0);
    for (const char* usage : {"file decode|encode IN OUT", "table dump FILE", "ini dump FILE"}) {
        EXPECT_NE(r.out.find(usage), std::string::npos) << usage;
    }
}

TEST_F(DataCommandsTest, FileDecodeUndoesTheHandMadeProtection) {
    const Result r = run("file decode " + q(kData + "LevelConf.cse") + " " + q(dir / "LevelConf.csv"));
    ASSERT_EQ(r.code, 0) << r.err;
    const json j = r.parsed();
    EXPECT_EQ(j["protected"], true);
    const std::string plain = readAll(dir / "LevelConf.csv");
    EXPECT_EQ(j["bytes"], plain.size());
    // Protection adds five bytes to the content, so the decoded text is that much shorter than the
    // file it came from.
    EXPECT_EQ(plain.size() + 5, fs::file_size(kData + "LevelConf.cse"));
    // Six bytes are compared: the three of the byte-order mark and "Id,". Decoding removes the
    // protection but leaves the mark and the \r\n line ends in place.
    EXPECT_EQ(plain.compare(0, 6, "\xEF\xBB\xBFId,"), 0);
    EXPECT_NE(plain.find("1,1,CAT,CAT+ACT\r\n"), std::string::npos);
}

TEST_F(DataCommandsTest, FileEncodeThenDecodeRoundTrips) {
    // The explicit length of 16 carries the content past its NUL byte; built from the bare
    // literal, the string would stop after 12 bytes. The \xff makes it invalid UTF-8 as well, so
    // the round trip covers arbitrary bytes.
    const std::string content = std::string("Id,Name\r\n1,\xff\x00x\r\n", 16);
    put("in.csv", content);
    Result r = run("file encode " + q(dir / "in.csv") + " " + q(dir / "in.cse"));
    ASSERT_EQ(r.code, 0) << r.err;
    // The flag describes the input, not the result: it is false here although the output is
    // protected. The size is that of the output, 16 + 5 = 21 bytes.
    EXPECT_EQ(r.parsed()["protected"], false);
    EXPECT_EQ(r.parsed()["bytes"], content.size() + 5);
    EXPECT_EQ(readAll(dir / "in.cse"), protect(content));
    // Encoding an already protected file does not protect it twice.
    r = run("file encode " + q(dir / "in.cse") + " " + q(dir / "again.cse"));
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(readAll(dir / "again.cse"), protect(content));
    r = run("file decode " + q(dir / "in.cse") + " " + q(dir / "back.csv"));
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(readAll(dir / "back.csv"), content);
}

// Input without the protection is not an error for decode: it succeeds, reports protected as false
// and copies the bytes. Both names write to the same "out", so the second run must replace the
// first result rather than add to it.
TEST_F(DataCommandsTest, FileDecodeCopiesUnprotectedAndShortFilesUnchanged) {
    for (const char* name : {"Goods.csv", "short.bin"}) {
        const Result r = run("file decode " + q(kData + name) + " " + q(dir / "out"));
        ASSERT_EQ(r.code, 0) << name << r.err;
        EXPECT_EQ(r.parsed()["protected"], false);
        EXPECT_EQ(readAll(dir / "out"), readAll(kData + name)) << name;
    }
    // Decoding an empty file succeeds and still creates the output, whereas encoding an empty file
    // is refused (FileFailuresAreOneLineAndNonZero).
    put("empty", "");
    const Result r = run("file decode " + q(dir / "empty") + " " + q(dir / "empty.out"));
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(fs::exists(dir / "empty.out"));
    EXPECT_EQ(fs::file_size(dir / "empty.out"), 0u);
}

TEST_F(DataCommandsTest, FileFailuresAreOneLineAndNonZero) {
    expectOneLineError(run("file decode " + q(dir / "missing") + " " + q(dir / "out")));
    expectOneLineError(run("file decode " + q(kData + "marker_only.bin") + " " + q(dir / "out")));
    put("empty", "");
    expectOneLineError(run("file encode " + q(dir / "empty") + " " + q(dir / "out")));
    expectOneLineError(run("file decode onlyone"));
    // The argument count is right here and only the mode is unknown; the call before it has a
    // known mode but lacks the output name.
    expectOneLineError(run("file rot13 a b"));
    // The failed commands that named this output must not leave even an empty file behind.
    EXPECT_FALSE(fs::exists(dir / "out"));
}

TEST_F(DataCommandsTest, FileRefusesAMissingOutputFolderInsteadOfCreatingIt) {
    for (const char* mode : {"decode", "encode"}) {
        // The same protected input serves both modes, since encode accepts a file that is already
        // protected. That leaves the folder as the sole reason to fail.
        const Result r = run(std::string("file ") + mode + " " + q(kData + "LevelConf.cse") + " " +
                             q(dir / "no" / "such" / "out.csv"));
        expectOneLineError(r);
        EXPECT_NE(r.err.find("output folder"), std::string::npos) << r.err;
        EXPECT_NE(r.err.find((dir / "no" / "such").string()), std::string::npos) << r.err;
        // Checks the topmost absent folder, so creating just part of the path would be noticed
        // too.
        EXPECT_FALSE(fs::exists(dir / "no")) << mode;
    }
    // A missing input is reported first.
    const Result both = run("file decode " + q(dir / "missing") + " " + q(dir / "no" / "out.csv"));
    expectOneLineError(both);
    EXPECT_NE(both.err.find("cannot read"), std::string::npos) << both.err;
    // A file where a folder should be is no folder either.
    put("plainfile", "x");
    expectOneLineError(run("file decode " + q(kData + "LevelConf.cse") + " " + q(dir / "plainfile" / "out.csv")));
    // An existing folder, and a bare name (the working folder), are fine.
    fs::create_directories(dir / "exists");
    EXPECT_EQ(run("file decode " + q(kData + "LevelConf.cse") + " " + q(dir / "exists" / "out.csv")).code, 0);
    // The cd happens in the shell that std::system starts, so the test's own working folder stays
    // as it was. The executable and input paths must therefore be absolute, or they would be
    // looked up under dir.
    const std::string cmd = "cd " + q(dir) + " && '" + std::string(WORDLINK_EXE) + "' file decode " +
                            q(kData + "LevelConf.cse") + " bare.csv >/dev/null 2>&1";
    EXPECT_EQ(std::system(cmd.c_str()), 0);
    EXPECT_TRUE(fs::exists(dir / "bare.csv"));
}

TEST_F(DataCommandsTest, TableDumpFallsBackToTheCseTwin) {
    const Result r = run("table dump " + q(kData + "LevelConf.csv"));
    ASSERT_EQ(r.code, 0) << r.err;
    const json j = r.parsed();
    // The first line becomes the header and is not repeated among the rows. Cells stay strings
    // even in columns marked int, so "1" is expected and not 1.
    EXPECT_EQ(j["header"], json({"Id", "Chapter", "Letters", "Words"}));
    // The "#type" line is a comment; the final line break gives the last, empty row.
    const json rows = {{"int", "int", "string", "string"},
                       {"desc", "chapter", "ring", "board"},
                       {"1", "1", "CAT", "CAT+ACT"},
                       {"2", "1", "DOG", "DOG+GOD"},
                       {""}};
    EXPECT_EQ(j["rows"], rows);
}

TEST_F(DataCommandsTest, TableDumpKeepsEmptyCellsAndLineBreaks) {
    const Result r = run("table dump " + q(kData + "Goods.csv"));
    ASSERT_EQ(r.code, 0) << r.err;
    // An empty last cell is kept as "", so row 1001 still has three cells like its neighbour. A
    // line break inside a cell does not start a new row.
    const json rows = {{"1000", "Coin", "Shiny\nround"}, {"1001", "Hint", ""}, {""}};
    EXPECT_EQ(r.parsed()["rows"], rows);
}

TEST_F(DataCommandsTest, TableDumpSurvivesBytesThatAreNotUtf8) {
    const Result r = run("table dump " + q(kData + "Latin1.csv"));
    ASSERT_EQ(r.code, 0) << r.err;
    // JSON text must be valid UTF-8, so the stray byte has to be replaced before it is printed;
    // the rest of the cell survives.
    const std::string cell = r.parsed()["rows"][0][1];
    EXPECT_EQ(cell, "caf\xEF\xBF\xBD");  // U+FFFD in place of the Latin-1 byte
}

// One table as a developer might save it: every line-end style, with and without a
// final line break, with a byte-order mark, protected. The dump is the same each time
// (the final line break always gives the last, empty row the loaders skip).
TEST_F(DataCommandsTest, TableDumpIsTheSameForEverySavedFormOfATable) {
    // The third line holds a backslash and an n, two characters that the dump turns into one line
    // break. Quotes have no special meaning: "x,y" is split at its comma, so the last line gives
    // four cells under a header of three.
    const std::string lines[] = {"Id,Name,Note", "# comment", "1,Caf\xC3\xA9,a\\nb", "2,,\"x,y\""};
    // The JSON library makes an object of a braced list whose elements are all pairs starting with
    // a string, and an array otherwise. The closing {""} row is expected for the forms without a
    // final line break too.
    const json expected = {{"header", {"Id", "Name", "Note"}},
                           {"rows", {{"1", "Caf\xC3\xA9", "a\nb"}, {"2", "", "\"x", "y\""}, {""}}}};
    struct Form {
        const char* name;
        const char* eol;
        bool finalBreak, bom, prot;
    } forms[] = {
        {"crlf.csv", "\r\n", true, false, false},  {"crlf_nofinal.csv", "\r\n", false, false, false},
        {"lf.csv", "\n", true, false, false},       {"lf_nofinal.csv", "\n", false, false, false},
        {"bom.csv", "\r\n", true, true, false},    {"prot.csv", "\r\n", true, true, true},
        {"prot_lf.cse", "\n", false, false, true},
    };
    for (const auto& f : forms) {
        const std::string text = savedForm(lines, f.eol, f.finalBreak, f.bom);
        // Protection goes on last, over the byte-order mark and line ends. "prot.csv" holds
        // protected bytes under the plain extension, so they must be recognised by content and not
        // by name.
        put(f.name, f.prot ? protect(text) : text);
        // A ".cse" file is asked for under its ".csv" name, as the game does.
        const fs::path asked = fs::path(dir / f.name).replace_extension(".csv");
        const Result r = run("table dump " + q(asked));
        ASSERT_EQ(r.code, 0) << f.name << r.err;
        EXPECT_TRUE(r.err.empty()) << r.err;
        json j = r.parsed();
        // The expected value has no "file" entry, so it is dropped before the comparison. Another
        // unexpected entry would still fail the test.
        j.erase("file");
        EXPECT_EQ(j, expected) << f.name;
    }
}

TEST_F(DataCommandsTest, IniDumpIsTheSameForEverySavedFormOfAConfig) {
    // Covers the parsing rules: spaces around "=" are dropped, the value starts after the first
    // "=" and may contain more, and "//" comments out a line at its start but not inside a URL.
    const std::string lines[] = {"[SYSTEM]", "TIPS_COST = 30", "SERVER_IP_TIME=http://t.example/now?tz=utc",
                                 "// SYSTEM_SDK_HAVE=1", "NAME=Caf\xC3\xA9", "[FIGHT]", "FIGHT_APPWALL_COIN="};
    // Digits become a number, an empty value becomes 0 and other text stays a string. The
    // commented key must not appear.
    const json expected = {
        {"SYSTEM", {{"TIPS_COST", 30}, {"SERVER_IP_TIME", "http://t.example/now?tz=utc"}, {"NAME", "Caf\xC3\xA9"}}},
        {"FIGHT", {{"FIGHT_APPWALL_COIN", 0}}}};
    struct Form {
        const char* name;
        const char* eol;
        bool finalBreak, bom, prot;
    } forms[] = {
        {"crlf.ini", "\r\n", true, false, false}, {"crlf_nofinal.ini", "\r\n", false, false, false},
        {"lf.ini", "\n", true, false, false},      {"bom.ini", "\r\n", false, true, false},
        {"prot.ini", "\r\n", true, true, true},
    };
    for (const auto& f : forms) {
        const std::string text = savedForm(lines, f.eol, f.finalBreak, f.bom);
        put(f.name, f.prot ? protect(text) : text);
        const Result r = run("ini dump " + q(dir / f.name));
        ASSERT_EQ(r.code, 0) << f.name << r.err;
        EXPECT_EQ(r.parsed(), expected) << f.name;
    }
}

TEST_F(DataCommandsTest, TableDumpOfAMissingFileFails) {
    expectOneLineError(run("table dump " + q(dir / "Nothing.csv")));
    expectOneLineError(run("table list x"));
}

TEST_F(DataCommandsTest, IniDumpTypesValuesAndFallsBackToTheIneTwin) {
    Result r = run("ini dump " + q(kData + "config.ini"));
    ASSERT_EQ(r.code, 0) << r.err;
    const json expected = {{"SYSTEM",
                            {{"TIPS_COST", 30},
                             {"SERVER_IP_TIME", "http://time.example/now"},
                             {"SYSTEM_SDK_HAVE", 0}}},
                           {"FIGHT", {{"FIGHT_APPWALL_COIN", 5}}}};
    EXPECT_EQ(r.parsed(), expected);
    r = run("ini dump " + q(kData + "plain.ini"));
    ASSERT_EQ(r.code, 0) << r.err;
    // "-3" is expected as a string while 40 is a number, so a leading minus keeps a value from
    // being typed as a number.
    EXPECT_EQ(r.parsed(), json({{"SYSTEM", {{"TIPS_COST", 40}, {"PRICE", "-3"}}}}));
}

TEST_F(DataCommandsTest, IniDumpFailures) {
    // The name matches a fixture, but dir holds neither it nor its twin, so the lookup must stay
    // in the folder that was asked for.
    expectOneLineError(run("ini dump " + q(dir / "config.ini")));
    expectOneLineError(run("ini"));
}

}  // namespace
