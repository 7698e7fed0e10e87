/*
 * Tests saveEntry, which writes a person file (.wps or .wpj) and, when given one, its .bmp photo,
 * either as a new entry or as an edit of an existing file. Each call takes an EntrySave describing
 * the save, plus a random source, file writer, file remover and folder locker, and sometimes a
 * text reader. Tests swap in SequenceRandom, FailingFileWriter, RecordingRemover,
 * RecordingFolderLocker and FailingTextReader to fix the drawn names and to force failures. The
 * EntrySaveResult says whether the save succeeded, gives the file name, a FileFailure naming the
 * problem and path, and the record and content stamp of the bytes written. Person lines are
 * key/value pairs built with the T macro and joined by CRLF through crlf.
 */
#include "entrysave.h"

#include "support.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>

namespace {

// Adjacent string literals join at compile time, so T("ulica", "x") is one literal and can be
// joined to further literals. A runtime value cannot be used with it.
#define T(key, value) "<$@$>" key "</$@$>" value

class EntrySaveTest : public ::testing::Test {
protected:
    // The entry has one phone in the record and another pending. The expected files show the
    // pending phone written first.
    EntrySave newEntry(const char* type = "osoba") const
    {
        EntrySave e;
        e.addMode = true;
        e.entryType = type;
        e.folder = dir.path();
        e.record.nazwisko = cp("Nowak Jan");
        e.record.telefony = {"22 100"};
        e.record.grupa = {"Praca"};
        e.pendingPhone = "600";
        return e;
    }

    // Only regular files, sorted by name, so the expected lists are in name order.
    QStringList files() const { return QDir(dir.path()).entryList(QDir::Files, QDir::Name); }

