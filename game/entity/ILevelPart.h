#pragma once
// ILevelPart: the player's level progress (part type PART_LEVEL). Per level: its
// state (locked, open, passed), the board words already found (so an interrupted
// level resumes with them) and the level's bonus words already found (so a bonus
// word counts once); and the running list of found bonus words not yet cashed in
// at the prize box, oldest first, which runs parallel to the bonus-word records of
// the pack's CONTAINER_BONUS.
//
// Every per-level call makes a record for a level it has not seen (state locked,
// no words). Word indices are positions in the level's answer list or bonus-word
// list, 0-based. setLevelState fires EVENT_LEVEL_STATE_CHANGED before storing the
// new state; its subscribers run inside the call and may call back into the part.
#include <vector>

#include "game/entity/EntityDefine.h"
#include "game/entity/IEntityPart.h"

// The progress of one level. The word lists hold the indices as given; the save
// record stores each as one byte, index + 1.
struct sLeveData {
    int nLevel = 0;
    eLevelState eState = LEVEL_STATE_LOCKED;
    std::vector<int> vecFinsh;  // found board words, in the order found
    std::vector<int> vecOther;  // found bonus words of this level
};

// One found bonus word waiting for the prize box.
struct sOtherWordsData {
    int nLevel = 0;  // level number
    int nIndex = 0;  // index within that level's bonus-word list
};

class ILevelPart : public IEntityPart {
public:
    virtual void setLevelState(int level, eLevelState state) = 0;
    // The level's state, locked for a level never set.
    virtual eLevelState getLevelState(int level) = 0;
    // Replaces out with the found board words.
    virtual void getLevelFinsh(int level, std::vector<int>& out) = 0;
    virtual void setLevelFinsh(int level, std::vector<int> words) = 0;
    // Replaces out with the level's found bonus words.
    virtual void getLevelOther(int level, std::vector<int>& out) = 0;
    virtual void setLevelOther(int level, std::vector<int> words) = 0;
    // The highest level number whose state is open or passed, 1 when there is none.
    virtual int getTopLevelNum() = 0;
    // Appends a found bonus word to the list.
    virtual void addOtherToVec(int level, int index) = 0;
    // The i-th entry (0 = oldest), null outside the list; owned by the part.
    virtual sOtherWordsData* getOtherData(int i) = 0;
    virtual int getNumOfOthers() = 0;
    // Drops the ten oldest entries (all of them when fewer remain).
    virtual void removeTenWords() = 0;
};
