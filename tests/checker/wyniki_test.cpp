/*
 * These tests exercise the checker's results window (`TForm1`) through a fixture that builds it
 * over a temporary program folder with recording doubles for file removal, folder locking, process
 * starting and message boxes. Tests build the window in the order `make`, `ApplyTexts`, `Fill`,
 * `show`. `run()` supplies a result with one row of every kind. Tests then drive the window with
 * real mouse clicks, key events and button clicks. They check row geometry, painted pixels, the
 * boxes the prompter saw, the processes started, the folders locked and the files left on disk.
 */
#include "wyniki.h"

#include "TFlatSpeedButtonUnit.h"
#include "children.h"
#include "codec1250.h"
#include "fakes.h"
#include "flattest.h"
#include "messages.h"
#include "oprogramie.h"
#include "shape.h"
#include "support.h"

#include <QApplication>
#include <QKeyEvent>
#include <QListWidget>
#include <QPlainTextEdit>

namespace {

using wyniki::TForm1;

// Rows of the window filled by `run()`.
enum Row {
    // Each value is a list row index, matching the order `Fill(run())` produces: ten rows, 0 to 9.
    Today,
    Holiday,
    ComingHeader,
    ComingPerson,
    // The "Paczka" entry, backed by the reminder file the constructor writes; the delete tests act
    // on this row.
    ComingOneOff,
    // The "Inna" entry, whose path has an upper-case `.WPJ` extension; the delete test expects it
    // to be treated as a one-off reminder as well.
    ComingOneOffUpper,
    PastHeader,
    PastPerson,
    PastOneOff,
    Closing,
};

// Expected background inside the frame of a coming entry row, read at a pixel just inside the
// bottom-left of the frame.
constexpr TColor kComingRow = 0x84E7FF;
constexpr TColor kPastRow = 0x93CBCE;
constexpr TColor kBell = 0x0080FF; // the orange of the coming mark

// `name` and `text` pass through `cp` before going into the `wpis`; `year`, `kind` and `path` are
// passed as given.
wpis entry(const char* name, const char* text, const char* year, OccasionKind kind, const QString& path)
{
    return {cp(name), cp(text), year, kind, path};
}

class ResultsWindowTest : public FlatTest {
protected:
    ResultsWindowTest()
    {
        // The reminder and a photo with the same base name are both real files, so the delete test
        // can check that only the `.wpj` goes. `spaced` exercises blanks, quotes, a semicolon and
        // `$(...)` in a path handed to the started program.
        reminder = dir.write("baza/1-2-3.wpj", crlf({"<$@$>nazwisko</$@$>Paczka"}));
        reminderPhoto = dir.write("baza/1-2-3.bmp", "BM");
        spaced = dir.write("baza/moje \"stare\" kontakty; $(x)/4 5.wps", "");
    }

    // One row of every kind, in the order the checker lists them.
    CheckerResult run() const
    {
        CheckerResult r;
        // A fixed today keeps the row texts and the year independent of the real date.
        r.Today = QDate(2026, 12, 8);
        r.CurrentYear = 2026;
        r.HolidayText = cp("Dzień Przykładowy");
        // Three coming entries: a birthday, then two one-off reminders. The last has empty text
        // and a file that is never written.
        r.ComingList = {
            entry("Zofia", "Urodziny (12 grudnia) - zostały 4 dni", "1979", OccasionKind::Birthday, spaced),
            entry("Paczka", "Odebrać (10 grudnia) - zostały 2 dni", "????", OccasionKind::Occasion, reminder),
            entry("Inna", "", "????", OccasionKind::Occasion, dir.file("baza/9-9-9.WPJ")),
        };
        r.PastList = {
            entry("Ewa", "Urodziny (06 grudnia)", "2004", OccasionKind::Birthday, dir.file("baza/7-7-7.wps")),
            entry("Zwrot", "Zwrot (07 grudnia)", "????", OccasionKind::Occasion, dir.file("baza/8-8-8.wpj")),
        };
        return r;
    }

