/*
 * Feeds literal XML, a sheet file on disk and hand-made values to the plist reader, then checks
 * the value tree, the error text and the conversions that come back. A parse fills a PlistValue,
 * which the tests walk with chained [] lookups and read through typed accessors whose argument is
 * the result expected when no conversion is possible. Failed parses are expected to leave an empty
 * value and a reason. The test that reads files changes the process-wide FileUtils and resets it
 * before and after, so its search path does not reach other tests.
 */
#include "engine/res/Plist.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "engine/base/Log.h"
#include "engine/res/FileUtils.h"

namespace engine {
namespace {

// Shared by the first two tests. The top-level keys stand out of alphabetical order so the
// ordering check has something to prove, and the blob is padded with blanks to show that they are
// trimmed.
const char* kDoc = R"(<?xml version="1.0" encoding="UTF-8"?>
<!DOCTYPE plist PUBLIC "-//Apple//DTD PLIST 1.0//EN" "http://www.apple.com/DTDs/PropertyList-1.0.dtd">
<plist version="1.0">
<dict>
  <key>zeta</key><string>last</string>
  <key>alpha</key>
  <dict>
    <key>count</key><integer>-42</integer>
    <key>ratio</key><real>0.25</real>
    <key>on</key><true/>
    <key>off</key><false/>
    <key>blob</key><data> AAEC </data>
    <key>when</key><date>2024-01-02T03:04:05Z</date>
    <key>empty</key><string/>
  </dict>
  <key>list</key>
  <array>
    <integer>1</integer>
    <array><string>a</string><string>b</string></array>
    <dict><key>k</key><string>v</string></dict>
  </array>
</dict>
</plist>)";

TEST(Plist, ReadsNestedDictsArraysAndEveryScalarType) {
    PlistValue root;
    std::string error;
    ASSERT_TRUE(parsePlist(kDoc, root, &error)) << error;
    ASSERT_TRUE(root.isDict());
    // Dicts are ordered by key, whatever the document order.
    std::vector<std::string> keys;
    for (const auto& kv : root.asDict()) keys.push_back(kv.first);
    // The document has zeta, alpha, list; a reader that kept document order would fail here.
    EXPECT_EQ(keys, (std::vector<std::string>{"alpha", "list", "zeta"}));

    const PlistValue& a = root["alpha"];
    EXPECT_EQ(a["count"].type(), PlistValue::Type::Integer);
    EXPECT_EQ(a["count"].asInteger(), -42);
    EXPECT_EQ(a["ratio"].type(), PlistValue::Type::Real);
    EXPECT_DOUBLE_EQ(a["ratio"].asReal(), 0.25);
    EXPECT_EQ(a["on"].type(), PlistValue::Type::Bool);
    EXPECT_TRUE(a["on"].asBool());
    // The default is the opposite of the stored value, so a lookup that fell back to it would be
    // noticed.
    EXPECT_FALSE(a["off"].asBool(true));
    // Data is handed out as its text without the surrounding blanks, not as decoded bytes.
    EXPECT_EQ(a["blob"].asString(), "AAEC");
    EXPECT_EQ(a["when"].asString(), "2024-01-02T03:04:05Z");
    EXPECT_TRUE(a["empty"].isString());
    // An element that is present but empty is a real value, so the default "x" must not replace
    // it.
    EXPECT_EQ(a["empty"].asString("x"), "");
    EXPECT_EQ(root["zeta"].asString(), "last");

    const PlistValue& list = root["list"];
    ASSERT_EQ(list.size(), 3u);
    EXPECT_EQ(list[0].asInt(), 1);
    EXPECT_EQ(list[1][1].asString(), "b");
    EXPECT_EQ(list[2]["k"].asString(), "v");
}

TEST(Plist, WrongTypeOrMissingGivesNeutralDefaults) {
    PlistValue root;
    ASSERT_TRUE(parsePlist(kDoc, root, nullptr));
    // Indexing a missing entry gives a none value that can itself be indexed by key or position,
    // so a long chain needs no check at each step.
    const PlistValue& missing = root["nope"]["deeper"][3];
    EXPECT_TRUE(missing.isNone());
    EXPECT_EQ(missing.asInteger(), 0);
    EXPECT_EQ(missing.asString(), "");
    EXPECT_EQ(missing.asInt(7), 7);
    EXPECT_TRUE(root["zeta"].asDict().empty());
    EXPECT_TRUE(root["alpha"].asArray().empty());
    EXPECT_EQ(root["list"][99].asString("d"), "d");
    EXPECT_TRUE(root["list"]["k"].isNone());  // a key into an array
    EXPECT_EQ(root["zeta"].asInteger(5), 5);  // "last" is not a number
    // A real is cut towards zero when read as an integer: 0.25 becomes 0.
    EXPECT_EQ(root["alpha"]["ratio"].asInt(), 0);
    // The conversion works the other way too: an integer can be read as its text.
    EXPECT_EQ(root["alpha"]["count"].asString(), "-42");
    EXPECT_FALSE(root.has("nope"));
    EXPECT_TRUE(root.has("zeta"));
}

TEST(Plist, NumbersAndBoolsStoredAsText) {
    struct Case { const char* text; int64_t integer; double real; bool flag; };
    // The -1 entries are the defaults passed below: "true" has no numeric reading, so
    // asInteger(-1) returns -1. " 0.5 " shows that blanks are ignored, and that its flag is true
    // although its integer reading is 0.
    const Case cases[] = {
        {"12", 12, 12.0, true},
        {" 0.5 ", 0, 0.5, true},
        {"0", 0, 0.0, false},
        {"true", -1, -1.0, true},
        {"false", -1, -1.0, false},
    };
    for (const Case& c : cases) {
        PlistValue v = PlistValue::makeString(c.text);
        EXPECT_EQ(v.asInteger(-1), c.integer) << c.text;
        EXPECT_DOUBLE_EQ(v.asReal(-1.0), c.real) << c.text;
        // Passing the negated flag as the default makes a failed conversion show up as a mismatch.
        EXPECT_EQ(v.asBool(!c.flag), c.flag) << c.text;
    }
}

TEST(Plist, BareTopLevelValueIsAccepted) {
    PlistValue v;
    ASSERT_TRUE(parsePlist("<array><integer>3</integer></array>", v, nullptr));
    EXPECT_EQ(v[0].asInt(), 3);
}

TEST(Plist, MalformedDocumentsFailWithAReason) {
    struct Case { const char* xml; const char* reasonFragment; };
    // The first row leaves <string> open and the second is empty text, so both fail as XML. The
    // other rows are well-formed and break a plist rule instead, such as a key without a value or
    // two values at the top.
    const Case cases[] = {
        {"<plist><dict><key>a</key><string>x</dict></plist>", "malformed XML"},
        {"", "malformed XML"},
        {"<plist><dict><key>a</key></dict></plist>", "key 'a' has no value"},
        {"<plist><dict><string>x</string></dict></plist>", "expects <key>"},
        {"<plist><dict><key>n</key><integer>1.5</integer></dict></plist>", "<integer> holds '1.5'"},
        {"<plist><dict><key>n</key><real>abc</real></dict></plist>", "<real> holds 'abc'"},
        {"<plist><widget/></plist>", "unknown element <widget>"},
        {"<plist></plist>", "holds no value"},
        {"<plist><true/><false/></plist>", "more than one value"},
    };
    for (const Case& c : cases) {
        // Starts with old content, so the isNone check below proves that a failed parse clears the
        // output rather than leaving it untouched.
        PlistValue v = PlistValue::makeString("stale");
        std::string error;
        EXPECT_FALSE(parsePlist(c.xml, v, &error)) << c.xml;
        EXPECT_NE(error.find(c.reasonFragment), std::string::npos) << c.xml << " -> " << error;
        EXPECT_TRUE(v.isNone()) << c.xml;
    }
}

TEST(Plist, ErrorNamesTheLine) {
    PlistValue v;
    std::string error;
    EXPECT_FALSE(parsePlist("<plist>\n<dict>\n<key>a</key>\n<integer>x</integer>\n</dict>\n</plist>", v, &error));
    EXPECT_NE(error.find("line 4"), std::string::npos) << error;
}

TEST(Plist, DeepNestingIsRefusedNotOverflowed) {
    std::string xml;
    // The tags balance, so the text is well-formed and the refusal has to come from its depth.
    // Following 5000 levels by recursion could exhaust the stack.
    for (int i = 0; i < 5000; ++i) xml += "<array>";
    for (int i = 0; i < 5000; ++i) xml += "</array>";
    PlistValue v;
    std::string error;
    EXPECT_FALSE(parsePlist(xml, v, &error));
    EXPECT_FALSE(error.empty());
}

TEST(Plist, ReadsFilesThroughFileUtilsAndNamesMissingOnes) {
    FileUtils::getInstance().reset();
    FileUtils::getInstance().addSearchPath(WORDLINK_TEST_DATA "/engine/res/sheets");
    PlistValue v;
    std::string error;
    EXPECT_TRUE(readPlistFile("theme.plist", v, &error)) << error;
    // The dot belongs to the key; has() looks up the whole name in one step.
    EXPECT_TRUE(v["frames"].has("star.png"));
    EXPECT_FALSE(readPlistFile("absent.plist", v, &error));
    EXPECT_NE(error.find("absent.plist"), std::string::npos);
    FileUtils::getInstance().reset();
}

TEST(Plist, GeometryStrings) {
    Vec2 p;
    EXPECT_TRUE(parsePlistPoint("{-1.5, 2}", p));
    EXPECT_EQ(p, Vec2(-1.5f, 2.f));
    Size s;
    EXPECT_TRUE(parsePlistSize("{ 120 ,60 }", s));
    EXPECT_EQ(s, Size(120, 60));
    Rect r;
    EXPECT_TRUE(parsePlistRect("{{2,4},{120,60}}", r));
    EXPECT_EQ(r, Rect(2, 4, 120, 60));
    // Blanks are accepted around braces, commas and numbers, and exponents are read, so 1e1 gives
    // a width of 10.
    EXPECT_TRUE(parsePlistRect(" { {2.5, 4} , {1e1, 6} } ", r));
    EXPECT_EQ(r, Rect(2.5f, 4, 10, 6));
    EXPECT_TRUE(parsePlistRect("{{0,0},{3.4e38,1}}", r));  // the largest floats still read
    EXPECT_EQ(r, Rect(0, 0, 3.4e38f, 1));

    // These cover absent numbers, missing or extra braces, text after the closing brace, and
    // values a float cannot hold: 1e300 is far above the float maximum of about 3.4e38.
    const char* badPoints[] = {"", "{}", "{1}", "{1,}", "{a,b}", "1,2", "{1,2", "{1,2}x", "{{1,2}}", "{1,-inf}",
                               "{1e300,0}"};
    for (const char* text : badPoints) {
        // The nines make it visible that a refused string resets the output to the default point.
        Vec2 out(9, 9);
        EXPECT_FALSE(parsePlistPoint(text, out)) << text;
        EXPECT_EQ(out, Vec2()) << text;
    }
    const char* badRects[] = {"{1,2,3,4}", "{{1,2},{3}}", "{{1,2}{3,4}}", "{{1,2},{3,4}", "{{1,2},{3,4}},",
                              // numbers no float holds: a frame of infinite size
                              "{{1,0},{40,3e120}}", "{{inf,0},{1,1}}", "{{0,0},{nan,1}}", "{{0,-1e39},{1,1}}"};
    for (const char* text : badRects) {
        Rect out(9, 9, 9, 9);
        EXPECT_FALSE(parsePlistRect(text, out)) << text;
        EXPECT_EQ(out, Rect()) << text;
    }
    // These forms return the value directly, so bad text can be told from a default rectangle only
    // by using the parse functions above.
    EXPECT_EQ(plistRect("junk"), Rect());
    EXPECT_EQ(plistPoint("{3,4}"), Vec2(3, 4));
    EXPECT_EQ(plistSize("{5,6}"), Size(5, 6));
}

// Numbers in data files are not trusted: a conversion that does not fit gives
// the nearest value that does (a plain cast would be undefined behaviour).
TEST(Plist, NumberConversionsSaturateInsteadOfOverflowing) {
    // Holds a source value with its expected 64-bit and int readings, since the two saturate at
    // different limits.
    struct Case {
        PlistValue value;
        int64_t integer;
        int asInt;
    };
    const int64_t kMax64 = std::numeric_limits<int64_t>::max();
    const int64_t kMin64 = std::numeric_limits<int64_t>::min();
    const int kMaxInt = std::numeric_limits<int>::max();
    const int kMinInt = std::numeric_limits<int>::min();
    // 4000000000 fits in 64 bits but not in a 32-bit int, so asInteger returns it exactly while
    // asInt stops at the int maximum. -2.9 is cut to -2, not rounded to -3. NaN has no nearest
    // integer, so it gives the default of 7.
    const Case cases[] = {
        {PlistValue::makeReal(1e300), kMax64, kMaxInt},
        {PlistValue::makeReal(-1e300), kMin64, kMinInt},
        {PlistValue::makeReal(-2.9), -2, -2},
        {PlistValue::makeReal(std::nan("")), 7, 7},  // the default
        {PlistValue::makeString("1e30"), kMax64, kMaxInt},
        {PlistValue::makeInteger(4000000000), 4000000000, kMaxInt},
        {PlistValue::makeInteger(-4000000000), -4000000000, kMinInt},
        {PlistValue::makeInteger(12), 12, 12},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.value.asString());
        EXPECT_EQ(c.value.asInteger(7), c.integer);
        EXPECT_EQ(c.value.asInt(7), c.asInt);
    }
    // Saturation stops at the largest finite float, so infinity does not enter later arithmetic.
    EXPECT_EQ(PlistValue::makeReal(1e300).asFloat(), std::numeric_limits<float>::max());
    EXPECT_EQ(PlistValue::makeReal(-1e300).asFloat(), -std::numeric_limits<float>::max());
    EXPECT_FLOAT_EQ(PlistValue::makeReal(0.25).asFloat(), 0.25f);
}

}  // namespace
}  // namespace engine
