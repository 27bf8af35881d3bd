// The iconv code pages against glibc's own conversions.

#include <gtest/gtest.h>

#include <iconv.h>

#include <map>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "code_page.h"
#include "code_page_iconv_fixes.h"
#include "utf8.h"

namespace parlex {
namespace {

// glibc's own conversion of a whole text, for texts every byte or character of which it
// converts; empty when it refuses one.
std::string Iconv(const char* to, const char* from, const std::string& text) {
    iconv_t cd = iconv_open(to, from);
    if (cd == reinterpret_cast<iconv_t>(-1)) return {};
    std::string out(text.size() * 4 + 16, '\0');
    char* in = const_cast<char*>(text.data());
    char* outPtr = out.data();
    std::size_t inLeft = text.size(), outLeft = out.size();
    const bool done = iconv(cd, &in, &inLeft, &outPtr, &outLeft) != static_cast<std::size_t>(-1) &&
                      iconv(cd, nullptr, nullptr, &outPtr, &outLeft) != static_cast<std::size_t>(-1);
    iconv_close(cd);
    if (!done) return {};
    out.resize(out.size() - outLeft);
    return out;
}

// The single-byte code pages read and write through tables of their own; whole texts of
// random bytes must come out as iconv's own conversion of them, both ways, undefined bytes
// read as U+FFFD, but for the bytes whose reading glibc and Windows differ on, which read as
// Windows reads them.
TEST(IconvCodePage, SingleByteCodePagesConvertAsIconvDoesButForWindowsReadings) {
    std::mt19937 random(11);
    for (const int charset : {0, 77, 161, 162, 178, 186, 204, 222, 238, 255}) {
        const std::unique_ptr<CodePage> page = MakeCodePage(charset);
        const std::string name(page->Name());
        std::map<unsigned, std::string> windows;  // UTF-8 of each byte Windows reads otherwise
        for (const CodeRange& range : IconvFixesFor(name).reads) {
            for (unsigned code = range.first; code <= range.last; ++code) {
                windows[code].clear();
                AppendUtf8(range.character == 0xFFFD ? 0xFFFD : range.character + (code - range.first), windows[code]);
            }
        }
        std::string defined;  // the bytes iconv reads as Windows does
        for (unsigned b = 0x80; b < 0x100; ++b) {
            const std::string one(1, static_cast<char>(b));
            const std::string reference = Iconv("UTF-8", name.c_str(), one);
            const auto fixed = windows.find(b);
            EXPECT_EQ(page->DecodeToUtf8(one), fixed != windows.end() ? fixed->second : reference.empty() ? "\xEF\xBF\xBD" : reference)
                << name << " byte " << b;
            if (!reference.empty() && fixed == windows.end()) defined += one;
        }
        ASSERT_FALSE(defined.empty()) << name;
        for (int round = 0; round < 50; ++round) {
            std::string text;
            for (int i = 0; i < 200; ++i)
                text += random() % 3 == 0 ? static_cast<char>('a' + random() % 26) : defined[random() % defined.size()];
            const std::string utf8 = Iconv("UTF-8", name.c_str(), text);
            ASSERT_EQ(page->DecodeToUtf8(text), utf8) << name;
            // The comparison without the decoded text: equal, one character off, longer, shorter.
            EXPECT_TRUE(page->DecodesTo(text, utf8)) << name;
            std::string other = utf8;
            other[random() % other.size()] ^= 1;
            EXPECT_FALSE(page->DecodesTo(text, other)) << name;
            EXPECT_FALSE(page->DecodesTo(text, utf8 + "a")) << name;
            EXPECT_FALSE(page->DecodesTo(text, std::string_view(utf8).substr(0, utf8.size() - 1))) << name;
            EXPECT_FALSE(page->DecodesTo(text.substr(1), utf8)) << name;
            const EncodeResult encoded = page->EncodeFromUtf8(utf8);
            EXPECT_TRUE(encoded.ok()) << name;
            EXPECT_EQ(encoded.bytes, Iconv(name.c_str(), "UTF-8", utf8)) << name;
        }
    }
}

// The double-byte code pages read through tables too: texts of random characters (single bytes
// and pairs iconv reads alike when alone, and ASCII) read as iconv reads them whole.
TEST(IconvCodePage, DoubleByteCodePagesReadAsIconvDoesButForWindowsReadings) {
    std::mt19937 random(12);
    for (const int charset : {128, 129, 130, 134, 136}) {
        const std::unique_ptr<CodePage> page = MakeCodePage(charset);
        const std::string name(page->Name());
        std::map<unsigned, bool> fixed;
        for (const CodeRange& range : IconvFixesFor(name).reads)
            for (unsigned code = range.first; code <= range.last; ++code) fixed[code] = true;
        std::vector<std::string> characters;
        for (unsigned lead = 0x80; lead < 0x100; ++lead) {
            if (fixed.count(lead) == 0 && !Iconv("UTF-8", name.c_str(), std::string(1, static_cast<char>(lead))).empty())
                characters.push_back(std::string(1, static_cast<char>(lead)));
            for (unsigned trail = 0x40; trail < 0x100; trail += 3) {
                const std::string pair{static_cast<char>(lead), static_cast<char>(trail)};
                const std::string read = Iconv("UTF-8", name.c_str(), pair);
                if (fixed.count(lead << 8 | trail) == 0 && !read.empty() && read != "\u20A9") characters.push_back(pair);
            }
        }
        ASSERT_GT(characters.size(), 1000u) << name;
        for (int round = 0; round < 50; ++round) {
            std::string text;
            for (int i = 0; i < 200; ++i)
                text += random() % 3 == 0 ? std::string(1, static_cast<char>('a' + random() % 26))
                                          : characters[random() % characters.size()];
            const std::string utf8 = Iconv("UTF-8", name.c_str(), text);
            ASSERT_EQ(page->DecodeToUtf8(text), utf8) << name;
            EXPECT_TRUE(page->DecodesTo(text, utf8)) << name;
            EXPECT_FALSE(page->DecodesTo(text, utf8 + "a")) << name;
            EXPECT_FALSE(page->DecodesTo(text.substr(1), utf8)) << name;
        }
    }
}

}  // namespace
}  // namespace parlex
