/*
 * Builds the main window, in which a source and a destination language file stand side by side in
 * a grid, and turns its clicks, keys, drops and close requests into commands. The constructor
 * makes the parts in a fixed order, since later steps connect or dereference what earlier ones
 * made. Bind leads menu items, buttons and path boxes through Guarded, which stores the pane's
 * open edit, runs the command and shows a std::exception it throws. The short click handlers at
 * the end pass on to the methods that do the work. The table belongs to tableDoor_, whose signals
 * bring grid, pane, filter, status bar and window title up to date after a change.
 */
#include "Main.h"

#include <QAction>
#include <QActionGroup>
#include <QApplication>
#include <QCloseEvent>
#include <QDropEvent>
#include <QMimeData>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QSplitter>
#include <QStatusBar>
#include <QTimer>
#include <QToolButton>
#include <QVBoxLayout>

#include "About.h"
#include "CellColours.h"
#include "CharsetMenu.h"
#include "SpellingMenus.h"
#include "CommandLine.h"
#include "EntryPane.h"
#include "FilePaths.h"
#include "Fill.h"
#include "FindBar.h"
#include "FormDefaults.h"
#include "RecentPairsMenu.h"
#include "TableDoor.h"
#include "TableModel.h"
#include "ProblemMarks.h"
#include "TranslationGrid.h"
#include "WindowMemory.h"
#include "row_navigation.h"
#include "splitter_sizes.h"

// The icons are compiled into this static library; their registration must be pulled in.
static void InitResources()
{
    // Q_INIT_RESOURCE cannot be used inside a namespace, so this function stands outside the
    // unnamed one below. The name must match that of the resource file.
    Q_INIT_RESOURCE(parlex);
}

namespace {

// Room for the three rows that BuildPanel places by fixed coordinates: the path boxes at 8 and 40,
// and the content line at 72, which is 13 high and so ends at 85. A further row needs a larger
// value here, because the panel's height is fixed.
constexpr int kPanelHeight = 97;
constexpr int kStatusBarHeight = 19;
// The first heights of grid and pane (the splitter keeps their proportion at any window size).
constexpr int kGridHeight = 560;
constexpr int kPaneHeight = 200;
// BuildPane reads the sizes under this name and RememberPaneSize writes them under it; with a
// changed name the sizes a user has stored are no longer found.
const QString kPaneSizesName = QStringLiteral("EntryPaneSizes");

// ImageList1: the pictures of the menu items, by index.
const char* const kImageList1[] = {
    ":/icons/font", ":/icons/reload", ":/icons/save", ":/icons/saveas",
    ":/icons/load", ":/icons/quit", ":/icons/manual",
};
// The values index kImageList1, so both lists must keep the same order; a picture inserted in one
// alone shifts the icons of the items after it.
enum ImageIndex { FontImage, ReloadImage, SaveImage, SaveAsImage, LoadImage, QuitImage, ManualImage };

// The label is placed by coordinates and belongs to no layout, so adjustSize has to give it the
// size of its caption.
QLabel* MakeLabel(QWidget* parent, const QString& caption, int left, int top)
{
    auto* label = new QLabel(caption, parent);
    label->move(left, top);
    label->adjustSize();
    return label;
}

// The box spans x from 88 to 468 (88 + 381 - 1), which ends it short of the first button at 480.
QLineEdit* MakePathBox(QWidget* parent, int top)
{
    auto* box = new QLineEdit(parent);
    box->setGeometry(88, top, 381, 21);
    return box;
}

// A caption wider than the designed room (a translated one) moves its path box right, which
// keeps its right edge where the buttons begin.
void FitPathBoxesBesideLabels(std::initializer_list<QLabel*> labels, std::initializer_list<QLineEdit*> boxes)
{
    // The widest label decides, so both boxes keep a common left edge. A label at x 8 that wants
    // 100 pixels gives 8 + 100 + 4 = 112; a box at 88 then moves to 112.
    int left = 0;
    for (const QLabel* label : labels)
        left = std::max(left, label->x() + label->sizeHint().width() + 4);
    for (QLineEdit* box : boxes) {
        // QRect::right() is left + width - 1, hence the + 1 in the new width: with right at 468
        // and left at 112 the width becomes 357 and the right edge stays at 468. A box that
        // already starts far enough right is left alone, so short captions keep the designed
        // layout.
        const int right = box->geometry().right();
        if (left > box->x()) box->setGeometry(left, box->y(), right - left + 1, box->height());
    }
}

// A null glyph gives a button with three dots, used for browsing. The button takes no focus, so a
// click leaves the keyboard in the box or cell the user was working in, and Tab passes the button
// by.
QToolButton* MakeSpeedButton(QWidget* parent, int left, int top, const QString& hint,
                             const char* glyph)
{
    auto* button = new QToolButton(parent);
    button->setGeometry(left, top, 23, 22);
    button->setAutoRaise(true);
    button->setFocusPolicy(Qt::NoFocus);
    button->setToolTip(hint);
    if (glyph) {
        button->setIcon(QIcon(QString::fromLatin1(glyph)));
        button->setIconSize(QSize(16, 16));
    } else {
        button->setText(QStringLiteral("..."));
    }
    return button;
}

// The default image of -1 means no icon; other values are taken from ImageIndex without a check of
// the upper bound. An empty QKeySequence leaves the item without a shortcut. The window context
// lets the shortcut work wherever the focus is in this window, but not in another one.
QAction* MakeItem(QMenu* menu, const QString& caption, const QKeySequence& shortcut, int image = -1)
{
    QAction* item = menu->addAction(caption);
    item->setShortcut(shortcut);
    item->setShortcutContext(Qt::WindowShortcut);
    if (image >= 0)
        item->setIcon(QIcon(QString::fromLatin1(kImageList1[image])));
    return item;
}

// A menu draws an item's first shortcut only; the text after a tab replaces it, so every one shows.
void AddShortcut(QAction* item, const QKeySequence& shortcut)
{
    // The new key goes to the end, so item->shortcut() still returns the first one, which
    // eventFilter relies on when it compares keys.
    item->setShortcuts(item->shortcuts() << shortcut);
    QStringList names;
    for (const QKeySequence& each : item->shortcuts())
        names << each.toString(QKeySequence::NativeText);
    // The text is cut at its first tab before the list is added, so a second call replaces the
    // list instead of adding another. "Save destination file" with F7 and Ctrl+S becomes the
    // caption, a tab and "F7, Ctrl+S".
    item->setText(item->text().section(QLatin1Char('\t'), 0, 0) + QLatin1Char('\t') + names.join(QStringLiteral(", ")));
}

}  // namespace

