/*
 * Checks stacks of goods from the single stack up to the saved pack. A pack holds a main and a
 * bonus container, and a container holds one stack per goods id. Adding and removing goods fires
 * an event with the counts before and after, while setting and loading stay silent. The saved form
 * is one block of fixed-size entries shared by both containers, main goods first. Counts stay
 * between 0 and INT_MAX, and a refused change returns 0 and leaves the stacks as they were.
 */
#include "game/entity/PackPart.h"

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "game/app/IClientGlobal.h"
#include "tests/support/EventSpy.h"
#include "game/entity/Container.h"
#include "game/entity/DBContext.h"
#include "game/entity/GoodPack.h"
#include "game/entity/ISL_Object.h"
#include "tests/support/PartFixture.h"

namespace {

using dbcontext::readInt32;
using dbcontext::readUInt8;

using parttest::Releaser;

int goodsOffset(int entry) { return dbcontext::GOODS_OFFSET + entry * dbcontext::GOODS_ENTRY_SIZE; }

struct GoodsEntry {
    int container;
    int id;
    int count;
    // EXPECT_EQ on whole entries needs this comparison, and gtest uses the stream operator below
    // to print the entries when they differ.
    bool operator==(const GoodsEntry& o) const { return container == o.container && id == o.id && count == o.count; }
};
std::ostream& operator<<(std::ostream& os, const GoodsEntry& e) {
    return os << "{" << e.container << ", " << e.id << ", " << e.count << "}";
}

// An entry is one container byte followed by the id and the count as 32-bit integers, so these are
// read at offsets 1 and 5.
GoodsEntry readEntry(const std::vector<char>& record, int entry) {
    int offset = goodsOffset(entry);
    return {readUInt8(record.data(), offset), readInt32(record.data(), offset + 1),
            readInt32(record.data(), offset + 5)};
}

// The container is cut to one byte and nothing else is checked, so tests can write entries that
// the pack itself would never export.
void writeEntry(std::vector<char>& record, int entry, GoodsEntry e) {
    int offset = goodsOffset(entry);
    dbcontext::writeUInt8(record.data(), offset, static_cast<uint8_t>(e.container));
    dbcontext::writeInt32(record.data(), offset + 1, e.id);
    dbcontext::writeInt32(record.data(), offset + 5, e.count);
}

// The tools' registry over an empty data folder (the pack reads no table), so
// the pack's events can be heard.
class PackPartTest : public parttest::PartFixture {
protected:
    std::unique_ptr<CPackPart, Releaser> pack;
    std::unique_ptr<EventSpy> spy;

    void SetUp() override {
        PartFixture::SetUp();
        if (HasFatalFailure()) return;
        // The spy subscribes before the pack is created, so an event fired during the creation
        // would be recorded too.
        spy = std::make_unique<EventSpy>(GetClientGlobal()->GetEventEngine(),
                                         std::initializer_list<EventSpy::Key>{{EVENT_PACK_CHANGED, SOURCE_TYPE_GAME}});
        pack.reset(new CPackPart());
        ASSERT_EQ(pack->Create(&owner, nullptr, 0), 1);
    }
    void TearDown() override {
        // The reverse of the set-up order: the pack goes while the spy still listens, and the spy
        // goes before the base fixture whose event engine it uses.
        pack.reset();
        spy.reset();
        PartFixture::TearDown();
    }

