#include "engine/TextLines.h"

#include <algorithm>

namespace pxc {

std::vector<std::string_view> splitAtLineEnds(std::string_view text, int parts) {
    std::vector<std::string_view> pieces;
    const std::size_t size = text.size();
    std::size_t begin = 0;
    for (int k = 1; k <= parts && begin < size; ++k) {
        std::size_t end = size;
        if (k < parts) {
            end = std::max(begin, size / parts * k);
            // The piece ends after the first line end at or after `end`; a CR LF stays
            // whole (an LF right after a CR is found as the line end itself).
            while (end < size && text[end] != '\n' && text[end] != '\r') ++end;
            if (end < size) {
                if (text[end] == '\r' && end + 1 < size && text[end + 1] == '\n') ++end;
                ++end;
            }
        }
        pieces.push_back(text.substr(begin, end - begin));
        begin = end;
    }
    return pieces;
}

}  // namespace pxc
