#pragma once
// ICommonPart: the player's time keeping (part type 1, in the unit's slot): the
// first-login stamps, the weekly window and the daily reset of the activity
// tasks at login, and which scene is current. It is reference counted (an engine
// Ref) as well as a part, so that a network-time answer arriving after the part
// was released still finds a live object; the player holds the IEntityPart side.
#include "engine/base/Ref.h"
#include "game/entity/IEntityPart.h"

// The scene the player is in; the play layout sets COMSENE_FIGHT when it shows.
enum eComSeneType {
    COMSENE_NONE = 0,
    COMSENE_FIGHT = 1,
};

class ICommonPart : public engine::Ref, public IEntityPart {
public:
    ~ICommonPart() override = default;
    // Difference of the two first-login stamps, in seconds.
    virtual int GetRevivePowerTime() = 0;
    // Day number of the last network-time answer, 0 until one arrived.
    virtual int GetNetTime() = 0;
    virtual void SetCurScene(eComSeneType scene) = 0;
    virtual eComSeneType GetCurScene() = 0;
};
