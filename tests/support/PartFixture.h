#pragma once
// Test fixture for one player part tested on its own: a fresh temporary folder per
// test (with a "save" folder as the writable folder), the data folder the part
// reads its tables from (the temporary folder itself, empty, unless a test names
// one), and the tools' registry of services and tables around each test. The
// registry of the tools builds no game scene, so nothing of the engine's scene
// graph outlives a test. The part's owner is a stub that answers only what the
// parts ask of it: the current level and the pack.
#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <string>
#include <utility>

#include "engine/res/FileUtils.h"
#include "game/app/ClientGlobal.h"
#include "game/app/SearchPaths.h"
#include "game/entity/EntityDefine.h"
#include "game/entity/IEntityPart.h"
#include "game/entity/ISL_Object.h"

namespace parttest {

namespace fs = std::filesystem;

// unique_ptr deleter for the game's objects, which free themselves in Release.
struct Releaser {
    template <class T>
    void operator()(T* p) const { p->Release(); }
};

// The owner a part sees: property PROP_CUR_LEVEL reads curLevel, GetPart(PART_PACK)
// gives pack; everything else is neutral and changes nothing.
class FakeOwner : public ISL_Object {
public:
    int curLevel = 0;
    IEntityPart* pack = nullptr;

    int Create(void*, int) override { return 1; }
    void Release() override {}
    int OnSetDBContext(const char*, int) override { return 1; }
    int ExportDBContext(char*, int) override { return 1; }
    int GetType() override { return 1; }
    long long GetUID() override { return 7; }
    IEntityPart* GetPart(unsigned long type) override { return type == PART_PACK ? pack : nullptr; }
    int SetNumProp(int, int, bool) override { return 0; }
    int AddNumProp(int, int, bool) override { return 0; }
    int GetNumProp(int id) override { return id == PROP_CUR_LEVEL ? curLevel : 0; }
    int Save() override { return 1; }
    int AddPart(IEntityPart*) override { return 0; }
    int Active(const char*, int) override { return 1; }
    void OnFirstLoginInit() override {}
};

class PartFixture : public ::testing::Test {
protected:
    // dataDir: the folder of the tables; empty = the test's own (empty) folder.
    explicit PartFixture(std::string dataDir = "") : m_dataDir(std::move(dataDir)) {}

    fs::path root;
    FakeOwner owner;

    // Derived fixtures call this first and stop when it failed (HasFatalFailure).
    void SetUp() override {
        root = fs::temp_directory_path() / ("wordlink-part-" + std::to_string(::getpid()) + "-" +
                                            ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(root);
        fs::create_directories(root / "save");
        engine::FileUtils::getInstance().reset();
        UseGameResources(m_dataDir.empty() ? root.string() : m_dataDir);
        engine::FileUtils::getInstance().setWritablePath((root / "save").string() + "/");
        ASSERT_NE(CreateClientGlobalForTools(), nullptr);
    }
    // Derived fixtures release their parts and spies before calling this.
    void TearDown() override {
        DestroyClientGlobal();
        engine::FileUtils::getInstance().reset();
        fs::remove_all(root);
    }

private:
    std::string m_dataDir;
};

}  // namespace parttest
