// The tools at their edges, used as a demanding user would: odd paths and folders,
// outputs that are links, devices or full disks, clocks at their limits, options
// mistyped, and input bytes that would garble a terminal.
#include "tests/support/CliTest.h"

#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/stat.h>
#include <sys/wait.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

using namespace clitest;
using nlohmann::json;

// A fixed start time keeps the runs independent of the real clock.
const std::string kNow = "1700000000";

// Adds to the command-line fixture the means to write input files, run a script at the fixed time
// and judge what is left on stderr.
struct ToolEdgesTest : CliTest {
    // An existing file of that name is overwritten, and binary mode keeps every byte as given,
    // which the tests with control characters rely on.
    fs::path put(const std::string& name, const std::string& bytes) {
        std::ofstream(dir / name, std::ios::binary) << bytes;
        return dir / name;
    }
    Result play(const std::string& script, const std::string& extra = "") {
        // `extra` comes after the fixture's --now, so a test can pass its own --now there and have
        // it win.
        return run("run " + q(put("s.script", script)) + " --now " + kNow + " " + extra);
    }
    // stderr without the engine's warnings about pictures the data lacks.
    static std::string errors(const Result& r) {
        std::istringstream in(r.err);
        std::string kept;
        // Each kept line gets a line break again, even if the last one came without, so a missing
        // final break does not show in the result.
        for (std::string line; std::getline(in, line);)
            if (line.rfind("[warning]", 0) != 0) kept += line + "\n";
        return kept;
    }
    // The first line break must be the last character. An empty string passes as well, since npos
    // equals 0 - 1 in size_t, so the callers also search for the expected message.
    static void expectOneLine(const std::string& err) { EXPECT_EQ(err.find('\n'), err.size() - 1) << err; }
};

TEST_F(ToolEdgesTest, ScriptsAndTemporaryFoldersThatCannotServeAreOneLineAndExitTwo) {
    const fs::path script = put("ok.script", "dump\n");
    fs::create_directories(dir / "folder.script");
    const fs::path notAFolder = put("file", "x");
    // An empty `says` marks a run that must succeed. It uses the same script and clock as the
    // TMPDIR cases, so their failure can only come from the variable.
    const struct {
        std::string command;
        const char* says;
    } cases[] = {
        {"run " + q(dir / "folder.script"), "it is a folder"},
        {"run " + q(dir / "absent.script"), "No such file or directory"},
        {"run " + q(script) + " --now " + kNow, ""},  // the control: runs
        {"TMPDIR=" + q(dir / "missing") + " ", "TMPDIR"},
        {"TMPDIR=" + q(notAFolder) + " ", "TMPDIR"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.command);
        // The TMPDIR cases put the variable before the executable.
        const bool env = c.command.rfind("TMPDIR=", 0) == 0;
        Result r;
        if (env) {
            // The command ends in a space, so the shell reads the assignment first and the quoted
            // executable as the next word; the variable then holds for this one process only.
            const std::string cmd = c.command + "'" + WORDLINK_EXE + "' run " + q(script) + " --now " + kNow +
                                    " >/dev/null 2>" + q(dir / "err");
            const int status = std::system(cmd.c_str());
            r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
            r.err = readAll(dir / "err");
        } else {
            r = run(c.command);
        }
        if (*c.says == 0) {
            EXPECT_EQ(r.code, 0) << r.err;
            continue;
        }
        EXPECT_EQ(r.code, 2) << r.err;
        const std::string err = errors(r);
        expectOneLine(err);
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
    }
}