    // The window on the fixture's doubles, made as the program makes it.
    std::unique_ptr<TForm1> make(const QString& programsDir, const FileRemover& remover,
                                 const FolderLocker& locker = FolderLocker::standard())
    {
        // The temporary folder is the program folder, and `programsDir` is where started programs
        // are looked up. The starter and prompter are always the fixture's.
        return std::make_unique<TForm1>(dir.path(), programsDir, remover, locker, starter, prompter);
    }

    std::unique_ptr<TForm1> open()
    {
        auto form = make(programs, remover);
        // Texts are applied before `Fill` and `show`, the order the other tests rely on.
        form->ApplyTexts(CheckerTexts());
        form->Fill(run());
        form->show();
        return form;
    }

    static QListWidget& list(const TForm1& form) { return *child<QListWidget>(form, "ListBox1"); }
    static TFlatSpeedButton& button(const TForm1& form, const char* name)
    {
        return *child<TFlatSpeedButton>(form, name);
    }
    static oprogramie::TForm2& aboutBox(const TForm1& form) { return *child<oprogramie::TForm2>(form, "Form2"); }

    // Rectangle of a row in viewport coordinates; clicks and snapshots both go to the viewport, so
    // no mapping is needed.
    static QRect rowRect(const TForm1& form, int row) { return list(form).visualItemRect(list(form).item(row)); }

    static void clickRow(TForm1& form, int row) { click(*list(form).viewport(), rowRect(form, row).center()); }
    static void doubleClickRow(TForm1& form, int row)
    {
        doubleClick(*list(form).viewport(), rowRect(form, row).center());
    }

    // Crops a snapshot of the whole viewport to one row, so pixel coordinates are relative to that
    // row's top-left corner.
    static QImage rowImage(TForm1& form, int row) { return snapshot(*list(form).viewport()).copy(rowRect(form, row)); }

