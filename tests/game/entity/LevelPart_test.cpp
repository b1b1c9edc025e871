/*
 * Checks how the level part keeps a state and two lists of found word indices per level, and how
 * it carries them through the save record. Most tests set levels on one part, export them into a
 * zeroed record and import that into a fresh part, so only what the bytes hold can come back. The
 * record stores levels twice: a short list of full entries with state and words, and a packed
 * table with two bits of state per level. Entries are read up to the first level 0 and win over
 * the table. A separate list holds the found bonus words in order.
 */
#include "game/entity/LevelPart.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "game/app/IClientGlobal.h"
#include "tests/support/EventSpy.h"
#include "game/entity/DBContext.h"
#include "game/entity/ISL_Object.h"
#include "tests/support/PartFixture.h"

namespace {

using dbcontext::readInt32;
using dbcontext::readUInt8;
using Words = std::vector<int>;

using parttest::Releaser;

int entryOffset(int entry) { return dbcontext::LEVELS_OFFSET + entry * dbcontext::LEVEL_ENTRY_SIZE; }
// An entry starts with the level as a 32-bit integer and one state byte, so the board words begin
// 5 bytes in. The bonus words follow after LEVEL_WORDS bytes.
int boardWordsOffset(int entry) { return entryOffset(entry) + 5; }
int bonusWordsOffset(int entry) { return boardWordsOffset(entry) + dbcontext::LEVEL_WORDS; }

// The level numbers of the written entries, up to the first level 0.
std::vector<int> entryLevels(const std::vector<char>& record) {
    std::vector<int> levels;
    for (int i = 0; i < dbcontext::LEVELS_COUNT; ++i) {
        int level = readInt32(record.data(), entryOffset(i));
        if (level == 0) break;
        levels.push_back(level);
    }
    return levels;
}

// The word bytes are written raw, in their saved form of index plus one: {1, 4} stands for the
// words 0 and 3. The bonus words of the entry are left as they were.
void writeLevelEntry(std::vector<char>& record, int entry, int level, int state, const Words& bytes) {
    dbcontext::writeInt32(record.data(), entryOffset(entry), level);
    dbcontext::writeUInt8(record.data(), entryOffset(entry) + 4, static_cast<uint8_t>(state));
    for (size_t i = 0; i < bytes.size(); ++i)
        dbcontext::writeUInt8(record.data(), boardWordsOffset(entry) + static_cast<int>(i), static_cast<uint8_t>(bytes[i]));
}

class LevelPartTest : public parttest::PartFixture {
protected:
    std::unique_ptr<CLevelPart, Releaser> part;

    void SetUp() override {
        PartFixture::SetUp();
        // A failed ASSERT in the base SetUp leaves only that function, so it has to be checked
        // here before a part is built on a half-made fixture.
        if (HasFatalFailure()) return;
        part = MakePart();
    }
    void TearDown() override {
        // The part was created on the fixture's owner, so it is released before the base takes the
        // fixture down.
        part.reset();
        PartFixture::TearDown();
    }

