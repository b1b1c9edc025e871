#pragma once
// TEntityPart<Interface, Type>: what the player's plain parts share. It keeps the
// owner that Create is given (the part's Create sets m_pOwner), answers GetEntity
// and GetType, has nothing to do once the player is loaded or on a first login
// (such a part's state starts empty), and frees itself on Release. A part with more
// to do at those moments overrides them. Parts are owned by the player, never copied.
class ISL_Object;

template <class Interface, int Type>
class TEntityPart : public Interface {
public:
    TEntityPart() = default;
    TEntityPart(const TEntityPart&) = delete;
    TEntityPart& operator=(const TEntityPart&) = delete;

    void Release() override { delete this; }
    int Active(const char*, int) override { return 1; }
    ISL_Object* GetEntity() override { return m_pOwner; }
    int OnFirstLogin() override { return 1; }
    int GetType() override { return Type; }

protected:
    ~TEntityPart() override = default;

    ISL_Object* m_pOwner = nullptr;
};
