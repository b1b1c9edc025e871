/*
 * Builds the local player from its parts, routes property and part requests to the player's own
 * slots or to the unit level below, and carries the whole state through one save record. Saving
 * zeroes a record, lets the player, its parts and the base levels fill their regions, then writes
 * it; loading hands a record to the same levels in the same order. Create must have succeeded
 * before Load or Save, since only attached parts take part in either. A blocked or failed write
 * goes through one reporting path that stays quiet while the reason is unchanged.
 */
#include "game/entity/Player.h"

#include <climits>
#include <cstdint>
#include <vector>

#include "engine/base/Log.h"
#include "game/app/IClientGlobal.h"
#include "game/core/IEventEngine.h"
#include "game/entity/AchievePart.h"
#include "game/entity/CommonPart.h"
#include "game/entity/LevelPart.h"
#include "game/entity/PackPart.h"
#include "game/entity/PlayerRecord.h"
#include "game/script/TimerUtil.h"

CPlayer::CPlayer() { m_nObjectType = 1; }

// Takes over the part: on either failure it is released here, so the caller must not touch it
// after a false return.
bool CPlayer::AttachPart(IEntityPart* part, void* pContext, int nLen) {
    if (!part->Create(this, pContext, nLen)) {
        part->Release();
        return false;
    }
    if (!AddPart(part)) {
        part->Release();
        return false;
    }
    return true;
}

int CPlayer::Create(void* pContext, int nLen) {
    if (!AttachPart(new CPackPart(), pContext, nLen)) return 0;
    if (!AttachPart(new CCommonPart(), pContext, nLen)) return 0;
    if (!AttachPart(new CLevelPart(), pContext, nLen)) return 0;
    if (!AttachPart(new CAchievePart(), pContext, nLen)) return 0;
    // Parts attached before a failure stay in their slots, where Release finds them.
    return TSL_Unit<ISL_Player>::Create(pContext, nLen);
}

void CPlayer::Release() {
    for (IEntityPart*& slot : m_pParts) {
        IEntityPart* part = slot;
        // The slot is emptied before the part goes, so a GetPart call made during the release gets
        // null and not a dying part.
        slot = nullptr;
        if (part) part->Release();
    }
    // Must stay last: the base call frees this object, and no member may be used after it.
    TSL_Unit<ISL_Player>::Release();
}

inte* CPlayer::PropHolder(int id) {
    // Properties 4 to 29 map to holders 0 to 25, so property 14 is holder 10; lower and invalid
    // ids are left to the base levels.
    if (id >= FIRST_PLAYER_PROP && id < PROP_COUNT) return &m_playerProps[id - FIRST_PLAYER_PROP];
    return TSL_Unit<ISL_Player>::PropHolder(id);
}

int CPlayer::SetNumProp(int id, int value, bool sync) {
    inte* holder = PropHolder(id);
    if (!holder) return 0;
    const int oldValue = holder->GetNum();
    holder->SetNum(value);
    // The notice carries what was stored (a negative write stores 0).
    SyncPropUpdate(id, oldValue, holder->GetNum(), sync);
    return 1;
}

int CPlayer::AddNumProp(int id, int delta, bool sync) {
    inte* holder = PropHolder(id);
    if (!holder) return 0;
    const int oldValue = holder->GetNum();
    // Summed in 64 bits so the addition cannot overflow before clamping: 2147483000 + 1000 is
    // stored as 2147483647, and 5 - 8 as 0.
    int64_t sum = static_cast<int64_t>(oldValue) + delta;
    if (sum > INT_MAX) sum = INT_MAX;
    holder->SetNum(sum < 0 ? 0 : static_cast<int>(sum));
    SyncPropUpdate(id, oldValue, holder->GetNum(), sync);
    return 1;
}

// Callers store the value first, so subscribers already read the new one. The payload is three
// int32 values: id, old value, new value.
void CPlayer::SyncPropUpdate(int id, int oldValue, int newValue, bool sync) {
    if (!sync || id < 0 || id >= PROP_COUNT || oldValue == newValue) return;
    IClientGlobal* global = GetClientGlobal();
    IEventEngine* events = global ? global->GetEventEngine() : nullptr;
    if (!events) return;
    char payload[12];
    dbcontext::writeInt32(payload, 0, id);
    dbcontext::writeInt32(payload, 4, oldValue);
    dbcontext::writeInt32(payload, 8, newValue);
    events->FireExecute(EVENT_PROP_CHANGED, SOURCE_TYPE_GAME, static_cast<unsigned int>(GetUID()), payload,
                        sizeof(payload));
}

