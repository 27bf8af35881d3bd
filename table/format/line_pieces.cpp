#include "line_pieces.h"

#include <algorithm>
#include <cstring>

namespace parlex::detail {

std::vector<std::string_view> CutIntoLinePieces(std::string_view bytes, std::size_t pieces) {
    std::vector<std::string_view> cut;
    pieces = std::max<std::size_t>(1, pieces);
    std::size_t begin = 0;
    for (std::size_t i = 1; i < pieces && begin < bytes.size(); ++i) {
        const std::size_t share = bytes.size() / pieces * i;
        if (share < begin) continue;
        const void* lf = std::memchr(bytes.data() + share, '\n', bytes.size() - share);
        if (!lf) break;
        const std::size_t end = static_cast<std::size_t>(static_cast<const char*>(lf) - bytes.data()) + 1;
        cut.push_back(bytes.substr(begin, end - begin));
        begin = end;
    }
    if (begin < bytes.size() || cut.empty()) cut.push_back(bytes.substr(begin));
    return cut;
}

}  // namespace parlex::detail
