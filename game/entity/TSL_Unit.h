#pragma once
// TSL_Unit<Base>: the unit level of a game entity, over TSL_Object. It keeps
// numeric properties 2 and 3 and one part slot that takes the common part (part
// type 1) only. In the record it owns the unit region (properties 2 and 3) and
// hands the common part its turn after the levels above have had theirs.
// Release frees the common part, then leaves through the object level.
#include "game/entity/EntityDefine.h"
#include "game/entity/TSL_Object.h"

template <class Base>
class TSL_Unit : public TSL_Object<Base> {
public:
    void Release() override {
        if (m_pCommonPart) {
            IEntityPart* part = m_pCommonPart;
            m_pCommonPart = nullptr;
            part->Release();
        }
        TSL_Object<Base>::Release();
    }

    int OnSetDBContext(const char* pRecord, int nLen) override {
        if (!pRecord || nLen < dbcontext::RECORD_SIZE) return 0;
        for (int i = 0; i < 2; ++i)
            m_unitProps[i].SetNum(dbcontext::readInt32(pRecord, dbcontext::UNIT_PROPS_OFFSET + 4 * i));
        if (m_pCommonPart && !m_pCommonPart->OnSetDBContext(pRecord, nLen)) return 0;
        return TSL_Object<Base>::OnSetDBContext(pRecord, nLen);
    }

    int ExportDBContext(char* pRecord, int nLen) override {
        if (!pRecord || nLen < dbcontext::RECORD_SIZE) return 0;
        for (int i = 0; i < 2; ++i)
            dbcontext::writeInt32(pRecord, dbcontext::UNIT_PROPS_OFFSET + 4 * i, m_unitProps[i].GetNum());
        if (m_pCommonPart && !m_pCommonPart->ExportDBContext(pRecord, nLen)) return 0;
        return TSL_Object<Base>::ExportDBContext(pRecord, nLen);
    }

    IEntityPart* GetPart(unsigned long type) override {
        if (type == PART_COMMON) return m_pCommonPart;
        return TSL_Object<Base>::GetPart(type);
    }

    // Takes a part of type 1 into the empty unit slot; 0 for anything else.
    int AddPart(IEntityPart* pPart) override {
        if (!pPart) return 0;
        if (pPart->GetType() != PART_COMMON || m_pCommonPart) return 0;
        m_pCommonPart = pPart;
        return 1;
    }

    // The common part's result; 1 without one.
    int Active(const char* pData, int nLen) override {
        return m_pCommonPart ? m_pCommonPart->Active(pData, nLen) : 1;
    }

    void OnFirstLoginInit() override {
        if (m_pCommonPart) m_pCommonPart->OnFirstLogin();
    }

protected:
    ~TSL_Unit() override = default;

    inte* PropHolder(int id) override {
        if (id >= 2 && id < 4) return &m_unitProps[id - 2];
        return TSL_Object<Base>::PropHolder(id);
    }

    inte m_unitProps[2];
    IEntityPart* m_pCommonPart = nullptr;
};
