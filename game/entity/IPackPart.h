#pragma once
// IPackPart: the player's inventory (part type PART_PACK): two goods containers,
// CONTAINER_MAIN with the coin balance (GOODS_COIN) and CONTAINER_BONUS with one
// record per found bonus word not yet paid out. Reached as player ->
// GetPart(PART_PACK); the containers belong to the part.
#include "game/entity/EntityDefine.h"
#include "game/entity/IEntityPart.h"

class IContainer;

class IPackPart : public IEntityPart {
public:
    // The container of that type, null for any other type.
    virtual IContainer* GetContainer(eContainerType type) = 0;
};