    TempDir dir;
    // The programs' own folder, as in a system install, where the program folder is elsewhere.
    const QString programs = QStringLiteral("/usr/lib/zubo/");
    QString reminder;
    QString reminderPhoto;
    QString spaced;
    RecordingRemover remover;
    RecordingProcessStarter starter;
    // The window asks the prompter it is handed; a box on the process-wide one, installed after it,
    // is one the window should not have reached.
    FakePrompter prompter;
    // Never handed to the window; tests assert it stays empty to show that every box went through
    // `prompter`.
    FakePrompter processWide;
};

TEST_F(ResultsWindowTest, RowHeightsFollowTheirKind)
{
    const auto form = open();
    // Rows are sized from the list font's line height: one-line rows are h+20, the holiday row is
    // 2h+20 and entry rows are 2h+40. With h = 15 that gives 35, 50 and 70.
    const int h = QFontMetrics(list(*form).font()).height();
    const int expected[] = {h + 20,     2 * h + 20, h + 20,     2 * h + 40, 2 * h + 40,
                            2 * h + 40, h + 20,     2 * h + 40, 2 * h + 40, h + 20};
    ASSERT_EQ(list(*form).count(), 10);
    for (int row = 0; row < 10; ++row) {
        EXPECT_EQ(rowRect(*form, row).height(), expected[row]) << row;
        EXPECT_EQ(rowRect(*form, row).width(), list(*form).viewport()->width()) << row;
    }
    // `Fill` leaves no row selected.
    EXPECT_EQ(form->ItemIndex(), -1);
}

TEST_F(ResultsWindowTest, PaintsEachRowKind)
{
    // A scheme file written before `open()` sets the colours the holiday row is checked against
    // below.
    dir.write("opcje.ini", crlf({"[kolory]", "ComboBox_podswietlenie=clLime", "ComboBox_tekst1=clPurple"}));
    const auto form = open();

    const QImage today = rowImage(*form, Today);
    EXPECT_EQ(Hex{pixel(today, 1, 1)}, Hex{clMedGray});
    EXPECT_GT(countNear(today, 0xFF0000), 20) << "blue today line";
    EXPECT_GT(countNear(rowImage(*form, ComingHeader), 0x800000), 20) << "navy header";

    const QImage holiday = rowImage(*form, Holiday);
    EXPECT_EQ(Hex{pixel(holiday, 1, 1)}, Hex{0x00FF00}) << "holiday row in the scheme's highlight";
    EXPECT_GT(countNear(holiday, 0x800080), 20) << "holiday text in the scheme's list text colour";

    struct Case {
        const char* what;
        int row;
        TColor background;
        bool bell;
    };
    const Case entries[] = {
        {"coming", ComingPerson, kComingRow, true},
        {"past", PastPerson, kPastRow, false},
    };
    for (const Case& c : entries) {
        const QImage image = rowImage(*form, c.row);
        const int w = image.width();
        // The entry frame is checked from the corner inwards: black at 0, grey at 1 and 2, white
        // at 3. White is checked again four pixels in from the bottom-right.
        EXPECT_EQ(Hex{pixel(image, 0, 0)}, Hex{clBlack}) << c.what;
        EXPECT_EQ(Hex{pixel(image, 1, 1)}, Hex{0xC0C0C0}) << c.what;
        EXPECT_EQ(Hex{pixel(image, 2, 2)}, Hex{0xC0C0C0}) << c.what;
        EXPECT_EQ(Hex{pixel(image, 3, 3)}, Hex{clWhite}) << c.what;
        EXPECT_EQ(Hex{pixel(image, w - 4, image.height() - 4)}, Hex{clWhite}) << c.what;
        EXPECT_EQ(Hex{pixel(image, 4, image.height() - 5)}, Hex{c.background}) << c.what;
        // The first text line is looked for in the left half of a 15-pixel band starting 4 pixels
        // down.
        EXPECT_GT(countNear(image, 0x000080, QRect(10, 4, w / 2, 15)), 20) << c.what << ": maroon first line";
        // The mark is looked for in a 32-pixel strip ending 6 pixels before the right edge. More
        // than 50 matching pixels counts as present, which only coming rows expect.
        EXPECT_EQ(countNear(image, kBell, QRect(w - 38, 0, 32, image.height())) > 50, c.bell) << c.what;
    }

    // Selected, a coming row turns white and loses its mark.
    clickRow(*form, ComingPerson);
    const QImage selected = rowImage(*form, ComingPerson);
    EXPECT_EQ(Hex{pixel(selected, 4, 4)}, Hex{clWhite});
    EXPECT_EQ(countNear(selected, kBell), 0);
}

TEST_F(ResultsWindowTest, DeleteIsOfferedOnlyForAComingOneOffReminder)
{
    const auto form = open();
    const TFlatSpeedButton& deleteButton = button(*form, "FlatSpeedButton1");
    EXPECT_FALSE(deleteButton.isEnabled());
    // Only rows 4 and 5, the coming one-off reminders, enable delete. The past one-off and every
    // header or text row leave it disabled.
    const std::pair<int, bool> cases[] = {
        {Today, false},        {Holiday, false},     {ComingHeader, false},
        {ComingPerson, false}, {ComingOneOff, true}, {ComingOneOffUpper, true},
        {PastPerson, false},   {PastOneOff, false},  {Closing, false},
    };
    for (const auto& [row, enabled] : cases) {
        clickRow(*form, row);
        EXPECT_EQ(form->ItemIndex(), row);
        EXPECT_EQ(deleteButton.isEnabled(), enabled) << row;
    }

    // The keyboard moves the selection as well.
    clickRow(*form, ComingPerson);
    // Down from row 3 must select row 4 and re-evaluate the button just as a click does.
    QKeyEvent down(QEvent::KeyPress, Qt::Key_Down, Qt::NoModifier);
    QApplication::sendEvent(&list(*form), &down);
    EXPECT_EQ(form->ItemIndex(), ComingOneOff);
    EXPECT_TRUE(deleteButton.isEnabled());
}

TEST_F(ResultsWindowTest, DeletesTheReminderOnlyWhenAskedAndSaysWhenItCannot)
{
    struct Case {
        const char* name;
        Prompter::Answer answer;
        bool failing;
        bool deleted;
        bool error;
    };
    const Case cases[] = {
        {"yes", Prompter::Answer::Yes, false, true, false},
        {"no", Prompter::Answer::No, false, false, false},
        {"yes, but the file cannot be deleted", Prompter::Answer::Yes, true, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case rewrites the reminder, because the previous case may have deleted it. It also
        // builds its own remover, locker and window.
        dir.write("baza/1-2-3.wpj", "x");
        // The failing case hands the remover the reminder's path, and then the file must survive
        // and an error box must follow.
        RecordingRemover removing(c.failing ? QStringList{reminder} : QStringList{});
        const RecordingFolderLocker locker;
        const auto window = make(dir.path(), removing, locker);
        TForm1& form = *window;
        form.Fill(run());
        form.show();
        // The prompter is shared by all cases, so its record and answers are reset each time.
        prompter.shown.clear();
        prompter.answers = {c.answer};
        clickRow(form, ComingOneOff);
        button(form, "FlatSpeedButton1").Click();

        ASSERT_GE(prompter.shown.size(), 1);
        EXPECT_TRUE(prompter.shown[0].question);
        EXPECT_EQ(prompter.shown[0].caption, "Zubo-Wakto");
        EXPECT_EQ(prompter.shown[0].text,
                  QString::fromUtf8("Paczka: Czy na pewno wykasować przypomnienie jednorazowe?"));
        EXPECT_EQ(prompter.shown[0].owner, &form);
        EXPECT_EQ(!dir.exists("baza/1-2-3.wpj"), c.deleted);
        EXPECT_TRUE(dir.exists("baza/1-2-3.bmp")) << "the photo stays";
        // A deletion removes exactly one row, 10 to 9, and leaves nothing selected, so the button
        // goes disabled.
        EXPECT_EQ(list(form).count(), c.deleted ? 9 : 10);
        EXPECT_EQ(button(form, "FlatSpeedButton1").isEnabled(), !c.deleted);
        EXPECT_EQ(prompter.shown.size() == 2 && !prompter.shown[1].question &&
                      prompter.shown[1].text.contains(reminder),
                  c.error);
        // Deleted inside the lock of its folder, held no longer.
        EXPECT_EQ(locker.locked, c.answer == Prompter::Answer::Yes ? QStringList{dir.file("baza")} : QStringList());
        EXPECT_EQ(locker.held, 0);
        if (c.deleted) {
            // The rows after it keep pointing at their own records.
            EXPECT_EQ(form.ItemIndex(), -1);
            // After deleting row 4, the former row 5 moves up but keeps index 2 into
            // `ComingEvents`, which still holds three events.
            EXPECT_EQ(form.Row(ComingOneOff), (ResultRow{RowKind::Coming, {}, 2}));
            EXPECT_EQ(form.ComingEvents().size(), 3);
        }
    }
    EXPECT_TRUE(processWide.shown.isEmpty());
}

// While the main program keeps changing the folder, the reminder stays and the window says why.
TEST_F(ResultsWindowTest, DeleteWhileAnotherProgramKeepsTheFolderDeletesNothing)
{
    dir.write("baza/1-2-3.wpj", "x");
    RecordingFolderLocker busy;
    // A busy locker makes the delete stop after the question. The second box names the folder, and
    // the remover is never asked.
    busy.busy = true;
    const auto window = make(dir.path(), remover, busy);
    window->Fill(run());
    window->show();
    prompter.answers = {Prompter::Answer::Yes};
    clickRow(*window, ComingOneOff);
    button(*window, "FlatSpeedButton1").Click();
    ASSERT_EQ(prompter.shown.size(), 2);
    EXPECT_EQ(prompter.shown[1].text,
              QString::fromUtf8("Inny program Zubo zmienia właśnie pliki w folderze:\n%1\nSpróbuj ponownie za chwilę.")
                  .arg(dir.file("baza")));
    EXPECT_TRUE(dir.exists("baza/1-2-3.wpj"));
    EXPECT_TRUE(remover.asked.isEmpty());
    EXPECT_EQ(list(*window).count(), 10);
}

TEST_F(ResultsWindowTest, DeleteWithoutASelectedReminderDoesNothing)
{
    const auto form = open();
    // Called once with nothing selected and once on the past one-off; neither may ask a question
    // or remove anything.
    form->FlatSpeedButton1Click();
    clickRow(*form, PastOneOff);
    form->FlatSpeedButton1Click();
    EXPECT_TRUE(prompter.shown.isEmpty());
    EXPECT_TRUE(processWide.shown.isEmpty());
    EXPECT_TRUE(remover.asked.isEmpty());
}

TEST_F(ResultsWindowTest, DoubleClickStartsTheMainProgramOnThePerson)
{
    const auto form = open();
    // Double-clicks on header and text rows start nothing.
    for (int row : {Today, Holiday, ComingHeader, Closing})
        doubleClickRow(*form, row);
    EXPECT_TRUE(starter.started.isEmpty());

    // A folder name with blanks, quotes and shell characters reaches the main program as it is.
    doubleClickRow(*form, ComingPerson);
    doubleClickRow(*form, PastPerson);
    ASSERT_EQ(starter.started.size(), 2);
    // The program path is `programs` plus the program name. The person's file path is the single
    // argument, unchanged and unquoted.
    EXPECT_EQ(starter.started[0].program, programs + "Zubo_37");
    EXPECT_EQ(starter.started[0].arguments, QStringList{spaced});
    EXPECT_EQ(starter.started[1].arguments, QStringList{dir.file("baza/7-7-7.wps")});
    EXPECT_TRUE(prompter.shown.isEmpty());
    EXPECT_TRUE(form->isVisible()) << "the checker stays open";

    // With the starter failing, one information box (not a question) names the full program path
    // and the error code, and the window stays open.
    starter.succeed = false;
    doubleClickRow(*form, ComingPerson);
    ASSERT_EQ(prompter.shown.size(), 1);
    EXPECT_FALSE(prompter.shown[0].question);
    EXPECT_EQ(prompter.shown[0].text,
              QString::fromUtf8("Nie można uruchomić programu %1 (kod błędu systemu: 2).").arg(programs + "Zubo_37"));
    EXPECT_TRUE(processWide.shown.isEmpty());
}

TEST_F(ResultsWindowTest, EscAndXEndTheChecker)
{
    {
        const auto form = open();
        // Esc sent to the list, not the form, still closes the checker.
        QKeyEvent esc(QEvent::KeyPress, Qt::Key_Escape, Qt::NoModifier, QStringLiteral("\x1b"));
        QApplication::sendEvent(&list(*form), &esc);
        EXPECT_FALSE(form->isVisible());
    }
    {
        const auto form = open();
        button(*form, "FlatSpeedButton5").Click();
        EXPECT_FALSE(form->isVisible());
    }
}

TEST_F(ResultsWindowTest, TakesTheSchemeAtCreationAndABadValueCostsOnlyItsOwnKey)
{
    // Every colour key is set, so each control's colour can be traced to one key.
    dir.write("opcje.ini", crlf({"[kolory]", "tlo_tlo=clNavy", "paski_tlo=clRed", "guziki_tlo=clLime",
                                 "guziki_podswietlenie=clAqua", "ComboBox_tlo=clYellow", "ComboBox_tekst1=clTeal"}));
    {
        const auto form = make(dir.path(), remover);
        EXPECT_TRUE(prompter.shown.isEmpty());
        EXPECT_TRUE(processWide.shown.isEmpty());
        EXPECT_EQ(Hex{WidgetColor(form.get())}, Hex{0x800000});
        EXPECT_EQ(Hex{child<TShape>(*form, "Shape1")->BrushColor()}, Hex{0x0000FF});
        for (const char* name : {"FlatSpeedButton1", "FlatSpeedButton5", "FlatSpeedButton6"}) {
            EXPECT_EQ(Hex{button(*form, name).Color()}, Hex{0x00FF00}) << name;
            EXPECT_EQ(Hex{button(*form, name).ColorFocused()}, Hex{0xFFFF00}) << name;
        }
        form->show();
        // y = 435 lies below the ten rows, where only the list's own background shows.
        EXPECT_EQ(Hex{pixel(snapshot(*list(*form).viewport()), 5, 435)}, Hex{0x00FFFF}) << "list below its rows";
        // The about box is painted in the same scheme.
        button(*form, "FlatSpeedButton6").Click();
        EXPECT_TRUE(aboutBox(*form).isVisible());
        EXPECT_EQ(Hex{WidgetColor(&aboutBox(*form))}, Hex{0x800000});
        aboutBox(*form).reject();
    }

    // `guziki_tlo` holds a value that is not a colour name. The buttons keep their default, while
    // keys before and after it still apply.
    dir.write("opcje.ini", crlf({"[kolory]", "tlo_tlo=clNavy", "guziki_tlo=zielony", "ComboBox_tlo=clYellow"}));
    const auto form = make(dir.path(), remover);
    EXPECT_TRUE(prompter.shown.isEmpty());
    EXPECT_TRUE(processWide.shown.isEmpty());
    EXPECT_EQ(Hex{WidgetColor(form.get())}, Hex{0x800000});
    EXPECT_EQ(Hex{button(*form, "FlatSpeedButton5").Color()}, Hex{clMedGray});
    // `paski_tlo` is absent from this file, so the shape keeps its default brush.
    EXPECT_EQ(Hex{child<TShape>(*form, "Shape1")->BrushColor()}, Hex{0x004080});
    EXPECT_EQ(Hex{WidgetColor(&list(*form))}, Hex{0x00FFFF}) << "a key after the bad one";
}

TEST_F(ResultsWindowTest, ShowsTheLanguagesTexts)
{
    CheckerTexts texts;
    texts.set(checkertext::CloseCaption, "Q");
    texts.set(checkertext::CloseHint, "Quit");
    texts.set(checkertext::AboutCaption, "A");
    texts.set(checkertext::AboutHint, "About");
    texts.set(checkertext::AboutBoxCloseCaption, "C");
    texts.set(checkertext::AboutBoxCloseHint, "Close");
    // CRLF in the about text arrives in the memo as a single newline.
    texts.set(checkertext::AboutText, "Line one\r\nLine two");
    const auto form = make(dir.path(), remover);
    form->ApplyTexts(texts);
    EXPECT_EQ(button(*form, "FlatSpeedButton5").Caption(), "Q");
    EXPECT_EQ(button(*form, "FlatSpeedButton5").toolTip(), "Quit");
    EXPECT_EQ(button(*form, "FlatSpeedButton6").Caption(), "A");
    EXPECT_EQ(button(*form, "FlatSpeedButton6").toolTip(), "About");
    EXPECT_EQ(child<TFlatSpeedButton>(aboutBox(*form), "FlatSpeedButton2")->Caption(), "C");
    EXPECT_EQ(child<TFlatSpeedButton>(aboutBox(*form), "FlatSpeedButton2")->toolTip(), "Close");
    EXPECT_EQ(child<QPlainTextEdit>(aboutBox(*form), "Memo1")->toPlainText(), "Line one\nLine two");
}

} // namespace
