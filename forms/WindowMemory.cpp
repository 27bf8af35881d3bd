/*
 * Runs translation-memory lookups and writes on background threads and brings their outcomes back
 * to the thread that owns the object. Lookups, writes and direct use through Store each have a
 * MemoryStore of their own, opened on first use. A valid future marks its kind of work as running;
 * the queued end handler clears it and starts whatever gathered meanwhile, so each kind has at
 * most one piece of work at a time.
 */
#include "WindowMemory.h"

#include <QMetaObject>

#include "parallel.h"

namespace {

// Opens the store into `slot` when it is not open yet; the failure when it cannot.
parlex::IoResult EnsureOpen(std::unique_ptr<parlex::memory::MemoryStore>& slot, const std::string& path)
{
    parlex::IoResult error;
    if (!slot)
        slot = parlex::memory::OpenSqliteMemory(path, error);
    return error;
}

}  // namespace

WindowMemory::WindowMemory(QString path, QObject* parent)
    : QObject(parent),
      path_(std::move(path)),
      suggestStore_(std::make_shared<std::unique_ptr<parlex::memory::MemoryStore>>()),
      addStore_(std::make_shared<std::unique_ptr<parlex::memory::MemoryStore>>())
{
}

WindowMemory::~WindowMemory()
{
    // Running work still calls invokeMethod on this object, so it has to finish before the members
    // go.
    if (suggesting_.valid())
        suggesting_.wait();
    if (adding_.valid())
        adding_.wait();
}

parlex::memory::MemoryStore* WindowMemory::Store(parlex::IoResult& error)
{
    error = EnsureOpen(store_, path_.toStdString());
    return store_.get();
}

void WindowMemory::Ask(int row, std::string source, std::string key, std::string language)
{
    Request request{row, std::move(source), std::move(key), std::move(language)};
    // Only the newest request is kept. With row 2 running, asking for 3, 4 and 5 leaves just 5 in
    // pending_; 3 and 4 are never looked up.
    if (suggesting_.valid()) {
        pending_ = std::move(request);
        return;
    }
    StartSuggesting(std::move(request));
}

void WindowMemory::StartSuggesting(Request request)
{
    suggesting_ = parlex::InBackground([this, request = std::move(request), store = suggestStore_,
                                        path = path_.toStdString()] {
        std::vector<parlex::memory::Suggestion> suggestions;
        // A store that fails to open gives an empty list, and the end is still posted: without it
        // suggesting_ would stay valid and later requests would only replace pending_.
        if (EnsureOpen(*store, path).ok())
            parlex::memory::Suggest(**store, {request.source, request.key, request.language, 3}, suggestions);
        // Queued: delivered on the window's thread, and dropped if the window is gone.
        QMetaObject::invokeMethod(
            this, [this, row = request.row, found = std::move(suggestions)]() mutable { SuggestingEnded(row, std::move(found)); },
            Qt::QueuedConnection);
    });
}

void WindowMemory::SuggestingEnded(int row, std::vector<parlex::memory::Suggestion> suggestions)
{
    // Taking the result makes the future invalid, which Ask reads as idle.
    suggesting_.get();
    // A newer request makes this result stale, so it is dropped without a signal.
    if (pending_) {
        Request next = std::move(*pending_);
        pending_.reset();
        StartSuggesting(std::move(next));
        return;
    }
    emit SuggestionsReady(row, suggestions);
}

void WindowMemory::AddInBackground(std::vector<parlex::memory::MemoryUnit> units)
{
    unitsWaiting_.insert(unitsWaiting_.end(), std::make_move_iterator(units.begin()), std::make_move_iterator(units.end()));
    if (!adding_.valid())
        StartAdding();
}

void WindowMemory::StartAdding()
{
    // The exchange takes the whole backlog as one batch and leaves the list empty for units that
    // arrive during the write.
    adding_ = parlex::InBackground([this, units = std::exchange(unitsWaiting_, {}), store = addStore_,
                                    path = path_.toStdString()] {
        parlex::IoResult result = EnsureOpen(*store, path);
        if (result.ok())
            result = (*store)->Add(units);
        QMetaObject::invokeMethod(
            this,
            [this, failure = QString::fromStdString(result.ok() ? std::string() : result.message())] { AddingEnded(failure); },
            Qt::QueuedConnection);
    });
}

void WindowMemory::AddingEnded(const QString& failure)
{
    adding_.get();
    if (!unitsWaiting_.empty())
        StartAdding();
    // One signal per batch, not per call: units from three calls made during a write are reported
    // together.
    emit UnitsAdded(failure);
}