// Members are initialized in the order Main.h declares them, not in the order of this list. table_
// comes from tableDoor_, and journal_ is made from table_, so the declarations must keep that
// order: tableDoor_, table_, journal_.
TMainForm::TMainForm(std::unique_ptr<parlex::DialogService> dialogs, QWidget* parent)
    : QMainWindow(parent), dialogs_(std::move(dialogs)), tableDoor_(std::make_unique<TableDoor>()),
      table_(tableDoor_->Table()), journal_(std::make_unique<RecoveryJournal>(table_))
{
    InitResources();
    setFont(formFont());
    // Qt replaces the [*] by a mark while the window counts as modified and hides it otherwise;
    // ShowModified switches it. A title set later has to keep the placeholder, or unsaved changes
    // no longer show there.
    setWindowTitle(ProgramTitle() + QStringLiteral("[*]"));
    setWindowIcon(QIcon(QStringLiteral(":/icons/parlex")));

    // The order matters. BindHandlers connects the grid, the find bar and the menu items, so they
    // must exist by then. BuildPane dereferences problems_ and moves the grid into the splitter,
    // so it comes after the checks have started. Guarded uses EntryPane1 without a null test, so
    // no bound command may run before BuildPane is done.
    BuildPanel();
    BuildGrid();
    FindBar1 = new FindBar(this);
    BuildStatusBar();
    BuildMenus();
    BindHandlers();
    StartChecks();
    BuildCheckList();
    // These items are bound here and not in BindHandlers, because checkItems_ is filled only after
    // that has run. They share one handler, which is not told which item was clicked.
    for (QAction* item : checkItems_)
        Bind(item, &TMainForm::Checks1Click);
    Bind(Attachglossary1, &TMainForm::Attachglossary1Click);
    Bind(Detachglossary1, &TMainForm::Detachglossary1Click);
    BuildPane();
    StartSpelling();
    StartJournal();

    // The layout takes the panel, the splitter and the find bar over as children of client. The
    // stretch of 1 gives the splitter the height that the other two leave free.
    auto* client = new QWidget(this);
    auto* layout = new QVBoxLayout(client);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel1);
    layout->addWidget(Splitter1, 1);
    layout->addWidget(FindBar1);
    setCentralWidget(client);
    setTabOrder(Edit1, Edit2);
    setTabOrder(Edit2, XStringGrid1);
    PlaceWindow();
    // Installed on the application, the filter sees the events of other windows too, and sees them
    // before their receivers do; eventFilter therefore has to check whom an event is for. It comes
    // last because the filter reads Edit1, Edit2, Quit1 and Setcharset1.
    qApp->installEventFilter(this);
}

// Children outlive the members; the pane, the grid and its model read table_, so they go while it exists.
TMainForm::~TMainForm()
{
    // The model goes last, since the pane was built on a reference to it and the grid shows it.
    // Deleting a child takes it off its parent's list, so the base class does not delete it again.
    delete EntryPane1;
    delete XStringGrid1;
    delete model_;
}

void TMainForm::BuildPanel()
{
    Panel1 = new QWidget(this);
    Panel1->setFixedHeight(kPanelHeight);
    Label1 = MakeLabel(Panel1, tr("&Source file:"), 8, 12);
    Edit1 = MakePathBox(Panel1, 8);
    Label2 = MakeLabel(Panel1, tr("&Destination file:"), 8, 44);
    Edit2 = MakePathBox(Panel1, 40);
    // The letter marked with & in a label works only through a buddy: Alt with that letter moves
    // the focus to the path box. The buttons beside the boxes cannot be reached by Tab, so this
    // and the tab order are the keyboard's way in.
    Label1->setBuddy(Edit1);
    Label2->setBuddy(Edit2);
    FitPathBoxesBesideLabels({Label1, Label2}, {Edit1, Edit2});
    Label3 = MakeLabel(Panel1, tr("Content:"), 8, 72);
    Label4 = new QLabel(QStringLiteral("Label4"), Panel1);
    Label4->setGeometry(88, 72, 929, 13);
    // The label shows texts from the language files. As plain text, an entry holding something
    // like <b> is shown as it stands; by default QLabel would guess and might render it as markup.
    Label4->setTextFormat(Qt::PlainText);

    SpeedButton5 = MakeSpeedButton(Panel1, 480, 8, tr("Load source file"), nullptr);
    SpeedButton7 = MakeSpeedButton(Panel1, 512, 8, tr("(Re-)Load source file"), kImageList1[ReloadImage]);
    SpeedButton9 = MakeSpeedButton(Panel1, 552, 8, tr("Set font for source file"), kImageList1[FontImage]);
    SpeedButton1 = MakeSpeedButton(Panel1, 620, 8, tr("Save source file"), kImageList1[SaveImage]);
    SpeedButton2 = MakeSpeedButton(Panel1, 648, 8, tr("Save source file as ..."), kImageList1[SaveAsImage]);
    SpeedButton6 = MakeSpeedButton(Panel1, 480, 40, tr("Load destination file"), nullptr);
    SpeedButton8 = MakeSpeedButton(Panel1, 512, 40, tr("(Re-)Load destination file"), kImageList1[ReloadImage]);
    SpeedButton10 = MakeSpeedButton(Panel1, 552, 40, tr("Set font for destination file"), kImageList1[FontImage]);
    SpeedButton11 = MakeSpeedButton(Panel1, 584, 40, tr("Find next empty entry"), ":/icons/find");
    SpeedButton3 = MakeSpeedButton(Panel1, 620, 40, tr("Save destination file"), kImageList1[SaveImage]);
    SpeedButton4 = MakeSpeedButton(Panel1, 648, 40, tr("Save destination file as ..."), kImageList1[SaveAsImage]);
}

void TMainForm::BuildGrid()
{
    XStringGrid1 = new TranslationGrid(this);
    model_ = new TableModel(table_, formFont(), this);
    // The view is handed over before the marks and before the grid gets its model, so that the
    // door and the grid work with the same model from the start.
    tableDoor_->SetView(model_);
    // The model is given the addresses of both sets of marks, so they must live as long as it
    // does; the destructor sees to that by deleting the model while the members still stand.
    model_->SetMarks(&tableDoor_->Marks());
    model_->SetMemoryMarks(&memoryMarks_);
    XStringGrid1->SetTableModel(model_, tableDoor_.get());
    XStringGrid1->setFont(formFont());
    // Row 1 is the first entry, as row 0 is not one ShowCell accepts. The cell is set before the
    // signals are connected: ShowLineNumber writes to a status panel that BuildStatusBar creates
    // only later.
    XStringGrid1->setCurrentIndex(model_->IndexOf(parlex::SourceColumn, 1));
    EditCellEditor1 = XStringGrid1->Editor();
    connect(XStringGrid1, &TranslationGrid::CellSelected, this, &TMainForm::XStringGrid1SelectCell);
    connect(XStringGrid1, &TranslationGrid::CurrentCellChanged, this, &TMainForm::XStringGrid1CurrentCellChanged);
    connect(XStringGrid1, &TranslationGrid::EditRejected, this, &TMainForm::XStringGrid1EditRejected);
    connect(tableDoor_.get(), &TableDoor::StepShown, this, &TMainForm::TableStepShown);
    connect(tableDoor_.get(), &TableDoor::ModifiedChanged, this, &TMainForm::TableModifiedChanged);
}

