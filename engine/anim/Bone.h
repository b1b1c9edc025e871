#pragma once
// One named part of an armature. Bones carry no picture of their own here (an
// armature shows one picture per movement); they exist so that a frame event
// can say which part it belongs to and so code can find a part by name.
//
// The armature owns its bones as children of itself or of their parent bone.
// Nothing here re-enters.
#include <string>

#include "engine/scene/Node.h"

namespace engine {

class Bone : public Node {
public:
    static Bone* create(const std::string& name);

    // The picture the armature file gave the bone ("" when none).
    const std::string& getDisplayName() const { return display_; }
    void setDisplayName(const std::string& display) { display_ = display; }

protected:
    Bone() = default;

private:
    std::string display_;
};

}  // namespace engine
