/*
 * Makes names and comments fit to be written into an export. A label is walked one UTF-8 sequence
 * at a time, while a comment is taken as decoded already and changed byte by byte.
 */
#include "unit_writer.h"

namespace parlex::exchange {
namespace {

// Length of the well-formed UTF-8 sequence at the start of `s`, or 0.
std::size_t SequenceLength(std::string_view s) {
    const auto byte = [&](std::size_t i) { return static_cast<unsigned char>(s[i]); };
    // Read without a size check, so `s` must not be empty.
    const unsigned char lead = byte(0);
    std::size_t need;
    unsigned char low = 0x80, high = 0xBF;  // allowed range of the second byte
    if (lead < 0x80) return 1;
    if (lead >= 0xC2 && lead <= 0xDF) {
        need = 2;
    } else if (lead >= 0xE0 && lead <= 0xEF) {
        need = 3;
        if (lead == 0xE0) low = 0xA0;   // no overlong forms
        if (lead == 0xED) high = 0x9F;  // no surrogates
    } else if (lead >= 0xF0 && lead <= 0xF4) {
        need = 4;
        if (lead == 0xF0) low = 0x90;
        // F4 90 would start U+110000, past the last code point.
        if (lead == 0xF4) high = 0x8F;
    } else {
        return 0;
    }
    if (s.size() < need) return 0;
    for (std::size_t i = 1; i < need; ++i) {
        const unsigned char b = byte(i);
        if (b < (i == 1 ? low : 0x80) || b > (i == 1 ? high : 0xBF)) return 0;
    }
    return need;
}

bool IsControl(unsigned char c) { return c < 0x20 || c == 0x7F; }

}  // namespace

std::string PrintableLabel(std::string_view bytes) {
    std::string label;
    label.reserve(bytes.size());
    while (!bytes.empty()) {
        const std::size_t length = SequenceLength(bytes);
        if (length == 0 || (length == 1 && IsControl(static_cast<unsigned char>(bytes[0])))) {
            label += '?';
            bytes.remove_prefix(1);
            continue;
        }
        label.append(bytes.substr(0, length));
        bytes.remove_prefix(length);
    }
    return label;
}

std::string CommentText(std::string_view utf8) {
    std::string text(utf8);
    // Bytes of a multi-byte sequence are 0x80 or above, so none is taken for a control and the
    // length stays the same.
    for (char& c : text)
        if (IsControl(static_cast<unsigned char>(c)) && c != '\n' && c != '\t') c = ' ';
    return text;
}

}  // namespace parlex::exchange
