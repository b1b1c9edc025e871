/*
 * Turns level numbers into chapter numbers through the level table. Both the top and the current
 * chapter come from a level's record, while the total is asked of the table itself.
 */
#include "game/screens/ChapterProgress.h"

#include "game/app/IClientGlobal.h"
#include "game/data/IGameDataCenter.h"
#include "game/data/ILevelConfigLoader.h"
#include "game/entity/EntityDefine.h"
#include "game/entity/ILevelPart.h"
#include "game/fight/FightAccess.h"

namespace screens {
namespace {
ILevelConfigLoader* Levels() {
    IClientGlobal* global = GetClientGlobal();
    IGameDataCenter* data = global ? global->GetGameDataCenter() : nullptr;
    return data ? data->GetLevelConf() : nullptr;
}

int ChapterOf(int level) {
    // Level ids with no record give 0, the same value a fresh ChapterProgress starts with.
    const sLevelData* record = LevelRecord(level);
    return record ? record->chapterId : 0;
}
}  // namespace

const sLevelData* LevelRecord(int level) { return fight::LevelConfig(level); }

std::vector<int> LevelsOfChapter(int chapter) {
    std::vector<int> ids;
    if (ILevelConfigLoader* levels = Levels()) levels->GetItemInChapter(chapter, ids);
    return ids;
}

ChapterProgress ReadChapterProgress() {
    ChapterProgress progress;
    if (ILevelConfigLoader* levels = Levels()) progress.total = levels->GetChapterTotalNum();
    // The three reads are independent: without a level part top stays 0, but total and current are
    // still filled.
    if (ILevelPart* part = fight::LevelPart()) progress.top = ChapterOf(part->getTopLevelNum());
    progress.current = ChapterOf(fight::Prop(PROP_CUR_LEVEL));
    return progress;
}

}  // namespace screens
