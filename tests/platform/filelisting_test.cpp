#include "filelisting.h"

#include "support.h"

#include <QFile>
#include <QRegularExpression>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include <dirent.h>
#include <dlfcn.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// Makes the folders read in this test program give no entry types, as some network and older file
// systems do.
bool g_noEntryTypes = false;

} // namespace

// Stands for the C library's readdir in this test program, so that the missing types can be injected.
extern "C" dirent* readdir(DIR* stream)
{
    using Readdir = dirent* (*)(DIR*);
    static const auto real = reinterpret_cast<Readdir>(::dlsym(RTLD_NEXT, "readdir"));
    dirent* entry = real(stream);
    if (entry && g_noEntryTypes)
        entry->d_type = DT_UNKNOWN;
    return entry;
}

namespace {

TEST(MatchesMask, MatchesWildcardsWithoutRegardToCase)
{
    const struct {
        const char* name;
        const char* mask;
        bool matches;
    } cases[] = {
        {"a.wps", "*.wp?", true},      {"X.WPB", "*.wp?", true},  {"a.wp", "*.wp?", false},
        {"a.wpsx", "*.wp?", false},    {"a.wps", "*.wps", true},  {"a.b.wps", "*.wps", true},
        {"lista1.lst", "*.lst", true}, {"pl.lng", "*.lng", true}, {"pl.lng.bak", "*.lng", false},
        {"abc", "a*c", true},          {"ac", "a*c", true},       {"abd", "a*c", false},
        {"ŁÓDŹ.wps", "łódź.*", true},  {"", "*", true},           {"x", "", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(matchesMask(QString::fromUtf8(c.name), QString::fromUtf8(c.mask)), c.matches)
            << c.name << " ~ " << c.mask;
}

// The mask rule against a short statement of it: the mask as an anchored pattern, "*" any run of
// characters, "?" one, every other character itself without regard to case.
TEST(MatchesMask, AgreesWithTheRuleOnEveryNameAndMaskOfSmallAlphabets)
{
    const QString nameLetters = QString::fromUtf8("abAB.ł");
    const QString maskLetters = QString::fromUtf8("abB.Ł*?");
    std::mt19937 random(28);
    for (int round = 0; round < 20000; ++round) {
        QString name, mask;
        for (int i = int(random() % 7); i > 0; --i)
            name += nameLetters[int(random() % nameLetters.size())];
        for (int i = int(random() % 6); i > 0; --i)
            mask += maskLetters[int(random() % maskLetters.size())];
        QString pattern;
        for (const QChar c : mask)
            pattern += c == u'*'   ? QStringLiteral(".*")
                       : c == u'?' ? QStringLiteral(".")
                                   : QRegularExpression::escape(c);
        const QRegularExpression rule(QRegularExpression::anchoredPattern(pattern),
                                      QRegularExpression::CaseInsensitiveOption);
        ASSERT_EQ(matchesMask(name, mask), rule.match(name).hasMatch())
            << name.toStdString() << " ~ " << mask.toStdString();
    }
}

TEST(ListFiles, ListsPlainFilesIncludingHiddenOnesSortedByName)
{
    TempDir dir;
    for (const char* name : {"b.wps", "A.WPJ", ".hidden.wpb", "c.bmp", "z.wps"})
        dir.write(name, "x");
    dir.mkdir("folder.wps");
    EXPECT_EQ(listFiles(dir.path(), "*.wp?"), QStringList({".hidden.wpb", "A.WPJ", "b.wps", "z.wps"}));
    EXPECT_EQ(listFiles(dir.path(), "*.wps"), QStringList({"b.wps", "z.wps"}));
    EXPECT_TRUE(listFiles(dir.file("missing/"), "*").isEmpty());
}

TEST(FolderListing, TellsPlainFilesByTheirEntriesAndOpensThemThroughTheFolder)
{
    for (const bool typed : {true, false}) {
        SCOPED_TRACE(typed ? "entries with their types" : "entries without types");
        g_noEntryTypes = !typed;
        const struct Reset {
            ~Reset() { g_noEntryTypes = false; }
        } reset;
        TempDir dir;
        for (const char* name : {"b.wps", ".ukryty.wps", "A.WPJ"})
            dir.write(name, "x");
        dir.mkdir("folder.wps");
        ASSERT_EQ(symlink("b.wps", QFile::encodeName(dir.file("link.wps")).constData()), 0);
        ASSERT_EQ(symlink("missing.wps", QFile::encodeName(dir.file("broken.wps")).constData()), 0);
        ASSERT_EQ(symlink("folder.wps", QFile::encodeName(dir.file("dirlink.wps")).constData()), 0);
        ASSERT_EQ(mkfifo(QFile::encodeName(dir.file("fifo.wps")).constData(), 0600), 0);

        const FolderListing listing(dir.path());
        ASSERT_TRUE(listing.isOpen());
        std::vector<QByteArray> names = listing.names();
        std::sort(names.begin(), names.end());
        EXPECT_EQ(names, (std::vector<QByteArray>{".ukryty.wps", "A.WPJ", "b.wps", "link.wps"}));

        const int fd = openat(listing.handle(), "A.WPJ", O_RDONLY | O_CLOEXEC);
        EXPECT_GE(fd, 0);
        if (fd >= 0)
            close(fd);

        const FolderListing missing(dir.file("missing"));
        EXPECT_FALSE(missing.isOpen());
        EXPECT_TRUE(missing.names().empty());
    }
}

// Stored names are sorted as listFiles sorts their text, whose units are UTF-16.
TEST(PrecedesAsText, OrdersStoredNamesAsTheirText)
{
    const QList<QString> names = {
        "",
        "a",
        "a.wps",
        "A.wps",
        "b",
        "ab",
        "\u0142",
        "\u017A",
        "\u00F3d\u017A",
        "\uE000",
        "\uFFFD",
        QString::fromUcs4(U"\U0001F600"),
        "x\uFF21",
        QString::fromUcs4(U"x\U00010000"),
        "x",
        "xy",
        // Longer names, which differ past the first eight bytes or at one of them.
        "0-1234-12.wps",
        "0-1234-12.wpj",
        "0-1234-1.wps",
        "0-12345-1.wps",
        "Kowalsk\u0105.wps",
        "Kowalski.wps",
        "Kowalski\uE000.wps",
        QString::fromUcs4(U"Kowalski\U0001F600.wps"),
        "Kowalski Jan i Anna.wps",
        "Kowalski Jan i Anna.wpsx",
        "Kowalski Jan i Anna\u0142.wps",
    };
    for (const QString& a : names) {
        for (const QString& b : names)
            EXPECT_EQ(precedesAsText(a.toUtf8(), b.toUtf8()), a < b) << a.toStdString() << " < " << b.toStdString();
    }
}

// The same against the order of the decoded text, on names that share long beginnings (the bytes
// are compared in blocks) and differ anywhere, in characters of every UTF-8 length.
TEST(PrecedesAsText, AgreesWithTheOrderOfTheTextOnNamesThatShareLongBeginnings)
{
    const QList<QString> letters = {"a", "b", "\u0142", "\u20AC", "\uE000", "\uFFFD", QString::fromUcs4(U"\U0001F600")};
    std::mt19937 random(28);
    const auto letter = [&] { return int(random() % letters.size()); };
    const auto text = [&](const std::vector<int>& name) {
        QString joined;
        for (const int i : name)
            joined += letters[i];
        return joined;
    };
    for (int round = 0; round < 20000; ++round) {
        std::vector<int> first(random() % 14);
        std::generate(first.begin(), first.end(), letter);
        std::vector<int> second = first;
        const int change = int(random() % 3);
        if (change == 0 && !second.empty())
            second[random() % second.size()] = letter(); // another letter somewhere
        else if (change == 1)
            second.resize(random() % (second.size() + 1)); // cut short
        else
            second.push_back(letter()); // longer
        const QString a = text(first);
        const QString b = text(second);
        ASSERT_EQ(precedesAsText(a.toUtf8(), b.toUtf8()), a < b) << a.toStdString() << " < " << b.toStdString();
        ASSERT_EQ(precedesAsText(b.toUtf8(), a.toUtf8()), b < a) << b.toStdString() << " < " << a.toStdString();
    }
}

TEST(DecodesExactly, RefusesNamesThatAreNotUtf8)
{
    EXPECT_TRUE(decodesExactly("1-2-3.wps"));
    EXPECT_TRUE(decodesExactly(QString::fromUtf8("łódź.wps").toUtf8()));
    EXPECT_FALSE(decodesExactly("\xB3\xF3"
                                "d\x9F.wps"));
    EXPECT_FALSE(decodesExactly("a\xC5.wps"));
    EXPECT_FALSE(decodesExactly("\x80.wps")); // a lone byte of the top half, just above ASCII
}

} // namespace