    TempDir dir;
    // The draws are handed out in order and start again after the sixth. Three draws make one
    // name, so successive new entries are named 1-2-3, 4-5-6, then 1-2-3 again.
    SequenceRandom random{1, 2, 3, 4, 5, 6};
    RecordingRemover remover;
    // The photo is 300 bytes, the size that the write limits of FailedNewEntryLeavesNoFileBehind
    // are counted against.
    const QByteArray photo = QByteArray(300, 'B');
};

TEST_F(EntrySaveTest, NewEntryTakesARandomNameByTypeWithItsPhotoBeside)
{
    struct Case {
        const char* type;
        const char* file;
    };
    // The cases run in order on the shared random source, so the third case gets 1-2-3 again. Only
    // the type jednorazowka gives .wpj; any other type, even an unknown one, gives .wps.
    const Case cases[] = {{"osoba", "1-2-3.wps"}, {"jednorazowka", "4-5-6.wpj"}, {"cokolwiek", "1-2-3.wps"}};
    for (const Case& c : cases) {
        // Each case gets its own folder, so the repeated name 1-2-3 does not meet an earlier file.
        TempDir folder;
        EntrySave e = newEntry(c.type);
        e.folder = folder.path();
        e.photo = photo;
        const EntrySaveResult r = saveEntry(e, random, FileWriter::standard(), remover, FolderLocker::standard());
        ASSERT_TRUE(r.saved) << testing::PrintToString(r.failure);
        EXPECT_EQ(r.fileName, c.file);
        const QString base = QString::fromLatin1(c.file).chopped(4);
        EXPECT_EQ(folder.read(base + ".bmp"), photo);
        // The base name is known only at run time, so this line is built as a std::string rather
        // than with T alone.
        const std::string photoLine = T("zdjecie", "") + base.toStdString() + ".bmp";
        EXPECT_EQ(folder.read(c.file), crlf({T("nazwisko", "Nowak Jan"), T("telefony", "600"), photoLine.c_str(),
                                             T("telefony", "22 100"), T("grupa", "Praca")}));
    }
}

// A data folder its user may not change: a new entry and an edit are not saved, each says which file
// failed, and the folder stays as it was, byte for byte.
TEST_F(EntrySaveTest, ADataFolderItsUserMayNotChangeSavesNothingAndSaysWhy)
{
    // The folders below must be reachable by the child run without privileges.
    dir.letEveryoneIn();
    const QString folder = dir.mkdir("baza");
    const QByteArray stored = crlf({T("nazwisko", "Nowak Jan"), T("grupa", "Praca")});
    const QString edited = dir.write("baza/1-1-1.wps", stored);
    // The lambda runs in a child without privileges and hands back its findings as text. An empty
    // text means every check held.
    const auto found = runUnprivileged([&] {
        Findings findings;
        // This uses its own draws, so the fixture's sequence is not consumed in the child.
        SequenceRandom draws{1, 2, 3};
        EntrySave fresh = newEntry();
        fresh.folder = folder;
        fresh.photo = photo;
        const EntrySaveResult made =
            saveEntry(fresh, draws, FileWriter::standard(), FileRemover::standard(), FolderLocker::standard());
        findings.check(!made.saved && made.failure && made.failure->path.startsWith(folder),
                       "a new entry saved or its failure not named");
        EntrySave edit;
        edit.addMode = false;
        edit.editedPath = edited;
        edit.dataFolders = {folder};
        edit.record.nazwisko = cp("Nowak Janusz");
        const EntrySaveResult changed =
            saveEntry(edit, draws, FileWriter::standard(), FileRemover::standard(), FolderLocker::standard());
        findings.check(!changed.saved && changed.failure && changed.failure->path == edited,
                       "an edit saved or its failure not named");
        return findings.text();
    });
    SKIP_WITHOUT_UNPRIVILEGED_CHILD(found);
    EXPECT_EQ(*found, "");
    // Hidden and system entries are listed too, so a temporary file left by a failed save would
    // show.
    EXPECT_EQ(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
              QStringList{"1-1-1.wps"});
    EXPECT_EQ(dir.read("baza/1-1-1.wps"), stored);
}

TEST_F(EntrySaveTest, NewEntryWithoutPhotoHasNoPhotoLine)
{
    const EntrySaveResult r = saveEntry(newEntry(), random, FileWriter::standard(), remover, FolderLocker::standard());
    ASSERT_TRUE(r.saved);
    EXPECT_EQ(files(), QStringList{"1-2-3.wps"});
    EXPECT_FALSE(dir.read("1-2-3.wps").contains("zdjecie"));
}

TEST_F(EntrySaveTest, FailedNewEntryLeavesNoFileBehind)
{
    // Failing at once fails the photo; failing after the photo's bytes fails the person file.
    for (const qint64 limit : {qint64(0), qint64(300), qint64(320)}) {
        TempDir folder;
        EntrySave e = newEntry();
        e.folder = folder.path();
        e.photo = photo;
        const FailingFileWriter full(limit);
        const EntrySaveResult r = saveEntry(e, random, full, remover, FolderLocker::standard());
        EXPECT_FALSE(r.saved) << limit;
        ASSERT_TRUE(r.failure) << limit;
        EXPECT_EQ(r.failure->problem, FileProblem::CannotWrite) << limit;
        // Hidden files are listed too, so a leftover temporary file also fails the test.
        EXPECT_TRUE(QDir(folder.path()).entryList(QDir::Files | QDir::Hidden).isEmpty()) << limit;
    }
}

TEST_F(EntrySaveTest, NewEntryIntoAMissingFolderFails)
{
    EntrySave e = newEntry();
    e.folder = dir.file("brak/");
    const EntrySaveResult r = saveEntry(e, random, FileWriter::standard(), remover, FolderLocker::standard());
    EXPECT_FALSE(r.saved);
    ASSERT_TRUE(r.failure);
    EXPECT_EQ(r.failure->problem, FileProblem::CannotCreate);
    // The system error comes through unchanged: a missing folder is ENOENT.
    EXPECT_EQ(r.failure->systemError, ENOENT);
}

TEST_F(EntrySaveTest, EditRewritesInPlaceWithThePhotoNamedAsTheFileStands)
{
    // The name keeps its uppercase extension, and the photo is named from the base with .bmp,
    // giving AB-1.bmp.
    const QString path = dir.write("AB-1.WPJ", crlf({T("nazwisko", "Stary"), T("ulica", "Stara")}));
    EntrySave e;
    e.addMode = false;
    e.editedPath = path;
    e.record.nazwisko = "Nowy";
    e.record.telefony = {"1"};
    e.record.grupa = {"G"};
    e.pendingPhone = "never written for an edit";
    e.photo = photo;
    const EntrySaveResult r = saveEntry(e, random, FileWriter::standard(), remover, FolderLocker::standard());
    ASSERT_TRUE(r.saved) << testing::PrintToString(r.failure);
    EXPECT_EQ(r.fileName, "AB-1.WPJ");
    EXPECT_EQ(files(), QStringList({"AB-1.WPJ", "AB-1.bmp"}));
    // On an edit the photo line comes last. The old ulica line is gone because the record holds no
    // street, and the pending phone is not written.
    EXPECT_EQ(dir.read("AB-1.WPJ"),
              crlf({T("nazwisko", "Nowy"), T("telefony", "1"), T("grupa", "G"), T("zdjecie", "AB-1.bmp")}));
    // No draw was taken: an edit never picks a new name.
    EXPECT_EQ(random.drawn(), 0);
}

TEST_F(EntrySaveTest, EditKeepsTheLinesTheEditorDoesNotShow)
{
    // Read when saving: a line added by another tool while the editor was open is kept too.
    const QString path = dir.write("1-1-1.wps", crlf({T("nazwisko", "Stary"), T("rodzaj", "x"), T("ulica", "Stara"),
                                                      "odręczna notatka", T("telefon_2", "600")}));
    EntrySave e;
    e.addMode = false;
    e.editedPath = path;
    e.record.nazwisko = "Nowy";
    ASSERT_TRUE(saveEntry(e, random, FileWriter::standard(), remover, FolderLocker::standard()).saved);
    // The street line is dropped because the record has none. The rodzaj line, the free text line
    // and telefon_2 are kept where they stood.
    EXPECT_EQ(dir.read("1-1-1.wps"),
              crlf({T("nazwisko", "Nowy"), T("rodzaj", "x"), "odręczna notatka", T("telefon_2", "600")}));

    // An edited file that cannot be read is not overwritten.
    const QByteArray before = dir.read("1-1-1.wps");
    // Reading this one path fails, so the save cannot merge the lines it does not show and refuses
    // to write.
    const FailingTextReader damaged({path});
    const EntrySaveResult r = saveEntry(e, random, FileWriter::standard(), remover, FolderLocker::standard(), damaged);
    EXPECT_FALSE(r.saved);
    EXPECT_EQ(r.failure, (FileFailure{FileProblem::CannotRead, path}));
    EXPECT_EQ(dir.read("1-1-1.wps"), before);
}

// A data folder unpacked from an archive may hold links. An edit never writes through one that leads
// out of the data folders, neither as the person file nor as its photo: the outside files keep their
// bytes, and the error names the link. A link to a file of the data folders is written through.
TEST_F(EntrySaveTest, AnEditNeverWritesThroughALinkLeadingOutOfTheDataFolders)
{
    const QByteArray outside = crlf({T("nazwisko", "Obcy"), T("ulica", "Obca")});
    const QByteArray old = crlf({T("nazwisko", "Stary")});
    dir.write("baza/2.wps", old);
    // QFile::link takes the target first: baza/1.wps leads to a file outside the data folder.
    ASSERT_TRUE(QFile::link(dir.write("obce/notes.wps", outside), dir.file("baza/1.wps")));
    // Here the person file is in the folder but its photo name is a link leading out.
    ASSERT_TRUE(QFile::link(dir.write("obce/photo.bmp", "photo"), dir.file("baza/2.bmp")));
    // This link stays inside the data folder, so writes through it are allowed.
    ASSERT_TRUE(QFile::link(dir.write("baza/archiwum/3.wps", old), dir.file("baza/3.wps")));
    const struct {
        const char* name;
        bool withPhoto;
        const char* refused; // the link named, or nothing when saved
    } cases[] = {
        {"1.wps", false, "baza/1.wps"},
        {"1.wps", true, "baza/1.wps"},
        {"2.wps", true, "baza/2.bmp"},
        {"3.wps", true, nullptr},
    };
    EntrySave e;
    e.addMode = false;
    // Only files under this folder count as inside when links are resolved.
    e.dataFolders = {dir.file("baza/")};
    e.record.nazwisko = "Nowy";
    // The same EntrySave is reused; only the edited path and the photo change per case.
    for (const auto& c : cases) {
        e.editedPath = dir.file(QStringLiteral("baza/") + c.name);
        e.photo = c.withPhoto ? std::optional(photo) : std::nullopt;
        const EntrySaveResult r = saveEntry(e, random, FileWriter::standard(), remover, FolderLocker::standard());
        EXPECT_EQ(r.saved, !c.refused) << c.name;
        if (c.refused) {
            EXPECT_EQ(r.failure, (FileFailure{FileProblem::LinkLeadsOut, dir.file(c.refused)})) << c.name;
        }
    }
    EXPECT_EQ(dir.read("obce/notes.wps"), outside);
    EXPECT_EQ(dir.read("obce/photo.bmp"), "photo");
    // 2.wps keeps its old bytes although only its photo was refused, so the photo check comes
    // before the person file is written.
    EXPECT_EQ(dir.read("baza/2.wps"), old);
    EXPECT_EQ(dir.read("baza/archiwum/3.wps"), crlf({T("nazwisko", "Nowy"), T("zdjecie", "3.bmp")}));
    // The link itself survives: the new bytes went to its target, not to a file replacing the
    // link.
    EXPECT_TRUE(QFileInfo(dir.file("baza/3.wps")).isSymLink());
}

TEST_F(EntrySaveTest, AnEditKeepsEveryByteOfTheValuesItDoesNotChange)
{
    // Written by another tool in the order an edit writes: lone CRs inside values, a note the memo
    // shows as two lines, and bytes after a Ctrl-Z, which reading leaves out.
    const QByteArray stored =
        crlf({T("nazwisko", "Adam\rAbacki"), T("ulica", "Lone CR\rinside"), T("telefony", "600\r1"),
              T("grupa", "Praca\r"), T("grupa", "Dom"), T("NIP", "7\r77"), T("impreza", "01.05.2000-Maj\rówka"),
              T("mail", "a\rdam@example.org"), T("notatka", "a\rb"), T("notatka", "c"), T("nieznany", "x\ry")}) +
        "\x1a" T("ulica", "po końcu") "\r\nstare dane";
    const QString path = dir.write("1-1-1.wps", stored);
    // What the editor hands back when nothing was changed: the values as read, the notes as the
    // memo's lines.
    EntrySave e;
    e.addMode = false;
    e.editedPath = path;
    // The record is parsed from the stored bytes. The notes are then set as the memo shows them,
    // a\rb and c becoming a, b, c.
    e.record = PersonRecord::parse(splitLines(stored));
    e.record.notatka = {"a", "b", "c"};
    // The unshown lines are cleared, yet nieznany and the bytes after Ctrl-Z come back, since a
    // save takes them from the file it reads.
    e.record.otherLines.clear();
    ASSERT_TRUE(saveEntry(e, random, FileWriter::standard(), remover, FolderLocker::standard()).saved);
    // Nothing changed, so every byte, lone CRs and the tail after Ctrl-Z included, is written back
    // as it was.
    EXPECT_EQ(dir.read("1-1-1.wps"), stored);

    // Values that were changed are made one line; the others keep their bytes.
    e.record.ulica = "Nowa\rulica";
    // Praca\r is unchanged and keeps its CR, while Dom\r differs from the stored Dom and is
    // written as Dom with a space.
    e.record.grupa = {"Praca\r", "Dom\r"};
    // The notes now differ, so the old a\rb line is replaced by one line per memo line.
    e.record.notatka = {"a", "b", "d"};
    ASSERT_TRUE(saveEntry(e, random, FileWriter::standard(), remover, FolderLocker::standard()).saved);
    const QByteArray edited = dir.read("1-1-1.wps");
    EXPECT_TRUE(edited.contains(T("ulica", "Nowa ulica") "\r\n"));
    EXPECT_TRUE(edited.contains(T("grupa", "Praca\r") "\r\n" T("grupa", "Dom ") "\r\n"));
    EXPECT_TRUE(edited.contains(T("notatka", "a") "\r\n" T("notatka", "b") "\r\n" T("notatka", "d") "\r\n"));
    EXPECT_TRUE(edited.contains(T("nazwisko", "Adam\rAbacki") "\r\n"));
    EXPECT_TRUE(edited.endsWith("\r\n\x1a" T("ulica", "po końcu") "\r\nstare dane"));
}

// The main window shows the record a save hands back instead of reading the file again: it must be
// what the file holds, also where the lines written differ from the record the editor gave.
TEST_F(EntrySaveTest, TheRecordAndStampHandedBackAreWhatReadingTheFileGives)
{
    const QByteArray stored = crlf({T("nazwisko", "Adam\rAbacki"), T("ulica", "Lone CR\rinside"), T("grupa", "Praca\r"),
                                    T("notatka", "a\rb"), T("nieznany", "x\ry"), "odręczna notatka"}) +
                              "\x1a" T("ulica", "po końcu") "\r\n";
    // With no bytes given, the stored file is used and its notes are set to the memo's lines. With
    // bytes given, the record is left as parsed.
    const auto edit = [&](const char* name, const QByteArray& bytes = {}) {
        const QByteArray file = bytes.isEmpty() ? stored : bytes;
        EntrySave e;
        e.addMode = false;
        e.editedPath = dir.write(name, file);
        e.record = PersonRecord::parse(splitLines(file));
        if (bytes.isEmpty())
            e.record.notatka = {"a", "b"}; // the memo's lines of the stored note
        e.record.otherLines.clear();
        return e;
    };
    struct Case {
        const char* what;
        std::function<EntrySave()> make;
    };
    const Case cases[] = {
        {"a new entry: the pending phone first, the photo named",
         [&] {
             EntrySave e = newEntry();
             e.photo = photo;
             return e;
         }},
        {"an unchanged edit: values as stored, other lines kept", [&] { return edit("1.wps"); }},
        {"changed values made one line, with a photo",
         [&] {
             EntrySave e = edit("2.wps");
             // A changed value holding CR, LF and Ctrl-Z must come back in the record as reading
             // the single written line gives it.
             e.record.ulica = "Nowa\rulica\nz\x1a";
             e.record.mail = {"a@b.pl"};
             e.photo = photo;
             return e;
         }},
        {"a file with LF line ends, a value added",
         [&] {
             // Every line in this file ends in LF alone.
             EntrySave e = edit("4.wps", T("nazwisko", "Ola") "\n" T("ulica", "Stara\r") "\n" T("inny", "x") "\n");
             e.record.telefony = {"600"};
             return e;
         }},
        {"a file gone meanwhile, written anew",
         [&] {
             EntrySave e = edit("3.wps");
             // The file is removed after the record was made. shown is left unset here, and the
             // save writes the file anew.
             QFile::remove(e.editedPath);
             return e;
         }},
    };
    for (const Case& c : cases) {
        const EntrySave e = c.make();
        const EntrySaveResult r = saveEntry(e, random, FileWriter::standard(), remover, FolderLocker::standard());
        ASSERT_TRUE(r.saved) << c.what << ": " << testing::PrintToString(r.failure);
        // The file is read back with the same size limit as a person file, then parsed and stamped
        // to compare with what the save handed back.
        const std::optional<QByteArray> written = readBytes(dir.file(r.fileName), filelimit::kPerson);
        ASSERT_TRUE(written) << c.what;
        EXPECT_EQ(r.record, PersonRecord::parse(splitLines(*written))) << c.what;
        EXPECT_EQ(r.stamp, ContentStamp::of(*written)) << c.what;
    }
}

// The editor was filled from the file as it was then: another program may have changed it, or sent
// it to the bin, before the save. The save writes only over what the editor saw.
TEST_F(EntrySaveTest, AnEditIsWrittenOnlyWhileTheFileHoldsWhatTheEditorWasFilledFrom)
{
    const QByteArray shown = crlf({T("nazwisko", "Stary"), T("notatka", "a")});
    const QByteArray meanwhile = crlf({T("nazwisko", "Stary"), T("notatka", "dopisana w innym programie")});
    struct Case {
        const char* what;
        std::optional<QByteArray> now; // nothing: the file is gone
        bool saved;
    };
    const Case cases[] = {
        {"unchanged", shown, true},
        {"changed by another program", meanwhile, false},
        {"sent to the bin by another program", std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir folder;
        const QString path = folder.file("1-2-3.wps");
        if (c.now)
            folder.write("1-2-3.wps", *c.now);
        EntrySave e;
        e.addMode = false;
        e.editedPath = path;
        // The stamp of the bytes the editor was filled from. The save compares it with the file as
        // it stands now.
        e.shown = ContentStamp::of(shown);
        e.record = PersonRecord::parse(splitLines(shown));
        e.record.nazwisko = "Nowy";
        e.photo = photo;
        const EntrySaveResult r = saveEntry(e, random, FileWriter::standard(), remover, FolderLocker::standard());
        EXPECT_EQ(r.saved, c.saved) << testing::PrintToString(r.failure);
        if (c.saved) {
            EXPECT_TRUE(folder.read("1-2-3.wps").startsWith(T("nazwisko", "Nowy")));
            continue;
        }
        // The failure names the edited file, with system error 0, since no system call failed.
        EXPECT_EQ(r.failure, (FileFailure{FileProblem::ChangedMeanwhile, path, 0}));
        EXPECT_EQ(QFileInfo::exists(path), c.now.has_value());
        if (c.now) {
            EXPECT_EQ(folder.read("1-2-3.wps"), *c.now);
        }
        // The photo is not written either, so the check comes before any write.
        EXPECT_FALSE(folder.exists("1-2-3.bmp"));
    }
}

// While another program keeps changing the folder, a save writes nothing and says so.
TEST_F(EntrySaveTest, WhileAnotherProgramKeepsTheFolderNothingIsSaved)
{
    RecordingFolderLocker busy;
    // The locker reports the folder as held, so the save must stop before any write.
    busy.busy = true;
    EntrySave added = newEntry();
    added.photo = photo;
    const EntrySaveResult r = saveEntry(added, random, FileWriter::standard(), remover, busy);
    EXPECT_FALSE(r.saved);
    // A new entry names the folder it would have written in, and an edit names the edited file.
    EXPECT_EQ(r.failure, (FileFailure{FileProblem::FolderBusy, dir.path(), 0}));
    EXPECT_TRUE(files().isEmpty());

    const QByteArray stored = crlf({T("nazwisko", "Stary")});
    EntrySave edited;
    edited.addMode = false;
    edited.editedPath = dir.write("1-1-1.wps", stored);
    edited.record.nazwisko = "Nowy";
    edited.photo = photo;
    const EntrySaveResult e = saveEntry(edited, random, FileWriter::standard(), remover, busy);
    EXPECT_FALSE(e.saved);
    EXPECT_EQ(e.failure, (FileFailure{FileProblem::FolderBusy, edited.editedPath, 0}));
    EXPECT_EQ(files(), QStringList({"1-1-1.wps"}));
    EXPECT_EQ(dir.read("1-1-1.wps"), stored);
    // The locker was asked for the target folder first and then for the edited file's folder, so
    // the lock is taken for each save.
    EXPECT_EQ(busy.locked, QStringList({dir.path(), QFileInfo(edited.editedPath).path()}));
}

TEST_F(EntrySaveTest, FailedEditKeepsTheOldFile)
{
    const QByteArray old = crlf({T("nazwisko", "Stary")});
    const QString path = dir.write("1-1-1.wps", old);
    EntrySave e;
    e.addMode = false;
    e.editedPath = path;
    e.record.nazwisko = "Nowy";
    // The same EntrySave is reused, once without and once with a photo.
    for (const bool withPhoto : {false, true}) {
        e.photo = withPhoto ? std::optional(photo) : std::nullopt;
        // With a photo, limit 0 fails the photo first. Without one, limit 5 fails the person file
        // after five bytes.
        const FailingFileWriter full(withPhoto ? 0 : 5);
        EXPECT_FALSE(saveEntry(e, random, full, remover, FolderLocker::standard()).saved);
        EXPECT_EQ(dir.read("1-1-1.wps"), old);
        // No new or temporary file is left beside the old one.
        EXPECT_EQ(files(), QStringList{"1-1-1.wps"});
    }
}

TEST_F(EntrySaveTest, AnEditOnARealFullDiskKeepsTheOldFileAndItsPhoto)
{
    FullDisk disk;
    SKIP_WITHOUT_FULL_DISK(disk);
    const QByteArray old = crlf({T("nazwisko", "Stary"), T("zdjecie", "1-1-1.bmp")}) + QByteArray(1600, ' ');
    disk.write("1-1-1.wps", old);
    disk.write("1-1-1.bmp", "old photo");
    // fill takes the free space, which the filler file in the listing below shows.
    ASSERT_TRUE(disk.fill());
    EntrySave e;
    e.addMode = false;
    e.editedPath = disk.file("1-1-1.wps");
    e.record.nazwisko = "Nowy";
    for (const bool withPhoto : {false, true}) {
        e.photo = withPhoto ? std::optional(photo) : std::nullopt;
        const EntrySaveResult result = saveEntry(e, random, FileWriter::standard(), remover, FolderLocker::standard());
        EXPECT_FALSE(result.saved) << withPhoto;
        ASSERT_TRUE(result.failure) << withPhoto;
        EXPECT_EQ(result.failure->problem, FileProblem::CannotWrite) << withPhoto;
        // The failure carries the system's ENOSPC and a path inside the full disk.
        EXPECT_EQ(result.failure->systemError, ENOSPC) << withPhoto;
        EXPECT_TRUE(result.failure->path.startsWith(disk.path())) << withPhoto;
        EXPECT_EQ(disk.read("1-1-1.wps"), old);
        EXPECT_EQ(disk.read("1-1-1.bmp"), "old photo");
        // Only the two old files and the filler remain, so no temporary file survived the failed
        // write.
        EXPECT_EQ(disk.names(), QStringList({"1-1-1.bmp", "1-1-1.wps", "filler"}));
    }
}

// A picture that could not be encoded gives no bytes; they must not replace a good photo.
TEST_F(EntrySaveTest, AnEmptyPhotoIsNeverWritten)
{
    const QByteArray old = crlf({T("nazwisko", "Stary"), T("zdjecie", "1-1-1.bmp")});
    dir.write("1-1-1.wps", old);
    dir.write("1-1-1.bmp", "old photo");
    EntrySave e;
    e.addMode = false;
    e.editedPath = dir.file("1-1-1.wps");
    e.record.nazwisko = "Nowy";
    // An empty array is a photo given but with no bytes, unlike nullopt, which means no photo.
    e.photo = QByteArray();
    // The edit is refused as a whole, so neither the person file nor the old photo changes.
    EXPECT_FALSE(saveEntry(e, random, FileWriter::standard(), remover, FolderLocker::standard()).saved);
    EXPECT_EQ(dir.read("1-1-1.wps"), old);
    EXPECT_EQ(dir.read("1-1-1.bmp"), "old photo");

    EntrySave n = newEntry();
    n.photo = QByteArray();
    EXPECT_FALSE(saveEntry(n, random, FileWriter::standard(), remover, FolderLocker::standard()).saved);
    // The refused new entry left no file: only the two files of the edit remain.
    EXPECT_EQ(files(), QStringList({"1-1-1.bmp", "1-1-1.wps"}));
}

} // namespace
