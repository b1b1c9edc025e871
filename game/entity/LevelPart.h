#pragma once
// CLevelPart: the level progress part (see ILevelPart). It owns one sLeveData per
// level ever queried, ordered by level number, and the list of found bonus words
// (sOtherWordsData), oldest first; Release frees them all. Events go to the
// registry's event engine; with no registry or event engine nothing is fired.
//
// Its save-record regions (offsets in DBContext.h):
// - Level entries (LEVELS_OFFSET, 30 entries of 65 bytes, in ascending level
//   number, a level number of 0 ending the list): int32 level, uint8 state, 30
//   bytes of found board words and 30 of found bonus words, each byte = index + 1,
//   0 = empty. Only 30 records fit, so they are chosen: first the current level
//   (PROP_CUR_LEVEL of the owner) with its found words, then records holding found
//   words, then the lowest level numbers; ties go to the lower level. A word index
//   outside 0..254 has no byte and is left out rather than stored as another word;
//   at most 30 words of each list are kept. Records for level numbers below 1 are
//   not levels and are not saved (a level 0 entry would end the list).
// - Level states (LEVEL_STATES_OFFSET, LEVEL_STATES_SIZE bytes): the state of
//   every level from 1 to kMaxPackedLevel, 2 bits each; level n is bits 2(n-1) and
//   2(n-1)+1 of the region counting from the lowest bit of its first byte, that is
//   byte (n-1)/4, shifted left by 2((n-1) mod 4). Only open (1) and passed (2) are
//   written. Older versions leave these bytes zero and never read them. Levels
//   above kMaxPackedLevel have no place here: their state survives a restart only
//   when their record is among the 30 entries.
// - Found bonus words (BONUS_WORDS_OFFSET, 100 entries of 8 bytes): int32 level,
//   int32 index, in list order; an entry with level 0 is empty.
// Loading reads the entries up to the first level 0 (or all 30; a state byte
// above 2 reads as locked), then gives every
// level without an entry whose packed state is open or passed a record with that
// state, then appends the found bonus words of every non-empty entry.
#include <deque>
#include <map>

#include "game/entity/EntityDefine.h"
#include "game/entity/ILevelPart.h"
#include "game/entity/TEntityPart.h"

class CLevelPart : public TEntityPart<ILevelPart, PART_LEVEL> {
public:
    // The highest level whose state the level-state region can hold.
    static constexpr int kMaxPackedLevel = 2784;


    int Create(ISL_Object* pOwner, void* pContext, int nLen) override;
    // 0 when the record is missing or shorter than a whole record.
    int OnSetDBContext(const char* pRecord, int nLen) override;
    int ExportDBContext(char* pRecord, int nLen) override;

    void setLevelState(int level, eLevelState state) override;
    eLevelState getLevelState(int level) override;
    void getLevelFinsh(int level, std::vector<int>& out) override;
    void setLevelFinsh(int level, std::vector<int> words) override;
    void getLevelOther(int level, std::vector<int>& out) override;
    void setLevelOther(int level, std::vector<int> words) override;
    int getTopLevelNum() override;
    void addOtherToVec(int level, int index) override;
    sOtherWordsData* getOtherData(int i) override;
    int getNumOfOthers() override;
    void removeTenWords() override;

private:
    ~CLevelPart() override;

    // The level's record, made (locked, no words) when there is none.
    sLeveData* Record(int level);
    void ExportLevelEntries(char* pRecord);
    void ImportLevelEntries(const char* pRecord);

    std::map<int, sLeveData> m_mapLevels;  // held in the map's nodes: one allocation a level
    std::deque<sOtherWordsData*> m_listOthers;
};