// The pane follows the current row and every change of the table; the splitter between it and
// the grid keeps the sizes the user left it at.
void TMainForm::BuildPane()
{
    Splitter1 = new QSplitter(Qt::Vertical, this);
    EntryPane1 = new EntryPane(*model_, *tableDoor_, *problems_, Splitter1);
    // The pane already has the splitter as its parent, so these two calls settle the order:
    // addWidget appends, and moves a widget that is already there to the end. The grid becomes
    // index 0 and the pane index 1, and the stored sizes are in that order.
    Splitter1->addWidget(XStringGrid1);
    Splitter1->addWidget(EntryPane1);
    Splitter1->setStretchFactor(0, 1);
    Splitter1->setChildrenCollapsible(false);
    const QList<int> sizes = parlex::ReadSplitterSizes(kPaneSizesName);
    // Stored sizes count only when there are exactly two; nothing stored, or a list of another
    // length, gives 560 and 200. QSplitter treats the numbers as proportions, so in about 380
    // pixels these become roughly 280 and 100, as far as the minimum sizes allow.
    Splitter1->setSizes(sizes.size() == 2 ? sizes : QList<int>{kGridHeight, kPaneHeight});
    connect(Splitter1, &QSplitter::splitterMoved, this, &TMainForm::RememberPaneSize);
    connect(XStringGrid1, &TranslationGrid::CurrentCellChanged, EntryPane1, [this](int, int row) { EntryPane1->ShowRow(row); });
    connect(tableDoor_.get(), &TableDoor::CellsChanged, EntryPane1, &EntryPane::Refresh);
    // A load can replace the texts while the current cell stays where it is, so the pane cannot
    // wait for CurrentCellChanged and is given the row again.
    connect(tableDoor_.get(), &TableDoor::Loaded, EntryPane1, [this] { EntryPane1->ShowRow(XStringGrid1->CurrentRow()); });
    // A change of a column's header data, unlike one of its cells, does not come through
    // CellsChanged, so it has a connection of its own.
    connect(model_, &TableModel::headerDataChanged, EntryPane1, &EntryPane::Refresh);
    connect(problems_, &ProblemMarks::RowsMarked, EntryPane1, &EntryPane::RefreshProblems);
    connect(EntryPane1, &EntryPane::EditRejected, this, &TMainForm::XStringGrid1EditRejected);
    connect(XStringGrid1, &TranslationGrid::CurrentCellChanged, this, [this](int, int row) { AskSuggestions(row); });
    connect(tableDoor_.get(), &TableDoor::CellsChanged, this, &TMainForm::AddChangedTranslations);
    SetMemoryFile({});
}

// The sizes are kept for the next window, and the current cell stays in view.
void TMainForm::RememberPaneSize()
{
    // Written at each move of the splitter and not at closing, so the sizes last even if the
    // window is not closed in the usual way.
    parlex::WriteSplitterSizes(kPaneSizesName, Splitter1->sizes());
    XStringGrid1->scrollTo(XStringGrid1->currentIndex());
}

void TMainForm::BuildStatusBar()
{
    StatusBar1 = new QStatusBar(this);
    StatusBar1->setMinimumHeight(kStatusBarHeight);
    StatusBar1->setSizeGripEnabled(true);
    // The loop variable is a reference to the pointer, so the new label is stored in statusPanels_
    // itself; with a plain pointer the array would stay unset.
    for (QLabel*& panel : statusPanels_)
        panel = new QLabel(StatusBar1);
    // The outcome of the last command is read whole: its panel takes the bar's free width,
    // and a text longer than that wraps, the bar growing to show it.
    statusPanels_[0]->setWordWrap(true);
    StatusBar1->addWidget(statusPanels_[0], 1);
    StatusBar1->addWidget(statusPanels_[1]);
    // The index of a panel is not its place on the bar. Permanent widgets stand at the right in
    // the order they are added, so from left to right the bar shows panels 0, 1, 3 and 2.
    StatusBar1->addPermanentWidget(statusPanels_[3]);
    StatusBar1->addPermanentWidget(statusPanels_[2]);
    // ShowProgress needs the panels, so it is called after the loop has made them; later calls
    // come from the door's ProgressChanged signal.
    ShowProgress();
    setStatusBar(StatusBar1);
}