// Checks that the output path is written to, not replaced: a tool that renamed a finished
// temporary file onto it would turn a link or a device into a plain file.
TEST_F(ToolEdgesTest, FileOutputGoesWhereTheUserPointsIt) {
    const fs::path in = put("in.txt", "hello tables\n");
    // Through a symlink: the target gets the bytes, the link stays a link.
    const fs::path target = put("target.bin", "old");
    fs::create_symlink(target, dir / "link.bin");
    // A file of the user's that happens to be named like a temporary file.
    const fs::path users = put("out.bin.tmp", "mine");
    Result r = run("file encode " + q(in) + " " + q(dir / "link.bin"));
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_TRUE(fs::is_symlink(dir / "link.bin"));
    EXPECT_EQ(readAll(target), protect("hello tables\n"));
    // The input is read through the link, and the output name out.bin is chosen so that a
    // temporary file called out.bin.tmp would destroy the user's file.
    r = run("file decode " + q(dir / "link.bin") + " " + q(dir / "out.bin"));
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(readAll(dir / "out.bin"), "hello tables\n");
    EXPECT_EQ(readAll(users), "mine") << "a file the tool did not make is left alone";
    // "hello tables" is 12 characters and the line break makes 13: the count is that of the
    // decoded bytes.
    EXPECT_EQ(r.parsed()["bytes"], 13);

    // A device stays a device.
    r = run("file encode " + q(in) + " /dev/null");
    ASSERT_EQ(r.code, 0) << r.err;
    struct stat st {};
    ASSERT_EQ(::stat("/dev/null", &st), 0);
    EXPECT_TRUE(S_ISCHR(st.st_mode));

    // "-" is stdout: the bytes there, the summary on stderr.
    r = run("file decode " + q(target) + " -");
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.out, "hello tables\n");
    // stderr has to be the JSON summary and nothing else here, or the parse throws.
    EXPECT_EQ(json::parse(r.err)["bytes"], 13);

    // A device that cannot take the bytes is a failure.
    r = run("file encode " + q(in) + " /dev/full");
    // /dev/full opens normally and fails only when bytes are written, so the tool must check the
    // write itself. The code is 1, not the 2 given for bad arguments.
    EXPECT_EQ(r.code, 1);
    expectOneLine(r.err);
    EXPECT_NE(r.err.find("/dev/full"), std::string::npos) << r.err;
}

TEST_F(ToolEdgesTest, OutputThatCannotBeWrittenFails) {
    const fs::path config = put("config.ini", "[Game]\nLevel=3\n");
    const fs::path script = put("ok.script", "dump\nwait 1s\ndump\n");
    const std::string res = WORDLINK_BUILD_RES;
    // The same commands succeed with a normal stdout; here their only trouble is that the output
    // has nowhere to go, and ending with 0 would hide the loss from a calling script.
    for (const std::string& args : {"ini dump " + q(config), "tables check " + q(res), "levels stats " + q(res),
                                    "run " + q(script) + " --now " + kNow, std::string("--help")}) {
        SCOPED_TRACE(args);
        const std::string cmd = "'" + std::string(WORDLINK_EXE) + "' " + args + " >/dev/full 2>" + q(dir / "err");
        const int status = std::system(cmd.c_str());
        // Wraps the captured stderr in a Result only because errors() takes one; its code and
        // output are not used.
        const std::string err = errors(Result{0, "", readAll(dir / "err")});
        if (args == "--help") continue;  // the overview is printed by the dispatcher alone
        EXPECT_EQ(WIFEXITED(status) ? WEXITSTATUS(status) : -1, 1) << err;
        EXPECT_NE(err.find("cannot write the output"), std::string::npos) << err;
    }
}

TEST_F(ToolEdgesTest, TheRunnersClockStaysWithinItsBounds) {
    // The largest time is 253402300799. From 253402300000 a step of 86400 passes it, while 700
    // ends at 253402300700, 99 seconds below, and is allowed. The last two cases ask for one
    // second more than one advance (315360000s) or one wait (604800s) may take.
    const struct {
        std::string extra;
        std::string script;
        int code;
        const char* says;
    } cases[] = {
        {"--now 99999999999999", "dump\n", 2, "253402300799"},
        {"--now -1", "dump\n", 2, "253402300799"},
        {"--now 253402300000", "advance 86400s\n", 2, "9999-12-31"},
        {"--now 253402300000", "advance 700s\n", 0, ""},
        {"", "advance 315360001s\n", 2, "315360000s"},
        {"", "wait 604801s\n", 2, "604800s"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.extra + " " + c.script);
        // The later --now wins over the fixture's.
        const Result r = play(c.script, c.extra);
        EXPECT_EQ(r.code, c.code) << r.err;
        if (c.code == 0) continue;
        const std::string err = errors(r);
        expectOneLine(err);
        EXPECT_NE(err.find(c.says), std::string::npos) << err;
    }
}

