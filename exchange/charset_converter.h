#pragma once
// Texts from one character set to another, each named as iconv names them: a PO header's
// charset to UTF-8, or UTF-8 to a destination's code page.

#include <memory>
#include <string>
#include <string_view>

namespace parlex::exchange {

class CharsetConverter {
public:
    // Nothing usable (ok() false) when iconv does not know a name. From UTF-8 or ASCII (by any
    // of their usual spellings) to UTF-8 needs no conversion: the bytes pass as they are.
    CharsetConverter(const std::string& from, const std::string& to);
    ~CharsetConverter();
    CharsetConverter(const CharsetConverter&) = delete;
    CharsetConverter& operator=(const CharsetConverter&) = delete;

    bool ok() const { return passThrough_ || handle_ != nullptr; }
    bool passesThrough() const { return passThrough_; }
    // Replaces `out` with `bytes` converted. False when `bytes` is not a valid text of the
    // first set or holds a character the second lacks; `out` is then unspecified. Never
    // substitutes.
    bool Convert(std::string_view bytes, std::string& out) const;

private:
    bool passThrough_ = false;
    void* handle_ = nullptr;  // an iconv_t
};

}  // namespace parlex::exchange