void TMainForm::BuildMenus()
{
    MainMenu1 = new QMenuBar(this);
    setMenuBar(MainMenu1);

    File1 = MainMenu1->addMenu(tr("&File"));
    Loadsourcefile1 = MakeItem(File1, tr("Load source file"), Qt::Key_F1, LoadImage);
    Relloadsourcefile1 = MakeItem(File1, tr("(Rel-)Load source file"), Qt::Key_F2, ReloadImage);
    Savesourcefile1 = MakeItem(File1, tr("Save source file"), Qt::Key_F3, SaveImage);
    Savesourcefileas1 = MakeItem(File1, tr("Save source file as"), Qt::Key_F4, SaveAsImage);
    N1 = File1->addSeparator();
    Loaddestinationfile1 = MakeItem(File1, tr("Load destination file"), Qt::Key_F5, LoadImage);
    RelLoaddestinationfile1 = MakeItem(File1, tr("(Rel-)Load destination file"), Qt::Key_F6, ReloadImage);
    Savedestinationfile1 = MakeItem(File1, tr("Save destination file"), Qt::Key_F7, SaveImage);
    AddShortcut(Savedestinationfile1, Qt::CTRL | Qt::Key_S);
    Savedestinationfileas1 = MakeItem(File1, tr("Save destination file as"), Qt::Key_F8, SaveAsImage);
    File1->addSeparator();
    Recentpairs1 = File1->addMenu(tr("Recent &pairs"));
    Reopenlastpair1 = MakeItem(File1, tr("&Reopen last pair"), Qt::CTRL | Qt::Key_R);
    BuildRecentPairs();
    File1->addSeparator();
    Exporttranslation1 = MakeItem(File1, tr("&Export translation..."), QKeySequence());
    Importtranslation1 = MakeItem(File1, tr("&Import translation..."), QKeySequence());
    N2 = File1->addSeparator();
    Quit1 = MakeItem(File1, tr("Quit"), Qt::CTRL | Qt::Key_Q, QuitImage);

    EditMenu1 = MainMenu1->addMenu(tr("&Edit"));
    Undo1 = MakeItem(EditMenu1, tr("&Undo"), Qt::CTRL | Qt::Key_Z);
    Redo1 = MakeItem(EditMenu1, tr("&Redo"), Qt::CTRL | Qt::Key_Y);
    // setShortcuts replaces the key given by MakeItem, so that key is listed again, and first.
    // AddShortcut would not serve here: FollowHistory writes the item's text anew when the step
    // changes, and the list of keys after the tab would be lost.
    Redo1->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)});
    FollowHistory(Undo1, tr("&Undo"), &QUndoStack::canUndoChanged, &QUndoStack::undoTextChanged);
    FollowHistory(Redo1, tr("&Redo"), &QUndoStack::canRedoChanged, &QUndoStack::redoTextChanged);
    N5 = EditMenu1->addSeparator();
    Find1 = MakeItem(EditMenu1, tr("&Find..."), Qt::CTRL | Qt::Key_F);
    Replace1 = MakeItem(EditMenu1, tr("&Replace..."), Qt::CTRL | Qt::Key_H);
    Findnext1 = MakeItem(EditMenu1, tr("Find &next"), Qt::CTRL | Qt::Key_G);
    Findprevious1 = MakeItem(EditMenu1, tr("Find pre&vious"), Qt::CTRL | Qt::SHIFT | Qt::Key_G);
    N6 = EditMenu1->addSeparator();
    Copysourcetext1 = MakeItem(EditMenu1, tr("Copy source text"), Qt::CTRL | Qt::Key_B);
    Show1 = EditMenu1->addMenu(tr("&Show"));
    Allentries1 = MakeItem(Show1, tr("&All entries"), QKeySequence());
    Emptytranslations1 = MakeItem(Show1, tr("&Empty translations"), QKeySequence());
    Translated1 = MakeItem(Show1, tr("&Translated"), QKeySequence());
    Changedsinceloadorsave1 = MakeItem(Show1, tr("&Changed since load or save"), QKeySequence());
    Sourcechanged1 = MakeItem(Show1, tr("&Source changed"), QKeySequence());
    Frommemory1 = MakeItem(Show1, tr("From &memory"), QKeySequence());
    Withproblems1 = MakeItem(Show1, tr("With &problems"), QKeySequence());
    auto* filters = new QActionGroup(Show1);  // exclusive: one filter at a time
    for (QAction* item : {Allentries1, Emptytranslations1, Translated1, Changedsinceloadorsave1, Sourcechanged1, Frommemory1,
                          Withproblems1}) {
        item->setCheckable(true);
        filters->addAction(item);
    }
    // setChecked does not emit triggered, so this sets the mark without running the filter
    // command.
    Allentries1->setChecked(true);

    Fonts1 = MainMenu1->addMenu(tr("F&onts"));
    Setsourcefilefont1 = MakeItem(Fonts1, tr("Set &source file font"), Qt::Key_F9, FontImage);
    Setdestinationfilefont1 = MakeItem(Fonts1, tr("Set &destination file font"), Qt::Key_F10, FontImage);
    Fonts1->addSeparator();
    Characterset1 = new CharsetMenu(Fonts1);
    Fonts1->addMenu(Characterset1);

    Specialfunctions1 = MainMenu1->addMenu(tr("S&pecial functions"));
    Findnextemptyentry1 = MakeItem(Specialfunctions1, tr("Find next empty entry"), Qt::Key_F11);
    // The item is enabled and disabled through Findnextemptyentry1 by the connection below. Code
    // that changes the state should set that item, and this one follows.
    Findpreviousemptyentry1 = MakeItem(Specialfunctions1, tr("Find previous empty entry"), Qt::SHIFT | Qt::Key_F11);
    // Both ways through the empty entries are open for the same tables.
    connect(Findnextemptyentry1, &QAction::enabledChanged, Findpreviousemptyentry1, &QAction::setEnabled);
    Nextproblem1 = MakeItem(Specialfunctions1, tr("Next problem"), Qt::CTRL | Qt::Key_F11);
    Gotokey1 = MakeItem(Specialfunctions1, tr("Go to key..."), Qt::CTRL | Qt::Key_L);
    Fillallemptyentries1 = MakeItem(Specialfunctions1, tr("Fill all empty entries ..."), Qt::Key_F12);
    N4 = Specialfunctions1->addSeparator();
    Comparewithprevioussource1 = MakeItem(Specialfunctions1, tr("Compare with previous source..."), QKeySequence());
    Addtomemory1 = MakeItem(Specialfunctions1, tr("Add to memory..."), QKeySequence());
    Fillfrommemory1 = MakeItem(Specialfunctions1, tr("Fill from memory..."), QKeySequence());
    Insertsuggestion1 = MakeItem(Specialfunctions1, tr("Insert suggestion 1"), Qt::CTRL | Qt::Key_1);
    Insertsuggestion2 = MakeItem(Specialfunctions1, tr("Insert suggestion 2"), Qt::CTRL | Qt::Key_2);
    Insertsuggestion3 = MakeItem(Specialfunctions1, tr("Insert suggestion 3"), Qt::CTRL | Qt::Key_3);
    Setcharset1 = MakeItem(Specialfunctions1, tr("Update charset"), Qt::CTRL | Qt::Key_U);
    Spellinglanguage1 = new SpellingLanguageMenu(Specialfunctions1);
    Specialfunctions1->addMenu(Spellinglanguage1);
    N7 = Specialfunctions1->addSeparator();
    Nextentry1 = MakeItem(Specialfunctions1, tr("Next entry"), Qt::CTRL | Qt::Key_Down);
    Previousentry1 = MakeItem(Specialfunctions1, tr("Previous entry"), Qt::CTRL | Qt::Key_Up);
    Nextworkentry1 = MakeItem(Specialfunctions1, tr("Next empty or problem entry"), Qt::CTRL | Qt::SHIFT | Qt::Key_Down);
    Previousworkentry1 = MakeItem(Specialfunctions1, tr("Previous empty or problem entry"), Qt::CTRL | Qt::SHIFT | Qt::Key_Up);
    Commitandnextempty1 = MakeItem(Specialfunctions1, tr("Commit and go to next empty entry"), Qt::CTRL | Qt::Key_Return);
    // Qt tells the main Return key from the Enter key of the number pad, so both are named for the
    // command to work with either.
    Commitandnextempty1->setShortcuts({QKeySequence(Qt::CTRL | Qt::Key_Return), QKeySequence(Qt::CTRL | Qt::Key_Enter)});

    Help1 = MainMenu1->addMenu(tr("&Help"));
    Manual1 = MakeItem(Help1, tr("&Manual"), QKeySequence(), ManualImage);
    N3 = Help1->addSeparator();
    About1 = MakeItem(Help1, tr("&About"), QKeySequence());
}

// The item is enabled while there is a step to take and names that step.
void TMainForm::FollowHistory(QAction* item, const QString& verb, void (QUndoStack::*canChanged)(bool),
                              void (QUndoStack::*textChanged)(const QString&))
{
    // The history reports changes only, so the item must start out disabled, which fits an empty
    // history.
    item->setEnabled(false);
    connect(tableDoor_->History(), canChanged, item, &QAction::setEnabled);
    // With verb "&Undo" and a step named "Paste" the item reads "&Undo Paste"; an empty name, when
    // there is nothing left to take back or repeat, gives the bare verb again. The verb is
    // captured by value because the connection outlives the call.
    connect(tableDoor_->History(), textChanged, item, [item, verb](const QString& step) {
        item->setText(step.isEmpty() ? verb : verb + QLatin1Char(' ') + step);
    });
}

