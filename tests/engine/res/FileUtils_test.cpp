/*
 * Tests file lookup, reading and writing against real files in a temporary folder. The fixture
 * makes that folder the resource root of the shared FileUtils, and put fills it by relative path.
 * Lookups try the search paths in order and then the root, while a full path is read as it is.
 * Writing comes in two kinds: writeStringToFile creates or replaces a file, and overwriteFile
 * refills one that already exists.
 */
#include "engine/res/FileUtils.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace fs = std::filesystem;

namespace {

struct FileUtilsTest : ::testing::Test {
    fs::path root;
    // One instance serves the whole process, so without the resets the paths set by one test would
    // reach the next.
    engine::FileUtils& files = engine::FileUtils::getInstance();

    void SetUp() override {
        // The process id and the test name together keep tests that run at the same time out of
        // each other's folder.
        root = fs::temp_directory_path() / ("wordlink-files-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A run that ended early may have left a folder of the same name.
        fs::remove_all(root);
        fs::create_directories(root);
        files.reset();
        files.setResourceRoot(root.string());
    }
    void TearDown() override {
        files.reset();
        fs::remove_all(root);
    }
    void put(const std::string& rel, const std::string& text) {
        fs::create_directories((root / rel).parent_path());
        // The stream is a temporary, closed at the end of the statement, so the file is complete
        // when put returns. Binary mode keeps line ends as given.
        std::ofstream(root / rel, std::ios::binary) << text;
    }
};

// A full path handed out for a relative root reads back as it is (a sheet's
// loader reads the plist by the full path it was given).
TEST_F(FileUtilsTest, ARelativeRootGivesFullPathsThatReadBack) {
    put("data/UI/a.txt", "sheet");
    const fs::path previous = fs::current_path();
    fs::current_path(root);
    files.setResourceRoot("data");
    files.setSearchPaths({"UI"});
    // The working directory is put back before the lookup, so the file is found only if the
    // relative root was made absolute when it was set.
    fs::current_path(previous);
    const std::string full = files.fullPathForFilename("a.txt");
    EXPECT_EQ(full, (root / "data/UI/a.txt").string());
    std::string text;
    EXPECT_TRUE(files.getContents(full, text));
    EXPECT_EQ(text, "sheet");
}

TEST_F(FileUtilsTest, FirstSearchPathHoldingTheFileWins) {
    put("res/a.txt", "res");
    put("UI/a.txt", "ui");
    put("UI/b.txt", "only-ui");
    put("c.txt", "root");
    // Nothing is created under scp, which shows that a search path without the file is simply
    // passed over.
    files.setSearchPaths({"scp", "res", "UI"});
    EXPECT_EQ(files.getStringFromFile("a.txt"), "res");
    EXPECT_EQ(files.getStringFromFile("b.txt"), "only-ui");
    EXPECT_EQ(files.getStringFromFile("c.txt"), "root");  // the root is searched last
    EXPECT_EQ(files.fullPathForFilename("b.txt"), (root / "UI/b.txt").string());
    // With true the path goes to the front. UI was already listed behind res, so adding it again
    // has to raise its rank.
    files.addSearchPath("UI", true);
    EXPECT_EQ(files.getStringFromFile("a.txt"), "ui");
}

TEST_F(FileUtilsTest, MissingFilesAndFoldersAreNotFound) {
    put("res/dir/x.txt", "x");
    files.addSearchPath("res");
    EXPECT_FALSE(files.isFileExist("nope.txt"));
    EXPECT_FALSE(files.isFileExist("dir"));  // a folder is not a file
    EXPECT_TRUE(files.isFileExist("dir/x.txt"));
    // Starts non-empty to show that a failed read clears it.
    std::string out = "stale";
    EXPECT_FALSE(files.getContents("nope.txt", out));
    EXPECT_TRUE(out.empty());
    EXPECT_EQ(files.fullPathForFilename(""), "");
}

TEST_F(FileUtilsTest, ReadsBinaryContentWhole) {
    // The length is given because the text holds a zero byte, where the plain constructor would
    // stop after one character. The zero, the CR LF pair and the 0xff byte are the ones that text
    // handling could damage.
    const std::string data("a\0b\r\nc\xff", 7);
    put("bin.dat", data);
    std::string out;
    ASSERT_TRUE(files.getContents("bin.dat", out));
    EXPECT_EQ(out, data);
}

TEST_F(FileUtilsTest, WriteCreatesFoldersAndReplacesWhole) {
    files.setWritablePath((root / "save").string());
    // Joined without a separator: the writable path was set without a final slash, but is handed
    // back with one.
    const std::string target = files.getWritablePath() + "deep/PlayerData.db";
    ASSERT_TRUE(files.writeStringToFile("first version, long", target));
    // Shorter than the first text, so any leftover of the old content would show in the read.
    ASSERT_TRUE(files.writeStringToFile("second", target));
    EXPECT_EQ(files.getStringFromFile(target), "second");
    EXPECT_FALSE(fs::exists(target + ".tmp"));
    EXPECT_TRUE(files.getWritablePath().back() == '/');
}

TEST_F(FileUtilsTest, WriteIntoUnwritablePlaceFails) {
    put("blocker", "a file where a folder should be");
    // A file stands where the parent folder is needed, so that folder can't be created.
    EXPECT_FALSE(files.writeStringToFile("x", (root / "blocker/inner.txt").string()));
    EXPECT_FALSE(files.writeStringToFile("x", ""));
}

// A file refilled in place takes the new bytes whole whatever it held before
// (longer content is cut, shorter grows) and stays the same file; nothing but a
// regular file at that very name is written.
TEST_F(FileUtilsTest, OverwriteRefillsTheSameFileAndWritesNothingElse) {
    const std::string path = (root / "spare").string();
    // The new text has 6 bytes; the old ones are longer, shorter (4) and exactly as long (6).
    for (const char* before : {"a much longer content than the new one", "tiny", "equal!"}) {
        SCOPED_TRACE(before);
        put("spare", before);
        // The permissions and, below, the inode number are noted before the write. Replacing the
        // file through a rename would give it a new inode; refilling it keeps both.
        const auto mode = fs::status(path).permissions();
        struct ::stat st0;
        ASSERT_EQ(::stat(path.c_str(), &st0), 0);
        ASSERT_TRUE(files.overwriteFile("equal?", 6, path)) << engine::FileUtils::lastWriteError();
        EXPECT_EQ(files.getStringFromFile(path), "equal?");
        struct ::stat st1;
        ASSERT_EQ(::stat(path.c_str(), &st1), 0);
        EXPECT_EQ(st1.st_ino, st0.st_ino) << "the same file, not a new one";
        EXPECT_EQ(fs::status(path).permissions(), mode);
    }

    EXPECT_FALSE(files.overwriteFile("x", 1, (root / "missing").string()));
    // The reason for a failure is fetched separately from the false result and has to name the
    // path.
    EXPECT_NE(engine::FileUtils::lastWriteError().find("missing"), std::string::npos);
    EXPECT_FALSE(fs::exists(root / "missing")) << "no file is made";

    put("target", "kept");
    fs::create_symlink(root / "target", root / "link");
    // The link leads to a regular file that could be written, so it is the link itself that is
    // refused.
    EXPECT_FALSE(files.overwriteFile("x", 1, (root / "link").string()));
    EXPECT_EQ(files.getStringFromFile((root / "target").string()), "kept") << "a link is not followed";

    fs::create_directories(root / "folder");
    EXPECT_FALSE(files.overwriteFile("x", 1, (root / "folder").string()));
    EXPECT_TRUE(fs::is_directory(root / "folder"));

    put("named twice", "kept too");
    fs::create_hard_link(root / "named twice", root / "other name");
    // Both names lead to the same content, so a write through one would change what the other
    // reads.
    EXPECT_FALSE(files.overwriteFile("x", 1, (root / "named twice").string()));
    EXPECT_EQ(files.getStringFromFile((root / "other name").string()), "kept too") << "a hard link is not written";
}

}  // namespace
