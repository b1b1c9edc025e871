#pragma once
// TSL_Object<Base>: the object level of every game entity. It keeps the object
// type, the entity id handed out by the entity system and numeric properties 0
// and 1, and it routes property ids to their holders through PropHolder, which
// each level of the tree extends with its own ids.
//
// The object level has one part slot, which it never fills: AddPart only asks the
// part its type. SetNumProp, AddNumProp and Save stay abstract: the most derived
// class decides how changes are announced and where the record goes.
// Release removes the object from the entity system and frees it; main thread only.
#include <cstdint>

#include "game/entity/DBContext.h"
#include "game/entity/EntitySystem.h"
#include "game/entity/IEntityPart.h"
#include "game/entity/Inte.h"

template <class Base>
class TSL_Object : public Base {
public:
    TSL_Object() = default;
    TSL_Object(const TSL_Object&) = delete;
    TSL_Object& operator=(const TSL_Object&) = delete;

    // The base step of creation: a new entity id, and a place in the entity map.
    int Create(void* /*pContext*/, int /*nLen*/) override {
        if (IEntitySystem* entities = CEntitySystem::Instance()) {
            m_llUID = entities->GenerateUID();
            entities->InsertEntity(this);
        }
        return 1;
    }

    void Release() override {
        if (IEntitySystem* entities = CEntitySystem::Instance()) entities->RemoveEntity(this);
        delete this;
    }

    int OnSetDBContext(const char* pRecord, int nLen) override {
        if (!pRecord || nLen < dbcontext::RECORD_SIZE) return 0;
        for (int i = 0; i < 2; ++i)
            m_objectProps[i].SetNum(dbcontext::readInt32(pRecord, dbcontext::OBJECT_PROPS_OFFSET + 4 * i));
        return 1;
    }

    int ExportDBContext(char* pRecord, int nLen) override {
        if (!pRecord || nLen < dbcontext::RECORD_SIZE) return 0;
        for (int i = 0; i < 2; ++i)
            dbcontext::writeInt32(pRecord, dbcontext::OBJECT_PROPS_OFFSET + 4 * i, m_objectProps[i].GetNum());
        return 1;
    }

    int GetType() override { return m_nObjectType; }
    long long GetUID() override { return m_llUID; }
    IEntityPart* GetPart(unsigned long /*type*/) override { return nullptr; }

    int GetNumProp(int id) override {
        const inte* holder = PropHolder(id);
        return holder ? holder->GetNum() : 0;
    }

    int AddPart(IEntityPart* pPart) override {
        if (pPart) pPart->GetType();
        return 0;
    }

    int Active(const char* /*pData*/, int /*nLen*/) override { return 1; }
    void OnFirstLoginInit() override {}

protected:
    ~TSL_Object() override = default;

    // The holder of property id at this level or below, null for an unknown id.
    virtual inte* PropHolder(int id) {
        if (id >= 0 && id < 2) return &m_objectProps[id];
        return nullptr;
    }

    int m_nObjectType = -1;
    long long m_llUID = 0;
    inte m_objectProps[2];
    IEntityPart* m_pObjectPart = nullptr;  // never filled
};