// Connects the commands to their handlers. A new button or menu item does nothing until it has a
// line here or, like the check items, in the constructor. What should store the pane's edit first
// and have its errors shown must go through Bind or Guarded; a plain connect does neither.
void TMainForm::BindHandlers()
{
    Bind(SpeedButton1, &TMainForm::SpeedButton1Click);
    Bind(SpeedButton2, &TMainForm::SpeedButton2Click);
    Bind(SpeedButton3, &TMainForm::SpeedButton3Click);
    Bind(SpeedButton4, &TMainForm::SpeedButton4Click);
    Bind(SpeedButton5, &TMainForm::SpeedButton5Click);
    Bind(SpeedButton6, &TMainForm::SpeedButton6Click);
    Bind(SpeedButton7, &TMainForm::SpeedButton7Click);
    Bind(SpeedButton8, &TMainForm::SpeedButton8Click);
    Bind(Edit1, &TMainForm::Edit1ReturnPressed);
    Bind(Edit2, &TMainForm::Edit2ReturnPressed);
    Bind(SpeedButton9, &TMainForm::SpeedButton9Click);
    Bind(SpeedButton10, &TMainForm::SpeedButton10Click);
    Bind(SpeedButton11, &TMainForm::SpeedButton11Click);
    Bind(Loadsourcefile1, &TMainForm::Loadsourcefile1Click);
    Bind(Relloadsourcefile1, &TMainForm::Relloadsourcefile1Click);
    Bind(Savesourcefile1, &TMainForm::Savesourcefile1Click);
    Bind(Savesourcefileas1, &TMainForm::Savesourcefileas1Click);
    Bind(Loaddestinationfile1, &TMainForm::Loaddestinationfile1Click);
    Bind(RelLoaddestinationfile1, &TMainForm::RelLoaddestinationfile1Click);
    Bind(Savedestinationfile1, &TMainForm::Savedestinationfile1Click);
    Bind(Savedestinationfileas1, &TMainForm::Savedestinationfileas1Click);
    Bind(Exporttranslation1, &TMainForm::Exporttranslation1Click);
    Bind(Importtranslation1, &TMainForm::Importtranslation1Click);
    Bind(Reopenlastpair1, &TMainForm::Reopenlastpair1Click);
    Bind(Quit1, &TMainForm::Quit1Click);
    Bind(Undo1, &TMainForm::Undo1Click);
    Bind(Redo1, &TMainForm::Redo1Click);
    Bind(Copysourcetext1, &TMainForm::Copysourcetext1Click);
    Bind(Allentries1, &TMainForm::Allentries1Click);
    Bind(Emptytranslations1, &TMainForm::Emptytranslations1Click);
    Bind(Translated1, &TMainForm::Translated1Click);
    Bind(Changedsinceloadorsave1, &TMainForm::Changedsinceloadorsave1Click);
    Bind(Sourcechanged1, &TMainForm::Sourcechanged1Click);
    Bind(Frommemory1, &TMainForm::Frommemory1Click);
    Bind(Addtomemory1, &TMainForm::Addtomemory1Click);
    Bind(Fillfrommemory1, &TMainForm::Fillfrommemory1Click);
    Bind(Insertsuggestion1, &TMainForm::Insertsuggestion1Click);
    Bind(Insertsuggestion2, &TMainForm::Insertsuggestion2Click);
    Bind(Insertsuggestion3, &TMainForm::Insertsuggestion3Click);
    Bind(Withproblems1, &TMainForm::Withproblems1Click);
    connect(XStringGrid1, &TranslationGrid::ClipboardKey, this, [this](QKeySequence::StandardKey key) {
        Guarded([this, key] { XStringGrid1ClipboardKey(key); });
    });
    connect(tableDoor_.get(), &TableDoor::ProgressChanged, this, &TMainForm::ShowProgress);
    // A load chooses the rows of the filter again, from the texts it brought.
    connect(tableDoor_.get(), &TableDoor::Loaded, this, [this] {
        // With all entries shown there is nothing to choose again, so the filter is left alone.
        // The call is wrapped in Guarded because it comes from a signal and not from a bound item.
        if (filter_ != parlex::RowFilter::AllEntries)
            Guarded([this] { ApplyFilter(); });
    });
    Bind(Setsourcefilefont1, &TMainForm::Setsourcefilefont1Click);
    Bind(Setdestinationfilefont1, &TMainForm::Setdestinationfilefont1Click);
    Bind(Findnextemptyentry1, &TMainForm::Findnextemptyentry1Click);
    Bind(Fillallemptyentries1, &TMainForm::Fillallemptyentries1Click);
    Bind(Setcharset1, &TMainForm::Setcharset1Click);
    // The menu is brought up to date each time it is about to open, so a change of the charset
    // elsewhere does not have to be reported to it.
    connect(Characterset1, &QMenu::aboutToShow, this, [this] { Guarded([this] { Characterset1Show(); }); });
    // The inner lambda holds a view of the name and not a copy. That works because the connection
    // is direct: Guarded has finished before the signal returns. A queued connection would need an
    // owned string.
    connect(Characterset1, &CharsetMenu::Chosen, this,
            [this](std::string_view name) { Guarded([this, name] { Characterset1Chosen(name); }); });
    connect(Spellinglanguage1, &QMenu::aboutToShow, this, [this] { Guarded([this] { Spellinglanguage1Show(); }); });
    connect(Spellinglanguage1, &SpellingLanguageMenu::Chosen, this,
            [this](const QString& name) { Guarded([this, name] { Spellinglanguage1Chosen(name); }); });
    Bind(Manual1, &TMainForm::Manual1Click);
    Bind(About1, &TMainForm::About1Click);
    Bind(Find1, &TMainForm::Find1Click);
    Bind(Replace1, &TMainForm::Replace1Click);
    Bind(Findnext1, &TMainForm::Findnext1Click);
    Bind(Findprevious1, &TMainForm::Findprevious1Click);
    Bind(Findpreviousemptyentry1, &TMainForm::Findpreviousemptyentry1Click);
    Bind(Gotokey1, &TMainForm::Gotokey1Click);
    Bind(Nextproblem1, &TMainForm::Nextproblem1Click);
    Bind(Comparewithprevioussource1, &TMainForm::Comparewithprevioussource1Click);
    Bind(Nextentry1, &TMainForm::Nextentry1Click);
    Bind(Previousentry1, &TMainForm::Previousentry1Click);
    Bind(Nextworkentry1, &TMainForm::Nextworkentry1Click);
    Bind(Previousworkentry1, &TMainForm::Previousworkentry1Click);
    Bind(Commitandnextempty1, &TMainForm::Commitandnextempty1Click);
    connect(FindBar1, &FindBar::FindNext, this, [this] { Guarded([this] { FindText(parlex::SearchDirection::Down); }); });
    connect(FindBar1, &FindBar::FindPrevious, this, [this] { Guarded([this] { FindText(parlex::SearchDirection::Up); }); });
    connect(FindBar1, &FindBar::ReplaceOne, this, [this] { Guarded([this] { ReplaceInCurrentRow(); }); });
    connect(FindBar1, &FindBar::ReplaceAll, this, [this] { Guarded([this] { ReplaceEverywhere(); }); });
    // Connected without Guarded, so CloseFindBar runs even while the pane holds an edit that
    // cannot be stored.
    connect(FindBar1, &FindBar::Closed, this, &TMainForm::FindBar1Closed);
}

