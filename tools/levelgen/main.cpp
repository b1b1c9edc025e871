// levelgen: makes the game's level set from word lists.
//
//   levelgen --out DIR [--scowl DIR] [--wordnet DIR] [--deny FILE] [--exclude FILE]
//            [--uncommon FILE] [--levels N] [--chapter-size N] [--seed N] [--orders N] [--boards]
//
// Writes DIR/LevelConf.csv, DIR/Levelmap/level_<id>.json and DIR/UI/panelOperate3..7.json,
// then prints a one-line summary (and with --boards every board as a text grid).
// Words come from the tiered scowl lists (WordList.h) and WordNet (WordRules.h);
// words of the deny and exclude lists are never used; words of the uncommon list
// are never board words but stay bonus words.
// The same lists, settings and seed always give the same bytes.
//
//   levelgen meanings --table FILE --out FILE [--wordnet DIR]
//
// Writes the meanings file for the words of a level table (Meanings.h) and prints
// how many words it defines.
#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <fstream>
#include <map>
#include <set>
#include <string>

#include "tools/levelgen/LevelPlanner.h"
#include "tools/levelgen/LevelWriter.h"
#include "tools/levelgen/Meanings.h"
#include "tools/levelgen/WordList.h"

namespace {

int usage() {
    std::fprintf(stderr,
                 "usage: levelgen --out DIR [--scowl DIR] [--wordnet DIR] [--deny FILE] [--exclude FILE]\n"
                 "                [--uncommon FILE] [--levels N] [--chapter-size N] [--seed N] [--orders N] [--boards]\n"
                 "       levelgen meanings --table FILE --out FILE [--wordnet DIR]\n");
    return 2;
}

bool toInt(const std::string& text, long long lo, long long hi, long long& out) {
    char* end = nullptr;
    out = std::strtoll(text.c_str(), &end, 10);
    return !text.empty() && *end == '\0' && out >= lo && out <= hi;
}

int meanings(int argc, char** argv) {
    std::map<std::string, std::string> opt = {{"--wordnet", "/usr/share/wordnet"}};
    for (int i = 2; i + 1 < argc; i += 2) {
        const std::string a = argv[i];
        if (a != "--table" && a != "--out" && a != "--wordnet") return usage();
        opt[a] = argv[i + 1];
    }
    if (argc % 2 != 0 || !opt.count("--table") || !opt.count("--out")) return usage();
    std::string error;
    std::set<std::string> words;
    levelgen::WordNet wordnet;
    if (!levelgen::readLevelWords(opt["--table"], words, error) || !wordnet.load(opt["--wordnet"], error)) {
        std::fprintf(stderr, "levelgen: %s\n", error.c_str());
        return 1;
    }
    int defined = 0;
    const std::string text = levelgen::meaningsText(words, wordnet, &defined);
    // Written beside the target and renamed over it, so a failed run leaves no half file.
    const std::string temp = opt["--out"] + ".part";
    {
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        out << text;
        if (!out.flush()) {
            std::fprintf(stderr, "levelgen: cannot write %s\n", temp.c_str());
            return 1;
        }
    }
    if (std::rename(temp.c_str(), opt["--out"].c_str()) != 0) {
        std::fprintf(stderr, "levelgen: cannot write %s\n", opt["--out"].c_str());
        return 1;
    }
    std::printf("levelgen: %d of %zu level words have a meaning\n", defined, words.size());
    return 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc >= 2 && std::string(argv[1]) == "meanings") return meanings(argc, argv);
    std::map<std::string, std::string> opt = {
        {"--scowl", "/usr/share/dict/scowl"},
        {"--wordnet", "/usr/share/wordnet"},
        {"--deny", "res/deny_words.txt"},
        {"--exclude", "tools/levelgen/excluded_words.txt"},
        {"--uncommon", "tools/levelgen/uncommon_words.txt"},
    };
    bool printBoards = false;
    levelgen::PlanSettings settings;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        if (a == "--boards") {
            printBoards = true;
            continue;
        }
        if (i + 1 >= argc) return usage();
        const std::string v = argv[++i];
        long long n = 0;
        if (a == "--out" || opt.count(a)) {
            opt[a] = v;
        } else if (a == "--levels" && toInt(v, 1, 100000, n)) {
            settings.levels = static_cast<int>(n);
        } else if (a == "--chapter-size" && toInt(v, 2, 1000, n)) {
            settings.chapterSize = static_cast<int>(n);
        } else if (a == "--seed" && toInt(v, 0, UINT32_MAX, n)) {
            settings.seed = static_cast<std::uint32_t>(n);
        } else if (a == "--orders" && toInt(v, 1, 1000, n)) {
            settings.orders = static_cast<int>(n);
        } else {
            return usage();
        }
    }
    if (!opt.count("--out")) return usage();

    std::string error;
    std::set<std::string> excluded;
    if (!levelgen::readListFile(opt["--deny"], excluded, error) ||
        !levelgen::readListFile(opt["--exclude"], excluded, error)) {
        std::fprintf(stderr, "levelgen: %s\n", error.c_str());
        return 1;
    }
    std::set<std::string> uncommon;
    if (!levelgen::readListFile(opt["--uncommon"], uncommon, error)) {
        std::fprintf(stderr, "levelgen: %s\n", error.c_str());
        return 1;
    }
    levelgen::Vocabulary vocabulary;
    levelgen::WordNet wordnet;
    if (!levelgen::loadTieredWords(opt["--scowl"], excluded, levelgen::kMinWordLength, levelgen::kMaxRing,
                                   vocabulary.words, error) ||
        !wordnet.load(opt["--wordnet"], error)) {
        std::fprintf(stderr, "levelgen: %s\n", error.c_str());
        return 1;
    }
    vocabulary.traits = levelgen::classifyWords(vocabulary.words, wordnet, uncommon);
    vocabulary.wordnet = &wordnet;

    std::vector<levelgen::LevelPlan> levels;
    if (!levelgen::planLevels(vocabulary, settings, levels, error) ||
        !levelgen::writeLevelFiles(opt["--out"], levels, error)) {
        std::fprintf(stderr, "levelgen: %s\n", error.c_str());
        return 1;
    }
    int overflow = 0, boardWords = 0, bonusWords = 0;
    for (const auto& l : levels) {
        overflow += l.bonusOverflow;
        boardWords += static_cast<int>(l.board.size());
        bonusWords += static_cast<int>(l.bonus.size());
        if (printBoards) {
            levelgen::Board b;
            b.words = l.board;
            b.rows = l.rows;
            b.cols = l.cols;
            std::printf("level %d (chapter %d) ring %s, %zu words, %d bonus\n%s\n", l.id, l.chapter, l.ring.c_str(),
                        l.board.size(), static_cast<int>(l.bonus.size()), levelgen::boardText(b).c_str());
        }
    }
    std::printf("levelgen: %zu levels, %d board words, %d bonus words, %d more bonus words past the limit of %d\n",
                levels.size(), boardWords, bonusWords, overflow, levelgen::kMaxBonusWords);
    return 0;
}
