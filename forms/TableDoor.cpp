/*
 * Carries out changes to the table and keeps the history, change marks, progress counts and model
 * in step with them. An edit goes from StoreText through Push onto the undo stack, whose push
 * calls TableStep::redo and so Run; later undos and redos come through the same Run. Loads and
 * clears bypass the history and empty it in AfterLoad, because its steps address cells by row.
 * LoadStarting goes out before the table changes, the other signals after it.
 */
#include "TableDoor.h"

#include "TableModel.h"
#include "language_file.h"

// A translator action on the history: redo() applies it, undo() reverts it. The first redo
// runs as the step is pushed, where the changed cell is already the current one.
class TableStep : public QUndoCommand {
public:
    TableStep(TableDoor& editor, parlex::TableChange change, const QString& what)
        : QUndoCommand(what), editor_(editor), change_(std::move(change)) {}

    void redo() override
    {
        editor_.Run(change_, true, !first_);
        first_ = false;
    }
    void undo() override { editor_.Run(change_, false, true); }
    const parlex::TableChange& Change() const { return change_; }

private:
    TableDoor& editor_;
    parlex::TableChange change_;
    bool first_ = true;
};

namespace {

// Up to this many changed cells are announced one by one; more as one range of rows.
constexpr std::size_t kCellsAnnouncedSingly = 256;

}  // namespace

TableDoor::TableDoor(QObject* parent) : QObject(parent)
{
    // Zero means no limit, so steps stay until a load or clear empties the history; Qt accepts a
    // limit only while the stack is empty.
    history_.setUndoLimit(0);
}

void TableDoor::Push(parlex::TableChange change, const QString& what)
{
    // Pushing an empty step would still delete the undone steps that could be redone.
    if (change.empty())
        return;
    history_.push(new TableStep(*this, std::move(change), what));
}

std::size_t TableDoor::HistoryFootprint() const
{
    std::size_t bytes = 0;
    for (int step = 0; step < history_.count(); ++step)
        if (const auto* taken = dynamic_cast<const TableStep*>(history_.command(step)))
            bytes += sizeof(TableStep) + taken->Change().MemoryFootprint();
    return bytes;
}

TextRefusal TableDoor::StoreText(int column, int row, const QString& text, const QString& what)
{
    const QByteArray utf8 = text.toUtf8();
    const std::string_view typed(utf8.constData(), static_cast<std::size_t>(utf8.size()));
    const parlex::EditableText cell = model_->EditableCell(column, row);
    if (typed == cell.Shown())
        return {};
    const std::size_t lineBreak = parlex::FindLineBreak(typed);
    // The offset found is in bytes but the caller gets UTF-16 units, so the text before it is
    // converted and measured: in "né" followed by a line break, byte 3 becomes position 2.
    if (lineBreak != std::string_view::npos)
        return {.lineBreakAt = QString::fromUtf8(utf8.constData(), static_cast<qsizetype>(lineBreak)).size(),
                .unencodable = {}, .text = {}};
    parlex::EncodeResult encoded = cell.Encode(typed);
    if (!encoded.ok())
        return {.unencodable = std::move(encoded.unencodable), .text = text};
    parlex::TableChange change;
    change.AddCell(table_, column, row, encoded.bytes);
    Push(std::move(change), what.arg(QString::fromUtf8(table_.Cell(parlex::KeyColumn, row))));
    return {};
}

void TableDoor::Run(const parlex::TableChange& change, bool forward, bool show)
{
    const bool wasModified = marks_.AnyMarked();
    // Remember and BeforeChange need the old cells, so they run before the change is applied;
    // AfterChange and CompareChanged need the new ones. The modified state is also taken
    // beforehand, so that ModifiedChanged goes out only when it flips.
    change.ForEachCell([&](int column, int row) { marks_.Remember(table_, column, row); });
    progress_.BeforeChange(table_, change);
    forward ? change.Apply(table_) : change.Revert(table_);
    progress_.AfterChange(table_, change);
    marks_.CompareChanged(table_, change);
    ShowChanged(change);
    emit CellsChanged(change);
    emit ProgressChanged();
    if (marks_.AnyMarked() != wasModified)
        emit ModifiedChanged();
    if (show)
        emit StepShown(change.FirstColumn(), change.FirstRow());
}

void TableDoor::ShowChanged(const parlex::TableChange& change)
{
    // 256 cells are still announced singly, each with its row's key cell; 257 cause one
    // RowsChanged.
    if (change.CellCount() > kCellsAnnouncedSingly) {
        model_->RowsChanged();
        return;
    }
    // The key cell carries the row's change mark.
    change.ForEachCell([&](int column, int row) {
        model_->CellChanged(column, row);
        model_->CellChanged(parlex::KeyColumn, row);
    });
}

parlex::IoResult TableDoor::LoadSource(const std::string& path, parlex::FileIdentity* identity,
                                         parlex::CarryResult* carried)
{
    // The file is read before LoadStarting goes out, so a failed read leaves the table, history
    // and marks as they were.
    parlex::FileRead read = parlex::ReadFileBytes(path);
    if (!read.result.ok())
        return read.result;
    if (identity)
        *identity = read.identity;
    emit LoadStarting();
    // Comments are collected first, since the next call moves the bytes away.
    comments_ = parlex::CollectEntryComments(read.bytes);
    const parlex::CarryResult result = parlex::ReadSourceCarryingTranslations(
        table_, std::move(read.bytes), marks_.States(parlex::DestinationColumn), aside_);
    // Carrying translations over can change the destination's states, so its marks are counted
    // again. AfterLoad then resets only the source column's marks, which keeps unsaved
    // translations marked.
    marks_.Recount(parlex::DestinationColumn);
    if (carried)
        *carried = result;
    AfterLoad(parlex::SourceColumn);
    return {};
}

parlex::IoResult TableDoor::LoadDestination(const std::string& path, parlex::FileIdentity* identity)
{
    // Reading and merging happen in one call, so the signal has to precede both; when that call
    // fails, neither AfterLoad nor Loaded follows.
    emit LoadStarting();
    const parlex::MergeRead read = parlex::MergeDestinationEntries(table_, path);
    if (!read.result.ok())
        return read.result;
    if (identity)
        *identity = read.identity;
    AfterLoad(parlex::DestinationColumn);
    return {};
}

void TableDoor::ClearColumn(int column)
{
    emit LoadStarting();
    table_.ClearColumn(column);
    if (column == parlex::SourceColumn)
        comments_.clear();
    AfterLoad(column);
}

void TableDoor::AfterLoad(int column)
{
    // Marks and progress are brought up to date before the model and the listeners are told, as
    // these may read them at once.
    history_.clear();
    ForgetMarks(column);
    progress_.Recount(table_);
    model_->TableChanged();
    emit ModifiedChanged();
    emit ProgressChanged();
    emit Loaded();
}

void TableDoor::SetHeaders(const QString& source, const QString& destination)
{
    model_->SetCaption(parlex::SourceColumn, source);
    model_->SetCaption(parlex::DestinationColumn, destination);
}

void TableDoor::MarkSaved(int column)
{
    // Unlike a load, a save leaves the history alone, so earlier steps can still be undone.
    ForgetMarks(column);
    model_->RowsChanged();
    emit ModifiedChanged();
}

// A translation kept aside is not in the file loaded or saved now: should its key come back,
// it differs from that file.
void TableDoor::ForgetMarks(int column)
{
    marks_.ResetColumn(column);
    if (column == parlex::DestinationColumn)
        for (parlex::KeptAsideTranslation& kept : aside_)
            kept.mark = parlex::ChangeMarks::kDiffersFromEmpty;
}
