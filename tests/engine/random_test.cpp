#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>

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

TEST(PortableRandom, JumpEqualsThatManySingleSteps) {
    // Step counts in increasing order: one walk of single steps passes them all.
    const std::uint64_t counts[] = {0,    1,     2,     3,      4,      7,       8,
                                    63,   64,    65,    1000,   1024,   65536,   100000,
                                    1u << 20,    (1u << 20) + 1,    4194303, 10000000};
    for (std::uint32_t start : {1u, 42u, 0u, 0xFFFFFFFFu, 0x9E3779B9u}) {
        PortableRandom walked;
        walked.seed(start);
        std::uint64_t walkedSteps = 0;
        for (std::uint64_t n : counts) {
            while (walkedSteps < n) {
                walked.next();
                ++walkedSteps;
            }
            PortableRandom jumped;
            jumped.seed(start);
            jumped.jump(n);
            EXPECT_EQ(jumped.state(), walked.state()) << "seed " << start << ", " << n << " steps";
            EXPECT_EQ(pxc::PortableRandom::stepsOf(n).apply(start), walked.state());
            // The draw after the jump is the next draw of the sequence.
            PortableRandom following = walked;
            EXPECT_EQ(jumped.next(), following.next()) << "seed " << start << ", " << n << " steps";
        }
    }
}

TEST(PortableRandom, JumpsCompose) {
    // Beyond the walked range: maps of a and b steps, one after the other, are the
    // map of a + b steps (the period is 2^32, so 2^32 steps are the identity).
    const std::uint64_t pairs[][2] = {{0, 0}, {1, 2}, {12345, 678901}, {1u << 31, 1u << 31},
                                      {(1ull << 32) - 1, 1}, {3000000000ull, 5000000000ull}};
    for (const auto& p : pairs) {
        const pxc::AffineStep both =
            pxc::PortableRandom::stepsOf(p[1]).after(pxc::PortableRandom::stepsOf(p[0]));
        const pxc::AffineStep sum = pxc::PortableRandom::stepsOf(p[0] + p[1]);
        EXPECT_EQ(both.multiplier, sum.multiplier) << p[0] << " + " << p[1];
        EXPECT_EQ(both.increment, sum.increment) << p[0] << " + " << p[1];
    }
    const pxc::AffineStep period = pxc::PortableRandom::stepsOf(1ull << 32);
    EXPECT_EQ(period.multiplier, 1u);
    EXPECT_EQ(period.increment, 0u);
}
