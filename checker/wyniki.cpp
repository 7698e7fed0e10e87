/*
 * Shows one checker run as an owner-drawn list beside a vertical bar of three buttons. Fill copies
 * the run's coming and past lists and stores one ResultRow in each list item. RowDelegate sends
 * every measure and paint back to ListBox1MeasureItem and ListBox1DrawItem. For an entry row,
 * those find the record through recordOf, using the row's kind and its index into the copied
 * lists. The scheme is read in FormCreate before the about box is built from it, and the rows'
 * first lines take their words from the texts ApplyTexts stored. K deletes the file of a selected
 * coming one-off reminder and removes its row; a double click starts the command OpenPersonCommand
 * builds for the entry's file.
 */
#include "wyniki.h"

#include "FlatUtilitys.h"
#include "TFlatHintUnit.h"
#include "TFlatSpeedButtonUnit.h"
#include "bitmaps.h"
#include "checkerscan.h"
#include "codec1250.h"
#include "fileremover.h"
#include "folderlock.h"
#include "oprogramie.h"
#include "personfile.h"
#include "processstarter.h"
#include "profilefile.h"
#include "prompter.h"
#include "resultrows.h"
#include "schemecolours.h"
#include "settings.h"
#include "shape.h"
#include "windowparts.h"
#include "windowplace.h"

#include <QAbstractItemDelegate>
#include <QFileInfo>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPainter>
#include <QPlainTextEdit>

namespace wyniki {
namespace {

// Title of every question and error box this window raises.
constexpr char kCaption[] = "Zubo-Wakto";

// Row colours of the list, fixed whatever the scheme.
constexpr TColor kRowGray = clMedGray;
constexpr TColor kTodayText = 0xFF0000;   // blue
constexpr TColor kCaptionText = 0x800000; // navy
// Coming and past entry rows take these two fills unless selected, when both turn kSelectedRow.
constexpr TColor kComingRow = 0x84E7FF;
constexpr TColor kPastRow = 0x93CBCE;
constexpr TColor kSelectedRow = clWhite;
constexpr TColor kEntryFirstLine = 0x000080; // maroon
constexpr TColor kEntrySecondLine = clBlack;
// The four nested outlines of an entry row, from the outside in.
constexpr TColor kEntryFrame[4] = {clBlack, 0xC0C0C0, 0xC0C0C0, clWhite};

// Measuring and painting both use the list's font, so this one face sets the row heights as well
// as the text widths; antialiasing is off for all row text.
QFont listFont()
{
    QFont font(QStringLiteral("DejaVu Sans"));
    font.setPixelSize(13);
    font.setBold(true);
    font.setStyleStrategy(QFont::NoAntialias);
    return font;
}

// The list's rows are measured and painted by the window's own handlers.
class RowDelegate final : public QAbstractItemDelegate {
public:
    // Holds the form by a plain pointer; the delegate's parent is the list, which is a child of
    // the form, so the form outlives it.
    RowDelegate(const TForm1* form, QObject* parent)
        : QAbstractItemDelegate(parent)
        , m_form(form)
    {}

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        // Saving and restoring keeps the pen and font the handler sets from carrying over to the
        // next row painted.
        painter->save();
        m_form->ListBox1DrawItem(*painter, index.row(), option.rect, option.state & QStyle::State_Selected);
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem&, const QModelIndex& index) const override
    {
        // The height is the window's own measurement of the row, 0 for a row with no item; the
        // width the delegate reports is always 1.
        return {1, m_form->ListBox1MeasureItem(index.row())};
    }

private:
    const TForm1* m_form;
};

// Each button stands at x 520, on the 17-pixel bar Shape1 draws there, at the given y; FormCreate
// later passes each button to the scheme as well.
TFlatSpeedButton* makeButton(QWidget* parent, int y, const char* caption, const QString& hint)
{
    auto* button = new TFlatSpeedButton(parent);
    button->setGeometry(520, y, 17, 17);
    button->SetColor(clMedGray);
    button->SetColorFocused(0x0080FF);
    button->SetColorDown(0x0063C6);
    button->SetColorBorder(0x000040);
    button->SetColorHighLight(0x808040);
    button->SetColorShadow(0x808040);
    button->SetCaption(QLatin1String(caption));
    button->setToolTip(hint);
    return button;
}

// The run's texts and records hold code page 1250 bytes; every string drawn or shown from them
// passes through here.
QString shown(const QByteArray& text)
{
    return cp1250::toUnicode(text);
}

} // namespace

