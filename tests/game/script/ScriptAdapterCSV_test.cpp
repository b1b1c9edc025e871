/*
 * Checks the table reader that splits text into a header row and data rows and then answers
 * lookups by index, column name or first cell. Commas separate cells and keep empty ones; a table
 * without commas is split at runs of spaces. Row numbers matter as much as contents, because the
 * loaders skip rows by position at both ends. A failed lookup of a cell gives the shared
 * empty_variant, so results can be compared with its address.
 */
#include "game/script/ScriptAdapterCSV.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ScriptTestDir.h"

using namespace scripttest;

namespace {

// Tables made with new are given back through Release(), not by a plain delete.
struct TableDeleter {
    void operator()(CScriptAdapterCSV* t) const { t->Release(); }
};
using Table = std::unique_ptr<CScriptAdapterCSV, TableDeleter>;

// EXPECT instead of ASSERT, because an ASSERT cannot be used in a function that returns a value.
// The table is returned even if loading failed.
Table parse(const std::string& text) {
    Table t(new CScriptAdapterCSV);
    EXPECT_TRUE(t->LoadText(text.data(), static_cast<int>(text.size())));
    return t;
}

std::vector<std::string> cellsOf(ICSVIterator* row) {
    std::vector<std::string> out;
    for (int i = 0; i < row->Size(); ++i) out.emplace_back(static_cast<const char*>(*row->GetData(i)));
    return out;
}

using Cells = std::vector<std::string>;

// What follows the last line break counts as a line of its own, and a missing break is added
// first. Both texts therefore give two data rows and one row with a single empty cell, at index 2.
TEST(ScriptAdapterCSV, FinalLineBreakAddsOneEmptyRowWithOrWithoutIt) {
    for (const std::string text : {"Id,Name\r\n1,a\r\n2,b\r\n", "Id,Name\r\n1,a\r\n2,b"}) {
        Table t = parse(text);
        ASSERT_EQ(t->Size(), 3) << text;
        EXPECT_EQ(cellsOf(t->GetRow(0)), (Cells{"1", "a"}));
        EXPECT_EQ(cellsOf(t->GetRow(1)), (Cells{"2", "b"}));
        EXPECT_EQ(cellsOf(t->GetRow(2)), (Cells{""}));
        EXPECT_EQ(t->FindObjectName(""), 2);
    }
}

TEST(ScriptAdapterCSV, CommaRowsKeepEmptyCells) {
    Table t = parse("Id,Name,,Desc\r\n1,,x\r\n\r\n,\r\n");
    CScriptAdapterCSVRow& header = t->GetHeader();
    EXPECT_EQ(cellsOf(&header), (Cells{"Id", "Name", "", "Desc"}));
    // An empty header cell keeps its place, so Desc stays at column 3 and does not slide to 2.
    EXPECT_EQ(t->FindPropName(""), 2);
    ICSVIterator* row = t->GetRow(0);
    EXPECT_EQ(cellsOf(row), (Cells{"1", "", "x"}));
    EXPECT_EQ(row->GetData("Desc"), &empty_variant);  // the row is shorter than the header
    EXPECT_STREQ(*(*row)["Name"], "");
    EXPECT_EQ(cellsOf(t->GetRow(1)), (Cells{""}));  // a blank line is a row of one empty cell
    EXPECT_EQ(cellsOf(t->GetRow(2)), (Cells{"", ""}));
}

// Runs of spaces, also at the start or end of a line, separate cells without making empty ones. A
// blank line then has no cells and is dropped, so unlike comma tables there is no extra last row.
TEST(ScriptAdapterCSV, SpaceTablesMergeRunsAndDropBlankLines) {
    Table t = parse("Id  Name\r\n  1   one \r\n\r\n2 two\r\n");
    EXPECT_EQ(cellsOf(&t->GetHeader()), (Cells{"Id", "Name"}));
    ASSERT_EQ(t->Size(), 2);
    EXPECT_EQ(cellsOf(t->GetRow(0)), (Cells{"1", "one"}));
    EXPECT_EQ(cellsOf(t->GetRow(1)), (Cells{"2", "two"}));
}

TEST(ScriptAdapterCSV, CommentsAnywhereButOnlyInTheFirstColumn) {
    Table t = parse("#comment\r\nId,V\r\n#between\r\n1,a\r\n #not,a comment\r\n");
    // Rows 1 and #not plus the one from the final line break. The comments before and after the
    // header take no row number, while a space before the mark makes the line data.
    ASSERT_EQ(t->Size(), 3);
    EXPECT_EQ(cellsOf(t->GetRow(0)), (Cells{"1", "a"}));
    EXPECT_EQ(cellsOf(t->GetRow(1)), (Cells{" #not", "a comment"}));
}

TEST(ScriptAdapterCSV, QuotesAreOrdinaryAndBackslashNBecomesALineBreak) {
    // Quotes do not protect a comma, so the quoted text becomes two cells that keep their quote
    // characters. In the second row the backslash and n turn into one line break, while the lone
    // backslash at the end stays.
    Table t = parse("Id,Text\r\n1,\"a,b\"\r\n2,one\\ntwo\\\r\n");
    EXPECT_EQ(cellsOf(t->GetRow(0)), (Cells{"1", "\"a", "b\""}));
    EXPECT_EQ(cellsOf(t->GetRow(1)), (Cells{"2", "one\ntwo\\"}));
}

TEST(ScriptAdapterCSV, LookupsByNameAndIndexMissWithTheEmptyValue) {
    Table t = parse("Id,Name,Count\r\n10,a,5\r\n20,b,7\r\n");
    EXPECT_EQ(t->FindPropName("Count"), 2);
    EXPECT_EQ(t->FindPropName("count"), -1);
    EXPECT_EQ(t->FindObjectName("20"), 1);
    // The first cell serves as the row's name, and the variant returned for it holds the row
    // itself as an object.
    ICSVIterator* row = static_cast<ICSVIterator*>(t->GetData("20")->GetObject());
    ASSERT_NE(row, nullptr);
    EXPECT_EQ(static_cast<int>(*row->GetData("Count")), 7);
    EXPECT_EQ((*t)["20"]->GetType(), CVariant::TYPE_OBJECT);
    EXPECT_EQ(row->GetData(nullptr), &empty_variant);
    EXPECT_EQ(t->GetData("30"), &empty_variant);
    // GetData() answers a bad index with empty_variant, but GetRow() answers with null, so its
    // result has to be checked before use.
    for (int i : {-1, t->Size(), 1000}) {
        EXPECT_EQ(t->GetData(i), &empty_variant);
        EXPECT_EQ(t->GetRow(i), nullptr);
    }
    for (int i : {-1, row->Size()}) {
        EXPECT_EQ(row->GetData(i), &empty_variant);
        // The empty value reads as 0 and as an empty string, so a missing cell can be converted
        // without a check.
        EXPECT_EQ(static_cast<int>(*row->GetData(i)), 0);
        EXPECT_STREQ(*row->GetData(i), "");
    }
}

TEST(ScriptAdapterCSV, ReadingACellAsIntegerKeepsItsText) {
    Table t = parse("Id\r\n42\r\n");
    _VARIANT* cell = t->GetRow(0)->GetData(0);
    // Converting gives a number without replacing the stored text, so the same cell can be read
    // both ways in any order.
    EXPECT_EQ(static_cast<int>(*cell), 42);
    EXPECT_STREQ(*cell, "42");
}

TEST(ScriptAdapterCSV, AtMostMaxCellsAreTaken) {
    std::string line;
    // Each cell holds its own index, so a match at the end of the row shows that cells were taken
    // from the front and the surplus was cut off behind.
    for (int i = 0; i < 1100; ++i) line += std::to_string(i) + ",";
    Table t = parse("H,\r\n" + line + "\r\n");
    ICSVIterator* row = t->GetRow(0);
    ASSERT_EQ(row->Size(), CScriptAdapterCSVRow::MAX_CELLS);
    EXPECT_STREQ(*row->GetData(1023), "1023");
}

TEST(ScriptAdapterCSV, LinesLongerThanTheGamesLineBufferAreKept) {
    const std::string big(20000, 'x');
    Table t = parse("Id,Text\r\n1," + big + "\r\n2,y\r\n");
    // Three rows, the last from the final line break: a long line is neither split into several
    // rows nor does it disturb the one after it.
    ASSERT_EQ(t->Size(), 3);
    EXPECT_EQ(std::string(static_cast<const char*>(*t->GetRow(0)->GetData(1))), big);
    EXPECT_EQ(cellsOf(t->GetRow(1)), (Cells{"2", "y"}));
}

TEST(ScriptAdapterCSV, CommentsOnlyGiveAnEmptyHeader) {
    CScriptAdapterCSV t;
    const std::string text = "#a\r\n#b";
    // The final line break leaves one empty line, which becomes the (empty) header.
    EXPECT_TRUE(t.LoadText(text.data(), static_cast<int>(text.size())));
    // A header made from an empty line has no cells at all, while an empty line further down a
    // comma table gives one empty cell. Loading still counts as successful.
    EXPECT_EQ(t.GetHeader().Size(), 0);
    EXPECT_FALSE(t.LoadText(nullptr, 3));
}

struct ScriptAdapterCSVFileTest : ScriptDirTest {};

// The table loaders read rows 2 to Size() - 2: after the column names come two
// description rows, and the last row is the one the final line break makes. Comment
// lines, a byte-order mark, protection or a missing final break must not shift that.
TEST_F(ScriptAdapterCSVFileTest, RowNumberingTheTableLoadersRelyOn) {
    const std::string body =
        "Id,Name\r\n"
        "# generated\r\n"
        "int,string\r\n"
        "id,name\r\n"
        "1,a\r\n2,b\r\n# half way\r\n3,c\r\n4,d\r\n5,e";
    put("final.csv", body + "\r\n");
    put("nofinal.csv", body);
    put("bom.csv", "\xEF\xBB\xBF" + body + "\r\n");
    put("prot.csv", protect("\xEF\xBB\xBF" + body + "\r\n"));
    for (const char* name : {"final.csv", "nofinal.csv", "bom.csv", "prot.csv"}) {
        CScriptAdapterCSV t;
        ASSERT_TRUE(t.LoadScript(name)) << name;
        // The lines after the header, without the two comments, are two descriptions, five data
        // rows and the empty last one: 8 in all. The loop below thus runs from 2 to 6 and meets
        // ids 1 to 5.
        ASSERT_EQ(t.Size(), 8) << name;
        std::vector<int> ids;
        for (int i = 2; i <= t.Size() - 2; ++i) ids.push_back(static_cast<int>(*t.GetRow(i)->GetData("Id")));
        EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 4, 5})) << name;
        EXPECT_EQ(cellsOf(t.GetRow(t.Size() - 1)), (Cells{""})) << name;
    }
}

