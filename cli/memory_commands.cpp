/*
 * Runs the commands that fill, read and use the translation memory. RunMemoryCommandLine has Parse
 * turn the arguments into a MemoryRequest, checked against the table in Forms, and hands it to the
 * function of the command. Those functions check their options and mostly read their input files
 * before OpenMemory opens the store, so a mistyped command fails without touching it. Results for
 * a program to read go to the StdoutWriter, and remarks for the user go into Notices. A failure
 * travels back as an IoResult, and the first one ends the command.
 */
#include "memory_commands.h"

#include <sys/stat.h>

#include <climits>
#include <cstdlib>
#include <map>
#include <memory>
#include <optional>

#include "code_page.h"
#include "export_units.h"
#include "exchange_format.h"
#include "file_identity.h"
#include "language_code.h"
#include "language_file.h"
#include "metadata.h"
#include "language_writer.h"
#include "memory_files.h"
#include "memory_store.h"
#include "pair_units.h"
#include "pretranslation.h"
#include "replace_file.h"
#include "suggestions.h"
#include "utf8.h"

namespace parlex::cli {
namespace {

// Filled by Parse alone. The functions below index operands without a check, relying on Parse
// having compared their number with the form.
struct MemoryRequest {
    std::string command;              // "add", "import", "export", "stats", "suggest", "pretranslate"
    std::vector<std::string> operands;
    std::map<std::string, std::string> options;  // by name, "--language"
};

// What one command accepts. Parse refuses whatever a form does not list, so a new option must be
// added here before a function can ask for it.
struct MemoryForm {
    std::string_view command;
    std::size_t leastOperands, mostOperands;
    std::vector<std::string_view> options;  // each takes a value
};

// One table serves both spellings, "memory add" and the bare "pretranslate"; Parse keeps the two
// apart. The list is built at the first call and lives to the end of the program, so Parse may
// keep a pointer into it.
const std::vector<MemoryForm>& Forms() {
    static const std::vector<MemoryForm> forms = {
        {"add", 1, 2, {"--language", "--memory"}},
        {"import", 1, 1, {"--language", "--memory"}},
        {"export", 1, 1, {"--language", "--source-language", "--memory"}},
        {"stats", 0, 0, {"--memory"}},
        {"suggest", 1, 1, {"--language", "--max", "--memory"}},
        {"pretranslate", 2, 2, {"--memory", "--language", "--min-score", "--output"}},
    };
    return forms;
}

// For mistakes in the command line only: the hint at --help would not help with a file or store
// that fails, so those use IoResult::Failure directly.
IoResult Bad(const std::string& message) { return IoResult::Failure(message + " (see parlex-cli --help)"); }

// Needs at least one argument, which IsMemoryCommandLine establishes. It goes through the
// arguments once, and options and operands may come in any order.
IoResult Parse(const std::vector<std::string>& args, MemoryRequest& request) {
    std::size_t at = 0;
    if (args[0] == "memory") {
        if (args.size() < 2) return Bad("memory needs a command: add, import, export, stats or suggest");
        request.command = args[1];
        at = 2;
        // The table below knows pretranslate, so without this line "memory pretranslate" would be
        // accepted as well.
        if (request.command == "pretranslate") return Bad("unknown memory command 'pretranslate'");
    } else {
        request.command = args[0];
        at = 1;
    }
    const MemoryForm* form = nullptr;
    for (const MemoryForm& f : Forms())
        if (f.command == request.command) form = &f;
    if (!form) return Bad("unknown memory command '" + request.command + "'");
    for (; at < args.size(); ++at) {
        const std::string& arg = args[at];
        // A lone "-" is an operand, not an option.
        if (arg.size() > 1 && arg[0] == '-' && arg != "--") {
            bool known = false;
            for (std::string_view option : form->options) known = known || option == arg;
            if (!known) return Bad("unknown option " + arg + " for " + request.command);
            if (at + 1 >= args.size()) return Bad(arg + " needs a value");
            // The next argument is taken as the value whatever it looks like: "--max -5" gives the
            // value "-5", which Number then refuses. emplace does not replace, so its false tells
            // of a repeated option.
            if (!request.options.emplace(arg, args[++at]).second) return Bad(arg + " given twice");
            continue;
        }
        // Shields one operand, not the whole rest: in "-- -a.lang --memory m", "--memory" is still
        // an option. A "--" at the very end is itself taken as the operand.
        if (arg == "--" && at + 1 < args.size()) ++at;  // the operand that follows may begin with '-'
        request.operands.push_back(args[at]);
    }
    if (request.operands.size() < form->leastOperands || request.operands.size() > form->mostOperands)
        return Bad(request.command + " takes " + std::to_string(form->leastOperands) +
                   (form->mostOperands != form->leastOperands ? " or " + std::to_string(form->mostOperands) : "") +
                   " operands, not " + std::to_string(request.operands.size()));
    // Checked and normalised once here, so the functions below use the value from Option as it is,
    // in the same form whichever command it came with.
    for (const char* option : {"--language", "--source-language"})
        if (auto found = request.options.find(option); found != request.options.end()) {
            if (!exchange::IsLanguageTag(found->second))
                return Bad(std::string(option) + " takes a language tag of letters, digits, '-' and '_', such as pt-BR");
            found->second = memory::NormalLanguage(found->second);
        }
    return {};
}

// Nothing means that the option was not given; an option given with an empty value returns that
// empty string.
std::optional<std::string> Option(const MemoryRequest& request, const std::string& name) {
    const auto found = request.options.find(name);
    return found == request.options.end() ? std::nullopt : std::optional(found->second);
}

// Returns nothing both when the option is absent and when its value is bad. Only `error` tells the
// two apart, so callers must look at it before they fall back to their default.
std::optional<long> Number(const MemoryRequest& request, const std::string& name, long least, long most, IoResult& error) {
    const std::optional<std::string> text = Option(request, name);
    if (!text) return std::nullopt;
    // The order matters: std::stol throws on text without digits and on numbers too large for a
    // long. At most nine digits get that far, and 999999999 fits a long of 32 bits. A sign is
    // refused like a letter.
    if (text->empty() || text->size() > 9 || text->find_first_not_of("0123456789") != std::string::npos ||
        std::stol(*text) < least || std::stol(*text) > most) {
        error = Bad(name + " takes a number from " + std::to_string(least) + " to " + std::to_string(most) + ", not '" + *text + "'");
        return std::nullopt;
    }
    return std::stol(*text);
}

// Where the memory lives when --memory names no file: the data folder the window keeps it in
// ($XDG_DATA_HOME/parlex, else ~/.local/share/parlex).
std::string DefaultMemoryPath() {
    const char* data = std::getenv("XDG_DATA_HOME");
    // A relative or empty value is passed over as if the variable were not set, since the path
    // would then depend on the folder the command is started in.
    if (data && *data == '/') return std::string(data) + "/parlex/memory.sqlite";
    const char* home = std::getenv("HOME");
    return std::string(home ? home : "") + "/.local/share/parlex/memory.sqlite";
}

// A null result means failure, with the reason in `error`; callers return that. The store is
// closed when the pointer goes out of scope.
std::unique_ptr<memory::MemoryStore> OpenMemory(const MemoryRequest& request, IoResult& error) {
    return memory::OpenSqliteMemory(Option(request, "--memory").value_or(DefaultMemoryPath()), error);
}

// The absolute path a unit names as its origin.
std::string OriginOf(const std::string& path) {
#ifdef _WIN32
    char resolved[_MAX_PATH];
    return ::_fullpath(resolved, path.c_str(), sizeof resolved) ? std::string(resolved) : path;
#else
    char resolved[PATH_MAX];
    // When the path cannot be resolved, for example because the file does not exist, the path is
    // used as it was given.
    return ::realpath(path.c_str(), resolved) ? std::string(resolved) : path;
#endif
}

// --language, else the code the file's name ends in.
std::optional<std::string> LanguageFor(const MemoryRequest& request, const std::string& path) {
    // The option wins even when the name ends in a code. Parse has already normalised it.
    if (std::optional<std::string> given = Option(request, "--language")) return given;
    if (std::optional<LanguageCode> code = LanguageOfFileName(path)) return code->Bcp47();
    return std::nullopt;
}

IoResult NoLanguage(const std::string& path) {
    return Bad("the name of " + path + " tells no language; give it with --language");
}

// The numbers come from the AddReport the store filled in, so this is called only after Add has
// succeeded.
void TellAdded(const memory::AddReport& report, const std::string& what, Notices& notices) {
    notices.lines.push_back(what + ": " + std::to_string(report.added) + " units added, " + std::to_string(report.updated) +
                            " updated, " + std::to_string(report.unchanged) + " unchanged");
}

// Reads one pair of files and stores its units under `language`. The two files may have different
// code pages, so each side is converted with its own. The origin is the path of the destination,
// not of the source.
IoResult AddPair(memory::MemoryStore& store, const std::string& source, const std::string& dest, const std::string& language,
                 Notices& notices) {
    memory::PairRead pair = memory::ReadPair(source, dest);
    if (!pair.result.ok()) return pair.result;
    const std::vector<memory::MemoryUnit> units =
        memory::UnitsOfPair(pair.table, *MakeCodePage(pair.sourceCharset), *MakeCodePage(pair.destinationCharset), language,
                            OriginOf(dest));
    memory::AddReport report;
    // The units of the pair go to the store in a single call, so one report covers the whole file.
    if (IoResult added = store.Add(units, &report); !added.ok()) return added;
    TellAdded(report, dest + " (" + language + ")", notices);
    return {};
}

// Gathers the pairs of destination and language first and opens the memory only when there is at
// least one. With several pairs, a failure stops the loop: later pairs are not tried, while
// earlier ones have already been added and told.
IoResult Add(const MemoryRequest& request, Notices& notices) {
    const std::string& source = request.operands[0];
    std::vector<std::pair<std::string, std::string>> pairs;  // destination and language
    if (request.operands.size() == 2) {
        const std::optional<std::string> language = LanguageFor(request, request.operands[1]);
        if (!language) return NoLanguage(request.operands[1]);
        pairs.emplace_back(request.operands[1], *language);
    } else {
        // One language cannot fit several files. Taking it for each of them would store, say,
        // Russian and Korean texts under the same tag.
        if (Option(request, "--language")) return Bad("--language takes one DEST: the files beside SOURCE name their own");
        for (const memory::TranslationFile& file : memory::TranslationsBeside(source))
            pairs.emplace_back(file.path, file.language.Bcp47());
        if (pairs.empty()) return IoResult::Failure("no translations of " + source + " beside it (files named as it is, with another language code)");
    }
    IoResult error;
    const std::unique_ptr<memory::MemoryStore> store = OpenMemory(request, error);
    if (!store) return error;
    for (const auto& [dest, language] : pairs)
        if (IoResult added = AddPair(*store, source, dest, language, notices); !added.ok()) return added;
    return {};
}

IoResult Import(const MemoryRequest& request, Notices& notices) {
    const std::string& path = request.operands[0];
    // Used only to recognise the ending, so that "A.TMX" counts as TMX; the file is opened under
    // the path as given. Only A to Z are changed, and other bytes stay as they are.
    const std::string lower = [&] {
        std::string s = path;
        for (char& c : s) c = static_cast<char>(c >= 'A' && c <= 'Z' ? c - 'A' + 'a' : c);
        return s;
    }();
    // The size must be above 4, so a file called just ".tmx" has no name before the ending and
    // does not count.
    const bool tmx = lower.size() > 4 && lower.compare(lower.size() - 4, 4, ".tmx") == 0;
    memory::FileUnits read;
    if (tmx) {
        // Refused rather than ignored, as the user would otherwise believe that the units were
        // stored under the language given.
        if (Option(request, "--language")) return Bad("--language is for PO and XLIFF files: a TMX file names its languages");
        read = memory::ReadTmx(path, OriginOf(path));
    } else {
        // The format is checked before the language, so a file of an unsupported kind is told as
        // such and not as one whose name lacks a language.
        if (!exchange::FormatForPath(path)) return Bad(path + " must end in .tmx, " + exchange::ExtensionsInWords());
        const std::optional<std::string> language = LanguageFor(request, path);
        if (!language) return NoLanguage(path);
        read = memory::ReadExchangeFile(path, OriginOf(path), *language);
    }
    // Comes before the memory is opened: an unreadable file leaves it alone.
    if (!read.error.ok()) return read.error;
    IoResult error;
    const std::unique_ptr<memory::MemoryStore> store = OpenMemory(request, error);
    if (!store) return error;
    memory::AddReport report;
    if (IoResult added = store->Add(read.units, &report); !added.ok()) return added;
    if (read.leftOut > 0)
        notices.lines.push_back("left out " + std::to_string(read.leftOut) + " units without a source text or a translation, or fuzzy");
    TellAdded(report, path, notices);
    return {};
}

// Without --language an empty string is passed on, which stands for the units of all languages.
IoResult Export(const MemoryRequest& request, Notices& notices) {
    const std::string& path = request.operands[0];
    // At least five characters, so that something stands before the ending.
    if (path.size() < 5 || path.compare(path.size() - 4, 4, ".tmx") != 0) return Bad(path + " must end in .tmx");
    IoResult error;
    const std::unique_ptr<memory::MemoryStore> store = OpenMemory(request, error);
    if (!store) return error;
    memory::TmxReport report;
    IoResult written = memory::WriteTmx(*store, path, Option(request, "--language").value_or(""),
                                        Option(request, "--source-language").value_or("en"), &report);
    if (!written.ok()) return written;
    if (report.leftOut > 0)
        notices.lines.push_back("left out " + std::to_string(report.leftOut) + " units holding characters XML cannot carry");
    return {};
}

// The store gives a count for each language, and the total is added up here. Each line is words
// with the number last, so a script can split it at the spaces.
IoResult Stats(const MemoryRequest& request, StdoutWriter& out) {
    IoResult error;
    const std::unique_ptr<memory::MemoryStore> store = OpenMemory(request, error);
    if (!store) return error;
    memory::MemoryStats stats;
    if (IoResult read = store->Stats(stats); !read.ok()) return read;
    std::size_t total = 0;
    for (const memory::LanguageUnits& language : stats.languages) {
        out.Write("units " + language.language + " " + std::to_string(language.units) + "\n");
        total += language.units;
    }
    out.Write("units total " + std::to_string(total) + "\n");
    out.Write("file bytes " + std::to_string(stats.fileBytes) + "\n");
    // The result of the output is the result of the command, so a failed write to standard output
    // makes the command fail.
    return out.Finish();
}

// The language must be given as an option: unlike the other commands there is no file whose name
// could tell it.
IoResult SuggestFor(const MemoryRequest& request, StdoutWriter& out) {
    const std::optional<std::string> language = Option(request, "--language");
    if (!language) return Bad("suggest needs --language");
    IoResult error;
    const std::optional<long> most = Number(request, "--max", 1, 100, error);
    if (!error.ok()) return error;
    const std::unique_ptr<memory::MemoryStore> store = OpenMemory(request, error);
    if (!store) return error;
    std::vector<memory::Suggestion> suggestions;
    // The operand is the text itself, not a path. Three suggestions are asked for when --max is
    // absent.
    const memory::SuggestionRequest asked{request.operands[0], {}, *language, static_cast<std::size_t>(most.value_or(3))};
    if (IoResult found = memory::Suggest(*store, asked, suggestions); !found.ok()) return found;
    // Tabs separate the four fields and a line feed ends the line, so the texts are escaped first;
    // a raw tab inside a source text would shift the fields after it.
    for (const memory::Suggestion& s : suggestions)
        out.Write(std::to_string(s.score) + "\t" + EscapeControlCharacters(s.unit.source) + "\t" +
                  EscapeControlCharacters(s.translation) + "\t" + EscapeControlCharacters(s.unit.origin) + "\n");
    return out.Finish();
}

// A refusal has one of two causes, and a line break is told first. Otherwise the characters are
// listed one after another, as in: KEY: CODEPAGE cannot hold "€" U+20AC, "Ж" U+0416.
std::string RefusalLine(const memory::RefusedFill& refused, std::string_view codePage) {
    if (refused.lineBreak) return EscapeControlCharacters(refused.key) + ": the memory's translation holds a line break, which no entry can";
    std::string line = EscapeControlCharacters(refused.key) + ": " + std::string(codePage) + " cannot hold";
    for (std::size_t i = 0; i < refused.unencodable.size(); ++i) {
        std::string character;
        AppendUtf8(refused.unencodable[i], character);
        char number[16];
        // Four digits at least, more when the character needs them, such as U+1F600. With eight
        // digits, the most an unsigned of 32 bits takes, the text and its zero need 11 of the 16
        // bytes.
        std::snprintf(number, sizeof number, "U+%04X", static_cast<unsigned>(refused.unencodable[i]));
        line += (i == 0 ? " \"" : ", \"") + EscapeControlCharacters(character) + "\" " + number;
    }
    return line;
}

// Works in memory up to the last step: both files are read, the fills worked out and refusals
// looked for, and only then is the table changed and written. One refused translation therefore
// leaves the file untouched, even if hundreds of others would fit.
IoResult Pretranslate(const MemoryRequest& request, Notices& notices) {
    const std::string& sourcePath = request.operands[0];
    const std::string& destPath = request.operands[1];
    IoResult error;
    const std::optional<long> least = Number(request, "--min-score", 1, 100, error);
    if (!error.ok()) return error;
    const std::optional<std::string> language = LanguageFor(request, destPath);
    if (!language) return NoLanguage(destPath);
    // Read as sync reads the pair: DEST once, as the save target the write checks against.
    FileRead source = ReadFileBytes(sourcePath);
    if (!source.result.ok()) return source.result;
    FileRead dest = ReadSaveTarget(destPath);
    if (!dest.result.ok()) return dest.result;
    // Both charsets are taken from the raw bytes here because the source's bytes are moved away
    // below.
    const int sourceCharset = CharsetOfFile(source.bytes);
    const int destCharset = CharsetOfFile(dest.bytes);
    TranslationTable table;
    // The table starts with one row that is no entry, so a count that is still 1 after reading
    // means that the source held none.
    table.SetRowCount(1);
    // DEST's bytes are copied, not moved, since `dest` is needed again for the write. A DEST that
    // does not exist yet is no error: the table then holds the source entries alone.
    if (dest.identity.exists) ReadPairEntriesFrom(table, std::move(source.bytes), std::string(dest.bytes));
    else ReadSourceEntriesFrom(table, std::move(source.bytes));
    if (table.RowCount() == 1) return IoResult::Failure(sourcePath + " holds no entries; nothing written");
    const std::unique_ptr<memory::MemoryStore> store = OpenMemory(request, error);
    if (!store) return error;
    // Gives back a change and leaves the table as it is. The limit of 100 used without --min-score
    // lets only units with the same source text through.
    const memory::Pretranslation filled =
        memory::Pretranslate(table, *MakeCodePage(sourceCharset), *MakeCodePage(destCharset), *store, *language,
                             static_cast<int>(least.value_or(100)));
    if (!filled.error.ok()) return filled.error;
    if (!filled.refused.empty()) {
        const std::string codePage(CodePageNameFor(destCharset));
        for (const memory::RefusedFill& refused : filled.refused) notices.lines.push_back(RefusalLine(refused, codePage));
        // Makes the exit status 1 instead of 2, so a script can tell refused translations from a
        // command that failed to run.
        notices.refused = true;
        return IoResult::Failure("nothing written: " + std::to_string(filled.refused.size()) +
                                 " translations cannot be stored in " + destPath);
    }
    filled.change.Apply(table);
    const std::optional<std::string> output = Option(request, "--output");
    // Only the write to DEST itself is given what was read from it at the start. A file named by
    // --output is written without that comparison.
    IoResult written = output ? WriteLanguageFile(table, DestinationColumn, *output)
                              : WriteLanguageFile(table, DestinationColumn, destPath, dest);
    if (!written.ok()) return written;
    // Told only after the write has succeeded, so no line claims a fill that is not in the file.
    // The closing count is told even when it is 0.
    for (const memory::FilledEntry& entry : filled.filled)
        notices.lines.push_back("filled " + EscapeControlCharacters(entry.key) + " (" + std::to_string(entry.score) + " %)");
    notices.lines.push_back("filled " + std::to_string(filled.filled.size()) + " empty translations from the memory");
    return {};
}

}  // namespace

// Decides by the first argument alone, so an unknown command after "memory" still comes here and
// gets its message from Parse.
bool IsMemoryCommandLine(const std::vector<std::string>& args) {
    return !args.empty() && (args[0] == "memory" || args[0] == "pretranslate");
}

// The arguments must have passed IsMemoryCommandLine, as Parse reads the first one unasked.
IoResult RunMemoryCommandLine(const std::vector<std::string>& args, StdoutWriter& out, Notices& notices) {
    if (!memory::MemoryAvailable()) return IoResult::Failure("the translation memory is not available on this platform");
    MemoryRequest request;
    if (IoResult parsed = Parse(args, request); !parsed.ok()) return parsed;
    if (request.command == "add") return Add(request, notices);
    if (request.command == "import") return Import(request, notices);
    if (request.command == "export") return Export(request, notices);
    if (request.command == "stats") return Stats(request, out);
    if (request.command == "suggest") return SuggestFor(request, out);
    // The only command left: Parse has refused names that are not in the table, so a form added
    // there needs its own line above, or it would run as pretranslate.
    return Pretranslate(request, notices);
}

// The text starts right behind the opening bracket, so no empty line comes first, and it ends with
// an empty one that sets it off from whatever follows. Defaults named in it, such as 3, 100 and
// en, are set in the functions above and must be changed in both places.
std::string MemoryHelpText() {
    return R"(Translation memory (every command takes --memory FILE, default
$XDG_DATA_HOME/parlex/memory.sqlite, else ~/.local/share/parlex/memory.sqlite, the
window's; an SQLite file that several windows and runs may use at once):
  parlex-cli memory add SOURCE [DEST] [--language L]
      Adds each translated entry of DEST (its "Quillon" section) with its source text from
      SOURCE, both converted to UTF-8 from their files' code pages, under DEST's language
      (--language, else the code DEST's name ends in: git-ru.lang gives ru), DEST's path
      and its key; a unit of the same file and key is updated. Without DEST, every
      translation beside SOURCE named as it is with another language code (git-ru.lang,
      git-ko.lang beside git-en.lang) is added.
  parlex-cli memory import FILE [--language L]
      Adds the units of a TMX file (each <tuv> beside the header's srclang one, in its
      xml:lang), or the translated, not fuzzy units of a PO or XLIFF file (in L, else the
      language its name ends in).
  parlex-cli memory export FILE.tmx [--language L] [--source-language L]
      Writes every unit (of L alone when given) into a TMX 1.4b file, the key and origin
      as the properties x-key and x-origin; the source language is en unless given.
  parlex-cli memory stats
      "units LANGUAGE N" a line per language, "units total N" and "file bytes N".
  parlex-cli memory suggest TEXT --language L [--max N]
      Up to N (default 3) units for the source TEXT, best first, one a line:
        SCORE<TAB>SOURCE<TAB>TRANSLATION<TAB>ORIGIN
      SCORE is 100 for the same text, else 0 to 99 (placeholders, \n and accelerators
      count as words); none below 50.
  parlex-cli pretranslate SOURCE DEST [--language L] [--min-score N] [--output FILE]
      Fills the empty translations of DEST whose best unit scores at least N (default 100:
      the same source text) and writes DEST as sync does; each filled key is told on
      standard error with its score. When a translation cannot be stored in DEST's code
      page (or holds a line break), nothing is written, each such key is told and the
      exit status is 1.

)";
}

}  // namespace parlex::cli