// The three overloads differ only in the signal they follow: triggered, clicked or returnPressed.
// The checked flag that the first two signals carry is dropped, so a handler takes no argument.
// Passing this as the context ends the connection together with the window.
void TMainForm::Bind(QAction* item, void (TMainForm::*handler)())
{
    connect(item, &QAction::triggered, this, [this, handler] { Guarded([this, handler] { (this->*handler)(); }); });
}

void TMainForm::Bind(QAbstractButton* button, void (TMainForm::*handler)())
{
    connect(button, &QAbstractButton::clicked, this, [this, handler] { Guarded([this, handler] { (this->*handler)(); }); });
}

void TMainForm::Bind(QLineEdit* box, void (TMainForm::*handler)())
{
    connect(box, &QLineEdit::returnPressed, this, [this, handler] { Guarded([this, handler] { (this->*handler)(); }); });
}

// An error escaping a command is shown and the program goes on; what the command had changed
// before stays changed.
void TMainForm::Guarded(const std::function<void()>& handler)
{
    // False means the typed text was refused; the command is then not run at all, and the caller
    // gets no sign of it beyond the missing effect.
    if (!EntryPane1->CommitEdit())
        return;  // the translation typed in the pane is stored first, as the grid's edit is
    // Only std::exception and types derived from it are caught, so a command must not throw
    // anything else: it would pass into Qt's event handling, which does not support that.
    try {
        handler();
    } catch (const std::exception& error) {
        dialogs_->ShowException(this, FromEngineText(error.what()));
    }
}

// Must be called before the About item is used, since About1Click opens the dialog without testing
// the pointer. The destructor does not delete it.
void TMainForm::SetAboutForm(TAboutForm* aboutForm)
{
    aboutForm_ = aboutForm;
}

// Must be called before the fill command is used, since Fillallemptyentries1Click opens the dialog
// without testing the pointer. The action set here captures this window, so the dialog must not
// run it after the window is gone.
void TMainForm::SetFillForm(TFillForm* fillForm)
{
    fillForm_ = fillForm;
    // A fill that fails with an error leaves the dialog open with its text, as a refused one does.
    fillForm_->setFillAction([this](const QString& text) {
        // The value stays false when Guarded refuses to start or catches an error, so the dialog
        // learns of both as of a fill that was not done. Guarded is needed here although the menu
        // command runs in one as well: an error caught only by the outer one would first have to
        // leave the open dialog.
        bool filled = false;
        Guarded([&] { filled = FillEmptyEntries(text); });
        return filled;
    });
}

// The index is not checked and must be that of an existing panel: 0 holds the outcome of the last
// command, 1 the line number.
QString TMainForm::StatusText(int panel) const
{
    return statusPanels_[panel]->text();
}

void TMainForm::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // Qt sends a show event each time the window is shown again, for instance after it was hidden,
    // while the start must run once. The flag is set before FormShow, so a further show event
    // during the start would not repeat it.
    if (!shown_) {
        shown_ = true;
        // A zero timer puts the call off until control is back in the event loop, after this show
        // event has been handled.
        QTimer::singleShot(0, this, &TMainForm::KeepOnScreen);
        FormShow();
    }
}

void TMainForm::resizeEvent(QResizeEvent* event)
{
    QMainWindow::resizeEvent(event);
    FormResize();
}

// Closing by the frame and by the Quit item both arrive here. The answer starts as false, so the
// window stays open unless FormCloseQuery allows the close.
void TMainForm::closeEvent(QCloseEvent* event)
{
    bool canClose = false;
    FormCloseQuery(canClose);
    event->setAccepted(canClose);
}

// On some desktops a line edit keeps Ctrl+U (delete the line) for itself. In this window the
// menu's Ctrl shortcuts win over such bindings, in the path boxes and the cell editor alike.
bool TMainForm::eventFilter(QObject* watched, QEvent* event)
{
    // Other drag events, and drops that TakeDroppedFile does not want, come back as false and go
    // on to the line edit as usual.
    if ((watched == Edit1 || watched == Edit2) && TakeDroppedFile(static_cast<QLineEdit*>(watched), event))
        return true;
    // Qt asks the focused widget with this event before it runs a shortcut; a widget that accepts
    // it gets the key as ordinary input instead. Stopping the event here keeps the line edit from
    // accepting it.
    if (event->type() == QEvent::ShortcutOverride) {
        const auto* lineEdit = qobject_cast<QLineEdit*>(watched);
        const QKeySequence pressed(static_cast<QKeyEvent*>(event)->keyCombination());
        // The window test leaves line edits in dialogs alone. Only the first shortcuts of Quit1
        // (Ctrl+Q) and Setcharset1 (Ctrl+U) are held back; other keys, such as Ctrl+Z, still go to
        // a line edit that claims them for its text.
        if (lineEdit && lineEdit->window() == this &&
            (pressed == Quit1->shortcut() || pressed == Setcharset1->shortcut()))
            return true;  // left unclaimed, so the shortcut runs
    }
    return QMainWindow::eventFilter(watched, event);
}

// A file dropped on a path box goes there and is loaded, as the reload command would.
bool TMainForm::TakeDroppedFile(QLineEdit* pathBox, QEvent* event)
{
    // Both events matter: a drag that is not accepted on entering is not followed by a drop.
    if (event->type() != QEvent::DragEnter && event->type() != QEvent::Drop)
        return false;
    // The cast holds for both kinds, since QDragEnterEvent derives from QDropEvent by way of
    // QDragMoveEvent.
    auto* drop = static_cast<QDropEvent*>(event);
    const QList<QUrl> urls = drop->mimeData()->urls();
    // Exactly one local file is taken, because a path box names one file. Two files, a web address
    // or dragged text (which has no URLs) are left to the line edit.
    if (urls.size() != 1 || !urls.front().isLocalFile())
        return false;
    drop->acceptProposedAction();
    if (event->type() == QEvent::Drop) {
        // ReloadFile is told the column but not the path, so the path has to be in the box before
        // the call. It stays there even if Guarded stops because the pane's edit is refused.
        pathBox->setText(urls.front().toLocalFile());
        Guarded([this, pathBox] { ReloadFile(pathBox == Edit1 ? parlex::SourceColumn : parlex::DestinationColumn); });
    }
    return true;
}