    // EXPECT is used here because gtest's ASSERT macros return without a value and do not compile
    // in a function that returns one.
    std::unique_ptr<CLevelPart, Releaser> MakePart() {
        std::unique_ptr<CLevelPart, Releaser> made(new CLevelPart());
        EXPECT_EQ(made->Create(&owner, nullptr, 0), 1);
        return made;
    }
    std::vector<char> Export(CLevelPart& from) {
        std::vector<char> record(dbcontext::RECORD_SIZE, 0);
        EXPECT_EQ(from.ExportDBContext(record.data(), dbcontext::RECORD_SIZE), 1);
        return record;
    }
    // Loads into a new part, so nothing the exporting part still has in memory can hide a value
    // missing from the record.
    std::unique_ptr<CLevelPart, Releaser> Import(const std::vector<char>& record) {
        auto loaded = MakePart();
        EXPECT_EQ(loaded->OnSetDBContext(record.data(), static_cast<int>(record.size())), 1);
        return loaded;
    }
    // The list starts with a 99 that no test stores. It shows that the getter replaces the
    // contents instead of appending, also when the level has no words.
    static Words Finsh(CLevelPart& p, int level) {
        Words out = {99};
        p.getLevelFinsh(level, out);
        return out;
    }
    static Words Other(CLevelPart& p, int level) {
        Words out = {99};
        p.getLevelOther(level, out);
        return out;
    }
};

TEST_F(LevelPartTest, AnUnknownLevelIsLockedAndGetsARecord) {
    EXPECT_EQ(part->getLevelState(57), LEVEL_STATE_LOCKED);
    EXPECT_EQ(Finsh(*part, 57), Words{});
    // Reading a level is not free of effects: the lookup creates a locked record, which then takes
    // an entry in the export.
    EXPECT_EQ(entryLevels(Export(*part)), std::vector<int>{57});
    EXPECT_EQ(part->GetType(), PART_LEVEL);
    EXPECT_EQ(part->GetEntity(), &owner);
}

TEST_F(LevelPartTest, StateChangeIsAnnouncedWhileTheOldStateIsStillStored) {
    // The level is opened before the spy exists, so the spy hears only the later change to passed.
    part->setLevelState(3, LEVEL_STATE_OPEN);
    EventSpy spy(GetClientGlobal()->GetEventEngine(), {{EVENT_LEVEL_STATE_CHANGED, SOURCE_TYPE_GAME}});

    // A subscriber that reads the state during the event sees the old one.
    struct Reader : IEventExecuteSink {
        CLevelPart* part = nullptr;
        int seen = -1;
        void OnExecute(unsigned short, unsigned char, unsigned int, char*, int) override {
            seen = part->getLevelState(3);
        }
    } reader;
    reader.part = part.get();
    IEventEngine* events = GetClientGlobal()->GetEventEngine();
    events->Subscibe(&reader, EVENT_LEVEL_STATE_CHANGED, SOURCE_TYPE_GAME, 0, "");
    part->setLevelState(3, LEVEL_STATE_PASSED);
    // The reader lives on the stack of this test, so it has to be unsubscribed before it goes out
    // of scope.
    events->UnSubscibe(&reader, EVENT_LEVEL_STATE_CHANGED, SOURCE_TYPE_GAME, 0);

    ASSERT_EQ(spy.events().size(), 1u);
    // The payload is the level, the new state and the old state: level 3 goes from open (1) to
    // passed (2). Subscribers should take the new state from here, since the part still returns
    // the old one.
    EXPECT_EQ(spy.events()[0].Ints(), (std::vector<int>{3, 2, 1}));
    EXPECT_EQ(spy.events()[0].dwSrcID, 0u);
    EXPECT_EQ(reader.seen, LEVEL_STATE_OPEN);
    EXPECT_EQ(part->getLevelState(3), LEVEL_STATE_PASSED);
}

TEST_F(LevelPartTest, FoundWordListsAreReplacedAndReadBack) {
    part->setLevelFinsh(5, {0, 4});
    part->setLevelOther(5, {2});
    EXPECT_EQ(Finsh(*part, 5), (Words{0, 4}));
    EXPECT_EQ(Other(*part, 5), (Words{2}));
    // An empty list clears the board words and leaves the bonus words of the same level alone.
    part->setLevelFinsh(5, {});
    EXPECT_EQ(Finsh(*part, 5), Words{});
    EXPECT_EQ(Other(*part, 5), (Words{2}));
}

TEST_F(LevelPartTest, WordsAreSavedAsIndexPlusOne) {
    part->setLevelFinsh(5, {0, 4});
    part->setLevelOther(5, {0, 3});
    std::vector<char> record = Export(*part);
    EXPECT_EQ(readInt32(record.data(), entryOffset(0)), 5);
    // A byte of 0 means no word, so index 0 has to be stored as 1 and index 4 as 5. The byte after
    // the last word stays 0 and ends the list.
    EXPECT_EQ(readUInt8(record.data(), boardWordsOffset(0)), 1);
    EXPECT_EQ(readUInt8(record.data(), boardWordsOffset(0) + 1), 5);
    EXPECT_EQ(readUInt8(record.data(), boardWordsOffset(0) + 2), 0);
    EXPECT_EQ(readUInt8(record.data(), bonusWordsOffset(0)), 1);
    EXPECT_EQ(readUInt8(record.data(), bonusWordsOffset(0) + 1), 4);
    auto loaded = Import(record);
    EXPECT_EQ(Finsh(*loaded, 5), (Words{0, 4}));
    EXPECT_EQ(Other(*loaded, 5), (Words{0, 3}));
}

TEST_F(LevelPartTest, IndicesWithoutAByteAreLeftOutInsteadOfWrapping) {
    // 255 would be byte 0 (empty) after wrapping, 256 would be word 0; -1 would be byte 0.
    part->setLevelFinsh(7, {254, 255, -1, 256, 3});
    std::vector<char> record = Export(*part);
    // 254 + 1 = 255 is the largest value a byte holds. The skipped indices leave no gap, so word 3
    // follows directly as byte 4; a 0 in between would cut the list short on loading.
    EXPECT_EQ(readUInt8(record.data(), boardWordsOffset(0)), 255);
    EXPECT_EQ(readUInt8(record.data(), boardWordsOffset(0) + 1), 4);
    EXPECT_EQ(readUInt8(record.data(), boardWordsOffset(0) + 2), 0);
    EXPECT_EQ(Finsh(*Import(record), 7), (Words{254, 3}));
}

TEST_F(LevelPartTest, AtMostThirtyWordsPerListAreSaved) {
    Words many;
    // With 35 words in both lists the last five of each are dropped. Were the board list to run
    // past its 30 bytes, it would spill into the bonus words of the same entry.
    for (int i = 0; i < 35; ++i) many.push_back(i);
    part->setLevelFinsh(2, many);
    part->setLevelOther(2, many);
    auto loaded = Import(Export(*part));
    Words first30(many.begin(), many.begin() + 30);
    EXPECT_EQ(Finsh(*loaded, 2), first30);
    EXPECT_EQ(Other(*loaded, 2), first30);
}

TEST_F(LevelPartTest, TopLevelIsTheHighestOpenOrPassedLevel) {
    struct Case {
        const char* what;
        std::vector<std::pair<int, eLevelState>> states;
        // Levels that are only looked up, which gives them a locked record. Such a record must not
        // raise the top level: with 1 passed, 2 open and 57 looked up, the answer stays 2.
        std::vector<int> queried;
        int top;
    };
    const Case cases[] = {
        {"fresh", {}, {}, 1},
        {"1-4 passed, passed, open, locked", {{1, LEVEL_STATE_PASSED}, {2, LEVEL_STATE_PASSED}, {3, LEVEL_STATE_OPEN}, {4, LEVEL_STATE_LOCKED}}, {}, 3},
        {"no locked record after the open level", {{1, LEVEL_STATE_PASSED}, {2, LEVEL_STATE_PASSED}, {3, LEVEL_STATE_OPEN}}, {}, 3},
        {"a locked high record", {{1, LEVEL_STATE_PASSED}, {2, LEVEL_STATE_OPEN}}, {57}, 2},
        {"records need not start at 1", {{40, LEVEL_STATE_PASSED}, {41, LEVEL_STATE_OPEN}}, {}, 41},
        {"an open high level", {{1, LEVEL_STATE_PASSED}, {2, LEVEL_STATE_OPEN}, {57, LEVEL_STATE_OPEN}}, {}, 57},
    };
    for (const Case& c : cases) {
        auto p = MakePart();
        for (auto& s : c.states) p->setLevelState(s.first, s.second);
        for (int level : c.queried) p->getLevelState(level);
        EXPECT_EQ(p->getTopLevelNum(), c.top) << c.what;
    }
}

TEST_F(LevelPartTest, FoundBonusWordListKeepsItsOrderAndDropsTenAtATime) {
    for (int i = 0; i < 12; ++i) part->addOtherToVec(100 + i, i);
    EXPECT_EQ(part->getNumOfOthers(), 12);
    EXPECT_EQ(part->getOtherData(-1), nullptr);
    EXPECT_EQ(part->getOtherData(12), nullptr);
    // The ten oldest words go first, so of 0 to 11 the words 10 and 11 remain and move to the
    // front. With fewer than ten left, the next call empties the list.
    part->removeTenWords();
    ASSERT_EQ(part->getNumOfOthers(), 2);
    EXPECT_EQ(part->getOtherData(0)->nLevel, 110);
    EXPECT_EQ(part->getOtherData(0)->nIndex, 10);
    EXPECT_EQ(part->getOtherData(1)->nLevel, 111);
    part->removeTenWords();
    EXPECT_EQ(part->getNumOfOthers(), 0);
    EXPECT_EQ(part->getOtherData(0), nullptr);
}

TEST_F(LevelPartTest, FoundBonusWordsAreSavedInOrderUpToAHundred) {
    for (int i = 0; i < 105; ++i) part->addOtherToVec(1 + i % 7, i);
    std::vector<char> record = Export(*part);
    // An entry is 8 bytes, the level and then the index, both 32-bit. The index is stored as it
    // is, without the plus one of the word bytes, because here a level of 0 marks the empty entry.
    // Of the 105 words the first hundred are kept, so the last entry holds index 99.
    EXPECT_EQ(readInt32(record.data(), dbcontext::BONUS_WORDS_OFFSET), 1);
    EXPECT_EQ(readInt32(record.data(), dbcontext::BONUS_WORDS_OFFSET + 4), 0);
    EXPECT_EQ(readInt32(record.data(), dbcontext::BONUS_WORDS_OFFSET + 99 * 8 + 4), 99);

    // An empty entry in the middle is skipped; the ones after it still load.
    dbcontext::writeInt32(record.data(), dbcontext::BONUS_WORDS_OFFSET + 8, 0);
    auto loaded = Import(record);
    ASSERT_EQ(loaded->getNumOfOthers(), 99);
    // Entry 1 was blanked, so the later words move up by one: index 2 now stands at position 1 and
    // index 99 at position 98.
    EXPECT_EQ(loaded->getOtherData(1)->nIndex, 2);
    EXPECT_EQ(loaded->getOtherData(98)->nIndex, 99);
}

// A player on level 45 with levels 1 to 44 passed and two words found on level 45:
// more levels than the 30 entries hold.
TEST_F(LevelPartTest, ProgressPastThirtyLevelsComesBackIntact) {
    owner.curLevel = 45;
    for (int level = 1; level <= 44; ++level) part->setLevelState(level, LEVEL_STATE_PASSED);
    part->setLevelState(45, LEVEL_STATE_OPEN);
    part->setLevelFinsh(45, {2, 0});
    part->setLevelOther(45, {1});
    part->getLevelState(46);  // looked at in the level list, still locked

    // The 45 levels do not fit the entries, so the states of those left out have to come from the
    // packed table. Level 45 needs an entry of its own, since the table holds no words.
    auto loaded = Import(Export(*part));
    for (int level = 1; level <= 44; ++level) ASSERT_EQ(loaded->getLevelState(level), LEVEL_STATE_PASSED) << level;
    EXPECT_EQ(loaded->getLevelState(45), LEVEL_STATE_OPEN);
    EXPECT_EQ(loaded->getLevelState(46), LEVEL_STATE_LOCKED);
    EXPECT_EQ(Finsh(*loaded, 45), (Words{2, 0}));
    EXPECT_EQ(Other(*loaded, 45), (Words{1}));
    EXPECT_EQ(loaded->getTopLevelNum(), 45);
}

TEST_F(LevelPartTest, TheThirtyEntriesAreTheCurrentLevelThenFoundWordsThenTheLowestLevels) {
    owner.curLevel = 40;
    for (int level = 1; level <= 40; ++level) part->setLevelState(level, LEVEL_STATE_PASSED);
    part->setLevelFinsh(40, {1});
    part->setLevelOther(33, {5});
    part->setLevelFinsh(38, {6});

    std::vector<char> record = Export(*part);
    std::vector<int> expected;
    for (int level = 1; level <= 27; ++level) expected.push_back(level);
    // Level 40 is the current one, and 33 and 38 have found words, which takes three entries. The
    // other 27 go to the lowest levels, 1 to 27. The chosen levels are written in ascending order,
    // not in order of priority.
    expected.insert(expected.end(), {33, 38, 40});
    EXPECT_EQ(entryLevels(record), expected);

    auto loaded = Import(record);
    EXPECT_EQ(Other(*loaded, 33), (Words{5}));
    EXPECT_EQ(Finsh(*loaded, 38), (Words{6}));
    EXPECT_EQ(Finsh(*loaded, 40), (Words{1}));
    // Level 30 got no entry, so its state can only come from the packed table.
    EXPECT_EQ(loaded->getLevelState(30), LEVEL_STATE_PASSED);
}

TEST_F(LevelPartTest, LevelStatesArePackedTwoBitsPerLevel) {
    part->setLevelState(1, LEVEL_STATE_PASSED);
    part->setLevelState(4, LEVEL_STATE_OPEN);
    part->setLevelState(5, LEVEL_STATE_OPEN);
    part->setLevelState(CLevelPart::kMaxPackedLevel, LEVEL_STATE_PASSED);
    // One level past the table has no slot. Its bits would land in the first byte after the table,
    // so the export has to leave it out.
    part->setLevelState(CLevelPart::kMaxPackedLevel + 1, LEVEL_STATE_PASSED);
    std::vector<char> record = Export(*part);

    const int first = dbcontext::LEVEL_STATES_OFFSET;
    const int last = dbcontext::LEVEL_STATES_OFFSET + dbcontext::LEVEL_STATES_SIZE - 1;
    // A byte holds four levels, lowest bits first: the byte is (level - 1) / 4 and the shift is
    // (level - 1) % 4 * 2. Level 4 gives byte 0 and shift 6, and level 5 starts byte 1. Level 2784
    // gives byte 695 and shift 6, so passed (2) becomes 0x80.
    EXPECT_EQ(readUInt8(record.data(), first), 0x02 | (0x01 << 6));  // levels 1 and 4
    EXPECT_EQ(readUInt8(record.data(), first + 1), 0x01);             // level 5
    EXPECT_EQ(readUInt8(record.data(), last), 0x80);                  // level 2784
    for (int i = first + 2; i < last; ++i) ASSERT_EQ(readUInt8(record.data(), i), 0) << "byte " << i;
    EXPECT_EQ(readUInt8(record.data(), dbcontext::PLAYER_PROPS_OFFSET + 103), 0);
    EXPECT_EQ(readInt32(record.data(), dbcontext::GOODS_OFFSET + 1), 0);
}

TEST_F(LevelPartTest, LevelsAboveThePackedRangeSurviveOnlyInTheEntries) {
    const int high = CLevelPart::kMaxPackedLevel + 1;
    part->setLevelState(high, LEVEL_STATE_PASSED);
    EXPECT_EQ(Import(Export(*part))->getLevelState(high), LEVEL_STATE_PASSED);

    // Thirty lower levels now compete for the thirty entries and win. The high level has no packed
    // slot to fall back on, so it loads as locked.
    for (int level = 1; level <= 30; ++level) part->setLevelState(level, LEVEL_STATE_PASSED);
    auto loaded = Import(Export(*part));
    EXPECT_EQ(loaded->getLevelState(30), LEVEL_STATE_PASSED);
    EXPECT_EQ(loaded->getLevelState(high), LEVEL_STATE_LOCKED);
}

TEST_F(LevelPartTest, AnOlderRecordLoadsAsBefore) {
    // Entries up to the first level 0 and zeros in the reserved bytes.
    std::vector<char> record(dbcontext::RECORD_SIZE, 0);
    writeLevelEntry(record, 0, 1, LEVEL_STATE_PASSED, {});
    writeLevelEntry(record, 1, 2, LEVEL_STATE_OPEN, {1, 4});
    // Entry 2 keeps level 0 and ends the list, so this one must not be read even though it is
    // filled.
    writeLevelEntry(record, 3, 9, LEVEL_STATE_PASSED, {});  // after the end of the list

    auto loaded = Import(record);
    EXPECT_EQ(loaded->getLevelState(1), LEVEL_STATE_PASSED);
    EXPECT_EQ(loaded->getLevelState(2), LEVEL_STATE_OPEN);
    EXPECT_EQ(Finsh(*loaded, 2), (Words{0, 3}));
    EXPECT_EQ(loaded->getLevelState(9), LEVEL_STATE_LOCKED);
    EXPECT_EQ(loaded->getTopLevelNum(), 2);
    // Level 9 appears here only because asking for its state above created a locked record.
    EXPECT_EQ(entryLevels(Export(*loaded)), (std::vector<int>{1, 2, 9}));
}

TEST_F(LevelPartTest, AnEntryWinsOverThePackedStateOfItsLevel) {
    std::vector<char> record(dbcontext::RECORD_SIZE, 0);
    writeLevelEntry(record, 0, 2, LEVEL_STATE_OPEN, {});
    // Level 2 sits in bits 2 and 3 of the first byte, and level 6 has the same place in the next
    // one. The entry says open while the table says passed, and the entry has to win.
    dbcontext::writeUInt8(record.data(), dbcontext::LEVEL_STATES_OFFSET, 0x02 << 2);        // level 2 passed
    dbcontext::writeUInt8(record.data(), dbcontext::LEVEL_STATES_OFFSET + 1, 0x03 << 2);    // level 6: no such state
    auto loaded = Import(record);
    EXPECT_EQ(loaded->getLevelState(2), LEVEL_STATE_OPEN);
    EXPECT_EQ(loaded->getLevelState(6), LEVEL_STATE_LOCKED);
}

// A state byte of a damaged or foreign record that names no level state must not
// become a state the game has no meaning for (nor be written back as one).
TEST_F(LevelPartTest, AnEntryStateThatIsNoLevelStateLoadsAsLocked) {
    std::vector<char> record(dbcontext::RECORD_SIZE, 0);
    for (int state : {3, 7, 255}) {
        SCOPED_TRACE(state);
        writeLevelEntry(record, 0, 4, state, {2});
        auto loaded = Import(record);
        EXPECT_EQ(loaded->getLevelState(4), LEVEL_STATE_LOCKED);
        EXPECT_EQ(Finsh(*loaded, 4), (Words{1})) << "the words of the entry still count";
        // The bad value must not survive a round trip: the export writes the locked state that was
        // loaded, not the byte that was read.
        EXPECT_EQ(readUInt8(Export(*loaded).data(), entryOffset(0) + 4), LEVEL_STATE_LOCKED);
    }
}

TEST_F(LevelPartTest, ALevelZeroRecordDoesNotEndTheSavedList) {
    // The lookup creates a record for level 0. Written as an entry it would look like the end of
    // the list and hide levels 2 and 3, so the export has to skip it.
    part->getLevelState(0);
    part->setLevelState(2, LEVEL_STATE_OPEN);
    part->setLevelFinsh(3, {1});
    auto loaded = Import(Export(*part));
    EXPECT_EQ(loaded->getLevelState(2), LEVEL_STATE_OPEN);
    EXPECT_EQ(Finsh(*loaded, 3), (Words{1}));
}

TEST_F(LevelPartTest, ARecordShorterThanAWholeRecordIsRefused) {
    // One byte short of a record is already too little, for writing as well as for reading. Both
    // calls return 0, as does an import from null.
    std::vector<char> record(dbcontext::RECORD_SIZE - 1, 0);
    EXPECT_EQ(part->ExportDBContext(record.data(), static_cast<int>(record.size())), 0);
    EXPECT_EQ(part->OnSetDBContext(record.data(), static_cast<int>(record.size())), 0);
    EXPECT_EQ(part->OnSetDBContext(nullptr, dbcontext::RECORD_SIZE), 0);
}

}  // namespace
