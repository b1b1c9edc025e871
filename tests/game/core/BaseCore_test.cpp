/*
 * Checks that the core is reached through GetBaseCore() as one shared object and that its
 * factories hand out working services. The first test releases the core and fetches it again, so
 * the code here calls GetBaseCore() anew in each place instead of keeping a pointer across tests.
 * ExpectFactory puts seven factories through the same checks, and the last test drives an event
 * engine and an audio engine end to end.
 */
#include "game/core/BaseCore.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/RecordingAudioPlayer.h"

#include "game/core/AsynManage.h"
#include "game/core/AudioEngine.h"
#include "game/core/EventEngine.h"
#include "game/core/FrameListener.h"
#include "game/core/TimerAxis.h"
#include "game/core/TrusteeshipEngine.h"
#include "game/script/ScriptLoader.h"

namespace {

TEST(BaseCoreTest, GetBaseCoreReturnsOneSingletonUntilReleased) {
    CBaseCore* core = GetBaseCore();
    ASSERT_NE(core, nullptr);
    EXPECT_EQ(GetBaseCore(), core);
    core->Release();
    // Not compared with the released pointer, since an allocator may hand out the same address
    // again.
    CBaseCore* again = GetBaseCore();
    ASSERT_NE(again, nullptr);
    EXPECT_EQ(GetBaseCore(), again);
}

// Each factory hands out a created service of the right class; the caller owns it.
template <class TService, class TInterface>
void ExpectFactory(bool (CBaseCore::*factory)(TInterface**)) {
    CBaseCore* core = GetBaseCore();
    ASSERT_NE(core, nullptr);
    TInterface* service = nullptr;
    ASSERT_TRUE((core->*factory)(&service));
    ASSERT_NE(service, nullptr);
    EXPECT_NE(dynamic_cast<TService*>(service), nullptr);
    service->Release();
    // A null out pointer has to be answered with false, not written through.
    EXPECT_FALSE((core->*factory)(nullptr));
}

TEST(BaseCoreTest, FactoriesHandOutCreatedServices) {
    ExpectFactory<CEventEngine>(&CBaseCore::CreateEventEngine);
    ExpectFactory<CFrameListener>(&CBaseCore::CreateFrameListener);
    ExpectFactory<TimerAxis>(&CBaseCore::CreateTimerAxis);
    ExpectFactory<CScriptLoader>(&CBaseCore::CreateScriptLoader);
    ExpectFactory<CTrusteeshipEngine>(&CBaseCore::CreateTrusteeshipEngine);
    ExpectFactory<CAsynManage>(&CBaseCore::CreateAsynManage);
    ExpectFactory<CAudioEngine>(&CBaseCore::CreateAudioEngine);
}

TEST(BaseCoreTest, CreatedServicesWorkTogetherAsTheClientDrivesThem) {
    // The event engine built by the core delivers an event; the audio front forwards.
    IEventEngine* events = nullptr;
    ASSERT_TRUE(GetBaseCore()->CreateEventEngine(&events));
    struct Sink : IEventExecuteSink {
        int calls = 0;
        void OnExecute(unsigned short, unsigned char, unsigned int, char*, int) override { ++calls; }
    } sink;
    events->Subscibe(&sink, EVENT_CLIENT_CREATED, SOURCE_TYPE_SYSTEM, 0, "");
    events->FireExecute(EVENT_CLIENT_CREATED, SOURCE_TYPE_SYSTEM, 0, nullptr, 0);
    EXPECT_EQ(sink.calls, 1);
    events->UnSubscibe(&sink, EVENT_CLIENT_CREATED, SOURCE_TYPE_SYSTEM, 0);
    events->Release();

    engine::RecordingAudioPlayer player;
    engine::AudioPlayer::setInstance(&player);
    IAudioEngine* audio = nullptr;
    ASSERT_TRUE(GetBaseCore()->CreateAudioEngine(&audio));
    EXPECT_EQ(audio->GetVolume(), 100);
    // At volume 100 the recorded line shows gain=1, and the false argument appears as loop=0.
    audio->PlayEffect("click.mp3", false);
    EXPECT_EQ(player.log(), (std::vector<std::string>{"playEffect click.mp3 loop=0 pitch=1 pan=0 gain=1"}));
    audio->Release();
    // The player is a local of this test, so the global pointer to it is cleared before the scope
    // ends.
    engine::AudioPlayer::setInstance(nullptr);
}

}  // namespace
