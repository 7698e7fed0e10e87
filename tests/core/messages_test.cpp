/*
 * Tests the text-id tables, the built-in Polish texts kept in code page 1250, the initial and
 * Polish message tables, and the wording of file errors. Ids map separately onto message indexes
 * and month items. fileErrorMessage and failureMessage build an error from the table they are
 * given, so a language's replaced texts flow into it.
 */
#include "messages.h"

#include "support.h"

#include <gtest/gtest.h>

#include <cerrno>

namespace {

TEST(TextIds, AreTheMainProgramsOwn)
{
    QList<int> expected;
    // The ranges are inclusive, 48+9+8+36+2+28 = 131 ids; 49, 59, 68 to 70, 107 to 128 and 131 to
    // 135 are left out.
    const std::pair<int, int> ranges[] = {{1, 48}, {50, 58}, {60, 67}, {71, 106}, {129, 130}, {136, 163}};
    for (const auto& [first, last] : ranges) {
        for (int id = first; id <= last; ++id)
            expected.append(id);
    }
    EXPECT_EQ(mainProgramTextIds(), expected);
    EXPECT_EQ(expected.size(), 131);

    // Scanning from -1 to 170 also covers ids below and above every range.
    for (int id = -1; id <= 170; ++id) {
        EXPECT_EQ(isMainProgramTextId(id), expected.contains(id)) << id;
        // Every id the program uses has a built-in text to go back to, and no other id has one.
        EXPECT_EQ(!builtInText(id).isEmpty(), expected.contains(id)) << id;
    }
}

TEST(TextIds, ReplaceMessagesAndMonthItems)
{
    // A -1 means the id maps to no message or to no month item. Ids 81 to 92 give months 0 to 11,
    // while message indexes jump (148 gives 19, 149 gives 31), so no single offset converts them;
    // 80, 106, 137, 146 and 164 map to neither.
    const struct {
        int id;
        int message;
        int month;
    } cases[] = {
        {80, -1, -1},  {81, -1, 0},   {92, -1, 11},  {93, 0, -1},   {105, 12, -1}, {106, -1, -1}, {129, 13, -1},
        {130, 14, -1}, {137, -1, -1}, {138, 15, -1}, {143, 16, -1}, {144, 17, -1}, {145, 18, -1}, {146, -1, -1},
        {148, 19, -1}, {149, 31, -1}, {156, 38, -1}, {160, 42, -1}, {163, 45, -1}, {164, -1, -1},
    };
    const MessageTable polish = polishMessages();
    for (const auto& c : cases) {
        EXPECT_EQ(messageIndexOfTextId(c.id), c.message) << c.id;
        EXPECT_EQ(monthItemOfTextId(c.id), c.month) << c.id;
        // Where an id maps, its built-in text equals the Polish message or month name, so the two
        // tables never disagree.
        if (c.message >= 0) {
            EXPECT_EQ(builtInText(c.id), polish[c.message]) << c.id;
        }
        if (c.month >= 0) {
            EXPECT_EQ(builtInText(c.id), MonthNames()[c.month]) << c.id;
        }
    }
}

TEST(BuiltInTexts, AreStoredInCodePage1250)
{
    EXPECT_EQ(builtInText(1), cp("Nazwisko i Imię/Imiona"));
    // The literal is split because 'd' is a hex digit: written as one string, "\xF3dztwo" would
    // read \xF3d as a single escape.
    EXPECT_EQ(builtInText(16), "wojew\xF3"
                               "dztwo");
    EXPECT_EQ(builtInText(27), ">>");
    EXPECT_EQ(builtInText(78), cp("Możesz nie podawać roku, jeśli chcesz umieścić jakąś okazję \"nie starzejącą się\" "
                                  "na przykład Dzień Hutnika"));
    // Text 106 spans two lines joined by exactly one newline.
    EXPECT_EQ(builtInText(106).count('\n'), 1);
    EXPECT_TRUE(builtInText(106).startsWith(cp("Zubo v3.7 - program do zarządzania kontaktami")));
    EXPECT_EQ(MonthNames()[0], "stycznia");
    EXPECT_EQ(MonthNames()[8], "wrze\x9C"
                               "nia");
}

TEST(Messages, StartWithTheInitialTextsAndThePolishChoiceMendsThree)
{
    const MessageTable initial = initialMessages();
    const MessageTable polish = polishMessages();
    EXPECT_EQ(initial[kMsgFileError], cp("Błąd pliku"));
    EXPECT_EQ(initial[kMsgAll], "Wszystko");
    EXPECT_EQ(initial[kMsgOneOffs], "Jednorazowe przypomnienie");
    EXPECT_EQ(initial[kMsgBin], "Wykasowane");
    EXPECT_EQ(initial[7], cp("Nieprawidłowy adres, brakuje małpy \"@\""));
    // Two sentences joined by a single carriage return.
    EXPECT_EQ(initial[23].count('\r'), 1);
    EXPECT_FALSE(initial[23].contains('\n'));

    // Index by index, only 5, 10 and 18 differ; at 5 the initial text carries a leading space that
    // the Polish table drops.
    QList<int> differing;
    for (int i = 0; i < kMessageCount; ++i) {
        if (initial[i] != polish[i])
            differing.append(i);
    }
    EXPECT_EQ(differing, QList<int>({5, 10, 18}));
    EXPECT_EQ(initial[5], ' ' + polish[5]);
    EXPECT_EQ(polish[18], cp("Czy na pewno wykasować ten telefon: "));
}

TEST(Messages, FileErrorNamesThePathAndTheCode)
{
    // The message is followed by " [id:<path> err: <code>]".
    EXPECT_EQ(fileErrorMessage(initialMessages(), "/dane/baza/1 2.wps", 5),
              QString::fromUtf8("Błąd pliku [id:/dane/baza/1 2.wps err: 5]"));
    // A "%" in the path or in a language's text is shown as it stands.
    EXPECT_EQ(fileErrorMessage(initialMessages(), "/dane/%2 %1.wps", 5),
              QString::fromUtf8("Błąd pliku [id:/dane/%2 %1.wps err: 5]"));
    // A translated heading keeps its %0 and %1 as literal text; nothing is substituted into it,
    // and the suffix is appended as usual.
    MessageTable translated = initialMessages();
    translated[kMsgFileError] = "File %0 error %1";
    EXPECT_EQ(fileErrorMessage(translated, "/a.wps", 2), "File %0 error %1 [id:/a.wps err: 2]");
}

} // namespace

