#include "engine/random.h"

namespace pxc {

PortableRandom& processRandom() {
    static PortableRandom instance;
    return instance;
}

}  // namespace pxc