TForm1::TForm1(const QString& programDir, const QString& programsDir, const FileRemover& remover,
               const FolderLocker& locker, const ProcessStarter& starter, Prompter& prompter, QWidget* parent)
    : QWidget(parent)
    , m_programDir(programDir)
    , m_programsDir(programsDir)
    , m_remover(remover)
    , m_locker(locker)
    , m_starter(starter)
    , m_prompter(prompter)
{
    setFixedSize(640, 453);
    setFont(DefaultUiFont());
    setWindowIcon(QPixmap::fromImage(bitmapResource(u"LOGO")));

    ListBox1 = new QListWidget(this);
    ListBox1->setGeometry(8, 8, 505, 441);
    ListBox1->setFrameShape(QFrame::NoFrame);
    ListBox1->setFont(listFont());
    ListBox1->setSelectionMode(QAbstractItemView::SingleSelection);
    ListBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // Every row is measured and painted by the delegate, which the list owns.
    ListBox1->setItemDelegate(new RowDelegate(this, ListBox1));
    // Lets eventFilter see the keys pressed on the list, so Esc can close the window.
    ListBox1->installEventFilter(this);
    // Each selection change checks again whether K may be pressed.
    connect(ListBox1, &QListWidget::itemSelectionChanged, this, &TForm1::ListBox1Click);
    connect(ListBox1, &QListWidget::itemDoubleClicked, this, &TForm1::ListBox1DblClick);

    Image1 = new QLabel(this);
    Image1->setPixmap(QPixmap::fromImage(bitmapResource(u"LOGO")));
    Image1->move(540, 4);
    Image1->adjustSize();

    Shape1 = new TShape(this);
    // The bar runs from 12 pixels above the top to 477, below the bottom of the 453-high window,
    // so neither end shows.
    Shape1->setGeometry(520, -12, 17, 489);
    Shape1->SetBrushColor(0x004080);

    FlatSpeedButton1 = makeButton(this, 184, "K", QStringLiteral("Kasuj jednorazowe przypomnienie"));
    // K stays off until a coming one-off row is selected.
    FlatSpeedButton1->setEnabled(false);
    connect(FlatSpeedButton1, &TFlatSpeedButton::OnClick, this, &TForm1::FlatSpeedButton1Click);
    FlatSpeedButton6 = makeButton(this, 392, "O", QStringLiteral("O programie"));
    connect(FlatSpeedButton6, &TFlatSpeedButton::OnClick, this, &TForm1::FlatSpeedButton6Click);
    FlatSpeedButton5 = makeButton(this, 424, "X", QStringLiteral("Zamknij okno"));
    connect(FlatSpeedButton5, &TFlatSpeedButton::OnClick, this, &TForm1::FlatSpeedButton5Click);

    FlatHint1 = new TFlatHint(this);
    FlatHint1->SetFont(DefaultUiFont());

    // FormCreate reads m_scheme, which the about box takes next; built in the other order, the
    // about box would get the scheme before it was read.
    FormCreate();
    Form2 = new oprogramie::TForm2(m_scheme, oprogramie::Edition::Checker, this);

    nameControls({{ListBox1, "ListBox1"},
                  {Image1, "Image1"},
                  {Shape1, "Shape1"},
                  {FlatSpeedButton1, "FlatSpeedButton1"},
                  {FlatSpeedButton6, "FlatSpeedButton6"},
                  {FlatSpeedButton5, "FlatSpeedButton5"},
                  {FlatHint1, "FlatHint1"},
                  {Form2, "Form2"}});

    centreOnScreen(this);
    ListBox1->setFocus();
}

