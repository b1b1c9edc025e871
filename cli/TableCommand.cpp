/*
 * Loads one table through the game's CSV adapter, copies its header and rows into JSON, and
 * releases the adapter before printing.
 */
#include "cli/TableCommand.h"

#include "cli/JsonOutput.h"
#include "game/script/ScriptAdapterCSV.h"

namespace cli {

namespace {

const char* kUsage = "table dump FILE";

nlohmann::json cellsOf(ICSVIterator& row) {
    nlohmann::json cells = nlohmann::json::array();
    for (int i = 0; i < row.Size(); ++i) cells.push_back(static_cast<const char*>(*row.GetData(i)));
    return cells;
}

}  // namespace

int runTableCommand(const Args& args) {
    if (args.size() != 2 || args[0] != "dump") return badUsage("table", kUsage, args);
    const std::string& path = args[1];
    // The file itself, else its protected twin, as the game looks for a table; the
    // output names the one that was read.
    auto* adapter = new CScriptAdapterCSV;
    basic_path<char> read(path);
    // The second load runs only when the first one fails; setFileExt changes read itself, so the
    // retry and the printed file name both use the twin.
    if (!adapter->LoadScript(read) && (read.setFileExt("cse").empty() || !adapter->LoadScript(read))) {
        delete adapter;
        return fail("table", "cannot read " + path + " (nor its .cse twin)");
    }
    CScriptAdapterCSV* csv = adapter;
    nlohmann::json rows = nlohmann::json::array();
    for (int i = 0; i < csv->Size(); ++i) {
        ICSVIterator* row = csv->GetRow(i);
        // A null row still adds an empty array, so rows[i] in the output stays row i of the
        // adapter.
        rows.push_back(row ? cellsOf(*row) : nlohmann::json::array());
    }
    nlohmann::json out = {{"file", read.str()}, {"header", cellsOf(csv->GetHeader())}, {"rows", std::move(rows)}};
    csv->Release();
    return printJson(out);
}

}  // namespace cli
