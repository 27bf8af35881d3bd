#pragma once
// The window's translation memory: the store it opens, the suggestions for the current row
// worked out in the background (moving from row to row never waits for them), and the units
// a save adds, written in the background too.

#include <QObject>
#include <QString>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "io_result.h"
#include "memory_store.h"
#include "suggestions.h"

class WindowMemory : public QObject {
    Q_OBJECT

public:
    // The memory at `path`, opened when first needed.
    explicit WindowMemory(QString path, QObject* parent = nullptr);
    // Waits for the work running in the background, which is short: one row's suggestions,
    // or one save's units.
    ~WindowMemory() override;
    const QString& Path() const { return path_; }

    // The store for a command of this thread; null when it cannot be opened, `error` saying why.
    parlex::memory::MemoryStore* Store(parlex::IoResult& error);

    // The suggestions for `request` of table row `row`; SuggestionsReady follows on this
    // thread for the last row asked for (an earlier one still running is not waited for).
    void Ask(int row, std::string source, std::string key, std::string language);
    // Adds `units` in the background, after those given before; UnitsAdded follows.
    void AddInBackground(std::vector<parlex::memory::MemoryUnit> units);

signals:
    void SuggestionsReady(int row, const std::vector<parlex::memory::Suggestion>& suggestions);
    // `failure` is empty when the units were added.
    void UnitsAdded(const QString& failure);

private:
    struct Request {
        int row = 0;
        std::string source, key, language;
    };
    void StartSuggesting(Request request);
    void SuggestingEnded(int row, std::vector<parlex::memory::Suggestion> suggestions);
    void StartAdding();
    void AddingEnded(const QString& failure);

    QString path_;
    std::unique_ptr<parlex::memory::MemoryStore> store_;  // this thread's
    // The background's own: only one piece of work uses each at a time.
    std::shared_ptr<std::unique_ptr<parlex::memory::MemoryStore>> suggestStore_, addStore_;
    std::future<void> suggesting_, adding_;
    std::optional<Request> pending_;
    std::vector<parlex::memory::MemoryUnit> unitsWaiting_;
};
