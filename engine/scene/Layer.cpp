/*
 * Sizes the node once, in init(), so later changes of the visible size are not followed here.
 */
#include "engine/scene/Layer.h"

#include "engine/app/Director.h"

namespace engine {

Layer* Layer::create() {
    Layer* layer = new Layer();
    if (!layer->init()) {
        // Deleted directly: no autorelease pool holds it yet.
        delete layer;
        return nullptr;
    }
    layer->autorelease();
    return layer;
}

bool Layer::init() {
    if (!Node::init()) return false;
    setContentSize(Director::getInstance().getVisibleSize());
    return true;
}

}  // namespace engine
