// CPlayer: property routing and change notices, part slots, the order of the
// lifecycle calls over the parts.
#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "tests/support/EventSpy.h"
#include "game/entity/CommonPart.h"
#include "game/entity/Player.h"
#include "game/script/TimerUtil.h"
#include "tests/support/PlayerFixture.h"

using playertest::PlayerFixture;

namespace {

// A part that writes what is done to it into a shared log ("Active 2", ...).
class LoggingPart : public IEntityPart {
public:
    // The log is held by reference, so it must outlive the part; each test declares it before the
    // player and releases the player before the log goes out of scope. Passing activeResult 0
    // makes a part that refuses activation.
    LoggingPart(int type, std::vector<std::string>& log, int activeResult = 1)
        : type_(type), log_(log), activeResult_(activeResult) {}
    int Create(ISL_Object* owner, void*, int) override {
        owner_ = owner;
        return 1;
    }
    void Release() override {
        // The entry is written before the delete, because type_ can't be read once the object is
        // gone.
        log_.push_back("Release " + std::to_string(type_));
        delete this;
    }
    int Active(const char*, int) override {
        log_.push_back("Active " + std::to_string(type_));
        return activeResult_;
    }
    ISL_Object* GetEntity() override { return owner_; }
    int OnSetDBContext(const char*, int) override { return 1; }
    int ExportDBContext(char*, int) override { return 1; }
    int OnFirstLogin() override {
        log_.push_back("OnFirstLogin " + std::to_string(type_));
        return 1;
    }
    int GetType() override { return type_; }

private:
    // With a private destructor a part can't live on the stack or be deleted from outside, so
    // Release is the one way to end it.
    ~LoggingPart() override = default;
    int type_;
    std::vector<std::string>& log_;
    int activeResult_;
    ISL_Object* owner_ = nullptr;
};

}  // namespace

TEST_F(PlayerFixture, EveryPropertyIdHasItsOwnHolderAcrossTheThreeLevels) {
    ISL_Player* player = Start();
    ASSERT_NE(player, nullptr);
    // All ids are written before any is read back. If ids 3 and 7 shared storage, the later write
    // would win and id 3 would read 1007 instead of 1003.
    for (int id = 0; id < PROP_COUNT; ++id) ASSERT_EQ(player->SetNumProp(id, 1000 + id, false), 1) << id;
    for (int id = 0; id < PROP_COUNT; ++id) EXPECT_EQ(player->GetNumProp(id), 1000 + id) << id;
}

