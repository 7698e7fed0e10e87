/*
 * Lets the user choose people from the contact book and print them as sheets of eight or as
 * addresses on envelopes, or save and load that choice as a list file. TForm8 shows three lists:
 * ListBox1 holds the people not chosen, ListBox3 the chosen ones and ListBox2 the groups. Each
 * person row carries its index into m_entries, which Fill sets and every later step resolves
 * through entryOf. Rows move between the two person lists through the arrow buttons, double
 * clicks, a group click that selects matching people, or a loaded list file. The print button
 * reads the checked radio button, runs the matching printout over Chosen() and feeds its progress
 * into FlatGauge1. The lists stay empty until Fill is called.
 */
#include "drukowanie.h"

#include "windowparts.h"

#include "FlatUtilitys.h"
#include "TFlatGaugeUnit.h"
#include "TFlatRadioButtonUnit.h"
#include "TFlatSpeedButtonUnit.h"
#include "adres_nadawcy.h"
#include "bitmaps.h"
#include "clock.h"
#include "codec1250.h"
#include "dialogrunner.h"
#include "filechooser.h"
#include "filewriter.h"
#include "personpicker.h"
#include "printer.h"
#include "printouts.h"
#include "prompter.h"
#include "schemecolours.h"
#include "shape.h"
#include "textreader.h"
#include "windowplace.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QShowEvent>
#include <QStandardPaths>
#include <QStyledItemDelegate>

namespace drukowanie {
namespace {

// Shared by the save and the open dialog for list files, so both windows carry the same caption.
constexpr char kListDialogTitle[] = "..:: -- Zubo -- ::.. - Zapis listy";
constexpr char kListFilter[] = "Listy (*.lst)";
// Every row of the three lists has this height; the delegate reports it and the lists are told
// their rows are uniform.
constexpr int kItemHeight = 16;
// The group's stored name, beside the text the list shows.
constexpr int kGroupRole = Qt::UserRole;
// A person row's index into PickerEntries(); its text, the index in ten digits, only keeps the sorted
// lists in index order.
constexpr int kEntryRole = Qt::UserRole;

// Builds a person row whose text comes from pickerItem and whose index is kept under kEntryRole,
// so drawing, Chosen and loading can map the row back to its entry without parsing the text.
QListWidgetItem* entryItem(int index)
{
    auto* item = new QListWidgetItem(pickerItem(index));
    item->setData(kEntryRole, index);
    return item;
}

// Returns null when the stored index falls outside entries, for example index 5 when only 3
// entries are held, so callers skip such rows instead of reading past the list.
const PersonListEntry* entryOf(const QList<PersonListEntry>& entries, const QListWidgetItem* item)
{
    const int index = item->data(kEntryRole).toInt();
    return index >= 0 && index < entries.size() ? &entries[index] : nullptr;
}

using DrawItem = void (TForm8::*)(const QListWidget*, QPainter*, int, const QRect&, bool) const;

// Draws the rows of a picker list through the picker's own drawing handler.
class ItemDrawer : public QStyledItemDelegate {
public:
    // The form is kept by reference; the delegate's parent is the list, itself a child of the
    // form, so the delegate is destroyed no later than the form.
    ItemDrawer(const TForm8& form, DrawItem draw, QObject* parent)
        : QStyledItemDelegate(parent)
        , m_form(form)
        , m_draw(draw)
    {}
    // Saves and restores the painter around the handler so a pen or font the handler sets does not
    // carry over into the next row or the view's own painting.
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        painter->save();
        (m_form.*m_draw)(static_cast<const QListWidget*>(parent()), painter, index.row(), option.rect,
                         option.state & QStyle::State_Selected);
        painter->restore();
    }
    // Width 0 leaves the row width to the view; only the fixed height matters.
    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex&) const override { return {0, kItemHeight}; }

private:
    // Const reference to the dialog whose draw handler m_draw points to; both are fixed for the
    // delegate's life.
    const TForm8& m_form;
    DrawItem m_draw;
};

