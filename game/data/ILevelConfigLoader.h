#pragma once
// ILevelConfigLoader: the read-only level table, as the rest of the game sees it.
//
// sLevelData is one puzzle: its number and chapter, the letters of the ring, the
// board words, the bonus words, the coin value of a bonus word, the board layout,
// the board words that pay a coin bonus and the prize-wheel range. Records belong
// to the loader and stay valid until the table is cleared or reloaded.
#include <map>
#include <string>
#include <vector>

struct sLevelData {
    int Id = 0;                            // level number, from 1
    int chapterId = 0;                     // chapter, from 1
    std::vector<std::string> topic;        // ring letters in ring order, one per position
    std::vector<std::string> answer;       // board words; word k fills panel k + 1
    std::vector<std::string> bonusAnswer;  // extra words accepted as bonus words
    int bonusPoint = 0;                    // coins of every bonus word of this level
    std::string layout;                    // board layout file
    std::map<int, int> winAnswer;          // board word index -> largest coin bonus
    std::vector<int> reward;               // prize wheel [smallest, largest]; empty = none
};

class ILevelConfigLoader {
public:
    // Fills ids with every level number, ascending; returns their count.
    virtual int GetAllLevelInfo(std::vector<int>& ids) = 0;
    // The level with that number, or null.
    virtual sLevelData* GetLevelConfig(int id) = 0;
    // The number of chapters (never negative).
    virtual int GetChapterTotalNum() = 0;
    // Fills ids with the levels of the chapter, ascending, stopping at the first
    // level of the next chapter; returns their count.
    virtual int GetItemInChapter(int chapter, std::vector<int>& ids) = 0;

protected:
    virtual ~ILevelConfigLoader() = default;
};
