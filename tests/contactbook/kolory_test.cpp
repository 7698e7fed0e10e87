/*
 * Tests the colour-scheme editor (TForm11) inside a started main window. Each test opens the
 * editor, picks a colour key by clicking a mock-up element, a swatch, a preview entry or a group
 * button, and changes colours with the grid or the colour dialog. It then checks the current key,
 * the description in FlatEdit4, the swatch frames, and what reaches the settings file or the main
 * window's scheme. The fixture hands the main window a factory returning the fixture's own editor,
 * so a test can script the dialog the main window opens and inspect it afterwards. The helpers
 * read the eight swatch frames and click a grid cell by its index.
 */
#include "kolory.h"

#include "TFlatEditUnit.h"
#include "TFlatGaugeUnit.h"
#include "TFlatListBoxUnit.h"
#include "TFlatMemoUnit.h"
#include "TFlatSpeedButtonUnit.h"
#include "ZuboComboBox.h"
#include "children.h"
#include "colorgrid.h"
#include "profilefile.h"
#include "programfixture.h"
#include "settings.h"
#include "shape.h"

#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QToolButton>

#include <functional>

namespace {

using kolory::TForm11;

// TColor keeps red in the low byte and blue in the high byte, so 0x0000FF is red. After opening,
// the current key's swatch is framed red, the other swatches of its group kFrameOfGroup, and the
// rest grey.
constexpr TColor kRed = 0x0000FF;
constexpr TColor kFrameOfGroup = 0xA4A0A0;
constexpr TColor kGrey = 0x808080;

class ColourEditorTest : public ProgramFixture {
protected:
    void SetUp() override
    {
        // One person is written so that the main window starts with something listed and shown.
        write("baza/1.wps", {"<$@$>nazwisko</$@$>Adam"});
        startMain([this](start::TForm1& m) {
            // The editor is built from the main window's State(), which is the scheme that the
            // later tests compare before and after saving or cancelling.
            editor = std::make_unique<TForm11>(m.State());
            // The factory returns the fixture's pointer each time, so the main window's colour
            // command opens this very instance and the test keeps its handle after the dialog
            // closes.
            return start::Dialogs{.colourEditor = [this] { return editor.get(); }};
        });
    }

    // The frames of kolor1..kolor8.
    std::vector<TColor> frames() const
    {
        // Index 0 holds kolor1's frame and index 7 holds kolor8's, so the expected vectors read
        // swatch by swatch.
        std::vector<TColor> list;
        for (int n = 1; n <= 8; ++n)
            list.push_back(child<TShape>(*editor, QStringLiteral("kolor%1").arg(std::size_t(n)))->PenColor());
        return list;
    }

    void chooseGridCell(int index)
    {
        // The grid is treated as four columns of square cells, width/4 pixels each, numbered row
        // by row. For a width of 100, side is 25, and cell 9 is column 1, row 2, so it is clicked
        // at (37, 62), the centre of that cell.
        const int side = child<TColorGrid>(*editor, "ColorGrid1")->width() / 4;
        click(*child<TColorGrid>(*editor, "ColorGrid1"),
              QPoint((index % 4) * side + side / 2, (index / 4) * side + side / 2));
    }