TForm1::~TForm1() = default;

void TForm1::FormCreate()
{
    setWindowTitle(windowCaption());
    // The scheme comes from the settings file in the program folder; the default ColorScheme is
    // the fallback passed in.
    m_scheme = readColorScheme(ProfileFile(settingsPathIn(m_programDir)), ColorScheme());
    const ColorScheme& s = m_scheme;
    schemecolours::applyToWindow(this, s);
    schemecolours::applyToBar(Shape1, s);
    for (TFlatSpeedButton* button : {FlatSpeedButton1, FlatSpeedButton5, FlatSpeedButton6})
        schemecolours::apply(button, s);
    schemecolours::applyToPlainList(ListBox1, s);
}

void TForm1::ApplyTexts(const CheckerTexts& texts)
{
    using namespace checkertext;
    // Kept for drawEntryRow, which builds each entry's first line from these texts.
    m_texts = texts;
    FlatSpeedButton5->SetCaption(shown(texts.text(CloseCaption)));
    FlatSpeedButton5->setToolTip(shown(texts.text(CloseHint)));
    FlatSpeedButton6->SetCaption(shown(texts.text(AboutCaption)));
    FlatSpeedButton6->setToolTip(shown(texts.text(AboutHint)));
    // The about text's CRLF line ends become single LFs before the about box gets it.
    Form2->SetTexts(shown(texts.text(AboutBoxCloseCaption)), shown(texts.text(AboutBoxCloseHint)),
                    shown(texts.text(AboutText)).replace(QStringLiteral("\r\n"), QStringLiteral("\n")));
}

void TForm1::Fill(const CheckerResult& result)
{
    // The window keeps its own copies because the rows hold only indexes into them; those indexes
    // stay valid only while these lists are left as they are.
    m_comingEvents = result.ComingList;
    m_pastEvents = result.PastList;
    m_currentYear = result.CurrentYear;
    // Blocking the list's signals keeps clear and the new items from calling ListBox1Click.
    const QSignalBlocker quiet(ListBox1);
    ListBox1->clear();
    for (const ResultRow& row : resultRows(result)) {
        auto* item = new QListWidgetItem(ListBox1);
        // An item carries only its ResultRow and no text of its own, since the delegate draws
        // everything.
        item->setData(Qt::UserRole, QVariant::fromValue(row));
    }
    // With -1 no row is current, so the list opens with nothing selected.
    ListBox1->setCurrentRow(-1);
}

int TForm1::ItemIndex() const
{
    // Goes by the selection, not the current row, so a cleared selection gives -1 even while a row
    // is current.
    const QList<QListWidgetItem*> selected = ListBox1->selectedItems();
    return selected.isEmpty() ? -1 : ListBox1->row(selected.first());
}

std::optional<ResultRow> TForm1::Row(int row) const
{
    const QListWidgetItem* item = ListBox1->item(row);
    if (!item)
        return std::nullopt;
    // The stored ResultRow comes back as a copy.
    return item->data(Qt::UserRole).value<ResultRow>();
}

const wpis* TForm1::recordOf(const std::optional<ResultRow>& row) const
{
    if (!row)
        return nullptr;
    // Today, holiday and caption rows have no list, so they map to null.
    const QList<wpis>* events = row->kind == RowKind::Coming ? &m_comingEvents
                                : row->kind == RowKind::Past ? &m_pastEvents
                                                             : nullptr;
    // An index outside its list also gives null, so a stale row never reaches into the list.
    if (!events || row->index < 0 || row->index >= events->size())
        return nullptr;
    return &(*events)[row->index];
}

bool TForm1::isComingOneOff(int row) const
{
    const std::optional<ResultRow> shownRow = Row(row);
    const wpis* entry = recordOf(shownRow);
    // Only a coming row whose record's file name marks a one-off reminder qualifies; a past
    // one-off does not.
    return entry && shownRow->kind == RowKind::Coming && kindOfFileName(entry->Path) == EntryKind::OneOff;
}

