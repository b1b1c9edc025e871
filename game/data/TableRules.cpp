#include "game/data/TableRules.h"

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cctype>
#include <cstdlib>
#include <functional>
#include <map>
#include <set>

#include "engine/res/FileUtils.h"
#include "game/app/IClientGlobal.h"
#include "game/data/IAchieveLoader.h"
#include "game/data/IGameDataCenter.h"
#include "game/data/IGoodDataLoader.h"
#include "game/data/ILanguageConfigLoader.h"
#include "game/data/ILevelConfigLoader.h"
#include "game/data/LevelRules.h"
#include "game/data/IShopConfigLoader.h"
#include "game/data/TableRows.h"
#include "game/script/ICSVIterator.h"
#include "game/script/IScriptLoader.h"
#include "game/script/IniReader.h"
#include "game/script/ScriptAdapterCSV.h"

namespace tablerules {

namespace {

const char* kLevels = kLevelTable;
const char* kGoods = "GoodConfig.csv";
const char* kShop = "ShopConf.csv";
const char* kTexts = "LanguageConfig.csv";
const char* kTasks = "AchieveConfig.csv";
const char* kConfig = "config.ini";

// The game's fixed numbers these rules follow.
const int kCoins = 1000;                               // goods id of coins
const int kNoviceShopId = 7;                           // novice pack and starter package
const int kLimitShopId = 8;                            // limited-time offer
const char* kNoviceProduct = "com.vesk.tibra.word5l";  // the product whose price those buttons show
const char* kLimitProduct = "com.vesk.tibra.word2";
const int kSavedTasks = 50;          // task entries of the save record
const int kPointsForAllBoxes = 100;  // five boxes, one per 20 activity points
const int kBonusHelpPage = 4;        // the page the bonus-word help opens

// Texts a screen shows by id, with where.
const std::map<int, const char*>& fixedTexts() {
    static const std::map<int, const char*> texts = {
        {1, "warning: no board word is that long"},
        {2, "warning: word already found"},
        {3, "prize wheel title after a level"},
        {4, "prize wheel button"},
        {6, "daily spin title"},
        {8, "bonus-word list button"},
        {9, "prize wheel title after a chapter"},
        {201, "prize box progress"},
        {202, "prize box coins"},
        {203, "bonus-word list without words"},
        {204, "prize box collect button"},
        {205, "prize box explanation"},
    };
    return texts;
}

struct Problems {
    std::vector<TableProblem> list;
    void add(const char* table, int id, std::string message) { list.push_back({table, id, std::move(message)}); }
};

// The columns each loader reads, the first being the row id.
const std::map<std::string, std::vector<const char*>>& tableColumns() {
    static const std::map<std::string, std::vector<const char*>> columns = {
        {kLevels, {"Id", "chapterId", "topic", "answer", "bonusAnswer", "bonusPoint", "layout", "winAnswer", "reward"}},
        {kGoods, {"goodid", "name", "englishName", "icon"}},
        {kShop, {"Id", "showType", "Coins", "Gift", "Dollar", "NoAds", "Tips", "iconPng", "tipPng", "googleCode"}},
        {kTexts, {"ID", "Explain", "English", "Chinese"}},
        {kTasks,
         {"Id", "Name", "Type", "Desc", "Level", "Reward", "TargetCount", "Param1", "Param2", "ExFun", "DropId"}},
    };
    return columns;
}

// The file itself, parsed as the loaders get it: it must exist, have data rows
// (rows 2 to Size() - 2), every column its loader reads, and each id once (a
// later row silently replaces an earlier one). False when there is nothing to
// check beyond it.
bool checkTableFile(Problems& out, const char* table) {
    IScriptLoader* scripts = GetClientGlobal()->GetScriptLoader();
    ICSVIterator* parsed = scripts ? scripts->LoadCSVFile(table, false) : nullptr;
    auto* csv = dynamic_cast<CScriptAdapterCSV*>(parsed);
    if (!csv) {
        if (parsed) parsed->Release();
        out.add(table, 0, "the table is missing or cannot be read");
        return false;
    }
    const std::vector<const char*>& columns = tableColumns().at(table);
    for (const char* column : columns) {
        if (csv->FindPropName(column) < 0) out.add(table, 0, std::string("column \"") + column + "\" is missing");
    }
    // An id that reads as 0 (a blank line, a cell that is not a number) makes a row
    // no screen asks for; in the goods and task tables 0 is also the save record's
    // mark of an empty entry.
    // Cells cannot be quoted, so a comma inside a text splits it and the rest of
    // the row moves into the next columns: more cells than columns.
    std::map<int, int> rowsOfId;
    int rows = 0;
    const int columnCount = csv->GetHeader().Size();
    tablerows::ForEachDataRow(*csv, [&](ICSVIterator& row) {
        ++rows;
        const std::string cell = tablerows::CellText(row, columns[0]);
        const int id = std::atoi(cell.c_str());
        if (row.Size() > columnCount) {
            out.add(table, id,
                    "data row " + std::to_string(rows) + " has " + std::to_string(row.Size()) + " cells for " +
                        std::to_string(columnCount) + " columns: a comma inside a cell splits it");
        }
        if (id == 0) {
            out.add(table, 0,
                    "data row " + std::to_string(rows) + " has the id \"" + cell +
                        "\", which reads as 0: the game never uses it (a blank line or a stray row?)");
        } else {
            ++rowsOfId[id];
        }
    });
    for (const auto& entry : rowsOfId) {
        if (entry.second > 1) {
            out.add(table, entry.first, std::to_string(entry.second) + " rows have this id: only the last one is used");
        }
    }
    csv->Release();
    if (rows == 0) {
        out.add(table, 0,
                "the table has no data rows (they follow the column names and two description rows)");
        return false;
    }
    return true;
}

// Every widget name of a layout file's tree.
void collectNames(const nlohmann::json& node, std::set<std::string>& names) {
    if (!node.is_object()) return;
    auto name = node.find("name");
    if (name != node.end() && name->is_string()) names.insert(name->get<std::string>());
    auto children = node.find("children");
    if (children != node.end() && children->is_array()) {
        for (const auto& child : *children) collectNames(child, names);
    }
}

// The number of pages of the how-to-play layout ("Page1", "Page2", ...), or 0 when
// the folder has no such layout (or it cannot be read).
int helpPageCount() {
    auto& files = engine::FileUtils::getInstance();
    std::string text;
    if (!files.getContents("UI_Common_HowToPlay.json", text)) return 0;
    const nlohmann::json layout = nlohmann::json::parse(text, nullptr, false);
    if (layout.is_discarded() || !layout.is_object() || !layout.contains("root")) return 0;
    std::set<std::string> names;
    collectNames(layout["root"], names);
    int pages = 0;
    // Pages past the sixth have no indicator dot but still show their texts.
    while (names.count("Page" + std::to_string(pages + 1))) ++pages;
    return pages;
}

void checkTexts(Problems& out, ILanguageConfigLoader& texts) {
    if (!checkTableFile(out, kTexts)) return;
    std::map<int, std::string> needed;
    for (const auto& entry : fixedTexts()) needed[entry.first] = entry.second;
    // Every page of the how-to-play window shows a title (odd id) and a text.
    const int pages = std::max(kBonusHelpPage, helpPageCount());
    for (int page = 1; page <= pages; ++page) {
        needed[2 * page + 99] = "how-to-play page " + std::to_string(page) + " title";
        needed[2 * page + 100] = "how-to-play page " + std::to_string(page) + " text";
    }
    for (const auto& entry : needed) {
        const sLanguageConfig* text = texts.GetLanguageConfig(entry.first);
        if (!text) {
            out.add(kTexts, entry.first, "text " + std::to_string(entry.first) + " is missing (" + entry.second + ")");
        } else if (text->English.empty()) {
            out.add(kTexts, entry.first,
                    "text " + std::to_string(entry.first) + " has no English text (" + entry.second + ")");
        }
    }
}

bool wholeDollars(const std::string& price) {
    return !price.empty() && std::all_of(price.begin(), price.end(), [](unsigned char c) { return std::isdigit(c); });
}

void checkOffer(Problems& out, IShopConfigLoader& shop, int id, const char* what, const char* product) {
    const sShopConfig* row = shop.GetConfig(id);
    if (!row) {
        out.add(kShop, id, std::string("the ") + what + " (shop id " + std::to_string(id) + ") is missing");
        return;
    }
    if (row->googleCode != product) {
        out.add(kShop, id,
                "store product id \"" + row->googleCode + "\": the " + what + " button shows the price of \"" +
                    product + "\"");
    }
    if (row->showType == 1) out.add(kShop, id, std::string("the ") + what + " is also listed in the shop's item list");
}

void checkShop(Problems& out, IShopConfigLoader& shop) {
    if (!checkTableFile(out, kShop)) return;
    std::vector<int> listed;
    shop.GetAllShopInfo(listed);
    if (listed.empty()) out.add(kShop, 0, "no item is listed in the shop (show type 1)");
    checkOffer(out, shop, kNoviceShopId, "novice pack", kNoviceProduct);
    checkOffer(out, shop, kLimitShopId, "limited-time offer", kLimitProduct);

    std::vector<int> rows = listed;
    for (int id : {kNoviceShopId, kLimitShopId}) {
        if (shop.GetConfig(id) && std::find(rows.begin(), rows.end(), id) == rows.end()) rows.push_back(id);
    }
    for (int id : rows) {
        const sShopConfig* row = shop.GetConfig(id);
        if (row->Coins <= 0) out.add(kShop, id, "the item gives no coins");
        if (row->googleCode.empty()) out.add(kShop, id, "the item has no store product id");
    }
    for (int id : listed) {
        const sShopConfig* row = shop.GetConfig(id);
        if (!wholeDollars(row->Dollar)) {
            out.add(kShop, id,
                    "price \"" + row->Dollar + "\" is not a whole number of dollars (shown as \"$ " + row->Dollar +
                        ".00\")");
        }
        if (row->iconPng.empty()) out.add(kShop, id, "the listed item has no icon");
    }
}

void checkGoods(Problems& out, IGoodDataLoader& goods) {
    if (!checkTableFile(out, kGoods)) return;
    if (!goods.GetGoodData(kCoins)) out.add(kGoods, kCoins, "coins (goods 1000) are missing");
}

void checkTasks(Problems& out, IAchieveLoader& tasks) {
    if (!checkTableFile(out, kTasks)) return;
    std::vector<int> ids;
    tasks.GetAllAchieve(ids);
    if (static_cast<int>(ids.size()) > kSavedTasks) {
        out.add(kTasks, 0, std::to_string(ids.size()) + " tasks: the save record keeps " + std::to_string(kSavedTasks));
    }
    int reachable = 0;
    for (int id : ids) {
        const sAchieveConfig* task = tasks.GetAchieveConfig(id);
        bool ok = true;
        if (task->Type < 1 || task->Type > 6) {
            out.add(kTasks, id, "type " + std::to_string(task->Type) + " counts no game action (1 to 6)");
            ok = false;
        }
        if (task->TargetCount < 1) {
            out.add(kTasks, id, "target count " + std::to_string(task->TargetCount) + ": it must be at least 1");
            ok = false;
        }
        // The game records every action with the extra arguments 1 and 1.
        for (int condition : {task->Param1, task->Param2}) {
            if (condition != 0 && condition != 1) {
                out.add(kTasks, id,
                        "condition " + std::to_string(condition) + " is never met: the task cannot be reached");
                ok = false;
            }
        }
        if (task->Reward < 0) {
            out.add(kTasks, id, "negative reward " + std::to_string(task->Reward));
            ok = false;
        }
        if (ok) reachable += task->Reward;
    }
    if (reachable < kPointsForAllBoxes) {
        out.add(kTasks, 0,
                "the tasks that can be reached give " + std::to_string(reachable) +
                    " activity points: opening all five boxes takes " + std::to_string(kPointsForAllBoxes));
    }
}

// The integer keys of config.ini the game reads, with what a missing or unusable
// value does to the game (each reader falls back to its default then).
struct ConfigKey {
    const char* section;
    const char* key;
    const char* whenMissing;
    const char* whenZero;  // null when 0 is a sound value
};

const ConfigKey kConfigKeys[] = {
    {"SYSTEM", "TIPS_COST", "hints are free", "hints are free"},
    {"SYSTEM", "SYSTEM_SDK_HAVE", "no purchase reaches the store", nullptr},
    {"FIGHT", "FIGHT_APPWALL_COIN", "the free-coins button pays the default 5 coins",
     "the free-coins button pays nothing"},
};

void checkConfig(Problems& out) {
    const CIniReader* config = GetClientGlobal()->GetIniConfig(kConfig);
    if (!config) {
        out.add(kConfig, 0, "config.ini is missing or cannot be read: hints cannot be bought and no purchase "
                            "reaches the store");
        return;
    }
    for (const ConfigKey& k : kConfigKeys) {
        const std::string name = std::string("[") + k.section + "] " + k.key;
        const SDataContent* value = config->GetValue(k.section, k.key);
        if (!value) {
            out.add(kConfig, 0, name + " is missing: " + k.whenMissing);
        } else if (value->type != SDataContent::TYPE_INT) {
            out.add(kConfig, 0,
                    name + " = \"" + value->getText() + "\" is not a whole number (digits only): " + k.whenMissing);
        } else if (value->getInt() == 0 && k.whenZero) {
            out.add(kConfig, 0, name + " is 0: " + k.whenZero);
        }
    }
    // The network-time address is optional (an empty value also means none); when
    // given it must be one, or the game asks nothing.
    if (const SDataContent* url = config->GetValue("SYSTEM", "SERVER_IP_TIME")) {
        const std::string text = url->getText();
        const bool none = url->type == SDataContent::TYPE_INT && url->getInt() == 0;
        if (!none && text.rfind("http://", 0) != 0 && text.rfind("https://", 0) != 0) {
            out.add(kConfig, 0, "[SYSTEM] SERVER_IP_TIME is not an http:// or https:// address");
        }
    }
}

}  // namespace

std::vector<TableProblem> checkTables(IGameDataCenter& data) {
    Problems out;
    checkTableFile(out, kLevels);  // the level rules themselves run after these
    checkGoods(out, *data.GetGoodDataLoader());
    checkShop(out, *data.GetShopConf());
    checkTexts(out, *data.GetLanguageConf());
    checkTasks(out, *data.GetAchieveLoader());
    checkConfig(out);
    return out.list;
}

std::string describe(const TableProblem& problem) {
    std::string line = "game data: " + problem.table;
    if (problem.id != 0) line += ", id " + std::to_string(problem.id);
    return line + ": " + problem.message;
}

std::vector<TableProblem> checkDataFolder(IGameDataCenter& data) {
    std::vector<TableProblem> problems = checkTables(data);
    std::vector<int> levels;
    if (data.GetLevelConf() && data.GetLevelConf()->GetAllLevelInfo(levels) > 0) {
        for (const levelrules::LevelProblem& p : levelrules::checkLevels(*data.GetLevelConf()))
            problems.push_back({kLevelTable, p.level, p.message});
    }
    return problems;
}

}  // namespace tablerules
