#pragma once
// Internal to the exchange library: XML's entity and character references, decoded by the
// rules of XML 1.0 with no document type (pugixml leaves a reference it does not know as
// text, and writes a character reference to U+0000 as the byte that ends the text).

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace parlex::exchange {

struct ReferenceError {
    std::size_t at = 0;  // the '&' in the text
    std::string what;
};

// Appends `text` to `decoded` (when given) with each reference replaced by its character:
// &lt; &gt; &amp; &apos; &quot;, &#N; and &#xH; of a character XML holds. Anything else after
// a '&' is an error, and `decoded` then holds what came before it.
std::optional<ReferenceError> DecodeReferences(std::string_view text, std::string* decoded);

}  // namespace parlex::exchange
