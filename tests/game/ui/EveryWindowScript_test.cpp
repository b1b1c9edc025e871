// The end-to-end script whose contact sheet shows every window visits each
// window of the window table: it expects the window on screen and takes a shot
// after that. A window added to the table without a place on the sheet fails here.
#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <sstream>
#include <string>

#include "game/ui/WindowTable.h"

namespace {

// The windows the script expects visible with a shot after the expectation.
std::set<std::string> ShotWindows(std::istream& script) {
    std::set<std::string> shot, pending;
    const std::string expect = "expect visible ";
    std::string line;
    while (std::getline(script, line)) {
        if (line.compare(0, expect.size(), expect) == 0) {
            pending.insert(line.substr(expect.size()));
        } else if (line.compare(0, 5, "shot ") == 0) {
            shot.insert(pending.begin(), pending.end());
            pending.clear();
        } else if (line == "restart") {
            pending.clear();  // what was on screen is gone
        }
    }
    return shot;
}

TEST(EveryWindowScript, ShowsAndShootsEveryWindowOfTheTable) {
    std::ifstream file(WORDLINK_TEST_DATA "/../e2e/every_window.script");
    ASSERT_TRUE(file) << "the every-window script cannot be read";
    const std::set<std::string> shot = ShotWindows(file);
    for (const sWindowInfo& info : GetWindowTable()) {
        if (!info.pfnCreate) continue;
        EXPECT_EQ(shot.count(info.szName), 1u) << info.szName << " is not shown and shot";
    }
}

TEST(EveryWindowScript, AWindowCountsOnlyWithAShotWhileItIsUp) {
    struct Case {
        const char* script;
        bool counted;
    };
    const Case cases[] = {
        {"expect visible UI_Main\nshot home.png\n", true},
        {"expect visible UI_Main\n", false},
        {"shot home.png\nexpect visible UI_Main\n", false},
        {"expect visible UI_Main\nrestart\nshot home.png\n", false},
        {"expect hidden UI_Main\nshot home.png\n", false},
    };
    for (const Case& c : cases) {
        std::istringstream script(c.script);
        EXPECT_EQ(ShotWindows(script).count("UI_Main"), c.counted ? 1u : 0u) << c.script;
    }
}

}  // namespace
