#include "engine/base/Ref.h"

#include <algorithm>

namespace engine {

namespace {
// Never destroyed: pools and objects may still be released during static
// destruction, and the leak checker must still see the process-wide pool
// through it at exit.
std::vector<AutoreleasePool*>& poolStack() {
    static auto* stack = new std::vector<AutoreleasePool*>();
    return *stack;
}
}  // namespace

Ref::~Ref() = default;

void Ref::release() {
    assert(refCount_ > 0);
    if (--refCount_ == 0) delete this;
}

Ref* Ref::autorelease() {
    AutoreleasePool::current().add(this);
    return this;
}

AutoreleasePool::AutoreleasePool() { poolStack().push_back(this); }

AutoreleasePool::~AutoreleasePool() {
    drain();
    auto& stack = poolStack();
    stack.erase(std::remove(stack.begin(), stack.end(), this), stack.end());
}

void AutoreleasePool::drain() {
    // Swap first: releasing may delete objects whose destructors autorelease others.
    std::vector<Ref*> held;
    held.swap(objects_);
    for (Ref* object : held) object->release();
}

bool AutoreleasePool::contains(const Ref* object) const {
    return std::find(objects_.begin(), objects_.end(), object) != objects_.end();
}

AutoreleasePool& AutoreleasePool::current() {
    auto& stack = poolStack();
    if (stack.empty()) {
        // The process-wide pool pushes itself and is never destroyed; it stays
        // reachable through the stack.
        new AutoreleasePool();
    }
    return *stack.back();
}

}  // namespace engine
