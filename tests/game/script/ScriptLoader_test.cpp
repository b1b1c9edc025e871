/*
 * Drives a real script loader against files in a per-test folder and checks what it hands to mock
 * sinks. Tests write files with put, register sinks directly or through LoadFile, and let gmock
 * check which hook ran, with which table and how often. Sinks are kept per bare file name, so a
 * registration made by one call decides who is called by later loads and updates of that name.
 * Other tests read CSV and XML tables straight from a file or from memory, where the caller takes
 * over the result.
 */
#include "game/script/ScriptLoader.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>
#include <tinyxml2.h>

#include <functional>
#include <memory>
#include <stdexcept>
#include <vector>

#include "ScriptTestDir.h"
#include "game/script/ICSVIterator.h"
#include "game/script/IScriptLoadSink.h"

using namespace scripttest;
using ::testing::_;
using ::testing::InSequence;
using ::testing::Invoke;
using ::testing::Return;

namespace {

// Stands in for a consumer of loaded tables. A CSV load is expected to pass a null document and an
// XML load a null iterator, so a sink has to use the pointer that fits the file type.
class MockSink : public IScriptLoadSink {
public:
    MOCK_METHOD(bool, OnFileLoad, (basic_path<char>, ICSVIterator*, tinyxml2::XMLDocument*), (override));
    MOCK_METHOD(bool, OnFileUpdate, (basic_path<char>, ICSVIterator*, tinyxml2::XMLDocument*), (override));
};

struct ScriptLoaderTest : ScriptDirTest {
    CScriptLoader* loader = new CScriptLoader;
    void SetUp() override {
        // The base fixture installs the resource root first, so the loader is created with it in
        // place.
        ScriptDirTest::SetUp();
        ASSERT_TRUE(loader->Create());
    }
    void TearDown() override {
        // Mock sinks are locals of the test body and are already destroyed here, while the loader
        // may still list them, so Release must not call a sink.
        loader->Release();
        ScriptDirTest::TearDown();
    }
};

TEST_F(ScriptLoaderTest, LoadFileHandsTheTableToTheSinkByBareName) {
    put("scp/LevelConf.csv", "Id,Word\r\n1,cat\r\n");
    // The file lies in scp but is requested as some/dir/LevelConf.csv: the directory is dropped
    // and the bare name is found through the search paths.
    files.setSearchPaths({"scp", "res"});
    MockSink sink;
    EXPECT_CALL(sink, OnFileLoad(_, _, nullptr)).WillOnce(Invoke([](basic_path<char> name, ICSVIterator* csv, auto*) {
        EXPECT_EQ(name.str(), "LevelConf.csv");
        // Size() is 2 for one header line and one data line, while GetRow(0) is already the data
        // row, so Size() must not be taken as the number of data rows.
        EXPECT_EQ(csv->Size(), 2);
        EXPECT_STREQ(*csv->GetRow(0)->GetData("Word"), "cat");
        return true;
    }));
    EXPECT_TRUE(loader->LoadFile("some/dir/LevelConf.csv", &sink));
    // No RegisterSink call was made: LoadFile itself added the sink.
    EXPECT_EQ(loader->GetSinkCount("LevelConf.csv"), 1);
}

TEST_F(ScriptLoaderTest, ProtectedCseTwinIsLoadedWhenTheCsvIsMissing) {
    put("GoodConfig.cse", protect("Id,Name\r\n1000,coin\r\n"));
    // Only the .cse file exists. The request still names the .csv, and the decoded content parses
    // like a plain table.
    ICSVIterator* t = loader->LoadCSVFile("GoodConfig.csv", false);
    ASSERT_NE(t, nullptr);
    EXPECT_STREQ(*t->GetRow(0)->GetData("Name"), "coin");
    // The caller owns a table returned by LoadCSVFile and gives it back with Release.
    t->Release();
    EXPECT_EQ(loader->LoadCSVFile("Missing.csv", false), nullptr);
}

TEST_F(ScriptLoaderTest, EverySinkOfTheFileIsCalledInOrderAndFalseStops) {
    put("ShopConf.csv", "Id\r\n1\r\n");
    MockSink a, b, c;
    {
        // The sequence ties the calls of both loads together. The first load must call a, then b;
        // the second calls a again, which is matched by the third expectation because b has been
        // called by then.
        InSequence order;
        EXPECT_CALL(a, OnFileLoad(_, _, _)).WillOnce(Return(true));
        EXPECT_CALL(b, OnFileLoad(_, _, _)).WillOnce(Return(true));
        EXPECT_CALL(a, OnFileLoad(_, _, _)).WillOnce(Return(false));  // second load: a says no
    }
    EXPECT_CALL(c, OnFileLoad(_, _, _)).Times(0);
    loader->RegisterSink("ShopConf.csv", &a);
    EXPECT_TRUE(loader->LoadFile("ShopConf.csv", &b));
    EXPECT_FALSE(loader->LoadFile("ShopConf.csv", &c));  // a first, and it refuses
    // The list is a, b, c: each LoadFile appended its sink. A refusal by a sink fails the load but
    // keeps the registrations, unlike a file that cannot be loaded.
    EXPECT_EQ(loader->GetSinkCount("ShopConf.csv"), 3);
}

// The loader has to catch what a sink throws. An exception makes the result false, yet the pass
// goes on to the next sink, whereas a returned false ends it.
TEST_F(ScriptLoaderTest, ThrowingSinkFailsTheLoadButTheOthersAreStillCalled) {
    put("A.csv", "Id\r\n");
    MockSink thrower, next;
    EXPECT_CALL(thrower, OnFileLoad(_, _, _)).WillOnce(Invoke([](auto, auto, auto) -> bool {
        throw std::runtime_error("bad row");
    }));
    EXPECT_CALL(next, OnFileLoad(_, _, _)).WillOnce(Return(true));
    loader->RegisterSink("A.csv", &thrower);
    EXPECT_FALSE(loader->LoadFile("A.csv", &next));
}

TEST_F(ScriptLoaderTest, FailedOrUnknownLoadsLeaveNoRegistration) {
    put("notes.txt", "Id\r\n");
    MockSink sink;
    EXPECT_CALL(sink, OnFileLoad(_, _, _)).Times(0);
    // The file exists, but its extension is not one of the table types, so the load fails before
    // the sink is called.
    EXPECT_FALSE(loader->LoadFile("notes.txt", &sink));
    EXPECT_FALSE(loader->LoadFile("Missing.csv", &sink));
    EXPECT_FALSE(loader->LoadFile("Missing.xml", &sink));
    EXPECT_EQ(loader->GetSinkCount("notes.txt"), 0);
    EXPECT_EQ(loader->GetSinkCount("Missing.csv"), 0);
}

TEST_F(ScriptLoaderTest, UnRegisterRemovesEveryOccurrence) {
    MockSink a, b;
    // Registration strips directories too, so x/T.csv and T.csv share one list. Duplicates are
    // kept: a, a, b makes 3, and one UnRegisterSink call for a removes both of its entries,
    // leaving 1.
    loader->RegisterSink("x/T.csv", &a);
    loader->RegisterSink("T.csv", &a);
    loader->RegisterSink("T.csv", &b);
    EXPECT_EQ(loader->GetSinkCount("T.csv"), 3);
    loader->UnRegisterSink("y/T.csv", &a);
    EXPECT_EQ(loader->GetSinkCount("T.csv"), 1);
    loader->UnRegisterSink("T.csv", &b);
    loader->UnRegisterSink("T.csv", &b);  // no entry any more: nothing happens
    loader->UnRegisterSink("Other.csv", &b);
    EXPECT_EQ(loader->GetSinkCount("T.csv"), 0);
}

// The sink list changes while the loader walks it. Starting from first, second, third, the first
// hook removes second and appends late. This pass must skip second, still reach third and leave
// late for the next load, so the list ends as first, third, late.
TEST_F(ScriptLoaderTest, SinkThatUnregistersAnotherDuringTheCallIsSafe) {
    put("T.csv", "Id\r\n");
    MockSink first, third, late;
    auto* second = new MockSink;
    EXPECT_CALL(*second, OnFileLoad(_, _, _)).Times(0);
    EXPECT_CALL(late, OnFileLoad(_, _, _)).Times(0);  // registered during the call: next load
    EXPECT_CALL(first, OnFileLoad(_, _, _)).WillOnce(Invoke([&](auto, auto, auto) {
        loader->UnRegisterSink("T.csv", second);
        delete second;  // the loader must not call it any more
        loader->RegisterSink("T.csv", &late);
        return true;
    }));
    EXPECT_CALL(third, OnFileLoad(_, _, _)).WillOnce(Return(true));
    loader->RegisterSink("T.csv", &first);
    loader->RegisterSink("T.csv", second);
    EXPECT_TRUE(loader->LoadFile("T.csv", &third));
    EXPECT_EQ(loader->GetSinkCount("T.csv"), 3);
}

TEST_F(ScriptLoaderTest, UpdateFileReloadsRegisteredFilesOnly) {
    put("LanguageConfig.csv", "Id,Text\r\n1,old\r\n");
    MockSink sink;
    EXPECT_CALL(sink, OnFileLoad(_, _, _)).WillOnce(Return(true));
    ASSERT_TRUE(loader->LoadFile("LanguageConfig.csv", &sink));
    // Overwrites the file on disk, so the update can only deliver "new" if the loader reads it
    // again instead of reusing the first table.
    put("LanguageConfig.csv", "Id,Text\r\n1,new\r\n");
    EXPECT_CALL(sink, OnFileUpdate(_, _, nullptr)).WillOnce(Invoke([](auto, ICSVIterator* csv, auto) {
        EXPECT_STREQ(*csv->GetRow(0)->GetData("Text"), "new");
        return true;
    }));
    EXPECT_TRUE(loader->UpdateFile("LanguageConfig.csv"));
    // An update has no sink argument, so a name without registered sinks gives false.
    EXPECT_FALSE(loader->UpdateFile("Unregistered.csv"));
}

// The registration is under the .csv name although the bytes come from the .cse file, so the
// update has to repeat the same fallback.
TEST_F(ScriptLoaderTest, UpdateFileFindsTheProtectedTwinToo) {
    put("AchieveConfig.cse", protect("Id\r\n1\r\n"));
    MockSink sink;
    EXPECT_CALL(sink, OnFileLoad(_, _, _)).WillOnce(Return(true));
    EXPECT_CALL(sink, OnFileUpdate(_, _, _)).WillOnce(Return(true));
    ASSERT_TRUE(loader->LoadFile("AchieveConfig.csv", &sink));
    EXPECT_TRUE(loader->UpdateFile("AchieveConfig.csv"));
}

TEST_F(ScriptLoaderTest, XmlTablesLoadFromXmlOrProtectedXme) {
    put("Plain.xml", "<root><item id=\"1\">a &amp; b </item></root>");
    // The protected text starts with a UTF-8 byte order mark, which has to be dropped after
    // decoding for the document to parse. It is requested as Prot.xml and found as Prot.xme.
    put("Prot.xme", protect("\xEF\xBB\xBF<root><item id=\"2\"/></root>"));
    MockSink sink;
    EXPECT_CALL(sink, OnFileLoad(_, nullptr, _))
        .WillOnce(Invoke([](auto, auto, tinyxml2::XMLDocument* doc) {
            const tinyxml2::XMLElement* item = doc->FirstChildElement("root")->FirstChildElement("item");
            EXPECT_STREQ(item->GetText(), "a & b ");  // entities processed, whitespace kept
            return true;
        }))
        .WillOnce(Invoke([](auto, auto, tinyxml2::XMLDocument* doc) {
            EXPECT_EQ(doc->FirstChildElement("root")->FirstChildElement("item")->IntAttribute("id"), 2);
            return true;
        }));
    EXPECT_TRUE(loader->LoadFile("Plain.xml", &sink));
    EXPECT_TRUE(loader->LoadFile("Prot.xml", &sink));
}

TEST_F(ScriptLoaderTest, BrokenXmlIsAFailedLoadNotAnEmptyDocument) {
    put("Broken.xml", "<root><item></root>");
    MockSink sink;
    EXPECT_CALL(sink, OnFileLoad(_, _, _)).Times(0);
    EXPECT_CALL(sink, OnFileUpdate(_, _, _)).Times(0);
    EXPECT_FALSE(loader->LoadFile("Broken.xml", &sink));
    EXPECT_EQ(loader->GetSinkCount("Broken.xml"), 0);
    // Registering by hand gets past the failed load, so the update really reaches the parser; it
    // must report false without handing over the broken document.
    loader->RegisterSink("Broken.xml", &sink);
    EXPECT_FALSE(loader->UpdateFile("Broken.xml"));
}

// Unlike LoadFile, LoadXmlFile returns a document even when parsing failed, so callers must check
// Error(). Null is left for a missing file or null text. The caller owns the document, hence the
// unique_ptr wrappers.
TEST_F(ScriptLoaderTest, LoadXmlFileGivesTheDocumentWithItsParseResult) {
    put("Broken.xml", "<root><item></root>");
    struct Case {
        std::unique_ptr<tinyxml2::XMLDocument> doc;
        bool error;
    } cases[] = {
        {std::unique_ptr<tinyxml2::XMLDocument>(loader->LoadXmlFile("Broken.xml")), true},
        {std::unique_ptr<tinyxml2::XMLDocument>(loader->LoadXmlFile("x.xml", "<a>", 3)), true},
        {std::unique_ptr<tinyxml2::XMLDocument>(loader->LoadXmlFile("x.xml", "<a>1</a>", 8)), false},
    };
    for (const auto& c : cases) {
        ASSERT_NE(c.doc, nullptr);  // a parse error still yields the document
        EXPECT_EQ(c.doc->Error(), c.error);
    }
    EXPECT_STREQ(cases[2].doc->FirstChildElement("a")->GetText(), "1");
    EXPECT_EQ(loader->LoadXmlFile("Missing.xml"), nullptr);
    EXPECT_EQ(loader->LoadXmlFile("x.xml", nullptr, 3), nullptr);
}

TEST_F(ScriptLoaderTest, NullSinkIsNeverRegisteredOrCalled) {
    put("T.csv", "Id\r\n1\r\n");
    MockSink other;
    // Once for the first load, twice for the second (it registers `other` again).
    EXPECT_CALL(other, OnFileLoad(_, _, _)).Times(3).WillRepeatedly(Return(true));
    // A null entry must not reach the list, since each later load calls through the stored
    // pointers.
    loader->RegisterSink("T.csv", nullptr);
    EXPECT_EQ(loader->GetSinkCount("T.csv"), 0);
    loader->RegisterSink("T.csv", &other);
    // Loading with no sink of its own still hands the table to the registered ones.
    EXPECT_TRUE(loader->LoadFile("T.csv", nullptr));
    EXPECT_TRUE(loader->LoadFile("T.csv", &other));
    EXPECT_EQ(loader->GetSinkCount("T.csv"), 2);
}

TEST_F(ScriptLoaderTest, TablesParseFromMemoryWithTheSameRules) {
    const char text[] = "Id,V\r\n1,a\\nb\r\n";
    // The length leaves out the terminating NUL. In the data, the cell holds a backslash followed
    // by the letter n, and parsing turns these two characters into one line feed.
    ICSVIterator* t = loader->LoadCSVFile("mem.csv", text, static_cast<int>(sizeof text - 1));
    ASSERT_NE(t, nullptr);
    EXPECT_EQ(t->Size(), 2);
    EXPECT_STREQ(*t->GetRow(0)->GetData("V"), "a\nb");
    t->Release();
    EXPECT_EQ(loader->LoadCSVFile("mem.csv", nullptr, 3), nullptr);
}

}  // namespace
