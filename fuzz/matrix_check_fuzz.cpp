// The matrix check on any text: no crash, a reason for every verdict, and the quick
// scan of plain decimals agreeing with strtod on single values.
#include <cmath>

#include "FuzzSupport.h"
#include "files/CNumber.h"
#include "files/MatrixCheck.h"

using namespace pxc;

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    const std::string text = pxcfuzz::asText(data, size);
    long counted = -1;
    const MatrixCheckResult result = checkMatrixText(text, [&](long rows) { counted = rows; });
    if (result.reason().empty()) pxcfuzz::fail("empty reason");
    if (counted != result.rows) pxcfuzz::fail("rows reported to the hook differ from the result");
    if (result.valid() && result.rows < 1) pxcfuzz::fail("valid without rows");
    // One value alone on one line (no separator, no line end): valid exactly when strtod
    // reads the whole text as a finite number in decimal notation (the runs read no
    // other), whichever path the check takes.
    if (!text.empty() && text.find_first_of(" \t\r\n") == std::string::npos) {
        std::size_t used = 0;
        const bool decimal = text.find_first_of("xXiInN") == std::string::npos;
        const bool runReads = isWholeCNumber(text) && decimal && std::isfinite(cStrtod(text, used));
        if (result.valid() != runReads) pxcfuzz::fail("one-value matrix and strtod disagree");
    }
    return 0;
}
