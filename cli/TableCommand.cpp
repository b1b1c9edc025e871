#include "cli/TableCommand.h"

#include "cli/JsonOutput.h"
#include "game/script/ScriptAdapterCSV.h"
#include "game/script/ScriptLoader.h"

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
    if (args.size() != 2 || args[0] != "dump") return usageError("table", kUsage);
    const std::string& path = args[1];
    CScriptLoader loader;
    ICSVIterator* table = loader.LoadCSVFile(path, false);
    auto* csv = dynamic_cast<CScriptAdapterCSV*>(table);
    if (!csv) {
        if (table) table->Release();
        return fail("table", "cannot read " + path + " (nor its .cse twin)");
    }
    nlohmann::json rows = nlohmann::json::array();
    for (int i = 0; i < csv->Size(); ++i) {
        ICSVIterator* row = csv->GetRow(i);
        rows.push_back(row ? cellsOf(*row) : nlohmann::json::array());
    }
    nlohmann::json out = {{"file", path}, {"header", cellsOf(csv->GetHeader())}, {"rows", std::move(rows)}};
    csv->Release();
    return printJson(out);
}

}  // namespace cli
