// Settings, lists, language, name-day and person files that are no regular file (a pipe, a link to
// an endless device, a folder) or larger than any real one, read through the functions the main
// program calls: each counts as unreadable, as a file that cannot be opened does, and none holds the
// reader up or fills its memory. Every read runs under a watchdog, so a reader that waits fails here
// instead of holding up the suite.
#include "favourites.h"
#include "filelisting.h"
#include "languagefile.h"
#include "messages.h"
#include "namedays.h"
#include "personlist.h"
#include "profilefile.h"
#include "support.h"
#include "textlines.h"

#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>

namespace {

enum class Special { Fifo, EndlessDevice, Folder, TooLarge };

constexpr Special kSpecials[] = {Special::Fifo, Special::EndlessDevice, Special::Folder, Special::TooLarge};

const char* nameOf(Special special)
{
    switch (special) {
    case Special::Fifo:
        return "a pipe";
    case Special::EndlessDevice:
        return "a link to /dev/zero";
    case Special::Folder:
        return "a folder";
    case Special::TooLarge:
        return "a file larger than the limit";
    }
    return "";
}

void make(Special special, const QString& path, qsizetype limit)
{
    switch (special) {
    case Special::Fifo:
        makeFifo(path);
        break;
    case Special::EndlessDevice:
        makeSymlink(QStringLiteral("/dev/zero"), path);
        break;
    case Special::Folder:
        ASSERT_TRUE(QDir().mkpath(path));
        break;
    case Special::TooLarge:
        makeSparseFile(path, limit + 1);
        break;
    }
}

// Whether the special file stands as it was made: nothing was written through or over it.
bool unchanged(Special special, const QString& path, qsizetype limit)
{
    const QFileInfo info(path);
    switch (special) {
    case Special::Fifo:
        return !info.isFile() && !info.isDir() && info.exists() && !info.isSymLink();
    case Special::EndlessDevice:
        return info.isSymLink() && info.symLinkTarget() == QLatin1String("/dev/zero");
    case Special::Folder:
        return info.isDir();
    case Special::TooLarge:
        return info.isFile() && info.size() == limit + 1;
    }
    return false;
}

const char kPerson[] = "<$@$>nazwisko</$@$>Jan\r\n";

struct Kind {
    const char* file; // in the program folder
    qsizetype limit;
    // Reads the file as the program does and tells whether it counted as unreadable.
    std::function<bool(const TempDir& dir, const QString& path)> unreadable;
};

TEST(SpecialFiles, CountAsUnreadableWithoutWaitingOrFillingTheMemory)
{
    const Kind kinds[] = {
        {"opcje.ini", filelimit::kSettings,
         [](const TempDir&, const QString& path) {
             ProfileFile file(path);
             return file.readString("jezyk", "nazwa", "Polski") == "Polski" && file.readInteger("x", "y", 7) == 7 &&
                    !file.writeString("jezyk", "nazwa", "English", nullptr);
         }},
        {"baza/ulubione.sps", filelimit::kList,
         [](const TempDir& dir, const QString& path) {
             const FavouritesLoad load = loadFavourites(path, {}, initialMessages(), {dir.file("baza/"), QString()});
             QString message;
             return load.entries.isEmpty() && load.error.contains(path) &&
                    appendFavourite(path, dir.file("baza/1.wps"), FileWriter::standard(), TextReader::standard(),
                                    FolderLocker::standard(), &message) == FavouritesWrite::Failed;
         }},
        {"baza/lista1.lst", filelimit::kList,
         [](const TempDir&, const QString& path) {
             int code = 0;
             return !TextReader::standard().readLines(path, filelimit::kList, &code) && code != 0;
         }},
        {"lng/english.lng", filelimit::kLanguage,
         [](const TempDir& dir, const QString& path) {
             return !readLanguageTexts(path) && findLanguageFiles(dir.file("lng/")).isEmpty() &&
                    findLanguageFile(dir.file("lng/"), "English").isEmpty();
         }},
        {"baza/stale/Imiona_wg_dat.wps", filelimit::kNameDays,
         [](const TempDir& dir, const QString& path) {
             dir.write("baza/stale/Imiona_index.ind", "<$@$>Jan</$@$>|Jan|\r\n");
             const NameDayData data(dir.file("baza/stale/"));
             const DayNames names = data.namesOn(24, 6);
             const NameDaySearch search = data.search(QStringLiteral("Jan"));
             return names.principal.isEmpty() && names.error && names.error->path == path && search.hits.isEmpty() &&
                    search.error;
         }},
        {"baza/stale/Imiona_index.ind", filelimit::kNameDays,
         [](const TempDir& dir, const QString& path) {
             dir.write("baza/stale/Imiona_wg_dat.wps", "<$@$>24.06</$@$>@Jan\r\n");
             const NameDaySearch search = NameDayData(dir.file("baza/stale/")).search(QStringLiteral("Jan"));
             return search.hits.isEmpty() && search.error && search.error->path == path;
         }},
        // A person file among others: the listing lists the others and skips it.
        {"baza/2.wps", filelimit::kPerson,
         [](const TempDir& dir, const QString& path) {
             dir.write("baza/1.wps", kPerson);
             GroupFilterMenu menu;
             const QList<PersonListEntry> listed =
                 PersonListing({dir.file("baza/")}).RefreshPersonList(menu, true, initialMessages());
             int code = 0;
             return listed.size() == 1 && listed[0].Path == dir.file("baza/1.wps") &&
                    !TextReader::standard().readLines(path, filelimit::kPerson, &code) &&
                    !TextReader::standard().readFirstLine(path, filelimit::kPerson) && code != 0;
         }},
    };
    for (const Kind& kind : kinds) {
        for (const Special special : kSpecials) {
            TempDir dir;
            const QString path = dir.file(kind.file);
            ASSERT_TRUE(QDir().mkpath(QFileInfo(path).path()));
            make(special, path, kind.limit);
            EXPECT_TRUE(runWithWatchdog(20, [&] { return kind.unreadable(dir, path); }))
                << kind.file << " as " << nameOf(special);
            EXPECT_TRUE(unchanged(special, path, kind.limit)) << kind.file << " as " << nameOf(special);
        }
    }
}

// At its kind's limit a file is still read: the limits leave every real file alone.
TEST(SpecialFiles, AFileOfExactlyTheLimitIsRead)
{
    TempDir dir;
    for (const qsizetype limit : {filelimit::kSettings, filelimit::kList, filelimit::kLanguage, filelimit::kNameDays,
                                  filelimit::kHolidays, filelimit::kPerson}) {
        QByteArray bytes = kPerson;
        bytes.append(QByteArray(limit - bytes.size(), 'x'));
        const QString path = dir.write("plik", bytes);
        EXPECT_EQ(readBytes(path, limit), bytes) << limit;
        EXPECT_FALSE(readBytes(path, limit - 1)) << limit;
    }
}

} // namespace
