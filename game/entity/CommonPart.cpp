/*
 * Does the player's bookkeeping at first login and at each login event, and fetches a day number
 * from a server. Active sets the timer and subscribes the events that lead through OnExecute to
 * OnPlayLogin, which compares stored day numbers with today and resets what has run out. Release
 * takes the timer and subscriptions back before it drops the reference. RequestHttp works apart
 * from this: its answer arrives later in onHttpRequestCompleted, which checks m_bReleased first.
 */
#include "game/entity/CommonPart.h"

#include <cstdint>

#include "engine/base/Clock.h"
#include "engine/net/HttpClient.h"
#include "engine/net/HttpRequest.h"
#include "engine/net/HttpResponse.h"
#include "game/app/IClientGlobal.h"
#include "game/core/IEventEngine.h"
#include "game/core/ITimerAxis.h"
#include "game/entity/EntityDefine.h"
#include "game/entity/IAchievePart.h"
#include "game/entity/ISL_Object.h"
#include "game/script/IniReader.h"
#include "game/script/TimerUtil.h"

namespace {

// The repeat count given to SetTimer for the banner timer, which runs until Release kills it.
constexpr unsigned int kForever = 0xFFFFFFFFu;

struct SSubscription {
    unsigned short wEventID;
    unsigned char bSrcType;
    const char* szDesc;
};

// The four events the part hears while active.
const SSubscription kSubscriptions[] = {
    {EVENT_PACK_CHANGED, SOURCE_TYPE_GAME, "玩家背包发生变化"},
    {EVENT_PLAYER_LOGIN, SOURCE_TYPE_SYSTEM, "玩家登录"},
    {EVENT_ENTER_BACKGROUND, SOURCE_TYPE_SYSTEM, "玩家进入后台"},
    {EVENT_ENTER_FOREGROUND, SOURCE_TYPE_SYSTEM, "玩家退出后台"},
};

IEventEngine* eventEngine() {
    IClientGlobal* global = GetClientGlobal();
    return global ? global->GetEventEngine() : nullptr;
}

ITimerAxis* timerAxis() {
    IClientGlobal* global = GetClientGlobal();
    return global ? global->GetTimerAxis() : nullptr;
}

int64_t nowSeconds() {
    engine::WallTime t;
    // A clock that cannot be read yields 0, which OnFirstLogin would then store as the login time.
    if (!engine::Clock::current().now(t)) return 0;
    return t.seconds;
}

}  // namespace

int CCommonPart::Create(ISL_Object* pOwner, void* /*pContext*/, int /*nLen*/) {
    m_pOwner = pOwner;
    return 1;
}

int CCommonPart::OnFirstLogin() {
    // Both stamps take the same value, so GetRevivePowerTime returns 0 from here on.
    m_nFirstStamp = m_nSecondStamp = nowSeconds();
    if (m_pOwner) {
        m_pOwner->SetNumProp(PROP_FIRST_LOGIN_DAY, CTimerUtil::GetDaysSince1900(), true);
        m_pOwner->SetFirstLoginTime(m_nFirstStamp, true);
        m_pOwner->SetNumProp(PROP_CUR_LEVEL, 1, true);
    }
    return 1;
}

int CCommonPart::Active(const char* /*pData*/, int /*nLen*/) {
    if (ITimerAxis* timers = timerAxis()) timers->SetTimer(TIMER_BANNER, TIMER_BANNER_INTERVAL, this, kForever, "");
    if (IEventEngine* events = eventEngine()) {
        for (const SSubscription& s : kSubscriptions) events->Subscibe(this, s.wEventID, s.bSrcType, 0, s.szDesc);
    }
    OnEnterForeground();
    ++m_nBannerTicks;
    return 1;
}

void CCommonPart::Release() {
    // A second call must stop here, or the reference would be dropped twice.
    if (m_bReleased) return;
    m_bReleased = true;
    OnEnterBackground();
    if (ITimerAxis* timers = timerAxis()) timers->KillTimer(TIMER_BANNER, this);
    if (IEventEngine* events = eventEngine()) {
        // Uses the same table as Active, so an event added there is also unsubscribed.
        for (const SSubscription& s : kSubscriptions) events->UnSubscibe(this, s.wEventID, s.bSrcType, 0);
    }
    m_pOwner = nullptr;
    // Comes last because it may destroy the part; no member may be touched after it.
    release();  // a pending network-time request may still hold the part
}

