#include "entry_comments.h"

#include <utility>

#include "language_lines.h"
#include "line_pieces.h"
#include "parallel.h"

namespace parlex {
namespace {

// The comments of whole lines, their rows counted from 1 within them; `rows` becomes the
// number of entries among the lines.
std::vector<EntryComment> CommentsOfLines(std::string_view bytes, int& rows) {
    std::vector<EntryComment> comments;
    std::string run;  // the comment lines since the last line of another kind
    bool inRun = false;
    rows = 0;
    ForEachLanguageLine(
        bytes,
        [&](const LanguageLine& line) {
            const LineKind kind = ClassifyLanguageLine(line).kind;
            if (kind == LineKind::Comment) {
                if (inRun) run += '\n';
                run.append(TrimLanguageBytes(line.visible.substr(1)));
                inRun = true;
                return;
            }
            if (kind == LineKind::Text && EntryOf(line)) {
                ++rows;
                if (inRun) comments.push_back(EntryComment{rows, std::move(run)});
            }
            run.clear();
            inRun = false;
        },
        false);
    return comments;
}

// Whether the line that ends just before `at` (a line start after the first) is a comment.
bool CommentEndsBefore(std::string_view bytes, std::size_t at) {
    const std::size_t lineFeed = at >= 2 ? bytes.rfind('\n', at - 2) : std::string_view::npos;
    const std::size_t start = lineFeed == std::string_view::npos ? 0 : lineFeed + 1;
    const std::string_view content = bytes.substr(start, at - 1 - start);
    return ClassifyLanguageLine({content, content, VisibleLineBytes(content)}).kind == LineKind::Comment;
}

}  // namespace

std::vector<EntryComment> CollectEntryComments(std::string_view bytes) {
    // Pieces of whole lines read at once, each cut moved on past comment lines so that no run
    // of comments spans two pieces.
    std::vector<std::size_t> starts;
    for (const std::string_view piece : detail::CutIntoLinePieces(bytes, WorkerCount(bytes.size()))) {
        std::size_t start = static_cast<std::size_t>(piece.data() - bytes.data());
        while (start > 0 && start < bytes.size() && CommentEndsBefore(bytes, start)) {
            const std::size_t lineFeed = bytes.find('\n', start);
            start = lineFeed == std::string_view::npos ? bytes.size() : lineFeed + 1;
        }
        if (starts.empty() || start > starts.back()) starts.push_back(start);
    }
    if (starts.empty()) return {};
    std::vector<std::vector<EntryComment>> found(starts.size());
    std::vector<int> rows(starts.size());
    ParallelFor(starts.size(), [&](std::size_t i) {
        const std::size_t end = i + 1 < starts.size() ? starts[i + 1] : bytes.size();
        found[i] = CommentsOfLines(bytes.substr(starts[i], end - starts[i]), rows[i]);
    });
    std::vector<EntryComment> comments = std::move(found[0]);
    int rowsBefore = rows[0];
    for (std::size_t i = 1; i < found.size(); ++i) {
        for (EntryComment& comment : found[i]) {
            comment.row += rowsBefore;
            comments.push_back(std::move(comment));
        }
        rowsBefore += rows[i];
    }
    return comments;
}

}  // namespace parlex
