#pragma once
// Test fixture for the player model: a fresh temporary game folder per test (the
// fixture achievement table as its only table, a "save" folder as the writable
// folder), a virtual clock standing on a chosen day, and a client global built
// and torn down around each "application start". Helpers read and write the
// save files byte for byte, with the protection applied by hand (independently
// of the code under test).
#include <gtest/gtest.h>
#include <unistd.h>

#include <cstdint>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/base/Clock.h"
#include "engine/res/FileUtils.h"
#include "game/app/ClientGlobal.h"
#include "game/app/SearchPaths.h"
#include "game/core/IEventEngine.h"
#include "game/entity/DBContext.h"
#include "game/entity/EntityDefine.h"
#include "game/entity/IAchievePart.h"
#include "game/entity/IContainer.h"
#include "game/entity/IEntitySystem.h"
#include "game/entity/ILevelPart.h"
#include "game/entity/IPackPart.h"
#include "game/entity/ISL_Object.h"
#include "tests/support/ProtectedFile.h"

namespace playertest {

namespace fs = std::filesystem;

using testsupport::protect;
using testsupport::unprotect;
constexpr int kDay = 20000;  // 2024-10-04
constexpr int64_t kSecondsIntoDay = 3600;

inline int32_t intAt(const std::string& record, int offset) {
    return dbcontext::readInt32(record.data(), offset);
}

// A zeroed record with the version and the given properties set.
inline std::string recordWith(std::initializer_list<std::pair<int, int>> props, int version = dbcontext::VERSION) {
    std::string record(dbcontext::RECORD_SIZE, '\0');
    dbcontext::writeInt32(&record[0], dbcontext::VERSION_OFFSET, version);
    for (const auto& p : props) {
        int offset = p.first < 2   ? dbcontext::OBJECT_PROPS_OFFSET + 4 * p.first
                     : p.first < 4 ? dbcontext::UNIT_PROPS_OFFSET + 4 * (p.first - 2)
                                   : dbcontext::PLAYER_PROPS_OFFSET + 4 * (p.first - 4);
        dbcontext::writeInt32(&record[0], offset, p.second);
    }
    return record;
}

struct PlayerFixture : ::testing::Test {
    fs::path root;
    engine::VirtualClock clock{(kDay * 86400LL + kSecondsIntoDay) * 1000000LL};
    engine::FileUtils& files = engine::FileUtils::getInstance();
    CClientGlobal* registry = nullptr;  // the registry of the last Start()

    void SetUp() override {
        root = fs::temp_directory_path() / ("wordlink-player-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "save");
        fs::copy_file(fs::path(WORDLINK_TEST_DATA) / "game/entity/AchieveConfig.csv", root / "AchieveConfig.csv");
        engine::Clock::setCurrent(&clock);
        UseGameResources(root.string());
        files.setWritablePath((root / "save").string() + "/");
    }
    void TearDown() override {
        DestroyClientGlobal();
        engine::Clock::setCurrent(nullptr);
        files.reset();
        fs::remove_all(root);
    }

    // One application start as far as the player model sees it: the registry of
    // services and tables, the main player (as the game scene makes it), then the
    // login event the client global fires. Null when any step fails.
    ISL_Player* Start() {
        DestroyClientGlobal();
        registry = CreateClientGlobalForTools();
        if (!registry) return nullptr;
        IEntitySystem* entities = GetClientGlobal()->GetEntitySystem();
        if (!entities || !entities->CreateMainPlayer()) return nullptr;
        Events()->FireExecute(EVENT_PLAYER_LOGIN, SOURCE_TYPE_SYSTEM, 0);
        return entities->GetMainPlayer();
    }
    // The application quits without saving (the next start reads the file).
    void Quit() { DestroyClientGlobal(); }

    void SetDay(int day, int64_t secondsIntoDay = kSecondsIntoDay) {
        clock.set((day * 86400LL + secondsIntoDay) * 1000000LL);
    }
    int64_t NowSeconds() const { return clock.micros() / 1000000LL; }

    IEventEngine* Events() { return GetClientGlobal()->GetEventEngine(); }
    ISL_Player* Player() { return GetClientGlobal()->GetEntitySystem()->GetMainPlayer(); }
    IContainer* Coins(ISL_Object* p) {
        return static_cast<IPackPart*>(p->GetPart(PART_PACK))->GetContainer(CONTAINER_MAIN);
    }
    ILevelPart* Levels(ISL_Object* p) { return static_cast<ILevelPart*>(p->GetPart(PART_LEVEL)); }
    IAchievePart* Achieve(ISL_Object* p) { return static_cast<IAchievePart*>(p->GetPart(PART_ACHIEVE)); }

    fs::path SavePath(const std::string& name) const { return root / "save" / name; }
    bool SaveExists(const std::string& name) const { return fs::exists(SavePath(name)); }
    std::string ReadSave(const std::string& name) const {
        std::ifstream in(SavePath(name), std::ios::binary);
        return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    void WriteSave(const std::string& name, const std::string& bytes) const {
        std::ofstream(SavePath(name), std::ios::binary | std::ios::trunc) << bytes;
    }
    // The decoded record of a save file ("" when it is not protected).
    std::string DecodedSave(const std::string& name) const { return unprotect(ReadSave(name)); }
};

}  // namespace playertest
