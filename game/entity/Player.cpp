#include "game/entity/Player.h"

#include <climits>
#include <cstdint>
#include <vector>

#include "game/app/IClientGlobal.h"
#include "game/core/IEventEngine.h"
#include "game/entity/AchievePart.h"
#include "game/entity/CommonPart.h"
#include "game/entity/LevelPart.h"
#include "game/entity/PackPart.h"
#include "game/entity/PlayerRecord.h"
#include "game/script/TimerUtil.h"

CPlayer::CPlayer() { m_nObjectType = 1; }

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
    return TSL_Unit<ISL_Player>::Create(pContext, nLen);
}

void CPlayer::Release() {
    for (IEntityPart*& slot : m_pParts) {
        IEntityPart* part = slot;
        slot = nullptr;
        if (part) part->Release();
    }
    TSL_Unit<ISL_Player>::Release();
}

inte* CPlayer::PropHolder(int id) {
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
    int64_t sum = static_cast<int64_t>(oldValue) + delta;
    if (sum > INT_MAX) sum = INT_MAX;
    holder->SetNum(sum < 0 ? 0 : static_cast<int>(sum));
    SyncPropUpdate(id, oldValue, holder->GetNum(), sync);
    return 1;
}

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
    if (type == PART_COMMON) return TSL_Unit<ISL_Player>::AddPart(pPart);
    if (type < FIRST_PLAYER_PART || type >= FIRST_PLAYER_PART + PLAYER_PART_SLOTS) return 0;
    IEntityPart*& slot = m_pParts[type - FIRST_PLAYER_PART];
    if (slot) return 0;
    slot = pPart;
    return 1;
}

int CPlayer::Active(const char* pData, int nLen) {
    for (IEntityPart* part : m_pParts) {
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

int CPlayer::ExportDBContext(char* pRecord, int nLen) {
    if (!pRecord || nLen < dbcontext::RECORD_SIZE) return 0;
    for (int id = FIRST_PLAYER_PROP; id < PROP_COUNT; ++id)
        dbcontext::writeInt32(pRecord, dbcontext::PLAYER_PROPS_OFFSET + 4 * (id - FIRST_PLAYER_PROP),
                              m_playerProps[id - FIRST_PLAYER_PROP].GetNum());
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
    for (IEntityPart* part : m_pParts) {
        if (part && !part->OnSetDBContext(pRecord, nLen)) return 0;
    }
    return TSL_Unit<ISL_Player>::OnSetDBContext(pRecord, nLen);
}

bool CPlayer::BuildRecord(std::vector<char>& record) {
    record.assign(dbcontext::RECORD_SIZE, 0);
    if (!ExportDBContext(record.data(), dbcontext::RECORD_SIZE)) return false;
    dbcontext::writeInt32(record.data(), dbcontext::VERSION_OFFSET, dbcontext::VERSION);
    return true;
}

int CPlayer::Save() {
    std::vector<char> record;
    if (!BuildRecord(record)) return 0;
    return CPlayerRecord::Write(record.data(), dbcontext::RECORD_SIZE) ? 1 : 0;
}

int CPlayer::Load(std::string name) {
    m_strName = std::move(name);
    std::vector<char> record;
    if (CPlayerRecord::Read(record) != CPlayerRecord::FROM_NONE)
        return OnSetDBContext(record.data(), static_cast<int>(record.size()));
    // A brand-new player (or one whose files were all damaged and set aside): the
    // first-login values, written at once, and then taken back from that very
    // record, as a restart would read it.
    OnFirstLoginInit();
    if (!BuildRecord(record)) return 0;
    CPlayerRecord::Write(record.data(), dbcontext::RECORD_SIZE);
    return OnSetDBContext(record.data(), dbcontext::RECORD_SIZE);
}
