/*
 * Pins how templates expand: {{name}} becomes a value from a table, and {{>part}} becomes the text
 * a reader callback supplies, which is expanded in turn. Failures must name the source passed in
 * and the tag or problem.
 */
#include "tools/sheetgen/Template.h"

#include <gtest/gtest.h>

namespace sheetgen {
namespace {

const Names kNames{{"x", "1"}, {"fill", "#FF0000"}};

// Serves three parts from memory: dot holds a name, pair holds other parts, and loop includes
// itself, so its expansion has to be cut off by a depth limit. Returning false reports an unknown
// part.
bool ReadPart(const std::string& part, std::string& text) {
    if (part == "dot") text = "<c fill='{{fill}}'/>";
    else if (part == "pair") text = "{{>dot}}{{>dot}}";
    else if (part == "loop") text = "[{{>loop}}]";
    else return false;
    return true;
}

TEST(TemplateTest, ExpandsNamesAndParts) {
    struct Case {
        const char* text;
        const char* expected;
    };
    // {{>pair}} takes two levels: pair gives two dots, then each dot takes its fill.
    const Case cases[] = {
        {"plain <svg/>", "plain <svg/>"},
        {"a {{x}} b {{x}}", "a 1 b 1"},
        {"{{ x }}", "1"},
        {"{{>dot}}", "<c fill='#FF0000'/>"},
        {"<g>{{>pair}}</g>", "<g><c fill='#FF0000'/><c fill='#FF0000'/></g>"},
        {"a single { brace } stays", "a single { brace } stays"},
    };
    for (const auto& c : cases) {
        std::string out, error;
        ASSERT_TRUE(expandTemplate(c.text, kNames, ReadPart, "t.svg", out, &error)) << c.text << ": " << error;
        EXPECT_EQ(out, c.expected) << c.text;
    }
}

TEST(TemplateTest, ErrorsNameTheSourceAndTheProblem) {
    struct Case {
        const char* text;
        const char* mentions;
    };
    const Case cases[] = {
        {"<rect fill='{{gold}}'/>", "{{gold}}"},
        {"{{>shadow}}", "{{>shadow}}"},
        {"<rect fill='{{x'/>", "without"},
        {"{{>loop}}", "too deep"},
    };
    for (const auto& c : cases) {
        std::string out, error;
        EXPECT_FALSE(expandTemplate(c.text, kNames, ReadPart, "ui/panel.svg", out, &error)) << c.text;
        EXPECT_NE(error.find("ui/panel.svg"), std::string::npos) << error;
        EXPECT_NE(error.find(c.mentions), std::string::npos) << error;
    }
}

TEST(TemplateTest, WithoutAPartReaderEveryPartIsUnknown) {
    std::string out, error;
    // ReadPart knows dot, so the error here comes from the null reader alone.
    EXPECT_FALSE(expandTemplate("{{>dot}}", kNames, nullptr, "v", out, &error));
    EXPECT_NE(error.find("unknown part"), std::string::npos) << error;
}

}  // namespace
}  // namespace sheetgen