TEST_F(PlayerFixture, SetNumPropStoresNonNegativeValuesAndAnnouncesRealChanges) {
    ISL_Player* player = Start();
    ASSERT_NE(player, nullptr);
    // before is the seeded value, result is what SetNumProp returns, and stored is what GetNumProp
    // reads afterwards. A refused id returns 0 and also reads as 0.
    struct Case {
        int id, before, value;
        bool sync;
        int result, stored;
        bool fires;
    } cases[] = {
        {PROP_GUIDE_STEP, 4, 9, true, 1, 9, true},
        {PROP_GUIDE_STEP, 4, 4, true, 1, 4, false},   // same value
        {PROP_GUIDE_STEP, 4, 9, false, 1, 9, false},  // not asked to announce
        {PROP_CUR_LEVEL, 7, -5, true, 1, 0, true},    // negative stores 0
        {PROP_CUR_LEVEL, 0, -5, true, 1, 0, false},   // -5 on 0 changes nothing
        {0, 2, 3, true, 1, 3, true},                  // object level
        {3, 2, 3, true, 1, 3, true},                  // unit level
        {30, 0, 1, true, 0, 0, false},                // no such property
        {-1, 0, 1, true, 0, 0, false},
    };
    for (const Case& c : cases) {
        // Seeded with sync off and ahead of the spy, so that setting up a case is not counted as
        // its notice.
        player->SetNumProp(c.id, c.before, false);
        EventSpy spy(Events(), {{EVENT_PROP_CHANGED, SOURCE_TYPE_GAME}});
        // The notice comes from the player: a subscriber of that source hears it.
        const unsigned int source = static_cast<unsigned int>(player->GetUID());
        ::testing::StrictMock<MockExecuteSink> fromPlayer;
        // The length of 12 bytes fits the three ints checked below: id, old value, new value. The
        // strict mock also fails on a call with any other source or length.
        EXPECT_CALL(fromPlayer, OnExecute(EVENT_PROP_CHANGED, SOURCE_TYPE_GAME, source, ::testing::_, 12))
            .Times(c.fires ? 1 : 0);
        Events()->Subscibe(&fromPlayer, EVENT_PROP_CHANGED, SOURCE_TYPE_GAME, source);
        EXPECT_EQ(player->SetNumProp(c.id, c.value, c.sync), c.result) << c.id << " " << c.value;
        // The mock is a local of this loop pass, so it has to leave the dispatcher before it is
        // destroyed.
        Events()->UnSubscibe(&fromPlayer, EVENT_PROP_CHANGED, SOURCE_TYPE_GAME, source);
        EXPECT_EQ(player->GetNumProp(c.id), c.stored) << c.id << " " << c.value;
        // ASSERT rather than EXPECT, since events()[0] is read next and must exist.
        ASSERT_EQ(spy.events().size(), c.fires ? 1u : 0u) << c.id << " " << c.value;
        if (c.fires) {
            // The notice carries the stored value, not the requested one: setting -5 over 7
            // announces 7 and 0.
            EXPECT_EQ(spy.events()[0].Ints(), (std::vector<int>{c.id, c.before, c.stored}));
        }
    }
}

TEST_F(PlayerFixture, AddNumPropSaturatesAtTheTopAndStopsAtZero) {
    ISL_Player* player = Start();
    ASSERT_NE(player, nullptr);
    // The sum may not wrap. INT_MAX - 1 plus INT_MAX overflows an int and must end at INT_MAX,
    // while 3 plus INT_MIN is negative and must end at 0. A value already at its limit does not
    // change, so no notice fires.
    struct Case {
        int before, delta, after;
        bool fires;
    } cases[] = {
        {5, 7, 12, true},
        {INT_MAX, 1, INT_MAX, false},
        {INT_MAX - 1, INT_MAX, INT_MAX, true},
        {3, -10, 0, true},
        {3, INT_MIN, 0, true},
        {0, -1, 0, false},
    };
    for (const Case& c : cases) {
        player->SetNumProp(PROP_BONUS_FOUND, c.before, false);
        EventSpy spy(Events(), {{EVENT_PROP_CHANGED, SOURCE_TYPE_GAME}});
        // The call returns 1 even when clamping leaves the value as it was; 0 is kept for an
        // unknown id, as checked after the loop.
        EXPECT_EQ(player->AddNumProp(PROP_BONUS_FOUND, c.delta, true), 1);
        EXPECT_EQ(player->GetNumProp(PROP_BONUS_FOUND), c.after) << c.before << " + " << c.delta;
        ASSERT_EQ(spy.events().size(), c.fires ? 1u : 0u) << c.before << " + " << c.delta;
        if (c.fires) {
            EXPECT_EQ(spy.events()[0].Ints(), (std::vector<int>{PROP_BONUS_FOUND, c.before, c.after}));
        }
    }
    EXPECT_EQ(player->AddNumProp(30, 1, true), 0);
    EXPECT_EQ(player->GetNumProp(30), 0);
}

