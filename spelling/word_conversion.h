#pragma once
// A word's conversion between two encodings named as in an affix file's SET line ("UTF-8",
// "KOI8-R", "ISO8859-7", "CP1251"): iconv on POSIX, the Windows API's code pages on Windows.

#include <memory>
#include <string>
#include <string_view>

namespace parlex::spelling {

class WordConversion {
public:
    WordConversion(const std::string& to, const std::string& from);
    ~WordConversion();
    WordConversion(const WordConversion&) = delete;
    WordConversion& operator=(const WordConversion&) = delete;

    // False when the platform converts not between these encodings.
    bool ok() const;
    // False when `in` holds a character the target lacks or bytes not of the source.
    bool Convert(std::string_view in, std::string& out);

private:
    struct State;
    std::unique_ptr<State> state_;
};

}  // namespace parlex::spelling
