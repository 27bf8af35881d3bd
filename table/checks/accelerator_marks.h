#pragma once
// Accelerator marks as the application shows them: an '&' followed by a character that is
// neither '&' nor a blank marks that character, which is underlined and typed with Alt; "&&"
// shows one '&'; a lone '&' at the end or before a blank shows as it stands.

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace parlex {

// The blank, the tab and Unicode's space separators (no-break space, ideographic space ...).
bool IsBlank(char32_t c);

// The offset of the next mark's '&' at or after `from`, "&&" skipped; npos when none.
std::size_t NextAcceleratorMark(std::u32string_view text, std::size_t from = 0);

struct ShownText {
    std::u32string characters;
    std::optional<std::size_t> underlined;  // offset in `characters` of the first marked one
};

// `text` as the user sees it: marks taken out, "&&" as '&'.
ShownText ShowAccelerators(std::u32string_view text);

}  // namespace parlex
