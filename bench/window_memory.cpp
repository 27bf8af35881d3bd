/*
 * Moves the grid through 100 rows spread over the loaded pair while a translation memory is
 * attached, timing the painted move and the arrival of suggestions separately. Both times start at
 * the same instant, so a suggestion's time includes its row move. Events are pumped by hand
 * because the measurement runs without returning to the event loop. The printing half turns the
 * figures from seconds into milliseconds and adds targets when asked to judge.
 */
#include "window_memory.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <algorithm>
#include <chrono>
#include <vector>

#include "EntryPane.h"
#include "Main.h"
#include "TranslationGrid.h"
#include "report.h"
#include "translation_table.h"

namespace parlex::bench {
namespace {

constexpr int kRows = 100;
constexpr int kLongestWaitMs = 2000;  // for the suggestions of one row

double Since(std::chrono::steady_clock::time_point start) {
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

std::optional<WindowMemoryFigures> MeasureWindowMemory(TMainForm& form, const std::string& memoryPath) {
    WindowMemoryFigures figures;
    form.SetMemoryFile(QString::fromStdString(memoryPath));
    TranslationGrid* grid = form.XStringGrid1;
    const int rows = form.Table().RowCount();
    std::vector<double> waits;
    for (int i = 1; i <= kRows; ++i) {
        // Spreads the rows evenly from row 2 to below the row count; with 10102 rows, i = 1 gives
        // 102 and i = 100 gives 10002. The product is taken in long long because rows times 100
        // can pass the range of int.
        const int row = static_cast<int>(static_cast<long long>(rows - 2) * i / (kRows + 1)) + 2;
        const auto start = std::chrono::steady_clock::now();
        grid->SetCurrentRow(row);
        QCoreApplication::processEvents();
        form.repaint();
        figures.move = std::max(figures.move, Since(start));
        QElapsedTimer waited;
        waited.start();
        // Each pass pumps events for about a millisecond so that the answer can reach the pane.
        // Any non-empty list counts as this row's answer; a row without one after two seconds is
        // left out of the median and worst.
        while (form.EntryPane1->Suggestions().empty() && waited.elapsed() < kLongestWaitMs)
            QCoreApplication::processEvents(QEventLoop::AllEvents, 1);
        if (form.EntryPane1->Suggestions().empty()) continue;
        waits.push_back(Since(start));
        ++figures.rowsWithSuggestions;
    }
    figures.rows = kRows;
    if (figures.rowsWithSuggestions == 0) {
        std::fprintf(stderr, "parlex-window-bench: no row got a suggestion from the memory\n");
        return std::nullopt;
    }
    std::sort(waits.begin(), waits.end());
    if (!waits.empty()) {
        figures.suggestionsMedian = waits[waits.size() / 2];
        figures.suggestionsWorst = waits.back();
    }
    return figures;
}

void PrintWindowMemory(std::FILE* out, const WindowMemoryFigures& figures, bool judged) {
    auto line = [&](const char* what, double seconds, double target) {
        std::fprintf(out, "  %-40s %10.2f ms", what, seconds * 1e3);
        if (judged && target > 0) std::fprintf(out, "   target <= %.0f ms  %s", target * 1e3, Verdict(seconds <= target));
        std::fputc('\n', out);
    };
    std::fprintf(out, "  translation memory of the pair:\n");
    line("  row move, suggestions asked (worst)", figures.move, 0.050);
    std::fprintf(out, "  suggestions in the pane, %zu of %zu rows:\n", figures.rowsWithSuggestions, figures.rows);
    line("    median", figures.suggestionsMedian, kSuggestionsMedianTargetSeconds);
    line("    worst", figures.suggestionsWorst, kSuggestionsWorstTargetSeconds);
}

}  // namespace parlex::bench
