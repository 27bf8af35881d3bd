#include "path_rules.h"

namespace parlex {
namespace {

// Paths are UTF-8, whose multi-byte characters hold no ASCII bytes, so a byte that matches
// a separator or the dot is always that character.
#ifdef _WIN32
constexpr std::string_view kSeparators = "/\\:";
constexpr std::string_view kSeparatorsAndDot = "/\\:.";
#else
constexpr std::string_view kSeparators = "/";
constexpr std::string_view kSeparatorsAndDot = "/.";
#endif

bool IsSeparator(char c) { return kSeparators.find(c) != std::string_view::npos; }

}  // namespace

std::string FolderOfPath(std::string_view path) {
    const std::size_t last = path.find_last_of(kSeparators);
    if (last == std::string_view::npos) return {};
    // The separator stays where dropping it would leave no folder or a drive name: at the
    // root, after a drive's ':' and when it is a drive's ':' itself.
    const bool keep = last == 0 || path[last] == ':' || IsSeparator(path[last - 1]);
    return std::string(path.substr(0, keep ? last + 1 : last));
}

std::string WithExtension(std::string_view path, std::string_view extension) {
    const std::size_t last = path.find_last_of(kSeparatorsAndDot);
    const bool hasExtension = last != std::string_view::npos && path[last] == '.';
    std::string result(path.substr(0, hasExtension ? last : path.size()));
    result += extension;
    return result;
}

std::string ForceLangExtension(std::string_view path) { return WithExtension(path, ".lang"); }

}  // namespace parlex
