#pragma once
// The interfaces of the game's objects: ISL_Object (any entity), ISL_Unit and
// ISL_Player (the one local player). Everyone reaches the player as client global
// -> GetEntitySystem() -> GetMainPlayer() and uses GetNumProp / SetNumProp /
// GetPart. Main thread only.
#include <cstdint>
#include <string>

class IEntityPart;

class ISL_Object {
public:
    // Builds the parts and takes an entity id; non-zero on success.
    virtual int Create(void* pContext, int nLen) = 0;
    // Releases the parts, leaves the entity system and frees the object.
    virtual void Release() = 0;
    // Reads a whole save record (nLen = its size); non-zero on success.
    virtual int OnSetDBContext(const char* pRecord, int nLen) = 0;
    // Writes into a zeroed whole save record; non-zero on success.
    virtual int ExportDBContext(char* pRecord, int nLen) = 0;
    virtual int GetType() = 0;
    virtual long long GetUID() = 0;
    // The part of that type (ePartType), or null.
    virtual IEntityPart* GetPart(unsigned long type) = 0;
    // Stores max(value, 0); fires EVENT_PROP_CHANGED when sync is set and the value
    // changed. 0 (nothing changed) for an id outside 0..29.
    virtual int SetNumProp(int id, int value, bool sync) = 0;
    virtual int AddNumProp(int id, int delta, bool sync) = 0;
    // The value, 0 for an id outside 0..29.
    virtual int GetNumProp(int id) = 0;
    // Writes the save record; non-zero when the record was made.
    virtual int Save() = 0;
    virtual int AddPart(IEntityPart* pPart) = 0;
    virtual int Active(const char* pData, int nLen) = 0;
    virtual void OnFirstLoginInit() = 0;
    // The first-login time (property 14) in wall-clock seconds, 64-bit so that
    // times past 2038 stay whole; the player keeps it as unsigned 32-bit (to
    // 2106) and clamps what it is given. By default the property itself.
    virtual int64_t GetFirstLoginTime() { return GetNumProp(14); }
    virtual void SetFirstLoginTime(int64_t seconds, bool sync) {
        SetNumProp(14, seconds < 0 ? 0 : seconds > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<int>(seconds), sync);
    }
    virtual ~ISL_Object() = default;
};

class ISL_Unit : public ISL_Object {};

class ISL_Player : public ISL_Unit {
public:
    // The source type of the player's events (2).
    virtual int GetEventSrc() = 0;
    // Stores name and reads the save record; non-zero when a record was applied.
    virtual int Load(std::string name) = 0;
};
