/*
 * Chooses a spelling dictionary for a destination file, opens it in the background and checks
 * texts against it together with the accepted words. UseFor and Choose both go through Open, which
 * sets name_ at once while checker_ stays null until TakeOpened collects the result, from the
 * timer or from FinishOpening. Until then no word is reported as misspelt. Changed is emitted both
 * when the switch begins and when the checker arrives. The installed dictionaries are listed once,
 * at construction.
 */
#include "WindowSpelling.h"

#include <chrono>
#include <cstdlib>

#include "EntryTextBox.h"
#include "FilePaths.h"
#include "parallel.h"
#include "spelling_languages.h"
#include "word_list.h"

namespace {

QString FromUtf8(std::string_view text) { return QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size())); }

// How often a dictionary being opened is looked at.
constexpr std::chrono::milliseconds kOpenLooks{20};

}  // namespace

WindowSpelling::WindowSpelling(QObject* parent)
    : QObject(parent),
      installed_(parlex::spelling::InstalledDictionaries(parlex::spelling::DictionaryFolders(std::getenv("DICPATH"))))
{
    openTimer_.setInterval(kOpenLooks);
    connect(&openTimer_, &QTimer::timeout, this, [this] { TakeOpened(false); });
}

WindowSpelling::~WindowSpelling()
{
    if (opening_.valid())
        opening_.wait();
}

QString WindowSpelling::UseFor(const QString& path, int charset)
{
    path_ = path;
    // A stored choice ends the search even when it is empty or names a dictionary that is not
    // installed; no message is given then.
    if (const std::optional<QString> chosen = parlex::ReadSpellingLanguage(path); chosen && !path.isEmpty()) {
        Open(*chosen);
        return {};
    }
    const std::optional<parlex::LanguageCode> language =
        parlex::spelling::LanguageOfDestination(FileSystemPath(path), charset);
    const std::optional<std::string> name =
        language ? parlex::spelling::DictionaryForLanguage(*language, installed_) : std::nullopt;
    const QString wanted = name ? FromUtf8(*name) : QString();
    Open(wanted);
    // An empty DICPATH offers no dictionary on purpose: nothing to tell.
    const char* dicpath = std::getenv("DICPATH");
    const bool noneOffered = dicpath && !*dicpath;
    const bool installed = parlex::spelling::FindDictionary(installed_, wanted.toStdString()) != nullptr;
    // The insert stands last so that a name is recorded only when its message is about to be
    // returned. Past this test wanted is not empty, so name holds a value.
    if (wanted.isEmpty() || installed || noneOffered || !toldMissing_.insert(wanted).second)
        return {};
    return tr("No spelling dictionary for %1: install %2")
        .arg(wanted, FromUtf8(parlex::spelling::PackageForDictionary(*name)));
}

void WindowSpelling::Choose(const QString& name)
{
    if (!path_.isEmpty())
        parlex::WriteSpellingLanguage(path_, name);
    Open(name);
}

const parlex::spelling::Dictionary* WindowSpelling::CurrentDictionary() const
{
    // Looked up by the open checker's name, not name_, so this is null while Current() already
    // names a dictionary being opened.
    return checker_ ? parlex::spelling::FindDictionary(installed_, checker_->Name()) : nullptr;
}

// The same dictionary again (a save under another name) keeps the one open, or being opened.
void WindowSpelling::Open(const QString& name)
{
    // A name that is not installed counts as the empty one, which leaves spelling off.
    const parlex::spelling::Dictionary* dictionary = parlex::spelling::FindDictionary(installed_, name.toStdString());
    const QString wanted = dictionary ? name : QString();
    if (wanted != name_ || (!checker_ && !opening_.valid())) {
        // The opening being replaced runs to its end and its result goes with the future, so
        // TakeOpened cannot install it under the new name.
        if (opening_.valid())
            opening_.wait();
        opening_ = {};
        openTimer_.stop();
        checker_.reset();
        name_ = wanted;
        if (dictionary) {
            // The work gets its own copy of the dictionary entry and does not touch this object.
            opening_ = parlex::InBackground([chosen = *dictionary] { return parlex::spelling::SpellChecker::Open(chosen); });
            openTimer_.start();
        }
    }
    // Needed even when the dictionary is kept: the path may have changed, and the word list with
    // it.
    ReadAcceptedWords();
    emit Changed();
}

void WindowSpelling::TakeOpened(bool wait)
{
    // The timer only looks, so the window never blocks: an opening that takes 50 ms is taken at
    // the third look, near 60 ms. With wait set, get() below blocks instead.
    if (!opening_.valid() || (!wait && opening_.wait_for(std::chrono::seconds(0)) != std::future_status::ready))
        return;
    openTimer_.stop();
    // Taking the result leaves opening_ invalid, so Opening() turns false and a further call
    // returns early.
    checker_ = opening_.get();
    emit Changed();
}

void WindowSpelling::FinishOpening() { TakeOpened(true); }

void WindowSpelling::ReadAcceptedWords()
{
    std::vector<std::string> words;
    if (!name_.isEmpty() && !path_.isEmpty())
        parlex::spelling::ReadWordList(parlex::spelling::WordListPath(FileSystemPath(path_), name_.toStdString()), words);
    // The set is built anew, which drops the words of the previous file or language; the ignored
    // words must therefore be added again each time.
    accepted_ = parlex::spelling::AcceptedFrom(words);
    for (const std::u32string& word : ignored_)
        accepted_.Add(word);
}

std::vector<parlex::TextRange> WindowSpelling::MisspeltRanges(const QString& text, const QString& source) const
{
    std::vector<parlex::TextRange> ranges;
    if (!checker_ || text.isEmpty())
        return ranges;
    const std::u32string characters = text.toStdU32String();
    // Spans count whole characters, while QString counts UTF-16 units, two for a character beyond
    // U+FFFF. With one such character and a space before "teh", the span starts at 2 and the range
    // at 3; its length is 3 in both.
    const std::vector<int> at = Utf16Positions(characters);
    for (const parlex::spelling::WordSpan& span :
         parlex::spelling::MisspeltWords(characters, source.toStdU32String(), *checker_, accepted_)) {
        const int start = at[span.start];
        ranges.push_back({static_cast<std::size_t>(start), static_cast<std::size_t>(at[span.start + span.length] - start)});
    }
    return ranges;
}

QStringList WindowSpelling::Suggestions(const QString& word) const
{
    QStringList suggestions;
    if (checker_)
        for (const std::string& suggestion : checker_->Suggestions(word.toStdU32String(), 5))
            suggestions.push_back(FromUtf8(suggestion));
    return suggestions;
}

QString WindowSpelling::AddToDictionary(const QString& word)
{
    if (name_.isEmpty() || path_.isEmpty())
        return tr("Save the destination file first: its word list lives beside it.");
    const parlex::IoResult added = parlex::spelling::AddToWordList(
        parlex::spelling::WordListPath(FileSystemPath(path_), name_.toStdString()), word.toStdString());
    if (!added.ok())
        return QString::fromLocal8Bit(added.message());
    // The set is reread from the list only after a successful write, so a failed one leaves the
    // accepted words as they were.
    ReadAcceptedWords();
    emit Changed();
    return {};
}

void WindowSpelling::Ignore(const QString& word)
{
    // Kept in ignored_ as well as in the current set, because the next ReadAcceptedWords replaces
    // that set.
    ignored_.push_back(word.toStdU32String());
    accepted_.Add(ignored_.back());
    emit Changed();
}
