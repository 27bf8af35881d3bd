#include "export_units.h"

#include <algorithm>
#include <ctime>
#include <deque>
#include <memory>
#include <optional>
#include <utility>

#include "ascii_case.h"
#include "code_page.h"
#include "language_code.h"
#include "output_file.h"
#include "parallel.h"
#include "placeholder_scan.h"
#include "platform.h"
#include "rows_by_key.h"
#include "unit_writer.h"
#include "utf8.h"

namespace parlex::exchange {
namespace {

std::string CurrentDate() { return detail::UtcNowText("%Y-%m-%d %H:%M+0000"); }

std::unique_ptr<UnitWriter> MakeWriter(ExchangeFormat format, ByteSink& out) {
    return EntryOf(format).writer(out);
}

// A share of rows, laid out by one worker at a time: a few MB of units, so that the rounds'
// buffers stay small beside the table, and enough work to be worth a thread.
constexpr int kShareRows = 8192;
// The least table worth a worker that lays out: a large one takes every core (see ExportUnits).
constexpr std::size_t kLeastLayoutBytes = 1 << 20;

void Add(ExportReport& total, const ExportReport& part) {
    total.units += part.units;
    total.translated += part.translated;
    total.emptySource += part.emptySource;
    total.repeatedKeys += part.repeatedKeys;
    total.leftOut.insert(total.leftOut.end(), part.leftOut.begin(), part.leftOut.end());
}

// A slot of ProduceAndTakeInOrder: what one worker needs to lay out a share of rows as units
// (code pages of its own, as an iconv handle serves one thread at a time, and a writer), and
// the units and counts of the share it laid out last.
class ShareSlot {
public:
    ShareSlot(const ExportSource& source, ExchangeFormat format)
        : source_(source),
          sourcePage_(MakeCodePage(source.sourceCharset)),
          destinationPage_(MakeCodePage(source.destinationCharset)),
          writer_(MakeWriter(format, units_)) {}
    ShareSlot(const ShareSlot&) = delete;
    ShareSlot& operator=(const ShareSlot&) = delete;

    // Replaces what the slot holds with the units of rows [begin, end).
    void LayOut(int begin, int end, const detail::RowsByKey& firsts);
    std::string_view text() const { return units_.text; }
    const ExportReport& report() const { return report_; }

private:
    const ExportSource& source_;
    const std::unique_ptr<CodePage> sourcePage_;
    const std::unique_ptr<CodePage> destinationPage_;
    // Whether the UTF-8 `text` holds a printf conversion; only a text with a '%' is decoded.
    bool HoldsConversion(std::string_view text);

    StringSink units_;
    const std::unique_ptr<UnitWriter> writer_;  // into units_
    ExportReport report_;
    std::u32string decoded_;  // HoldsConversion's, kept for its room
};

bool ShareSlot::HoldsConversion(std::string_view text) {
    if (text.find('%') == std::string_view::npos) return false;
    decoded_.clear();
    for (std::size_t at = 0; at < text.size();) decoded_ += ReadCodePoint(text, at);
    return HoldsPrintfConversion(decoded_);
}

void ShareSlot::LayOut(int begin, int end, const detail::RowsByKey& firsts) {
    units_.text.clear();  // keeps its room: the next share is about as long
    report_ = ExportReport();
    const TranslationTable& table = source_.table;
    auto comment = std::partition_point(source_.comments.begin(), source_.comments.end(),
                                        [begin](const EntryComment& c) { return c.row < begin; });
    for (int row = begin; row < end; ++row) {
        while (comment != source_.comments.end() && comment->row < row) ++comment;
        const std::string_view keyBytes = table.Cell(KeyColumn, row);
        if (keyBytes.empty() || table.IsIntlEntry(row)) continue;
        if (!firsts.IsFirst(row)) {
            ++report_.repeatedKeys;
            continue;
        }
        const std::string_view sourceText = table.Cell(SourceColumn, row);
        if (sourceText.empty()) {
            ++report_.emptySource;
            continue;
        }
        const std::string key = sourcePage_->DecodeToUtf8(keyBytes);
        if (!IsAscii(keyBytes) && sourcePage_->EncodeFromUtf8(key).bytes != keyBytes) {
            report_.leftOut.push_back(
                {row, key, "its key does not decode exactly in " + std::string(sourcePage_->Name())});
            continue;
        }
        const std::string text = sourcePage_->DecodeToUtf8(sourceText);
        const std::string translation = destinationPage_->DecodeToUtf8(table.Cell(DestinationColumn, row));
        const bool commented = comment != source_.comments.end() && comment->row == row;
        const std::string note = commented ? CommentText(sourcePage_->DecodeToUtf8(comment->lines)) : std::string();
        if (const char* why = writer_->Write({key, text, translation, note, HoldsConversion(text)})) {
            report_.leftOut.push_back({row, key, why});
            continue;
        }
        ++report_.units;
        if (!translation.empty()) ++report_.translated;
    }
}

}  // namespace

bool IsLanguageTag(std::string_view tag) {
    if (tag.empty() || tag.size() > 35) return false;
    return std::all_of(tag.begin(), tag.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '-' || c == '_';
    });
}