// The sorted flag decides whether added rows are placed by their text, which for person rows keeps
// them in entry order; the group list is left unsorted so groups stay in the order Fill received
// them.
QListWidget* makeList(TForm8* form, QRect place, bool sorted, DrawItem draw)
{
    auto* list = new QListWidget(form);
    list->setGeometry(place);
    list->setFrameStyle(QFrame::NoFrame);
    // A click selects one row, Ctrl and Shift add to the selection.
    list->setSelectionMode(QAbstractItemView::ExtendedSelection);
    list->setUniformItemSizes(true);
    list->setSortingEnabled(sorted);
    list->setItemDelegate(new ItemDrawer(*form, draw, list));
    return list;
}

} // namespace

// Builds the whole window at fixed pixel positions; colours are applied later, when the window is
// shown.
TForm8::TForm8(const ProgramState& state, adres_nadawcy::TForm13* senderAddress, const Clock& clock, QWidget* parent)
    : QDialog(parent)
    , m_state(state)
    , m_senderAddress(senderAddress)
    , m_clock(clock)
{
    setWindowTitle(windowCaption());
    // The size is fixed because every control below is placed by absolute coordinates.
    setFixedSize(477, 453);
    setFont(DefaultUiFont());

    // The two vertical bars: one between the person lists, one along the right edge behind the
    // action buttons.
    Shape2 = new TShape(this);
    Shape2->setGeometry(216, 28, 17, 229);
    Shape1 = new TShape(this);
    Shape1->setGeometry(440, -36, 17, 489);

    // Creates a label sized to its text at the given point; text is UTF-8 because the captions
    // contain Polish letters.
    const auto label = [this](int x, int y, const char* text) {
        auto* l = new QLabel(QString::fromUtf8(text), this);
        l->move(x, y);
        l->adjustSize();
        return l;
    };
    Label1 = label(8, 8, "Osoby");
    Label2 = label(248, 8, "Do drukowania");
    Label3 = label(8, 304, "Grupy");

    // ListBox1 and ListBox3 share one draw handler because both hold person rows; the group list
    // has its own.
    ListBox1 = makeList(this, QRect(8, 24, 193, 273), true, &TForm8::ListBox1DrawItem);
    ListBox2 = makeList(this, QRect(8, 320, 193, 121), false, &TForm8::ListBox2DrawItem);
    ListBox3 = makeList(this, QRect(248, 24, 177, 353), true, &TForm8::ListBox1DrawItem);
    // A double click moves the row it was made on, also when Ctrl took that row out of the selection
    // on the way.
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        item->setSelected(true);
        FlatSpeedButton2Click();
    });
    connect(ListBox3, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        item->setSelected(true);
        FlatSpeedButton3Click();
    });
    // A click anywhere in the group list re-derives which people in ListBox1 are selected.
    connect(ListBox2, &QListWidget::clicked, this, &TForm8::ListBox2Click);

    // Builds a 17×17 flat button with a caption and a tooltip; connecting it to an action is left
    // to the caller.
    const auto button = [this](int x, int y, const char* caption, const char* hint) {
        auto* b = new TFlatSpeedButton(this);
        b->setGeometry(x, y, 17, 17);
        b->SetCaption(QString::fromUtf8(caption));
        b->setToolTip(QString::fromUtf8(hint));
        return b;
    };
    FlatSpeedButton2 = button(216, 88, ">", "Dodaj zaznaczone osoby do listy");
    FlatSpeedButton3 = button(216, 112, "<", "Wycofaj zaznaczone osoby z listy");
    FlatSpeedButton4 = button(216, 144, ">>", "Dodaj wszystkie osoby");
    FlatSpeedButton5 = button(216, 168, "<<", "Wycofaj wszystkie osoby");
    FlatSpeedButton7 = button(440, 24, "Z", "Zapisz listę do pliku");
    FlatSpeedButton8 = button(440, 56, "W", "Wczytaj listę z pliku");
    FlatSpeedButton6 = button(440, 392, "D", "Drukuj");
    FlatSpeedButton1 = button(440, 424, "X", "Zamknij okno");
    // Closing is done by the button's modal result, which ends the dialog with mrCancel without a
    // handler.
    FlatSpeedButton1->SetModalResult(mrCancel);
    connect(FlatSpeedButton2, &TFlatSpeedButton::OnClick, this, &TForm8::FlatSpeedButton2Click);
    connect(FlatSpeedButton3, &TFlatSpeedButton::OnClick, this, &TForm8::FlatSpeedButton3Click);
    connect(FlatSpeedButton4, &TFlatSpeedButton::OnClick, this, &TForm8::FlatSpeedButton4Click);
    connect(FlatSpeedButton5, &TFlatSpeedButton::OnClick, this, &TForm8::FlatSpeedButton5Click);
    connect(FlatSpeedButton7, &TFlatSpeedButton::OnClick, this, &TForm8::FlatSpeedButton7Click);
    connect(FlatSpeedButton8, &TFlatSpeedButton::OnClick, this, &TForm8::FlatSpeedButton8Click);
    // Through the virtual handler, so the bulk e-mail window's action replaces printing.
    connect(FlatSpeedButton6, &TFlatSpeedButton::OnClick, this, [this] { FlatSpeedButton6Click(); });

    // The gauge shows progress of a print run; it starts at 0 and its maximum is set when printing
    // begins.
    FlatGauge1 = new TFlatGauge(this);
    FlatGauge1->setGeometry(432, 368, 33, 17);
    FlatGauge1->SetShowText(false);
    FlatGauge1->SetProgress(0);

    const auto radio = [this](int y, int width, const char* caption, const char* hint) {
        auto* r = new TFlatRadioButton(this);
        r->setGeometry(208, y, width, 17);
        r->SetCaption(QString::fromUtf8(caption));
        r->setToolTip(QString::fromUtf8(hint));
        // The captions run to the bar; a slightly narrower face keeps them whole there.
        useNarrowFont(r);
        return r;
    };
    // The four radio buttons pick which printout the print button runs.
    FlatRadioButton1 = radio(384, 177, "8 osób na stronie", "Drukowanie zbiorczych informacji o osobach");
    FlatRadioButton3 = radio(400, 232, "Adresowanie kopert (koperta C6 na A4)",
                             "Jeśli masz typową drukarkę formatu A4 i chcesz zaadresować kopertę C6 (zwykła koperta "
                             "wiekości pocztówki) to wybierz tę opcję");
    FlatRadioButton4 = radio(416, 232, "Adresowanie kopert (koperta DL na A4)",
                             "Jeśli masz typową drukarkę formatu A4 i chcesz zaadresować kopertę DL (podłużna, "
                             "przychodzą w takich najczęściej rachunki, albo wyciągi z banków) to wybierz tę opcję");
    FlatRadioButton2 = radio(432, 232, "Adresowanie kopert (wybór koperty)",
                             "Jeśli chcesz zaadresować koperty o znanym formacie wybierz tę opcję");
    // Person sheets are the format chosen when the window opens.
    FlatRadioButton1->SetChecked(true);

    // Gives every control its object name, so they can be found by name.
    nameControls({{Label1, "Label1"},
                  {Label2, "Label2"},
                  {Label3, "Label3"},
                  {ListBox1, "ListBox1"},
                  {ListBox2, "ListBox2"},
                  {ListBox3, "ListBox3"},
                  {Shape1, "Shape1"},
                  {Shape2, "Shape2"},
                  {FlatSpeedButton1, "FlatSpeedButton1"},
                  {FlatSpeedButton2, "FlatSpeedButton2"},
                  {FlatSpeedButton3, "FlatSpeedButton3"},
                  {FlatSpeedButton4, "FlatSpeedButton4"},
                  {FlatSpeedButton5, "FlatSpeedButton5"},
                  {FlatSpeedButton6, "FlatSpeedButton6"},
                  {FlatSpeedButton7, "FlatSpeedButton7"},
                  {FlatSpeedButton8, "FlatSpeedButton8"},
                  {FlatGauge1, "FlatGauge1"},
                  {FlatRadioButton1, "FlatRadioButton1"},
                  {FlatRadioButton2, "FlatRadioButton2"},
                  {FlatRadioButton3, "FlatRadioButton3"},
                  {FlatRadioButton4, "FlatRadioButton4"}});
}

