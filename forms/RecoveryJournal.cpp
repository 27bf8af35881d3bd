#include "RecoveryJournal.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <algorithm>
#include <iterator>

#include "FilePaths.h"

namespace {

constexpr int kSyncDelayMs = 1000;  // within the two seconds a change may wait for durability
// A change of more cells (a fill, an undo of one) is appended after the window has answered
// its key, in slices: building and writing the records of a fill of a third of a million
// cells at once would take the whole answer budget of an undo (parlex-window-bench's undo
// figure). The slices start this long after the change and are short, so that an edit
// committed meanwhile still answers within a few milliseconds.
constexpr std::size_t kCellsAppendedAtOnce = 256;
constexpr std::size_t kCellsPerSlice = 2048;
constexpr int kSliceDelayMs = 200;
constexpr int kRetryDelayMs = 2000;  // a refused append is tried again this often
const char* const kPartSuffix[] = {"", ".source", ".destination"};
const QString kLockSuffix = QStringLiteral(".lock");

QString DefaultFolder()
{
    return QStandardPaths::writableLocation(QStandardPaths::AppLocalDataLocation) + QStringLiteral("/journal");
}

// Why nothing can be written in `folder`, as the system says it; empty when a small file can be.
QString WhyNotWritable(const QString& folder)
{
    if (!QFileInfo(folder).isDir())
        return RecoveryJournal::tr("the folder cannot be created");
    QTemporaryFile probe(folder + QStringLiteral("/probe-XXXXXX"));
    if (!probe.open())
        return probe.errorString();
    if (probe.write(QByteArray(64, '\0')) != 64 || !probe.flush())
        return probe.errorString();
    return QString();
}

// Whether `lock` names the holder `own` names: the same process number, program and machine.
bool SameHolder(const QLockFile& lock, const QLockFile& own)
{
    qint64 pid = 0, ownPid = 0;
    QString host, ownHost, program, ownProgram;
    return lock.getLockInfo(&pid, &host, &program) && own.getLockInfo(&ownPid, &ownHost, &ownProgram) &&
           pid == ownPid && host == ownHost && program == ownProgram;
}

}  // namespace

