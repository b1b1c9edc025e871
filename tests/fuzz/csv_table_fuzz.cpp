// Feeds arbitrary bytes to the table parser, then walks every row and cell, by
// index and by column and row name, as the table loaders do.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include "game/script/ICSVIterator.h"
#include "game/script/ScriptAdapterCSV.h"
#include "game/script/ScriptLoader.h"

namespace {

// Every cell of every row, header first.
std::vector<std::vector<std::string>> cellsOf(CScriptAdapterCSV& csv) {
    std::vector<std::vector<std::string>> out;
    auto add = [&out](ICSVIterator& row) {
        out.emplace_back();
        for (int c = 0; c < row.Size(); ++c) out.back().emplace_back(static_cast<const char*>(*row.GetData(c)));
    };
    add(csv.GetHeader());
    for (int i = 0; i < csv.Size(); ++i) add(*csv.GetRow(i));
    return out;
}

// A text whose only line breaks are CR LF pairs reads the same with LF line ends.
void checkLineEndsDoNotMatter(const std::string& text, CScriptAdapterCSV& csv) {
    std::string lf;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') {
            lf += '\n';
            ++i;
        } else if (text[i] == '\r' || text[i] == '\n') {
            return;  // a lone CR or LF: not a pure CR LF text
        } else {
            lf += text[i];
        }
    }
    CScriptLoader loader;
    ICSVIterator* other = loader.LoadCSVFile("fuzz.csv", lf.data(), static_cast<int>(lf.size()));
    if (!other) std::abort();
    if (cellsOf(*static_cast<CScriptAdapterCSV*>(other)) != cellsOf(csv)) std::abort();
    other->Release();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size > (1u << 20)) return 0;
    CScriptLoader loader;
    ICSVIterator* table = loader.LoadCSVFile("fuzz.csv", reinterpret_cast<const char*>(data), static_cast<int>(size));
    if (!table) return 0;
    checkLineEndsDoNotMatter(std::string(reinterpret_cast<const char*>(data), size), *static_cast<CScriptAdapterCSV*>(table));
    auto* csv = static_cast<CScriptAdapterCSV*>(table);
    CScriptAdapterCSVRow& header = csv->GetHeader();
    volatile size_t sink = 0;
    for (int i = -1; i <= table->Size(); ++i) {
        ICSVIterator* row = table->GetRow(i);
        if ((i < 0 || i == table->Size()) != (row == nullptr)) std::abort();
        if (!row) continue;
        for (int c = -1; c <= row->Size(); ++c) {
            const char* text = *row->GetData(c);
            sink += std::string(text).size() + static_cast<unsigned>(static_cast<int>(*row->GetData(c)));
        }
        for (int h = 0; h < header.Size(); ++h) sink += std::string(static_cast<const char*>(*(*row)[static_cast<const char*>(*header.GetData(h))])).size();
        const char* name = *row->GetData(0);
        if (csv->FindObjectName(name) < 0 || csv->FindObjectName(name) > i) std::abort();
    }
    (void)sink;
    table->Release();
    return 0;
}
