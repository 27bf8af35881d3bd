#include "charset_converter.h"

#include <iconv.h>

#include <array>
#include <cerrno>

#include "ascii_case.h"

namespace parlex::exchange {
namespace {

const iconv_t kNoHandle = reinterpret_cast<iconv_t>(-1);

// ASCII is a part of UTF-8, so a text read as UTF-8 is right for both.
constexpr std::array<std::string_view, 5> kUtf8Names = {"UTF-8", "UTF8", "ASCII", "US-ASCII", "ANSI_X3.4-1968"};

}  // namespace

CharsetConverter::CharsetConverter(const std::string& from, const std::string& to) {
    const auto isUtf8 = [](std::string_view name) {
        for (std::string_view utf8 : kUtf8Names)
            if (EqualsIgnoringAsciiCase(name, utf8)) return true;
        return false;
    };
    passThrough_ = isUtf8(from) && EqualsIgnoringAsciiCase(to, "UTF-8");
    if (passThrough_) return;
    const iconv_t handle = iconv_open(to.c_str(), from.c_str());
    if (handle != kNoHandle) handle_ = handle;
}

CharsetConverter::~CharsetConverter() {
    if (handle_) iconv_close(static_cast<iconv_t>(handle_));
}

bool CharsetConverter::Convert(std::string_view bytes, std::string& out) const {
    if (passThrough_) {
        out.assign(bytes);
        return true;
    }
    out.clear();
    if (!handle_) return false;
    const iconv_t cd = static_cast<iconv_t>(handle_);
    iconv(cd, nullptr, nullptr, nullptr, nullptr);
    char* in = const_cast<char*>(bytes.data());
    std::size_t inLeft = bytes.size();
    // Once the input is taken, a call without input writes what a stateful set holds back.
    bool flushing = false;
    for (;;) {
        const std::size_t used = out.size();
        const std::size_t room = inLeft * 4 + 16;
        out.resize(used + room);
        char* outPtr = out.data() + used;
        std::size_t outLeft = room;
        const std::size_t rc = flushing ? iconv(cd, nullptr, nullptr, &outPtr, &outLeft)
                                        : iconv(cd, &in, &inLeft, &outPtr, &outLeft);
        const int error = rc == static_cast<std::size_t>(-1) ? errno : 0;
        out.resize(static_cast<std::size_t>(outPtr - out.data()));
        if (error == E2BIG) continue;
        // EILSEQ: not a text of the first set or a character the second lacks; EINVAL: cut short
        if (error != 0) return false;
        if (flushing) return true;
        flushing = true;
    }
}

}  // namespace parlex::exchange
