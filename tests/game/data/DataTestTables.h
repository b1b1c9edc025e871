#pragma once
// Helpers for the table loader tests: table texts built the way the game's table
// files are laid out (column names, two description rows, data rows, final CR LF),
// parsed by the game's own script loader, and the hand-made fixture folder.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/res/FileUtils.h"
#include "game/app/SearchPaths.h"
#include "game/script/ICSVIterator.h"
#include "game/script/ScriptLoader.h"

namespace datatest {

// The hand-made tables every loader test reads from disk.
inline const std::string kTablesDir = std::string(WORDLINK_TEST_DATA) + "/game/data/tables";

// A table file's text: header, two description rows, the rows, each ending in CR LF.
inline std::string tableText(const std::string& header, const std::vector<std::string>& rows) {
    std::string text = header + "\r\n" + "description\r\n" + "types\r\n";
    for (const std::string& row : rows) text += row + "\r\n";
    return text;
}

// Owns a table parsed from text as the script loader parses a file.
struct ParsedTable {
    ICSVIterator* table = nullptr;
    explicit ParsedTable(const std::string& text) {
        CScriptLoader loader;
        table = loader.LoadCSVFile("Table.csv", text.data(), static_cast<int>(text.size()));
    }
    ~ParsedTable() {
        if (table) table->Release();
    }
    ParsedTable(const ParsedTable&) = delete;
    ParsedTable& operator=(const ParsedTable&) = delete;
};

// Hands loader (any table loader) the rows, laid out under header as a game
// table, the way the script loader hands it a parsed file.
template <typename Loader>
void loadRows(Loader& loader, const std::string& header, const std::vector<std::string>& rows) {
    ParsedTable parsed(tableText(header, rows));
    ASSERT_NE(parsed.table, nullptr);
    ASSERT_TRUE(loader.OnFileLoad("Table.csv", parsed.table, nullptr));
}

// The fixture folder as the game's resource root, with the script loader that the
// game's loaders would use.
struct TablesDirTest : ::testing::Test {
    CScriptLoader scripts;
    void SetUp() override {
        engine::FileUtils::getInstance().reset();
        UseGameResources(kTablesDir);
        ASSERT_TRUE(scripts.Create());
    }
    void TearDown() override { engine::FileUtils::getInstance().reset(); }
};

}  // namespace datatest
