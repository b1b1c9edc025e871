#pragma once
// A fresh temporary folder per test, installed as the engine's resource root and
// writable folder, with helpers to put files in it and to protect bytes by hand
// (independently of the code under test).
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/res/FileUtils.h"

namespace scripttest {

namespace fs = std::filesystem;

inline const std::string kKey = "58kor&!406";
inline const std::string kMarker = "%$@3^";

// The protected form, built here by the rule rather than by CFileUtil.
inline std::string protect(const std::string& content, const std::string& key = kKey) {
    std::string out = kMarker;
    for (size_t i = 0; i < content.size(); ++i) out += static_cast<char>(content[i] ^ key[i % key.size()]);
    return out;
}

struct ScriptDirTest : ::testing::Test {
    fs::path root;
    engine::FileUtils& files = engine::FileUtils::getInstance();

    void SetUp() override {
        root = fs::temp_directory_path() / ("wordlink-script-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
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
    void put(const std::string& rel, const std::string& bytes) {
        fs::create_directories((root / rel).parent_path());
        std::ofstream(root / rel, std::ios::binary) << bytes;
    }
    std::string get(const std::string& rel) const {
        std::ifstream in(root / rel, std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    bool exists(const std::string& rel) const { return fs::exists(root / rel); }
};

}  // namespace scripttest
