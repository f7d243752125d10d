#pragma once
// The one random generator of the engines and the test-matrix generator.
// A portable 15-bit linear congruential generator, so the same seed gives the same
// draws on every platform and compiler: seed(s) sets the state to s; next() advances
// state = state * 214013 + 2531011 (mod 2^32) and returns bits 16..30 (0 ... 32767).
#include <cstdint>

namespace pxc {

// An affine map of generator states, state -> multiplier * state + increment
// (mod 2^32). n steps of the generator are one such map, so a draw far ahead in the
// sequence can be reached without making the draws in between.
struct AffineStep {
    std::uint32_t multiplier = 1;
    std::uint32_t increment = 0;

    std::uint32_t apply(std::uint32_t state) const { return state * multiplier + increment; }
    // The map that applies `first`, then this one.
    AffineStep after(const AffineStep& first) const {
        return {multiplier * first.multiplier, multiplier * first.increment + increment};
    }
};

class PortableRandom {
public:
    static constexpr int kMax = 32767;
    static constexpr AffineStep kStep{214013u, 2531011u};

    void seed(std::uint32_t s) { state_ = s; }
    int next() {
        state_ = kStep.apply(state_);
        return drawOf(state_);
    }
    std::uint32_t state() const { return state_; }
    // The draw a generator returns on reaching `state`.
    static int drawOf(std::uint32_t state) { return static_cast<int>((state >> 16) & 0x7FFFu); }

    // The map of n steps, found in O(log n) by squaring the one-step map.
    static AffineStep stepsOf(std::uint64_t n);
    // Advances the generator as n calls of next() would.
    void jump(std::uint64_t n) { state_ = stepsOf(n).apply(state_); }

private:
    std::uint32_t state_ = 1;
};

// The process-wide instance the engines draw from (initial state 1).
PortableRandom& processRandom();

}  // namespace pxc
