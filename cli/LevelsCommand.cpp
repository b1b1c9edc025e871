/*
 * Answers questions about the level set and prints each result as JSON. A dump parses a single
 * table file with a loader of its own, while the check and the statistics run between
 * openDataFolder and closeDataFolder and reach the levels through the client global. The word
 * meaning lookup opens and closes the folder itself. The statistics reduce each level to a
 * LevelPoint, and the same points feed both the per-chapter summary and the optional picture.
 */
#include "cli/LevelsCommand.h"

#include <algorithm>
#include <cstdio>
#include <fstream>
#include <cmath>
#include <map>
#include <set>

#include "cli/DataFolder.h"
#include "cli/JsonOutput.h"
#include "cli/LevelCurve.h"
#include "game/app/IClientGlobal.h"
#include "game/data/IGameDataCenter.h"
#include "game/data/LevelRules.h"
#include "game/data/LevelConfigLoader.h"
#include "game/data/WordMeanings.h"
#include "game/script/ICSVIterator.h"
#include "game/script/ScriptLoader.h"

namespace cli {

namespace {

const char* kUsage =
    "levels dump FILE | levels check DIR | levels stats DIR [--boards] [--plot FILE.svg] [--tiers DIR] | "
    "levels meaning WORD [--data DIR]";

// Fields in the table's column order, so a dump reads like the table.
nlohmann::ordered_json levelJson(const sLevelData& l) {
    // Created as an object so that a level without coin words shows {} and not null. JSON keys are
    // text, hence to_string on the number.
    nlohmann::ordered_json coins = nlohmann::ordered_json::object();
    for (const auto& [k, v] : l.winAnswer) coins[std::to_string(k)] = v;
    nlohmann::ordered_json out;
    out["id"] = l.Id;
    out["chapter"] = l.chapterId;
    out["topic"] = l.topic;
    out["answer"] = l.answer;
    out["bonusAnswer"] = l.bonusAnswer;
    out["bonusPoint"] = l.bonusPoint;
    out["layout"] = l.layout;
    out["winAnswer"] = coins;
    out["reward"] = l.reward;
    return out;
}

int dump(const std::string& path) {
    CScriptLoader loader;
    ICSVIterator* table = loader.LoadCSVFile(path, false);
    if (!table) return fail("levels", "cannot read " + path + " (nor its .cse twin)");
    CLevelConfigLoader levels;
    levels.Create();
    levels.OnFileLoad(path, table, nullptr);
    // The table can go once OnFileLoad has read it; from here on the levels come from the loader,
    // which stays open until the last one is copied into the output.
    table->Release();
    std::vector<int> ids;
    levels.GetAllLevelInfo(ids);
    nlohmann::ordered_json out = nlohmann::ordered_json::array();
    for (int id : ids) out.push_back(levelJson(*levels.GetLevelConfig(id)));
    levels.Close();
    // The replace handler puts U+FFFD in place of bytes that are not valid UTF-8. The default
    // handler would throw on them and a damaged table could not be dumped.
    const std::string text = out.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    std::printf("%s\n", text.c_str());
    return 0;
}

// Null when the client global, its data centre or the level table is absent, so callers must test
// the result. Call it only while a data folder is open.
ILevelConfigLoader* openLevels() {
    IClientGlobal* global = GetClientGlobal();
    IGameDataCenter* data = global ? global->GetGameDataCenter() : nullptr;
    return data ? data->GetLevelConf() : nullptr;
}

// A missing level table does not end the check early: the count stays 0 and the verdict is left to
// checkOpenLevels. The exit code follows the problem list alone.
int check() {
    ILevelConfigLoader* levels = openLevels();
    std::vector<int> ids;
    if (levels) levels->GetAllLevelInfo(ids);
    const std::vector<levelrules::LevelProblem> problems = levelrules::checkOpenLevels();
    nlohmann::json list = nlohmann::json::array();
    for (const levelrules::LevelProblem& p : problems) list.push_back({{"level", p.level}, {"message", p.message}});
    printJson({{"ok", problems.empty()}, {"levels", ids.size()}, {"problems", list}});
    return problems.empty() ? 0 : 1;
}

// Rounded to three decimals: 1 of 3 becomes 333 / 1000 = 0.333. An empty set gives 0 instead of a
// division by zero.
double share(int part, int whole) { return whole ? std::round(1000.0 * part / whole) / 1000.0 : 0.0; }

// The empty case comes first because min_element would return the end iterator, which must not be
// dereferenced. The mean has two decimals: 1, 2, 2 gives 1.67.
nlohmann::json spread(const std::vector<int>& values) {
    if (values.empty()) return {{"min", 0}, {"max", 0}, {"mean", 0}};
    long long sum = 0;
    for (int v : values) sum += v;
    return {{"min", *std::min_element(values.begin(), values.end())},
            {"max", *std::max_element(values.begin(), values.end())},
            {"mean", std::round(100.0 * static_cast<double>(sum) / static_cast<double>(values.size())) / 100.0}};
}

struct StatsOptions {
    bool boards = false;
    std::string plot;                         // SVG file to draw the curve into
    std::string tiers = "/usr/share/dict/scowl";  // the tiered word lists commonness is read from
};

// Takes a sum, not a list. A count of 0 gives 0, which is what a chapter without any tiered level
// reports.
double mean(double sum, int count) { return count ? std::round(100.0 * sum / count) / 100.0 : 0.0; }

// The curve per chapter: ring sizes, words, commonness of the board words.
nlohmann::json chapterCurve(const std::vector<LevelPoint>& points) {
    nlohmann::json out = nlohmann::json::array();
    // Groups by runs of neighbours, as curveSvg does, so a chapter number that returns later in
    // the list would get a second entry. For chapters 1, 1, 2 the index goes 0, 2, 3.
    for (std::size_t i = 0; i < points.size();) {
        std::size_t e = i;
        double board = 0, bonus = 0, tier = 0;
        int tiered = 0, minRing = 99, maxRing = 0, minWords = 99, maxWords = 0, untiered = 0;
        for (; e < points.size() && points[e].chapter == points[i].chapter; ++e) {
            const LevelPoint& p = points[e];
            board += p.boardWords;
            bonus += p.bonusWords;
            // This averages the means of the levels, not the words: levels with means 10 and 20
            // give 15 however many words each has. A level with no known tier is left out of both
            // sum and count.
            if (p.meanTier > 0) {
                tier += p.meanTier;
                ++tiered;
            }
            untiered += p.untiered;
            minRing = std::min(minRing, p.ring);
            maxRing = std::max(maxRing, p.ring);
            minWords = std::min(minWords, p.boardWords);
            maxWords = std::max(maxWords, p.boardWords);
        }
        const int count = static_cast<int>(e - i);
        // "levels" holds the first and last id of the run, "ring" the smallest and largest ring
        // size.
        out.push_back({{"chapter", points[i].chapter},
                       {"levels", nlohmann::json::array({points[i].id, points[e - 1].id})},
                       {"ring", nlohmann::json::array({minRing, maxRing})},
                       {"boardWords", {{"min", minWords}, {"max", maxWords}, {"mean", mean(board, count)}}},
                       {"bonusWordsMean", mean(bonus, count)},
                       {"boardTierMean", mean(tier, tiered)},
                       {"boardWordsInNoTier", untiered}});
        i = e;
    }
    return out;
}

// Gathers all figures in one pass over the ids, then builds the output. It needs the data folder
// open, and the caller closes it afterwards.
int stats(const StatsOptions& options) {
    const bool boards = options.boards;
    ILevelConfigLoader* levels = openLevels();
    if (!levels) return fail("levels", "the data folder has no level table");
    std::vector<int> ids;
    levels->GetAllLevelInfo(ids);
    std::map<int, int> perChapter;
    std::map<std::string, int> rings;
    std::vector<int> boardWords, bonusWords;
    int withCoins = 0, withPrize = 0;
    nlohmann::json boardList = nlohmann::json::array();
    // Read once, before the loop, since it goes through every word of the lists.
    const std::map<std::string, int> tiers = readWordTiers(options.tiers);
    std::vector<LevelPoint> points;
    for (int id : ids) {
        const sLevelData& l = *levels->GetLevelConfig(id);
        points.push_back(levelPoint(l, tiers));
        ++perChapter[l.chapterId];
        // The size is turned into text because it becomes a JSON key. Keys therefore sort as text,
        // with "10" ahead of "5".
        ++rings[std::to_string(l.topic.size())];
        boardWords.push_back(static_cast<int>(l.answer.size()));
        bonusWords.push_back(static_cast<int>(l.bonusAnswer.size()));
        if (!l.winAnswer.empty()) ++withCoins;
        if (!l.reward.empty()) ++withPrize;
        // The grids are built only on request. What readBoardGrid reports is printed beside the
        // board and does not change the exit code.
        if (boards) {
            std::vector<std::string> grid, problems;
            levelrules::readBoardGrid(l, grid, problems);
            std::string ring;
            for (const std::string& t : l.topic) ring += t;
            boardList.push_back({{"id", id}, {"ring", ring}, {"rows", grid}, {"problems", problems}});
        }
    }
    std::vector<int> sizes;
    for (const auto& [chapter, count] : perChapter) sizes.push_back(count);
    nlohmann::json out = {{"levels", ids.size()},
                          {"chapters", perChapter.size()},
                          {"levelsPerChapter", spread(sizes)},
                          {"ringSizes", rings},
                          {"boardWordsPerLevel", spread(boardWords)},
                          {"bonusWordsPerLevel", spread(bonusWords)},
                          {"coinWordLevels", withCoins},
                          {"coinWordShare", share(withCoins, static_cast<int>(ids.size()))},
                          {"prizeLevels", withPrize},
                          {"prizeShare", share(withPrize, static_cast<int>(ids.size()))}};
    // Without lists the run still succeeds: every board word counts as being in no tier and the
    // tier means stay 0.
    if (tiers.empty()) out["tiersNote"] = "no tiered word lists in " + options.tiers + ": commonness left out";
    out["perChapter"] = chapterCurve(points);
    if (boards) out["boards"] = boardList;
    if (!options.plot.empty()) {
        std::ofstream svg(options.plot, std::ios::binary | std::ios::trunc);
        svg << curveSvg(points);
        // The flush forces buffered data out, so a failed write shows here as well as a failed
        // open. The summary is printed only after this point, so a failure leaves it out.
        if (!svg.flush()) return fail("levels", "cannot write " + options.plot);
        out["plot"] = options.plot;
    }
    return printJson(out);
}

// The short meaning of one word from the data folder's meanings file. A word
// without one is an answer too ("found": false), not a failure.
int meaning(const Args& args) {
    std::string dataDir = defaultDataFolder();
    // Only two forms are accepted, "meaning WORD" and "meaning WORD --data DIR"; args[0] is the
    // subcommand itself.
    if (args.size() == 4 && args[2] == "--data") dataDir = args[3];
    else if (args.size() != 2) return usageError("levels", kUsage);
    std::string error;
    if (!openDataFolder(dataDir, error)) return fail("levels", error, 2);
    CWordMeanings meanings;
    const bool loaded = meanings.load(CWordMeanings::kFileName, error);
    // Closed before the load result is looked at, so both outcomes close the folder. The lookup
    // below then works from the CWordMeanings object alone.
    closeDataFolder();
    if (!loaded) return fail("levels", error);
    const std::optional<std::string> found = meanings.find(args[1]);
    nlohmann::ordered_json out;
    out["word"] = args[1];
    out["found"] = found.has_value();
    if (found) out["meaning"] = *found;
    else out["message"] = "no meaning is known for \"" + args[1] + "\"";
    const std::string text = out.dump(2, ' ', false, nlohmann::ordered_json::error_handler_t::replace);
    std::printf("%s\n", text.c_str());
    return 0;
}

}  // namespace

// "dump" and "meaning" return before the folder handling below, which serves only "check" and
// "stats".
int runLevelsCommand(const Args& args) {
    if (args.size() == 2 && args[0] == "dump") return dump(args[1]);
    if (!args.empty() && args[0] == "meaning") return meaning(args);
    const bool isCheck = args.size() == 2 && args[0] == "check";
    const bool isStats = args.size() >= 2 && args[0] == "stats";
    if (!isCheck && !isStats) return usageError("levels", kUsage);
    StatsOptions options;
    // Starts behind the subcommand and the folder. An option that takes a value uses up the next
    // argument; given last, without one, it falls through to the usage error.
    for (std::size_t i = 2; isStats && i < args.size(); ++i) {
        if (args[i] == "--boards") options.boards = true;
        else if (args[i] == "--plot" && i + 1 < args.size()) options.plot = args[++i];
        else if (args[i] == "--tiers" && i + 1 < args.size()) options.tiers = args[++i];
        else return usageError("levels", kUsage);
    }
    std::string error;
    if (!openDataFolder(args[1], error)) return fail("levels", error, 2);
    // The code is kept in a variable so that the folder is closed whatever the outcome.
    const int code = isCheck ? check() : stats(options);
    closeDataFolder();
    return code;
}

}  // namespace cli