IEntityPart* CPlayer::GetPart(unsigned long type) {
    if (type >= FIRST_PLAYER_PART && type < FIRST_PLAYER_PART + PLAYER_PART_SLOTS)
        return m_pParts[type - FIRST_PLAYER_PART];
    return TSL_Unit<ISL_Player>::GetPart(type);
}

int CPlayer::AddPart(IEntityPart* pPart) {
    if (!pPart) return 0;
    const int type = pPart->GetType();
    // The common part's type lies outside the player slots, so it is passed on before the range
    // check could refuse it.
    if (type == PART_COMMON) return TSL_Unit<ISL_Player>::AddPart(pPart);
    if (type < FIRST_PLAYER_PART || type >= FIRST_PLAYER_PART + PLAYER_PART_SLOTS) return 0;
    IEntityPart*& slot = m_pParts[type - FIRST_PLAYER_PART];
    // An occupied slot is never replaced; on a 0 return the part still belongs to the caller.
    if (slot) return 0;
    slot = pPart;
    return 1;
}

int CPlayer::Active(const char* pData, int nLen) {
    for (IEntityPart* part : m_pParts) {
        // The first part that refuses stops the activation, and the later parts and the base
        // levels are not activated.
        if (part && !part->Active(pData, nLen)) return 0;
    }
    return TSL_Unit<ISL_Player>::Active(pData, nLen);
}

void CPlayer::OnFirstLoginInit() {
    for (IEntityPart* part : m_pParts) {
        if (part) part->OnFirstLogin();
    }
    TSL_Unit<ISL_Player>::OnFirstLoginInit();
    SetNumProp(PROP_FIRST_LOGIN_DAY, CTimerUtil::GetDaysSince1900(), true);
}

int64_t CPlayer::GetFirstLoginTime() {
    // Read unsigned, because GetNum would cap a time past 2147483647.
    return m_playerProps[PROP_FIRST_LOGIN_TIME - FIRST_PLAYER_PROP].GetUnsigned();
}

void CPlayer::SetFirstLoginTime(int64_t seconds, bool sync) {
    inte& holder = m_playerProps[PROP_FIRST_LOGIN_TIME - FIRST_PLAYER_PROP];
    const int oldValue = holder.GetNum();
    const uint32_t oldTime = holder.GetUnsigned();
    // Clamped to what the record can hold: -5 becomes 0, and 5000000000 becomes 4294967295.
    const uint32_t time = seconds < 0 ? 0u : seconds > 0xFFFFFFFFLL ? 0xFFFFFFFFu : static_cast<uint32_t>(seconds);
    holder.SetUnsigned(time);
    if (time != oldTime) SyncPropUpdate(PROP_FIRST_LOGIN_TIME, oldValue, holder.GetNum(), sync);
}

int CPlayer::ExportDBContext(char* pRecord, int nLen) {
    if (!pRecord || nLen < dbcontext::RECORD_SIZE) return 0;
    for (int id = FIRST_PLAYER_PROP; id < PROP_COUNT; ++id)
        dbcontext::writeInt32(pRecord, dbcontext::PLAYER_PROPS_OFFSET + 4 * (id - FIRST_PLAYER_PROP),
                              m_playerProps[id - FIRST_PLAYER_PROP].GetNum());
    // The loop above wrote this property through the capped GetNum; here the full unsigned time is
    // written, so times past 2147483647 survive a restart.
    dbcontext::writeUInt32(pRecord, dbcontext::FIRST_LOGIN_TIME_OFFSET,
                           m_playerProps[PROP_FIRST_LOGIN_TIME - FIRST_PLAYER_PROP].GetUnsigned());
    for (IEntityPart* part : m_pParts) {
        if (part && !part->ExportDBContext(pRecord, nLen)) return 0;
    }
    return TSL_Unit<ISL_Player>::ExportDBContext(pRecord, nLen);
}

