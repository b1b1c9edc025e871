/*
 * Checks that log captures nest: a message goes to the innermost live capture alone, and the outer
 * one collects again once the inner is destroyed.
 */
#include "engine/base/Log.h"

#include <gtest/gtest.h>

namespace {

TEST(Log, CaptureCollectsAndRestores) {
    {
        engine::LogCapture outer;
        {
            engine::LogCapture inner;
            engine::logf(engine::LogLevel::Error, "missing file %s", "a.plist");
            engine::logMessage(engine::LogLevel::Info, "loaded");
            ASSERT_EQ(inner.entries().size(), 2u);
            // The Info message counts as an entry but not as a problem.
            EXPECT_EQ(inner.problems(), std::vector<std::string>{"missing file a.plist"});
            EXPECT_TRUE(inner.contains("a.plist"));
        }
        engine::logMessage(engine::LogLevel::Warning, "after");
        ASSERT_EQ(outer.entries().size(), 1u);
        EXPECT_EQ(outer.entries()[0].message, "after");
    }
}

}  // namespace