void TMainForm::FormShow()
{
    // Runs at once, so the window appears with its headers, status text and disabled commands in
    // place, before the questions and loads that wait for the timer below.
    InitMainWindow();
    // Asked once the window stands, so the question has the window to stand in front of.
    QTimer::singleShot(0, this, [this] {
        Guarded([this] {
            WarnIfRecoveryOff();
            // The files given at start are loaded only when OfferRecovery returns false, so that
            // the two do not both set up the table.
            if (!OfferRecovery())
                LoadStartFiles();
        });
    });
}
void TMainForm::FormResize() { AdjustColumnWidths(); }

void TMainForm::FormCloseQuery(bool& CanClose)
{
    // The pane's edit is stored here as well, because closing by the window frame does not pass
    // through Guarded. The order counts: a refused edit ends the matter before MayQuit is called,
    // and one that is stored can still be taken into account there.
    CanClose = EntryPane1->CommitEdit() && MayQuit();
    if (!CanClose)
        return;
    // Reached only once closing is settled. Removing the journal earlier would leave the user
    // without it after choosing to stay.
    journal_->RemoveAll();
    SaveLayout();
}

void TMainForm::InitMainWindow()
{
    tableDoor_->SetHeaders(tr("Source file"), tr("Destination file"));
    AdjustColumnWidths();
    SetStatusText(tr("Ready."));
    // These buttons and the items in the next loop are pairs for the same commands (SpeedButton1
    // and Savesourcefile1, SpeedButton11 and Findnextemptyentry1, and so on), so the two lists
    // must stay in step. Saving the destination under a new name is not in either list and stays
    // open.
    for (QToolButton* button : {SpeedButton1, SpeedButton2, SpeedButton3, SpeedButton11})
        button->setEnabled(false);
    for (QAction* item : {Findnextemptyentry1, Savesourcefile1, Savesourcefileas1, Savedestinationfile1})
        item->setEnabled(false);
    // Removes the text "Label4" that BuildPanel gave the label; ShowSelectedCell fills it once a
    // cell is selected.
    Label4->clear();
    ShowLineNumber();
}

// The tooltip holds the text too: a word longer than the panel (a path) cannot wrap.
void TMainForm::SetStatusText(const QString& text)
{
    statusPanels_[0]->setText(text);
    statusPanels_[0]->setToolTip(text);
}

void TMainForm::ShowLineNumber()
{
    statusPanels_[1]->setText(tr("Line number: ") + QString::number(XStringGrid1->CurrentRow()));
}

// The editor takes the column's face and the row's colour, and the content label the cell's
// whole text; a key cell changes neither.
void TMainForm::ShowSelectedCell(int column, int row)
{
    if (column != parlex::SourceColumn && column != parlex::DestinationColumn)
        return;
    // Only the family is taken from the column's font. The size is set to 10 points whatever size
    // the column uses, and the editor's other font settings are kept.
    QFont editorFont = EditCellEditor1->font();
    editorFont.setFamily(model_->Column(column).font.family());
    editorFont.setPointSize(10);
    EditCellEditor1->setFont(editorFont);
    // The colours are looked up for the application's palette at each selection, so a change of
    // the palette takes effect with the next cell selected.
    const CellColours& kinds = CellColoursFor(QGuiApplication::palette());
    const CellColour& shown = table_.IsIntlEntry(row) ? kinds.intlRow : kinds.normal;
    QPalette colours = EditCellEditor1->palette();
    colours.setColor(QPalette::Base, shown.background);
    colours.setColor(QPalette::Text, shown.text);
    EditCellEditor1->setPalette(colours);
    Label4->setText(model_->ShownText(column, row));
}

// Said when a typed, pasted or filled text holds CR or LF, which QLineEdit shows as a space.
void TMainForm::ShowLineBreakRefused()
{
    dialogs_->MessageBox(this,
                         tr("The text holds a line break, which a language file cannot store: "
                                        "each entry is one line. Remove the line break (it shows as a space) "
                                        "and try again."),
                         tr("Error"), parlex::BoxIcon::Warning, parlex::BoxButtons::Ok);
}

// An undo or redo shows the cell it changed, as the current cell, scrolled into view.
void TMainForm::ShowCell(int column, int row)
{
    // Valid rows run from 1 to RowCount() - 1. With a RowCount() of 1 no row passes, so a step or
    // a start on a table without entries leaves the current cell alone.
    if (row < 1 || row >= table_.RowCount())
        return;
    XStringGrid1->SetCurrentRow(row);
    XStringGrid1->SetCurrentColumn(column);
    XStringGrid1->scrollTo(model_->IndexOf(column, row));
}

// After the files given at start: the translation to write first is the current cell.
void TMainForm::ShowStartCell()
{
    // startFiles_ is indexed by column. One file is enough to move the cell; with neither given,
    // it stays at the source cell of row 1 that BuildGrid chose.
    if (!startFiles_[parlex::SourceColumn].isEmpty() || !startFiles_[parlex::DestinationColumn].isEmpty())
        ShowCell(parlex::DestinationColumn, parlex::StartRow(table_));
}

// An edit still open is committed first, as its own step; a refused one stops the command.
void TMainForm::StepHistory(bool back)
{
    // This is the edit in the grid; the one in the pane was already stored by Guarded. Committed
    // first, the typed text becomes the newest step, so an undo takes back just that text and not
    // the step before it.
    if (!XStringGrid1->CommitEdit())
        return;
    back ? tableDoor_->History()->undo() : tableDoor_->History()->redo();
}

void TMainForm::ShowModified()
{
    setWindowModified(tableDoor_->Unsaved());
}

void TMainForm::XStringGrid1SelectCell(int ACol, int ARow) { ShowSelectedCell(ACol, ARow); }
void TMainForm::XStringGrid1CurrentCellChanged() { ShowLineNumber(); }
void TMainForm::XStringGrid1EditRejected(const TextRefusal& refusal, int column)
{
    // lineBreakAt is a position, so 0 counts as a line break too and a negative value means there
    // is none. The line break is reported first when a refusal carries both faults. The pane's
    // refusals come here as well as the grid's.
    if (refusal.lineBreakAt >= 0)
        ShowLineBreakRefused();
    else
        ShowUnencodable(refusal.unencodable, column, refusal.text);
}
void TMainForm::TableStepShown(int column, int row) { ShowStep(column, row); }
void TMainForm::TableModifiedChanged() { ShowModified(); }

void TMainForm::XStringGrid1ClipboardKey(QKeySequence::StandardKey key)
{
    // Whatever is neither Copy nor Cut pastes, so a further key sent through ClipboardKey needs
    // its own branch here.
    if (key == QKeySequence::Copy)
        CopySelection();
    else if (key == QKeySequence::Cut)
        CutSelection();
    else
        PasteIntoSelection();
}

