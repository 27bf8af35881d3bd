#pragma once
// Internal to the exchange library: the format-specific half of an export. The export picks
// and decodes the units; a writer lays them out.

#include <memory>
#include <string>
#include <string_view>

#include "byte_sink.h"

namespace parlex::exchange {

// All UTF-8.
struct ExportedUnit {
    std::string_view key;
    std::string_view source;
    std::string_view target;   // empty when untranslated
    std::string_view comment;  // lines joined by '\n', no other control characters; may be empty
    bool cFormat = false;      // the source holds printf conversions (HoldsPrintfConversion)
};

struct ExportHeader {
    std::string_view sourceName;  // printable UTF-8 (PrintableLabel)
    std::string_view sourceLanguage;
    std::string_view targetLanguage;
    std::string_view revisionDate;
};

class UnitWriter {
public:
    virtual ~UnitWriter() = default;
    virtual void Begin(const ExportHeader& header) = 0;
    // Writes `unit` and returns null; or writes nothing and returns why the format cannot
    // carry it.
    virtual const char* Write(const ExportedUnit& unit) = 0;
    virtual void End() = 0;
};

std::unique_ptr<UnitWriter> MakePoWriter(ByteSink& out);
std::unique_ptr<UnitWriter> MakeXliffWriter(ByteSink& out);

// `bytes` with every control character, and every byte that is not part of well-formed
// UTF-8, replaced by '?': a file name fit for a header field or an attribute.
std::string PrintableLabel(std::string_view bytes);

// A decoded comment's control characters (other than '\n' and tab) as spaces.
std::string CommentText(std::string_view utf8);

}  // namespace parlex::exchange