    // Created in SetUp and held for the whole test, so TEST_F bodies can call editor-> directly.
    std::unique_ptr<TForm11> editor;
};

TEST_F(ColourEditorTest, ElementsOfTheMockUpChooseTheirGroup)
{
    // Opening selects tlo_tlo with the placeholder description. Only kolor2 shares the red-framed
    // kolor1's group, so the background group has two swatches.
    editor->open();
    EXPECT_EQ(editor->Editor().currentKey(), "tlo_tlo");
    EXPECT_EQ(child<TFlatEdit>(*editor, "FlatEdit4")->text(), QStringLiteral("na razie nic"));
    EXPECT_EQ(frames(), std::vector<TColor>({kRed, kFrameOfGroup, kGrey, kGrey, kGrey, kGrey, kGrey, kGrey}));

    const struct {
        const char* what;
        QWidget* target;
        const char* key;
    } cases[] = {
        {"bar", child<TShape>(*editor, "Shape2"), "paski_tlo"},
        {"label", child<QLabel>(*editor, "Label1"), "tlo_tlo"},
        {"gauge", child<TFlatGauge>(*editor, "FlatGauge1"), "paski_tlo"},
        {"notes", child<TFlatMemo>(*editor, "FlatMemo1")->viewport(), "ComboBox_tlo"},
        {"instructions", child<QPlainTextEdit>(*editor, "Memo1")->viewport(), "tlo_tlo"},
        {"phone list", child<TFlatListBox>(*editor, "FlatListBox3"), "ComboBox_tlo"},
        {"window", editor.get(), "tlo_tlo"},
        {"year field", child<TFlatEdit>(*editor, "FlatEdit3"), "ComboBox_tlo"},
        {"day list", child<TZuboComboBox>(*editor, "ZuboComboBox4"), "ComboBox_tlo"},
    };
    // Each case first presses FlatSpeedButton4, which moves the key to the buttons' face. A target
    // that chose nothing would then leave that key rather than the previous case's, and the check
    // catches it.
    for (const auto& c : cases) {
        editor->FlatSpeedButton4Click();
        // (3, 3) lies just inside each target's top-left corner. For the memos, the click is sent
        // to the viewport, because that widget receives the mouse events.
        click(*c.target, QPoint(3, 3));
        EXPECT_EQ(editor->Editor().currentKey(), c.key) << c.what;
        // A click on the day list can open its popup, which would take the next case's click. It
        // is closed before the loop goes on.
        child<TZuboComboBox>(*editor, "ZuboComboBox4")->hidePopup();
    }
    // A click on the bare form returns to the window's own group, so FlatSpeedButton13 is tested
    // from there rather than from the day list's key.
    editor->FormClick();
    child<TFlatSpeedButton>(*editor, "FlatSpeedButton13")->Click();
    EXPECT_EQ(editor->Editor().currentKey(), "guziki_tlo");
    EXPECT_EQ(child<TFlatEdit>(*editor, "FlatEdit4")->text(), QString::fromUtf8("Kolor guzików"));
    // The buttons' group has five swatches, kolor1 to kolor5. kolor1 is the current one and stays
    // red.
    EXPECT_EQ(frames(), std::vector<TColor>(
                            {kRed, kFrameOfGroup, kFrameOfGroup, kFrameOfGroup, kFrameOfGroup, kGrey, kGrey, kGrey}));
}

TEST_F(ColourEditorTest, ASwatchOfTheGroupIsEditedWithTheColourDialog)
{
    FakeColourPicker picker;
    editor->open();
    // The buttons' group is chosen first, so kolor4 means that group's fourth swatch, the button
    // border.
    child<TFlatSpeedButton>(*editor, "FlatSpeedButton4")->Click();
    click(*child<TShape>(*editor, "kolor4"), QPoint(10, 10));
    EXPECT_EQ(editor->Editor().currentKey(), "guziki_ramka");
    EXPECT_EQ(child<TFlatEdit>(*editor, "FlatEdit4")->text(), QString::fromUtf8("Obramowanie guzików"));

    // Cancel changes nothing; OK gives every button of the mock-up the new border.
    child<QToolButton>(*editor, "SpeedButton1")->click();
    ASSERT_EQ(picker.opened.size(), 1);
    // The dialog is seeded with the key's current colour, converted from TColor for QColor.
    EXPECT_EQ(fromQColor(picker.opened[0]), main->State().colors.guziki_ramka);
    EXPECT_EQ(child<TFlatSpeedButton>(*editor, "FlatSpeedButton9")->ColorBorder(), main->State().colors.guziki_ramka);
    // QColor(0x12, 0x34, 0x56) becomes TColor 0x563412: red 0x12 goes to the low byte and blue
    // 0x56 to the high byte.
    picker.answer = QColor(0x12, 0x34, 0x56);
    child<QToolButton>(*editor, "SpeedButton1")->click();
    // Thirteen mock-up buttons share the border key, and all of them must change together with
    // swatch 4's fill.
    for (int n : {1, 2, 3, 4, 5, 6, 7, 8, 9, 12, 13, 15, 16})
        EXPECT_EQ(Hex{child<TFlatSpeedButton>(*editor, QStringLiteral("FlatSpeedButton%1").arg(std::size_t(n)))
                          ->ColorBorder()},
                  Hex{0x563412})
            << n;
    EXPECT_EQ(Hex{child<TShape>(*editor, "kolor4")->BrushColor()}, Hex{0x563412});

    // A swatch the bars lack does nothing.
    click(*child<TShape>(*editor, "Shape1"), QPoint(5, 5));
    click(*child<TShape>(*editor, "kolor6"), QPoint(10, 10));
    EXPECT_EQ(editor->Editor().currentKey(), "paski_tlo");
}

TEST_F(ColourEditorTest, TheGridReportsOnlyANewCell)
{
    editor->open();
    child<TFlatSpeedButton>(*editor, "FlatSpeedButton4")->Click(); // the buttons' face
    const TColor before = child<TFlatSpeedButton>(*editor, "FlatSpeedButton4")->Color();
    // Cell 7 is already the chosen cell for the buttons' face when its group opens. Clicking it
    // again reports nothing, and the button's face keeps its colour.
    chooseGridCell(7); // grey, chosen already
    EXPECT_EQ(child<TFlatSpeedButton>(*editor, "FlatSpeedButton4")->Color(), before);
    // Cell 9 is a new cell, so the face turns red (TColor 0x0000FF).
    chooseGridCell(9);
    EXPECT_EQ(Hex{child<TFlatSpeedButton>(*editor, "FlatSpeedButton4")->Color()}, Hex{0x0000FF});
    // The same colour for another key needs another cell first.
    click(*child<TShape>(*editor, "kolor3"), QPoint(10, 10));
    chooseGridCell(9);
    EXPECT_EQ(child<TFlatSpeedButton>(*editor, "FlatSpeedButton4")->ColorDown(), main->State().colors.guziki_down);
    // Choosing cell 0 first makes cell 9 new again, and then it colours the pressed state red.
    chooseGridCell(0);
    chooseGridCell(9);
    EXPECT_EQ(Hex{child<TFlatSpeedButton>(*editor, "FlatSpeedButton4")->ColorDown()}, Hex{0x0000FF});
}

TEST_F(ColourEditorTest, OneOffTextColourShowsOnlyInThePreviewRow)
{
    editor->open();
    // setCurrentIndex alone raises no user signal, so activated(1) is emitted by hand, as a user's
    // choice would be. Entry 1 is the one-off reminders' text.
    child<TZuboComboBox>(*editor, "ZuboComboBox1")->setCurrentIndex(1);
    emit child<TZuboComboBox>(*editor, "ZuboComboBox1")->activated(1);
    EXPECT_EQ(editor->Editor().currentKey(), "ComboBox_tekst2");
    EXPECT_EQ(child<TFlatEdit>(*editor, "FlatEdit4")->text(),
              QString::fromUtf8("Kolor tekstu dla jednorazowych przypomnień"));
    // The text fields' group has eight swatches. kolor7 (index 6) is the current key, and all the
    // others are framed as group members.
    EXPECT_EQ(frames(), std::vector<TColor>({kFrameOfGroup, kFrameOfGroup, kFrameOfGroup, kFrameOfGroup, kFrameOfGroup,
                                             kFrameOfGroup, kRed, kFrameOfGroup}));
    chooseGridCell(10); // lime
    // Lime is stored in the editor's FieldColors slot 6, the seventh swatch, but the preview
    // combo's own font colour stays unchanged.
    EXPECT_EQ(Hex{editor->FieldColors[6]}, Hex{0x00FF00});
    EXPECT_NE(FontColor(child<TZuboComboBox>(*editor, "ZuboComboBox1")), TColor(0x00FF00));

    QImage row(200, 13, QImage::Format_RGB32);
    QPainter p(&row);
    // Preview row 1 is drawn into a 200×13 image, through the same handler the combo uses for its
    // owner-drawn rows.
    editor->FlatComboBox1DrawItem(&p, 1, row.rect(), TOwnerDrawState{});
    p.end();
    // More than ten lime pixels must appear right of the first ten columns, which is where the
    // entry's text is drawn.
    EXPECT_GT(countNear(row, 0x00FF00, QRect(10, 0, 190, 13)), 10);
    // The pixel near the right edge has no text, so it shows the row background, FieldColors[0].
    EXPECT_EQ(Hex{pixel(row, 198, 6)}, Hex{editor->FieldColors[0]});
}

TEST_F(ColourEditorTest, ADescriptionLongerThanItsFieldShowsItsBeginning)
{
    // Each case chooses a key whose description is too wide for FlatEdit4. The cases run in
    // sequence on one open editor.
    editor->open();
    const struct {
        const char* what;
        std::function<void()> choose;
        const char* description;
    } cases[] = {
        {"swatch 2 of the text fields",
         [this] {
             // FlatComboBox1Click selects the text fields' group first, so the following kolor2
             // click means that group's second swatch.
             editor->FlatComboBox1Click();
             click(*child<TShape>(*editor, "kolor2"), QPoint(10, 10));
         },
         "Wybrane pole tekstowe lub pozycja listy"},
        {"swatch 7", [this] { click(*child<TShape>(*editor, "kolor7"), QPoint(10, 10)); },
         "Kolor tekstu dla jednorazowego przypomnienia"},
        {"preview entry",
         [this] {
             child<TZuboComboBox>(*editor, "ZuboComboBox1")->setCurrentIndex(2);
             emit child<TZuboComboBox>(*editor, "ZuboComboBox1")->activated(2);
         },
         "Kolor tekstu dla osób wykasowanych"},
        {"swatch 3", [this] { click(*child<TShape>(*editor, "kolor3"), QPoint(10, 10)); },
         "Obramowanie pól tekstowych i list"},
    };
    for (const auto& c : cases) {
        c.choose();
        const QString text = QString::fromUtf8(c.description);
        ASSERT_EQ(child<TFlatEdit>(*editor, "FlatEdit4")->text(), text) << c.what;
        // The text must be wider than the field's width less 6. Otherwise a cursor at 0 would not
        // show that the beginning, rather than the end, is displayed.
        ASSERT_GT(child<TFlatEdit>(*editor, "FlatEdit4")->fontMetrics().horizontalAdvance(text),
                  child<TFlatEdit>(*editor, "FlatEdit4")->width() - 6)
            << c.what;
        // Position 0 shows the first characters. A cursor left at the end would scroll the start
        // of the description out of view.
        EXPECT_EQ(child<TFlatEdit>(*editor, "FlatEdit4")->cursorPosition(), 0) << c.what;
    }
    // Shown again, the window starts from its first description once more.
    editor->FlatComboBox1Click();
    editor->reject();
    editor->open();
    EXPECT_EQ(child<TFlatEdit>(*editor, "FlatEdit4")->cursorPosition(), 0);
}

TEST_F(ColourEditorTest, ZSavesAllColoursAndTheMainWindowTakesThem)
{
    FakeColourPicker picker;
    picker.answer = QColor(0xFF, 0x00, 0x00);
    bool opened = false;
    // The script runs while the editor is shown by the main window. It stands in for the user and
    // must end the dialog itself, here with the Z button.
    dialogs.scripts << [&](QDialog& d) {
        // The check confirms that the dialog the main window showed is the fixture's editor, not
        // another instance.
        opened = &d == editor.get();
        child<TFlatSpeedButton>(*editor, "FlatSpeedButton8")->Click();
        child<QToolButton>(*editor, "SpeedButton1")->click(); // the buttons' face
        // A click on the year field selects ComboBox_tlo, the fields' background, which the next
        // grid click sets.
        click(*child<TFlatEdit>(*editor, "FlatEdit2"), QPoint(3, 3));
        chooseGridCell(12); // the fields' background: blue
        child<TFlatSpeedButton>(*editor, "FlatSpeedButton6")->Click();
    };
    // FlatSpeedButton16 on the main window opens the colour editor.
    child<TFlatSpeedButton>(*main, "FlatSpeedButton16")->Click();
    EXPECT_TRUE(opened);
    EXPECT_EQ(editor->result(), mrOk);
    EXPECT_FALSE(editor->isVisible());

    const ProfileFile opcje(settingsPathIn(dir.path()));
    // Colours with a name are saved by name (clRed, clBlue). Others are written as "$00" followed
    // by six hex digits in blue-green-red order.
    EXPECT_EQ(opcje.readString("kolory", "guziki_tlo", ""), "clRed");
    EXPECT_EQ(opcje.readString("kolory", "ComboBox_tlo", ""), "clBlue");
    // paski_tlo was never touched, yet it is written too, so the save stores every key and not
    // only the changed ones.
    EXPECT_EQ(opcje.readString("kolory", "paski_tlo", ""), "$00004080");
    // The main window takes the new scheme at once: its buttons' face is red, and the day list
    // takes the fields' blue (TColor 0xFF0000).
    EXPECT_EQ(Hex{main->State().colors.guziki_tlo}, Hex{0x0000FF});
    EXPECT_EQ(Hex{child<TFlatSpeedButton>(*main, "FlatSpeedButton3")->Color()}, Hex{0x0000FF});
    EXPECT_EQ(Hex{child<TZuboComboBox>(*main, "ZuboComboBox2")->Color()}, Hex{0xFF0000});
}

TEST_F(ColourEditorTest, XLeavesFileAndSchemeAndTheNextShowStartsFromThem)
{
    const ColorScheme before = main->State().colors;
    dialogs.scripts << [&](QDialog&) {
        editor->FormClick();
        // Cell 15 colours the window's background, and the editor previews it on itself
        // immediately, before any save.
        chooseGridCell(15);
        EXPECT_EQ(Hex{WidgetColor(editor.get())}, Hex{0xFFFFFF});
        // FlatSpeedButton5 is X, which cancels the dialog.
        child<TFlatSpeedButton>(*editor, "FlatSpeedButton5")->Click();
    };
    child<TFlatSpeedButton>(*main, "FlatSpeedButton16")->Click();
    EXPECT_EQ(editor->result(), mrCancel);
    // No settings file was written at all, and the shared scheme compares equal to the copy taken
    // before.
    EXPECT_FALSE(dir.exists("opcje.ini"));
    EXPECT_EQ(main->State().colors, before);

    // Reopening must start from the unchanged scheme, not from the white left over from the
    // cancelled session, both on the window and on swatch 1.
    editor->open();
    EXPECT_EQ(Hex{WidgetColor(editor.get())}, Hex{before.tlo_tlo});
    EXPECT_EQ(Hex{child<TShape>(*editor, "kolor1")->BrushColor()}, Hex{before.tlo_tlo});
}

TEST_F(ColourEditorTest, AFailedSaveKeepsTheWindowOpenAndChangesNothing)
{
    // Existing file contents are kept byte for byte, to compare after the failed save.
    const QByteArray file = crlf({"[kolory]", "tlo_tlo=clMedGray"});
    dir.write("opcje.ini", file);
    // The failing writer is placed in the shared state before this second editor is built, and
    // this editor is used instead of the fixture's.
    FailingFileWriter full(10);
    main->State().writer = &full;
    TForm11 failing(main->State());
    const ColorScheme before = main->State().colors;
    failing.open();
    failing.FormClick();
    // (2, 2) lies in grid cell 0.
    click(*child<TColorGrid>(failing, "ColorGrid1"), QPoint(2, 2)); // black window
    // FlatSpeedButton6 is Z, the save that fails.
    child<TFlatSpeedButton>(failing, "FlatSpeedButton6")->Click();
    // A single message is expected, naming the settings file's full path.
    EXPECT_EQ(messages(), QStringList({QString::fromUtf8("Błąd pliku [id:%1 err: 2] nie można zapisać całego pliku na "
                                                         "dysku (kod błędu systemu: 28)")
                                           .arg(dir.file("opcje.ini"))}));
    // After the failure, the dialog stays open, the file keeps its old bytes, and the shared
    // scheme is not changed.
    EXPECT_TRUE(failing.isVisible());
    EXPECT_EQ(dir.read("opcje.ini"), file);
    EXPECT_EQ(main->State().colors, before);
}

} // namespace
