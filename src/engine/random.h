#pragma once
// The one random generator of the engines and the test-matrix generator.
// A portable 15-bit linear congruential generator, so the same seed gives the same
// draws on every platform and compiler: seed(s) sets the state to s; next() advances
// state = state * 214013 + 2531011 (mod 2^32) and returns bits 16..30 (0 ... 32767).
#include <cstdint>

namespace pxc {

class PortableRandom {
public:
    static constexpr int kMax = 32767;

    void seed(std::uint32_t s) { state_ = s; }
    int next() {
        state_ = state_ * 214013u + 2531011u;
        return static_cast<int>((state_ >> 16) & 0x7FFFu);
    }
    std::uint32_t state() const { return state_; }

private:
    std::uint32_t state_ = 1;
};

// The process-wide instance the engines draw from (initial state 1).
PortableRandom& processRandom();

}  // namespace pxc
