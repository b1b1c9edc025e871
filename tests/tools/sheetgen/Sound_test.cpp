// The game's sounds as the build makes them (build/res/Music, listed in
// res/art/art.json): each decodes at 44.1 kHz, lasts what the list says, peaks
// at or below -3 dBFS; the effects are within 2 dB of each other in loudness, the
// music about 8 dB below them and its loop without a click.
#include "tools/sheetgen/Sound.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

namespace sheetgen {
namespace {

namespace fs = std::filesystem;

struct Listed {
    std::string name, file, kind;
    double shortest = 0, longest = 0;
};

std::vector<Listed> ListedSounds() {
    std::ifstream in(WORDLINK_ART_DIR "/art.json");
    std::stringstream s;
    s << in.rdbuf();
    const nlohmann::json doc = nlohmann::json::parse(s.str());
    std::vector<Listed> out;
    for (const auto& sound : doc.at("sounds"))
        out.push_back({sound.at("name"), sound.at("file"), sound.at("kind"), sound.at("seconds")[0],
                       sound.at("seconds")[1]});
    return out;
}

TEST(SoundTest, DecodingFailsClearlyOnWhatIsNoMp3) {
    const fs::path text = fs::temp_directory_path() / "sheetgen_not_an.mp3";
    std::ofstream(text) << "plain text, no frames";
    for (const std::string& path : {text.string(), std::string("/no/such/sound.mp3")}) {
        Pcm pcm;
        std::string error;
        EXPECT_FALSE(decodeMp3(path, pcm, &error)) << path;
        EXPECT_NE(error.find(path), std::string::npos) << error;
        EXPECT_TRUE(pcm.samples.empty());
    }
    fs::remove(text);
}

TEST(SoundTest, LoudnessIsTheLoudestStretchsLevel) {
    Pcm pcm;
    pcm.rate = 1000;
    pcm.channels = 1;
    pcm.samples.assign(2000, 0.f);
    EXPECT_TRUE(std::isinf(peakDb(pcm)));
    // A half-scale square stretch of 400 ms in two seconds of silence: -6 dB.
    for (int i = 800; i < 1200; ++i) pcm.samples[static_cast<size_t>(i)] = (i % 2) ? 0.5f : -0.5f;
    EXPECT_NEAR(loudnessDb(pcm), -6.02, 0.01);
    EXPECT_NEAR(peakDb(pcm), -6.02, 0.01);
    // Shorter than the window: the sound's own level, not diluted by silence it lacks.
    Pcm tick;
    tick.rate = 1000;
    tick.channels = 1;
    tick.samples.assign(40, 0.25f);
    EXPECT_NEAR(loudnessDb(tick), -12.04, 0.01);
}

TEST(SoundTest, TheGamesSoundsAreShortSoftAndEven) {
    const std::vector<Listed> listed = ListedSounds();
    ASSERT_FALSE(listed.empty());
    double quietestEffect = 0, loudestEffect = -100, effectSum = 0, music = 0;
    int effects = 0;
    std::string quietestName, loudestName;
    for (const auto& sound : listed) {
        SCOPED_TRACE(sound.file);
        Pcm pcm;
        std::string error;
        ASSERT_TRUE(decodeMp3(std::string(WORDLINK_SHIPPED_RES) + "/" + sound.file, pcm, &error)) << error;
        EXPECT_EQ(pcm.rate, 44100);
        EXPECT_GE(pcm.seconds(), sound.shortest);
        EXPECT_LE(pcm.seconds(), sound.longest);
        EXPECT_LE(peakDb(pcm), -3.0);
        const double loudness = loudnessDb(pcm);
        if (sound.kind == "music") {
            music = loudness;
            // A loop starts and ends at rest, so its seam does not click.
            EXPECT_LT(std::fabs(pcm.samples.front()), 0.01f);
            EXPECT_LT(std::fabs(pcm.samples.back()), 0.01f);
            continue;
        }
        ASSERT_EQ(sound.kind, "effect");
        ++effects;
        effectSum += loudness;
        if (loudness < quietestEffect || quietestName.empty()) quietestEffect = loudness, quietestName = sound.name;
        if (loudness > loudestEffect) loudestEffect = loudness, loudestName = sound.name;
    }
    ASSERT_GT(effects, 0);
    EXPECT_LE(loudestEffect - quietestEffect, 2.0)
        << loudestName << " at " << loudestEffect << " dB, " << quietestName << " at " << quietestEffect << " dB";
    const double below = effectSum / effects - music;
    EXPECT_GE(below, 6.0) << "the music sits under the effects";
    EXPECT_LE(below, 10.0) << "the music stays audible";
}

}  // namespace
}  // namespace sheetgen