TEST_F(ScriptAdapterCSVFileTest, ByteOrderMarkAndProtectionDoNotChangeTheTable) {
    const std::string text = "Id,Name\r\n1,a\r\n";
    put("plain.csv", text);
    put("bom.csv", "\xEF\xBB\xBF" + text);
    put("prot.csv", protect("\xEF\xBB\xBF" + text));
    for (const char* name : {"plain.csv", "bom.csv", "prot.csv"}) {
        CScriptAdapterCSV t;
        ASSERT_TRUE(t.LoadScript(name)) << name;
        // A byte-order mark left in the text would become part of the first column name, and Id
        // would not be found.
        EXPECT_EQ(t.FindPropName("Id"), 0) << name;
        ASSERT_EQ(t.Size(), 2) << name;
        EXPECT_EQ(cellsOf(t.GetRow(0)), (Cells{"1", "a"})) << name;
    }
    CScriptAdapterCSV missing;
    EXPECT_FALSE(missing.LoadScript("missing.csv"));
}

}  // namespace

namespace {

// The second text also changes the separator, so the reload has to replace the header, the rows
// and the way lines are split. Leftovers would show as the old column Name or the old row 2.
TEST(ScriptAdapterCSVReload, ParsingAgainReplacesTheWholeTable) {
    CScriptAdapterCSV t;
    const std::string first = "Id,Name\r\n1,a\r\n2,b\r\n3,c\r\n";
    const std::string second = "Key Value\r\nx y\r\n";
    ASSERT_TRUE(t.LoadText(first.data(), static_cast<int>(first.size())));
    ASSERT_TRUE(t.LoadText(second.data(), static_cast<int>(second.size())));
    EXPECT_EQ(t.FindPropName("Name"), -1);
    EXPECT_EQ(t.FindPropName("Value"), 1);
    // One row only, since a table split at spaces drops the empty line after the final break.
    ASSERT_EQ(t.Size(), 1);
    EXPECT_STREQ(*t.GetRow(0)->GetData("Value"), "y");
    EXPECT_EQ(t.FindObjectName("2"), -1);
}

}  // namespace
