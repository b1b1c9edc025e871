#pragma once
// Reading the data rows of a game table, the same way for every table loader.
//
// A game table file holds a column-name line, two description rows for the table's
// authors, the data rows, and a last row made by the file's final line break. The
// loaders therefore read rows 2 to Size() - 2 of the parsed table and nothing else.
// Cells are looked up by column name; a missing column reads as 0 or "". The
// id lookups every loader serves from its map of records are here too.
#include <string>
#include <vector>

#include "game/script/ICSVIterator.h"

class IScriptLoadSink;

namespace tablerows {

// Asks the client global's script loader to load the table file (a bare name,
// found through the resource search paths) with sink; the loader's result as 1 or
// 0, or 1 when there is no script loader (nothing to load from).
int LoadGameTable(const char* fileName, IScriptLoadSink* sink);

// Calls visit(row) for each data row, in file order.
template <typename Visit>
void ForEachDataRow(ICSVIterator& table, Visit visit) {
    const int last = table.Size() - 2;
    for (int r = 2; r <= last; ++r) {
        ICSVIterator* row = table.GetRow(r);
        if (row) visit(*row);
    }
}

// The cell under the column as an integer (atoi rules; 0 when missing).
inline int CellInt(ICSVIterator& row, const char* column) { return static_cast<int>(*row.GetData(column)); }

// The cell under the column as text ("" when missing).
inline std::string CellText(ICSVIterator& row, const char* column) {
    const char* text = static_cast<const char*>(*row.GetData(column));
    return text ? std::string(text) : std::string();
}

// Fills ids with every key of a loader's records (ascending, as the map keeps
// them) and returns their number.
template <typename Map>
int AllIds(const Map& records, std::vector<int>& ids) {
    ids.clear();
    for (const auto& entry : records) ids.push_back(entry.first);
    return static_cast<int>(ids.size());
}

// The record under id in a loader's map of records held by value, or null.
template <typename Map>
typename Map::mapped_type* FindRecord(Map& records, int id) {
    auto found = records.find(id);
    return found == records.end() ? nullptr : &found->second;
}

}  // namespace tablerows