RecoveryJournal::RecoveryJournal(const parlex::TranslationTable& table, QString folder, QObject* parent)
    : QObject(parent), table_(table), folder_(folder.isEmpty() ? DefaultFolder() : std::move(folder))
{
    parts_[parlex::SourceColumn].file.column = parlex::SourceColumn;
    parts_[parlex::DestinationColumn].file.column = parlex::DestinationColumn;
    syncTimer_.setSingleShot(true);
    syncTimer_.setInterval(kSyncDelayMs);
    connect(&syncTimer_, &QTimer::timeout, this, &RecoveryJournal::Sync);
    sliceTimer_.setSingleShot(true);
    connect(&sliceTimer_, &QTimer::timeout, this, &RecoveryJournal::AppendSlice);
    retryTimer_.setSingleShot(true);
    retryTimer_.setInterval(kRetryDelayMs);
    connect(&retryTimer_, &QTimer::timeout, this, &RecoveryJournal::RetryUnwritten);
    QDir().mkpath(folder_);
    QFile::setPermissions(folder_, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    // The instance name: this process and a random part, so a reused process number does not
    // meet an old journal.
    for (int attempt = 0; attempt < 8 && !lock_; ++attempt) {
        instance_ = QStringLiteral("%1-%2")
                        .arg(QCoreApplication::applicationPid())
                        .arg(QRandomGenerator::system()->generate64(), 16, 16, QLatin1Char('0'));
        auto lock = std::make_unique<QLockFile>(LockPath(instance_));
        lock->setStaleLockTime(0);
        if (lock->tryLock(0))
            lock_ = std::move(lock);
    }
    if (!lock_) {
        const QString reason = WhyNotWritable(folder_);
        Report(parlex::IoResult::Failure("cannot lock a journal in " + FileSystemPath(folder_), 0,
                                         reason.isEmpty() ? std::string() : reason.toStdString()));
    }
}

// Parts stay: only a clean quit removes them, so a window torn down otherwise is restorable.
RecoveryJournal::~RecoveryJournal() = default;

std::string RecoveryJournal::JournalledPath(const QString& path)
{
    if (path.isEmpty())
        return std::string();
    const QFileInfo file(path);
    const QString canonical = file.canonicalFilePath();
    return FileSystemPath(canonical.isEmpty() ? file.absoluteFilePath() : canonical);
}

QString RecoveryJournal::PartPath(const QString& instance, int column) const
{
    return folder_ + QLatin1Char('/') + instance + QLatin1String(kPartSuffix[column]);
}

QString RecoveryJournal::LockPath(const QString& instance) const
{
    return folder_ + QLatin1Char('/') + instance + kLockSuffix;
}

void RecoveryJournal::SetFile(int column, const QString& path, const parlex::FileIdentity& identity)
{
    DropPending(column);
    ForgetUnwritten(column);
    Close(column);
    Part& part = parts_[column];
    part.file.path = JournalledPath(path);
    part.file.size = identity.size;
    part.file.hash = identity.hash;
    part.known = true;
    // The destination's records stay readable only with the source file named beside them;
    // without them a source part of no records of its own has nothing to say.
    const bool destinationJournalled = parts_[parlex::DestinationColumn].writer.has_value();
    if (column == parlex::SourceColumn && destinationJournalled)
        ReportFailure(Open(parlex::SourceColumn));
    if (!destinationJournalled && !parts_[parlex::SourceColumn].records)
        Close(parlex::SourceColumn);
}

void RecoveryJournal::Close(int column)
{
    Part& part = parts_[column];
    if (part.writer)
        part.writer->Remove();
    part.writer.reset();
    part.records = false;
}

parlex::IoResult RecoveryJournal::Open(int column)
{
    Part& part = parts_[column];
    if (part.writer)
        return {};
    if (!lock_)
        return parlex::IoResult::Failure(problem_.toStdString());
    auto created = parlex::JournalWriter::Create(FileSystemPath(PartPath(instance_, column)), part.file);
    if (auto* failed = std::get_if<parlex::IoResult>(&created))
        return *failed;
    part.writer.emplace(std::move(std::get<parlex::JournalWriter>(created)));
    return {};
}

void RecoveryJournal::Record(const parlex::TableChange& change)
{
    if (change.CellCount() > kCellsAppendedAtOnce) {
        change.ForEachCell([&](int column, int row) { pending_[column].push_back(static_cast<std::uint32_t>(row)); });
        sliceTimer_.start(kSliceDelayMs);
        return;
    }
    std::vector<parlex::JournalRecord> records[parlex::TranslationTable::kColumnCount];
    change.ForEachCell([&](int column, int row) { records[column].push_back(RecordOf(column, static_cast<std::uint32_t>(row))); });
    Append(records);
}

parlex::JournalRecord RecoveryJournal::RecordOf(int column, std::uint32_t row) const
{
    const int tableRow = static_cast<int>(row);
    return {tableRow, std::string(table_.Cell(parlex::KeyColumn, tableRow)), std::string(table_.Cell(column, tableRow))};
}

void RecoveryJournal::Append(std::vector<parlex::JournalRecord> (&records)[parlex::TranslationTable::kColumnCount])
{
    if (!lock_)
        return;
    parlex::IoResult result;
    for (int column : {parlex::SourceColumn, parlex::DestinationColumn}) {
        std::vector<parlex::JournalRecord>& batch = unwritten_[column];
        batch.insert(batch.end(), std::make_move_iterator(records[column].begin()),
                     std::make_move_iterator(records[column].end()));
        if (batch.empty())
            continue;
        const parlex::IoResult opened = Open(column);
        const parlex::IoResult appended = opened.ok() ? parts_[column].writer->Append(batch) : opened;
        if (!appended.ok()) {
            result = appended;
            continue;
        }
        batch.clear();
        parts_[column].records = true;
    }
    // The destination's records are read by the keys of the source file this part names.
    if (parts_[parlex::DestinationColumn].writer && parts_[parlex::SourceColumn].known)
        if (const parlex::IoResult named = Open(parlex::SourceColumn); !named.ok())
            result = named;
    Report(result);
    if (!result.ok())
        retryTimer_.start();
    if (!syncTimer_.isActive())
        syncTimer_.start();
}

void RecoveryJournal::RetryUnwritten()
{
    std::vector<parlex::JournalRecord> none[parlex::TranslationTable::kColumnCount];
    Append(none);
}

// The side's file was loaded or saved: what was refused for it is no longer unsaved.
void RecoveryJournal::ForgetUnwritten(int column)
{
    std::vector<parlex::JournalRecord>().swap(unwritten_[column]);
    if (unwritten_[parlex::SourceColumn].empty() && unwritten_[parlex::DestinationColumn].empty() && lock_) {
        retryTimer_.stop();
        Report({});
    }
}

// One slice of the cells waiting; the next follows as soon as the window is idle again.
void RecoveryJournal::AppendSlice()
{
    std::vector<parlex::JournalRecord> records[parlex::TranslationTable::kColumnCount];
    std::size_t budget = kCellsPerSlice;
    for (int column : {parlex::SourceColumn, parlex::DestinationColumn}) {
        std::deque<std::uint32_t>& rows = pending_[column];
        const std::size_t taken = std::min(budget, rows.size() - pendingDone_[column]);
        records[column].reserve(taken);
        for (std::size_t i = 0; i < taken; ++i)
            records[column].push_back(RecordOf(column, rows[pendingDone_[column] + i]));
        pendingDone_[column] += taken;
        budget -= taken;
        if (pendingDone_[column] == rows.size()) {
            std::deque<std::uint32_t>().swap(rows);
            pendingDone_[column] = 0;
        }
    }
    Append(records);
    if (!pending_[parlex::SourceColumn].empty() || !pending_[parlex::DestinationColumn].empty())
        sliceTimer_.start(0);
}

void RecoveryJournal::AppendPending()
{
    while (!pending_[parlex::SourceColumn].empty() || !pending_[parlex::DestinationColumn].empty())
        AppendSlice();
    sliceTimer_.stop();
}

void RecoveryJournal::DropPending(int column)
{
    std::deque<std::uint32_t>().swap(pending_[column]);
    pendingDone_[column] = 0;
}

void RecoveryJournal::Sync()
{
    for (Part& part : parts_)
        if (part.writer)
            ReportFailure(part.writer->Sync());
}

void RecoveryJournal::RemoveAll()
{
    syncTimer_.stop();
    sliceTimer_.stop();
    for (int column : {parlex::SourceColumn, parlex::DestinationColumn}) {
        DropPending(column);
        ForgetUnwritten(column);
        Close(column);
    }
}

void RecoveryJournal::ReportFailure(const parlex::IoResult& result)
{
    if (!result.ok())
        Report(result);
}

void RecoveryJournal::Report(const parlex::IoResult& result)
{
    QString problem = FromEngineText(result.what());
    if (!result.reason().empty())
        problem += QStringLiteral(": ") + FromEngineText(result.reason());
    if (problem == problem_)
        return;
    problem_ = problem;
    emit ProblemChanged();
}

std::vector<RecoveryJournal::Leftover> RecoveryJournal::TakeLeftovers()
{
    QStringList instances;
    const QDir folder(folder_);
    // A lock without parts is a window killed before it had anything to keep: it goes too.
    const QStringList names = {QStringLiteral("*.source"), QStringLiteral("*.destination"), QStringLiteral("*") + kLockSuffix};
    for (const QFileInfo& file : folder.entryInfoList(names, QDir::Files, QDir::Time)) {
        const QString instance = file.completeBaseName();
        if (instance != instance_ && !instances.contains(instance))
            instances << instance;
    }
    std::vector<Leftover> leftovers;
    for (const QString& instance : instances) {
        // A window still running holds its lock; a dead one's lock is stale and taken over. A
        // dead window whose process number this process got (Windows hands them out again at
        // once) seems alive to QLockFile, but this process holds no lock but its own instance's.
        auto lock = std::make_shared<QLockFile>(LockPath(instance));
        lock->setStaleLockTime(0);
        const bool taken = lock->tryLock(0) || (lock_ && SameHolder(*lock, *lock_) && lock->removeStaleLockFile() &&
                                                lock->tryLock(0));
        if (!taken)
            continue;
        Leftover leftover;
        leftover.instance = instance;
        leftover.lock = std::move(lock);
        bool any = false;
        for (int column : {parlex::SourceColumn, parlex::DestinationColumn}) {
            leftover.sides[column] = parlex::ReadJournal(FileSystemPath(PartPath(instance, column)));
            any = any || leftover.sides[column].has_value();
        }
        if (any)
            leftovers.push_back(std::move(leftover));
        else
            Discard(leftover);
    }
    return leftovers;
}

void RecoveryJournal::Discard(Leftover& leftover)
{
    for (int column : {parlex::SourceColumn, parlex::DestinationColumn})
        QFile::remove(PartPath(leftover.instance, column));
    leftover.lock.reset();  // unlocking removes the lock file
}
