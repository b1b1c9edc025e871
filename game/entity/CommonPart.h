#pragma once
// CCommonPart: the common part of the player (ICommonPart). It owns no saved data;
// what it decides goes into player properties:
//  - OnFirstLogin (a brand-new player): first-login day and time, level 1;
//  - at EVENT_PLAYER_LOGIN: a new seven-day window once the last has ended, and
//    the daily reset of the activity tasks (through the achievement part) once
//    per day number;
//  - a 10 s repeating timer and the background / foreground hooks (which do
//    nothing yet), and the current scene.
// Active subscribes the four events and sets the timer; Release undoes both and
// drops the part's reference. RequestHttp asks the configured address
// ("SERVER_IP_TIME" in "config.ini") for the network time; the pending request
// holds a reference, so its answer may arrive after Release (it is then ignored).
// Handlers run on the main thread; login handling writes properties, whose
// change notices may re-enter.
#include <cstdint>
#include <string>

#include "game/core/IEventExecuteSink.h"
#include "game/core/TimerHandler.h"
#include "game/entity/ICommonPart.h"

class ISL_Object;

namespace engine {
class HttpClient;
class HttpResponse;
}  // namespace engine

class CCommonPart : public ICommonPart, public TimerHandler, public IEventExecuteSink {
public:
    static constexpr unsigned int TIMER_BANNER = 1;
    static constexpr unsigned int TIMER_BANNER_INTERVAL = 10000;  // ms

    CCommonPart() = default;

    int GetRevivePowerTime() override { return static_cast<int>(m_nSecondStamp - m_nFirstStamp); }
    int GetNetTime() override { return m_nNetTime; }
    void SetCurScene(eComSeneType scene) override { m_eCurScene = scene; }
    eComSeneType GetCurScene() override { return m_eCurScene; }

    int Create(ISL_Object* pOwner, void* pContext, int nLen) override;
    void Release() override;
    int Active(const char* pData, int nLen) override;
    ISL_Object* GetEntity() override { return m_pOwner; }
    int OnSetDBContext(const char* /*pRecord*/, int /*nLen*/) override { return 1; }
    int ExportDBContext(char* /*pRecord*/, int /*nLen*/) override { return 1; }
    int OnFirstLogin() override;
    int GetType() override { return 1; }

    void OnTimer(unsigned int id) override;
    void OnExecute(unsigned short wEventID, unsigned char bSrcType, unsigned int dwSrcID, char* pData,
                   int nLen) override;

    // The login bookkeeping of one application start (see the header comment).
    void OnPlayLogin();

    // Sends the network-time request; false (nothing sent) when no address is
    // configured or the part was released.
    bool RequestHttp();
    // Takes the network time from a successful answer whose body holds ten decimal
    // digits of seconds from position 2; anything else changes nothing.
    void onHttpRequestCompleted(engine::HttpClient* client, engine::HttpResponse* response);

    // Timer ticks counted since Active (the timer and Active each count one).
    int GetBannerTicks() const { return m_nBannerTicks; }

private:
    ~CCommonPart() override = default;
    void OnEnterBackground() {}
    void OnEnterForeground() {}

    ISL_Object* m_pOwner = nullptr;
    eComSeneType m_eCurScene = COMSENE_NONE;
    int m_nNetTime = 0;
    int64_t m_nFirstStamp = 0;
    int64_t m_nSecondStamp = 0;
    int m_nBannerTicks = 0;
    bool m_bReleased = false;
};
