#include <gtest/gtest.h>

#include "engine/random.h"

using pxc::PortableRandom;

TEST(PortableRandom, KnownSequenceFromInitialStateAndAfterReseed) {
    PortableRandom r;
    const int expected[] = {41, 18467, 6334, 26500, 19169};
    for (int e : expected) EXPECT_EQ(r.next(), e);
    r.seed(1);
    for (int e : expected) EXPECT_EQ(r.next(), e);
}

TEST(PortableRandom, DrawsStayWithinFifteenBits) {
    PortableRandom r;
    r.seed(42);
    int lo = PortableRandom::kMax, hi = 0;
    for (int i = 0; i < 100000; ++i) {
        const int v = r.next();
        lo = std::min(lo, v);
        hi = std::max(hi, v);
    }
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, PortableRandom::kMax);
}

TEST(PortableRandom, ProcessInstanceIsShared) {
    EXPECT_EQ(&pxc::processRandom(), &pxc::processRandom());
}
