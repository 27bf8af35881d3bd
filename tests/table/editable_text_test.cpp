#include "editable_text.h"

#include <gtest/gtest.h>

namespace parlex {
namespace {

// cp1251 (charset 204) has no character at 0x98; CP932 (128) none at 0x85.
TEST(EditableText, ShowsEachUndefinedByteAsAPlaceholderThatKeepsIt) {
    const auto cp1251 = MakeCodePage(204);
    const EditableText text(*cp1251, "a\x98z\x98");
    EXPECT_EQ(text.Shown(), "a\uFFFDz\uFFFD");
    const std::vector<EditableText::Undefined> undefined = text.UndefinedBytes();
    ASSERT_EQ(undefined.size(), 2u);
    EXPECT_EQ(undefined[0].shownAt, 1u);
    EXPECT_EQ(undefined[0].bytes, "\x98");
    EXPECT_EQ(undefined[1].shownAt, 5u);

    const struct {
        const char* edited;
        const char* bytes;
    } edits[] = {
        {"a\uFFFDz\uFFFD", "a\x98z\x98"},          // unchanged
        {"Бa\uFFFDz\uFFFD", "\xc1" "a\x98z\x98"},  // typed in front
        {"a\uFFFDzы\uFFFD", "a\x98z\xfb\x98"},     // typed between them
        {"a\uFFFD\uFFFD", "a\x98\x98"},            // a letter deleted
        {"az\uFFFD", "az\x98"},                    // a placeholder deleted
        {"Бa\uFFFDzы\uFFFDы", "\xc1" "a\x98z\xfb\x98\xfb"},  // typed in three places
        {"x", "x"},
        {"", ""},
    };
    for (const auto& edit : edits) {
        SCOPED_TRACE(edit.edited);
        const EncodeResult result = text.Encode(edit.edited);
        ASSERT_TRUE(result.ok());
        EXPECT_EQ(result.bytes, edit.bytes);
    }
    // A U+FFFD that stands for no byte cannot be stored.
    const EncodeResult typed = text.Encode("a\uFFFD\uFFFDz\uFFFD");
    EXPECT_EQ(typed.unencodable, std::vector<char32_t>{0xFFFD});
}

TEST(EditableText, OnlyWhatWasTypedIsEncoded) {
    const auto cp932 = MakeCodePage(128);
    // 0xED40 is one of two encodings of U+7E8A; encoding the character gives the other, 0xFA5C.
    const EditableText text(*cp932, "\xed\x40\x82\xa0\x85x\x82\xa2");  // 纊あ�xい
    EXPECT_EQ(text.Shown(), "纊あ\uFFFDxい");
    const struct {
        const char* edited;
        const char* bytes;
    } edits[] = {
        {"纊あ\uFFFDxいう", "\xed\x40\x82\xa0\x85x\x82\xa2\x82\xa4"},
        {"纊かあ\uFFFDxい", "\xed\x40\x82\xa9\x82\xa0\x85x\x82\xa2"},  // inside the run of defined characters
        {"あ\uFFFDxい", "\x82\xa0\x85x\x82\xa2"},
        {"纊\uFFFDxい", "\xed\x40\x85x\x82\xa2"},
        {"纊", "\xed\x40"},   // what is left keeps its bytes
        {"!纊", "!\xfa\x5c"},  // typed, the character is encoded
    };
    for (const auto& edit : edits) {
        SCOPED_TRACE(edit.edited);
        const EncodeResult result = text.Encode(edit.edited);
        ASSERT_TRUE(result.ok());
        EXPECT_EQ(result.bytes, edit.bytes);
    }

    const EditableText plain(*cp932, "\xed\x40");
    EXPECT_TRUE(plain.UndefinedBytes().empty());
    EXPECT_EQ(plain.Encode("纊!").bytes, "\xed\x40!");
}

}  // namespace
}  // namespace parlex