// Every reason a file could not be read or written reads in Polish, with the system's cause as its
// number, and a language file's text replaces a reason as it replaces any message.
TEST(Messages, AFileFailureNamesItsReasonInPolishOrTheLanguagesWords)
{
    // Each case gives a problem, a path and, for some, the system's code. The err number after the
    // path is chosen per problem, while the system's code appears only inside the trailing
    // parentheses; cases without one end without them.
    const struct {
        FileFailure failure;
        const char* expected;
    } cases[] = {
        {{FileProblem::CannotOpen, "/b/1.wps", ENOENT},
         "[id:/b/1.wps err: 5] nie można otworzyć pliku (kod błędu systemu: 2)"},
        {{FileProblem::CannotRead, "/b/1.wps", EIO},
         "[id:/b/1.wps err: 1] nie można odczytać pliku (kod błędu systemu: 5)"},
        {{FileProblem::NotAFile, "/opcje.ini"}, "[id:/opcje.ini err: 5] to nie jest zwykły plik"},
        {{FileProblem::TooLarge, "/lng/a.lng"}, "[id:/lng/a.lng err: 1] plik jest większy, niż bywa plik tego rodzaju"},
        {{FileProblem::CannotCreate, "/b/1.wps", EACCES},
         "[id:/b/1.wps err: 5] nie można utworzyć pliku w tym folderze (kod błędu systemu: 13)"},
        {{FileProblem::CannotWrite, "/b/1.wps", ENOSPC},
         "[id:/b/1.wps err: 2] nie można zapisać całego pliku na dysku (kod błędu systemu: 28)"},
        {{FileProblem::CannotRename, "/b/1.wps", EISDIR},
         "[id:/b/1.wps err: 10] nie można zastąpić pliku nowym (kod błędu systemu: 21)"},
        {{FileProblem::LinkLeadsOut, "/b/107-1-1.wps"},
         "[id:/b/107-1-1.wps err: 5] dowiązanie prowadzi poza używane bazy danych, program nie zapisuje przez nie"},
        {{FileProblem::NoFreeName, "/b/"}, "[id:/b/ err: 5] w tym folderze brak wolnej nazwy pliku"},
        {{FileProblem::NoPicture, "/b/1.bmp"}, "[id:/b/1.bmp err: 2] nie można przygotować obrazka do zapisu"},
        {{FileProblem::NameNotStorable, "/b/\u20AC.bmp"},
         "[id:/b/\u20AC.bmp err: 2] nazwy pliku nie można zapisać w pliku osoby"},
        {{FileProblem::FolderBusy, "/b/1.wps"},
         "[id:/b/1.wps err: 7] inny program Zubo zmieniał w tej chwili pliki w tym folderze; nic nie zmieniono, "
         "spróbuj ponownie za chwilę"},
        {{FileProblem::ChangedMeanwhile, "/b/1.wps"},
         "[id:/b/1.wps err: 6] inny program zmienił w międzyczasie ten plik; nic nie zmieniono, wybierz tę osobę "
         "ponownie"},
        {{FileProblem::CannotDelete, "/b/1.wpj"}, "[id:/b/1.wpj err: 9] nie można usunąć pliku"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(failureMessage(initialMessages(), c.failure),
                  QString::fromUtf8("Błąd pliku ") + QString::fromUtf8(c.expected));
        // Both tables give the same result, so the three indexes where they differ are not among
        // the texts a failure uses.
        EXPECT_EQ(failureMessage(polishMessages(), c.failure),
                  QString::fromUtf8("Błąd pliku ") + QString::fromUtf8(c.expected));
    }

    // Starting from the Polish table, the texts of id 93 (the heading), 157 (the link reason) and
    // 149 (the wording around the system's code) are replaced.
    MessageTable english = polishMessages();
    english[messageIndexOfTextId(93)] = "File error";
    english[messageIndexOfTextId(157)] = "a link out of the data folders is not written through";
    english[messageIndexOfTextId(149)] = "system error";
    EXPECT_EQ(failureMessage(english, {FileProblem::LinkLeadsOut, "/b/1.wps"}),
              "File error [id:/b/1.wps err: 5] a link out of the data folders is not written through");
    // The CannotWrite reason was not replaced and stays Polish, yet its system-code wording comes
    // from id 149, so that wording is a message of its own.
    EXPECT_EQ(
        failureMessage(english, {FileProblem::CannotWrite, "/b/1.wps", ENOSPC}),
        QString::fromUtf8("File error [id:/b/1.wps err: 2] nie można zapisać całego pliku na dysku (system error 28)"));
}
