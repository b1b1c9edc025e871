#pragma once
// The base of the tests that run the built `wordlink` as a user does: a fresh
// temporary folder per test, the command's exit code, stdout and stderr, and the
// protected form of a file's content (tests/support/ProtectedFile.h).
#include <gtest/gtest.h>
#include <nlohmann/json.hpp>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "tests/support/ProtectedFile.h"

namespace clitest {

namespace fs = std::filesystem;

inline std::string readAll(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

using testsupport::protect;

struct Result {
    int code = -1;
    std::string out, err;
    nlohmann::json parsed() const { return nlohmann::json::parse(out); }
};

struct CliTest : ::testing::Test {
    fs::path dir;  // this test's own folder, removed afterwards

    void SetUp() override {
        dir = fs::temp_directory_path() / ("wordlink-cli-" + std::to_string(::getpid()) + "-" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    // Runs `wordlink ARGS` (args is shell text: quote paths with q); `prefix`
    // is shell text put before the command (VAR=value ..., a wrapper command).
    Result run(const std::string& args, const std::string& prefix = "") {
        const fs::path out = dir / "stdout", err = dir / "stderr";
        const std::string cmd = prefix + " '" + WORDLINK_EXE + "' " + args + " >'" + out.string() + "' 2>'" +
                                err.string() + "'";
        Result r;
        const int status = std::system(cmd.c_str());
        r.code = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        r.out = readAll(out);
        r.err = readAll(err);
        return r;
    }
    static std::string q(const fs::path& p) { return "'" + p.string() + "'"; }
};

}  // namespace clitest
