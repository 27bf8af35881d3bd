#pragma once
// The memory's suggestions for the entry pane's row, one a line: the key that inserts it
// (Ctrl+1 to Ctrl+3), the score, the memory's source text with the words the current source
// lacks marked, the translation and the file it came from.

#include <QLabel>
#include <string>
#include <vector>

#include "suggestions.h"

class SuggestionList : public QLabel {
    Q_OBJECT

public:
    explicit SuggestionList(QWidget* parent = nullptr);
    // `source` is the current row's source text, UTF-8.
    void Show(const std::string& source, std::vector<parlex::memory::Suggestion> suggestions);
    void Clear();
    const std::vector<parlex::memory::Suggestion>& Suggestions() const { return suggestions_; }
    // The lines as plain text, for the window's tests and screen readers.
    QString PlainText() const;

private:
    std::vector<parlex::memory::Suggestion> suggestions_;
    QString plain_;
};