int CPlayer::OnSetDBContext(const char* pRecord, int nLen) {
    if (!pRecord || nLen < dbcontext::RECORD_SIZE) return 0;
    for (int id = FIRST_PLAYER_PROP; id < PROP_COUNT; ++id)
        m_playerProps[id - FIRST_PLAYER_PROP].SetNum(
            dbcontext::readInt32(pRecord, dbcontext::PLAYER_PROPS_OFFSET + 4 * (id - FIRST_PLAYER_PROP)));
    // Has to follow the loop, which also sets this holder, but through SetNum; the full unsigned
    // time must be the value that remains.
    m_playerProps[PROP_FIRST_LOGIN_TIME - FIRST_PLAYER_PROP].SetUnsigned(
        dbcontext::readUInt32(pRecord, dbcontext::FIRST_LOGIN_TIME_OFFSET));
    for (IEntityPart* part : m_pParts) {
        if (part && !part->OnSetDBContext(pRecord, nLen)) return 0;
    }
    return TSL_Unit<ISL_Player>::OnSetDBContext(pRecord, nLen);
}

bool CPlayer::BuildRecord(std::vector<char>& record) {
    // The zero fill is needed even for a reused vector: the level part ORs its packed states into
    // existing bytes, and a zero level or goods id marks an empty entry.
    record.assign(dbcontext::RECORD_SIZE, 0);
    if (!ExportDBContext(record.data(), dbcontext::RECORD_SIZE)) return false;
    dbcontext::writeInt32(record.data(), dbcontext::VERSION_OFFSET, dbcontext::VERSION);
    return true;
}

void CPlayer::ReportSaveFailure(const std::string& reason) {
    if (reason == m_strLastSaveError) return;  // said once
    // Stored before the event fires, so a subscriber that saves again and fails for the same
    // reason returns above and does not report in a loop.
    m_strLastSaveError = reason;
    engine::logMessage(engine::LogLevel::Error, "progress cannot be saved: " + reason);
    IClientGlobal* global = GetClientGlobal();
    IEventEngine* events = global ? global->GetEventEngine() : nullptr;
    if (!events) return;
    std::string payload = reason;
    events->FireExecute(EVENT_SAVE_FAILED, SOURCE_TYPE_SYSTEM, 0, &payload[0], static_cast<int>(payload.size()));
}

bool CPlayer::WriteRecord(std::vector<char>& record) {
    // A block found by Load counts as an error in advance, so Write is not even called and the
    // file on disk stays untouched.
    std::string error = m_strSaveBlocked;
    if (error.empty() && CPlayerRecord::Write(record, error)) {
        // Forgetting the reason lets the same failure be reported again if it returns after a good
        // save.
        m_strLastSaveError.clear();
        return true;
    }
    ReportSaveFailure(error);
    return false;
}

int CPlayer::Save() {
    std::vector<char> record;
    if (!BuildRecord(record)) {
        ReportSaveFailure("the record could not be made");
        return 0;
    }
    return WriteRecord(record) ? 1 : 0;
}

int CPlayer::Load(std::string name) {
    m_strName = std::move(name);
    std::vector<char> record;
    CPlayerRecord::sReadReport report;
    CPlayerRecord::Read(record, report);
    for (const std::string& problem : report.problems) engine::logMessage(engine::LogLevel::Warning, problem);
    // Set anew on each load, so an earlier block does not outlast a clean read. While it is set
    // the game runs on, but each Save returns 0.
    m_strSaveBlocked = report.bSaveBlocked ? report.strBlockReason : std::string();
    if (!m_strSaveBlocked.empty()) ReportSaveFailure(m_strSaveBlocked);
    if (report.source != CPlayerRecord::FROM_NONE)
        return OnSetDBContext(record.data(), static_cast<int>(record.size()));
    // A brand-new player (or one whose files were all damaged and set aside): the
    // first-login values, written at once, and then taken back from that very
    // record, as a restart would read it. A failed write is said, and the player
    // starts all the same.
    OnFirstLoginInit();
    if (!BuildRecord(record)) return 0;
    // When saving is blocked this fails with the reason already reported above, so nothing is said
    // twice.
    WriteRecord(record);
    return OnSetDBContext(record.data(), dbcontext::RECORD_SIZE);
}
