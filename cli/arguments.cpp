/*
 * Turns the command line into a Request, or into a one-line failure that points to --help. One
 * table of commands drives the parsing: it says how many operands a command takes, which options
 * it accepts and whether an option has a value. The parser walks the arguments once and hands each
 * value to a setter that checks it and refuses most repeats. Checks that need several options or
 * the full operand list run after the walk. The help text is written out by hand apart from a few
 * generated parts, so a change to the table has to be carried into it.
 */
#include "arguments.h"

#include <array>
#include <charconv>
#include <filesystem>
#include <regex>
#include <string_view>
#include <system_error>
#include <utility>

#include "code_page.h"
#include "exchange_format.h"
#include "export_units.h"
#include "memory_commands.h"
#include "metadata.h"
#include "dictionaries.h"
#include "parallel.h"
#include "translation_checks.h"

namespace parlex::cli {
namespace {

// An empty `value` does more than shorten the usage line: ParseArguments then treats the option as
// a flag and leaves the next argument alone.
struct OptionForm {
    std::string_view name;
    std::string_view value;  // the name of its value; empty for a flag, which takes none
};

// The size of `files` is the least number of operands, and also the most unless the last name ends
// in "...". So "DEST..." stands for one file or more, not for none.
struct CommandForm {
    std::string_view name;
    Command command;
    std::vector<std::string_view> files;  // names of the operands, in order; a last "DEST..." repeats
    std::vector<OptionForm> options;
};

// An option added here is accepted at once but still needs a branch of its own where it is stored:
// SetOption's last branch stores the value as --output, and an unmatched flag name sets `fuzzy`.
const std::array<CommandForm, 8> kCommandForms{{
    {"entries", Command::Entries, {"FILE"}, {{"--utf8", "CHARSETNAME"}}},
    {"sync", Command::Sync, {"SOURCE", "DEST"}, {{"--fill", "TEXT"}, {"--output", "FILE"}}},
    {"untranslated", Command::Untranslated, {"SOURCE", "DEST"}, {}},
    {"stats", Command::Stats, {"SOURCE", "DEST..."}, {}},
    {"export", Command::Export, {"SOURCE", "DEST", "OUTPUT"}, {{"--source-language", "L"}, {"--target-language", "L"}}},
    {"import", Command::Import, {"DEST", "INPUT"}, {{"--output", "FILE"}, {"--fuzzy", ""}}},
    {"check", Command::Check, {"SOURCE", "DEST..."},
     {{"--max-untranslated", "N"}, {"--json", ""}, {"--junit", "FILE"}, {"--html", "FILE"}, {"--skip", "CHECK"},
      {"--max-width-ratio", "R"}, {"--accelerator-group", "REGEX"}, {"--consistency", "all"}, {"--glossary", "FILE"},
      {"--spelling", "[LANG]"}, {"--spelling-fails", ""}, {"--no-suggestions", ""}}},
    {"changed", Command::Changed, {"OLD_SOURCE", "NEW_SOURCE", "DEST"}, {}},
}};

// Builds the line from the table, so usage messages follow a change there. For import it gives
// "parlex-cli import DEST INPUT [--output FILE] [--fuzzy]"; the inner test leaves out the blank
// after a flag, which has no value to print.
std::string Usage(const CommandForm& form) {
    std::string usage = "parlex-cli " + std::string(form.name);
    for (std::string_view file : form.files) usage += " " + std::string(file);
    for (const OptionForm& option : form.options)
        usage += " [" + std::string(option.name) + (option.value.empty() ? "" : " ") + std::string(option.value) + "]";
    return usage;
}

// Whether the last operand takes one file or more.
bool RepeatsLast(const CommandForm& form) { return form.files.back().ends_with("..."); }

// The name of an operand for a message: "DEST" of "DEST...".
std::string OperandName(std::string_view name) {
    // Cuts the three dots only when they are there: "DEST..." has 7 characters and keeps the first
    // 4, while "SOURCE" comes back whole.
    return std::string(name.ends_with("...") ? name.substr(0, name.size() - 3) : name);
}

// Wraps the failures of this parser so that each ends in the same pointer to the help.
IoResult Bad(const std::string& message) {
    return IoResult::Failure(message + " (see parlex-cli --help)");
}

// Serves both language options; `language` is the field of the request to fill. It is written only
// after the repeat and the tag have been checked, so a refused value leaves it as it was.
IoResult SetLanguage(std::string_view option, const std::string& value, std::optional<std::string>& language) {
    if (language) return Bad(std::string(option) + " given twice");
    if (!exchange::IsLanguageTag(value))
        return Bad(std::string(option) + " takes a language tag of letters, digits, '-' and '_', such as pt-BR");
    language = value;
    return {};
}

// A count of decimal digits only: no sign, no blanks, no more than a std::size_t holds.
std::optional<std::size_t> ParseCount(const std::string& value) {
    // The limit of 18 digits keeps std::stoull from throwing: the largest value let through,
    // 999999999999999999, is below 2^64. The digit test is needed because stoull by itself would
    // skip leading blanks, take a sign and stop quietly at a letter. Leading zeros pass, so "007"
    // is 7.
    if (value.empty() || value.size() > 18 || value.find_first_not_of("0123456789") != std::string::npos)
        return std::nullopt;
    return static_cast<std::size_t>(std::stoull(value));
}

// Called for --jobs before the command and among its options alike. Since both fill the same
// field, "--jobs 2 check --jobs 4 ..." is refused as a repeat.
IoResult SetJobs(const std::string& value, Request& request) {
    if (request.jobs) return Bad("--jobs given twice");
    request.jobs = ParseWorkerCount(value);
    if (!request.jobs)
        return Bad("--jobs takes a count of workers from 1 to " + std::to_string(kMostWorkers) + ", not '" + value + "'");
    return {};
}

// The options that choose what check looks for.
IoResult SetCheckOption(std::string_view option, const std::string& value, Request& request) {
    // --skip may be given many times, and each name is added to the list; the name is checked here
    // so that a misspelt one fails the run instead of skipping nothing.
    if (option == "--skip") {
        if (!CheckKindNamed(value)) return Bad("--skip takes the name of a check, not '" + value + "'");
        request.skip.push_back(value);
    } else if (option == "--max-width-ratio") {
        if (request.maxWidthRatio) return Bad("--max-width-ratio given twice");
        double ratio = 0;
        // from_chars reads the number the same way in any locale, and the fixed format takes no
        // exponent. It stops at the first character it cannot use, so `end` must be compared with
        // the end of the value: "1.5x" stops at the x and is refused. The search for other
        // characters turns away "inf", which from_chars would accept as a number above 0, and the
        // comparison with 0 turns away "0" and "0.0".
        const auto [end, error] = std::from_chars(value.data(), value.data() + value.size(), ratio, std::chars_format::fixed);
        if (error != std::errc() || end != value.data() + value.size() || !(ratio > 0) || value.find_first_not_of("0123456789.") != std::string::npos)
            return Bad("--max-width-ratio takes a number above 0 such as 1.5, not '" + value + "'");
        request.maxWidthRatio = ratio;
    } else if (option == "--accelerator-group") {
        if (request.acceleratorGroup) return Bad("--accelerator-group given twice");
        try {
            // The pattern is compiled here only to test it, and the request keeps the text.
            // std::regex reports a malformed pattern by throwing, which the catch turns into an
            // ordinary failure. A capture is required because the first one names a key's group:
            // ^(MENU_[A-Z]+)_ has one, while a pattern with only (?:...) has none and is refused.
            const std::regex pattern(value);
            if (pattern.mark_count() < 1) return Bad("--accelerator-group REGEX needs a capture, such as ^(MENU_[A-Z]+)_");
        } catch (const std::regex_error& error) {
            return Bad("--accelerator-group REGEX is not a valid pattern: " + std::string(error.what()));
        }
        request.acceleratorGroup = value;
    } else if (option == "--consistency") {
        // Only the word "all" is accepted. Giving the option again changes nothing, so a repeat is
        // not refused here.
        if (value != "all") return Bad("--consistency takes all, not '" + value + "'");
        request.consistencyAll = true;
    } else {
        // Reached for --glossary alone, because SetOption sends just five names to this function
        // and the other four are handled above. A sixth name would need its own branch before this
        // one.
        if (request.glossary) return Bad("--glossary given twice");
        request.glossary = value;
    }
    return {};
}

// --spelling takes LANG when it is glued on ("--spelling=ru_RU") or the next argument is a
// dictionary's name; a file operand (a name with '.' or '/') never is one.
IoResult SetSpelling(const std::vector<std::string>& args, std::size_t& i, Request& request) {
    // `i` is taken by reference because the function may use up the next argument as well; the
    // caller's loop then carries on after it. In "check en.lang --spelling ru_RU git-ru.lang" the
    // name is ru_RU and git-ru.lang stays an operand, while in "check en.lang --spelling
    // git-ru.lang" no name is taken.
    if (request.spelling) return Bad("--spelling given twice");
    const std::string& arg = args[i];
    if (arg.starts_with("--spelling=")) {
        // 11 is the length of "--spelling=", so "--spelling=ru_RU" leaves "ru_RU". The name is
        // checked further down.
        request.spelling = arg.substr(11);
    } else {
        // The field is set to an empty name rather than left unset: that records that --spelling
        // was given without a dictionary, and it is enough for --spelling-fails and
        // --no-suggestions to be accepted.
        request.spelling = std::string();
        // A dictionary's name may hold '-', so the test of the first character is what keeps a
        // following option such as --json from being taken as a name.
        if (i + 1 < args.size() && spelling::IsDictionaryName(args[i + 1]) && args[i + 1][0] != '-')
            request.spelling = args[++i];
    }
    // Only the glued form can fail here. There the user has plainly named a dictionary, whereas a
    // separate argument that is no dictionary name is simply left for the parser to read as an
    // operand or option.
    if (arg.starts_with("--spelling=") && !spelling::IsDictionaryName(*request.spelling))
        return Bad("--spelling takes a dictionary's name of letters, digits, '_' and '-', such as ru_RU, not '" +
                   *request.spelling + "'");
    return {};
}

// Stores the value of an option that ParseArguments has already found in the command's table, so
// unknown names are not looked for here. A field that is already set means the option was given
// before, and the second one is refused rather than silently winning.
IoResult SetOption(std::string_view option, const std::string& value, Request& request) {
    if (option == "--skip" || option == "--max-width-ratio" || option == "--accelerator-group" ||
        option == "--consistency" || option == "--glossary")
        return SetCheckOption(option, value, request);
    if (option == "--max-untranslated") {
        if (request.maxUntranslated) return Bad("--max-untranslated given twice");
        // ParseCount gives nothing for a malformed count, which leaves the field unset and leads
        // straight to the failure below. A count of 0 is a set value and so differs from leaving
        // the option out.
        request.maxUntranslated = ParseCount(value);
        if (!request.maxUntranslated) return Bad("--max-untranslated takes a count of 0 or more, not '" + value + "'");
    } else if (option == "--utf8") {
        if (request.utf8Charset) return Bad("--utf8 given twice");
        // The name is turned into its number here, so a misspelt character set fails before any
        // file is opened.
        const std::optional<int> number = CharsetNumberForName(value);
        if (!number) return Bad("unknown character-set name '" + value + "'");
        request.utf8Charset = number;
    } else if (option == "--fill") {
        if (request.fill) return Bad("--fill given twice");
        // A line feed would end the entry and start a line of its own in the written file.
        if (value.find('\n') != std::string::npos) return Bad("--fill TEXT holds a line feed");
        request.fill = value;
    } else if (option == "--junit" || option == "--html") {
        // Both reports follow the same rules, so a reference picks the field and one set of checks
        // serves the two. Whether the reports clash with each other or with the operands is left
        // to CheckReportFiles, when all names are known.
        std::optional<std::string>& report = option == "--junit" ? request.junit : request.html;
        if (report) return Bad(std::string(option) + " given twice");
        if (value.empty()) return Bad(std::string(option) + " FILE is empty");
        report = value;
    } else if (option == "--source-language") {
        return SetLanguage(option, value, request.sourceLanguage);
    } else if (option == "--target-language") {
        return SetLanguage(option, value, request.targetLanguage);
    } else {
        // What is left is --output, which sync and import take. An empty name is refused here, as
        // a set field would otherwise pass for a file to write.
        if (request.output) return Bad("--output given twice");
        if (value.empty()) return Bad("--output FILE is empty");
        request.output = value;
    }
    return {};
}

// The format of export's OUTPUT and import's INPUT is told by the file's extension.
IoResult CheckExchangeFile(const Request& request) {
    // Export and import both have the exchange file as their last operand, which is why
    // files.back() below serves the two. Other commands get a null operand and pass unchecked. It
    // must run after the operands have been counted, since back() on an empty list is undefined.
    const char* operand = request.command == Command::Export ? "OUTPUT" : request.command == Command::Import ? "INPUT" : nullptr;
    if (!operand) return {};
    const std::string& file = request.files.back();
    if (!exchange::FormatForPath(file))
        return Bad(std::string(operand) + " '" + file + "' must end in " + exchange::ExtensionsByFormat());
    return {};
}

// Equal names are settled without touching the disk, which also covers a file not created yet. For
// the rest, equivalent compares the files themselves, so "./a.lang" or a link to a.lang is
// recognised as a.lang when it exists. Passing `error` makes a missing file give false instead of
// an exception.
bool SameFile(const std::string& a, const std::string& b) {
    std::error_code error;
    return a == b || std::filesystem::equivalent(a, b, error);
}

// A report written over a language file, or over the other report, would lose it.
IoResult CheckReportFiles(const Request& request) {
    // The pairs hold pointers so that the optionals are not copied: *report is the optional and
    // **report the file name. A report that was not asked for is skipped. Commands without report
    // options pass straight through.
    for (const auto& [option, report] : {std::pair{"--junit", &request.junit}, std::pair{"--html", &request.html}}) {
        if (!*report) continue;
        for (const std::string& file : request.files)
            if (SameFile(**report, file)) return Bad(std::string(option) + " FILE '" + **report + "' is one of the files checked");
    }
    // The loop above compares each report with the operands only, so the two reports are compared
    // with each other here.
    if (request.junit && request.html && SameFile(*request.junit, *request.html))
        return Bad("--junit and --html name the same file '" + *request.junit + "'");
    return {};
}

// The limit is written from kMostWorkers, so the help and the message of SetJobs name the same
// number. The blank line at the end separates this part from the "Rows:" paragraph that HelpText
// puts after it.
std::string WorkersText() {
    const std::string most = std::to_string(kMostWorkers);
    return "Workers: --jobs N, before the command or among its options, runs the command's work on N\n"
           "workers (1 to " + most + "), whatever the size of its files; without it the environment variable\n"
           "PARLEX_JOBS gives the count (the window reads it too), and without that a large file takes\n"
           "one worker for each core parlex-cli may run on, at most " + most + ". The output is the same\n"
           "whatever the count.\n\n";
}

}  // namespace

// Starts from a fresh Request, so nothing of an earlier call remains. Success with a request still
// in its default state is how --help is told to the caller. After a failure the request may be
// partly filled and must not be used. The first error met ends the parsing, so the order of the
// arguments decides which of several mistakes is reported.
IoResult ParseArguments(const std::vector<std::string>& args, Request& request) {
    request = Request{};
    if (args.empty()) return Bad("no command given");
    if (args[0] == "--help") return {};
    // --jobs goes before the command or among its options.
    std::size_t at = 0;
    // `at` is the index of the command. For "--jobs 4 check a b" the count is taken from index 1
    // and the command from index 2; without --jobs it stays 0.
    if (args[0] == "--jobs") {
        if (args.size() < 2) return Bad("--jobs needs a value");
        if (IoResult set = SetJobs(args[1], request); !set.ok()) return set;
        at = 2;
        if (args.size() == at) return Bad("no command given");
    }

    // Points into the constant table, so it stays valid for the rest of the function. Names are
    // compared whole: no abbreviation or other letter case is accepted.
    const CommandForm* form = nullptr;
    for (const CommandForm& candidate : kCommandForms)
        if (candidate.name == args[at]) form = &candidate;
    if (!form) return Bad("unknown command '" + args[at] + "'");
    request.command = form->command;

    // Set by a bare "--", after which each argument is an operand even if it starts with '-':
    // "entries -- -x.lang" reads the file -x.lang.
    bool optionsEnded = false;
    for (std::size_t i = at + 1; i < args.size(); ++i) {
        const std::string& arg = args[i];
        // A single "-" has size 1 and so counts as an operand, as does an empty argument. Operands
        // and options may be mixed in any order.
        const bool isOption = !optionsEnded && arg.size() > 1 && arg[0] == '-';
        if (!isOption) {
            // Refuses the operand that would be one too many: sync has two names, so its third
            // file fails here. A command whose last name ends in "..." goes on collecting.
            if (request.files.size() == form->files.size() && !RepeatsLast(*form))
                return Bad("unexpected argument '" + arg + "'; usage: " + Usage(*form));
            request.files.push_back(arg);
            continue;
        }
        if (arg == "--") {
            optionsEnded = true;
            continue;
        }
        if (arg == "--help") {
            // Help drops what was read so far, and operands still missing are no longer asked for.
            // A mistake earlier on the line has already been reported by then.
            request = Request{};
            return {};
        }
        // Handled before the table is searched because each command accepts it, though no entry
        // lists it and the usage lines do not show it.
        if (arg == "--jobs") {
            if (i + 1 == args.size()) return Bad(arg + " needs a value");
            if (IoResult set = SetJobs(args[++i], request); !set.ok()) return set;
            continue;
        }
        // Searches only this command's options, so --fill is known to sync and unknown to check.
        // The form with '=' is recognised for --spelling alone; "--output=x" matches nothing and
        // is refused.
        const OptionForm* option = nullptr;
        for (const OptionForm& candidate : form->options)
            if (candidate.name == arg || (candidate.name == "--spelling" && arg.starts_with("--spelling=")))
                option = &candidate;
        if (!option) return Bad("unknown option '" + arg + "' for " + std::string(form->name));
        // Taken out before the two general cases because its value is optional: it is neither a
        // flag nor an option that must use up the next argument.
        if (option->name == "--spelling") {
            if (IoResult set = SetSpelling(args, i, request); !set.ok()) return set;
            continue;
        }
        if (option->value.empty()) {  // a flag: --fuzzy, --json, --spelling-fails, --no-suggestions
            // Chooses the field by name and falls through to `fuzzy`, so a new flag needs a line
            // of its own here. Holding a reference lets the repeat test and the assignment be
            // written once.
            bool& flag = arg == "--json"             ? request.json
                         : arg == "--spelling-fails" ? request.spellingFails
                         : arg == "--no-suggestions" ? request.noSuggestions
                                                     : request.fuzzy;
            if (flag) return Bad(arg + " given twice");
            flag = true;
            continue;
        }
        // The next argument is taken as the value whatever it looks like, so "--fill --json" fills
        // with the text --json. Only the end of the line counts as a missing value.
        if (i + 1 == args.size()) return Bad(arg + " needs a value");
        if (IoResult set = SetOption(arg, args[++i], request); !set.ok()) return set;
    }
    // The number of operands read is also the index of the first one missing: after "sync a.lang"
    // it is 1, which names DEST. The test makes that index valid.
    if (request.files.size() < form->files.size())
        return Bad("missing " + OperandName(form->files[request.files.size()]) +
                   "; usage: " + Usage(*form));
    // These two depend on another option and options come in any order, so they can be judged only
    // once the whole line is read. --spelling without a name is enough for both.
    if (request.spellingFails && !request.spelling) return Bad("--spelling-fails needs --spelling");
    if (request.noSuggestions && !request.spelling) return Bad("--no-suggestions needs --spelling");
    // Both file checks come last because they need the complete list of operands; the second one
    // reads its last element, which the count above guarantees.
    if (IoResult reports = CheckReportFiles(request); !reports.ok()) return reports;
    return CheckExchangeFile(request);
}

// Joins the fixed text with the parts that come from elsewhere: the export formats, the help of
// the memory commands, the limit on workers and the character-set names. Inside the raw strings
// each blank and line break is printed as it stands, so indentation there is part of the output.
std::string HelpText() {
    std::string text = R"(parlex-cli: check and update parlex language files (.lang) from scripts.

Commands:
  parlex-cli entries FILE [--utf8 CHARSETNAME]
      One line per entry of FILE, in file order: the key, "=", the text and a line feed,
      bytes as read. With --utf8 the texts are converted to UTF-8 from the code page of
      CHARSETNAME (names below); keys stay as read, and a byte the code page lacks
      shows as U+FFFD.

  parlex-cli sync SOURCE DEST [--fill TEXT] [--output FILE]
      Reads SOURCE, merges DEST into its rows by key, fills every empty destination text
      with TEXT when --fill is given (TEXT must not hold a line feed), and writes the
      destination texts into FILE (default DEST) as the window's "Save destination file"
      does: the section "Quillon" is rewritten with one key=text entry per distinct key
      of SOURCE, in SOURCE's order; every line outside that section is kept byte for
      byte, the file keeps its line ends, and it is replaced only once the new content
      is complete. Entries of DEST whose key SOURCE lacks are not written (stats counts
      them as missing). A DEST that does not exist is taken as empty and created, with
      CR LF line ends. A SOURCE without entries is refused, since writing it would empty
      the section. Prints nothing on standard output. When translations are dropped
      (entries of DEST's "Quillon" section with a non-empty text whose key SOURCE lacks,
      a repeated key once), one line on standard error, and the exit status stays 0:
        parlex-cli: dropped N entries whose keys SOURCE does not have

  parlex-cli untranslated SOURCE DEST
      After the same reading and merging, the key of every untranslated row, one a line,
      in row order.

  parlex-cli stats SOURCE DEST...
      After the same reading and merging, for one DEST seven lines:
        entries N        rows: one per entry of SOURCE, a repeated key once per entry
        translated N     rows whose destination text is not empty
        untranslated N   rows whose destination text is empty
        missing N        entries of DEST whose key no entry of SOURCE has
        percent P        translated rows in whole percent, rounded down
        words-translated N    words of the source texts of translated rows
        words-untranslated N  words of the source texts of the other rows
      Words are counted in the code page of SOURCE's INTL_CHARSET ("générosité"
      is one word; each ideograph and kana is one), INTL_ rows aside. For several DEST
      files, a table: a header line, one row of those figures per DEST in the order given,
      and a row "total" of their sums. Nothing is printed when a DEST cannot be read.