void CCommonPart::OnTimer(unsigned int id) {
    if (id == TIMER_BANNER) ++m_nBannerTicks;
}

void CCommonPart::OnExecute(unsigned short wEventID, unsigned char bSrcType, unsigned int /*dwSrcID*/,
                            char* /*pData*/, int /*nLen*/) {
    // Event numbers are looked at only for the system source, so a game event never reaches the
    // switch.
    if (bSrcType != SOURCE_TYPE_SYSTEM) return;
    switch (wEventID) {
        case EVENT_PLAYER_LOGIN: OnPlayLogin(); break;
        case EVENT_ENTER_BACKGROUND: OnEnterBackground(); break;
        case EVENT_ENTER_FOREGROUND: OnEnterForeground(); break;
        default: break;
    }
}

void CCommonPart::OnPlayLogin() {
    if (!m_pOwner) return;
    const int today = CTimerUtil::GetDaysSince1900();
    // The stored day is the last one of the window. Starting on day 100 stores 106, so days 100 to
    // 106 share a counter and day 107 starts the next window.
    if (m_pOwner->GetNumProp(PROP_WEEK_END_DAY) < today) {
        m_pOwner->SetNumProp(PROP_WEEK_END_DAY, today + 6, true);
        m_pOwner->SetNumProp(PROP_WEEK_COUNTER, 0, true);
    }
    auto* achieve = static_cast<IAchievePart*>(m_pOwner->GetPart(PART_ACHIEVE));
    // Leaves before the reset day is written, so without an achievement part the daily reset stays
    // due for a later login.
    if (!achieve) return;
    if (m_pOwner->GetNumProp(PROP_DAILY_RESET_DAY) < today) {
        // The day is stored before the resets, whose events may run other code; a further login on
        // the same day then skips this block.
        m_pOwner->SetNumProp(PROP_DAILY_RESET_DAY, today, true);
        achieve->CleanAchieveData();
        // Each call fires its own change event, so with the one from CleanAchieveData a daily
        // reset sends six.
        for (int box = 1; box <= 5; ++box) achieve->setHuoyueState(box, HUOYUE_NOT_GOT);
    }
}

bool CCommonPart::RequestHttp() {
    if (m_bReleased) return false;
    IClientGlobal* global = GetClientGlobal();
    CIniReader* config = global ? global->GetIniConfig("config.ini") : nullptr;
    const SDataContent* value = config ? config->GetValue("SYSTEM", "SERVER_IP_TIME") : nullptr;
    const std::string url = value ? value->getText() : "";
    if (url.empty()) return false;
    engine::HttpRequest* request = engine::HttpRequest::create();
    request->setUrl(url);
    request->setRequestType(engine::HttpRequest::Type::GET);
    // The callback's copy of this reference keeps the part alive until the answer has been
    // handled, even if Release has dropped the owner's.
    engine::RefPtr<CCommonPart> self(this);
    request->setResponseCallback(
        [self](engine::HttpClient* client, engine::HttpResponse* response) {
            self->onHttpRequestCompleted(client, response);
        });
    engine::HttpClient::getInstance()->send(request);
    return true;
}

void CCommonPart::onHttpRequestCompleted(engine::HttpClient* /*client*/, engine::HttpResponse* response) {
    if (m_bReleased || !response || !response->isSucceed()) return;
    // The body comes from the network: it must hold the ten digits it promises,
    // and nothing is read past its end.
    constexpr size_t kStart = 2, kDigits = 10;
    const std::string& body = response->getResponseData();
    // The digits sit at positions 2 to 11, so at least 12 bytes are needed; anything after them is
    // ignored.
    if (body.size() < kStart + kDigits) return;
    // Ten digits can reach 9999999999, which does not fit in 32 bits.
    int64_t seconds = 0;
    for (size_t i = kStart; i < kStart + kDigits; ++i) {
        const unsigned char c = static_cast<unsigned char>(body[i]);
        if (c < '0' || c > '9') return;
        seconds = seconds * 10 + (c - '0');
    }
    // Kept as whole days, not seconds: 1700000000 becomes 19675. A body that fails a check above
    // leaves the earlier value in place.
    m_nNetTime = static_cast<int>(seconds / 86400);
}
