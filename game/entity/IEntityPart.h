#pragma once
// IEntityPart: one structured piece of the player's state (common, pack, level
// progress, achievements). The player creates its parts, owns them, and frees each
// with Release. A part reads and writes only its own regions of the save record
// (DBContext.h), so the parts may be exported and imported in any order.
class ISL_Object;

class IEntityPart {
public:
    // Keeps owner (returned by GetEntity); non-zero on success.
    virtual int Create(ISL_Object* pOwner, void* pContext, int nLen) = 0;
    // Undoes Create (unsubscribes, stops timers) and frees the part.
    virtual void Release() = 0;
    // Called once the whole player is loaded; non-zero on success.
    virtual int Active(const char* pData, int nLen) = 0;
    virtual ISL_Object* GetEntity() = 0;
    // Reads the part's regions of a whole record (nLen is the record size).
    virtual int OnSetDBContext(const char* pRecord, int nLen) = 0;
    // Writes the part's regions into a zeroed whole record.
    virtual int ExportDBContext(char* pRecord, int nLen) = 0;
    // The first-login values of a brand-new player.
    virtual int OnFirstLogin() = 0;
    // The part type (ePartType).
    virtual int GetType() = 0;

protected:
    virtual ~IEntityPart() = default;
};
