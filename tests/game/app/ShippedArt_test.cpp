// The art the build makes, against everything that names it: every picture a
// layout, an armature, the particle file or the game code names is a frame of a
// built sheet or a picture file the game's search paths find; the ring letters
// and board tiles cover every letter of the level set; every sound the game code
// plays is in the built folder. A name that resolves to nothing draws nothing, so
// each miss is a hole in a screen.
#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <regex>
#include <set>
#include <sstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/base/Ref.h"
#include "engine/res/FileUtils.h"
#include "engine/res/SpriteFrameCache.h"
#include "game/app/SearchPaths.h"

namespace {

namespace fs = std::filesystem;

std::string ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
}

std::vector<fs::path> FilesIn(const fs::path& folder, const std::string& extension) {
    std::vector<fs::path> out;
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_regular_file() && entry.path().extension() == extension) out.push_back(entry.path());
    return out;
}

bool EndsWith(const std::string& text, const std::string& tail) {
    return text.size() >= tail.size() && text.compare(text.size() - tail.size(), tail.size(), tail) == 0;
}

// Every string value of a JSON document that names a picture or a font, with
// where it was found.
void PictureNames(const nlohmann::json& node, const std::string& where,
                  std::vector<std::pair<std::string, std::string>>& out) {
    if (node.is_object()) {
        for (const auto& [key, value] : node.items()) PictureNames(value, where + "." + key, out);
    } else if (node.is_array()) {
        for (size_t i = 0; i < node.size(); ++i) PictureNames(node[i], where + "[" + std::to_string(i) + "]", out);
    } else if (node.is_string()) {
        const std::string name = node.get<std::string>();
        if (EndsWith(name, ".png") || EndsWith(name, ".jpg") || EndsWith(name, ".fnt")) out.emplace_back(name, where);
    }
}

// The names a regular expression's first group catches in the string literals
// of the game's sources.
std::set<std::string> NamesInGameCode(const std::regex& literal) {
    std::set<std::string> names;
    const fs::path game = fs::path(WORDLINK_SOURCE_RES).parent_path() / "game";
    for (const auto& entry : fs::recursive_directory_iterator(game)) {
        const std::string ext = entry.path().extension().string();
        if (!entry.is_regular_file() || (ext != ".cpp" && ext != ".h")) continue;
        const std::string text = ReadFile(entry.path());
        for (auto it = std::sregex_iterator(text.begin(), text.end(), literal); it != std::sregex_iterator(); ++it)
            names.insert((*it)[1].str());
    }
    return names;
}

class ShippedArtTest : public ::testing::Test {
protected:
    void SetUp() override {
        auto& files = engine::FileUtils::getInstance();
        files.reset();
        files.setResourceRoot(WORDLINK_SHIPPED_RES);
        files.setSearchPaths(GameSearchPaths());
        frames().removeSpriteFrames();
        // Every sheet the build made, as the screens load them.
        for (const char* folder : {"UI", "Animation"})
            for (const auto& plist : FilesIn(fs::path(WORDLINK_SHIPPED_RES) / folder, ".plist")) {
                if (ReadFile(plist).find("<key>frames</key>") == std::string::npos) continue;  // a particle file
                ASSERT_TRUE(frames().addSpriteFramesWithFile(plist.string())) << plist;
                ++sheets_;
            }
    }
    void TearDown() override {
        frames().removeSpriteFrames();
        engine::AutoreleasePool::drainCurrent();
        engine::FileUtils::getInstance().reset();
    }
    static engine::SpriteFrameCache& frames() { return engine::SpriteFrameCache::getInstance(); }
    // A picture name resolves as an image view loads it: a sheet's frame first,
    // then a file along the search paths.
    static bool Resolves(const std::string& name) {
        return frames().hasSpriteFrame(name) || engine::FileUtils::getInstance().isFileExist(name);
    }

    int sheets_ = 0;
};

TEST_F(ShippedArtTest, EverySheetsPageIsBuilt) {
    EXPECT_GE(sheets_, 10) << "the five screen sheets and the five animation sheets";
    for (const char* sheet : {"UI/UIMain.plist", "UI/FightMain.plist", "UI/Theme1.plist", "UI/UIActivity.plist",
                              "UI/UICom.plist"})
        EXPECT_TRUE(frames().isSpriteFramesWithFileLoaded(std::string(WORDLINK_SHIPPED_RES) + "/" + sheet)) << sheet;
    for (const char* frame : {"panel_dark.png", "A.png", "Z1.png", "theme_hills.png", "logo_wordlink.png", "box_open.png"}) {
        const engine::SpriteFrame* f = frames().findSpriteFrame(frame);
        ASSERT_NE(f, nullptr) << frame;
        EXPECT_TRUE(fs::exists(f->getTextureFile())) << frame << " lies on " << f->getTextureFile();
    }
}

