#include "commands.h"

#include <cerrno>
#include <cstring>
#include <future>
#include <memory>
#include <string>
#include <utility>

#include "code_page.h"
#include "exchange_commands.h"
#include "huge_pages.h"
#include "language_file.h"
#include "language_writer.h"
#include "replace_file.h"
#include "parallel.h"
#include "stats_command.h"
#include "translation_progress.h"
#include "translation_table.h"

namespace parlex::cli {
namespace {

IoResult PrintEntries(const Request& request, StdoutWriter& out) {
    const FileRead read = ReadFileBytes(request.files[0]);
    if (!read.result.ok()) return read.result;
    const std::unique_ptr<CodePage> codePage =
        request.utf8Charset ? MakeCodePage(*request.utf8Charset) : nullptr;
    ForEachLanguageEntry(read.bytes, [&](const LanguageEntry& entry) {
        out.Write(entry.key);
        out.Write("=");
        if (codePage) out.Write(codePage->DecodeToUtf8(entry.text));
        else out.Write(entry.text);
        out.Write("\n");
    });
    return out.Finish();
}

struct Pair {
    TranslationTable table;
    MergeStats merge;
    FileRead dest;            // DEST as read; for sync what the write renders and checks
};

enum class PairUse { Report, Sync };

// The table starts without rows, so rows 1..RowCount()-1 are exactly SOURCE's entries.
// DEST is read once, as a save target: a FIFO or a device is refused unopened. It is read in
// the background while SOURCE is read. For sync a missing DEST is empty, and the dropped
// translations, the merge and the write all work from those very bytes; the write replaces
// DEST only while it is still the file read.
IoResult ReadPair(const Request& request, PairUse use, Pair& pair) {
    const std::string& source = request.files[0];
    const std::string& dest = request.files[1];
    pair.table.SetRowCount(1);
    // For sync the table adopts a copy of DEST, made beside the read of SOURCE: the write
    // still needs the bytes whole.
    std::string destCopy;
    std::future<FileRead> destRead = InBackground([&dest, &destCopy, use] {
        FileRead read = ReadSaveTarget(dest);
        if (use == PairUse::Sync && read.identity.exists) destCopy = detail::AdvisedCopy(read.bytes);
        return read;
    });
    FileRead sourceRead = ReadFileBytes(source);
    pair.dest = destRead.get();
    if (!sourceRead.result.ok()) return std::move(sourceRead.result);
    if (!pair.dest.result.ok()) return pair.dest.result;
    if (!pair.dest.identity.exists) {
        if (use == PairUse::Report) return IoResult::Failure("cannot read " + dest, ENOENT, std::strerror(ENOENT));
        ReadSourceEntriesFrom(pair.table, std::move(sourceRead.bytes));  // a missing DEST is empty
        return {};
    }
    pair.merge = ReadPairEntriesFrom(pair.table, std::move(sourceRead.bytes),
                                     use == PairUse::Report ? std::move(pair.dest.bytes) : std::move(destCopy));
    return {};
}

IoResult Sync(const Request& request, Notices& notices) {
    Pair pair;
    if (IoResult read = ReadPair(request, PairUse::Sync, pair); !read.ok()) return read;
    // Writing no rows would empty the destination's section; far more likely a wrong or
    // truncated SOURCE than an intent.
    if (pair.table.RowCount() == 1)
        return IoResult::Failure(request.files[0] + " holds no entries; nothing written");
    if (request.fill) pair.table.FillEmptyEntries(*request.fill);
    // Counted after the merge, which leaves its key index for the count, and while the write
    // runs: both only read the table and DEST's bytes.
    std::future<std::size_t> dropped =
        InBackground([&pair] { return CountDroppedTranslations(pair.dest.bytes, pair.table); });
    // --output FILE keeps FILE's own lines outside the section, as a save to another path does.
    IoResult written = request.output ? WriteLanguageFile(pair.table, DestinationColumn, *request.output)
                                      : WriteLanguageFile(pair.table, DestinationColumn, request.files[1], pair.dest);
    const std::size_t droppedCount = dropped.get();
    if (written.ok() && droppedCount > 0)
        notices.lines.push_back("dropped " + std::to_string(droppedCount) + " entries whose keys " +
                                request.files[0] + " does not have");
    return written;
}

IoResult PrintUntranslated(const Request& request, StdoutWriter& out) {
    Pair pair;
    if (IoResult read = ReadPair(request, PairUse::Report, pair); !read.ok()) return read;
    for (int row = 1; row < pair.table.RowCount(); ++row) {
        if (IsTranslatedEntry(pair.table, row)) continue;
        out.Write(pair.table.Cell(KeyColumn, row));
        out.Write("\n");
    }
    return out.Finish();
}

}  // namespace

IoResult RunCommand(const Request& request, StdoutWriter& out, Notices& notices) {
    notices = Notices{};
    switch (request.command) {
        case Command::Help:
            out.Write(HelpText());
            return out.Finish();
        case Command::Entries:
            return PrintEntries(request, out);
        case Command::Sync:
            return Sync(request, notices);
        case Command::Untranslated:
            return PrintUntranslated(request, out);
        case Command::Stats:
            return RunStats(request, out);
        case Command::Export:
            return RunExport(request, notices);
        case Command::Import:
            return RunImport(request, notices);
        case Command::Check:
        case Command::Changed:
            break;  // RunCheckCommand runs these: they report findings besides a result
    }
    return IoResult::Failure("unknown command");
}

}  // namespace parlex::cli
