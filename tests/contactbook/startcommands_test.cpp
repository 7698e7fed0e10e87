/*
 * Drives the contact book's main window, TForm1, through its commands, with a temporary program
 * folder standing in for the real one. The commands covered are mail and copy on the address list,
 * the tax-number panel, moving entries to and from the bin, favourites, showing and reading phone
 * numbers, the button wave timer and the backup copy. Each test writes entry files with write()
 * and builds the form with startWith(). It then fires buttons, menu actions and list releases that
 * it finds by object name through child(). It checks the files on disk and what the fixture's
 * prompter, clipboard, link opener and sound player recorded. A click made before a test fills
 * prompter.answers counts as declined, as the tests' own notes mark.
 */
#include "start.h"

#include "TFlatEditUnit.h"
#include "TFlatListBoxUnit.h"
#include "TFlatSpeedButtonUnit.h"
#include "ZuboComboBox.h"
#include "bitmaps.h"
#include "children.h"
#include "codec1250.h"
#include "fakes.h"
#include "messages.h"
#include "phonereading.h"
#include "picture.h"
#include "programfixture.h"
#include "support.h"
#include "windowparts.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QImage>
#include <QLabel>
#include <QMap>
#include <QMenu>
#include <QMouseEvent>
#include <QTimer>

#include <gtest/gtest.h>

namespace {

using start::StartSetup;
using start::TForm1;

// A program folder in a temporary folder with the doubles of every outside effect the commands
// reach: message boxes, links, the clipboard, sound, removable drives and the clock.
class CommandsTest : public ::testing::Test {
protected:
    // Joins the lines with CRLF through crlf() and writes them under the temporary folder. The
    // returned string is used as the file's full path: tests put it into favourites files and
    // compare it with Shown().path.
    QString write(const QString& name, std::initializer_list<const char*> lines)
    {
        return dir.write(name, crlf(lines));
    }

    // Every form starts in the temporary folder with the fixture's clock, so bin and moved-aside
    // names come from that clock. A null writer or remover is passed on as null. Arguments become
    // the command line; one test passes an entry's path there to have it shown at start.
    std::unique_ptr<TForm1> startWith(const FileWriter* writer = nullptr, const FileRemover* remover = nullptr,
                                      const QStringList& arguments = {})
    {
        StartSetup s;
        s.programDir = dir.path();
        s.arguments = arguments;
        s.workingDir = dir.path();
        // The locale is fixed so that results do not depend on the machine running the tests.
        s.locale = QLocale(QLocale::Polish, QLocale::Poland);
        s.clock = &clock;
        s.writer = writer;
        s.remover = remover;
        return std::make_unique<TForm1>(s);
    }

    // Reads the texts of PopupMenu6's actions in menu order, which tests compare with the order of
    // paths in ulubione.sps. A favourite whose entry is not in the chooser comes back as an empty
    // text.
    static QStringList favouriteItems(const TForm1& form)
    {
        QStringList items;
        for (const QAction* a : child<QMenu>(form, "PopupMenu6")->actions())
            items << a->text();
        return items;
    }

    // Emits OnChange after setting the index, so the form shows the chosen person just as after a
    // user's choice. Every person switch in these tests goes through this pair.
    static void choose(TForm1& form, int index)
    {
        child<TZuboComboBox>(form, "ZuboComboBox1")->setCurrentIndex(index);
        emit child<TZuboComboBox>(form, "ZuboComboBox1")->OnChange();
    }

    // A row of -1 leaves the selection as it is and only sends the release. The release point
    // (5,5) is the same for every row, so the row acted on comes only from the selection.
    static void clickRow(TFlatListBox* list, int row, Qt::MouseButton button = Qt::LeftButton)
    {
        if (row >= 0)
            list->SetSelected(row, true);
        emit list->OnMouseUp(button, Qt::NoModifier, 5, 5);
    }