TEST_F(ShippedArtTest, EveryPictureALayoutOrAnArmatureNamesResolves) {
    std::vector<std::pair<std::string, std::string>> names;
    const fs::path source(WORDLINK_SOURCE_RES);
    for (const char* folder : {"UI", "Levelmap", "Animation"})
        for (const char* ext : {".json", ".ExportJson"})
            for (const auto& file : FilesIn(source / folder, ext)) {
                const nlohmann::json doc = nlohmann::json::parse(ReadFile(file), nullptr, false);
                ASSERT_FALSE(doc.is_discarded()) << file;
                PictureNames(doc, file.filename().string(), names);
            }
    ASSERT_GT(names.size(), 50u) << "the layouts name their pictures";
    for (const auto& [name, where] : names) EXPECT_TRUE(Resolves(name)) << name << " (" << where << ")";
}

TEST_F(ShippedArtTest, TheArmaturesSheetsAndTheParticlesPictureAreBuilt) {
    for (const auto& file : FilesIn(fs::path(WORDLINK_SOURCE_RES) / "Animation", ".ExportJson")) {
        const nlohmann::json doc = nlohmann::json::parse(ReadFile(file), nullptr, false);
        for (const auto& sheet : doc.value("sheets", nlohmann::json::array()))
            EXPECT_TRUE(fs::exists(fs::path(WORDLINK_SHIPPED_RES) / "Animation" / sheet.get<std::string>()))
                << sheet << " of " << file.filename();
    }
    const std::string particles = ReadFile(fs::path(WORDLINK_SHIPPED_RES) / "Animation" / "particle_texture_blue(1).plist");
    std::smatch texture;
    ASSERT_TRUE(std::regex_search(particles, texture,
                                  std::regex("<key>textureFileName</key>\\s*<string>([^<]+)</string>")));
    EXPECT_TRUE(fs::exists(fs::path(WORDLINK_SHIPPED_RES) / "Animation" / texture[1].str())) << texture[1];
}

TEST_F(ShippedArtTest, EveryPictureTheGameCodeNamesResolves) {
    // Whole names only: "1.png" and ".png" are suffixes the code puts after a letter.
    const std::set<std::string> names = NamesInGameCode(std::regex("\"([A-Za-z][A-Za-z0-9_]*\\.png)\""));
    ASSERT_TRUE(names.count("DI.png")) << "the scan finds the play screen's names";
    for (const auto& name : names) EXPECT_TRUE(Resolves(name)) << name;
}

TEST_F(ShippedArtTest, RingLettersAndBoardTilesCoverEveryLetterOfTheLevels) {
    std::ifstream table(fs::path(WORDLINK_SOURCE_RES) / "LevelConf.csv");
    std::string line;
    std::set<char> letters;
    for (int row = 0; std::getline(table, line); ++row) {
        if (row < 3) continue;  // names, types, descriptions
        std::stringstream fields(line);
        std::string id, chapter, topic;
        std::getline(fields, id, ',');
        std::getline(fields, chapter, ',');
        std::getline(fields, topic, ',');
        for (char c : topic)
            if (c != '+') letters.insert(static_cast<char>(std::toupper(static_cast<unsigned char>(c))));
    }
    ASSERT_GE(letters.size(), 20u) << "the level table's ring letters";
    for (char c : letters) {
        const std::string letter(1, c);
        const engine::SpriteFrame* ring = frames().findSpriteFrame(letter + ".png");
        const engine::SpriteFrame* tile = frames().findSpriteFrame(letter + "1.png");
        ASSERT_NE(ring, nullptr) << letter;
        ASSERT_NE(tile, nullptr) << letter;
        // One size for every letter, so a ring or a board never mixes sizes.
        EXPECT_EQ(ring->getRect().size.width, frames().findSpriteFrame("A.png")->getRect().size.width) << letter;
        EXPECT_EQ(tile->getRect().size.width, frames().findSpriteFrame("DI.png")->getRect().size.width) << letter;
    }
}

TEST_F(ShippedArtTest, EverySoundTheGameCodePlaysIsBuilt) {
    const std::set<std::string> names = NamesInGameCode(std::regex("\"([A-Za-z0-9_]+\\.mp3)\""));
    ASSERT_TRUE(names.count("click.mp3")) << "the scan finds the buttons' sound";
    for (const auto& name : names) {
        const std::string path = engine::FileUtils::getInstance().fullPathForFilename(name);
        EXPECT_TRUE(engine::FileUtils::getInstance().isFileExist(name)) << name;
        if (fs::exists(path)) {
            EXPECT_GT(fs::file_size(path), 1000u) << name;
        }
    }
}

}  // namespace
