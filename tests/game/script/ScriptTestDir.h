/*
 * Derived fixtures get their own folder through SetUp and TearDown, which also reset the shared
 * FileUtils singleton, so search paths set by one test do not reach the next.
 */
#pragma once
// A fresh temporary folder per test, installed as the engine's resource root and
// writable folder, with helpers to put files in it.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/res/FileUtils.h"
#include "tests/support/ProtectedFile.h"

namespace scripttest {

namespace fs = std::filesystem;

using testsupport::protect;

struct ScriptDirTest : ::testing::Test {
    fs::path root;
    engine::FileUtils& files = engine::FileUtils::getInstance();

    void SetUp() override {
        // The process id keeps parallel runs of the test program apart, and the test name
        // separates the tests within one run.
        root = fs::temp_directory_path() / ("wordlink-script-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Removes what an aborted run may have left under the same name.
        fs::remove_all(root);
        fs::create_directories(root / "save");
        files.reset();
        files.setResourceRoot(root.string());
        files.setWritablePath((root / "save").string() + "/");
    }
    void TearDown() override {
        files.reset();
        fs::remove_all(root);
    }
    // Creates parent folders as needed and replaces an existing file. Binary mode keeps CR LF and
    // NUL bytes as given.
    void put(const std::string& rel, const std::string& bytes) {
        fs::create_directories((root / rel).parent_path());
        std::ofstream(root / rel, std::ios::binary) << bytes;
    }
    // A missing file reads as an empty string; use exists to tell the two apart.
    std::string get(const std::string& rel) const {
        std::ifstream in(root / rel, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    bool exists(const std::string& rel) const { return fs::exists(root / rel); }
};

}  // namespace scripttest