int TForm1::ListBox1MeasureItem(int row) const
{
    const std::optional<ResultRow> shownRow = Row(row);
    // The height depends on the row's kind and on the line height of the list font; a row that is
    // not there gets 0.
    return shownRow ? rowHeight(shownRow->kind, QFontMetrics(ListBox1->font()).height()) : 0;
}

void TForm1::ListBox1DrawItem(QPainter& canvas, int row, const QRect& rect, bool selected) const
{
    const TRect r = TRect::of(rect);
    // Every row starts gray, so a row without a ResultRow or a record stays a plain gray strip.
    FillRect(canvas, r, kRowGray);

    const std::optional<ResultRow> shownRow = Row(row);
    if (!shownRow)
        return;
    const RowKind kind = shownRow->kind;
    const QFontMetrics fm(ListBox1->font());
    // Text widths in the list font, which the centring and splitting helpers measure with.
    const TextWidth width = [&fm](const QString& s) { return fm.horizontalAdvance(s); };
    canvas.setFont(ListBox1->font());
    const auto textOut = [&](int x, int y, const QString& text, TColor colour) {
        canvas.setPen(toQColor(colour));
        // drawText places text on its baseline, so the ascent is added to make y the top of the
        // text.
        canvas.drawText(QPoint(x, y + fm.ascent()), text);
    };
    const auto centred = [&](int y, const QString& text, TColor colour) {
        textOut(centredTextX(r.left, r.width(), width(text)), y, text, colour);
    };

    if (kind == RowKind::Today || kind == RowKind::Caption) {
        centred(r.top + 4, shown(shownRow->text), kind == RowKind::Today ? kTodayText : kCaptionText);
    } else if (kind == RowKind::Holiday) {
        // Holiday rows take the scheme's highlight and text colours. The name is split into two
        // lines that fit the width, each centred, the second one line height lower.
        FillRect(canvas, r, m_scheme.ComboBox_podswietlenie);
        const TwoLines lines = splitHoliday(shown(shownRow->text), r.width(), width);
        centred(r.top + 4, lines.first, m_scheme.ComboBox_tekst1);
        centred(r.top + 4 + fm.height(), lines.second, m_scheme.ComboBox_tekst1);
    } else if (const wpis* entry = recordOf(shownRow)) {
        // Coming and past rows are drawn only when recordOf finds their record.
        drawEntryRow(canvas, kind, *entry, rect, selected);
    }
}

void TForm1::drawEntryRow(QPainter& canvas, RowKind kind, const wpis& entry, const QRect& rect, bool selected) const
{
    const TRect r = TRect::of(rect);
    const bool coming = kind == RowKind::Coming;
    // A selected row is white, whether coming or past.
    FillRect(canvas, r, selected ? kSelectedRow : coming ? kComingRow : kPastRow);
    // Only unselected coming rows show the mark. For a 40-pixel row, half is 20, so the mark's top
    // is r.top + 4, and its left edge is 38 pixels in from the right.
    if (coming && !selected) {
        // The mark is drawn on white, which stands for the row's own colour.
        DrawTransparent(canvas, QPoint(r.right - 38, r.top + halfRoundedToEven(r.height()) - 16),
                        bitmapResource(u"WAS"), qRgb(255, 255, 255));
    }
    // Outline i is drawn i steps further in, black outermost and white innermost, over the edge of
    // the fill.
    for (int i = 0; i < 4; ++i)
        FrameRect(canvas, r.shrunk(i, i), kEntryFrame[i]);

    const QFontMetrics fm(ListBox1->font());
    const TextWidth width = [&fm](const QString& s) { return fm.horizontalAdvance(s); };
    canvas.setFont(ListBox1->font());
    const RowFirstLine first = rowFirstLine(entry, m_currentYear, m_texts);
    // No first line is drawn when rowFirstLine gives no text; when the text is cut to the width,
    // its ending is kept.
    if (!first.text.isEmpty()) {
        canvas.setPen(toQColor(kEntryFirstLine));
        canvas.drawText(QPoint(r.left + 10, r.top + 4 + fm.ascent()),
                        fitText(shown(first.text), shown(first.ending), r.width(), width));
    }
    // The second line is the entry's own text, one line height under the first, ending in "..."
    // when cut to the width.
    canvas.setPen(toQColor(kEntrySecondLine));
    canvas.drawText(QPoint(r.left + 10, r.top + 4 + fm.height() + fm.ascent()),
                    fitText(shown(entry.EntryText), QStringLiteral("..."), r.width(), width));
}

