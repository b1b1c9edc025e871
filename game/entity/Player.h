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
#include <cstdint>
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
    // record is on disk (callers may ignore it: the next save tries again). A
    // failure is said once for each new reason: an error line in the engine log
    // and EVENT_SAVE_FAILED with the reason; a success ends the run of failures.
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

    // The first-login time (PROP_FIRST_LOGIN_TIME) in wall-clock seconds, as wide
    // as the record keeps it: 0 to 4294967295 (early 2106). The property itself
    // reads at most 2147483647; readers of this time use these instead.
    int64_t GetFirstLoginTime() override;
    // Stores seconds clamped to that range; fires EVENT_PROP_CHANGED (with the
    // property's 32-bit view) when sync is set and the time changed.
    void SetFirstLoginTime(int64_t seconds, bool sync) override;
    // Why the last save failed ("" after a success or before any save).
    const std::string& GetLastSaveError() const { return m_strLastSaveError; }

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
    // Writes a built record; on failure says why (once per reason) and returns false.
    bool WriteRecord(std::vector<char>& record);
    void ReportSaveFailure(const std::string& reason);

    std::string m_strName;
    std::string m_strSaveBlocked;    // set when a start found a file it must not replace
    std::string m_strLastSaveError;  // the reason last said, "" after a success
    inte m_playerProps[PROP_COUNT - FIRST_PLAYER_PROP];
    IEntityPart* m_pParts[PLAYER_PART_SLOTS] = {};
};
