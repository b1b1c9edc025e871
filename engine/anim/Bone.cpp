/*
 * Makes named, autoreleased bones; a caller keeping one must retain it.
 */
#include "engine/anim/Bone.h"

namespace engine {

Bone* Bone::create(const std::string& name) {
    Bone* bone = new Bone();
    bone->init();
    bone->setName(name);
    bone->autorelease();
    return bone;
}

}  // namespace engine
