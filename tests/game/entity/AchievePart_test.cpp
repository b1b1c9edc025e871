/*
 * Checks the achievement part of a player: game actions are recorded by type, matching nodes count
 * towards their row's target, and reached nodes add their rewards to an activity value that opens
 * up to five boxes. The fixture gives the owner a pack and a part, then listens to the two events
 * the part sends. Progress is also written to and read from a fixed-size binary record, which the
 * tests inspect through byte offsets.
 */
#include "game/entity/AchievePart.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "game/app/IClientGlobal.h"
#include "tests/support/EventSpy.h"
#include "game/data/IAchieveLoader.h"
#include "game/entity/AchieveNode.h"
#include "game/entity/DBContext.h"
#include "game/entity/DUIGlobalFunc.h"
#include "game/entity/ISL_Object.h"
#include "tests/support/PartFixture.h"
#include "game/entity/PackPart.h"

namespace {

using dbcontext::readInt32;
using dbcontext::readUInt8;

// The fixture table (tests/data/game/entity/parts/AchieveConfig.csv):
//  id type          reward target param1 param2 hook
//  1  use tips      25     3      0      0
//  2  find word     20     1      0      0      OnPartsTestHook+3+7
//  3  pass level    30     1      2      0
//  4  use tips      20     5      0      0
//  5  bonus word     0     0      0      0
//  6  pay           40     2      0      1      OnBuyHouse+1+2
//  7  invite        60    10      0      0
const std::string kDataDir = std::string(WORDLINK_TEST_DATA) + "/game/entity/parts";
const char* const kTestHook = "OnPartsTestHook";

using parttest::Releaser;

// Gives the byte offset of an achievement entry, counted from 0: the id sits at its start, the
// count 4 bytes on and the state byte 8 bytes on.
int achieveOffset(int entry) { return dbcontext::ACHIEVES_OFFSET + entry * dbcontext::ACHIEVE_ENTRY_SIZE; }
// Box k is stored in entry k, so entry 0 goes unused and boxOffset(6) is the end of box 5.
int boxOffset(int box) { return dbcontext::BOXES_OFFSET + box * dbcontext::BOX_ENTRY_SIZE; }

// Writes the layout that the export is checked against, which lets the import be tested with
// values an export would not produce, such as a count above the target.
void writeAchieveEntry(std::vector<char>& record, int entry, int id, int count, int state) {
    dbcontext::writeInt32(record.data(), achieveOffset(entry), id);
    dbcontext::writeInt32(record.data(), achieveOffset(entry) + 4, count);
    dbcontext::writeUInt8(record.data(), achieveOffset(entry) + 8, static_cast<uint8_t>(state));
}

class AchievePartTest : public parttest::PartFixture {
protected:
    AchievePartTest() : PartFixture(kDataDir) {}

    // The owner holds a plain pointer to the pack, so the pack has to outlive the part that works
    // with it.
    std::unique_ptr<CPackPart, Releaser> pack;
    std::unique_ptr<CAchievePart, Releaser> part;
    std::unique_ptr<EventSpy> spy;

    void SetUp() override {
        PartFixture::SetUp();
        // A failed ASSERT in the base SetUp returns from that function alone, so this check keeps
        // the rest from running on a half-built fixture.
        if (HasFatalFailure()) return;
        pack.reset(new CPackPart());
        pack->Create(&owner, nullptr, 0);
        owner.pack = pack.get();
        part = MakePart();
        ASSERT_NE(part, nullptr);
        // The spy starts after the part is made, so a test sees just the events its own actions
        // cause.
        spy = std::make_unique<EventSpy>(GetClientGlobal()->GetEventEngine(),
                                         std::initializer_list<EventSpy::Key>{
                                             {EVENT_ACHIEVE_REACHED, SOURCE_TYPE_GAME},
                                             {EVENT_ACTIVITY_CHANGED, SOURCE_TYPE_GAME}});
    }
    void TearDown() override {
        // The hook table is a singleton that outlives the test, and a hook may refer to a test's
        // local variables, so it is removed first. The rest goes down in the reverse order of
        // SetUp.
        CDUIGlobalFunc::getInstance().SetGlobalFunc(kTestHook, nullptr);
        spy.reset();
        part.reset();
        pack.reset();
        PartFixture::TearDown();
    }

