#include "section_entries.h"

#include <cstdint>
#include <stdexcept>
#include <utility>
#include <vector>

#include "language_file.h"
#include "line_pieces.h"
#include "parallel.h"

namespace parlex {
namespace {

// What a piece of whole lines tells of the sections, read without knowing the lines before it.
struct PieceSections {
    bool hasHeader = false;
    bool endsInSection = false;           // after its last header
    std::size_t entriesBeforeHeader = 0;  // entries before its first header (every entry, without one)
    std::size_t sectionEntriesAfter = 0;  // entries in a "Quillon" section after its first header
    std::size_t otherEntriesAfter = 0;    // entries in other sections after its first header
};

PieceSections SectionsOf(std::string_view piece, bool fileStart) {
    PieceSections sections;
    ForEachLanguageLine(
        piece,
        [&](const LanguageLine& line) {
            const LineClass kind = ClassifyLanguageLine(line);
            if (kind.kind == LineKind::Header) {
                sections.hasHeader = true;
                sections.endsInSection = kind.written;
            } else if (kind.kind != LineKind::Text || !EntryOf(line)) {
                return;
            } else if (!sections.hasHeader) {
                ++sections.entriesBeforeHeader;
            } else if (sections.endsInSection) {
                ++sections.sectionEntriesAfter;
            } else {
                ++sections.otherEntriesAfter;
            }
        },
        fileStart);
    return sections;
}

// The pieces of whole lines of a file, each with what it tells of the sections and whether the
// lines before it end in a "Quillon" section; told at once.
struct SectionPieces {
    std::vector<std::string_view> cut;
    std::vector<PieceSections> sections;
    std::vector<std::uint8_t> startsInSection;
};

SectionPieces TellSectionPieces(std::string_view bytes, std::size_t pieces) {
    SectionPieces told{detail::CutIntoLinePieces(bytes, pieces), {}, {}};
    told.sections.resize(told.cut.size());
    ParallelFor(told.cut.size(), [&](std::size_t i) { told.sections[i] = SectionsOf(told.cut[i], i == 0); });
    bool inSection = false;
    for (const PieceSections& piece : told.sections) {
        told.startsInSection.push_back(inSection);
        if (piece.hasHeader) inSection = piece.endsInSection;
    }
    return told;
}

// ReadSectionEntriesFrom by `pieces` workers: each piece's sections are told at once, which
// gives each its rows and whether it begins in the section, then the pieces fill their rows.
TranslationTable ReadSectionEntriesAtOnce(std::string bytes, std::size_t pieces) {
    const SectionPieces told = TellSectionPieces(bytes, pieces);
    std::vector<std::size_t> rows(told.cut.size());
    for (std::size_t i = 0; i < told.cut.size(); ++i) {
        const PieceSections& piece = told.sections[i];
        rows[i] = (told.startsInSection[i] ? piece.entriesBeforeHeader : 0) + piece.sectionEntriesAfter;
    }
    TranslationTable table;
    table.SetRowCount(1);  // when no piece fills a row
    detail::FillRowsFromPieces(table, std::move(bytes), told.cut, rows, [&](std::size_t i, std::string_view piece, int row) {
        ForEachSectionEntry(
            piece,
            [&](const LanguageEntry& entry) {
                table.SetCellViewAtOnce(KeyColumn, row, entry.key);
                table.SetCellViewAtOnce(DestinationColumn, row, entry.text);
                ++row;
            },
            told.startsInSection[i] != 0, i == 0);
    });
    return table;
}

}  // namespace

bool AllEntriesInSection(std::string_view bytes) {
    const SectionPieces told = TellSectionPieces(bytes, WorkerCount(bytes.size()));
    for (std::size_t i = 0; i < told.cut.size(); ++i) {
        const PieceSections& piece = told.sections[i];
        if (piece.otherEntriesAfter > 0 || (!told.startsInSection[i] && piece.entriesBeforeHeader > 0)) return false;
    }
    return true;
}

void MergeSectionEntriesFrom(TranslationTable& table, std::string_view bytes) {
    // The entries as lines of their own, which read back as the same entries: a key holds no
    // '=', neither holds a line feed or a NUL, both are trimmed and a key that begins with
    // '[' or ';' is no entry.
    std::string section;
    ForEachSectionEntry(bytes, [&](const LanguageEntry& entry) {
        section.append(entry.key);
        section += '=';
        section.append(entry.text);
        section += '\n';
    });
    MergeDestinationEntriesFrom(table, std::move(section));
}

TranslationTable ReadSectionEntriesFrom(std::string bytes) {
    if (const std::size_t pieces = WorkerCount(bytes.size()); pieces > 1)
        return ReadSectionEntriesAtOnce(std::move(bytes), pieces);
    TranslationTable table;
    // One pass, the rows stored as they come (the store grows by doubling): a destination
    // file is nearly all section.
    const std::string_view buffer = table.AdoptBuffer(std::move(bytes));
    int row = 0;
    ForEachSectionEntry(buffer, [&](const LanguageEntry& entry) {
        if (static_cast<std::size_t>(row) == detail::kMostEntries)
            throw std::length_error("parlex: too many entries for one table");
        ++row;
        table.SetCellView(KeyColumn, row, entry.key);
        table.SetCellView(DestinationColumn, row, entry.text);
    });
    table.SetRowCount(row + 1);
    table.ReleaseUnusedBlocks();  // the buffer, when the file has no section entries
    return table;
}

}  // namespace parlex
