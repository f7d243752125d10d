#include "engine/random.h"

namespace pxc {

AffineStep PortableRandom::stepsOf(std::uint64_t n) {
    AffineStep total;         // identity
    AffineStep power = kStep; // the map of 2^bit steps
    for (; n != 0; n >>= 1) {
        if (n & 1) total = power.after(total);
        power = power.after(power);
    }
    return total;
}

PortableRandom& processRandom() {
    static PortableRandom instance;
    return instance;
}

}  // namespace pxc
