// CEntitySystem: ids, the entity map (which does not own its entries) and the
// main player's creation and release.
#include <gtest/gtest.h>

#include <vector>

#include "game/app/ClientGlobal.h"
#include "game/entity/EntitySystem.h"
#include "game/entity/Player.h"
#include "tests/support/PlayerFixture.h"
#include "game/entity/TSL_Object.h"

using playertest::PlayerFixture;

namespace {

// A bare entity that logs its release into a shared list.
class LoggedObject : public TSL_Object<ISL_Object> {
public:
    // The list is kept by reference, so it has to be declared before the objects and outlive them.
    // Several objects can share it, and it then shows the order of their releases.
    explicit LoggedObject(std::vector<long long>& released) : released_(released) {}
    int SetNumProp(int, int, bool) override { return 0; }
    int AddNumProp(int, int, bool) override { return 0; }
    int Save() override { return 0; }
    // The id is read before the base Release runs, because the object may no longer exist
    // afterwards.
    void Release() override {
        released_.push_back(GetUID());
        TSL_Object<ISL_Object>::Release();
    }

private:
    std::vector<long long>& released_;
};

struct EntitySystemTest : ::testing::Test {
    IEntitySystem* system = nullptr;
    void SetUp() override { system = CreateEntitySystem(); }
    // A test may already have released the system, which leaves the system member pointing at
    // nothing valid. Instance() is null in that case, so it is asked instead of the member.
    void TearDown() override {
        if (CEntitySystem::Instance()) CEntitySystem::Instance()->Release();
    }
};

}  // namespace

TEST_F(EntitySystemTest, IdsStartAtOneAndTheFactoryKeepsOneSystem) {
    ASSERT_NE(system, nullptr);
    EXPECT_EQ(CreateEntitySystem(), system);
    EXPECT_EQ(CEntitySystem::Instance(), system);
    EXPECT_EQ(system->GenerateUID(), 1);
    EXPECT_EQ(system->GenerateUID(), 2);
    // Release also clears the shared instance. The next CreateEntitySystem therefore builds a new
    // object whose counter starts again at 1.
    system->Release();
    EXPECT_EQ(CEntitySystem::Instance(), nullptr);
    system = CreateEntitySystem();
    EXPECT_EQ(system->GenerateUID(), 1) << "a new system counts afresh";
}

TEST_F(EntitySystemTest, ObjectsJoinOnCreateLeaveOnReleaseAndClearReleasesTheRest) {
    std::vector<long long> released;
    auto* a = new LoggedObject(released);
    auto* b = new LoggedObject(released);
    auto* c = new LoggedObject(released);
    // Create gives an object the next id and puts it in the map, so a, b and c get 1, 2 and 3 in
    // this order.
    for (ISL_Object* o : {static_cast<ISL_Object*>(a), static_cast<ISL_Object*>(b), static_cast<ISL_Object*>(c)})
        ASSERT_EQ(o->Create(nullptr, 0), 1);
    EXPECT_EQ(a->GetUID(), 1);
    EXPECT_EQ(c->GetUID(), 3);
    EXPECT_EQ(system->GetEntity(2), b);
    EXPECT_EQ(system->GetEntity(4), nullptr);

    b->Release();
    EXPECT_EQ(system->GetEntity(2), nullptr);
    // Both calls have to accept null without touching the map.
    system->RemoveEntity(nullptr);
    system->InsertEntity(nullptr);

    system->Clear();
    // b was released by hand first, so 2 leads the list. Clear then releases 1 and 3, and does not
    // release b again because its entry is already gone.
    EXPECT_EQ(released, (std::vector<long long>{2, 1, 3}));
    EXPECT_EQ(system->GetEntity(1), nullptr);
    EXPECT_EQ(system->GetEntity(3), nullptr);
}

TEST_F(EntitySystemTest, RemovingAnObjectLeavesAnotherInsertedUnderTheSameId) {
    std::vector<long long> released;
    auto* a = new LoggedObject(released);
    auto* b = new LoggedObject(released);
    system->InsertEntity(a);  // both still have id 0
    // The map holds one entry per id, so b takes the place of a under id 0.
    system->InsertEntity(b);
    EXPECT_EQ(system->GetEntity(0), b);
    // Removal has to compare the object as well as the id. With the id alone, releasing a would
    // drop the entry that now belongs to b.
    a->Release();
    EXPECT_EQ(system->GetEntity(0), b);
    b->Release();
    EXPECT_EQ(system->GetEntity(0), nullptr);
}

TEST_F(PlayerFixture, TheMainPlayerIsCreatedLoadedAndActiveAndAnotherCreationReplacesIt) {
    ASSERT_TRUE(CreateClientGlobalForTools());
    IEntitySystem* entities = GetClientGlobal()->GetEntitySystem();
    EXPECT_EQ(entities->GetMainPlayer(), nullptr);
    ASSERT_EQ(entities->CreateMainPlayer(), 1);
    ISL_Player* first = entities->GetMainPlayer();
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetUID(), 1);
    EXPECT_EQ(entities->GetEntity(1), first);
    EXPECT_TRUE(SaveExists("PlayerData.db")) << "a new player is written during its load";

    // The counter runs on across players: the replacement gets id 2, and id 1 is not used again.
    ASSERT_EQ(entities->CreateMainPlayer(), 1);
    ISL_Player* second = entities->GetMainPlayer();
    EXPECT_EQ(second->GetUID(), 2);
    EXPECT_EQ(entities->GetEntity(1), nullptr) << "the first player was released";
    EXPECT_EQ(entities->GetEntity(2), second);
    // Only the live player's common part hears the login: a leftover one would
    // try to write into a freed player.
    Events()->FireExecute(EVENT_PLAYER_LOGIN, SOURCE_TYPE_SYSTEM, 0);
    EXPECT_EQ(second->GetNumProp(PROP_WEEK_END_DAY), playertest::kDay + 6);

    entities->ReleaseMainPlayer();
    EXPECT_EQ(entities->GetMainPlayer(), nullptr);
    EXPECT_EQ(entities->GetEntity(2), nullptr);
}

TEST_F(EntitySystemTest, APlayerWhosePartsCannotBeMadeLeavesNoMainPlayer) {
    // Without a registry there is no achievement table, so the achievement part
    // (and with it the player) cannot be created.
    ASSERT_EQ(GetClientGlobal(), nullptr);
    // A failed creation returns 0 and must leave no half-made player in the map, neither under the
    // unset id 0 nor under the first id 1.
    EXPECT_EQ(system->CreateMainPlayer(), 0);
    EXPECT_EQ(system->GetMainPlayer(), nullptr);
    EXPECT_EQ(system->GetEntity(0), nullptr);
    EXPECT_EQ(system->GetEntity(1), nullptr);
}
