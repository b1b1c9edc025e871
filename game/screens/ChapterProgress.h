#pragma once
// Where the player stands in the chapters, as the chapter and level lists show
// it: the number of chapters, the top chapter (the chapter of the highest level
// opened) and the current chapter (the chapter of PROP_CUR_LEVEL), read from the
// level table and the player's level progress. A level missing from the table
// counts as chapter 0, so nothing is marked for it. Main thread only.
#include <vector>

struct sLevelData;

namespace screens {

struct ChapterProgress {
    int total = 0;
    int top = 0;
    int current = 0;
};

ChapterProgress ReadChapterProgress();
// The level record, or null.
const sLevelData* LevelRecord(int level);
// The chapter's level ids, ascending (empty for an unknown chapter).
std::vector<int> LevelsOfChapter(int chapter);

}  // namespace screens