  parlex-cli export SOURCE DEST OUTPUT [--source-language L] [--target-language L]
      Writes the pair as translation units for other tools into OUTPUT, whose extension
      chooses the format (PO is written in UTF-8):
        )" + exchange::ExtensionsByFormat() + R"(
      One unit per row, in SOURCE's order, other than the INTL_ rows: the key as msgctxt
      (XLIFF: the trans-unit's id and resname), the source text as msgid (<source>)
      converted from the code page SOURCE's INTL_CHARSET names, the text of the key's
      entry in DEST's "Quillon" section (what import replaces) as msgstr (<target
      state="translated">) converted from DEST's code page, or an empty msgstr
      (an empty <target state="needs-translation"/>) when untranslated, and the comment
      lines (";") directly above the entry in SOURCE as "#." lines (<note>). Left out, each
      told in a line on standard error: rows with an empty source text, the later rows of a
      key SOURCE repeats, keys that do not decode exactly in SOURCE's code page and, in
      XLIFF, rows holding control characters XML cannot carry. A source text with printf
      conversions (%s, %d, %1$s) is flagged "#, c-format" in PO, so that msgfmt --check
      checks its translation. The languages (PO Language and X-Source-Language, XLIFF
      source-language and target-language) are "en" and, for the target, the language code
      DEST's file name ends in (git-ru.lang: ru; app_pt_BR.lang: pt_BR in PO, pt-BR in
      XLIFF), else "und", unless given. A DEST that does not exist is taken as empty. OUTPUT is replaced only
      once it is complete.

  parlex-cli import DEST INPUT [--output FILE] [--fuzzy]
      Puts the translations of the PO or XLIFF file INPUT (told by its extension, as for
      export) into DEST's "Quillon" section: each unit's translation becomes the text of
      the entry with the unit's key, converted into the code page DEST's INTL_CHARSET
      names. Fuzzy units (the PO "fuzzy" flag; XLIFF states new, needs-translation,
      needs-l10n and needs-adaptation) are skipped unless --fuzzy is given, and counted
      on standard error ("parlex-cli: skipped N fuzzy entries", with a reminder of --fuzzy); obsolete
      PO entries and empty translations change nothing; INTL_ units are left alone; when a key
      has several units, the last one stands. Translations are trimmed as texts are read.
      An entry whose text already reads as the translation keeps its bytes. Keys the section
      does not have are not added; each is told on standard error:
        parlex-cli: unknown key KEY
      DEST is then written as sync writes it: everything outside the section stays byte for
      byte. With --output the section goes into FILE instead, as with sync: FILE's own
      lines outside its section are kept, and a FILE that does not exist is created with
      the section alone. When nothing changes and there is no --output, DEST is not
      written at all. When any translation cannot be stored in DEST (a character its code
      page lacks, or a line break), nothing is written: each such key is told on standard
      error with the characters concerned, and the exit status is 1.
      A malformed INPUT fails with its line number ("parlex-cli: INPUT:LINE: ...").

  parlex-cli check SOURCE DEST... [--max-untranslated N] [--json] [--junit FILE] [--html FILE]
                   [--skip CHECK]... [--max-width-ratio R] [--accelerator-group REGEX]
                   [--consistency all] [--glossary FILE] [--spelling [LANG]] [--spelling-fails]
                   [--no-suggestions]
      Reads and merges SOURCE and DEST as stats does and checks every row's translation
      against its source text, each file's texts read in the code page its own INTL_CHARSET
      names. One line per finding on standard output, in SOURCE's row order with the
      obsolete keys last:
        KEY<TAB>CHECK<TAB>DETAIL
      (the key as the file holds it, DETAIL a short UTF-8 text), then one line on standard
      error:
        parlex-cli: P problems, U untranslated, M missing
      The checks of a row whose translation is not empty, INTL_ rows aside:
        placeholders     printf conversions (%s, %5.2f, %1$s; "%%" is a percent sign),
                         markers %1 to %99, {0} and {name}: the same ones, in any order
        accelerator      the number of "&" marks ("&&" is a literal ampersand)
        escapes          the numbers of \n, \t and \r
        blanks           the numbers of blanks at the start and at the end
        punctuation      a final ".", ":", "!", "?" or "..." in one text and not in the
                         other (full-width, ideographic, Greek and Arabic forms count alike)
        undefined-bytes  bytes the column's code page does not define
        too-wide         the translation, in DEST's INTL_FONT face at the window's size,
                         wider than R times the source in SOURCE's face (default 1.5);
                         a face not installed is measured in its substitute, named
        accelerator-clash  two keys of one group mark the same "&" letter (case folded);
                         a group is the keys whose first capture of REGEX is the same
        inconsistent     the same source text translated differently in another row
        same-translation another source text translated the same way in another row
                         (both only for texts of three words or more, unless
                         --consistency all)
        glossary         a term of the glossary FILE (.csv: source,target[,note] in
                         UTF-8; or .tbx) in the source, as whole words, and none of its
                         translations starting a word of the translation, case folded
      and of the files:
        charset          DEST's INTL_CHARSET is none of the names below
        font             DEST's INTL_FONT is empty while SOURCE's is not
        untranslated     a row whose translation is empty
        missing          a row whose key DEST has no entry for
        obsolete         a key of DEST with a non-empty text that SOURCE lacks
      A file .parlex-limits.txt beside DEST, if there is one, gives keys limits of their
      own and accelerator groups, one a line, fields separated by a tab:
        KEY<TAB>1.8      KEY may be 1.8 times as wide as its source
        KEY<TAB>240      KEY may be up to 240 pixels wide (240px alike)
        accelerator-group<TAB>NAME<TAB>KEY<TAB>KEY...
      ('#' starts a comment line); a line it does not understand fails the run. --skip
      CHECK leaves out the findings of that check, whichever it is; give it once for each.
      Exit status 0 when the only findings are untranslated and missing ones and, with
      --max-untranslated N, there are at most N of them; 1 otherwise. With --json, one
      JSON array of objects {"key", "check", "detail", "row"} instead of the lines: row
      is the entry's number in SOURCE (null for an obsolete key), keys are converted to
      UTF-8; a finding about other rows too (accelerator-clash, inconsistent,
      same-translation) adds "related", the array of their keys.
      Several DEST files are checked at once and told in the order given: each line starts
      with its DEST and a tab (in JSON each object starts with "file"), each DEST's summary
      line starts with "DEST: ", and a last one counts them all ("N destinations: ...");
      --max-untranslated counts per DEST, and any DEST that fails makes the exit status 1.
      --junit FILE writes the findings as JUnit XML for CI servers: a testsuite per DEST,
      a testcase per check in it, a failure per finding ("KEY: DETAIL", with the row and
      both texts). --html FILE writes one self-contained page of them, grouped by DEST and
      check, with the key, both texts and the detail. Each is replaced only once complete;
      neither may name one of the files checked.
      With --spelling, each translation's words are also looked up in the Hunspell
      dictionary LANG (ru_RU, de_DE: the files LANG.aff and LANG.dic in the folders of
      DICPATH, then /usr/share/hunspell; "--spelling=LANG" too), by default the one each
      DEST's language asks for: a language code at the end of its name (git-ru.lang:
      ru_RU), else its INTL_CHARSET (RUSSIAN_CHARSET: ru_RU, GREEK_CHARSET: el_GR). One
      line for each distinct word the dictionary lacks, with up to three suggestions:
        KEY<TAB>spelling<TAB>WORD (suggestion, suggestion)
      Placeholders, \n \t \r \\ and "&" marks are no part of words; words that stand
      in the row's source text as they are, words with digits, '_' or a capital inside,
      paths, addresses and options are not looked up, nor are the words of the list
      .parlex-words-LANG.txt in DEST's folder (one UTF-8 word a line; a word in small
      letters also stands for its capitalised forms). The summary then ends in ", S
      misspelt words". Spelling findings change the exit status only with
      --spelling-fails. Suggestions take Hunspell tens of milliseconds a word (each
      distinct word is looked up once per worker); --no-suggestions leaves them out. A
      dictionary that is not installed fails the run:
        parlex-cli: No spelling dictionary for ru_RU: install hunspell-ru

  parlex-cli changed OLD_SOURCE NEW_SOURCE DEST
      The keys whose source text differs between OLD_SOURCE and NEW_SOURCE (bytes
      compared) while DEST holds a non-empty translation for them: translations made for
      the old text. One a line, in NEW_SOURCE's order, each key once. A key OLD_SOURCE
      lacks is new, not changed; a text that is one of the texts OLD_SOURCE has for its
      key is not changed either. Exit status 1 when it printed any key, 0 when none.

  parlex-cli --help
      This text.

)" + MemoryHelpText() + WorkersText() + R"(
Rows: the table holds one row per entry of SOURCE, in file order. Every entry of DEST
gives its text to every row with exactly the same key (bytes compared, letter case
counts); when DEST holds a key twice, its last text stands. A row's destination text is
empty when DEST has no entry for its key or only an empty one (texts are read without
blanks at their ends, so a text of blanks is empty too).

Files: only regular files are read or written; a FIFO, a device or a socket fails at once
("cannot read FILE: Not a regular file"). A file written in place (one with several hard
links, another user's file, one in a folder that takes no new file) first gets a backup of
its old bytes; a save killed in the middle leaves the file half-written, and the next read of
it by any command puts its previous contents back from that backup first, telling:
  parlex-cli: FILE was left half-written by an interrupted save; its previous contents were
  restored from BACKUP
When that cannot be done, the read fails. A symbolic link in a sticky folder everyone may
write is followed only when it belongs to that folder's owner or to the user running
parlex-cli. A file-size limit (ulimit -f) makes a write fail ("File too large").

Exit status: 0 on success. 2 for a missing or unreadable file, a bad argument, a malformed
INPUT or a failed write: one line on standard error, and no file is written. 1 when import
refuses translations DEST cannot store: nothing is written; 1 when check or changed find
what fails them, as told above.

Character-set names for --utf8 (the values of INTL_CHARSET) and their code pages:
)";
    // Lists the character sets from the table itself, so a name added there appears in the help
    // without a change here.
    for (const CharsetName& entry : kCharsetNameTable) {
        std::string line = "  " + std::string(entry.name);
        // Pads the name with blanks so that the code pages line up from column 24: "
        // RUSSIAN_CHARSET" has 17 characters and gets 7 more. resize also shortens, so a name has
        // to stay within 21 characters to be shown whole with a blank after it.
        line.resize(24, ' ');
        text += line + std::string(CodePageNameFor(entry.number)) + "\n";
    }
    return text;
}

}  // namespace parlex::cli
