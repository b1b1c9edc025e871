/*
 * Turns levels into numbers and the numbers into a picture. A word-to-tier map is read once from
 * the list files, each level is reduced to a LevelPoint against that map, and the points are drawn
 * as three stacked panels. The order of the points carries meaning: a point's place in the vector
 * gives its horizontal position, and a chapter is a run of neighbours with the same chapter
 * number. A mean tier of 0 stands for "nothing known", and such a level is kept out of the tier
 * means and the tier line.
 */
#include "cli/LevelCurve.h"

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <regex>

#include "game/data/ILevelConfigLoader.h"

namespace cli {

// The error_code form of the iterator turns a folder that cannot be opened into an empty loop, so
// the caller gets an empty map instead of an exception.
std::map<std::string, int> readWordTiers(const std::string& dir) {
    std::map<std::string, int> tiers;
    std::error_code ec;
    // regex_match has to cover the whole file name, so "english-words.10.bak" is passed over. The
    // second group is the tier.
    const std::regex name("(english|american)-words\\.([0-9]+)");
    for (const auto& entry : std::filesystem::directory_iterator(dir, ec)) {
        std::smatch m;
        const std::string file = entry.path().filename().string();
        if (!std::regex_match(file, m, name)) continue;
        const int tier = std::stoi(m[2].str());
        std::ifstream in(entry.path(), std::ios::binary);
        std::string word;
        while (std::getline(in, word)) {
            // getline removes only the newline. In a list with CRLF line ends the word would
            // otherwise keep its '\r' and never equal a board word.
            if (!word.empty() && word.back() == '\r') word.pop_back();
            // emplace leaves an existing entry alone and says so through `fresh`. Directory order
            // is unspecified, so taking the minimum makes the result independent of it: a word met
            // in tier 35 and then in tier 10 ends with 10.
            auto [at, fresh] = tiers.emplace(word, tier);
            if (!fresh) at->second = std::min(at->second, tier);
        }
    }
    return tiers;
}

LevelPoint levelPoint(const sLevelData& level, const std::map<std::string, int>& tiers) {
    LevelPoint p;
    p.id = level.Id;
    p.chapter = level.chapterId;
    p.ring = static_cast<int>(level.topic.size());
    p.boardWords = static_cast<int>(level.answer.size());
    p.bonusWords = static_cast<int>(level.bonusAnswer.size());
    int known = 0, sum = 0;
    for (const std::string& w : level.answer) {
        auto t = tiers.find(w);
        // A word in no list is counted but kept out of the average. Tiers 10 and 20 plus one
        // unlisted word give a mean of 15 and untiered 1. The lookup is exact, so spelling and
        // letter case must match the lists.
        if (t == tiers.end()) {
            ++p.untiered;
            continue;
        }
        ++known;
        sum += t->second;
    }
    p.meanTier = known ? static_cast<double>(sum) / known : 0;
    return p;
}

namespace {

std::string num(double v) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.1f", v);
    return buf;
}

}  // namespace

