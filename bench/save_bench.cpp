// The player's save against the file work any crash-safe save must do at the least.
//
//  - BM_PlayerSave/<fsync>: CPlayer::Save on the shipped data with a record and its
//    backup in place, as every save after the first finds them: the record built,
//    checked, rotated, protected, written and renamed.
//  - BM_PlainWriteRenameRead/<fsync> (the baseline): the same bytes (the protected
//    file the save leaves) written to a temporary file, renamed over the file and
//    read back, with plain system calls and nothing else.
//  - BM_PlayerLoad: CPlayer::Load from the same folder: the record read, checked
//    and handed to the player's parts.
//  - BM_PlainRead (its baseline): the same file opened and read whole.
//
// <fsync> 1 syncs as a crash-safe save must (the baseline: the file before its
// rename, the folder after it); 0 makes every fsync a no-op through the file
// layer's seam, so the figure shows the work the save does on top of the disk's.
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <stdlib.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <string>

#include "engine/base/Log.h"
#include "engine/res/FileSystem.h"
#include "engine/res/FileUtils.h"
#include "game/app/ClientGlobal.h"
#include "game/app/SearchPaths.h"
#include "game/core/EventDefine.h"
#include "game/core/IEventEngine.h"
#include "game/entity/IEntitySystem.h"
#include "game/entity/ISL_Object.h"

namespace {

// Every fsync succeeds without reaching the disk.
class NoSyncFileSystem : public engine::FileSystem {
public:
    int fsync(int) override { return 0; }
};

// Installs NoSyncFileSystem for its life when asked to.
class SyncChoice {
public:
    explicit SyncChoice(bool sync) : installed_(!sync) {
        if (installed_) previous_ = engine::FileSystem::install(&noSync_);
    }
    ~SyncChoice() {
        if (installed_) engine::FileSystem::install(previous_);
    }
    SyncChoice(const SyncChoice&) = delete;
    SyncChoice& operator=(const SyncChoice&) = delete;

private:
    bool installed_;
    NoSyncFileSystem noSync_;
    engine::FileSystem* previous_ = nullptr;
};

// A fresh save folder and the game's registry on the shipped data, with the main
// player made and logged in (which writes its first record) and saved once more,
// so the record and its backup are both there.
class SaveBed {
public:
    SaveBed() {
        engine::setLogLevel(engine::LogLevel::Error);
        std::string folder = (std::filesystem::temp_directory_path() / "wordlink_save_bench_XXXXXX").string();
        if (!mkdtemp(folder.data())) return;
        folder_ = folder + "/";
        engine::FileUtils::getInstance().setWritablePath(folder_);
        UseGameResources(std::string(WORDLINK_BENCH_RES) + "/");
        if (!CreateClientGlobalForTools()) return;
        IEntitySystem* entities = GetClientGlobal()->GetEntitySystem();
        if (!entities || !entities->CreateMainPlayer()) return;
        GetClientGlobal()->GetEventEngine()->FireExecute(EVENT_PLAYER_LOGIN, SOURCE_TYPE_SYSTEM, 0);
        player_ = entities->GetMainPlayer();
        if (player_ && player_->Save() != 1) player_ = nullptr;
    }
    ~SaveBed() {
        DestroyClientGlobal();
        if (!folder_.empty()) {
            std::error_code ec;
            std::filesystem::remove_all(folder_, ec);
        }
    }
    SaveBed(const SaveBed&) = delete;
    SaveBed& operator=(const SaveBed&) = delete;

    ISL_Player* player() const { return player_; }
    std::string path(const char* name) const { return folder_ + name; }

private:
    std::string folder_;
    ISL_Player* player_ = nullptr;
};

std::string readWhole(const std::string& path) {
    std::string out;
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return out;
    char buffer[16384];
    for (;;) {
        const ssize_t n = ::read(fd, buffer, sizeof buffer);
        if (n <= 0) break;
        out.append(buffer, static_cast<size_t>(n));
    }
    ::close(fd);
    return out;
}

bool writeAll(int fd, const std::string& bytes) {
    size_t done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + done, bytes.size() - done);
        if (n <= 0) return false;
        done += static_cast<size_t>(n);
    }
    return true;
}

void BM_PlayerSave(benchmark::State& state) {
    SaveBed bed;
    if (!bed.player()) {
        state.SkipWithError("the player could not be made and saved");
        return;
    }
    SyncChoice sync(state.range(0) != 0);
    for (auto _ : state) {
        if (bed.player()->Save() != 1) {
            state.SkipWithError("a save failed");
            break;
        }
    }
}

void BM_PlainWriteRenameRead(benchmark::State& state) {
    SaveBed bed;
    const std::string target = bed.path("PlayerData.db");
    const std::string tmp = bed.path("PlayerData.db.tmp");
    const std::string folder = bed.path("");
    const std::string bytes = readWhole(target);
    if (bytes.empty()) {
        state.SkipWithError("no save to copy");
        return;
    }
    const bool sync = state.range(0) != 0;
    for (auto _ : state) {
        const int fd = ::open(tmp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
        bool ok = fd >= 0 && writeAll(fd, bytes) && (!sync || ::fsync(fd) == 0);
        if (fd >= 0 && ::close(fd) != 0) ok = false;
        ok = ok && std::rename(tmp.c_str(), target.c_str()) == 0;
        if (ok && sync) {
            const int dir = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
            ok = dir >= 0 && ::fsync(dir) == 0;
            if (dir >= 0) ::close(dir);
        }
        const std::string back = readWhole(target);
        if (!ok || back.size() != bytes.size()) {
            state.SkipWithError("the plain write failed");
            break;
        }
        benchmark::DoNotOptimize(back.data());
    }
}

void BM_PlayerLoad(benchmark::State& state) {
    SaveBed bed;
    if (!bed.player()) {
        state.SkipWithError("the player could not be made and saved");
        return;
    }
    for (auto _ : state) {
        if (bed.player()->Load("bench") == 0) {
            state.SkipWithError("a load failed");
            break;
        }
    }
}

void BM_PlainRead(benchmark::State& state) {
    SaveBed bed;
    const std::string target = bed.path("PlayerData.db");
    const size_t size = readWhole(target).size();
    if (size == 0) {
        state.SkipWithError("no save to read");
        return;
    }
    for (auto _ : state) {
        const std::string back = readWhole(target);
        if (back.size() != size) {
            state.SkipWithError("the read failed");
            break;
        }
        benchmark::DoNotOptimize(back.data());
    }
}

BENCHMARK(BM_PlayerSave)->Arg(0)->Arg(1);
BENCHMARK(BM_PlainWriteRenameRead)->Arg(0)->Arg(1);
BENCHMARK(BM_PlayerLoad);
BENCHMARK(BM_PlainRead);

}  // namespace
