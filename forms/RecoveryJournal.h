#pragma once
// The crash journal of one window: while a side has unsaved changes, its changed cells (key
// and bytes, never the table) are appended to a part of its own in the user's data folder,
// so a killed window or a power loss loses nothing. Each window has an instance name and
// holds a lock file under it, so two windows never share a journal, and a part whose lock
// no running window holds is a leftover that the next start offers to restore.
//
// Appends go to the system at once (large changes a moment later); they are made durable
// (fdatasync) within two seconds. An append the system refuses (a full disk) is kept and
// tried again, before any later one, until it goes through; Problem() says why meanwhile.
// Each part names its file by its absolute, canonical path, so a restore started from any
// folder finds the same files.
// The source side's part is kept, empty if need be, while any part exists: it names the
// file whose keys the destination's records belong to.

#include <QLockFile>
#include <QObject>
#include <QString>
#include <QTimer>
#include <cstdint>
#include <deque>
#include <memory>
#include <optional>
#include <vector>

#include "file_identity.h"
#include "journal.h"
#include "table_change.h"
#include "translation_table.h"

class RecoveryJournal : public QObject {
    Q_OBJECT

public:
    // The parts of a window that no longer runs; this process now holds its lock.
    struct Leftover {
        QString instance;
        std::shared_ptr<QLockFile> lock;  // held until the leftover is discarded
        std::optional<parlex::JournalContents> sides[parlex::TranslationTable::kColumnCount];
    };

    // `folder` empty: the user's data folder (AppLocalDataLocation) + "/journal".
    RecoveryJournal(const parlex::TranslationTable& table, QString folder = QString(), QObject* parent = nullptr);
    ~RecoveryJournal() override;

    // The side now matches `path` as loaded or saved: its part goes, and later changes are
    // journalled against this file.
    void SetFile(int column, const QString& path, const parlex::FileIdentity& identity);
    // Appends the cells `change` left as they are now; a large change a moment later, in
    // slices, each cell as it is then.
    void Record(const parlex::TableChange& change);
    // Appends every cell still waiting, now: before a load moves rows under them.
    void AppendPending();
    // A clean quit: every part goes.
    void RemoveAll();

    // Leftovers of windows that no longer run, newest first; their locks are taken.
    std::vector<Leftover> TakeLeftovers();
    // Deletes a leftover's parts and lock.
    void Discard(Leftover& leftover);

    // The path a part names `path`'s file by: absolute and canonical, whatever folder the
    // window started in.
    static std::string JournalledPath(const QString& path);
    // The folder of the parts and locks.
    const QString& Folder() const { return folder_; }
    // Empty while the journal works; otherwise what cannot be written and the system's
    // reason. Without a lock (the folder cannot be written at start) the journal is off for
    // good; an append that failed is retried and the problem goes once it succeeds.
    const QString& Problem() const { return problem_; }
    bool Off() const { return !lock_; }

signals:
    void ProblemChanged();

private:
    struct Part {
        parlex::JournalFile file;
        bool known = false;    // a file was loaded or saved for this side
        bool records = false;  // the open part holds records, not just the file's name
        std::optional<parlex::JournalWriter> writer;
    };

    QString PartPath(const QString& instance, int column) const;
    QString LockPath(const QString& instance) const;
    parlex::IoResult Open(int column);
    void Close(int column);
    void Sync();
    parlex::JournalRecord RecordOf(int column, std::uint32_t row) const;
    void Append(std::vector<parlex::JournalRecord> (&records)[parlex::TranslationTable::kColumnCount]);
    void RetryUnwritten();
    void ForgetUnwritten(int column);
    void AppendSlice();
    void DropPending(int column);
    // The problem becomes `result`'s (none when it succeeded).
    void Report(const parlex::IoResult& result);
    void ReportFailure(const parlex::IoResult& result);

    const parlex::TranslationTable& table_;
    QString folder_;
    QString instance_;
    std::unique_ptr<QLockFile> lock_;
    Part parts_[parlex::TranslationTable::kColumnCount];
    QTimer syncTimer_;
    // Rows of large changes still to append, by column, and how many of them are appended.
    // A deque: a fill's rows join those still waiting without copying them all again.
    std::deque<std::uint32_t> pending_[parlex::TranslationTable::kColumnCount];
    std::size_t pendingDone_[parlex::TranslationTable::kColumnCount] = {};
    QTimer sliceTimer_;
    // Records not in their part yet, by column, oldest first: those the system refused stay
    // here and go ahead of the next ones.
    std::vector<parlex::JournalRecord> unwritten_[parlex::TranslationTable::kColumnCount];
    QTimer retryTimer_;
    QString problem_;
};
