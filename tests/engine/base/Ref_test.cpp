/*
 * Follows reference counts through manual retain and release, autorelease pools and RefPtr, using
 * an object that reports its own deletion. A new object starts with one reference, which must be
 * given up by release or handed to a pool by autorelease.
 */
#include "engine/base/Ref.h"

#include <gtest/gtest.h>

namespace {

struct Probe : engine::Ref {
    // The counter belongs to the test, so it can still be read after the probe is gone.
    explicit Probe(int* deaths) : deaths_(deaths) {}
    ~Probe() override { ++*deaths_; }
    int* deaths_;
};

TEST(Ref, ReleaseToZeroDeletes) {
    int deaths = 0;
    auto* p = new Probe(&deaths);
    p->retain();
    p->release();
    EXPECT_EQ(deaths, 0);
    p->release();
    EXPECT_EQ(deaths, 1);
}

TEST(Ref, AutoreleasedObjectLivesUntilDrain) {
    int deaths = 0;
    engine::AutoreleasePool pool;
    auto* p = new Probe(&deaths);
    p->autorelease();
    EXPECT_TRUE(pool.contains(p));
    engine::RefPtr<Probe> kept(p);  // a container keeps it
    pool.drain();
    EXPECT_EQ(deaths, 0);
    // The pool gave up the creation reference it was handed, so the one left is kept's.
    EXPECT_EQ(p->getReferenceCount(), 1u);
    kept.reset();
    EXPECT_EQ(deaths, 1);
}

TEST(Ref, PoolDestructionDrainsAndRestoresOuterPool) {
    int deaths = 0;
    engine::AutoreleasePool outer;
    {
        engine::AutoreleasePool inner;
        (new Probe(&deaths))->autorelease();
        EXPECT_EQ(&engine::AutoreleasePool::current(), &inner);
    }
    EXPECT_EQ(deaths, 1);
    EXPECT_EQ(&engine::AutoreleasePool::current(), &outer);
}

TEST(Ref, RefPtrCopiesShareOwnership) {
    int deaths = 0;
    auto* raw = new Probe(&deaths);
    {
        engine::RefPtr<Probe> a(raw);
        raw->release();  // the RefPtr is now the only owner
        engine::RefPtr<Probe> b = a;
        EXPECT_EQ(raw->getReferenceCount(), 2u);
        a.reset();
        EXPECT_EQ(deaths, 0);
    }
    EXPECT_EQ(deaths, 1);
}

}  // namespace