TEST_F(PlayerFixture, ACreatedPlayerHoldsItsFourPartsInTheirSlots) {
    ISL_Player* player = Start();
    ASSERT_NE(player, nullptr);
    EXPECT_EQ(player->GetType(), 1);
    EXPECT_EQ(player->GetEventSrc(), 2);
    EXPECT_EQ(static_cast<CPlayer*>(player)->GetName(), "PLAYERDB");
    for (unsigned long type : {1ul, 2ul, 4ul, 5ul}) {
        IEntityPart* part = player->GetPart(type);
        ASSERT_NE(part, nullptr) << type;
        EXPECT_EQ(part->GetType(), static_cast<int>(type));
        EXPECT_EQ(part->GetEntity(), player);
    }
    // Slot 3 is a usable slot that creation leaves empty, whereas 0, 6 and 1000 lie outside the
    // slots 1 to 5. Both kinds give null.
    for (unsigned long type : {0ul, 3ul, 6ul, 1000ul}) EXPECT_EQ(player->GetPart(type), nullptr) << type;
}

TEST(PlayerParts, AddPartFillsEachEmptySlotOnceAndReleaseFreesPlayerSlotsBeforeTheCommonPart) {
    std::vector<std::string> log;
    auto* player = new CPlayer();
    EXPECT_EQ(player->AddPart(nullptr), 0);
    // An accepted part belongs to the player, whose Release ends it; the test keeps no pointer to
    // it.
    for (int type : {1, 5, 2, 4}) EXPECT_EQ(player->AddPart(new LoggingPart(type, log)), 1) << type;
    // Types 0 and 6 have no slot, and 1, 2 and 5 are already taken. A refused part stays with the
    // caller, who must release it.
    for (int type : {0, 6, 1, 2, 5}) {
        auto* refused = new LoggingPart(type, log);
        EXPECT_EQ(player->AddPart(refused), 0) << type;
        refused->Release();
    }
    EXPECT_EQ(player->GetPart(5)->GetType(), 5);
    // Drops the "Release" entries of the refused parts, leaving just those of the player's own
    // release.
    log.clear();
    player->Release();
    EXPECT_EQ(log, (std::vector<std::string>{"Release 2", "Release 4", "Release 5", "Release 1"}));
}

TEST_F(PlayerFixture, ActiveAndFirstLoginVisitPlayerSlotsInTypeOrderThenTheCommonPart) {
    ASSERT_TRUE(CreateClientGlobalForTools());
    std::vector<std::string> log;
    auto* player = new CPlayer();
    // Added out of order on purpose: a walk in insertion order would log 1, 5, 3, 2, 4 and fail
    // the check below.
    for (int type : {1, 5, 3, 2, 4}) player->AddPart(new LoggingPart(type, log));
    EXPECT_EQ(player->Active(nullptr, 0), 1);
    player->OnFirstLoginInit();
    EXPECT_EQ(log, (std::vector<std::string>{"Active 2", "Active 3", "Active 4", "Active 5", "Active 1",
                                             "OnFirstLogin 2", "OnFirstLogin 3", "OnFirstLogin 4",
                                             "OnFirstLogin 5", "OnFirstLogin 1"}));
    // Besides calling the parts, OnFirstLoginInit records the current day as a property of the
    // player.
    EXPECT_EQ(player->GetNumProp(PROP_FIRST_LOGIN_DAY), playertest::kDay);
    player->Release();
}

TEST(PlayerParts, APartRefusingActiveStopsTheRest) {
    std::vector<std::string> log;
    auto* player = new CPlayer();
    player->AddPart(new LoggingPart(2, log));
    // This part returns 0, so the walk ends at slot 4: part 5 and the common part in slot 1 are
    // not activated, and the player's Active returns 0 as well.
    player->AddPart(new LoggingPart(4, log, 0));
    player->AddPart(new LoggingPart(5, log));
    player->AddPart(new LoggingPart(1, log));
    EXPECT_EQ(player->Active(nullptr, 0), 0);
    EXPECT_EQ(log, (std::vector<std::string>{"Active 2", "Active 4"}));
    // A player whose activation failed still owns its parts and needs the same Release.
    player->Release();
}