// The path is read from the box at the moment of the click, so a save goes to the name that stands
// there now, even if the file was loaded under another one. The menu items call the same methods
// as the buttons, so a change to one handler must be made to its twin too.
void TMainForm::SpeedButton1Click() { SaveLanguageFile(Edit1->text(), parlex::SourceColumn); }
void TMainForm::SpeedButton2Click() { SaveLanguageFileAs(parlex::SourceColumn); }
void TMainForm::SpeedButton3Click() { SaveLanguageFile(Edit2->text(), parlex::DestinationColumn); }
void TMainForm::SpeedButton4Click() { SaveLanguageFileAs(parlex::DestinationColumn); }
void TMainForm::SpeedButton5Click() { BrowseLanguageFile(parlex::SourceColumn); }
void TMainForm::SpeedButton6Click() { BrowseLanguageFile(parlex::DestinationColumn); }
void TMainForm::SpeedButton7Click() { ReloadFile(parlex::SourceColumn); }
void TMainForm::SpeedButton8Click() { ReloadFile(parlex::DestinationColumn); }
// Return in a path box does the same as the reload button and the reload item: it loads the file
// whose path has been typed.
void TMainForm::Edit1ReturnPressed() { ReloadFile(parlex::SourceColumn); }
void TMainForm::Edit2ReturnPressed() { ReloadFile(parlex::DestinationColumn); }
void TMainForm::SpeedButton9Click() { ChooseColumnFont(parlex::SourceColumn); }
void TMainForm::SpeedButton10Click() { ChooseColumnFont(parlex::DestinationColumn); }
void TMainForm::SpeedButton11Click() { FindNextEmptyEntry(); }
void TMainForm::Loadsourcefile1Click() { BrowseLanguageFile(parlex::SourceColumn); }
void TMainForm::Relloadsourcefile1Click() { ReloadFile(parlex::SourceColumn); }
void TMainForm::Savesourcefile1Click() { SaveLanguageFile(Edit1->text(), parlex::SourceColumn); }
void TMainForm::Savesourcefileas1Click() { SaveLanguageFileAs(parlex::SourceColumn); }
void TMainForm::Loaddestinationfile1Click() { BrowseLanguageFile(parlex::DestinationColumn); }
void TMainForm::RelLoaddestinationfile1Click() { ReloadFile(parlex::DestinationColumn); }
void TMainForm::Savedestinationfile1Click() { SaveLanguageFile(Edit2->text(), parlex::DestinationColumn); }
void TMainForm::Savedestinationfileas1Click() { SaveLanguageFileAs(parlex::DestinationColumn); }
void TMainForm::Exporttranslation1Click() { ExportTranslation(); }
void TMainForm::Importtranslation1Click() { ImportTranslation(); }
void TMainForm::Reopenlastpair1Click() { ReopenLastPair(); }
// close() sends a close event, so quitting from the menu goes through the same questions in
// FormCloseQuery as closing by the frame.
void TMainForm::Quit1Click() { close(); }
void TMainForm::Undo1Click() { StepHistory(true); }
void TMainForm::Redo1Click() { StepHistory(false); }
void TMainForm::Copysourcetext1Click() { CopySourceText(); }
void TMainForm::Allentries1Click() { ChooseFilter(parlex::RowFilter::AllEntries); }
void TMainForm::Emptytranslations1Click() { ChooseFilter(parlex::RowFilter::EmptyTranslations); }
void TMainForm::Translated1Click() { ChooseFilter(parlex::RowFilter::Translated); }
void TMainForm::Changedsinceloadorsave1Click() { ChooseFilter(parlex::RowFilter::ChangedSinceLoadOrSave); }
void TMainForm::Sourcechanged1Click() { ChooseFilter(parlex::RowFilter::SourceChanged); }
void TMainForm::Frommemory1Click() { ChooseFilter(parlex::RowFilter::FromMemory); }
void TMainForm::Addtomemory1Click() { AddToMemory(); }
void TMainForm::Fillfrommemory1Click() { FillFromMemory(); }
// The items count from 1 and the suggestions from 0, so item 3 inserts index 2.
void TMainForm::Insertsuggestion1Click() { InsertSuggestion(0); }
void TMainForm::Insertsuggestion2Click() { InsertSuggestion(1); }
void TMainForm::Insertsuggestion3Click() { InsertSuggestion(2); }
void TMainForm::Withproblems1Click() { ChooseFilter(parlex::RowFilter::WithProblems); }
void TMainForm::Setsourcefilefont1Click() { ChooseColumnFont(parlex::SourceColumn); }
void TMainForm::Setdestinationfilefont1Click() { ChooseColumnFont(parlex::DestinationColumn); }
void TMainForm::Findnextemptyentry1Click() { FindNextEmptyEntry(); }
// exec() returns only when the dialog closes, so this command's Guarded stays active meanwhile.
// The fill itself runs inside it, through the action set in SetFillForm.
void TMainForm::Fillallemptyentries1Click() { fillForm_->exec(); }
void TMainForm::Setcharset1Click() { UpdateCharset(); }
// The charset shown is that of the destination column; the source column's does not appear in this
// menu.
void TMainForm::Characterset1Show() { Characterset1->ShowCurrent(model_->Column(parlex::DestinationColumn).charset); }
void TMainForm::Characterset1Chosen(std::string_view name) { ChooseCharset(name); }
void TMainForm::Spellinglanguage1Show() { Spellinglanguage1->ShowChoices(*spelling_); }
void TMainForm::Spellinglanguage1Chosen(const QString& name) { ChooseSpellingLanguage(name); }
void TMainForm::Manual1Click() { ShowManual(); }
void TMainForm::About1Click() { aboutForm_->exec(); }
// Find and replace share one bar, and the argument says whether it opens for replacing.
void TMainForm::Find1Click() { OpenFindBar(false); }
void TMainForm::Replace1Click() { OpenFindBar(true); }
void TMainForm::Findnext1Click() { FindText(parlex::SearchDirection::Down); }
void TMainForm::Findprevious1Click() { FindText(parlex::SearchDirection::Up); }
void TMainForm::Findpreviousemptyentry1Click() { FindPreviousEmptyEntry(); }
void TMainForm::Gotokey1Click() { GoToKey(); }
void TMainForm::Nextproblem1Click() { NextProblem(); }
void TMainForm::Comparewithprevioussource1Click() { CompareWithPreviousSource(); }
void TMainForm::Checks1Click() { FollowCheckList(); }
void TMainForm::Attachglossary1Click() { AttachGlossary(); }
void TMainForm::Detachglossary1Click() { DetachGlossary(); }
// The number is the step in rows, 1 down and -1 up, while the work entry commands below pass true
// for forward and false for back.
void TMainForm::Nextentry1Click() { StepEntry(1); }
void TMainForm::Previousentry1Click() { StepEntry(-1); }
void TMainForm::Nextworkentry1Click() { StepWorkEntry(true); }
void TMainForm::Previousworkentry1Click() { StepWorkEntry(false); }
void TMainForm::Commitandnextempty1Click() { CommitAndNextEmpty(); }
void TMainForm::FindBar1Closed() { CloseFindBar(); }
