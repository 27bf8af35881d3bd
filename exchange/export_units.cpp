#include "export_units.h"

#include <algorithm>
#include <ctime>
#include <memory>
#include <utility>

#include "ascii_case.h"
#include "code_page.h"
#include "key_rows.h"
#include "output_file.h"
#include "unit_writer.h"

namespace parlex::exchange {
namespace {

std::string CurrentDate() {
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    char text[32];
    std::strftime(text, sizeof text, "%Y-%m-%d %H:%M+0000", &utc);
    return text;
}

}  // namespace

bool IsLanguageTag(std::string_view tag) {
    if (tag.empty() || tag.size() > 35) return false;
    return std::all_of(tag.begin(), tag.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
}

ExportReport WriteUnits(const ExportSource& source, ExchangeFormat format, const ExportOptions& options,
                        ByteSink& out) {
    const std::unique_ptr<UnitWriter> writer =
        format == ExchangeFormat::Po ? MakePoWriter(out) : MakeXliffWriter(out);
    const std::string name = PrintableLabel(source.sourceName);
    const std::string date = options.revisionDate.empty() ? CurrentDate() : options.revisionDate;
    writer->Begin({name, options.sourceLanguage, options.targetLanguage, date});

    const std::unique_ptr<CodePage> sourcePage = MakeCodePage(source.sourceCharset);
    const std::unique_ptr<CodePage> destinationPage = MakeCodePage(source.destinationCharset);
    const TranslationTable& table = source.table;
    const KeyRows keys(table);
    ExportReport report;
    auto comment = source.comments.begin();
    for (int row = 1; row < keys.last(); ++row) {
        while (comment != source.comments.end() && comment->row < row) ++comment;
        const std::string_view keyBytes = table.Cell(KeyColumn, row);
        if (keyBytes.empty() || table.IsIntlEntry(row)) continue;
        if (!keys.IsFirst(row)) {
            ++report.repeatedKeys;
            continue;
        }
        const std::string_view sourceText = table.Cell(SourceColumn, row);
        if (sourceText.empty()) {
            ++report.emptySource;
            continue;
        }
        const std::string key = sourcePage->DecodeToUtf8(keyBytes);
        if (!IsAscii(keyBytes) && sourcePage->EncodeFromUtf8(key).bytes != keyBytes) {
            report.leftOut.push_back(
                {row, key, "its key does not decode exactly in " + std::string(sourcePage->Name())});
            continue;
        }
        const std::string text = sourcePage->DecodeToUtf8(sourceText);
        const std::string translation = destinationPage->DecodeToUtf8(table.Cell(DestinationColumn, row));
        const bool commented = comment != source.comments.end() && comment->row == row;
        const std::string note = commented ? CommentText(sourcePage->DecodeToUtf8(comment->lines)) : std::string();
        if (const char* why = writer->Write({key, text, translation, note})) {
            report.leftOut.push_back({row, key, why});
            continue;
        }
        ++report.units;
        if (!translation.empty()) ++report.translated;
    }
    writer->End();
    return report;
}

IoResult ExportUnits(const ExportSource& source, const std::string& path, const ExportOptions& options,
                     ExportReport* report) {
    const std::optional<ExchangeFormat> format = FormatForPath(path);
    if (!format)
        return IoResult::Failure("cannot write " + path + "\nthe name must end in .po, .pot, .xlf or .xliff");
    OutputFile file;
    if (IoResult opened = file.Open(path); !opened.ok()) return opened;
    ExportReport written = WriteUnits(source, *format, options, file);
    if (IoResult committed = file.Commit(); !committed.ok()) return committed;
    if (report) *report = std::move(written);
    return {};
}

}  // namespace parlex::exchange