TEST_F(ToolEdgesTest, TextExpectationsCannotPassOnWhatShowsNoText) {
    // A panel shows no text, so not even the empty text.
    Result r = play("host loginCall\nwait 1s\nexpect text Panel_Tips \"\"\n");
    // Code 1 is an expectation that failed in a valid script, reported on stdout; a script that
    // cannot run gives 2. Treating a panel as having the empty text would make this pass.
    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_NE(r.out.find(R"("no text": "Panel_Tips")"), std::string::npos) << r.out;
    // A window that is not on screen shows no text either: the expectation fails.
    r = play("expect text UI_Com_GM \"x\"\n");
    EXPECT_EQ(r.code, 1) << r.err;
    EXPECT_NE(r.out.find(R"("hidden": "UI_Com_GM")"), std::string::npos) << r.out;
}

TEST_F(ToolEdgesTest, MessagesNameWhatIsWrongAndHelpIsNoError) {
    const fs::path script = put("ok.script", "dump\n");
    // The test creates none of x.csv, x and x.db, yet the message has to name the option, so a
    // mistyped option is reported ahead of a missing file.
    const struct {
        std::string args;
        const char* says;
    } refused[] = {
        {"run " + q(script) + " --bogus", "unknown option '--bogus'"},
        {"run " + q(script) + " --seed=5", "give the value as the next word (--seed 5)"},
        {"table dump --rows x.csv", "unknown option '--rows'"},
        {"tables check --fast x", "unknown option '--fast'"},
        {"save dump x.db --verbose", "unknown option '--verbose'"},
    };
    for (const auto& c : refused) {
        SCOPED_TRACE(c.args);
        const Result r = run(c.args);
        EXPECT_EQ(r.code, 2);
        expectOneLine(r.err);
        EXPECT_NE(r.err.find(c.says), std::string::npos) << r.err;
    }
    // Help that was asked for goes to stdout with code 0, so it can be piped; the text must begin
    // with the usage line of the very command.
    for (const std::string command : {"run", "table", "levels", "save", "file", "ini", "tables"}) {
        SCOPED_TRACE(command);
        const Result r = run(command + " --help");
        EXPECT_EQ(r.code, 0) << r.err;
        EXPECT_EQ(r.out.rfind("usage: wordlink " + command, 0), 0u) << r.out;
        EXPECT_TRUE(r.err.empty()) << r.err;
    }
    EXPECT_NE(run("run --help").out.find("expect text"), std::string::npos) << "the run help lists the verbs";
}

TEST_F(ToolEdgesTest, InputBytesAreEscapedAndLongLinesCut) {
    // The bytes are a control character, a byte that is not valid UTF-8 and the terminal sequence
    // that clears the screen.
    Result r = play("tap \"\x01\xff\x1b[2J\"\n");
    EXPECT_EQ(r.code, 2);
    std::string err = errors(r);
    expectOneLine(err);
    // The doubled backslashes stand for single ones in the message: each byte must appear as
    // visible text such as \x01.
    EXPECT_NE(err.find("'\\x01\\xff\\x1b[2J'"), std::string::npos) << err;
    EXPECT_EQ(err.find('\x1b'), std::string::npos) << "no raw escape reaches the terminal";

    r = play("tap " + std::string(5000, 'W') + "\n");
    EXPECT_EQ(r.code, 2);
    err = errors(r);
    expectOneLine(err);
    // The 5000 letters must be cut, with dots to show it, so that the message stays under 600
    // bytes including the words around them.
    EXPECT_LT(err.size(), 600u);
    EXPECT_NE(err.find("..."), std::string::npos) << err;
}

TEST_F(ToolEdgesTest, TableDumpNamesTheFileItRead) {
    put("Only.cse", protect("Id,Name\n#type\n1,one\n"));
    Result r = run("table dump " + q(dir / "Only.csv"));
    ASSERT_EQ(r.code, 0) << r.err;
    // The .csv was asked for but only the .cse exists, so the report must name the file actually
    // read, not the argument.
    EXPECT_EQ(r.parsed()["file"], (dir / "Only.cse").string());
    // The opposite case: with the plain table present, the name comes back as it was given.
    put("Plain.csv", "Id,Name\n1,one\n");
    r = run("table dump " + q(dir / "Plain.csv"));
    ASSERT_EQ(r.code, 0) << r.err;
    EXPECT_EQ(r.parsed()["file"], (dir / "Plain.csv").string());
}

}  // namespace