// Turns the dialog to another action on the chosen people: a new heading over ListBox3, a new
// height for that list, and a new caption and tooltip on the action button. The four format radio
// buttons are hidden, as only printing reads them.
void TForm8::setOtherAction(const QString& chosenHeading, int chosenHeight, const QString& actionCaption,
                            const QString& actionHint)
{
    Label2->setText(chosenHeading);
    Label2->adjustSize();
    ListBox3->resize(ListBox3->width(), chosenHeight);
    FlatSpeedButton6->SetCaption(actionCaption);
    FlatSpeedButton6->setToolTip(actionHint);
    for (TFlatRadioButton* r : {FlatRadioButton1, FlatRadioButton2, FlatRadioButton3, FlatRadioButton4})
        r->hide();
}

// Defaulted; the controls are children of the dialog and go with it.
TForm8::~TForm8() = default;

// Resets the window to a fresh state: gauge at 0, all lists empty, then every entry offered in
// ListBox1 and every group in ListBox2. Rows refer to entries by index, so the entries are
// replaced before any row is built.
void TForm8::Fill(QList<PersonListEntry> entries, const QList<QByteArray>& groups)
{
    FlatGauge1->SetProgress(0);
    ListBox1->clear();
    ListBox2->clear();
    ListBox3->clear();
    m_entries = std::move(entries);
    for (qsizetype i = 0; i < m_entries.size(); ++i)
        ListBox1->addItem(entryItem(int(i)));
    for (const QByteArray& group : groups) {
        // The list shows the group decoded from CP1250, while the raw bytes are kept under
        // kGroupRole so ListBox2Click can compare them with the bytes of person files.
        auto* item = new QListWidgetItem(cp1250::toUnicode(group), ListBox2);
        item->setData(kGroupRole, group);
    }
}

