#pragma once
// Intrusive reference counting for engine objects (nodes, actions, listeners...).
//
// Ownership rules:
//  - A new object starts with a count of 1, owned by whoever constructed it.
//  - The `create()` factories of engine classes hand the object to the current
//    AutoreleasePool, so the caller holds a borrowed pointer that stays valid
//    until the pool is drained (the director drains it at the end of each frame;
//    tests drain it with AutoreleasePool::drainCurrent()).
//  - A container that keeps an object (a parent keeps its children, the action
//    manager its actions) calls retain() and later release().
//  - release() that brings the count to 0 deletes the object.
// RefPtr<T> is the RAII holder for code that keeps an object across frames.
#include <cassert>
#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace engine {

class Ref {
public:
    Ref(const Ref&) = delete;
    Ref& operator=(const Ref&) = delete;
    virtual ~Ref();

    void retain() { assert(refCount_ > 0); ++refCount_; }
    void release();
    // Hands one reference to the current autorelease pool; returns this.
    Ref* autorelease();
    uint32_t getReferenceCount() const { return refCount_; }

protected:
    Ref() = default;

private:
    uint32_t refCount_ = 1;
};

// A stack of pools; objects autoreleased go to the top one. A pool releases
// every object it holds when drained or destroyed.
class AutoreleasePool {
public:
    AutoreleasePool();   // pushes itself as the current pool
    ~AutoreleasePool();  // drains, then pops itself
    AutoreleasePool(const AutoreleasePool&) = delete;
    AutoreleasePool& operator=(const AutoreleasePool&) = delete;

    void add(Ref* object) { objects_.push_back(object); }
    // Releases every held object once. Objects autoreleased while draining are
    // kept for the next drain.
    void drain();
    bool contains(const Ref* object) const;
    size_t size() const { return objects_.size(); }

    // The top pool (a process-wide one exists from first use).
    static AutoreleasePool& current();
    static void drainCurrent() { current().drain(); }

private:
    std::vector<Ref*> objects_;
};

// Holds one reference to a Ref-derived object.
template <class T>
class RefPtr {
public:
    RefPtr() = default;
    RefPtr(T* p) : p_(p) { if (p_) p_->retain(); }  // NOLINT: implicit by design
    RefPtr(const RefPtr& o) : RefPtr(o.p_) {}
    RefPtr(RefPtr&& o) noexcept : p_(std::exchange(o.p_, nullptr)) {}
    ~RefPtr() { if (p_) p_->release(); }
    RefPtr& operator=(RefPtr o) noexcept { std::swap(p_, o.p_); return *this; }

    T* get() const { return p_; }
    T* operator->() const { return p_; }
    T& operator*() const { return *p_; }
    explicit operator bool() const { return p_ != nullptr; }
    void reset() { RefPtr().swap(*this); }
    void swap(RefPtr& o) noexcept { std::swap(p_, o.p_); }

private:
    T* p_ = nullptr;
};

}  // namespace engine