    // Only a release event is sent, at local point (10,10). The number panels react to the
    // release, as the hiding checks below show.
    static void leftClick(QWidget* w)
    {
        QMouseEvent release(QEvent::MouseButtonRelease, QPointF(10, 10), w->mapToGlobal(QPointF(10, 10)),
                            Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
        QApplication::sendEvent(w, &release);
    }

    // The first phone of the shown person on the panel, by a double click on its row.
    void showFirstPhone(TForm1& form)
    {
        // The two releases on row 0 are 10 ms apart, well inside the 700 ms window that the
        // phone-list test measures, so the second one opens Panel1.
        form.show();
        clickRow(child<TFlatListBox>(form, "FlatListBox3"), 0);
        clock.advance(10);
        clickRow(child<TFlatListBox>(form, "FlatListBox3"), 0);
        // An ASSERT inside a helper returns only from the helper, so a failure here does not stop
        // the calling test by itself.
        ASSERT_TRUE(child<QLabel>(form, "Panel1")->isVisible());
    }

    // QList::value gives a default item for an index past the end, so asking for a message that
    // was never shown yields empty text rather than a crash.
    QString shownText(int i) const { return prompter.shown.value(i).text; }

    // The temporary program folder; data entries live in its "baza" subfolder, and paths compared
    // in tests come from dir.file().
    TempDir dir;
    // Tests move this clock forward with advance() to time the phone-list releases, and set its
    // time with setTime() to fix the names of moved-aside files.
    FixedClock clock{QDate(2026, 12, 8), 100000};
    // Records every message box as text, caption, kind and whether it asks a question, and answers
    // from the answers list that tests set before a click.
    FakePrompter prompter;
    RecordingLinkOpener links;
    RecordingClipboard clipboard;
    RecordingSoundPlayer sounds;
    // Tests fill roots with drive letters mapped to folders, which the backup command sees as
    // removable media.
    FakeRemovableDrives drives;
};

// Two addresses are stored; the second holds '?' and '=' so that its encoding in the mailto link
// can be checked.
TEST_F(CommandsTest, MailGoesToTheLastSelectedAddressAndCopyTakesTheFirst)
{
    write("baza/1.wps", {"<$@$>nazwisko</$@$>Anna", "<$@$>mail</$@$>a@x.pl", "<$@$>mail</$@$>b@y.pl?body=x"});
    const auto form = startWith();
    TFlatListBox* mails = child<TFlatListBox>(*form, "FlatListBox2");
    ASSERT_EQ(mails->Items().size(), 2);

    // FlatSpeedButton1 opens a mail link. With no row selected it must open nothing.
    child<TFlatSpeedButton>(*form, "FlatSpeedButton1")->Click(); // nothing selected: nothing opened
    EXPECT_TRUE(links.opened.isEmpty());
    // A release on no row updates the copy action, which stays disabled while nothing is selected.
    clickRow(mails, -1);
    EXPECT_FALSE(child<QAction>(*form, "Kopiuj1")->isEnabled());
    child<QAction>(*form, "Kopiuj1")->trigger();
    EXPECT_TRUE(clipboard.texts.isEmpty());

    // Multi-select is switched on so that the right-button release on row 1 adds to row 0 instead
    // of replacing it.
    mails->SetMultiSelect(true);
    clickRow(mails, 0);
    clickRow(mails, 1, Qt::RightButton);
    EXPECT_TRUE(child<QAction>(*form, "Kopiuj1")->isEnabled());
    child<TFlatSpeedButton>(*form, "FlatSpeedButton1")->Click();
    EXPECT_EQ(links.opened, QStringList({"mailto:b@y.pl%3Fbody%3Dx"}));
    child<QAction>(*form, "Kopiuj1")->trigger();
    // Copy takes the first selected row, not the last one that the mail used.
    EXPECT_EQ(clipboard.texts, QStringList({"a@x.pl"}));
    mails->SetSelected(0, false);
    mails->SetSelected(1, false);
    clickRow(mails, -1);
    // After both rows are deselected, a release on no row disables the copy action again.
    EXPECT_FALSE(child<QAction>(*form, "Kopiuj1")->isEnabled());
}

TEST_F(CommandsTest, NipAndRegonFillTheirPanelWhichAClickOrAnotherPersonHides)
{
    // The second person has neither number, so showing that person must leave Panel2 hidden.
    write("baza/1.wps", {"<$@$>nazwisko</$@$>A Firma", "<$@$>NIP</$@$>123-456-78-90", "<$@$>regon</$@$>012345678"});
    write("baza/2.wps", {"<$@$>nazwisko</$@$>B Osoba"});
    const auto form = startWith();
    form->show();
    ASSERT_EQ(form->Shown().record.NIP, "123-456-78-90");
    // FlatSpeedButton18 puts the NIP field on Panel2 and FlatSpeedButton19 replaces it with the
    // regon field. Kopiuj2 copies whichever text the panel holds.
    child<TFlatSpeedButton>(*form, "FlatSpeedButton18")->Click();
    EXPECT_TRUE(child<QLabel>(*form, "Panel2")->isVisible());
    EXPECT_EQ(child<QLabel>(*form, "Panel2")->text(), "123-456-78-90");
    child<TFlatSpeedButton>(*form, "FlatSpeedButton19")->Click();
    EXPECT_EQ(child<QLabel>(*form, "Panel2")->text(), "012345678");
    child<QAction>(*form, "Kopiuj2")->trigger();
    EXPECT_EQ(clipboard.texts, QStringList({"012345678"}));
    leftClick(child<QLabel>(*form, "Panel2"));
    EXPECT_FALSE(child<QLabel>(*form, "Panel2")->isVisible());

    // Another person's view never shows this person's number.
    child<TFlatSpeedButton>(*form, "FlatSpeedButton18")->Click();
    ASSERT_TRUE(child<QLabel>(*form, "Panel2")->isVisible());
    // Switching to the second person must hide the panel that still holds the first person's NIP.
    choose(*form, 1);
    EXPECT_FALSE(child<QLabel>(*form, "Panel2")->isVisible());
}

TEST_F(CommandsTest, DeletingMovesAPersonToTheBinAndShowsTheFirstOfTheRefreshedList)
{
    write("baza/1.wps", {"<$@$>nazwisko</$@$>A Pierwsza", "<$@$>ulica</$@$>Pierwsza"});
    const QString second = write("baza/2.wps", {"<$@$>nazwisko</$@$>B Druga", "<$@$>zdjecie</$@$>2.bmp"});
    QImage photo(4, 4, QImage::Format_RGB32);
    photo.fill(Qt::red);
    // A real 4x4 BMP is saved under the name that the zdjecie field of 2.wps refers to.
    ASSERT_TRUE(photo.save(dir.file("baza/2.bmp"), "BMP"));
    // The second person is a favourite, so that the check at the end can show the deletion leaves
    // ulubione.sps alone.
    dir.write("baza/ulubione.sps", second.toUtf8() + "\r\n");
    const auto form = startWith();
    choose(*form, 1);

    // FlatSpeedButton2 deletes the shown person. Declined here: the question names the person
    // under the caption "Zubo", and the entry stays.
    child<TFlatSpeedButton>(*form, "FlatSpeedButton2")->Click(); // answered No
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(shownText(0), "Czy na pewno wykasować bieżącą osobę?: B Druga");
    EXPECT_EQ(prompter.shown[0].caption, "Zubo");
    EXPECT_TRUE(dir.exists("baza/2.wps"));

    prompter.answers = {Prompter::Answer::Yes};
    child<TFlatSpeedButton>(*form, "FlatSpeedButton2")->Click();
    // Deleting renames 2.wps to 2.wpb in the same folder. The photo stays beside it, so the entry
    // can be restored complete.
    EXPECT_FALSE(dir.exists("baza/2.wps"));
    EXPECT_TRUE(dir.exists("baza/2.wpb"));
    EXPECT_TRUE(dir.exists("baza/2.bmp")); // restored with the person
    EXPECT_EQ(listedNames(*form), QStringList({"A Pierwsza"}));
    // The refreshed list no longer holds the deleted person, so its first entry is selected and
    // shown, as FlatEdit4's street field "Pierwsza" confirms.
    EXPECT_EQ(child<TZuboComboBox>(*form, "ZuboComboBox1")->currentIndex(), 0);
    EXPECT_EQ(child<TFlatEdit>(*form, "FlatEdit4")->text(), "Pierwsza");
    EXPECT_EQ(dir.read("baza/ulubione.sps"), second.toUtf8() + "\r\n"); // favourites are not touched
}

TEST_F(CommandsTest, DeletingBesideAnOlderBinEntryKeepsBothInTheBinOrReportsWhyNot)
{
    write("baza/1.wps", {"<$@$>nazwisko</$@$>A Nowa"});
    // An older bin entry already holds the name 1.wpb, so the new deletion cannot simply take that
    // name.
    write("baza/1.wpb", {"<$@$>nazwisko</$@$>B Stara", "<$@$>zdjecie</$@$>1.bmp"});
    dir.write("baza/1.bmp", "photo");
    // Fixes the clock's time at 9:05:07. That time gives the "_957" ending of the moved-aside name
    // expected below: hours, minutes and seconds are written without padding.
    clock.setTime(QTime(9, 5, 7));
    // With a writer that fails, the move aside fails. The second message names the bin file that
    // could not be moved, and both the person file and the list stay unchanged.
    const FailingFileWriter fullDisk(0);
    const auto failing = startWith(&fullDisk);
    prompter.answers = {Prompter::Answer::Yes};
    child<TFlatSpeedButton>(*failing, "FlatSpeedButton2")->Click();
    ASSERT_EQ(prompter.shown.size(), 2);
    EXPECT_TRUE(shownText(1).startsWith("Błąd pliku [id:" + dir.file("baza/1.wpb")));
    EXPECT_TRUE(dir.exists("baza/1.wps"));
    EXPECT_EQ(listedNames(*failing), QStringList({"A Nowa"}));

    // A second form with the normal writer: this time the deletion goes through.
    const auto form = startWith();
    prompter.answers = {Prompter::Answer::Yes};
    child<TFlatSpeedButton>(*form, "FlatSpeedButton2")->Click();
    // Triggering the "Wykasowane" filter adds bin entries to the chooser alongside the current
    // ones.
    for (QAction* a : form->GroupFilterActions()) {
        if (a->text() == "Wykasowane")
            a->trigger();
    }
    EXPECT_EQ(listedNames(*form), QStringList({"A Nowa", "B Stara"}));
    // The older bin entry was moved aside to the clock-built name and the newly deleted person
    // took 1.wpb, so both deleted people stay in the bin.
    EXPECT_EQ(child<TZuboComboBox>(*form, "ZuboComboBox1")->Items(),
              QStringList({dir.file("baza/1.wpb"), dir.file("baza/2026128_957.wpb")}));
}

// Another program changed the shown entry after it was shown, or keeps changing its folder: "K" and
// "P" change nothing and say why.
TEST_F(CommandsTest, DeleteAndRestoreOfAnEntryChangedSinceItWasShownOrOfABusyFolderChangeNothing)
{
    // what labels the case in failure output; file is the entry shown; button is the command
    // clicked; busy makes the folder locker report the folder as busy; message is the expected
    // failure text.
    struct Case {
        const char* what;
        const char* file;
        const char* button;
        bool busy;
        QString message;
    };
    const Case cases[] = {
        {"deleted, changed meanwhile", "baza/1.wps", "FlatSpeedButton2", false,
         failureMessage(initialMessages(), {FileProblem::ChangedMeanwhile, dir.file("baza/1.wps"), 0})},
        {"restored, changed meanwhile", "baza/1.wpb", "FlatSpeedButton11", false,
         failureMessage(initialMessages(), {FileProblem::ChangedMeanwhile, dir.file("baza/1.wpb"), 0})},
        {"deleted, busy folder", "baza/1.wps", "FlatSpeedButton2", true,
         failureMessage(initialMessages(), {FileProblem::FolderBusy, dir.file("baza/1.wps"), 0})},
    };
    // The cases share one temporary folder, so each one first empties "baza" to leave its single
    // entry alone there.
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        for (const QString& name : QDir(dir.file("baza")).entryList(QDir::Files))
            QFile::remove(dir.file("baza/" + name));
        write(c.file, {"<$@$>nazwisko</$@$>A Widziana"});
        RecordingFolderLocker busy;
        busy.busy = true;
        // A setup of its own, so that the folder locker can be passed in for the busy case only.
        StartSetup s;
        s.programDir = dir.path();
        s.workingDir = dir.path();
        s.clock = &clock;
        if (c.busy)
            s.locker = &busy;
        TForm1 form(s);
        form.ShowPerson(dir.file(c.file));
        ASSERT_EQ(form.Shown().path, dir.file(c.file));
        // In the busy case the same bytes are written back, so only the lock can stop the command.
        // The other cases write new content, so the entry differs from what was shown.
        const QByteArray now = c.busy ? dir.read(c.file) : crlf({"<$@$>nazwisko</$@$>B Zmieniona"});
        dir.write(c.file, now);
        prompter.shown.clear();
        prompter.answers = {Prompter::Answer::Yes};
        child<TFlatSpeedButton>(form, c.button)->Click();
        // Two messages: the confirmation question, then the failure, which must name the problem
        // and the entry's path.
        ASSERT_EQ(prompter.shown.size(), 2);
        EXPECT_EQ(shownText(1), c.message);
        // No bin copy and no moved-aside copy may appear, and the entry keeps the bytes written
        // just before the click.
        EXPECT_EQ(QDir(dir.file("baza")).entryList(QDir::Files), QStringList({QFileInfo(c.file).fileName()}));
        EXPECT_EQ(dir.read(c.file), now);
    }
}

TEST_F(CommandsTest, DeletingTheLastEntryLeavesTheViewCleared)
{
    // A .wpj entry with a photo, and the only entry in the folder.
    write("baza/1.wpj", {"<$@$>nazwisko</$@$>Rocznica", "<$@$>zdjecie</$@$>1.bmp", "<$@$>ulica</$@$>Polna"});
    QImage photo(10, 10, QImage::Format_RGB32);
    photo.fill(Qt::red);
    ASSERT_TRUE(photo.save(dir.file("baza/1.bmp")));
    const auto form = startWith();
    // One-off reminders are not listed at start; the filter lists them.
    for (QAction* a : form->GroupFilterActions()) {
        if (a->text() == "Jednorazowe przypomnienie")
            a->trigger();
    }
    ASSERT_EQ(listedNames(*form), QStringList({"Rocznica"}));
    ASSERT_TRUE(form->Shown().hasPhoto);
    prompter.answers = {Prompter::Answer::Yes};
    child<TFlatSpeedButton>(*form, "FlatSpeedButton2")->Click();
    EXPECT_FALSE(dir.exists("baza/1.wpj"));
    // Unlike the .wps entry in the earlier deletion test, whose photo stayed for a later restore,
    // here both the .wpj file and its photo are gone.
    EXPECT_FALSE(dir.exists("baza/1.bmp"));
    // With no entry left, the chooser is empty and the view is cleared: no street text, no photo
    // flag, and Image1 back to the LOGO bitmap resource.
    EXPECT_EQ(child<TZuboComboBox>(*form, "ZuboComboBox1")->count(), 0);
    EXPECT_EQ(child<TFlatEdit>(*form, "FlatEdit4")->text(), "");
    EXPECT_FALSE(form->Shown().hasPhoto);
    EXPECT_EQ(child<TImage>(*form, "Image1")->Picture(), bitmapResource(u"LOGO"));
}

TEST_F(CommandsTest, RestoringBringsTheBinEntryBackAndShowsIt)
{
    write("baza/1.wps", {"<$@$>nazwisko</$@$>A Obecna"});
    write("baza/2.wpb", {"<$@$>nazwisko</$@$>B Wykasowana", "<$@$>ulica</$@$>Kosz"});
    write("baza/3.wpb", {"<$@$>ulica</$@$>Bez nazwiska"});
    const auto form = startWith();
    for (QAction* a : form->GroupFilterActions()) {
        if (a->text() == "Wykasowane")
            a->trigger();
    }
    ASSERT_EQ(listedNames(*form), QStringList({"???", "A Obecna", "B Wykasowana"}));
    choose(*form, 0);
    child<TFlatSpeedButton>(*form, "FlatSpeedButton11")->Click(); // answered No
    EXPECT_EQ(shownText(0), "Czy przywrócić tę osobę?: ???");

    choose(*form, 2);
    // The restore button is visible only while the shown entry is a bin entry; after the restore
    // it is hidden again.
    EXPECT_FALSE(child<TFlatSpeedButton>(*form, "FlatSpeedButton11")->isHidden());
    prompter.answers = {Prompter::Answer::Yes};
    child<TFlatSpeedButton>(*form, "FlatSpeedButton11")->Click();
    EXPECT_TRUE(dir.exists("baza/2.wps"));
    EXPECT_FALSE(dir.exists("baza/2.wpb"));
    // The refreshed list has all persons again; the restored one is selected and shown.
    EXPECT_EQ(listedNames(*form), QStringList({"A Obecna", "B Wykasowana"}));
    // The refreshed list has no bin entries, so "B Wykasowana" moves to index 1 and is shown there
    // with its street "Kosz".
    EXPECT_EQ(child<TZuboComboBox>(*form, "ZuboComboBox1")->currentIndex(), 1);
    EXPECT_EQ(child<TFlatEdit>(*form, "FlatEdit4")->text(), "Kosz");
    EXPECT_TRUE(child<TFlatSpeedButton>(*form, "FlatSpeedButton11")->isHidden());
    // Only the declined question and the accepted one were shown; a successful restore adds no
    // message.
    EXPECT_EQ(prompter.shown.size(), 2);
}

// The restored entry is the one selected, found by its path letter for letter: a second data folder
// whose name differs from the default one only in case holds another person of the same file name.
TEST_F(CommandsTest, TheRestoredEntryIsSelectedByItsExactPath)
{
    // A second data folder, "Baza", is set in opcje.ini. It differs from the default "baza" only
    // in letter case.
    write("opcje.ini", {"[opcje]", ("baza_2=" + dir.file("Baza").toStdString()).c_str()});
    write("Baza/1.wps", {"<$@$>nazwisko</$@$>Adam Inny"});
    write("baza/1.wpb", {"<$@$>nazwisko</$@$>Zenon Wykasowany", "<$@$>ulica</$@$>Kosz"});
    const auto form = startWith();
    for (QAction* a : form->GroupFilterActions()) {
        if (a->text() == "Wykasowane")
            a->trigger();
    }
    ASSERT_EQ(listedNames(*form), QStringList({"Adam Inny", "Zenon Wykasowany"}));
    choose(*form, 1);
    prompter.answers = {Prompter::Answer::Yes};
    child<TFlatSpeedButton>(*form, "FlatSpeedButton11")->Click();
    // The bin entry comes back as baza/1.wps, while Baza/1.wps keeps its own person untouched.
    ASSERT_TRUE(dir.exists("baza/1.wps"));
    EXPECT_EQ(dir.read("Baza/1.wps"), crlf({"<$@$>nazwisko</$@$>Adam Inny"}));
    const auto* chooser = child<TZuboComboBox>(*form, "ZuboComboBox1");
    // The chooser's selection must be the restored path exactly, not the other folder's 1.wps.
    EXPECT_EQ(chooser->itemText(chooser->currentIndex()), dir.file("baza/1.wps"));
    EXPECT_EQ(child<TFlatEdit>(*form, "FlatEdit4")->text(), "Kosz");
}

TEST_F(CommandsTest, RestoringOverAPersonOfTheSameNameKeepsBothAndAFailedRestoreIsReported)
{
    write("baza/1.wps", {"<$@$>nazwisko</$@$>A Nowa"});
    write("baza/1.wpb", {"<$@$>nazwisko</$@$>B Stara"});
    // Sets the clock's time to 9:05:07, so the file moved aside in the first restore is named
    // 2026128_957.wps.
    clock.setTime(QTime(9, 5, 7));
    const auto form = startWith();
    // Switches the bin filter on only when it is off, so that a second call does not switch it
    // back off. It then selects 1.wpb and confirms the restore. An ASSERT inside the lambda
    // returns only from the lambda.
    const auto restoreSelected = [&] {
        for (QAction* a : form->GroupFilterActions()) {
            if (a->text() == "Wykasowane" && !a->isChecked())
                a->trigger();
        }
        const int bin = int(child<TZuboComboBox>(*form, "ZuboComboBox1")->Items().indexOf(dir.file("baza/1.wpb")));
        ASSERT_GE(bin, 0);
        choose(*form, bin);
        prompter.answers = {Prompter::Answer::Yes};
        child<TFlatSpeedButton>(*form, "FlatSpeedButton11")->Click();
    };
    restoreSelected();
    // The bin entry takes the name 1.wps, and the person who held that name is moved aside to the
    // clock-built name instead of being overwritten.
    EXPECT_EQ(dir.read("baza/1.wps"), crlf({"<$@$>nazwisko</$@$>B Stara"}));
    EXPECT_EQ(dir.read("baza/2026128_957.wps"), crlf({"<$@$>nazwisko</$@$>A Nowa"}));
    EXPECT_EQ(cp1250::toUnicode(form->Shown().record.nazwisko), "B Stara");

    // Deleted again and restored within the same second: the name to move aside to is taken.
    choose(*form, int(child<TZuboComboBox>(*form, "ZuboComboBox1")->Items().indexOf(dir.file("baza/1.wps"))));
    prompter.answers = {Prompter::Answer::Yes};
    child<TFlatSpeedButton>(*form, "FlatSpeedButton2")->Click();
    // A new person takes 1.wps, so the next restore has to move it aside again. The clock has not
    // moved, so the name it would move to already exists.
    write("baza/1.wps", {"<$@$>nazwisko</$@$>C Najnowsza"});
    prompter.shown.clear();
    restoreSelected();
    ASSERT_EQ(prompter.shown.size(), 2);
    // The message names the person file that could not be moved aside.
    EXPECT_TRUE(shownText(1).startsWith("Błąd pliku [id:" + dir.file("baza/1.wps")));
    // The failed restore leaves the bin entry and the newest person exactly where they were.
    EXPECT_TRUE(dir.exists("baza/1.wpb"));
    EXPECT_EQ(dir.read("baza/1.wps"), crlf({"<$@$>nazwisko</$@$>C Najnowsza"}));
    // The person that kept the name is not shown as if it were the restored one: the bin entry is.
    EXPECT_EQ(cp1250::toUnicode(form->Shown().record.nazwisko), "B Stara");
    // The restore button stays visible because the shown entry is still the bin entry.
    EXPECT_FALSE(child<TFlatSpeedButton>(*form, "FlatSpeedButton11")->isHidden());
}

// A favourite outside the list is shown while the chooser still selects another person: "K" and "P"
// act on the entry shown and name it in their question.
TEST_F(CommandsTest, DeleteAndRestoreActOnTheShownEntryNotTheChoosersSelection)
{
    write("baza/1.wps", {"<$@$>nazwisko</$@$>A Pierwsza", "<$@$>ulica</$@$>a"});
    write("baza/2.wps", {"<$@$>nazwisko</$@$>B Druga", "<$@$>ulica</$@$>b"});
    const QString reminder = write("baza/3.wpj", {"<$@$>nazwisko</$@$>C Jednorazowa", "<$@$>ulica</$@$>c"});
    const QString binned = write("baza/4.wpb", {"<$@$>nazwisko</$@$>D Wykasowana", "<$@$>ulica</$@$>d"});
    // Two favourites that the chooser does not list at start: a one-off reminder and a bin entry.
    dir.write("baza/ulubione.sps", (reminder + "\r\n" + binned + "\r\n").toUtf8());
    const auto form = startWith();
    choose(*form, 1);

    // Picking the first favourite shows the reminder, whose street is "c", while the chooser stays
    // at index 1 on B Druga.
    child<QMenu>(*form, "PopupMenu6")->actions()[0]->trigger();
    ASSERT_EQ(child<TFlatEdit>(*form, "FlatEdit4")->text(), "c");
    ASSERT_EQ(child<TZuboComboBox>(*form, "ZuboComboBox1")->currentIndex(), 1);
    prompter.answers = {Prompter::Answer::Yes};
    child<TFlatSpeedButton>(*form, "FlatSpeedButton2")->Click();
    // The question names the shown reminder, and only its file goes to the bin; the chooser's B
    // Druga stays.
    EXPECT_EQ(shownText(0), "Czy na pewno wykasować bieżącą osobę?: C Jednorazowa");
    EXPECT_FALSE(dir.exists("baza/3.wpj"));
    EXPECT_TRUE(dir.exists("baza/2.wps"));
    EXPECT_EQ(listedNames(*form), QStringList({"A Pierwsza", "B Druga"}));
    EXPECT_EQ(child<TFlatEdit>(*form, "FlatEdit4")->text(), "a");

    choose(*form, 1);
    // After the reminder's deletion the favourites menu holds only the bin entry, so index 1 picks
    // it.
    child<QMenu>(*form, "PopupMenu6")->actions()[1]->trigger();
    ASSERT_EQ(child<TFlatEdit>(*form, "FlatEdit4")->text(), "d");
    ASSERT_FALSE(child<TFlatSpeedButton>(*form, "FlatSpeedButton11")->isHidden());
    prompter.answers = {Prompter::Answer::Yes};
    child<TFlatSpeedButton>(*form, "FlatSpeedButton11")->Click();
    EXPECT_EQ(shownText(1), "Czy przywrócić tę osobę?: D Wykasowana");
    EXPECT_TRUE(dir.exists("baza/4.wps"));
    EXPECT_FALSE(dir.exists("baza/4.wpb"));
    EXPECT_TRUE(dir.exists("baza/2.wps"));
    EXPECT_EQ(listedNames(*form), QStringList({"A Pierwsza", "B Druga", "D Wykasowana"}));
    // After the restore the refreshed list holds the restored person at index 2, and that person
    // stays shown.
    EXPECT_EQ(child<TZuboComboBox>(*form, "ZuboComboBox1")->currentIndex(), 2);
    EXPECT_EQ(child<TFlatEdit>(*form, "FlatEdit4")->text(), "d");

    // With nothing shown neither asks nor touches a file, whatever the chooser selects.
    form->ClearPersonView();
    ASSERT_GE(child<TZuboComboBox>(*form, "ZuboComboBox1")->currentIndex(), 0);
    child<TFlatSpeedButton>(*form, "FlatSpeedButton2")->Click();
    child<TFlatSpeedButton>(*form, "FlatSpeedButton11")->Click();
    EXPECT_EQ(prompter.shown.size(), 2);
    EXPECT_EQ(listedNames(*form), QStringList({"A Pierwsza", "B Druga", "D Wykasowana"}));
}

// A favourite or the command line may name an entry outside the data folders, also through a link
// in a data folder that leads out of them. It is shown, but "K" and "P" say why they cannot act on
// it, before any question, and change nothing: not the entry, not its photo.
TEST_F(CommandsTest, DeleteAndRestoreRefuseAnEntryOutsideTheDataFolders)
{
    write("baza/1.wps", {"<$@$>nazwisko</$@$>A Pierwsza", "<$@$>ulica</$@$>a"});
    const QString notes =
        write("obce/notes.wpj", {"<$@$>nazwisko</$@$>Obce", "<$@$>zdjecie</$@$>notes.bmp", "<$@$>ulica</$@$>n"});
    dir.write("obce/notes.bmp", "photo");
    const QString keep = write("obce/keep.wps", {"<$@$>nazwisko</$@$>Obca", "<$@$>ulica</$@$>k"});
    const QString binned = write("obce/old.wpb", {"<$@$>nazwisko</$@$>Stara", "<$@$>ulica</$@$>o"});
    // A folder link inside the data folder that leads out to "obce"; keep.wps reached through it
    // must still count as outside.
    ASSERT_TRUE(QFile::link(dir.file("obce"), dir.file("baza/obce")));
    const QString throughLink = dir.file("baza/obce/keep.wps");
    // ".." after a folder link leads up from where the link leads: to the outside notes.wpj.
    dir.mkdir("obce/sub");
    ASSERT_TRUE(QFile::link(dir.file("obce/sub"), dir.file("baza/podfolder")));
    const QString upFromLink = dir.file("baza/podfolder/../notes.wpj");
    // The favourites, in menu order: the outside reminder, the outside bin entry, keep.wps through
    // the link, and notes.wpj through the link followed by "..".
    dir.write("baza/ulubione.sps",
              (notes + "\r\n" + binned + "\r\n" + throughLink + "\r\n" + upFromLink + "\r\n").toUtf8());
    const QStringList outside = {"obce/notes.wpj", "obce/notes.bmp", "obce/keep.wps", "obce/old.wpb"};
    // The bytes of each outside file are kept, so that the end of the test can prove nothing was
    // written to them.
    QMap<QString, QByteArray> before;
    for (const QString& name : outside)
        before[name] = dir.read(name);

    // The command-line argument shows keep.wps at start.
    const auto form = startWith(nullptr, nullptr, {keep});
    ASSERT_EQ(form->Shown().path, keep);
    ASSERT_EQ(child<TFlatEdit>(*form, "FlatEdit4")->text(), "k");
    // Each refusal must be one plain message, not a question, and must name the entry's path. The
    // shown entry stays the same. The answer is set to Yes so that a wrongly asked question would
    // go ahead.
    const auto refused = [&](const QString& path, const char* button) {
        prompter.shown.clear();
        prompter.answers = {Prompter::Answer::Yes};
        child<TFlatSpeedButton>(*form, button)->Click();
        ASSERT_EQ(prompter.shown.size(), 1) << path.toStdString();
        EXPECT_FALSE(prompter.shown[0].question);
        EXPECT_EQ(shownText(0), QString::fromUtf8("Ten wpis leży poza używanymi bazami danych, nie można go "
                                                  "wykasować ani przywrócić: ") +
                                    path);
        EXPECT_EQ(form->Shown().path, path);
    };
    refused(keep, "FlatSpeedButton2");
    // Pairs each favourites-menu index with the path it must show; each one is refused by the
    // delete command.
    for (const auto& [favourite, path] : {std::pair{0, notes}, {1, binned}, {2, throughLink}, {3, upFromLink}}) {
        child<QMenu>(*form, "PopupMenu6")->actions()[favourite]->trigger();
        ASSERT_EQ(form->Shown().path, path);
        refused(path, "FlatSpeedButton2");
    }
    // The outside bin entry is shown again for the restore command, which must refuse it just the
    // same.
    child<QMenu>(*form, "PopupMenu6")->actions()[1]->trigger();
    refused(binned, "FlatSpeedButton11");
    for (const QString& name : outside)
        EXPECT_EQ(dir.read(name), before[name]) << name.toStdString();
    // No file was added to "obce", such as a bin copy or a moved-aside copy.
    EXPECT_EQ(QDir(dir.file("obce")).entryList(QDir::Files, QDir::Name),
              QStringList({"keep.wps", "notes.bmp", "notes.wpj", "old.wpb"}));
}

TEST_F(CommandsTest, FavouritesAreAddedRemovedAndShown)
{
    const QString a = write("baza/1.wps", {"<$@$>nazwisko</$@$>A Pierwsza", "<$@$>ulica</$@$>a"});
    const QString b = write("baza/2.wps", {"<$@$>nazwisko</$@$>B Druga", "<$@$>ulica</$@$>b"});
    const auto form = startWith();
    choose(*form, 1);
    // FlatSpeedButton22 adds the shown person to the favourites. The same person can be added
    // twice, and each add appends a CRLF line to ulubione.sps and shows a notice.
    child<TFlatSpeedButton>(*form, "FlatSpeedButton22")->Click();
    child<TFlatSpeedButton>(*form, "FlatSpeedButton22")->Click();
    choose(*form, 0);
    child<TFlatSpeedButton>(*form, "FlatSpeedButton22")->Click();
    EXPECT_EQ(dir.read("baza/ulubione.sps"), (b + "\r\n" + b + "\r\n" + a + "\r\n").toUtf8());
    EXPECT_EQ(favouriteItems(*form), QStringList({"B Druga", "B Druga", "A Pierwsza"}));
    ASSERT_EQ(prompter.shown.size(), 3);
    EXPECT_EQ(prompter.shown[0].box, FakePrompter::Box::Notice);
    EXPECT_EQ(shownText(0), "Osoba została dodana do listy podręcznej");

    // Choosing one selects and shows its person.
    child<QMenu>(*form, "PopupMenu6")->actions()[1]->trigger();
    EXPECT_EQ(child<TZuboComboBox>(*form, "ZuboComboBox1")->currentIndex(), 1);
    EXPECT_EQ(child<TFlatEdit>(*form, "FlatEdit4")->text(), "b");

    // Removing takes out the first of the two, after the question.
    child<TFlatSpeedButton>(*form, "FlatSpeedButton24")->Click(); // answered No
    EXPECT_EQ(form->Favourites().size(), 3);
    EXPECT_EQ(shownText(3), "Czy na pewno wykasować aktualnie wybraną osobę z listy podręcznej");
    // These three Yes answers are used by the three removals that follow.
    prompter.answers = {Prompter::Answer::Yes, Prompter::Answer::Yes, Prompter::Answer::Yes};
    // B Druga is listed twice, and only its first line is removed from both the file and the menu.
    child<TFlatSpeedButton>(*form, "FlatSpeedButton24")->Click();
    EXPECT_EQ(dir.read("baza/ulubione.sps"), (b + "\r\n" + a + "\r\n").toUtf8());
    EXPECT_EQ(favouriteItems(*form), QStringList({"B Druga", "A Pierwsza"}));
    // The chooser is still on B Druga, so this removes its second line. The chooser then moves to
    // A Pierwsza, and the last removal leaves an empty list.
    child<TFlatSpeedButton>(*form, "FlatSpeedButton24")->Click();
    choose(*form, 0);
    child<TFlatSpeedButton>(*form, "FlatSpeedButton24")->Click();
    EXPECT_TRUE(form->Favourites().isEmpty());
    EXPECT_TRUE(favouriteItems(*form).isEmpty());
    // The favourites file is kept but left empty rather than deleted.
    EXPECT_TRUE(dir.exists("baza/ulubione.sps"));
    EXPECT_EQ(dir.read("baza/ulubione.sps"), "");

    // A person that is no favourite: nothing asked, nothing changed.
    const qsizetype asked = prompter.shown.size();
    // The shown person is no longer a favourite, so the command does nothing and asks nothing.
    child<TFlatSpeedButton>(*form, "FlatSpeedButton24")->Click();
    EXPECT_EQ(prompter.shown.size(), asked);
}

TEST_F(CommandsTest, FavouritesSavedOnTheOldSystemNameTheirPersonsAndCanBeRemoved)
{
    // A second data folder, "druga", so that favourites can be matched against the files of both
    // data folders.
    write("opcje.ini", {"[opcje]", ("baza_2=" + dir.file("druga").toStdString()).c_str()});
    const QString a = write("baza/1-2-3.wps", {"<$@$>nazwisko</$@$>A Pierwsza"});
    write("druga/4-5-6.wps", {"<$@$>nazwisko</$@$>B Druga"});
    // Windows-style absolute paths from another installation; they are matched by file name in the
    // data folders, so 4-5-6.wps is found in "druga".
    dir.write("baza/ulubione.sps", crlf({"C:\\Program Files\\Zubo\\baza\\1-2-3.wps", "D:\\Moje\\4-5-6.wps"}));
    const auto form = startWith();
    EXPECT_EQ(favouriteItems(*form), QStringList({"A Pierwsza", "B Druga"}));

    child<QMenu>(*form, "PopupMenu6")->actions()[1]->trigger();
    ASSERT_EQ(child<TZuboComboBox>(*form, "ZuboComboBox1")->currentIndex(), 1);
    prompter.answers = {Prompter::Answer::Yes};
    child<TFlatSpeedButton>(*form, "FlatSpeedButton24")->Click();
    EXPECT_EQ(favouriteItems(*form), QStringList({"A Pierwsza"}));
    // The file is written again with the paths of this system.
    EXPECT_EQ(dir.read("baza/ulubione.sps"), (a + "\r\n").toUtf8());
}

// The old system's names ignore case: a stored name that differs from its file only in case still
// names that person.
TEST_F(CommandsTest, AFavouriteOfTheOldSystemFindsItsFileWhateverTheCase)
{
    const QString file = write("baza/ab.wps", {"<$@$>nazwisko</$@$>A Pierwsza", "<$@$>ulica</$@$>a"});
    write("baza/cd.wps", {"<$@$>nazwisko</$@$>B Druga", "<$@$>ulica</$@$>b"});
    // The stored name is in capitals while the file on disk is "ab.wps".
    dir.write("baza/ulubione.sps", crlf({"C:\\ZUBO\\BAZA\\AB.WPS"}));
    const auto form = startWith();
    EXPECT_EQ(favouriteItems(*form), QStringList({"A Pierwsza"}));
    choose(*form, 1);
    child<QMenu>(*form, "PopupMenu6")->actions()[0]->trigger();
    EXPECT_EQ(child<TZuboComboBox>(*form, "ZuboComboBox1")->currentIndex(), 0);
    EXPECT_EQ(child<TFlatEdit>(*form, "FlatEdit4")->text(), "a");
    prompter.answers = {Prompter::Answer::Yes};
    child<TFlatSpeedButton>(*form, "FlatSpeedButton24")->Click();
    EXPECT_TRUE(form->Favourites().isEmpty());
    EXPECT_EQ(dir.read("baza/ulubione.sps"), "");
    // Removing the favourite leaves the person's own file untouched.
    EXPECT_EQ(dir.read("baza/ab.wps"), crlf({"<$@$>nazwisko</$@$>A Pierwsza", "<$@$>ulica</$@$>a"}));
    EXPECT_EQ(form->Shown().path, file);
}

// "#>" removes the favourite just picked from "#", also one the chooser never holds (its file sent to
// the bin, or an entry that is not listed); once another entry is shown it acts on the chooser's
// selection again.
TEST_F(CommandsTest, AFavouritePickedAndStillShownIsRemovedEvenWhenNotListed)
{
    const QString a = write("baza/1.wps", {"<$@$>nazwisko</$@$>A Pierwsza", "<$@$>ulica</$@$>a"});
    write("baza/2.wps", {"<$@$>nazwisko</$@$>B Druga", "<$@$>ulica</$@$>b"});
    const QString reminder = write("baza/3.wpj", {"<$@$>nazwisko</$@$>C Jednorazowa", "<$@$>ulica</$@$>c"});
    write("baza/9.wpb", {"<$@$>nazwisko</$@$>D Wykasowana"});
    // 9.wps does not exist, since the entry lies in the bin as 9.wpb, so this favourite names a
    // missing file.
    const QString binned = dir.file("baza/9.wps");
    dir.write("baza/ulubione.sps", (binned + "\r\n" + reminder + "\r\n" + a + "\r\n").toUtf8());
    const auto form = startWith();
    // Neither the missing entry nor the unlisted reminder has a name in the menu, only A Pierwsza
    // does.
    ASSERT_EQ(favouriteItems(*form), QStringList({"", "", "A Pierwsza"}));
    choose(*form, 1);

    // Picks the reminder, which is shown while the chooser stays at index 1.
    child<QMenu>(*form, "PopupMenu6")->actions()[1]->trigger();
    ASSERT_EQ(child<TFlatEdit>(*form, "FlatEdit4")->text(), "c");
    child<TFlatSpeedButton>(*form, "FlatSpeedButton24")->Click(); // answered No
    EXPECT_EQ(form->Favourites().size(), 3);
    EXPECT_EQ(shownText(0), "Czy na pewno wykasować aktualnie wybraną osobę z listy podręcznej");
    prompter.answers = {Prompter::Answer::Yes};
    // The removal takes out the reminder that was picked, not the chooser's B Druga, and leaves
    // the reminder's file in place.
    child<TFlatSpeedButton>(*form, "FlatSpeedButton24")->Click();
    EXPECT_EQ(dir.read("baza/ulubione.sps"), (binned + "\r\n" + a + "\r\n").toUtf8());
    EXPECT_EQ(favouriteItems(*form), QStringList({"", "A Pierwsza"}));
    EXPECT_EQ(child<TZuboComboBox>(*form, "ZuboComboBox1")->currentIndex(), 1);
    EXPECT_TRUE(dir.exists("baza/3.wpj"));

    // Its file is gone: nothing new is shown, but it was the last pick.
    child<QMenu>(*form, "PopupMenu6")->actions()[0]->trigger();
    EXPECT_EQ(child<TFlatEdit>(*form, "FlatEdit4")->text(), "c");
    prompter.answers = {Prompter::Answer::Yes};
    child<TFlatSpeedButton>(*form, "FlatSpeedButton24")->Click();
    EXPECT_EQ(dir.read("baza/ulubione.sps"), (a + "\r\n").toUtf8());
    EXPECT_EQ(favouriteItems(*form), QStringList({"A Pierwsza"}));

    // Picked, then another person shown: the chooser's selection counts, and it is no favourite.
    child<QMenu>(*form, "PopupMenu6")->actions()[0]->trigger();
    ASSERT_EQ(child<TZuboComboBox>(*form, "ZuboComboBox1")->currentIndex(), 0);
    choose(*form, 1);
    const qsizetype asked = prompter.shown.size();
    child<TFlatSpeedButton>(*form, "FlatSpeedButton24")->Click();
    EXPECT_EQ(prompter.shown.size(), asked);
    EXPECT_EQ(dir.read("baza/ulubione.sps"), (a + "\r\n").toUtf8());
}

TEST_F(CommandsTest, AFavouriteOutsideTheListIsShownWithoutChangingTheChoice)
{
    write("baza/1.wps", {"<$@$>nazwisko</$@$>A Pierwsza", "<$@$>ulica</$@$>a"});
    write("baza/2.wps", {"<$@$>nazwisko</$@$>B Druga", "<$@$>ulica</$@$>b"});
    const QString reminder = write("baza/3.wpj", {"<$@$>nazwisko</$@$>C Jednorazowa", "<$@$>ulica</$@$>c"});
    dir.write("baza/ulubione.sps", (reminder + "\r\n").toUtf8());
    const auto form = startWith();
    // The reminder is not in the chooser at start, so its menu item has no name.
    ASSERT_EQ(favouriteItems(*form), QStringList({""})); // not listed at start: no name
    choose(*form, 1);
    child<QMenu>(*form, "PopupMenu6")->actions()[0]->trigger();
    EXPECT_EQ(child<TZuboComboBox>(*form, "ZuboComboBox1")->currentIndex(), 1);
    EXPECT_EQ(child<TFlatEdit>(*form, "FlatEdit4")->text(), "c");
    EXPECT_TRUE(prompter.shown.isEmpty());
}

TEST_F(CommandsTest, AFavouritesFileThatCannotBeWrittenIsReportedAndTheListKeepsToIt)
{
    const QString a = write("baza/1.wps", {"<$@$>nazwisko</$@$>A Pierwsza"});
    const QString b = write("baza/2.wps", {"<$@$>nazwisko</$@$>B Druga"});
    const QByteArray file = (a + "\r\n" + b + "\r\n").toUtf8();
    dir.write("baza/ulubione.sps", file);
    // Every write fails, including the favourites file's.
    const FailingFileWriter full(0);
    const auto form = startWith(&full);
    choose(*form, 0);
    child<TFlatSpeedButton>(*form, "FlatSpeedButton22")->Click();
    ASSERT_EQ(prompter.shown.size(), 1);
    // The add is refused with an error box, and the list stays at the two favourites read at
    // start.
    EXPECT_EQ(prompter.shown[0].box, FakePrompter::Box::Error);
    EXPECT_EQ(shownText(0), "Program musi znajdować się na dysku twardym i mieć możliwość zapisywania nań, a w "
                            "tej chwili nie może.");
    EXPECT_EQ(form->Favourites().size(), 2);

    prompter.answers = {Prompter::Answer::Yes};
    child<TFlatSpeedButton>(*form, "FlatSpeedButton24")->Click();
    ASSERT_EQ(prompter.shown.size(), 3);
    // The removal's question is followed by the same error, and the menu and the file both keep
    // both favourites.
    EXPECT_EQ(shownText(2), shownText(0));
    // Still a favourite in the menu as in the file, so it does not come back unexpectedly at the
    // next start.
    EXPECT_EQ(favouriteItems(*form), QStringList({"A Pierwsza", "B Druga"}));
    EXPECT_EQ(dir.read("baza/ulubione.sps"), file);
}

TEST_F(CommandsTest, TheFavouritesButtonsStandAboveTheChooserAndRemoveKeepsItsOwnColours)
{
    // Button colours read from opcje.ini; clRed arrives as 0x0000FF in the checks below.
    write("opcje.ini", {"[kolory]", "guziki_tlo=clRed", "guziki_podswietlenie=clLime"});
    const auto form = startWith();
    for (int number : {22, 23, 24}) {
        const TFlatSpeedButton* b =
            child<TFlatSpeedButton>(*form, QStringLiteral("FlatSpeedButton%1").arg(std::size_t(number)));
        // Each of the three favourites buttons lies wholly above the chooser and not left of its
        // left edge.
        EXPECT_LT(b->geometry().bottom(), child<TZuboComboBox>(*form, "ZuboComboBox1")->y()) << number;
        EXPECT_GE(b->x(), child<TZuboComboBox>(*form, "ZuboComboBox1")->x()) << number;
    }
    EXPECT_EQ(child<TFlatSpeedButton>(*form, "FlatSpeedButton22")->Caption(), ">#");
    EXPECT_EQ(child<TFlatSpeedButton>(*form, "FlatSpeedButton23")->Color(), 0x0000FFu);
    EXPECT_EQ(child<TFlatSpeedButton>(*form, "FlatSpeedButton20")->Color(), 0x0000FFu);
    // FlatSpeedButton24 ignores the configured colours and keeps clMedGray and 0x0080FF, while
    // FlatSpeedButton23 and FlatSpeedButton20 take the configured background.
    EXPECT_EQ(child<TFlatSpeedButton>(*form, "FlatSpeedButton24")->Color(), clMedGray);
    EXPECT_EQ(child<TFlatSpeedButton>(*form, "FlatSpeedButton24")->ColorFocused(), 0x0080FFu);
}

TEST_F(CommandsTest, ASecondReleaseOnThePhoneListWithin700MsShowsTheNumber)
{
    write("baza/1.wps", {"<$@$>nazwisko</$@$>A", "<$@$>telefony</$@$>22 123 45 67", "<$@$>telefony</$@$>600 700"});
    write("baza/2.wps", {"<$@$>nazwisko</$@$>B"});
    const auto form = startWith();
    form->show();
    TFlatListBox* phones = child<TFlatListBox>(*form, "FlatListBox3");
    struct Click {
        int row;
        std::int64_t after; // ms after the previous click
        const char* panel;  // nullptr: hidden
    };
    // Worked through: after 700 ms the second release does nothing, but after 699 ms it shows row
    // 0. Then 300 ms later a release on row 1 shows its number. A lone release 5000 ms later
    // neither hides nor changes what is shown.
    const Click clicks[] = {
        {0, 0, nullptr}, {0, 700, nullptr}, {0, 699, "22 123 45 67"}, {1, 300, "600 700"}, {0, 5000, "600 700"},
    };
    for (const Click& c : clicks) {
        clock.advance(c.after);
        clickRow(phones, c.row);
        EXPECT_EQ(child<QLabel>(*form, "Panel1")->isVisible(), c.panel != nullptr) << c.after;
        if (c.panel) {
            EXPECT_EQ(child<QLabel>(*form, "Panel1")->text(), c.panel);
        }
    }
    // Kopiuj3 copies the number that Panel1 shows.
    child<QAction>(*form, "Kopiuj3")->trigger();
    EXPECT_EQ(clipboard.texts, QStringList({"600 700"}));
    leftClick(child<QLabel>(*form, "Panel1"));
    EXPECT_FALSE(child<QLabel>(*form, "Panel1")->isVisible());

    // This release comes 100 ms after the last list release at the 5000 ms step. The panel click
    // in between does not count, so the pair is within the window and row 0 shows again.
    clock.advance(100);
    clickRow(phones, 0);
    ASSERT_TRUE(child<QLabel>(*form, "Panel1")->isVisible());
    choose(*form, 1); // another person hides it
    EXPECT_FALSE(child<QLabel>(*form, "Panel1")->isVisible());
}

TEST_F(CommandsTest, ReadAloudPlaysTheDigitsOfThePanelAndIgnoresACommandWhileReading)
{
    // The digits are 4, 8, 2, 2, 1 and 0; the plus sign, brackets, space and dash are skipped, and
    // each digit plays wav/<digit>.wav.
    write("baza/1.wps", {"<$@$>nazwisko</$@$>A", "<$@$>telefony</$@$>+48 (22) 1-0"});
    const auto form = startWith();
    showFirstPhone(*form);

    // Holding the sounds keeps the first digit pending, so the reader stays busy long enough for
    // the second command to be ignored.
    sounds.holdSounds(true);
    child<QAction>(*form, "Czytaj1")->trigger();
    ASSERT_TRUE(sounds.waitForSounds(1));
    // A plain read starts without delay; the delayed commands report 3000, 5000 or 10000 ms
    // instead.
    EXPECT_EQ(form->PhoneReader().lastDelayMs(), 0);
    EXPECT_FALSE(form->ReaderIdle());
    child<QAction>(*form, "Czytaj1")->trigger(); // ignored
    sounds.holdSounds(false);
    form->PhoneReader().waitUntilIdle();
    const QString wav = dir.file("wav/");
    // Six sounds, one per digit; had the second command been taken, each digit would appear twice.
    EXPECT_EQ(sounds.played(),
              QStringList({wav + "4.wav", wav + "8.wav", wav + "2.wav", wav + "2.wav", wav + "1.wav", wav + "0.wav"}));
    EXPECT_TRUE(form->ReaderIdle());
}

// With no player or no sound device a reading says so once, whatever the number of digits.
TEST_F(CommandsTest, AReadingWithoutPlayerOrDeviceIsToldOnce)
{
    write("baza/1.wps", {"<$@$>nazwisko</$@$>A", "<$@$>telefony</$@$>123 456"});
    const auto form = startWith();
    showFirstPhone(*form);
    const struct {
        SoundPlayer::Outcome outcome;
        MissingTool tool;
    } cases[] = {
        {SoundPlayer::Outcome::NoPlayer, MissingTool::SoundPlayer},
        {SoundPlayer::Outcome::NoDevice, MissingTool::SoundDevice},
    };
    for (const auto& c : cases) {
        prompter.shown.clear();
        sounds.outcome = c.outcome;
        child<QAction>(*form, "Czytaj1")->trigger();
        // processEvents after waiting lets a message delivered through the event loop arrive
        // before the count.
        form->PhoneReader().waitUntilIdle();
        QCoreApplication::processEvents();
        // One message for the whole reading, even though the number has six digits.
        ASSERT_EQ(prompter.shown.size(), 1);
        EXPECT_EQ(shownText(0), missingToolText(c.tool));
        EXPECT_EQ(prompter.shown[0].caption, "Zubo");
    }
}

TEST_F(CommandsTest, TheDelayedReadingsWaitAndAClickOnThePanelEndsThemSilently)
{
    write("baza/1.wps", {"<$@$>nazwisko</$@$>A", "<$@$>telefony</$@$>123"});
    const auto form = startWith();
    form->show();
    const struct {
        QAction* command;
        int delayMs;
    } commands[] = {{child<QAction>(*form, "Czytajza3sekundy1"), 3000},
                    {child<QAction>(*form, "Czytajza5sekund1"), 5000},
                    {child<QAction>(*form, "Czytajza10sekund1"), 10000}};
    for (const auto& [command, delayMs] : commands) {
        SCOPED_TRACE(command->text().toStdString());
        // The 1000 ms step puts each iteration's pair of releases outside the 700 ms window of the
        // previous iteration's pair.
        clock.advance(1000);
        clickRow(child<TFlatListBox>(*form, "FlatListBox3"), 0);
        clock.advance(10);
        clickRow(child<TFlatListBox>(*form, "FlatListBox3"), 0);
        ASSERT_TRUE(child<QLabel>(*form, "Panel1")->isVisible());
        command->trigger();
        EXPECT_EQ(form->PhoneReader().lastDelayMs(), delayMs);
        // No sound arrives within 200 ms while the delay runs.
        EXPECT_FALSE(sounds.waitForSounds(1, 200)); // still waiting
        EXPECT_FALSE(form->ReaderIdle());
        // The panel click ends the waiting reading, and not one sound is played.
        leftClick(child<QLabel>(*form, "Panel1"));
        form->PhoneReader().waitUntilIdle();
        EXPECT_TRUE(sounds.played().isEmpty());
    }
}

TEST_F(CommandsTest, TheTimerRunsTheButtonWaveWhichEndsInTheSchemesFaceColour)
{
    write("baza/1.wps", {"<$@$>nazwisko</$@$>A"});
    const auto form = startWith();
    EXPECT_TRUE(child<QTimer>(*form, "Timer1")->isActive());
    EXPECT_EQ(child<QTimer>(*form, "Timer1")->interval(), 5000);
    // The first tick comes 5000 ms after start, and no wave runs before it.
    EXPECT_TRUE(form->AnimationDone());

    // The scheme changed since the start: the wave ends in the new face colour.
    form->State().colors.guziki_tlo = 0x00FF00;
    // Calls the tick directly; it sets the next interval to 60000 ms and starts the wave on the
    // button colours.
    form->Timer1Timer();
    EXPECT_EQ(child<QTimer>(*form, "Timer1")->interval(), 60000);
    EXPECT_FALSE(form->AnimationDone());
    // The first colour lands on FlatSpeedButton4.
    EXPECT_EQ(child<TFlatSpeedButton>(*form, "FlatSpeedButton4")->Color(), 0x99FFF9u); // the head on "N"
    QElapsedTimer timer;
    timer.start();
    // Runs events in 10 ms steps until the wave ends, giving up after 10 seconds. The wave must
    // take at least 1250 ms.
    while (!form->AnimationDone() && timer.elapsed() < 10000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    EXPECT_TRUE(form->AnimationDone());
    EXPECT_GE(timer.elapsed(), 1250);
    // Each of the eight wave buttons ends in the face colour set after start, not in the one read
    // at start.
    for (int number : {4, 2, 9, 3, 1, 10, 6, 5})
        EXPECT_EQ(child<TFlatSpeedButton>(*form, QStringLiteral("FlatSpeedButton%1").arg(std::size_t(number)))->Color(),
                  0x00FF00u)
            << number;
    EXPECT_EQ(child<TFlatSpeedButton>(*form, "FlatSpeedButton7")->Color(), clMedGray); // not in the wave
}

TEST_F(CommandsTest, ClosingDuringAWaveOrAReadingDoesNotWait)
{
    write("baza/1.wps", {"<$@$>nazwisko</$@$>A", "<$@$>telefony</$@$>123"});
    auto form = startWith();
    form->show();
    clickRow(child<TFlatListBox>(*form, "FlatListBox3"), 0);
    // A double release with the initial clock unmoved shows Panel1, so the read command has a
    // number to read.
    clickRow(child<TFlatListBox>(*form, "FlatListBox3"), 0);
    // The first sound is held, so the reading is still running when the window is destroyed, with
    // the wave started as well.
    sounds.holdSounds(true);
    child<QAction>(*form, "Czytaj1")->trigger();
    ASSERT_TRUE(sounds.waitForSounds(1));
    form->Timer1Timer();
    QElapsedTimer timer;
    timer.start();
    form.reset();
    // Destroying the form must return within a second instead of waiting for the reading or the
    // wave.
    EXPECT_LT(timer.elapsed(), 1000);
    // Only the held first digit was played; the reading stopped with the window.
    EXPECT_EQ(sounds.played().size(), 1); // the reading ended with the window
}

TEST_F(CommandsTest, TheBackupCopyAsksFirstAndReportsWhenNoMediumTakesIt)
{
    write("baza/1.wps", {"<$@$>nazwisko</$@$>A"});
    write("baza/1.bmp", {"photo"});
    const auto form = startWith();
    // The drive letter 'a' leads to a folder, which the backup command treats as a floppy.
    drives.roots = {{u'a', dir.mkdir("media/a")}};

    // FlatSpeedButton20 asks with an OK/Cancel box first; cancelled, it creates nothing on the
    // medium.
    child<TFlatSpeedButton>(*form, "FlatSpeedButton20")->Click(); // cancelled
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_EQ(prompter.shown[0].box, FakePrompter::Box::OkCancel);
    EXPECT_EQ(shownText(0), "Nastąpi kopiowanie danych na dyskietkę, proszę włożyć czystą dyskietk do stacji i "
                            "nacisnąć OK\rUWAGA! Zdjęcia przypisane osobom nie zostaną zarchiwizowane.");
    EXPECT_FALSE(dir.exists("media/a/baza"));

    prompter.answers = {Prompter::Answer::Yes};
    child<TFlatSpeedButton>(*form, "FlatSpeedButton20")->Click();
    EXPECT_EQ(prompter.shown.size(), 2); // nothing more to say
    // Only the .wps entry is copied, not the .bmp photo, as the question warns.
    EXPECT_EQ(QDir(dir.file("media/a/baza")).entryList(QDir::Files), QStringList({"1.wps"}));

    // With no removable drive at all, the confirmed copy ends in an error box.
    drives.roots.clear();
    prompter.answers = {Prompter::Answer::Yes};
    child<TFlatSpeedButton>(*form, "FlatSpeedButton20")->Click();
    ASSERT_EQ(prompter.shown.size(), 4);
    EXPECT_EQ(prompter.shown[3].box, FakePrompter::Box::Error);
    EXPECT_EQ(shownText(3), "Nie znaleziono dyskietki lub dyskietka jest pełna albo zabezpieczona przed zapisem.");
}

TEST_F(CommandsTest, ABackupThatCouldNotCopyEveryFileIsReported)
{
    write("baza/1.wps", {"<$@$>nazwisko</$@$>A"});
    // A writer that always fails makes the copy to the medium fail, and it is reported with the
    // same error as a missing medium.
    const FailingFileWriter full(0);
    const auto form = startWith(&full);
    drives.roots = {{u'a', dir.mkdir("media/a")}};
    prompter.answers = {Prompter::Answer::Yes};
    child<TFlatSpeedButton>(*form, "FlatSpeedButton20")->Click();
    ASSERT_EQ(prompter.shown.size(), 2);
    EXPECT_EQ(shownText(1), "Nie znaleziono dyskietki lub dyskietka jest pełna albo zabezpieczona przed zapisem.");
}

} // namespace