std::string curveSvg(const std::vector<LevelPoint>& points) {
    const double width = 1200, left = 70, right = 20, panelH = 170, gap = 50, top = 40;
    // At least 1, so that an empty set does not make x() divide by zero.
    const int n = std::max<int>(1, static_cast<int>(points.size()));
    const double plotW = width - left - right;
    const double height = top + 3 * panelH + 3 * gap + 10;
    // Each level gets an equal slot and is drawn at its middle. With 10 levels a slot is 111 wide,
    // so the first lies at 70 + 55.5 = 125.5.
    auto x = [&](int i) { return left + plotW * (i + 0.5) / n; };

    // Chapter means smooth the noisy series: the bonus words, the commonness.
    std::vector<double> bonusMean(points.size()), tierMean(points.size());
    // Walks run by run: `e` stops at the first level of another chapter. The first level always
    // matches itself, so e - i is at least 1, which keeps the division below valid and the loop
    // moving.
    for (std::size_t i = 0; i < points.size();) {
        std::size_t e = i;
        double bonus = 0, tier = 0;
        int tiered = 0;
        for (; e < points.size() && points[e].chapter == points[i].chapter; ++e) {
            bonus += points[e].bonusWords;
            if (points[e].meanTier > 0) {
                tier += points[e].meanTier;
                ++tiered;
            }
        }
        for (std::size_t j = i; j < e; ++j) {
            // Divided by 10 to fit the axis shared with the board words: a mean of 63 bonus words
            // is drawn at 6.3.
            bonusMean[j] = bonus / static_cast<double>(e - i) / 10.0;
            tierMean[j] = tiered ? tier / tiered : 0;
        }
        i = e;
    }
    // One panel: its axis range, its grid step and up to two series. The value functions take an
    // index into the points, not a level id, and refer to this function's locals, so a Panel must
    // not outlive the call.
    struct Panel {
        const char* title;
        double lo, hi, step;
        const char* colour;
        std::function<double(int)> value;
        const char* second;  // a second series' colour, or null
        std::function<double(int)> value2;
    };
    const Panel panels[] = {
        {"Ring letters (a dip: a breather level)", 2, 8, 1, "#3b6fb6", [&](int i) { return double(points[i].ring); },
         nullptr, nullptr},
        {"Board words per level (green); chapter mean of bonus words / 10 (orange)", 0, 14, 2, "#2e8b57",
         [&](int i) { return double(points[i].boardWords); }, "#d98c1f", [&](int i) { return bonusMean[i]; }},
        {"Mean scowl tier of the board words (10: most common), per level and chapter mean", 10, 40, 5, "#e3a3a1",
         [&](int i) { return points[i].meanTier; }, "#8b1e1b", [&](int i) { return tierMean[i]; }},
    };
    std::string svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + num(width) + "\" height=\"" + num(height) +
                      "\" font-family=\"DejaVu Sans, sans-serif\" font-size=\"12\">\n<rect width=\"100%\" height=\"100%\" "
                      "fill=\"white\"/>\n<text x=\"" + num(left) + "\" y=\"22\" font-size=\"16\" font-weight=\"bold\">Level curve: " +
                      std::to_string(points.size()) + " levels</text>\n";
    // The count 3 is also built into the height above; another panel needs both changed.
    for (int k = 0; k < 3; ++k) {
        const Panel& pn = panels[k];
        const double y0 = top + k * (panelH + gap) + 20, y1 = y0 + panelH;
        // SVG's y grows downwards, so `lo` sits on the bottom edge y1. In the first panel (y0 60,
        // y1 230) a ring of 5 lands at 230 - 3/6 * 170 = 145. Values outside the range are held at
        // the edge.
        auto y = [&](double v) { return y1 - (std::clamp(v, pn.lo, pn.hi) - pn.lo) / (pn.hi - pn.lo) * panelH; };
        svg += "<text x=\"" + num(left) + "\" y=\"" + num(y0 - 6) + "\" font-weight=\"bold\">" + pn.title + "</text>\n";
        svg += "<rect x=\"" + num(left) + "\" y=\"" + num(y0) + "\" width=\"" + num(plotW) + "\" height=\"" + num(panelH) +
               "\" fill=\"#fafafa\" stroke=\"#888\"/>\n";
        for (double v = pn.lo; v <= pn.hi + 1e-9; v += pn.step) {
            svg += "<line x1=\"" + num(left) + "\" x2=\"" + num(left + plotW) + "\" y1=\"" + num(y(v)) + "\" y2=\"" +
                   num(y(v)) + "\" stroke=\"#e2e2e2\"/>\n<text x=\"" + num(left - 6) + "\" y=\"" + num(y(v) + 4) +
                   "\" text-anchor=\"end\">" + std::to_string(static_cast<int>(v)) + "</text>\n";
        }
        // Chapter starts every tenth chapter, labelled by their first level.
        for (int i = 0; i < static_cast<int>(points.size()); ++i) {
            // True where chapters 11, 21, 31 and so on begin; the very first level gets no mark.
            if (i > 0 && points[i].chapter != points[i - 1].chapter && (points[i].chapter - 1) % 10 == 0) {
                svg += "<line x1=\"" + num(x(i)) + "\" x2=\"" + num(x(i)) + "\" y1=\"" + num(y0) + "\" y2=\"" + num(y1) +
                       "\" stroke=\"#cccccc\" stroke-dasharray=\"3,3\"/>\n";
                if (k == 2)
                    svg += "<text x=\"" + num(x(i)) + "\" y=\"" + num(y1 + 14) + "\" text-anchor=\"middle\">" +
                           std::to_string(points[i].id) + "</text>\n";
            }
        }
        for (int series = 0; series < 2; ++series) {
            // Without a second colour value2 is an empty std::function, and calling it would
            // throw.
            if (series == 1 && !pn.second) continue;
            const std::function<double(int)>& value = series == 0 ? pn.value : pn.value2;
            std::string path;
            for (int i = 0; i < static_cast<int>(points.size()); ++i) {
                const double v = value(i);
                // Drawn, a 0 would be clamped to 10 and look like the most common tier. Leaving it
                // out joins the neighbouring points directly.
                if (k == 2 && v == 0) continue;  // no board word with a known tier
                // The first point actually drawn opens the path with "M", even when earlier levels
                // were left out.
                path += (path.empty() ? "M" : " L") + num(x(i)) + "," + num(y(v));
            }
            svg += "<path d=\"" + path + "\" fill=\"none\" stroke=\"" + (series == 0 ? pn.colour : pn.second) +
                   "\" stroke-width=\"" + (series == 1 ? "2" : "1") + "\"/>\n";
        }
    }
    svg += "<text x=\"" + num(left + plotW / 2) + "\" y=\"" + num(height - 6) +
           "\" text-anchor=\"middle\">level (a dashed line every ten chapters)</text>\n</svg>\n";
    return svg;
}

}  // namespace cli
