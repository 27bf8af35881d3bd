#pragma once
// The width in pixels of a text as the application shows it, in a face at the window's
// default size: accelerator marks taken out (accelerator_marks.h), the widest of its lines
// when "\n" sequences break it, without kerning (as the Windows applications the files are
// made for draw their texts). The face is the installed one of that name, else the
// substitute the font configuration picks for it, which Used() names. A line of characters
// that are drawn one glyph each whatever stands beside them (Latin, Greek, Cyrillic, CJK,
// kana, Hangul, punctuation) measures as the sum of their advances, each learnt once: that
// is what shaping it would give, for a small part of the time; any other line is shaped as
// a whole. Needs a QGuiApplication (FontSession in a program without windows). One object
// serves one thread; its font is made on the thread of its first Width.

#include <QFont>
#include <QFontMetricsF>
#include <QString>
#include <optional>
#include <string_view>
#include <vector>

namespace parlex::rendering {

// The face and pixel size of the window's text cells where the file names no face.
inline constexpr const char* kWindowFace = "MS Sans Serif";
inline constexpr int kWindowFontPixelSize = 11;

// Registers, once, the substitutes of kWindowFace, which is rarely installed: faces that keep
// its narrow widths at kWindowFontPixelSize, so that a text is measured as the window shows it.
// Call it on the thread of the QGuiApplication before any TextWidths measures.
void RegisterWindowFaceSubstitutes();

class TextWidths {
public:
    explicit TextWidths(QString face);

    double Width(std::u32string_view text);
    const QString& Asked() const { return asked_; }
    // The face measured with: the asked one or its substitute.
    const QString& Used();
    bool Substituted();

private:
    void MakeFont();

    double Advance(char32_t c);

    QString asked_;
    QString used_;
    std::optional<QFontMetricsF> metrics_;
    std::vector<float> advances_;  // of the characters below U+3400 and the CJK and Hangul blocks, by code point; -1 unknown
};

}  // namespace parlex::rendering
