#pragma once
// CPlayer: the one local player. Over the object and unit levels it keeps
// numeric properties 4 to 29, its name and the part slots of types 2 to 5
// (pack, an always empty slot 3, level progress, achievements); the common part
// sits in the unit's slot. Every property lives in a masked holder (inte).
//
// Owns its parts: Create builds them (pack, common, level, achievements), Release
// frees them (player slots in type order, then the common part) and then the
// player. Save and Load move the whole state through the save record
// (PlayerRecord.h). SetNumProp / AddNumProp announce a change with
// EVENT_PROP_CHANGED (source id = the low 32 bits of the entity id), whose
// subscribers may re-enter and read or write properties. Main thread only.
#include <string>
#include <vector>

#include "game/entity/ISL_Object.h"
#include "game/entity/TSL_Unit.h"

class CPlayer : public TSL_Unit<ISL_Player> {
public:
    CPlayer();

    int Create(void* pContext, int nLen) override;
    void Release() override;
    // Imports properties 4..29 (negative values as 0), the parts of types 2..5,
    // then the unit and object levels. 0 for a null or short record, or when a
    // part refuses its regions.
    int OnSetDBContext(const char* pRecord, int nLen) override;
    // Fills a zeroed record; 0 (record unusable) when a part fails its export.
    int ExportDBContext(char* pRecord, int nLen) override;
    IEntityPart* GetPart(unsigned long type) override;
    int SetNumProp(int id, int value, bool sync) override;
    // old + delta, saturating at 2147483647; never below 0.
    int AddNumProp(int id, int delta, bool sync) override;
    // Exports the whole record and writes it crash-safely; 1 only when the new
    // record is on disk (callers may ignore it: the next save tries again).
    int Save() override;
    int AddPart(IEntityPart* pPart) override;
    int Active(const char* pData, int nLen) override;
    void OnFirstLoginInit() override;
    int GetEventSrc() override { return 2; }
    // Stores name, then starts from the saved record, from its backup, or as a new
    // player (written at once; the player starts even when that write fails, as
    // a storage problem must not keep the game from starting). See
    // CPlayerRecord::Read for damaged files.
    int Load(std::string name) override;

    const std::string& GetName() const { return m_strName; }

protected:
    ~CPlayer() override = default;
    inte* PropHolder(int id) override;

private:
    static constexpr int FIRST_PLAYER_PROP = 4;
    static constexpr int FIRST_PLAYER_PART = 2;
    static constexpr int PLAYER_PART_SLOTS = 4;  // types 2, 3, 4, 5

    // Fires EVENT_PROP_CHANGED when asked to and the value changed.
    void SyncPropUpdate(int id, int oldValue, int newValue, bool sync);
    // Constructs one part, creates it and places it; false (part freed) on failure.
    bool AttachPart(IEntityPart* part, void* pContext, int nLen);
    // A zeroed record filled by the export, with the format version; false when
    // the export failed.
    bool BuildRecord(std::vector<char>& record);

    std::string m_strName;
    inte m_playerProps[PROP_COUNT - FIRST_PLAYER_PROP];
    IEntityPart* m_pParts[PLAYER_PART_SLOTS] = {};
};
