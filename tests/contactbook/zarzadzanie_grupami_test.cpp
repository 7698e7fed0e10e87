/*
 * Tests the group-management dialog TForm5 against a real temporary program folder. A fixture
 * writes an options file and person files into two data folders, starts the main window on them
 * and builds the dialog over its state. Tests drive the dialog through its list rows, its edit
 * field and its numbered speed buttons. They do this either directly after FillGroups and
 * FormShow, or through scripts queued on runner, which act on the dialog that ShowGroupDialog
 * shows. They then check the list texts, the files on disk, what the prompter recorded, the main
 * window's group filter actions and the editor menu the dialog produces.
 */
#include "zarzadzanie_grupami.h"

#include "TFlatEditUnit.h"
#include "TFlatListBoxUnit.h"
#include "TFlatSpeedButtonUnit.h"
#include "children.h"
#include "codec1250.h"
#include "fakes.h"
#include "flattest.h"
#include "shape.h"
#include "start.h"
#include "support.h"

#include <QAction>
#include <QFile>
#include <QLabel>
#include <QMenu>

#include <gtest/gtest.h>

namespace {

using zarzadzanie_grupami::GroupDialogResult;
using zarzadzanie_grupami::ShowGroupDialog;
using zarzadzanie_grupami::TForm5;

// A program folder with persons in both data folders, the main window started on it and the group
// dialog over it.
class GroupDialogTest : public FlatTest {
protected:
    // Praca ends up in all three person files, spread over both folders, so one delete or rename
    // of Praca must reach every file in baza and druga.
    GroupDialogTest()
    {
        // The baza_2 option points at the druga/ subfolder of the temp dir, which gives the
        // program a second data folder next to baza.
        dir.write("opcje.ini", crlf({"[opcje]", ("baza_2=" + dir.path().toStdString() + "druga/").c_str()}));
        dir.write("baza/1.wps", crlf({"<$@$>nazwisko</$@$>Anna", "<$@$>grupa</$@$>Dom", "<$@$>grupa</$@$>Praca"}));
        // Bartek's group line is stored as "&Praca"; the delete test expects this line removed
        // too, so it counts as Praca.
        dir.write("baza/2.wps", crlf({"<$@$>nazwisko</$@$>Bartek", "<$@$>grupa</$@$>&Praca"}));
        dir.write("druga/3.wps", crlf({"<$@$>nazwisko</$@$>Ewa", "<$@$>grupa</$@$>Praca"}));
        start::StartSetup setup;
        setup.programDir = dir.path();
        setup.workingDir = dir.path();
        // The main window is built first because the dialog takes its state and the window itself;
        // the members are declared in this order, so dialog is destroyed before main.
        main = std::make_unique<start::TForm1>(setup);
        dialog = std::make_unique<TForm5>(main->State(), *main);
    }

    // The editor's groups: Dom marked, Praca not, and the pseudo-group "Wszystko".
    void fill() { dialog->FillGroups({{"Dom", true}, {"Praca", false}, {"Wszystko", false}}, "osoba"); }

    void clickRow(int row)
    {
        // Clicking the centre of the row's slot rectangle sends the click through the list's own
        // mouse handling, so it selects the row and swaps its mark the way a user's click would.
        const QPoint at =
            child<TFlatListBox>(*dialog, "FlatListBox1")->ItemSlots().at(std::size_t(row)).toQRect().center();
        click(*child<TFlatListBox>(*dialog, "FlatListBox1"), at);
    }

    // In these texts a marked row starts with "v" and four spaces, an unmarked one with five
    // spaces.
    QStringList items() const { return child<TFlatListBox>(*dialog, "FlatListBox1")->Items(); }

    QStringList filterMenu() const
    {
        QStringList captions;
        // A checked action gets an "x " prefix so that one list holds both captions and check
        // states; the separator shows as an empty caption.
        for (const QAction* a : main->GroupFilterActions())
            captions << (a->isChecked() ? "x " : "") + a->text();
        return captions;
    }