void TForm1::ListBox1Click()
{
    // Runs on every selection change, including a cleared selection, which gives row -1 and turns
    // K off.
    FlatSpeedButton1->setEnabled(isComingOneOff(ItemIndex()));
}

void TForm1::ListBox1DblClick()
{
    // Only coming and past rows have a record; a double click on any other row does nothing.
    const wpis* entry = recordOf(Row(ItemIndex()));
    if (!entry)
        return;
    const ProgramStart start = OpenPersonCommand(m_programsDir, entry->Path);
    int cause = 0;
    // cause stays 0 unless the starter reports a system error code, and only a nonzero code is
    // added to the message.
    if (!m_starter.startDetached(start.program, start.arguments, &cause)) {
        QString text = QStringLiteral("Nie można uruchomić programu %1").arg(start.program);
        if (cause != 0)
            text += QStringLiteral(" (kod błędu systemu: %1)").arg(cause);
        m_prompter.showError(this, QLatin1String(kCaption), text + u'.');
    }
}

void TForm1::FlatSpeedButton1Click()
{
    const int row = ItemIndex();
    // Checked again because the button's state follows only selection changes; passing this check
    // also makes the recordOf result below non-null.
    if (!isComingOneOff(row))
        return;
    const wpis& entry = *recordOf(Row(row));
    const QString question =
        shown(entry.Name) + QString::fromUtf8(": Czy na pewno wykasować przypomnienie jednorazowe?");
    if (m_prompter.askYesNo(this, QLatin1String(kCaption), question) != Prompter::Answer::Yes)
        return;
    FileFailure failure;
    // A busy folder lock and any other failure give different messages; either way the row stays
    // and K stays as it was.
    if (!deleteChosenOneOff(entry.Path, m_remover, m_locker, &failure)) {
        m_prompter.showError(
            this, QLatin1String(kCaption),
            failure.problem == FileProblem::FolderBusy
                ? QString::fromUtf8(
                      "Inny program Zubo zmienia właśnie pliki w folderze:\n%1\nSpróbuj ponownie za chwilę.")
                      .arg(QFileInfo(entry.Path).path())
                : QString::fromUtf8("Nie można wykasować pliku:\n%1").arg(entry.Path));
        return;
    }
    {
        // Signals are blocked so that removing the row does not run ListBox1Click; the button is
        // turned off by hand after the block.
        const QSignalBlocker quiet(ListBox1);
        // Only the list item goes: m_comingEvents keeps the record, so the indexes in the
        // remaining rows still point at their own records.
        delete ListBox1->takeItem(row);
        ListBox1->clearSelection();
        ListBox1->setCurrentRow(-1);
    }
    FlatSpeedButton1->setEnabled(false);
}

void TForm1::FlatSpeedButton5Click()
{
    close();
}

void TForm1::FlatSpeedButton6Click()
{
    Form2->open();
}

bool TForm1::eventFilter(QObject* watched, QEvent* e)
{
    // Esc pressed on the list closes the window as X does; returning true keeps the key from going
    // further.
    if (watched == ListBox1 && e->type() == QEvent::KeyPress && static_cast<QKeyEvent*>(e)->key() == Qt::Key_Escape) {
        FlatSpeedButton5Click();
        return true;
    }
    return QWidget::eventFilter(watched, e);
}

} // namespace wyniki
