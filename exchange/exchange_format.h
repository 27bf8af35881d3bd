#pragma once
// The file formats translation tools exchange with parlex, in one table: the extensions that
// tell a file's format, the names the messages, the batch tool's help and the window's file
// dialogs give them, and each format's reader and writer. A format is added with an entry
// here and its reader and writer in a folder of its own (exchange/po/, exchange/xliff/).

#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>

namespace parlex::exchange {

enum class ExchangeFormat { Po, Xliff };

class ByteSink;
class UnitReader;
class UnitWriter;
struct ReadSetup;

struct ExchangeFormatEntry {
    ExchangeFormat format;
    std::span<const std::string_view> extensions;  // lower case, with the dot; the usual one first
    std::string_view label;                         // "gettext PO"
    std::unique_ptr<UnitReader> (*reader)(const ReadSetup& setup);
    std::unique_ptr<UnitWriter> (*writer)(ByteSink& out);
};

// Every format, in the order messages and dialogs list them.
std::span<const ExchangeFormatEntry> ExchangeFormats();
const ExchangeFormatEntry& EntryOf(ExchangeFormat format);

// The format of a name ending in one of its extensions (ASCII letter case ignored); any other
// name gives nothing. Only the last path component's extension counts.
std::optional<ExchangeFormat> FormatForPath(std::string_view path);

// Every extension, as a message lists them: ".po, .pot, .xlf or .xliff".
std::string ExtensionsInWords();
// The extensions by format: ".po or .pot (gettext PO) or .xlf or .xliff (XLIFF 1.2)".
std::string ExtensionsByFormat();

}  // namespace parlex::exchange
