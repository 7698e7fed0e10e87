/*
 * Lets the user recolour the program on a mock-up of the main window: a click or a focus on part
 * of the mock-up chooses a colour group, a swatch picks one colour in it, and the grid or the
 * colour picker replaces that colour. TForm11 builds the mock-up on the left and the editing
 * controls on the right, and leaves the working scheme to m_editor. EditColours copies the shared
 * text-field colours into FieldColors and runs the dialog; FormShow starts the editor from the
 * shared scheme with those field colours, and every change goes through applyColour, which copies
 * the field colours back and repaints. The confirm button writes the scheme to the settings file
 * before the shared window colours are touched.
 */
#include "kolory.h"

#include "FlatUtilitys.h"
#include "TFlatEditUnit.h"
#include "TFlatGaugeUnit.h"
#include "TFlatHintUnit.h"
#include "TFlatListBoxUnit.h"
#include "TFlatMemoUnit.h"
#include "TFlatSpeedButtonUnit.h"
#include "ZuboComboBox.h"
#include "bitmaps.h"
#include "chooserrow.h"
#include "codec1250.h"
#include "colorgrid.h"
#include "colourpicker.h"
#include "dialogrunner.h"
#include "filewriter.h"
#include "messages.h"
#include "picture.h"
#include "profilefile.h"
#include "prompter.h"
#include "schemecolours.h"
#include "settings.h"
#include "shape.h"
#include "windowparts.h"
#include "windowplace.h"

#include <QFocusEvent>
#include <QLabel>
#include <QMouseEvent>
#include <QPlainTextEdit>
#include <QToolButton>