    // Returns null when Create fails; the holder then disposes of the part. Tests also call it to
    // get a part without progress while the owner stays the same.
    std::unique_ptr<CAchievePart, Releaser> MakePart() {
        std::unique_ptr<CAchievePart, Releaser> made(new CAchievePart());
        if (!made->Create(&owner, nullptr, 0)) return nullptr;
        return made;
    }
    // Expects an id of the table; an unknown id gives a null node, which would be dereferenced
    // here.
    int Count(int id) { return part->GetAchieve(id)->GetAchieveReachCount(); }
    void Record(eAchieveType type, int times, int count = 1, int extra1 = 1, int extra2 = 1) {
        for (int i = 0; i < times; ++i) part->RecordAchieve(type, count, extra1, extra2);
    }
    // The heard events as (event id, payload ints).
    std::vector<std::pair<int, std::vector<int>>> Events() const {
        std::vector<std::pair<int, std::vector<int>>> out;
        for (const auto& e : spy->events()) out.emplace_back(e.wEventID, e.Ints());
        return out;
    }
    std::vector<char> Export() {
        std::vector<char> record(dbcontext::RECORD_SIZE, 0);
        EXPECT_EQ(part->ExportDBContext(record.data(), dbcontext::RECORD_SIZE), 1);
        return record;
    }
};

using Heard = std::vector<std::pair<int, std::vector<int>>>;
const std::vector<int> kNone;

TEST_F(AchievePartTest, OneNodePerTableRowAndClosedBoxes) {
    std::vector<int> ids = {42};
    EXPECT_EQ(part->GetAllAchieve(ids), 7);
    EXPECT_EQ(ids, (std::vector<int>{1, 2, 3, 4, 5, 6, 7}));
    ASSERT_NE(part->GetAchieve(2), nullptr);
    EXPECT_EQ(part->GetAchieve(2)->GetAchieveID(), 2);
    EXPECT_EQ(part->GetAchieve(2)->GetConfig()->Reward, 20);
    EXPECT_EQ(part->GetAchieve(99), nullptr);
    for (int id : ids) EXPECT_EQ(Count(id), 0);
    for (int box = 1; box <= 5; ++box) EXPECT_EQ(part->GetHuoyueState(box), HUOYUE_NOT_GOT);
    // The numbers just outside the range are not alike: box 0 reads as not taken, while box 6
    // reads as taken and so cannot look claimable.
    EXPECT_EQ(part->GetHuoyueState(0), HUOYUE_NOT_GOT);
    EXPECT_EQ(part->GetHuoyueState(6), HUOYUE_GOT);
    EXPECT_EQ(part->GetType(), PART_ACHIEVE);
    EXPECT_EQ(part->GetEntity(), &owner);
}

TEST(AchievePartWithoutTables, CreateFailsWithoutTheAchievementTable) {
    ASSERT_EQ(GetClientGlobal(), nullptr);
    auto* part = new CAchievePart();
    EXPECT_EQ(part->Create(nullptr, nullptr, 0), 0);
    part->Release();
}

TEST_F(AchievePartTest, TheTargetIsReachedOnceAndFurtherRecordsChangeNothing) {
    Record(ACHIEVE_USE_TIPS, 2);
    EXPECT_FALSE(part->GetAchieve(1)->IsReached());
    // 2 of 3 is 200 / 3 = 66, with the fraction dropped.
    EXPECT_EQ(part->GetAchieve(1)->GetReachPercent(), 66);
    Record(ACHIEVE_USE_TIPS, 1);
    EXPECT_TRUE(part->GetAchieve(1)->IsReached());
    EXPECT_EQ(part->GetAchieve(1)->GetReachPercent(), 100);
    // One activity event follows each call, not each node, though nodes 1 and 4 both count here.
    // On the third call the reached event for node 1 goes out before it.
    EXPECT_EQ(Events(), (Heard{{EVENT_ACTIVITY_CHANGED, kNone},
                              {EVENT_ACTIVITY_CHANGED, kNone},
                              {EVENT_ACHIEVE_REACHED, {1}},
                              {EVENT_ACTIVITY_CHANGED, kNone}}));
    spy->Clear();
    // Node 1 stays at 3 and does not announce itself again, while node 4 moves on to 4 of 5, which
    // is 80 percent.
    Record(ACHIEVE_USE_TIPS, 1);
    EXPECT_EQ(Count(1), 3);
    EXPECT_EQ(Events(), (Heard{{EVENT_ACTIVITY_CHANGED, kNone}}));
    // The other node of the type counts on towards its own target.
    EXPECT_EQ(Count(4), 4);
    EXPECT_EQ(part->GetAchieve(4)->GetReachPercent(), 80);
}

TEST_F(AchievePartTest, ALargeCountStopsAtTheTarget) {
    Record(ACHIEVE_INVITE, 1, 2147483647);
    EXPECT_EQ(Count(7), 10);
    EXPECT_TRUE(part->GetAchieve(7)->IsReached());
}

TEST_F(AchievePartTest, RowConditionsOnTheExtraArguments) {
    struct Case {
        eAchieveType type;
        int extra1;
        int extra2;
        int id;
        int count;
    };
    // A nonzero param1 must equal extra1 and a nonzero param2 must equal extra2; 0 in the row
    // means no condition. Row 3 has 2 and 0, so the extras 2, 9 count. Row 6 has 0 and 1, so 5, 1
    // counts and 1, 2 does not.
    const Case cases[] = {
        {ACHIEVE_PASS_LEVEL, 1, 1, 3, 0},  // the game always passes 1: never advanced
        {ACHIEVE_PASS_LEVEL, 2, 9, 3, 1},
        {ACHIEVE_PAY, 5, 1, 6, 1},
        {ACHIEVE_PAY, 1, 2, 6, 0},
    };
    for (const Case& c : cases) {
        part = MakePart();
        part->RecordAchieve(c.type, 1, c.extra1, c.extra2);
        EXPECT_EQ(Count(c.id), c.count) << "type " << c.type << " extras " << c.extra1 << ", " << c.extra2;
    }
}

TEST_F(AchievePartTest, ATypeWithoutNodesOnlyAnnouncesTheActivity) {
    part->RecordAchieve(static_cast<eAchieveType>(9), 1, 1, 1);
    EXPECT_EQ(Events(), (Heard{{EVENT_ACTIVITY_CHANGED, kNone}}));
    EXPECT_EQ(part->GetAchieveCount(static_cast<eAchieveType>(9)), 0);
}

TEST_F(AchievePartTest, CountOfATypeIsThatOfItsFirstNode) {
    Record(ACHIEVE_USE_TIPS, 4);
    // Nodes 1 and 4 share the type. The first one stopped at its target of 3, so the answer is 3
    // although four tips were used.
    EXPECT_EQ(part->GetAchieveCount(ACHIEVE_USE_TIPS), 3);
    EXPECT_EQ(Count(4), 4);
    EXPECT_EQ(part->GetAchieveCount(ACHIEVE_FIND_WORD), 0);
}

TEST_F(AchievePartTest, ReachingRunsTheRowsHookWhenThePlayerHasAPack) {
    std::vector<std::tuple<int, int, int, size_t>> calls;
    // The fourth value is how many reached events had been heard when the hook ran, which is what
    // proves the order.
    CDUIGlobalFunc::getInstance().SetGlobalFunc(kTestHook, [&](int id, int a, int b) {
        calls.emplace_back(id, a, b, spy->Count(EVENT_ACHIEVE_REACHED, SOURCE_TYPE_GAME));
    });
    // Row 2 names its hook as OnPartsTestHook+3+7: the node's id is passed first, then the two
    // numbers, giving 2, 3, 7.
    Record(ACHIEVE_FIND_WORD, 1);
    // The hook runs before the reached event goes out.
    EXPECT_EQ(calls, (std::vector<std::tuple<int, int, int, size_t>>{{2, 3, 7, 0}}));
    EXPECT_EQ(spy->Count(EVENT_ACHIEVE_REACHED, SOURCE_TYPE_GAME), 1u);

    calls.clear();
    owner.pack = nullptr;
    // A new part is needed because node 2 has already reached its target and would not run its
    // hook a second time.
    part = MakePart();
    Record(ACHIEVE_FIND_WORD, 1);
    EXPECT_TRUE(calls.empty());
    EXPECT_TRUE(part->GetAchieve(2)->IsReached());
}

TEST(DUIGlobalFuncTest, HoldsOnBuyHouseAndIgnoresUnknownNames) {
    CDUIGlobalFunc& table = CDUIGlobalFunc::getInstance();
    EXPECT_EQ(&table, &CDUIGlobalFunc::getInstance());
    EXPECT_EQ(table.CallGlobalFunc("OnBuyHouse", 6, 1, 2), 1);
    EXPECT_EQ(table.CallGlobalFunc("OnSellHouse", 6, 1, 2), 0);
    EXPECT_EQ(table.CallGlobalFunc("", 6, 1, 2), 0);
}

TEST_F(AchievePartTest, ActivityValueOpensBoxesThatMayBeClaimed) {
    EXPECT_FALSE(part->isCanGet());
    Record(ACHIEVE_USE_TIPS, 3);   // 25 points
    Record(ACHIEVE_FIND_WORD, 1);  // 20 points
    // Node 4 stands at 3 of 5 and adds nothing. A value of 45 opens boxes 1 and 2, so once both
    // are taken nothing is left to claim.
    EXPECT_EQ(part->GetHuoyueValue(), 45);
    EXPECT_TRUE(part->isCanGet());
    part->setHuoyueState(1, HUOYUE_GOT);
    EXPECT_TRUE(part->isCanGet());
    part->setHuoyueState(2, HUOYUE_GOT);
    EXPECT_FALSE(part->isCanGet());
}

TEST_F(AchievePartTest, OnlyFiveBoxesCountWhateverTheValue) {
    Record(ACHIEVE_USE_TIPS, 3);
    Record(ACHIEVE_FIND_WORD, 1);
    Record(ACHIEVE_PAY, 2);
    Record(ACHIEVE_INVITE, 1, 10);
    // 25 + 20 + 40 + 60 = 145, enough for all five boxes. Box 5 can still be claimed after the
    // first four, and nothing beyond it.
    EXPECT_EQ(part->GetHuoyueValue(), 145);
    for (int box = 1; box <= 4; ++box) part->setHuoyueState(box, HUOYUE_GOT);
    EXPECT_TRUE(part->isCanGet());
    part->setHuoyueState(5, HUOYUE_GOT);
    EXPECT_FALSE(part->isCanGet());
}

TEST_F(AchievePartTest, BoxNumbersOutsideOneToFiveAreIgnored) {
    part->setHuoyueState(3, HUOYUE_GOT);
    EXPECT_EQ(Events(), (Heard{{EVENT_ACTIVITY_CHANGED, kNone}}));
    spy->Clear();
    part->setHuoyueState(0, HUOYUE_GOT);
    part->setHuoyueState(6, HUOYUE_NOT_GOT);
    EXPECT_TRUE(spy->events().empty());
    EXPECT_EQ(part->GetHuoyueState(0), HUOYUE_NOT_GOT);
    EXPECT_EQ(part->GetHuoyueState(6), HUOYUE_GOT);
    std::vector<char> record = Export();
    for (int box = 1; box <= 5; ++box) {
        EXPECT_EQ(readInt32(record.data(), boxOffset(box)), box);
        EXPECT_EQ(readUInt8(record.data(), boxOffset(box) + 4), box == 3 ? 1 : 0) << box;
    }
}

TEST_F(AchievePartTest, CleaningResetsCountsButKeepsStatesAndBoxes) {
    Record(ACHIEVE_USE_TIPS, 3);
    part->GetAchieve(1)->SetState(4);
    part->setHuoyueState(1, HUOYUE_GOT);
    spy->Clear();
    part->CleanAchieveData();
    EXPECT_EQ(Count(1), 0);
    EXPECT_EQ(Count(4), 0);
    // The state is separate from the count and survives. The boxes do as well, so closing them for
    // a new day takes calls of its own.
    EXPECT_EQ(part->GetAchieve(1)->GetAchieveState(), 4);
    EXPECT_EQ(part->GetHuoyueState(1), HUOYUE_GOT);
    EXPECT_EQ(Events(), (Heard{{EVENT_ACTIVITY_CHANGED, kNone}}));
}

TEST_F(AchievePartTest, NodeWithoutARowOrPlayerNeverCounts) {
    std::unique_ptr<CAchieveNode, Releaser> orphan(new CAchieveNode());
    // Id 99 has no row, so there is no target to count towards even with an owner.
    orphan->Create(99, ACHIEVE_USE_TIPS);
    orphan->SetOwner(&owner);
    orphan->Record(1, 1, 1);
    EXPECT_EQ(orphan->GetConfig(), nullptr);
    EXPECT_EQ(orphan->GetAchieveReachCount(), 0);
    EXPECT_FALSE(orphan->IsReached());
    EXPECT_EQ(orphan->GetReachPercent(), 0);

    std::unique_ptr<CAchieveNode, Releaser> ownerless(new CAchieveNode());
    ownerless->Create(1, ACHIEVE_USE_TIPS);
    ownerless->Record(3, 1, 1);
    EXPECT_EQ(ownerless->GetAchieveReachCount(), 0);
    EXPECT_TRUE(spy->events().empty());
}

TEST_F(AchievePartTest, ARowWithoutATargetReadsAsDone) {
    // A target of 0 is met by a count of 0. The percentage is then 100 without a division, which
    // this target would not allow. The row's reward is 0, so being done adds nothing to the
    // activity value.
    EXPECT_TRUE(part->GetAchieve(5)->IsReached());
    EXPECT_EQ(part->GetAchieve(5)->GetReachPercent(), 100);
}

TEST_F(AchievePartTest, ExportWritesTheNodesInIdOrderAndBoxKInEntryK) {
    Record(ACHIEVE_USE_TIPS, 4);
    part->GetAchieve(7)->SetState(2);
    part->setHuoyueState(2, HUOYUE_GOT);
    std::vector<char> record = Export();
    const int expected[][3] = {{1, 3, 0}, {2, 0, 0}, {3, 0, 0}, {4, 4, 0}, {5, 0, 0}, {6, 0, 0}, {7, 0, 2}};
    for (int entry = 0; entry < 7; ++entry) {
        EXPECT_EQ(readInt32(record.data(), achieveOffset(entry)), expected[entry][0]);
        EXPECT_EQ(readInt32(record.data(), achieveOffset(entry) + 4), expected[entry][1]);
        EXPECT_EQ(readUInt8(record.data(), achieveOffset(entry) + 8), expected[entry][2]);
    }
    EXPECT_EQ(readInt32(record.data(), achieveOffset(7)), 0);
    for (int i = 0; i < dbcontext::BOX_ENTRY_SIZE; ++i) EXPECT_EQ(record[boxOffset(0) + i], 0);
    EXPECT_EQ(readInt32(record.data(), boxOffset(2)), 2);
    EXPECT_EQ(readUInt8(record.data(), boxOffset(2) + 4), 1);
    EXPECT_EQ(readUInt8(record.data(), boxOffset(1) + 4), 0);
}

TEST_F(AchievePartTest, ImportRestoresCountsStatesAndBoxes) {
    std::vector<char> record(dbcontext::RECORD_SIZE, 0);
    writeAchieveEntry(record, 0, 99, 5, 1);  // not in the table
    writeAchieveEntry(record, 1, 4, 2, 3);
    writeAchieveEntry(record, 2, 1, 8, 0);   // above the target of 3
    writeAchieveEntry(record, 49, 7, -4, 0);
    // Just the state bytes are written and the box numbers stay 0, so the import must go by an
    // entry's position, not by the number stored in it.
    dbcontext::writeUInt8(record.data(), boxOffset(1) + 4, 1);
    dbcontext::writeUInt8(record.data(), boxOffset(4) + 4, 200);  // no such state: counts as paid out
    dbcontext::writeUInt8(record.data(), boxOffset(5) + 4, 1);

    ASSERT_EQ(part->OnSetDBContext(record.data(), dbcontext::RECORD_SIZE), 1);
    EXPECT_EQ(part->GetAchieve(99), nullptr);
    EXPECT_EQ(Count(4), 2);
    EXPECT_EQ(part->GetAchieve(4)->GetAchieveState(), 3);
    EXPECT_EQ(Count(1), 3);
    EXPECT_TRUE(part->GetAchieve(1)->IsReached());
    EXPECT_EQ(Count(7), 0);
    EXPECT_EQ(part->GetHuoyueState(1), HUOYUE_GOT);
    EXPECT_EQ(part->GetHuoyueState(2), HUOYUE_NOT_GOT);
    EXPECT_EQ(part->GetHuoyueState(4), HUOYUE_GOT);
    EXPECT_EQ(part->GetHuoyueState(5), HUOYUE_GOT);
    // The 200 is not kept: the export writes the ordinary taken value back.
    EXPECT_EQ(readUInt8(Export().data(), boxOffset(4) + 4), HUOYUE_GOT);
    // Loading is silent, even for node 1, which arrives at its target.
    EXPECT_TRUE(spy->events().empty());
}

TEST_F(AchievePartTest, ExportedProgressComesBackInAFreshPart) {
    Record(ACHIEVE_USE_TIPS, 2);
    Record(ACHIEVE_PAY, 2);
    part->setHuoyueState(2, HUOYUE_GOT);
    std::vector<char> record = Export();

    auto loaded = MakePart();
    ASSERT_EQ(loaded->OnSetDBContext(record.data(), dbcontext::RECORD_SIZE), 1);
    EXPECT_EQ(loaded->GetAchieve(1)->GetAchieveReachCount(), 2);
    EXPECT_EQ(loaded->GetAchieve(4)->GetAchieveReachCount(), 2);
    EXPECT_TRUE(loaded->GetAchieve(6)->IsReached());
    // Two tips finish neither node 1 nor node 4, so the 40 comes from row 6 alone. Box 1 is open
    // and not yet taken, hence the claim below.
    EXPECT_EQ(loaded->GetHuoyueValue(), 40);
    EXPECT_EQ(loaded->GetHuoyueState(2), HUOYUE_GOT);
    EXPECT_TRUE(loaded->isCanGet());
}

TEST_F(AchievePartTest, ARecordTooShortForTheBoxesIsRefused) {
    // One byte short of the end of box 5. Both directions must refuse the record rather than work
    // on part of it.
    std::vector<char> record(boxOffset(6) - 1, 0);
    EXPECT_EQ(part->ExportDBContext(record.data(), static_cast<int>(record.size())), 0);
    EXPECT_EQ(part->OnSetDBContext(record.data(), static_cast<int>(record.size())), 0);
    EXPECT_EQ(part->OnSetDBContext(nullptr, dbcontext::RECORD_SIZE), 0);
}

}  // namespace
