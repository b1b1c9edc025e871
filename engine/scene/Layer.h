#pragma once
// A full-screen grouping node: a node the size of the visible area, used to
// stack the parts of a scene by z-order. It draws nothing itself.
#include "engine/scene/Node.h"

namespace engine {

class Layer : public Node {
public:
    static Layer* create();
    bool init() override;

protected:
    Layer() = default;
};

}  // namespace engine