namespace kolory {
namespace {

// X positions of the two vertical bars; the mock-up's buttons stand on them.
constexpr int kLeftBar = 440;
constexpr int kRightBar = 664;
constexpr int kButtonSize = 17;
// Height of every single-line text field.
constexpr int kEditHeight = 19;
// The first of the eight text-field colours in key order, which for them is the storage order too.
constexpr std::size_t kFirstFieldKey = 10;

// The sample entries of the mock-up's person chooser: the item (its last letter gives the kind)
// and the name drawn.
const QList<PersonListEntry> kPreviewEntries = {
    {QStringLiteral("stale\\0.wps"), "Osoba pierwsza", QByteArray()},
    {QStringLiteral("stale\\0.wpj"), "Jednorazowe przypomnienie", QByteArray()},
    {QStringLiteral("stale\\0.wpb"), "Osoba trzecia (wykasowana)", QByteArray()},
};

// True only for focus gained by mouse or by Tab and Backtab. Focus set by code, such as the one
// showEvent gives to Memo1, has another reason and so chooses nothing.
bool choosesFieldByFocus(const QEvent* e)
{
    if (e->type() != QEvent::FocusIn)
        return false;
    const Qt::FocusReason reason = static_cast<const QFocusEvent*>(e)->reason();
    return reason == Qt::MouseFocusReason || reason == Qt::TabFocusReason || reason == Qt::BacktabFocusReason;
}

} // namespace

// The mock-up is built before the editor controls; the hint is added last and every control is
// named for lookup.
TForm11::TForm11(ProgramState& state, QWidget* parent)
    : QDialog(parent)
    , m_state(state)
{
    setWindowTitle(QString::fromUtf8("Zmiana kolorów"));
    setFixedSize(688, 460);
    setFont(DefaultUiFont());
    createMockup();
    createEditorControls();
    FlatHint1 = new TFlatHint(this);
    FlatHint1->SetFont(DefaultUiFont());

    // The mock-up's labels in their order, from Label1.
    for (qsizetype n = 0; n < Labels.size(); ++n)
        Labels[n]->setObjectName(QStringLiteral("Label%1").arg(n + 1));
    // Names each control held in an array after the array and its slot number.
    nameNumbered(ZuboComboBox, "ZuboComboBox");
    nameNumbered(FlatSpeedButton, "FlatSpeedButton");
    nameNumbered(kolor, "kolor");
    nameControls({{Shape1, "Shape1"},
                  {Shape2, "Shape2"},
                  {Shape3, "Shape3"},
                  {FlatGauge1, "FlatGauge1"},
                  {Image1, "Image1"},
                  {FlatEdit2, "FlatEdit2"},
                  {FlatEdit3, "FlatEdit3"},
                  {FlatEdit4, "FlatEdit4"},
                  {FlatEdit11, "FlatEdit11"},
                  {FlatListBox1, "FlatListBox1"},
                  {FlatListBox3, "FlatListBox3"},
                  {FlatMemo1, "FlatMemo1"},
                  {Memo1, "Memo1"},
                  {ChosenLabel, "ChosenLabel"},
                  {ColorGrid1, "ColorGrid1"},
                  {SpeedButton1, "SpeedButton1"},
                  {FlatHint1, "FlatHint1"}});
}

// Builds the inert copy of the main window: labels, combo boxes, fields, lists, notes and buttons
// filled with sample values. Each part is wired, directly or through the event filter, to choose
// the colour group it belongs to.
void TForm11::createMockup()
{
    Shape1 = new TShape(this);
    // Starting at -1 with 2 extra pixels lets the bars run past the top and bottom edges, so no
    // frame line shows; this relies on the fixed height set in the constructor.
    Shape1->setGeometry(kLeftBar, -1, kButtonSize, height() + 2);
    Shape2 = new TShape(this);
    Shape2->setGeometry(kRightBar, -1, kButtonSize, height() + 2);
    for (TShape* bar : {Shape1, Shape2}) {
        // The bars are made to receive mouse presses, which the event filter turns into choosing
        // the bar colours.
        bar->setAttribute(Qt::WA_TransparentForMouseEvents, false);
        bar->installEventFilter(this);
    }
    FlatGauge1 = new TFlatGauge(this);
    FlatGauge1->setGeometry(656, 392, 33, 17);
    // A sample value so the gauge shows both its filled and empty colours.
    FlatGauge1->SetProgress(45);
    FlatGauge1->SetShowText(false);
    // The gauge belongs to the bar group, so pressing it chooses the bars like the shapes do.
    connect(FlatGauge1, &TFlatGauge::OnMouseDown, this, &TForm11::Shape1MouseDown);

    // The labels where the main window has them.
    static constexpr struct {
        const char* text;
        int x, y;
        int rightAlignedWidth;
    } kLabels[] = {
        {"Nazwisko i Imię/Imiona", 24, 8, 0},
        {"Imieniny", 0, 72, 97},
        {"Urodzony(a) dnia", 0, 104, 97},
        {"Inne okazje", 0, 136, 97},
        {"dzień", 112, 48, 0},
        {"miesiąc", 176, 48, 0},
        {"rok", 264, 48, 0},
        {"opis okazji", 24, 160, 0},
        {"notatki", 24, 296, 0},
        {"telefon(y)", 472, 352, 0},
    };
    for (const auto& l : kLabels) {
        QLabel* label = makeLabel(this, QString::fromUtf8(l.text), l.x, l.y);
        // Labels with a width are right-aligned in a 97-pixel box, so the three date captions end
        // at the same edge before their day fields.
        if (l.rightAlignedWidth) {
            label->setAlignment(Qt::AlignRight | Qt::AlignTop);
            label->resize(l.rightAlignedWidth, 13);
        }
        Labels.append(label);
    }

    Image1 = new TImage(this);
    Image1->setGeometry(333, 64, 100, 100);
    Image1->SetPicture(bitmapResource(u"LOGO"));

    // The owner-drawn chooser copies the main window's person chooser; its rows are painted by
    // FlatComboBox1DrawItem from kPreviewEntries, so each kind of row previews its own colours.
    auto* chooser = new TZuboComboBox(this, csOwnerDrawFixed);
    chooser->SetItemHeight(13);
    chooser->setGeometry(48, 23, 361, 19);
    chooser->setMaxVisibleItems(15);
    chooser->SetItems({QStringLiteral("stale\\0.wps"), QStringLiteral("stale\\0.wpj"), QStringLiteral("sale\\0.wpb")});
    chooser->setCurrentIndex(0);
    connect(chooser, &TZuboComboBox::OnDrawItem, this,
            [this](QPainter* canvas, int index, const QRect& rect, TOwnerDrawState state) {
                FlatComboBox1DrawItem(canvas, index, rect, state);
            });
    connect(chooser, &TZuboComboBox::OnChange, this, &TForm11::FlatComboBox1Change);
    // Slot 0 of ZuboComboBox is not used; the chooser takes slot 1 and the date fields slots 2 to
    // 7.
    ZuboComboBox[1] = chooser;

    QStringList days;
    for (int day = 1; day <= 31; ++day)
        days << QString::number(day);
    QStringList months;
    for (const QByteArray& month : MonthNames())
        months << cp1250::toUnicode(month);
    // Three rows of day and month fields: n takes 2, 4 and 6, giving y 72, 104 and 136, and each
    // pair fills slots n and n+1.
    for (int n = 2; n <= 7; n += 2) {
        const int y = 72 + (n / 2 - 1) * 32;
        auto* day = new TZuboComboBox(this, csDropDownList);
        day->SetItems(days);
        day->setGeometry(104, y, 49, 21);
        // Index 9 shows day 10 and the month index 4 shows the fifth month name, as sample values.
        day->setCurrentIndex(9);
        auto* month = new TZuboComboBox(this, csDropDownList);
        month->SetItems(months);
        month->setGeometry(168, y, 73, 21);
        month->setCurrentIndex(4);
        ZuboComboBox[std::size_t(n)] = day;
        ZuboComboBox[std::size_t(n + 1)] = month;
    }

    // Read-only sample fields; their text never changes, only their colours.
    const auto edit = [this](int x, int y, int width, const QString& text) {
        auto* e = new TFlatEdit(this);
        e->setGeometry(x, y, width, kEditHeight);
        e->setText(text);
        e->setReadOnly(true);
        return e;
    };
    FlatEdit2 = edit(256, 104, 57, QStringLiteral("2002"));
    FlatEdit3 = edit(256, 136, 57, QStringLiteral("2002"));
    FlatEdit11 = edit(24, 176, 409, QStringLiteral("Okazja nie do przegapienia"));

    // Both sample lists choose the field colours on press and on release of the mouse.
    const auto list = [this](int x, int y, int width, int height, QStringList items) {
        auto* l = new TFlatListBox(this);
        l->SetScrollBars(true);
        l->setGeometry(x, y, width, height);
        l->SetItems(items);
        connect(l, &TFlatListBox::OnMouseDown, this, &TForm11::FlatComboBox1Click);
        connect(l, &TFlatListBox::OnMouseUp, this, &TForm11::FlatComboBox1Click);
        return l;
    };
    FlatListBox1 = list(24, 192, 409, 100,
                        {QStringLiteral("12.07.2002 - Okazja nie do przegapienia"),
                         QStringLiteral("13.08.2002 - Okazja nie do przegapienia nr 2"), QString()});
    FlatListBox3 = list(472, 368, 177, 100, {QStringLiteral("0-001-12-34-56"), QStringLiteral("(0-01) 12-34-56")});

    FlatMemo1 = new TFlatMemo(this);
    FlatMemo1->setGeometry(24, 312, 409, 153);
    FlatMemo1->setReadOnly(true);
    FlatMemo1->setPlainText(QString::fromUtf8("Notatki dotyczące danej osoby"));

    static constexpr struct {
        int number;
        const char* caption;
        int x, y;
    } kButtons[] = {
        {4, "N", kRightBar, 24},  {2, "K", kRightBar, 48},  {9, "E", kRightBar, 72},  {3, "G", kRightBar, 96},
        {1, "M", kRightBar, 120}, {8, "<<", kLeftBar, 24},  {7, ">>", kLeftBar, 48},  {11, "P", kLeftBar, 88},
        {12, "S", kLeftBar, 128}, {13, "D", kLeftBar, 192}, {15, "M", kLeftBar, 216}, {16, "K", kLeftBar, 264},
    };
    // Every mock-up button, whatever its caption, chooses the button colours; each is stored at
    // its number from the table, leaving the other slots empty.
    for (const auto& b : kButtons) {
        auto* button = new TFlatSpeedButton(this);
        button->setGeometry(b.x, b.y, kButtonSize, kButtonSize);
        button->SetCaption(QString::fromLatin1(b.caption));
        connect(button, &TFlatSpeedButton::OnClick, this, &TForm11::FlatSpeedButton4Click);
        FlatSpeedButton[std::size_t(b.number)] = button;
    }
    // Mirrors the main window, where one button is hidden and one is greyed out, so the disabled
    // look is previewed too.
    FlatSpeedButton[11]->hide();
    FlatSpeedButton[12]->setEnabled(false);

    // Filtered so presses and focus on any date field or the chooser choose the field colours.
    for (std::size_t n = 1; n < ZuboComboBox.size(); ++n)
        ZuboComboBox[n]->installEventFilter(this);
    // The memo's viewport is filtered as well as the memo itself, because mouse presses inside the
    // text area reach the viewport.
    for (QWidget* w :
         std::initializer_list<QWidget*>{FlatEdit2, FlatEdit3, FlatEdit11, FlatMemo1, FlatMemo1->viewport()})
        w->installEventFilter(this);
    // Presses on the labels choose the window colours through the event filter.
    for (QLabel* label : Labels)
        label->installEventFilter(this);
}

// Builds the right-hand editing area: instructions, the name of the chosen colour, the swatches of
// the chosen group, the colour grid, the picker button and the confirm and close buttons.
void TForm11::createEditorControls()
{
    Memo1 = new QPlainTextEdit(this);
    // Room for the eight lines the text wraps to in this font.
    Memo1->setGeometry(472, 16, 177, 120);
    makeCentredText(Memo1);
    Memo1->document()->setDocumentMargin(0);
    // One paragraph that the memo wraps at its width: the lines of the text end in blanks, so they
    // flow on.
    Memo1->setPlainText(QString::fromUtf8("Wybierz przez kliknięcie najpierw "
                                          "element okna, później któryś z "
                                          "przypisanych mu kolorów i zmień go "
                                          "według własnego gustu wybierając "
                                          "kolory z tablicy kolorów. W celu "
                                          "użycia barw innych niż w tablicy "
                                          "proszę kliknąć guzik z tęczą."));
    // Presses on the instructions choose the window colours, like presses on the window itself.
    Memo1->viewport()->installEventFilter(this);

    ChosenLabel = makeLabel(this, QStringLiteral("wybrane"), 472, 136);
    ChosenLabel->installEventFilter(this);
    FlatEdit4 = new TFlatEdit(this);
    FlatEdit4->setGeometry(472, 152, 177, kEditHeight);
    FlatEdit4->setReadOnly(true);
    // Shows from the start the editor's description of the chosen colour.
    FlatEdit4->setText(m_editor.description());
    FlatEdit4->installEventFilter(this);

    // A grey backdrop behind the swatches.
    Shape3 = new TShape(this);
    Shape3->setGeometry(472, 176, 177, 169);
    Shape3->SetBrushColor(clGray);
    Shape3->SetPenColor(clGray);
    // Swatches sit four to a row, 40 pixels apart: for n = 6, x is 480 + 1 × 40 = 520 and y is
    // 224, the second row.
    for (int n = 1; n <= SchemeEditor::kSwatches; ++n) {
        auto* swatch = new TShape(this);
        swatch->setGeometry(480 + ((n - 1) % 4) * 40, n <= 4 ? 184 : 224, 33, 33);
        // The thick frame lets showChoice mark a swatch by its frame colour.
        swatch->SetPenWidth(3);
        swatch->setAttribute(Qt::WA_TransparentForMouseEvents, false);
        swatch->installEventFilter(this);
        kolor[std::size_t(n)] = swatch;
    }
    kolor[1]->setToolTip(QString::fromUtf8("tło"));

    ColorGrid1 = new TColorGrid(this);
    ColorGrid1->setGeometry(504, 272, 64, 64);
    connect(ColorGrid1, &TColorGrid::OnChange, this, &TForm11::ColorGrid1Change);

    SpeedButton1 = new QToolButton(this);
    SpeedButton1->setGeometry(592, 288, 23, 41);
    SpeedButton1->setAutoRaise(true);
    SpeedButton1->setIconSize(QSize(15, 33));
    SpeedButton1->setIcon(QPixmap::fromImage(bitmapResource(u"TECZA")));
    // Without focus the button cannot pull focus away from a field when clicked.
    SpeedButton1->setFocusPolicy(Qt::NoFocus);
    connect(SpeedButton1, &QToolButton::clicked, this, &TForm11::SpeedButton1Click);

    auto* confirm = new TFlatSpeedButton(this);
    confirm->setGeometry(kRightBar, 424, kButtonSize, kButtonSize);
    confirm->SetCaption(QStringLiteral("Z"));
    confirm->setToolTip(QString::fromUtf8("Zaakceptuj ustawienia kolorów."));
    connect(confirm, &TFlatSpeedButton::OnClick, this, &TForm11::FlatSpeedButton6Click);
    // Confirm and close are kept in the button array too, so they take the button colours with the
    // mock-up.
    FlatSpeedButton[6] = confirm;
    auto* close = new TFlatSpeedButton(this);
    close->setGeometry(kRightBar, 448, kButtonSize, kButtonSize);
    close->SetCaption(QStringLiteral("X"));
    close->setToolTip(QStringLiteral("Zamknij okno"));
    // Closing ends the dialog with mrCancel, leaving the shared scheme and the settings file
    // untouched.
    close->SetModalResult(mrCancel);
    FlatSpeedButton[5] = close;
}

// Collects the filled slots of the button array; the unused slot numbers are null and skipped.
QList<TFlatSpeedButton*> TForm11::mockupButtons() const
{
    QList<TFlatSpeedButton*> buttons;
    for (TFlatSpeedButton* b : FlatSpeedButton) {
        if (b)
            buttons.append(b);
    }
    return buttons;
}

// Copies the text-field colours from the shared scheme into FieldColors through the key table,
// slot i taking key kFirstFieldKey + i, then runs the dialog. Returns true only when it ends with
// mrOk.
bool TForm11::EditColours()
{
    for (std::size_t i = 0; i < FieldColors.size(); ++i)
        FieldColors[i] = m_state.colors.*colorSchemeKeys()[kFirstFieldKey + i].colour;
    return DialogRunner::current().run(*this) == mrOk;
}

void TForm11::FormShow()
{
    // The window, bars and buttons from the scheme, the text fields from the editor's own copy.
    ColorScheme scheme = m_state.colors;
    for (std::size_t i = 0; i < FieldColors.size(); ++i)
        scheme.*colorSchemeKeys()[kFirstFieldKey + i].colour = FieldColors[i];
    // Every opening starts the editor afresh, so changes from a cancelled session are gone.
    m_editor.start(scheme);
    showScheme();
}

// Repaints the whole mock-up in the editor's working scheme and then refreshes the choice shown on
// the right.
void TForm11::showScheme()
{
    const ColorScheme& s = m_editor.scheme();
    using namespace schemecolours;
    applyToWindow(this, s);
    applyToBar(Shape1, s);
    applyToBar(Shape2, s);
    apply(FlatGauge1, s);
    for (TFlatSpeedButton* button : mockupButtons())
        apply(button, s);
    for (TFlatEdit* e : {FlatEdit2, FlatEdit3, FlatEdit4, FlatEdit11})
        apply(e, s, EditFont::FromScheme);
    for (std::size_t n = 1; n < ZuboComboBox.size(); ++n)
        apply(ZuboComboBox[n], s);
    apply(FlatListBox1, s);
    apply(FlatListBox3, s);
    apply(FlatMemo1, s);
    // The chooser's rows are owner-drawn from the editor's scheme, so they are repainted
    // explicitly.
    ZuboComboBox[1]->update();
    showChoice();
}

// Shows the chosen colour's description and fills each swatch and frame as the editor gives them.
void TForm11::showChoice()
{
    FlatEdit4->setText(m_editor.description());
    // A description longer than the field shows its beginning, not its end.
    FlatEdit4->setCursorPosition(0);
    for (int n = 1; n <= SchemeEditor::kSwatches; ++n) {
        const SchemeEditor::Swatch swatch = m_editor.swatch(n);
        kolor[std::size_t(n)]->SetBrushColor(swatch.fill);
        kolor[std::size_t(n)]->SetPenColor(swatch.frame);
    }
}

// Every group choice goes to the editor and then refreshes the description and swatches.
void TForm11::chooseGroup(ColourGroup group)
{
    m_editor.chooseGroup(group);
    showChoice();
}

void TForm11::FormClick()
{
    chooseGroup(ColourGroup::Window);
}

void TForm11::Shape1MouseDown()
{
    chooseGroup(ColourGroup::Bars);
}

void TForm11::FlatSpeedButton4Click()
{
    chooseGroup(ColourGroup::Buttons);
}

void TForm11::FlatComboBox1Click()
{
    chooseGroup(ColourGroup::Fields);
}

// The editor may refuse a swatch, and then the display stays as it was.
void TForm11::kolorMouseDown(int n)
{
    if (!m_editor.chooseSwatch(n))
        return;
    showChoice();
}

// Picking a sample row chooses the field colours first, then lets the editor choose the colour for
// that kind of row.
void TForm11::FlatComboBox1Change()
{
    FlatComboBox1Click();
    m_editor.choosePreviewEntry(ZuboComboBox[1]->currentIndex());
    showChoice();
}

// An index out of the chooser's range draws its row from an empty item text.
void TForm11::FlatComboBox1DrawItem(QPainter* canvas, int index, const QRect& rect, TOwnerDrawState state)
{
    const QString item = index >= 0 && index < ZuboComboBox[1]->count() ? ZuboComboBox[1]->itemText(index) : QString();
    DrawChooserRow(*canvas, chooserRow(kPreviewEntries, index, item, state.selected, m_editor.scheme()), rect,
                   ZuboComboBox[1]->font());
}

// Hands the new colour to the editor, copies the field colours back into FieldColors so they match
// the working scheme, and repaints the mock-up.
void TForm11::applyColour(ColourValue colour)
{
    m_editor.apply(colour);
    for (std::size_t i = 0; i < FieldColors.size(); ++i)
        FieldColors[i] = m_editor.scheme().*colorSchemeKeys()[kFirstFieldKey + i].colour;
    // The notes of the main window keep their font colour; only the sample text of the mock-up
    // follows the text colour once it is changed.
    if (m_editor.currentKey() == "ComboBox_tekst1")
        SetFontColor(FlatMemo1, colour);
    showScheme();
}

// Each cell picked in the grid is applied at once.
void TForm11::ColorGrid1Change()
{
    applyColour(ColorGrid1->ForegroundColor());
}

// The picker opens on the current colour; cancelling it changes nothing.
void TForm11::SpeedButton1Click()
{
    if (const auto colour = ColourPicker::current().pick(this, toQColor(m_editor.current())))
        applyColour(fromQColor(*colour));
}

// Writes the edited scheme to the settings file in the program folder; a failed write shows the
// error and keeps the dialog open. On success only the two window colours go into the shared
// scheme here; the field colours stay in FieldColors.
void TForm11::FlatSpeedButton6Click()
{
    const ColorScheme& edited = m_editor.scheme();
    ProfileFile opcje(settingsPathIn(m_state.programDir), *m_state.writer);
    FileFailure failure;
    // The scheme in memory changes only once the file holds the new colours.
    if (!writeColorScheme(opcje, edited, &failure)) {
        Prompter::current().showError(nullptr, messageBoxCaption(), failureMessage(m_state.messages, failure));
        return;
    }
    m_state.colors.tlo_tlo = edited.tlo_tlo;
    m_state.colors.tlo_napisy = edited.tlo_napisy;
    done(mrOk);
}

void TForm11::showEvent(QShowEvent* e)
{
    // Memo1 gets focus after the scheme is applied; that focus comes from code, so it chooses no
    // group.
    openCentred(this, e, [this] {
        FormShow();
        Memo1->setFocus();
    });
    QDialog::showEvent(e);
}

// A left press on an empty part of the window chooses the window colours.
void TForm11::mousePressEvent(QMouseEvent* e)
{
    if (e->button() == Qt::LeftButton)
        FormClick();
    QDialog::mousePressEvent(e);
}

// Maps presses and focus changes on the mock-up's parts to colour groups. Bars and swatches
// consume their presses, so the press never reaches the window as well. Labels, the chosen-colour
// label and the instructions choose the window colours but pass the press on. Fields, the notes
// and the combo boxes choose the field colours on a press or on focus by mouse or keyboard.
bool TForm11::eventFilter(QObject* watched, QEvent* e)
{
    const bool press = e->type() == QEvent::MouseButtonPress;
    // The shapes take their presses, which would otherwise reach the window and choose its group.
    if (press && (watched == Shape1 || watched == Shape2)) {
        Shape1MouseDown();
        return true;
    }
    if (press) {
        for (int n = 1; n <= SchemeEditor::kSwatches; ++n) {
            if (watched == kolor[std::size_t(n)]) {
                kolorMouseDown(n);
                return true;
            }
        }
    }
    if (press &&
        (Labels.contains(qobject_cast<QLabel*>(watched)) || watched == ChosenLabel || watched == Memo1->viewport()))
        FormClick();
    const bool field = watched == FlatEdit2 || watched == FlatEdit3 || watched == FlatEdit4 || watched == FlatEdit11 ||
                       watched == FlatMemo1 || watched == FlatMemo1->viewport() ||
                       std::find(ZuboComboBox.begin() + 1, ZuboComboBox.end(), watched) != ZuboComboBox.end();
    if (field && (press || choosesFieldByFocus(e)))
        FlatComboBox1Click();
    return QDialog::eventFilter(watched, e);
}

} // namespace kolory
