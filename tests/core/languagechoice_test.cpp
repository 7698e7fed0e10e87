/*
 * Tests the language choice: building the menu of languages from the files in the lng folder, with
 * the saved choice checked, and applying a chosen language. Applying returns the texts to set, a
 * message table updated from the one passed in, and stores the choice in the settings file. Each
 * test works in a fresh TempDir, so the settings file and the lng folder start out absent.
 */
#include "languagechoice.h"

#include "profilefile.h"
#include "settings.h"
#include "support.h"

#include <gtest/gtest.h>

namespace {

// Flattens texts into (id, text) pairs so one QList comparison checks ids, texts, their order and
// any duplicates together.
QList<std::pair<int, QByteArray>> pairs(const QList<LanguageText>& texts)
{
    QList<std::pair<int, QByteArray>> out;
    for (const LanguageText& t : texts)
        out.append({t.id, t.text});
    return out;
}

// Reads the stored name back through a new ProfileFile on the settings path, with "(none)" passed
// as the fallback when nothing was stored.
QByteArray savedLanguage(const TempDir& dir)
{
    return ProfileFile(settingsPathIn(dir.path())).readString("jezyk", "nazwa", "(none)");
}

TEST(LanguageMenu, ListsTheBuiltInLanguageAndEveryLanguageFile)
{
    TempDir dir;
    ProfileFile opcje(settingsPathIn(dir.path()));
    LanguageMenu menu = BuildLanguageMenu(dir.path(), opcje);
    EXPECT_EQ(menu.captions, QList<QByteArray>({"Polski"}));
    EXPECT_EQ(menu.checked, 0);
    EXPECT_FALSE(menu.buttonEnabled);

    // Files a and c share the name English, and d's first key is "jezyki" rather than "jezyk", so
    // d never appears in the menu.
    dir.write("lng/a.lng", crlf({"<$@$>jezyk</$@$>English"}));
    dir.write("lng/b.lng", crlf({"<$@$>jezyk</$@$>Deutsch"}));
    dir.write("lng/c.lng", crlf({"<$@$>jezyk</$@$>English"}));
    dir.write("lng/d.lng", crlf({"<$@$>jezyki</$@$>Nie"}));

    // Settings accumulate in the shared opcje across cases, so the nullptr case must stay first:
    // it is the only point where no name has been written yet.
    const struct {
        const char* saved; // nullptr: no setting
        int checked;
    } cases[] = {
        {nullptr, 0},   {"", 0},        {"Deutsch", 2},
        {"DEUTSCH", 2}, {"English", 3}, // two files of one name: the last matching item is checked
        {"Klingon", 0},                 // its file is gone
    };
    // "DEUTSCH" still checks Deutsch, so the menu matches the saved name ignoring case, while
    // ApplyLanguage below matches it exactly.
    for (const auto& c : cases) {
        if (c.saved) {
            ASSERT_TRUE(opcje.writeString("jezyk", "nazwa", c.saved, nullptr));
        }
        menu = BuildLanguageMenu(dir.path(), opcje);
        // The captions are the same in every case; the saved setting only moves the check.
        EXPECT_EQ(menu.captions, QList<QByteArray>({"Polski", "English", "Deutsch", "English"}));
        EXPECT_TRUE(menu.buttonEnabled);
        EXPECT_EQ(menu.checked, c.checked) << (c.saved ? c.saved : "(none)");
    }
}

TEST(ApplyLanguage, SetsOnlyTheTextsTheFileHolds)
{
    TempDir dir;
    // Only whole-integer keys that the main program uses reach the texts: "07" becomes 7, while
    // word keys, empty keys, 0, 49, 110 and 200 are dropped. Both lines for 25 are kept, in file
    // order.
    dir.write("lng/en.lng", crlf({
                                "<$@$>jezyk</$@$>English",
                                "<$@$>25</$@$>Close",
                                "<$@$>07</$@$>house no.",
                                "<$@$>slowo</$@$>word keys are skipped",
                                "<$@$></$@$>so are empty ones",
                                "<$@$>0</$@$>zero",
                                "<$@$>49</$@$>used by neither program",
                                "<$@$>110</$@$>a text of the checker",
                                "<$@$>200</$@$>beyond the last",
                                "<$@$>103</$@$>Bad picture",
                                "<$@$>25</$@$>Quit",
                            }));
    ProfileFile opcje(settingsPathIn(dir.path()));
    MessageTable current = initialMessages();
    // Entry 25 of the passed table is altered so the test can show that ApplyLanguage starts from
    // the table it is given, not from initialMessages.
    current[25] = "changed by someone";

    const LanguageSwitch s = ApplyLanguage(dir.path(), "English", current, opcje);
    ASSERT_TRUE(s.applies);
    EXPECT_EQ(pairs(s.texts),
              (QList<std::pair<int, QByteArray>>{{25, "Close"}, {7, "house no."}, {103, "Bad picture"}, {25, "Quit"}}));
    MessageTable expected = current;
    // Of the kept texts only 103 replaces a message (index 10); 25 and 7 leave the table as
    // passed.
    expected[10] = "Bad picture";
    EXPECT_EQ(s.messages, expected);
    EXPECT_EQ(savedLanguage(dir), "English");
    EXPECT_FALSE(s.settingsFailure);
}

TEST(ApplyLanguage, ThePolishChoiceRestoresEveryBuiltInText)
{
    TempDir dir;
    ProfileFile opcje(settingsPathIn(dir.path()));
    // Every entry is overwritten first, so the comparison below shows exactly which indexes the
    // Polish choice restores.
    MessageTable current = initialMessages();
    for (int i = 0; i < kMessageCount; ++i)
        current[i] = "from another language";

    const LanguageSwitch s = ApplyLanguage(dir.path(), "Polski", current, opcje);
    ASSERT_TRUE(s.applies);
    QList<int> ids;
    for (const LanguageText& t : s.texts) {
        ids.append(t.id);
        EXPECT_EQ(t.text, builtInText(t.id));
    }
    // The Polish choice yields every main-program id, in mainProgramTextIds order, each paired
    // with its built-in text.
    EXPECT_EQ(ids, mainProgramTextIds());
    const MessageTable polish = polishMessages();
    for (int i = 0; i < kMessageCount; ++i)
        EXPECT_EQ(s.messages[i], i < kLanguageMessages || i >= kFirstReasonMessage ? polish[i] : current[i]) << i;
    EXPECT_EQ(savedLanguage(dir), "Polski");
}

TEST(ApplyLanguage, ALanguageWithoutAFileChangesNothing)
{
    TempDir dir;
    dir.write("lng/en.lng", crlf({"<$@$>jezyk</$@$>English", "<$@$>25</$@$>Close"}));
    ProfileFile opcje(settingsPathIn(dir.path()));
    // Names are matched exactly here; the menu has already taken the file's own spelling.
    const LanguageSwitch s = ApplyLanguage(dir.path(), "english", initialMessages(), opcje);
    // With no file of that exact name, nothing is applied, no text is returned, the table is
    // returned unchanged and no choice is stored.
    EXPECT_FALSE(s.applies);
    EXPECT_TRUE(s.texts.isEmpty());
    EXPECT_EQ(s.messages, initialMessages());
    EXPECT_EQ(savedLanguage(dir), "(none)");
}

TEST(ApplyLanguage, ReportsAChoiceThatCannotBeStored)
{
    TempDir dir;
    FailingFileWriter full(0);
    ProfileFile opcje(settingsPathIn(dir.path()), full);
    const LanguageSwitch s = ApplyLanguage(dir.path(), "Polski", initialMessages(), opcje);
    // The switch still applies when storing the choice fails; the failure is reported alongside it
    // rather than undoing the switch.
    EXPECT_TRUE(s.applies);
    ASSERT_TRUE(s.settingsFailure);
    EXPECT_EQ(s.settingsFailure->problem, FileProblem::CannotWrite);
}

} // namespace
