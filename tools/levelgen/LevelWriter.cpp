#include "tools/levelgen/LevelWriter.h"

#include <algorithm>
#include <cmath>
#include <set>
#include <filesystem>
#include <fstream>
#include <nlohmann/json.hpp>
#include <regex>

#include "game/fight/LevelBoard.h"

namespace levelgen {

using Json = nlohmann::ordered_json;

namespace {

std::string joined(const std::vector<std::string>& parts, const std::string& sep) {
    std::string out;
    for (std::size_t i = 0; i < parts.size(); ++i) out += (i ? sep : "") + parts[i];
    return out;
}

// Numbers in layouts are kept to two decimals, so the text does not depend on the
// last bits of the maths library; whole numbers are written without a fraction.
Json rounded(double v) {
    const double r = std::round(v * 100.0) / 100.0;
    if (r == std::floor(r)) return static_cast<long long>(r);
    return r;
}

// A widget; the position and anchor are left out when they are the layout
// reader's default (0, 0), which keeps the 600 board files small.
Json node(const char* type, const std::string& name, double x, double y, double w, double h, double ax = 0,
          double ay = 0) {
    Json n;
    n["type"] = type;
    n["name"] = name;
    if (rounded(x) != 0 || rounded(y) != 0) n["pos"] = {rounded(x), rounded(y)};
    n["size"] = {rounded(w), rounded(h)};
    if (rounded(ax) != 0 || rounded(ay) != 0) n["anchor"] = {rounded(ax), rounded(ay)};
    return n;
}

// "[x,y]" with the numbers as rounded() writes them.
std::string pair(double x, double y) { return "[" + rounded(x).dump() + "," + rounded(y).dump() + "]"; }

// One widget a line, children indented below their parent, so a layout reads and
// diffs like a tree.
void writeWidget(const Json& widget, int depth, std::string& out) {
    Json own = widget;
    own.erase("children");
    std::string text = own.dump();
    out += std::string(static_cast<std::size_t>(2 * depth), ' ');
    if (!widget.contains("children") || widget["children"].empty()) {
        out += text;
        return;
    }
    text.pop_back();  // the closing brace
    out += text + ",\"children\": [\n";
    const Json& children = widget["children"];
    for (std::size_t i = 0; i < children.size(); ++i) {
        writeWidget(children[i], depth + 1, out);
        out += i + 1 < children.size() ? ",\n" : "\n";
    }
    out += std::string(static_cast<std::size_t>(2 * depth), ' ') + "]}";
}

std::string layoutText(const Json& root) {
    std::string out = "{\"version\": 1, \"root\":\n";
    writeWidget(root, 1, out);
    return out + "\n}\n";
}

}  // namespace

std::string levelTableText(const std::vector<LevelPlan>& levels) {
    const std::string eol = "\r\n";
    std::string out = "Id,chapterId,topic,answer,bonusAnswer,bonusPoint,layout,winAnswer,reward" + eol;
    out += "int,int,string,string,string,int,string,string,string" + eol;
    out += "level,chapter,ring letters (+),board words (+),bonus words (+),coins per bonus word,board layout,"
           "coin words (word index=coins +),prize wheel (smallest-largest)" + eol;
    for (const LevelPlan& l : levels) {
        std::vector<std::string> ring, answer, coins;
        for (char c : l.ring) ring.emplace_back(1, c);
        for (const PlacedWord& w : l.board) answer.push_back(w.text);
        for (const auto& [k, v] : l.winAnswer) coins.push_back(std::to_string(k) + "=" + std::to_string(v));
        std::string reward = l.reward.size() == 2 ? std::to_string(l.reward[0]) + "-" + std::to_string(l.reward[1]) : "";
        out += std::to_string(l.id) + "," + std::to_string(l.chapter) + "," + joined(ring, "+") + "," +
               joined(answer, "+") + "," + joined(l.bonus, "+") + "," + std::to_string(l.bonusPoint) + "," + l.layout +
               "," + joined(coins, "+") + "," + reward + eol;
    }
    return out;
}

std::string boardLayoutText(const LevelPlan& level) {
    const double areaW = fight::kBoardAreaWidth, areaH = fight::kBoardAreaHeight;
    const double gap = fight::kCellGap;
    const int rows = std::max(1, level.rows), cols = std::max(1, level.cols);
    // The grid keeps the preview strip clear below it and, being centred, as much above.
    const double usableH = areaH - 2.0 * fight::kPreviewStrip;
    const double pitch = std::floor(std::min({static_cast<double>(fight::kMaxCellSize) + gap, (areaW + gap) / cols,
                                              (usableH + gap) / rows}));
    const double cell = pitch - gap;
    const double width = cols * pitch - gap, height = rows * pitch - gap;
    const double left = std::floor((areaW - width) / 2.0);
    const double top = areaH - std::floor((areaH - height) / 2.0);

    // Written directly rather than through a JSON tree: 2,000 boards of a few
    // dozen cells each are most of the generator's output. One board word a
    // line, then one cell a line, holding only what the layout reader needs.
    std::string out = "{\"version\": 1, \"root\":\n{\"type\":\"Panel\",\"name\":\"Panel_Board\",\"size\":" +
                      pair(areaW, areaH) + ",\"children\":[";
    const std::string side = pair(cell, cell);
    const std::string inside = std::string(",\"children\":[{\"type\":\"ImageView\",\"name\":\"") +
                               fight::kCellBackground + "\",\"pos\":" + pair(cell / 2, cell / 2) + ",\"size\":" + side +
                               ",\"anchor\":[0.5,0.5],\"visible\":false,\"children\":[{\"type\":\"ImageView\",\"name\":\"" +
                               fight::kCellLetter + "\",\"size\":" + side + "}]}]}";
    for (std::size_t k = 0; k < level.board.size(); ++k) {
        const PlacedWord& w = level.board[k];
        const double n = static_cast<double>(w.text.size());
        const double pw = w.down ? cell : n * pitch - gap, ph = w.down ? n * pitch - gap : cell;
        const double px = left + w.col * pitch;
        const double py = top - w.row * pitch - ph;
        out += std::string(k ? "," : "") + "\n{\"type\":\"Panel\",\"name\":\"" + fight::boardPanelName(k) +
               "\",\"pos\":" + pair(px, py) + ",\"size\":" + pair(pw, ph) + ",\"children\":[";
        for (std::size_t j = 0; j < w.text.size(); ++j) {
            // Each cell's lower-left corner inside its word's panel; the play
            // screen centres the background in its cell by its position, so it
            // keeps a centred anchor, and the letter covers it from its corner.
            const double cx = w.down ? 0 : static_cast<double>(j) * pitch;
            const double cy = w.down ? (n - static_cast<double>(j) - 1) * pitch : 0;
            out += std::string(j ? "," : "") + "\n {\"type\":\"ImageView\",\"name\":\"" + fight::boardCellName(j) + "\"";
            if (cx != 0 || cy != 0) out += ",\"pos\":" + pair(cx, cy);
            out += ",\"size\":" + side + inside;
        }
        out += "]}";
    }
    return out + "]}\n}\n";
}

std::string ringLayoutText(int letters) {
    const double w = fight::kRingAreaWidth, h = fight::kRingAreaHeight;
    const double pi = std::acos(-1.0);
    const double button = fight::ringButtonSize(letters);
    const double radius = std::min(w, h) / 2 - button / 2 - 8;
    Json root = node("Panel", "Panel_Ring", 0, 0, w, h);
    Json buttons = Json::array();
    for (int p = 0; p < letters; ++p) {
        const double angle = pi / 2 - 2 * pi * p / letters;
        Json b = node("ImageView", fight::ringButtonName(static_cast<std::size_t>(p)), w / 2 + radius * std::cos(angle),
                      h / 2 + radius * std::sin(angle), button, button, 0.5, 0.5);
        b["tag"] = p;
        buttons.push_back(b);
    }
    root["children"] = buttons;
    return layoutText(root);
}

namespace {

bool writeFile(const std::filesystem::path& path, const std::string& text, std::string& error) {
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out << text;
    out.close();
    if (!out) {
        error = "cannot write " + path.string();
        return false;
    }
    return true;
}

}  // namespace

bool writeLevelFiles(const std::string& dir, const std::vector<LevelPlan>& levels, std::string& error) {
    namespace fs = std::filesystem;
    std::error_code ec;
    const fs::path base(dir), boards = base / "Levelmap", ui = base / "UI";
    fs::create_directories(boards, ec);
    fs::create_directories(ui, ec);
    if (!fs::is_directory(boards) || !fs::is_directory(ui)) {
        error = "cannot create " + boards.string() + " or " + ui.string();
        return false;
    }
    if (!writeFile(base / "LevelConf.csv", levelTableText(levels), error)) return false;
    std::set<std::string> written;
    for (const LevelPlan& l : levels) {
        if (!writeFile(boards / l.layout, boardLayoutText(l), error)) return false;
        written.insert(l.layout);
    }
    const std::regex ours("level_[0-9]+\\.json");
    for (const auto& entry : fs::directory_iterator(boards, ec)) {
        const std::string name = entry.path().filename().string();
        if (std::regex_match(name, ours) && !written.count(name)) fs::remove(entry.path(), ec);
    }
    for (int n = kMinRing; n <= kMaxRing; ++n) {
        if (!writeFile(ui / fight::ringLayoutName(n), ringLayoutText(n), error)) return false;
    }
    return true;
}

}  // namespace levelgen
