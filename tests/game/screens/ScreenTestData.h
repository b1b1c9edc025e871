#pragma once
// A data folder for the chapter tests: the shipped folder with its level table
// cut after level 124, so there are seven chapters and the seventh holds four
// levels (a last row with one chapter, a chapter shorter than the nine entries
// the level list prepares). Everything else is linked from the shipped folder;
// the cut table is written plain from the source table.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "tests/support/ShellTestEnv.h"

namespace screentest {

namespace fs = std::filesystem;

constexpr int kLastLevel = 124;

class ShortTableDir {
public:
    ShortTableDir() {
        std::string pattern = (fs::temp_directory_path() / "wordlink_chapters_XXXXXX").string();
        if (!mkdtemp(pattern.data())) return;
        root_ = pattern;
        const fs::path shipped = fs::canonical(ShippedResDir());
        for (const auto& entry : fs::directory_iterator(shipped)) {
            const std::string name = entry.path().filename().string();
            if (name == "LevelConf.csv" || name == "LevelConf.cse") continue;
            fs::create_symlink(entry.path(), root_ / entry.path().filename());
        }
        std::ifstream in(fs::path(WORDLINK_SOURCE_RES) / "LevelConf.csv");
        std::ofstream out(root_ / "LevelConf.csv");
        std::string line;
        for (int row = 0; std::getline(in, line); ++row) {
            // Three header rows, then one row per level, its id first.
            if (row >= 3 && std::stoi(line.substr(0, line.find(','))) > kLastLevel) break;
            out << line << '\n';
        }
    }
    ~ShortTableDir() {
        std::error_code ignored;
        if (!root_.empty()) fs::remove_all(root_, ignored);
    }
    std::string path() const { return root_.string(); }

private:
    fs::path root_;
};

}  // namespace screentest