std::string TargetLanguageOf(std::string_view destinationPath, ExchangeFormat format) {
    const std::optional<LanguageCode> code = LanguageOfFileName(destinationPath);
    if (!code) return "und";
    return format == ExchangeFormat::Po ? code->Posix() : code->Bcp47();
}

ExportReport WriteUnits(const ExportSource& source, ExchangeFormat format, const ExportOptions& options,
                        ByteSink& out, std::size_t workers) {
    const std::unique_ptr<UnitWriter> frame = MakeWriter(format, out);
    const std::string name = PrintableLabel(source.sourceName);
    const std::string date = options.revisionDate.empty() ? CurrentDate() : options.revisionDate;
    frame->Begin({name, options.sourceLanguage, options.targetLanguage, date});

    // A merge keeps in the table whether every visible row has a key of its own; then
    // there is no index to build.
    const detail::RowsByKey firsts = detail::RowsByKey::Kept(source.table);
    const int end = source.table.RowCount();
    workers = std::max<std::size_t>(1, workers);
    // While a round of shares is laid out, this thread writes out the round before, in row
    // order, each share from its slot.
    std::deque<ShareSlot> slots;
    for (std::size_t i = 0; i < (workers == 1 ? 1 : 2 * workers); ++i) slots.emplace_back(source, format);
    ExportReport report;
    const std::size_t rows = static_cast<std::size_t>(std::max(end - 1, 0));
    ProduceAndTakeInOrder(
        (rows + kShareRows - 1) / kShareRows, workers,
        [&](std::size_t share, std::size_t slot) {
            const int begin = 1 + static_cast<int>(share) * kShareRows;
            slots[slot].LayOut(begin, std::min(end, begin + kShareRows), firsts);
        },
        [&](std::size_t, std::size_t slot) {
            out.Append(slots[slot].text());
            Add(report, slots[slot].report());
        });
    frame->End();
    return report;
}

IoResult ExportUnits(const ExportSource& source, const std::string& path, const ExportOptions& options,
                     ExportReport* report) {
    const std::optional<ExchangeFormat> format = FormatForPath(path);
    if (!format)
        return IoResult::Failure("cannot write " + path + "\nthe name must end in " + ExtensionsInWords());
    OutputFile file;
    if (IoResult opened = file.Open(path); !opened.ok()) return opened;
    // The table's bytes stand for the units' (about as many, decoded and escaped). Laying out
    // the units is most of the work beside the writing, so a large table takes the cores
    // (parlex-bench's export figures).
    // Every worker but the one that writes lays out, one for each kLeastLayoutBytes.
    const std::size_t workers = WorkerCount(source.table.MemoryFootprint(), kLeastLayoutBytes);
    ExportReport written = WriteUnits(source, *format, options, file, std::max<std::size_t>(workers, 2) - 1);
    if (IoResult committed = file.Commit(); !committed.ok()) return committed;
    if (report) *report = std::move(written);
    return {};
}

}  // namespace parlex::exchange