    // The temp folder is both the program folder and the working folder, and holds the baza, druga
    // and obce subfolders.
    TempDir dir;
    // The tests read prompter.shown for each message the dialog shows and fill prompter.answers
    // with the replies its questions get.
    FakePrompter prompter;
    ScriptedDialogRunner runner;
    std::unique_ptr<start::TForm1> main;
    std::unique_ptr<TForm5> dialog;
};

TEST_F(GroupDialogTest, ClicksMarkGroupsAndZHandsTheEditorItsNewMenu)
{
    runner.scripts << [this](QDialog&) {
        // Dom comes in marked and the others unmarked, each as given to ShowGroupDialog.
        EXPECT_EQ(items(), QStringList({"v    Dom", "     Praca", "     Wszystko"}));
        clickRow(0);
        clickRow(1);
        clickRow(2);
        // Each click swaps one mark, so Dom goes off and Praca and Wszystko come on.
        EXPECT_EQ(items(), QStringList({"     Dom", "v    Praca", "v    Wszystko"}));
        // The clicked row stays selected; clicking "Wszystko" again keeps its mark.
        EXPECT_TRUE(child<TFlatListBox>(*dialog, "FlatListBox1")->GetSelected(2));
        clickRow(2);
        EXPECT_EQ(items().at(2), "v    Wszystko");
        // FlatSpeedButton4 accepts the dialog and hands back the editor menu.
        child<TFlatSpeedButton>(*dialog, "FlatSpeedButton4")->Click();
    };
    const GroupDialogResult result =
        ShowGroupDialog(*dialog, {{"Dom", true}, {"Praca", false}, {"Wszystko", false}}, "osoba");

    EXPECT_TRUE(result.accepted);
    ASSERT_TRUE(result.editorMenu);
    // The expected menu has two fixed entries, a separator and Wszystko, then the listed rows in
    // order with Praca now checked, so seven entries.
    const QList<GroupMenuItem> expected = {
        {"Jednorazowe przypomnienie", false, false, false},
        {"Wykasowane", false, false, false},
        {"-", false, true, false},
        {"Wszystko", true, false, true},
        {"Dom", false, true, true},
        {"Praca", true, true, true},
        {"Wszystko", true, false, true},
    };
    EXPECT_EQ(*result.editorMenu, expected);
    // Accepting rewrites no file, so GroupsChanged stays false.
    EXPECT_FALSE(dialog->GroupsChanged());
}

TEST_F(GroupDialogTest, XAcceptsWithoutRebuildingAndTheCloseBoxCancels)
{
    runner.scripts << [this](QDialog&) {
        clickRow(1);
        // FlatSpeedButton2 accepts but gives no editor menu, even though a mark was changed just
        // before.
        child<TFlatSpeedButton>(*dialog, "FlatSpeedButton2")->Click();
    };
    const GroupDialogResult x = ShowGroupDialog(*dialog, {{"Dom", true}, {"Praca", false}}, "osoba");
    EXPECT_TRUE(x.accepted);
    EXPECT_FALSE(x.editorMenu);

    // A second run on the same dialog is ended by closing it, which counts as not accepted.
    runner.scripts << [](QDialog& d) { d.close(); };
    EXPECT_FALSE(ShowGroupDialog(*dialog, {{"Dom", true}}, "osoba").accepted);
}

TEST_F(GroupDialogTest, AddAppendsAMarkedGroupAndRefusesWhatCannotBeStored)
{
    fill();
    const QStringList before = items();
    // FlatSpeedButton3 adds the edit field's text as a group; with the field empty it adds
    // nothing.
    child<TFlatSpeedButton>(*dialog, "FlatSpeedButton3")->Click();
    EXPECT_EQ(items(), before) << "an empty name adds nothing";

    child<TFlatEdit>(*dialog, "FlatEdit1")->setText(QString::fromUtf8("Przyjaciele łódź"));
    child<TFlatSpeedButton>(*dialog, "FlatSpeedButton3")->Click();
    // The same name added twice gives two rows, each marked.
    child<TFlatSpeedButton>(*dialog, "FlatSpeedButton3")->Click();
    EXPECT_EQ(items().mid(3),
              QStringList({QString::fromUtf8("v    Przyjaciele łódź"), QString::fromUtf8("v    Przyjaciele łódź")}));
    // The group keeps the name converted by cp, while the list shows the Unicode text.
    EXPECT_EQ(dialog->Groups().last().name, cp("Przyjaciele łódź"));
    // Adding leaves the text in the edit field.
    EXPECT_EQ(child<TFlatEdit>(*dialog, "FlatEdit1")->text(), QString::fromUtf8("Przyjaciele łódź"));

    child<TFlatEdit>(*dialog, "FlatEdit1")->setText(QString::fromUtf8("Rodzina ✓"));
    // "✓" cannot be converted, so nothing is added and one message that is not a question names
    // the field's label and the character.
    child<TFlatSpeedButton>(*dialog, "FlatSpeedButton3")->Click();
    EXPECT_EQ(items().size(), 5);
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_FALSE(prompter.shown[0].question);
    EXPECT_EQ(prompter.shown[0].text, QString::fromUtf8("Pole „nazwa nowej grupy” zawiera znak „✓”, którego nie "
                                                        "można zapisać."));
    EXPECT_TRUE(dir.read("baza/1.wps").contains("Dom")) << "adding touches no file";
}

TEST_F(GroupDialogTest, DeleteAsksFirstAndThenRewritesTheFilesAndBothMenus)
{
    fill();
    dialog->FormShow();
    const QByteArray anna = dir.read("baza/1.wps");

    // "No" or "Cancel": nothing is deleted, but the main window is told that groups changed.
    clickRow(1);
    clickRow(1); // back to unmarked, still selected
    // Each answer other than Yes must leave the rows, the file and the editor menu as they were.
    for (const Prompter::Answer answer : {Prompter::Answer::No, Prompter::Answer::Cancel}) {
        prompter.shown.clear();
        dialog->FormShow(); // GroupsChanged false again
        prompter.answers = {answer};
        child<TFlatSpeedButton>(*dialog, "FlatSpeedButton1")->Click();
        ASSERT_EQ(prompter.shown.size(), 1);
        EXPECT_EQ(prompter.shown[0].box, FakePrompter::Box::YesNoCancel);
        EXPECT_EQ(prompter.shown[0].caption, "Zubo");
        // The question is shown without an owner window.
        EXPECT_EQ(prompter.shown[0].owner, nullptr);
        EXPECT_EQ(prompter.shown[0].text,
                  QString::fromUtf8("Czy na pewno wykasować grupę: Praca ? Wszystkie osoby powiązane z tą grupą "
                                    "stracą powiązanie."));
        // GroupsChanged becomes true even though the delete was declined.
        EXPECT_TRUE(dialog->GroupsChanged());
        EXPECT_EQ(items().size(), 3);
        EXPECT_EQ(dir.read("baza/1.wps"), anna);
        EXPECT_FALSE(dialog->EditorMenu());
    }

    prompter.answers = {Prompter::Answer::Yes};
    child<TFlatSpeedButton>(*dialog, "FlatSpeedButton1")->Click();
    // After Yes the selected row Praca is gone, and every Praca line is removed from all three
    // files, including Bartek's "&Praca" and Ewa's file in the second folder.
    EXPECT_EQ(items(), QStringList({"v    Dom", "     Wszystko"}));
    EXPECT_EQ(dir.read("baza/1.wps"), crlf({"<$@$>nazwisko</$@$>Anna", "<$@$>grupa</$@$>Dom"}));
    EXPECT_EQ(dir.read("baza/2.wps"), crlf({"<$@$>nazwisko</$@$>Bartek"}));
    EXPECT_EQ(dir.read("druga/3.wps"), crlf({"<$@$>nazwisko</$@$>Ewa"}));
    // The main window's filter menu is rebuilt without Praca, with Wszystko still checked.
    EXPECT_EQ(filterMenu(), QStringList({"Jednorazowe przypomnienie", "Wykasowane", "", "x Wszystko", "Dom"}));
    ASSERT_TRUE(dialog->EditorMenu());
    // Six entries are the seven from the first test less Praca, and Dom now sits at index 4.
    EXPECT_EQ(dialog->EditorMenu()->size(), 6);
    EXPECT_EQ(dialog->EditorMenu()->at(4), (GroupMenuItem{"Dom", true, true, true}));
}

TEST_F(GroupDialogTest, RenameKeepsTheMarkAndRewritesTheFilesWithoutAQuestion)
{
    fill();
    dialog->FormShow();
    clickRow(0); // Dom: unmarked
    clickRow(0); // marked again, selected
    child<TFlatEdit>(*dialog, "FlatEdit1")->setText(QStringLiteral("Rodzina"));
    // FlatSpeedButton5 renames the selected row to the edit field's text.
    child<TFlatSpeedButton>(*dialog, "FlatSpeedButton5")->Click();

    EXPECT_TRUE(prompter.shown.isEmpty());
    EXPECT_TRUE(dialog->GroupsChanged());
    EXPECT_EQ(items(), QStringList({"v    Rodzina", "     Praca", "     Wszystko"}));
    // Rodzina takes Dom's line in place, so the order of Anna's group lines is kept.
    EXPECT_EQ(dir.read("baza/1.wps"),
              crlf({"<$@$>nazwisko</$@$>Anna", "<$@$>grupa</$@$>Rodzina", "<$@$>grupa</$@$>Praca"}));
    EXPECT_EQ(filterMenu(),
              QStringList({"Jednorazowe przypomnienie", "Wykasowane", "", "x Wszystko", "Rodzina", "Praca"}));
    ASSERT_TRUE(dialog->EditorMenu());
    EXPECT_EQ(dialog->EditorMenu()->at(4), (GroupMenuItem{"Rodzina", true, true, true}));

    // An unmarked group stays unmarked.
    clickRow(1);
    clickRow(1); // unmarked again, selected
    child<TFlatEdit>(*dialog, "FlatEdit1")->setText(QStringLiteral("Firma"));
    child<TFlatSpeedButton>(*dialog, "FlatSpeedButton5")->Click();
    EXPECT_EQ(items().at(1), "     Firma");
}

// A click on a row both selects it and swaps its mark. The click that picks a group to rename it is
// no marking: the renamed group keeps the mark it had before. Further clicks on the picked row, and
// clicks on other rows, mark as ever.
TEST_F(GroupDialogTest, PickingAGroupToRenameItLeavesTheEntrysGroupsAsTheyWere)
{
    // Trace of {1, 0, 1}: Praca starts unmarked and the first click marks it. The click on Dom
    // unmarks Dom. The third click picks Praca anew and unmarks it. The rename then gives Nowa
    // back the mark it had before that pick, so Nowa is marked and Dom stays unmarked. In {0, 0,
    // 0} the later clicks hit the row already picked, so all three count and Nowa ends unmarked.
    const struct {
        const char* what;
        QList<int> clicks; // rows clicked in turn; the last one is renamed
        QStringList items; // after renaming to "Nowa"
        QByteArray anna;   // baza/1.wps, which holds Dom and Praca
    } cases[] = {
        {"marked group picked",
         {0},
         {"v    Nowa", "     Praca", "     Wszystko"},
         crlf({"<$@$>nazwisko</$@$>Anna", "<$@$>grupa</$@$>Nowa", "<$@$>grupa</$@$>Praca"})},
        {"unmarked group picked",
         {1},
         {"v    Dom", "     Nowa", "     Wszystko"},
         crlf({"<$@$>nazwisko</$@$>Anna", "<$@$>grupa</$@$>Dom", "<$@$>grupa</$@$>Nowa"})},
        {"picked, then unmarked and marked again",
         {0, 0, 0},
         {"     Nowa", "     Praca", "     Wszystko"},
         crlf({"<$@$>nazwisko</$@$>Anna", "<$@$>grupa</$@$>Nowa", "<$@$>grupa</$@$>Praca"})},
        {"another group marked before",
         {0, 1},
         {"     Dom", "     Nowa", "     Wszystko"},
         crlf({"<$@$>nazwisko</$@$>Anna", "<$@$>grupa</$@$>Dom", "<$@$>grupa</$@$>Nowa"})},
        {"picked again after another row",
         {1, 0, 1},
         {"     Dom", "v    Nowa", "     Wszystko"},
         crlf({"<$@$>nazwisko</$@$>Anna", "<$@$>grupa</$@$>Dom", "<$@$>grupa</$@$>Nowa"})},
    };
    // Anna's file is restored before each case so every rename starts from Dom and Praca; fill
    // resets the list and its marks.
    const QByteArray anna = dir.read("baza/1.wps");
    for (const auto& c : cases) {
        dir.write("baza/1.wps", anna);
        fill();
        dialog->FormShow();
        for (const int row : c.clicks)
            clickRow(row);
        child<TFlatEdit>(*dialog, "FlatEdit1")->setText(QStringLiteral("Nowa"));
        child<TFlatSpeedButton>(*dialog, "FlatSpeedButton5")->Click();
        EXPECT_EQ(items(), c.items) << c.what;
        EXPECT_EQ(dir.read("baza/1.wps"), c.anna) << c.what;
        ASSERT_TRUE(dialog->EditorMenu()) << c.what;
        // The editor gets the marks the list shows ("Wszystko" is always checked there).
        for (int row = 0; row < 2; ++row)
            EXPECT_EQ(dialog->EditorMenu()->at(4 + row).checked, items().at(row).startsWith(u'v')) << c.what;
    }

    // Once renamed, the row is picked anew by the next click.
    fill();
    clickRow(0);
    child<TFlatEdit>(*dialog, "FlatEdit1")->setText(QStringLiteral("Dom2"));
    child<TFlatSpeedButton>(*dialog, "FlatSpeedButton5")->Click();
    // Dom2 was renamed and is then clicked again, which picks it anew. Its swap is undone once
    // more, so Dom3 stays marked as Dom was.
    clickRow(0);
    child<TFlatEdit>(*dialog, "FlatEdit1")->setText(QStringLiteral("Dom3"));
    child<TFlatSpeedButton>(*dialog, "FlatSpeedButton5")->Click();
    EXPECT_EQ(items().at(0), "v    Dom3");
}

TEST_F(GroupDialogTest, ProtectedGroupsNoSelectionAndAnEmptyNameChangeNothing)
{
    // "&Wszystko" and "Jednorazowe przypomnienie" are the protected rows here; the list shows
    // Wszystko without the ampersand.
    dialog->FillGroups({{"Dom", true}, {"&Wszystko", false}, {"Jednorazowe przypomnienie", false}}, "osoba");
    dialog->FormShow();
    child<TFlatEdit>(*dialog, "FlatEdit1")->setText(QStringLiteral("Nowa"));
    const auto tryAll = [this] {
        child<TFlatSpeedButton>(*dialog, "FlatSpeedButton1")->Click();
        child<TFlatSpeedButton>(*dialog, "FlatSpeedButton5")->Click();
    };

    // Neither delete nor rename acts with no row selected, with a protected row selected, or with
    // an empty name; no question is asked.
    tryAll(); // nothing selected
    clickRow(1);
    tryAll();
    clickRow(2);
    tryAll();
    clickRow(0); // unmarks Dom and selects it
    child<TFlatEdit>(*dialog, "FlatEdit1")->clear();
    child<TFlatSpeedButton>(*dialog, "FlatSpeedButton5")->Click();

    EXPECT_TRUE(prompter.shown.isEmpty());
    // Since nothing was rewritten, GroupsChanged stays false and there is no editor menu.
    EXPECT_FALSE(dialog->GroupsChanged());
    EXPECT_EQ(items(), QStringList({"     Dom", "v    Wszystko", "     Jednorazowe przypomnienie"}));
    EXPECT_FALSE(dialog->EditorMenu());
}

TEST_F(GroupDialogTest, AFileThatCannotBeRewrittenIsNamedAndTheOthersAreDone)
{
    // Writes to baza/2.wps go through this writer and fail; the other files are still written.
    const FileWriterFailingFor writer({dir.file("baza/2.wps")});
    main->State().writer = &writer;
    fill();
    clickRow(1);
    child<TFlatEdit>(*dialog, "FlatEdit1")->setText(QStringLiteral("Biuro"));
    child<TFlatSpeedButton>(*dialog, "FlatSpeedButton5")->Click();

    // One message that is not a question names the file that could not be written.
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_FALSE(prompter.shown[0].question);
    EXPECT_EQ(prompter.shown[0].text, QString::fromUtf8("Błąd pliku [id:%1 err: 2] nie można zapisać całego pliku na "
                                                        "dysku (kod błędu systemu: 5)")
                                          .arg(dir.file("baza/2.wps")));
    // The failed file keeps "&Praca", while Ewa's file in the second folder gets Biuro.
    EXPECT_EQ(dir.read("baza/2.wps"), crlf({"<$@$>nazwisko</$@$>Bartek", "<$@$>grupa</$@$>&Praca"}));
    EXPECT_EQ(dir.read("druga/3.wps"), crlf({"<$@$>nazwisko</$@$>Ewa", "<$@$>grupa</$@$>Biuro"}));
}

// A link in a data folder that leads out of them (an unpacked archive) is never written through: the
// rename leaves the file it points to and names the link.
TEST_F(GroupDialogTest, ALinkLeadingOutOfTheDataFoldersIsLeftAndNamed)
{
    const QByteArray outside = crlf({"<$@$>nazwisko</$@$>Obcy", "<$@$>grupa</$@$>Praca"});
    // baza/4.wps is a symbolic link to obce/keep.wps, which lies outside both data folders;
    // dir.write returns the written file's path, which serves as the link target.
    ASSERT_TRUE(QFile::link(dir.write("obce/keep.wps", outside), dir.file("baza/4.wps")));
    fill();
    clickRow(1);
    child<TFlatEdit>(*dialog, "FlatEdit1")->setText(QStringLiteral("Biuro"));
    child<TFlatSpeedButton>(*dialog, "FlatSpeedButton5")->Click();

    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_FALSE(prompter.shown[0].question);
    // The message gives a heading line and then the link's own path, not its target.
    EXPECT_EQ(prompter.shown[0].text,
              QString::fromUtf8("Pominięto dowiązania do plików spoza baz danych:\n") + dir.file("baza/4.wps"));
    EXPECT_EQ(dir.read("obce/keep.wps"), outside);
    EXPECT_EQ(dir.read("druga/3.wps"), crlf({"<$@$>nazwisko</$@$>Ewa", "<$@$>grupa</$@$>Biuro"}));
}

TEST_F(GroupDialogTest, TakesTheSchemeOnShowExceptTheRenameButton)
{
    // The colours are set on the main window's state before show, so the dialog must read them
    // when shown.
    ColorScheme& s = main->State().colors;
    s.tlo_tlo = 0x203040;
    s.tlo_napisy = 0xE0E0E0;
    s.paski_tlo = 0x00FF00;
    s.guziki_tlo = 0x0000FF;
    s.ComboBox_tlo = 0xFFFF00;
    s.ComboBox_tlo_strzalki = 0x00FFFF;
    fill();
    dialog->show();
    const QImage image = snapshot(*dialog);
    const struct {
        const char* what;
        QPoint at;
        TColor expected;
    } pixels[] = {
        {"window", {190, 150}, s.tlo_tlo},          {"bar", {175, 150}, s.paski_tlo},
        {"delete button", {173, 42}, s.guziki_tlo}, {"close button", {173, 210}, s.guziki_tlo},
        {"list row", {100, 60}, s.ComboBox_tlo},    {"list band", {30, 12}, s.ComboBox_tlo_strzalki},
    };
    // Fixed points in the snapshot are each expected to show one scheme colour.
    for (const auto& p : pixels)
        EXPECT_EQ(Hex{pixel(image, p.at.x(), p.at.y())}, Hex{p.expected}) << p.what;
    // The rename button at this point is expected not to take the button colour.
    EXPECT_NE(Hex{pixel(image, 173, 66)}, Hex{s.guziki_tlo}) << "rename button";
    EXPECT_EQ(Hex{FontColor(child<TFlatListBox>(*dialog, "FlatListBox1"))}, Hex{s.ComboBox_tekst1});
    EXPECT_EQ(child<TFlatEdit>(*dialog, "FlatEdit1")->ColorFlat(), s.ComboBox_tlo);
    // Showing the dialog also places it at this fixed position.
    EXPECT_EQ(dialog->pos(), QPoint(288, 194));
}

TEST_F(GroupDialogTest, LanguageTextsReachCaptionsAndHints)
{
    // Built-in texts first.
    EXPECT_EQ(dialog->windowTitle(), QString::fromUtf8("zarządzanie grupami"));
    EXPECT_EQ(child<QLabel>(*dialog, "Label1")->text(), "nazwa nowej grupy");
    EXPECT_EQ(child<TFlatSpeedButton>(*dialog, "FlatSpeedButton1")->Caption(), "K");
    EXPECT_EQ(child<TFlatSpeedButton>(*dialog, "FlatSpeedButton4")->toolTip(),
              QString::fromUtf8("Przypisz wybraną osobę do zaznaczonych grup"));

    TextTargets texts;
    dialog->RegisterTexts(texts);
    // Setting each id to "t" plus the id shows which widget each id reaches: 19 the label, 20 the
    // title, 63 to 66 the captions of buttons 1 to 4, and 73 to 76 their hints.
    for (int id : {19, 20, 63, 64, 65, 66, 73, 74, 75, 76})
        texts.apply(id, QStringLiteral("t%1").arg(id));
    EXPECT_EQ(child<QLabel>(*dialog, "Label1")->text(), "t19");
    EXPECT_EQ(dialog->windowTitle(), "t20");
    const TFlatSpeedButton* numbered[] = {
        child<TFlatSpeedButton>(*dialog, "FlatSpeedButton1"), child<TFlatSpeedButton>(*dialog, "FlatSpeedButton2"),
        child<TFlatSpeedButton>(*dialog, "FlatSpeedButton3"), child<TFlatSpeedButton>(*dialog, "FlatSpeedButton4")};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(numbered[i]->Caption(), QStringLiteral("t%1").arg(63 + i));
        EXPECT_EQ(numbered[i]->toolTip(), QStringLiteral("t%1").arg(73 + i));
    }
    // None of the ids reach FlatSpeedButton5, so it keeps its built-in caption.
    EXPECT_EQ(child<TFlatSpeedButton>(*dialog, "FlatSpeedButton5")->Caption(), "N");
}

} // namespace
