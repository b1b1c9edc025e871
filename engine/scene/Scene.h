#pragma once
// The root of a tree the Director shows: a node as large as the visible area
// of the view (design coordinates), with its corner at the design origin.
//
// The Director retains the running scene and enters / exits it (see
// engine/app/Director.h for when). Nothing else special: a scene is a node.
#include "engine/scene/Node.h"

namespace engine {

class Scene : public Node {
public:
    static Scene* create();
    bool init() override;

protected:
    Scene() = default;
};

}  // namespace engine