    IContainer* main() { return pack->GetContainer(CONTAINER_MAIN); }
    IContainer* bonus() { return pack->GetContainer(CONTAINER_BONUS); }
    // Reduces the events to their integers: container type, goods id, count before and count
    // after.
    std::vector<std::vector<int>> payloads() const {
        std::vector<std::vector<int>> out;
        for (const auto& e : spy->events()) out.push_back(e.Ints());
        return out;
    }
};

using Payloads = std::vector<std::vector<int>>;

TEST(GoodPackTest, AddNumStopsAtZeroAndSaturatesAtIntMax) {
    struct Case {
        int start;
        int delta;
        int expected;
    };
    // The sum is clamped at both ends: 20 - 30 gives 0, and INT_MAX - 5 + 10 stops at INT_MAX
    // instead of overflowing. INT_MIN is included because it has no positive counterpart in an
    // int, so code that negates the delta would fail on it. A delta of 0 is accepted here,
    // although a container refuses to add 0 goods.
    const Case cases[] = {
        {0, 80, 80},          {20, -30, 0},      {INT_MAX - 5, 10, INT_MAX},
        {INT_MAX, INT_MAX, INT_MAX}, {5, INT_MIN, 0}, {7, 0, 7},
    };
    for (const Case& c : cases) {
        std::unique_ptr<CGoodPack, Releaser> goods(new CGoodPack());
        goods->Create(1000);
        ASSERT_EQ(goods->SetNum(c.start), 1);
        EXPECT_EQ(goods->AddNum(c.delta), 1);
        EXPECT_EQ(goods->GetNum(), c.expected) << c.start << " + " << c.delta;
        EXPECT_EQ(goods->GetID(), 1000);
    }
}

TEST(GoodPackTest, SetNumRefusesANegativeCount) {
    std::unique_ptr<CGoodPack, Releaser> goods(new CGoodPack());
    goods->Create(3);
    ASSERT_EQ(goods->SetNum(12), 1);
    // A negative count is refused as a whole, not clamped to 0 as in AddNum, so the old 12 stays.
    EXPECT_EQ(goods->SetNum(-1), 0);
    EXPECT_EQ(goods->GetNum(), 12);
}

TEST(ContainerTest, WorksWithoutARegistry) {
    // Without a registry there is no event engine to announce a change to. The container still has
    // to change its counts and report success.
    ASSERT_EQ(GetClientGlobal(), nullptr);
    std::unique_ptr<CContainer, Releaser> container(new CContainer());
    container->Create(CONTAINER_MAIN);
    EXPECT_EQ(container->AddGoods(1000, 50), 1);
    EXPECT_EQ(container->RemoveGoods(1000, 20), 1);
    EXPECT_EQ(container->GetGoodsNum(1000), 30);
}

TEST_F(PackPartTest, ContainersByType) {
    ASSERT_NE(main(), nullptr);
    ASSERT_NE(bonus(), nullptr);
    EXPECT_EQ(main()->GetType(), CONTAINER_MAIN);
    EXPECT_EQ(bonus()->GetType(), CONTAINER_BONUS);
    // The values just outside the two valid types, 2 above and -1 below, have to give null and not
    // index past the containers.
    EXPECT_EQ(pack->GetContainer(static_cast<eContainerType>(2)), nullptr);
    EXPECT_EQ(pack->GetContainer(static_cast<eContainerType>(-1)), nullptr);
    EXPECT_EQ(pack->GetType(), PART_PACK);
    EXPECT_EQ(pack->GetEntity(), &owner);
}

TEST_F(PackPartTest, AddAndRemoveAnnounceTheCountBeforeAndAfter) {
    EXPECT_EQ(main()->AddGoods(1000, 80), 1);
    EXPECT_EQ(main()->RemoveGoods(1000, 30), 1);
    EXPECT_EQ(bonus()->AddGoods(4, 2), 1);
    EXPECT_EQ(main()->GetGoodsNum(1000), 50);
    EXPECT_EQ(payloads(), (Payloads{{0, 1000, 0, 80}, {0, 1000, 80, 50}, {1, 4, 0, 2}}));
    for (const auto& e : spy->events()) EXPECT_EQ(e.dwSrcID, 0u);
}

TEST_F(PackPartTest, RemovingMoreThanTheBalanceDropsTheStack) {
    main()->AddGoods(1000, 20);
    spy->Clear();
    // Taking 30 from 20 succeeds and takes what is there, so a caller that needs the full amount
    // has to check the balance first. The event reports 20 to 0, not -10, and the emptied stack is
    // removed from the container.
    EXPECT_EQ(main()->RemoveGoods(1000, 30), 1);
    EXPECT_EQ(main()->GetGoods(1000), nullptr);
    EXPECT_EQ(main()->GetGoodsNum(1000), 0);
    EXPECT_EQ(payloads(), (Payloads{{0, 1000, 20, 0}}));
}

TEST_F(PackPartTest, RefusedChangesReturnZeroAndFireNothing) {
    main()->AddGoods(1000, 20);
    spy->Clear();
    EXPECT_EQ(main()->AddGoods(1000, 0), 0);
    // There is no stack of goods 5 to take from, and the attempt must not create one. The same
    // holds for goods 6, which is set to a negative count below.
    EXPECT_EQ(main()->RemoveGoods(5, 1), 0);
    EXPECT_EQ(main()->RemoveGoods(1000, 0), 0);
    EXPECT_EQ(main()->RemoveGoods(1000, -3), 0);
    EXPECT_EQ(main()->SetGoods(1000, 0), 0);
    EXPECT_EQ(main()->SetGoods(6, -4), 0);
    EXPECT_EQ(main()->GetGoods(5), nullptr);
    EXPECT_EQ(main()->GetGoods(6), nullptr);
    EXPECT_EQ(main()->GetGoodsNum(1000), 20);
    EXPECT_TRUE(spy->events().empty());
}

TEST_F(PackPartTest, SetGoodsStoresSilently) {
    EXPECT_EQ(main()->SetGoods(1000, 300), 1);
    // The count is replaced, not added to, so the result is 120 and not 420.
    EXPECT_EQ(main()->SetGoods(1000, 120), 1);
    EXPECT_EQ(main()->GetGoodsNum(1000), 120);
    EXPECT_TRUE(spy->events().empty());
}

TEST_F(PackPartTest, TotalsAndIds) {
    main()->AddGoods(1005, 3);
    main()->AddGoods(1000, INT_MAX);
    main()->AddGoods(1001, 4);
    // The set starts with a foreign 99 to show that GetAllGoods clears it before filling it. The
    // return value is the number of ids.
    std::set<int> ids = {99};
    EXPECT_EQ(main()->GetAllGoods(ids), 3);
    EXPECT_EQ(ids, (std::set<int>{1000, 1001, 1005}));
    // The total is INT_MAX + 3 + 4 and has to stop at INT_MAX. Once the large stack is gone, the
    // plain sum of 7 shows again.
    EXPECT_EQ(main()->GetAllGoodsNum(), INT_MAX);
    main()->RemoveGoods(1000, INT_MAX);
    EXPECT_EQ(main()->GetAllGoodsNum(), 7);
}

TEST_F(PackPartTest, RemoveAllGoodsEmptiesInAscendingIdAndStopsAtAnEmptyStack) {
    main()->AddGoods(1005, 3);
    main()->AddGoods(1000, 9);
    spy->Clear();
    EXPECT_EQ(main()->RemoveAllGoods(), 1);
    // Goods 1005 were added first but are removed second: the sweep follows the ids, not the order
    // of adding.
    EXPECT_EQ(payloads(), (Payloads{{0, 1000, 9, 0}, {0, 1005, 3, 0}}));
    std::set<int> ids;
    EXPECT_EQ(main()->GetAllGoods(ids), 0);

    // A stack of count 0 cannot be removed, so the sweep stops there.
    main()->AddGoods(1, 2);
    // CreateGoods makes a stack with count 0. AddGoods would refuse that count, so this is how the
    // test gets an empty stack.
    main()->CreateGoods(2);
    main()->AddGoods(3, 5);
    // Goods 1 are already gone when the sweep fails at 2, and goods 3 are never reached. A return
    // of 0 therefore does not mean that nothing was removed.
    EXPECT_EQ(main()->RemoveAllGoods(), 0);
    EXPECT_EQ(main()->GetGoods(1), nullptr);
    ASSERT_NE(main()->GetGoods(2), nullptr);
    EXPECT_EQ(main()->GetGoodsNum(3), 5);
}

TEST_F(PackPartTest, CreateGoodsReplacesTheStackUnderItsId) {
    main()->AddGoods(1000, 40);
    // The old count of 40 is dropped, not carried over. The returned pointer is the stack the
    // container now holds, so the caller can fill it directly.
    CGoodPack* fresh = main()->CreateGoods(1000);
    EXPECT_EQ(main()->GetGoods(1000), fresh);
    EXPECT_EQ(fresh->GetNum(), 0);
}

TEST_F(PackPartTest, ExportWritesContainerZeroAscendingThenTheBonusRecords) {
    main()->AddGoods(1005, 2);
    main()->AddGoods(GOODS_COIN, 1000);
    for (int serial = 1; serial <= 3; ++serial) bonus()->AddGoods(serial, 10 + serial);

    std::vector<char> record(dbcontext::RECORD_SIZE, 0);
    ASSERT_EQ(pack->ExportDBContext(record.data(), dbcontext::RECORD_SIZE), 1);
    EXPECT_EQ(readEntry(record, 0), (GoodsEntry{0, 1000, 1000}));
    EXPECT_EQ(readEntry(record, 1), (GoodsEntry{0, 1005, 2}));
    EXPECT_EQ(readEntry(record, 2), (GoodsEntry{1, 1, 11}));
    EXPECT_EQ(readEntry(record, 3), (GoodsEntry{1, 2, 12}));
    EXPECT_EQ(readEntry(record, 4), (GoodsEntry{1, 3, 13}));
    EXPECT_EQ(readEntry(record, 5), (GoodsEntry{0, 0, 0}));
}

TEST_F(PackPartTest, ExportKeepsTwoHundredEntriesAndWritesNothingElse) {
    // 150 main and 100 bonus stacks compete for 200 entries. Main goods take the first 150, which
    // leaves 50 for the bonus ids 1 to 50; the other bonus stacks are not saved.
    for (int id = 1; id <= 150; ++id) main()->AddGoods(id, id);
    for (int id = 1; id <= 100; ++id) bonus()->AddGoods(id, 1);

    // The filler value makes a stray write visible anywhere outside the goods block, even a write
    // of 0. Only the goods block itself is zeroed.
    std::vector<char> record(dbcontext::RECORD_SIZE, '\x5A');
    for (int i = dbcontext::GOODS_OFFSET; i < goodsOffset(dbcontext::GOODS_COUNT); ++i) record[i] = 0;
    ASSERT_EQ(pack->ExportDBContext(record.data(), dbcontext::RECORD_SIZE), 1);
    EXPECT_EQ(readEntry(record, 149), (GoodsEntry{0, 150, 150}));
    EXPECT_EQ(readEntry(record, 150), (GoodsEntry{1, 1, 1}));
    EXPECT_EQ(readEntry(record, 199), (GoodsEntry{1, 50, 1}));
    for (int i = 0; i < dbcontext::RECORD_SIZE; ++i) {
        if (i >= dbcontext::GOODS_OFFSET && i < goodsOffset(dbcontext::GOODS_COUNT)) continue;
        ASSERT_EQ(record[i], '\x5A') << "byte " << i;
    }
}

TEST_F(PackPartTest, ImportRestoresTheGoodsSilentlyAndSkipsEmptyOrForeignEntries) {
    std::vector<char> record(dbcontext::RECORD_SIZE, 0);
    writeEntry(record, 0, {0, 1000, 1000});
    writeEntry(record, 1, {2, 1001, 5});   // no such container
    writeEntry(record, 2, {0, 0, 9});      // goods id 0 marks an empty entry
    writeEntry(record, 3, {0, 1002, 0});   // a count of 0 leaves the goods absent
    writeEntry(record, 4, {1, 1, 13});
    writeEntry(record, 5, {0, 1003, -7});  // a negative count leaves no empty stack behind
    // Unlike the list of level entries, the goods block has no end mark. All 200 entries have to
    // be read, and empty ones are skipped.
    writeEntry(record, 199, {1, 2, 14});   // entries after an empty one still count

    // Bad entries do not fail the load: the call still returns 1 and takes over the usable ones.
    ASSERT_EQ(pack->OnSetDBContext(record.data(), dbcontext::RECORD_SIZE), 1);
    std::set<int> ids;
    // Only goods 1000 are left in the main container. An entry with count 0 or -7 must not create
    // a stack, because an empty stack would stop RemoveAllGoods.
    EXPECT_EQ(main()->GetAllGoods(ids), 1);
    EXPECT_EQ(main()->GetGoodsNum(1000), 1000);
    EXPECT_EQ(bonus()->GetAllGoods(ids), 2);
    EXPECT_EQ(bonus()->GetGoodsNum(1), 13);
    EXPECT_EQ(bonus()->GetGoodsNum(2), 14);
    EXPECT_TRUE(spy->events().empty());
}

TEST_F(PackPartTest, ExportedGoodsComeBackInAFreshPack) {
    main()->AddGoods(GOODS_COIN, 777);
    main()->AddGoods(1003, 1);
    bonus()->AddGoods(9, 25);
    std::vector<char> record(dbcontext::RECORD_SIZE, 0);
    ASSERT_EQ(pack->ExportDBContext(record.data(), dbcontext::RECORD_SIZE), 1);

    std::unique_ptr<CPackPart, Releaser> loaded(new CPackPart());
    loaded->Create(&owner, nullptr, 0);
    ASSERT_EQ(loaded->OnSetDBContext(record.data(), dbcontext::RECORD_SIZE), 1);
    EXPECT_EQ(loaded->GetContainer(CONTAINER_MAIN)->GetGoodsNum(GOODS_COIN), 777);
    EXPECT_EQ(loaded->GetContainer(CONTAINER_MAIN)->GetGoodsNum(1003), 1);
    EXPECT_EQ(loaded->GetContainer(CONTAINER_BONUS)->GetGoodsNum(9), 25);
    // The total shows that the main goods did not end up in the bonus container as well.
    EXPECT_EQ(loaded->GetContainer(CONTAINER_BONUS)->GetAllGoodsNum(), 25);
}

TEST_F(PackPartTest, ARecordTooShortForTheGoodsIsRefused) {
    main()->AddGoods(GOODS_COIN, 5);
    // One byte short of the end of the goods block. That end is the limit tested here, not the
    // size of the whole record.
    std::vector<char> record(goodsOffset(dbcontext::GOODS_COUNT) - 1, 0);
    EXPECT_EQ(pack->ExportDBContext(record.data(), static_cast<int>(record.size())), 0);
    EXPECT_EQ(pack->OnSetDBContext(record.data(), static_cast<int>(record.size())), 0);
    EXPECT_EQ(pack->ExportDBContext(nullptr, dbcontext::RECORD_SIZE), 0);
    EXPECT_EQ(pack->OnSetDBContext(nullptr, dbcontext::RECORD_SIZE), 0);
}

}  // namespace
