// Parsing a level-like table of 10,000 rows: the game's table parser against two
// baselines that build the same rows of string cells — libcsv (a well-kept C
// parser) and the everyday std::getline + std::stringstream splitter.
#include <benchmark/benchmark.h>
#include <csv.h>

#include <sstream>
#include <string>
#include <vector>

#include "game/script/ICSVIterator.h"
#include "game/script/ScriptLoader.h"

namespace {

// Header, two descriptive rows, then rows such as
// "417,42,TRAINS,RAIN+STAIR+TRAIN+SAINT,ANTS+STAR,3,Level 417 text".
const std::string& levelTable() {
    // Built once, on the first call, which each benchmark makes before its timed loop, so all
    // three parse the same bytes and none is charged for making them.
    static const std::string text = [] {
        const char* words[] = {"RAIN", "STAIR", "TRAIN", "SAINT", "ANTS", "STAR", "TINS", "RANT"};
        std::string t = "Id,Chapter,Letters,Words,Bonus,Prize,Text\r\nint,int,string,string,string,int,string\r\n"
                        "id,chapter,ring letters,board words,bonus words,prize,description\r\n";
        unsigned seed = 1;
        for (int i = 1; i <= 10000; ++i) {
            // Integer division puts rows 1 to 9 in chapter 1 and rows 10 to 19 in chapter 2; row
            // 417 gets 42.
            t += std::to_string(i) + "," + std::to_string(i / 10 + 1) + ",TRAINS,";
            const int n = 3 + static_cast<int>(seed % 4);
            for (int w = 0; w < n; ++w) {
                // Unsigned arithmetic wraps, so the sequence repeats exactly on each run. From
                // seed 1 the first step gives 1103527590; its upper half, 16838, leaves 6 modulo
                // 8, so row 1's words begin with TINS.
                seed = seed * 1103515245u + 12345u;
                t += (w ? "+" : "") + std::string(words[(seed >> 16) % 8]);
            }
            t += ",ANTS+STAR," + std::to_string(i % 5) + ",Level " + std::to_string(i) + " text\r\n";
        }
        return t;
    }();
    return text;
}

using Rows = std::vector<std::vector<std::string>>;

void BM_TableParser(benchmark::State& state) {
    const std::string& text = levelTable();
    CScriptLoader loader;
    for (auto _ : state) {
        ICSVIterator* table = loader.LoadCSVFile("LevelConf.csv", text.data(), static_cast<int>(text.size()));
        benchmark::DoNotOptimize(table->Size());
        // Released inside the timed loop, so each pass pays for its own clean-up, as the baselines
        // do when their rows go out of scope.
        table->Release();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_TableParser);

// Reaches the libcsv callbacks through their void pointer; row gathers cells until onRow moves it
// into rows.
struct CsvSink {
    Rows rows;
    std::vector<std::string> row;
};

void onField(void* field, size_t len, void* data) {
    // The cell is copied by length because libcsv reuses its field buffer for the next one.
    static_cast<CsvSink*>(data)->row.emplace_back(static_cast<const char*>(field), len);
}

void onRow(int, void* data) {
    auto* sink = static_cast<CsvSink*>(data);
    sink->rows.push_back(std::move(sink->row));
    // A moved-from vector has unspecified contents, so it is cleared before the next row's cells
    // arrive.
    sink->row.clear();
}

void BM_LibCsv(benchmark::State& state) {
    const std::string& text = levelTable();
    for (auto _ : state) {
        csv_parser parser;
        csv_init(&parser, 0);
        CsvSink sink;
        csv_parse(&parser, text.data(), text.size(), onField, onRow, &sink);
        // Flushes a last row that has no line end; this text ends in one, so nothing is pending
        // here.
        csv_fini(&parser, onField, onRow, &sink);
        csv_free(&parser);
        benchmark::DoNotOptimize(sink.rows.size());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_LibCsv);

void BM_GetlineStringstream(benchmark::State& state) {
    const std::string& text = levelTable();
    for (auto _ : state) {
        std::istringstream in(text);
        Rows rows;
        std::string line;
        while (std::getline(in, line)) {
            // getline stops at the line feed and leaves the carriage return, which would otherwise
            // stay on the last cell.
            if (!line.empty() && line.back() == '\r') line.pop_back();
            // Splits at each comma with no notion of quotes, which is enough because the generated
            // cells hold neither.
            std::stringstream cells(line);
            std::vector<std::string> row;
            std::string cell;
            while (std::getline(cells, cell, ',')) row.push_back(cell);
            rows.push_back(std::move(row));
        }
        benchmark::DoNotOptimize(rows.size());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(text.size()));
}
BENCHMARK(BM_GetlineStringstream);

}  // namespace
