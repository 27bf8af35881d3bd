/*
 * Renders the memory's suggestions in one label, in two forms built side by side: rich text for
 * the eye, and plain text for PlainText() and the accessible description. Show replaces whatever
 * was there before, and Clear is a Show with nothing. Texts from the memory are escaped before
 * they enter the HTML, since the label parses its content as rich text.
 */
#include "SuggestionList.h"

#include <QFileInfo>
#include <QKeySequence>

#include "text_checks.h"
#include "word_diff.h"

namespace {

// Texts longer than this show their beginning: a suggestion is read at a glance, and a label
// lays out rich text as a whole.
constexpr qsizetype kLongestShown = 400;

QString FromUtf8(const std::string& text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

QString Shortened(const QString& text)
{
    // The length counts UTF-16 units: 400 pass unchanged, 401 become the first 400 and an
    // ellipsis.
    return text.size() <= kLongestShown ? text : text.left(kLongestShown) + QChar(0x2026);
}

// The memory's source text as HTML, the words that `source` lacks underlined and bold: marks
// that do not rest on colour alone, under any theme.
QString MarkedSource(const std::string& memorySource, const std::string& source)
{
    if (FromUtf8(memorySource).size() > kLongestShown)
        return Shortened(FromUtf8(memorySource)).toHtmlEscaped();
    const std::u32string earlier = FromUtf8(memorySource).toStdU32String();
    const parlex::WordChanges changes = parlex::CompareWords(earlier, FromUtf8(source).toStdU32String());
    QString html;
    std::size_t done = 0;
    // The ranges must ascend without overlapping, or range.start - done would wrap. For "red big
    // car" with a removed range at 4 of length 3, "red " is added plain and "big" marked; done is
    // then 7 and " car" follows after the loop.
    for (const parlex::TextRange& range : changes.removed) {
        html += FromUtf8(parlex::ToUtf8(earlier.substr(done, range.start - done))).toHtmlEscaped();
        html += QStringLiteral("<u><b>") + FromUtf8(parlex::ToUtf8(earlier.substr(range.start, range.length))).toHtmlEscaped() +
                QStringLiteral("</b></u>");
        done = range.start + range.length;
    }
    return html + FromUtf8(parlex::ToUtf8(earlier.substr(done))).toHtmlEscaped();
}

}  // namespace

SuggestionList::SuggestionList(QWidget* parent) : QLabel(parent)
{
    setTextFormat(Qt::RichText);
    setWordWrap(true);
    setAlignment(Qt::AlignLeft | Qt::AlignTop);
    setTextInteractionFlags(Qt::TextSelectableByMouse);
    setAccessibleName(tr("Suggestions from the memory"));
}

void SuggestionList::Show(const std::string& source, std::vector<parlex::memory::Suggestion> suggestions)
{
    suggestions_ = std::move(suggestions);
    QStringList html, plain;
    for (std::size_t i = 0; i < suggestions_.size(); ++i) {
        const parlex::memory::Suggestion& s = suggestions_[i];
        const QString origin = QFileInfo(FromUtf8(s.unit.origin)).fileName();
        // Digit key codes are consecutive, so index 0 gives Ctrl+1 and index 2 gives Ctrl+3; this
        // holds up to index 8.
        const QString key = QKeySequence(QKeyCombination(Qt::ControlModifier, static_cast<Qt::Key>(Qt::Key_1 + static_cast<int>(i))))
                                .toString(QKeySequence::NativeText);
        // The three texts go in through a single arg call, which fills %3 to %5 in one pass, so a
        // "%4" inside a memory text stays as it is; chained calls would replace it.
        html.push_back(QStringLiteral("<b>%1</b>&nbsp;&nbsp;%2&nbsp;%&nbsp;&nbsp;%3<br>&nbsp;&nbsp;&rarr; %4 <i>(%5)</i>")
                           .arg(key)
                           .arg(s.score)
                           .arg(MarkedSource(s.unit.source, source), Shortened(FromUtf8(s.translation)).toHtmlEscaped(),
                                origin.toHtmlEscaped()));
        plain.push_back(QStringLiteral("%1 %2 % %3 -> %4 (%5)")
                            .arg(key)
                            .arg(s.score)
                            .arg(Shortened(FromUtf8(s.unit.source)), Shortened(FromUtf8(s.translation)), origin));
    }
    plain_ = plain.join(QLatin1Char('\n'));
    setText(html.join(QStringLiteral("<br>")));
    setAccessibleDescription(plain_);
}

void SuggestionList::Clear() { Show({}, {}); }

QString SuggestionList::PlainText() const { return plain_; }