// Gathers the entries behind the rows of ListBox3 in row order; since that list is sorted by the
// index text, the result follows the order of the entries passed to Fill. Rows whose index does
// not resolve are left out.
QList<PersonListEntry> TForm8::Chosen() const
{
    QList<PersonListEntry> chosen;
    for (int row = 0; row < ListBox3->count(); ++row) {
        if (const PersonListEntry* entry = entryOf(m_entries, ListBox3->item(row)))
            chosen.append(*entry);
    }
    return chosen;
}

// Paints every control in the current colour scheme; showEvent calls it each time the window
// opens, so a scheme changed elsewhere since the last opening is picked up.
void TForm8::FormShow()
{
    using namespace schemecolours;
    const ColorScheme& s = m_state.colors;
    applyToWindow(this, s);
    for (QLabel* label : {Label1, Label2, Label3})
        applyToLabel(label, s);
    applyToBar(Shape1, s);
    applyToBar(Shape2, s);
    for (TFlatSpeedButton* b : {FlatSpeedButton1, FlatSpeedButton2, FlatSpeedButton3, FlatSpeedButton4,
                                FlatSpeedButton5, FlatSpeedButton6, FlatSpeedButton7, FlatSpeedButton8})
        apply(b, s);
    for (TFlatRadioButton* r : {FlatRadioButton1, FlatRadioButton2, FlatRadioButton3, FlatRadioButton4})
        apply(r, s);
    apply(FlatGauge1, s);
    for (QListWidget* list : {ListBox1, ListBox2, ListBox3})
        applyToPlainList(list, s);
}

