/*
 * Checks the path helper that turns backslashes into slashes on construction and then works on the
 * text alone for name and extension. Only getFullPath() turns to the file system, which is why its
 * test needs the fixture with real files and search paths.
 */
#include "game/script/BasicPath.h"

#include <gtest/gtest.h>

#include "ScriptTestDir.h"

using namespace scripttest;

namespace {

TEST(BasicPath, BackslashesBecomeSlashes) {
    EXPECT_EQ(basic_path<char>("a\\b\\c.csv").str(), "a/b/c.csv");
    EXPECT_EQ(basic_path<char>(std::string("x\\y")).str(), "x/y");
    // A null pointer is accepted and gives an empty path.
    EXPECT_EQ(basic_path<char>(static_cast<const char*>(nullptr)).str(), "");
    EXPECT_TRUE(basic_path<char>("a").isValid());
    // The character type is deduced from the literal here, and taken from the template's default
    // below.
    basic_path deduced("x\\y.csv");
    EXPECT_EQ(deduced.getFileName(), "y.csv");
    basic_path<> defaulted(std::string("z"));
    EXPECT_EQ(defaulted.str(), "z");
}

TEST(BasicPath, NameAndExtension) {
    struct Case {
        const char* path;
        const char* name;
        const char* ext;
    } cases[] = {
        {"level.conf.csv", "level.conf.csv", "csv"},
        {"res/LevelConf.csv", "LevelConf.csv", "csv"},
        {"noext", "noext", ""},
        {"dir/", "", ""},
        {"", "", ""},
        {"v1.2/LevelConf", "LevelConf", ""},  // a dot in a folder name is no extension
        {"v1.2/LevelConf.csv", "LevelConf.csv", "csv"},
    };
    // The last dot decides, and only when it comes after the last slash: level.conf.csv gives csv,
    // while v1.2/LevelConf gives nothing.
    for (const auto& c : cases) {
        basic_path<char> p(c.path);
        EXPECT_EQ(p.getFileName(), c.name) << c.path;
        EXPECT_EQ(p.getFileExt(), c.ext) << c.path;
    }
}

// The extension is passed without its dot. Success returns the new path and also stores it; a path
// without an extension returns an empty string and keeps its text, so callers can test the result.
TEST(BasicPath, SetFileExtSwapsTheExtensionOrChangesNothing) {
    basic_path<char> p("a/b.csv");
    EXPECT_EQ(p.setFileExt("cse"), "a/b.cse");
    EXPECT_EQ(p.str(), "a/b.cse");
    basic_path<char> none("a/b");
    EXPECT_EQ(none.setFileExt("cse"), "");
    EXPECT_EQ(none.str(), "a/b");
    basic_path<char> dotted("v1.2/b");
    EXPECT_EQ(dotted.setFileExt("cse"), "");
    EXPECT_EQ(dotted.str(), "v1.2/b");
    basic_path<char> empty("");
    EXPECT_EQ(empty.setFileExt("ine"), "");
}

struct BasicPathFullTest : ScriptDirTest {};

TEST_F(BasicPathFullTest, OnlyRelativeNamesAreResolvedThroughSearchPaths) {
    put("UI/a.png", "img");
    files.setSearchPaths({"UI"});
    // Paths starting with assets/ or a slash come back as they are, even though neither of these
    // two files was created.
    EXPECT_EQ(basic_path<char>("assets/UI/a.png").getFullPath(), "assets/UI/a.png");
    EXPECT_EQ(basic_path<char>("/data/x.db").getFullPath(), "/data/x.db");
    EXPECT_EQ(basic_path<char>("a.png").getFullPath(), (root / "UI/a.png").string());
    // Found from the root as well, so UI in the search paths does not replace the root. A relative
    // name found nowhere gives an empty string.
    EXPECT_EQ(basic_path<char>("UI/a.png").getFullPath(), (root / "UI/a.png").string());
    EXPECT_EQ(basic_path<char>("missing.png").getFullPath(), "");
}

}  // namespace
