/*
 * Converts words through one iconv descriptor, opened by the constructor and closed by the
 * destructor; ok() must hold before Convert is called.
 */
#include <iconv.h>

#include "word_conversion.h"

namespace parlex::spelling {

// One iconv conversion's state, restarted for each word.
struct WordConversion::State {
    iconv_t handle;
};

WordConversion::WordConversion(const std::string& to, const std::string& from)
    : state_(std::make_unique<State>(State{iconv_open(to.c_str(), from.c_str())})) {}

WordConversion::~WordConversion() {
    if (ok()) iconv_close(state_->handle);
}

bool WordConversion::ok() const { return state_->handle != reinterpret_cast<iconv_t>(-1); }

bool WordConversion::Convert(std::string_view in, std::string& out) {
    // Null buffers put the descriptor back in its initial shift state, so a word that failed
    // halfway cannot affect the next.
    iconv(state_->handle, nullptr, nullptr, nullptr, nullptr);
    // Four bytes per input byte and 8 more: a 5-byte word gets 28, and the unused tail is cut off
    // below.
    out.resize(in.size() * 4 + 8);
    char* from = const_cast<char*>(in.data());
    std::size_t fromLeft = in.size();
    char* to = out.data();
    std::size_t toLeft = out.size();
    if (iconv(state_->handle, &from, &fromLeft, &to, &toLeft) == static_cast<std::size_t>(-1)) return false;
    out.resize(out.size() - toLeft);
    return true;
}

}  // namespace parlex::spelling
