#pragma once
// The command line of parlex-cli: which command, its files and its options, checked in full
// before anything is read or written.

#include <cstddef>
#include <optional>
#include <string>
#include <vector>

#include "io_result.h"

namespace parlex::cli {

enum class Command { Help, Entries, Sync, Untranslated, Stats, Export, Import, Check, Changed };

struct Request {
    Command command = Command::Help;
    // The operands, in the order the usage names them; stats and check take one DEST or more.
    std::vector<std::string> files;
    std::optional<int> utf8Charset;     // entries --utf8: character-set number of the name
    std::optional<std::string> fill;    // sync --fill
    std::optional<std::string> output;  // sync and import --output
    std::optional<std::string> sourceLanguage;  // export --source-language
    std::optional<std::string> targetLanguage;  // export --target-language
    bool fuzzy = false;                         // import --fuzzy
    std::optional<std::size_t> maxUntranslated;  // check --max-untranslated
    bool json = false;                          // check --json
    std::optional<std::string> junit;           // check --junit FILE
    std::optional<std::string> html;            // check --html FILE
    std::vector<std::string> skip;              // check --skip, each a check's name
    std::optional<double> maxWidthRatio;        // check --max-width-ratio
    std::optional<std::string> acceleratorGroup;  // check --accelerator-group, a valid pattern
    bool consistencyAll = false;                // check --consistency all
    std::optional<std::string> glossary;        // check --glossary
    // check --spelling: the dictionary's name, empty for the one each DEST's language asks for.
    std::optional<std::string> spelling;
    bool spellingFails = false;                 // check --spelling-fails
    bool noSuggestions = false;                 // check --no-suggestions
    std::optional<std::size_t> jobs;            // --jobs, of any command: the worker count
};

// `args` without the program name. A bad argument gives a failure whose message says which.
IoResult ParseArguments(const std::vector<std::string>& args, Request& request);

// The text of --help.
std::string HelpText();

}  // namespace parlex::cli