// Fills the row background in the highlight or plain colour, draws the bullet image for rows with
// a real name and writes the name 10 pixels in, leaving room for the bullet. An out-of-range row
// or unresolved entry leaves the name empty, so only the background is painted.
void TForm8::ListBox1DrawItem(const QListWidget* list, QPainter* canvas, int index, const QRect& rect,
                              bool selected) const
{
    const ColorScheme& s = m_state.colors;
    FillRect(*canvas, TRect::of(rect), selected ? s.ComboBox_podswietlenie : s.ComboBox_tlo);
    QByteArray name;
    if (const PersonListEntry* entry =
            index >= 0 && index < list->count() ? entryOf(m_entries, list->item(index)) : nullptr)
        name = entry->Name;
    if (!name.isEmpty() && name != "???") {
        // Loaded once, on the first row that needs it, and shared by every later paint.
        static const QImage bullet = bitmapResource(u"PUNKT");
        // White pixels of the bullet are left undrawn so the row colour shows through.
        DrawTransparent(*canvas, rect.topLeft() + QPoint(1, 2), bullet, qRgb(255, 255, 255));
    }
    canvas->setPen(toQColor(s.ComboBox_tekst1));
    canvas->drawText(rect.adjusted(10, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine,
                     cp1250::toUnicode(name));
}

// Draws a group row like a person row but without the bullet; the text is the decoded group name
// the item holds.
void TForm8::ListBox2DrawItem(const QListWidget* list, QPainter* canvas, int index, const QRect& rect,
                              bool selected) const
{
    const ColorScheme& s = m_state.colors;
    FillRect(*canvas, TRect::of(rect), selected ? s.ComboBox_podswietlenie : s.ComboBox_tlo);
    canvas->setPen(toQColor(s.ComboBox_tekst1));
    const QString text = index >= 0 && index < list->count() ? list->item(index)->text() : QString();
    canvas->drawText(rect.adjusted(10, 0, 0, 0), Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
}

// The selection is copied first because each takeItem shifts the rows below it; the row of each
// item is therefore looked up again right before it is taken. A sorted target places the moved
// rows by their text.
void TForm8::moveSelected(QListWidget* from, QListWidget* to)
{
    const QList<QListWidgetItem*> selected = from->selectedItems();
    for (QListWidgetItem* item : selected)
        to->addItem(from->takeItem(from->row(item)));
}

// Rebuilds the person rows from scratch: both person lists are emptied and every entry goes into
// the one given, so ">>" chooses everyone and "<<" chooses no one.
void TForm8::putAll(QListWidget* into)
{
    ListBox1->clear();
    ListBox3->clear();
    for (qsizetype i = 0; i < m_entries.size(); ++i)
        into->addItem(entryItem(int(i)));
}

void TForm8::FlatSpeedButton2Click()
{
    moveSelected(ListBox1, ListBox3);
}

void TForm8::FlatSpeedButton3Click()
{
    moveSelected(ListBox3, ListBox1);
}

void TForm8::FlatSpeedButton4Click()
{
    putAll(ListBox3);
}

void TForm8::FlatSpeedButton5Click()
{
    putAll(ListBox1);
}

// Selects in ListBox1 exactly the people whose file names any of the selected groups; earlier
// selections there are cleared row by row, and each person file is read again on every click.
void TForm8::ListBox2Click()
{
    // With no groups loaded there is nothing to match, and the person selection is left as it was.
    if (ListBox2->count() == 0)
        return;
    QList<QByteArray> groups;
    for (const QListWidgetItem* item : ListBox2->selectedItems())
        groups.append(item->data(kGroupRole).toByteArray());
    for (int row = 0; row < ListBox1->count(); ++row) {
        QListWidgetItem* item = ListBox1->item(row);
        item->setSelected(false);
        const PersonListEntry* entry = entryOf(m_entries, item);
        if (!entry)
            continue;
        // A file that cannot be read selects nothing.
        const auto lines = m_state.reader->readLines(entry->Path, filelimit::kPerson);
        if (lines && inAnyGroup(*lines, groups))
            item->setSelected(true);
    }
}

// Errors are shown with no parent window, under the program's usual message caption.
void TForm8::report(const QString& text) const
{
    Prompter::current().showError(nullptr, messageBoxCaption(), text);
}

// Saves the chosen people as a list file of their paths; nothing happens when no one is chosen or
// when the save dialog is cancelled. The file name proposed is the first free one in the list
// folder.
void TForm8::FlatSpeedButton7Click()
{
    if (ListBox3->count() == 0)
        return;
    const QString folder = listFolder(m_state.settings, m_state.programDir);
    FileChooser::Request request{QString::fromUtf8(kListDialogTitle), folder, firstFreeListName(folder),
                                 QString::fromLatin1(kListFilter), QStringLiteral("lst")};
    const std::optional<QString> path = FileChooser::current().saveFile(this, request);
    if (!path)
        return;
    QStringList paths;
    for (const PersonListEntry& entry : Chosen())
        paths << entry.Path;
    QString refused;
    // The content is built before anything is written, so a path the list format cannot hold stops
    // the save, and the message names that path.
    const std::optional<QByteArray> content = listFileContent(paths, &refused);
    if (!content) {
        report(QString::fromUtf8("Listy nie zapisano: ścieżki „%1” nie można zapisać w pliku listy.").arg(refused));
        return;
    }
    FileFailure failure;
    // Writing goes through the shared writer and locker; any failure is reported with the
    // program's own message for it.
    if (!saveListFile(*path, *content, *m_state.writer, *m_state.locker, &failure))
        report(failureMessage(m_state.messages, failure));
}

// Loads a list file and makes its people the choice; with no entries there is nobody to choose, so
// nothing happens.
void TForm8::FlatSpeedButton8Click()
{
    if (m_entries.isEmpty())
        return;
    FileChooser::Request request{QString::fromUtf8(kListDialogTitle), listFolder(m_state.settings, m_state.programDir),
                                 QString(), QString::fromLatin1(kListFilter), QStringLiteral("lst")};
    const std::optional<QString> path = FileChooser::current().openFile(this, request);
    if (!path)
        return;
    int code = 0;
    const auto lines = m_state.reader->readLines(*path, filelimit::kList, &code);
    // A list that cannot be read is reported, and the choice made so far stays.
    if (!lines) {
        report(fileErrorMessage(m_state.messages, *path, code));
        return;
    }
    // The choice is replaced, not merged: every person first goes back to ListBox1.
    putAll(ListBox1);
    for (const int index : chooseFromList(*lines, m_entries, storedPathFolders(m_state.settings, m_state.programDir))) {
        const QModelIndexList found =
            ListBox1->model()->match(ListBox1->model()->index(0, 0), kEntryRole, index, 1, Qt::MatchExactly);
        if (!found.isEmpty())
            ListBox3->addItem(ListBox1->takeItem(found.first().row()));
    }
}

// Runs the printout picked by the radio buttons over the chosen people, then resets the gauge and
// closes the dialog with mrOk; with no one chosen nothing happens and the dialog stays open.
void TForm8::FlatSpeedButton6Click()
{
    if (ListBox3->count() == 0)
        return;
    FlatGauge1->SetProgress(0);
    // One gauge step per chosen person.
    FlatGauge1->SetMaxValue(ListBox3->count());
    if (FlatRadioButton1->Checked())
        PrintPersonSheets();
    if (FlatRadioButton2->Checked()) {
        Prompter::current().inform(nullptr, messageBoxCaption(), cp1250::toUnicode(m_state.messages[22]));
        PrintEnvelopesChosenFormat();
    }
    if (FlatRadioButton3->Checked())
        PrintEnvelopesOnA4(90, 56, 55, 27);
    if (FlatRadioButton4->Checked())
        PrintEnvelopesOnA4(127, 60, 83, 31);
    FlatGauge1->SetProgress(0);
    done(mrOk);
}

namespace {

constexpr char kPrinterRefused[] = "Drukarka nie przyjęła wydruku.";
constexpr char kOfferPdf[] = "Nie ma zainstalowanej drukarki. Czy zapisać wydruk w pliku PDF?";
constexpr char kPdfDialogTitle[] = "..:: -- Zubo -- ::.. - Zapis wydruku";
constexpr char kPdfFilter[] = "Pliki PDF (*.pdf)";

// Where a PDF file is proposed: the documents folder when the user has one, else the home folder.
QString pdfFolder()
{
    // A documents path that does not exist as a folder falls back to the home folder.
    const QString documents = QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation);
    return QFileInfo(documents).isDir() ? documents : QDir::homePath();
}

} // namespace

// Starts a print job straight away and returns whether it has somewhere to go. With no installed
// printer the user is offered a PDF file instead; declining the offer or cancelling the file
// dialog both end in the missing-printer notice and a false result, so callers print nothing.
bool TForm8::startStraightJob(Printer& printer)
{
    printer.startJob();
    if (printer.hasPrinter())
        return true;
    if (Prompter::current().askYesNo(nullptr, messageBoxCaption(), QString::fromUtf8(kOfferPdf)) ==
        Prompter::Answer::Yes) {
        const FileChooser::Request request{QString::fromUtf8(kPdfDialogTitle), pdfFolder(),
                                           QStringLiteral("wydruk.pdf"), QString::fromLatin1(kPdfFilter),
                                           QStringLiteral("pdf")};
        if (const std::optional<QString> path = FileChooser::current().saveFile(this, request)) {
            printer.printToFile(*path);
            return true;
        }
    }
    tellMissingTool(MissingTool::Printer);
    return false;
}

// A failure the printer recorded, such as a PDF file that could not be written, is reported in the
// program's words; otherwise a general refusal message is shown.
void TForm8::reportPrintFailure(const Printer& printer) const
{
    const std::optional<FileFailure> failure = printer.lastFailure();
    report(failure ? failureMessage(m_state.messages, *failure) : QString::fromUtf8(kPrinterRefused));
}

// Prints eight-per-page sheets of the chosen people, dated by the clock's today, moving the gauge
// as the printout reports progress.
void TForm8::PrintPersonSheets()
{
    Printer& printer = Printer::current();
    if (!startStraightJob(printer))
        return;
    if (!printouts::printPersonSheets(printer, Chosen(), *m_state.reader, m_clock.today(),
                                      [this](int progress) { FlatGauge1->SetProgress(progress); }))
        reportPrintFailure(printer);
}

// Prints the chosen people's addresses on envelopes; a failed printout is reported through
// reportPrintFailure.
void TForm8::printEnvelopes(const EnvelopeFormat& format)
{
    Printer& printer = Printer::current();
    // The chosen format opens the print dialog, where the user picks the printer or a PDF file.
    if (format.chosenFormat)
        printer.startJob();
    else if (!startStraightJob(printer))
        return;
    // Called by the printout whenever it needs the sender's address: it runs the sender-address
    // dialog and returns false when there is no such dialog or the user does not confirm it, in
    // which case the lines are not touched.
    const auto sender = [this](QList<QByteArray>* lines) {
        if (!m_senderAddress || DialogRunner::current().run(*m_senderAddress) != mrOk)
            return false;
        *lines = m_senderAddress->AddressLines();
        return true;
    };
    if (!printouts::printEnvelopes(
            printer, format, Chosen(), *m_state.reader, sender,
            [this](int progress) { FlatGauge1->SetProgress(progress); }, this))
        reportPrintFailure(printer);
}

// Fixed A4 envelope layouts are not chosen in the print dialog, so printEnvelopes starts their job
// straight and may offer a PDF file.
void TForm8::PrintEnvelopesOnA4(int leftMm, int bottomMm, int widthMm, int blockHeightMm)
{
    printEnvelopes({leftMm, bottomMm, widthMm, blockHeightMm, false});
}

void TForm8::PrintEnvelopesChosenFormat()
{
    // kEnvelopeChosen marks the format to be taken from the print dialog.
    printEnvelopes(kEnvelopeChosen);
}

void TForm8::showEvent(QShowEvent* event)
{
    // FormShow runs through openCentred before the base class shows the window.
    openCentred(this, event, [this] { FormShow(); });
    QDialog::showEvent(event);
}

} // namespace drukowanie
