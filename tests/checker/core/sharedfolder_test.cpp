// Two or three programs of the system working on one data folder at once: the main program's saves,
// group renames and bin commands, and the checker's runs, each in a process of its own, at random.

#include "bin.h"
#include "checkerscan.h"
#include "entrysave.h"
#include "fileremover.h"
#include "filewriter.h"
#include "folderlock.h"
#include "groupmanagement.h"
#include "processes.h"
#include "programstart.h"
#include "randomsource.h"
#include "support.h"
#include "textlines.h"

#include <QDir>

#include <gtest/gtest.h>

#include <random>

namespace {

#define T(key, value) "<$@$>" key "</$@$>" value

const QDate kToday(2026, 12, 8);

QByteArray entry(const QByteArray& name, const QByteArray& base, const QByteArray& more = {})
{
    return QByteArray(T("nazwisko", "")) + name + "\r\n" T("zdjecie", "") + base + ".bmp\r\n" T("grupa", "G0") "\r\n" +
           more;
}

// One program's part: `steps` commands at random, each as a window would call it. Its report names
// the persons it made and the ones it deleted for good, one a line.
QByteArray workAtRandom(const QString& program, unsigned seed, int steps)
{
    const QString folder = program + QStringLiteral("baza/");
    std::mt19937 random(seed);
    const auto pick = [&](const QStringList& names) {
        return names.isEmpty() ? QString() : names[int(random() % unsigned(names.size()))];
    };
    const auto filesOf = [&](const char* mask) {
        return QDir(folder).entryList({QString::fromLatin1(mask)}, QDir::Files);
    };
    QByteArray report;
    const QDateTime now(kToday, QTime(9, 0));
    for (int step = 0; step < steps; ++step) {
        // Later moments, different in each program, so that names moved aside are taken in turn.
        const QDateTime moment = now.addSecs(qint64(seed % 1000) * 1000 + step);
        switch (random() % 7) {
        case 0: { // an edit of an entry as the editor makes it, sometimes with a new photo
            const QString name = pick(filesOf("*.wp[sj]"));
            const std::optional<QByteArray> shown = readBytes(folder + name, filelimit::kPerson);
            if (name.isEmpty() || !shown)
                break;
            EntrySave edit;
            edit.addMode = false;
            edit.editedPath = folder + name;
            edit.dataFolders = {folder};
            edit.shown = ContentStamp::of(*shown);
            edit.record = PersonRecord::parse(splitLines(*shown));
            edit.record.notatka = {"zmiana " + QByteArray::number(seed) + "-" + QByteArray::number(step)};
            if (random() % 2)
                edit.photo = "photo " + QByteArray::number(step);
            saveEntry(edit, RandomSource::standard(), FileWriter::standard(), FileRemover::standard(),
                      FolderLocker::standard());
            break;
        }
        case 1: { // a new person
            EntrySave added;
            added.addMode = true;
            added.entryType = "osoba";
            added.folder = folder;
            added.record.nazwisko = "Nowa " + QByteArray::number(seed) + "-" + QByteArray::number(step);
            if (random() % 2)
                added.photo = QByteArray("new photo");
            if (saveEntry(added, RandomSource::standard(), FileWriter::standard(), FileRemover::standard(),
                          FolderLocker::standard())
                    .saved)
                report += "made " + added.record.nazwisko + "\n";
            break;
        }
        case 2: { // a group renamed
            const QByteArray from = "G" + QByteArray::number(random() % 3);
            const QByteArray to = "G" + QByteArray::number(random() % 3);
            RenameGroupInFiles({folder}, from, to, TextReader::standard(), FileWriter::standard(),
                               FolderLocker::standard());
            break;
        }
        case 3: { // a person to the bin
            const QString name = pick(filesOf("*.wps"));
            if (!name.isEmpty())
                deleteEntry(folder + name, moment, FileWriter::standard(), FileRemover::standard(),
                            FolderLocker::standard());
            break;
        }
        case 4: { // a person back from the bin
            const QString name = pick(filesOf("*.wpb"));
            if (!name.isEmpty())
                restoreEntry(folder + name, moment, FileWriter::standard(), FileRemover::standard(),
                             FolderLocker::standard());
            break;
        }
        case 5: { // an entry of the bin deleted for good, as the user saw it
            const QString name = pick(filesOf("*.wpb"));
            const std::optional<QByteArray> shown = readBytes(folder + name, filelimit::kPerson);
            if (name.isEmpty() || !shown || !shown->startsWith(T("nazwisko", "Do kosza")))
                break;
            const auto result = deleteEntry(folder + name, moment, FileWriter::standard(), FileRemover::standard(),
                                            FolderLocker::standard(), ContentStamp::of(*shown));
            if (result && !result->failure)
                report += "deleted " + PersonRecord::parse(splitLines(*shown)).nazwisko + "\n";
            break;
        }
        case 6: // the checker at a logon
            CheckerMain(program, kToday, FileRemover::standard(), FolderLocker::standard());
            break;
        }
    }
    return report;
}

// The programs work at random on one folder; then the main program starts once more. Every person
// is there exactly once (but those deleted for good and the passed one-off reminders the checker
// deleted), with every photo its file names, and nothing else: no copy of an entry, no photo
// without its entry, no file of a change under way.
TEST(SharedFolder, ProgramsWorkingAtRandomOnOneFolderLoseNothingAndLeaveNothing)
{
    TempDir program{TempDir::InMemory()};
    QList<QByteArray> everyone;
    QList<QByteArray> mayGo;
    for (int i = 0; i < 6; ++i) {
        const QByteArray base = "1-1-" + QByteArray::number(i);
        const QByteArray name = "Osoba " + QByteArray::number(i);
        program.write("baza/" + base + ".wps", entry(name, base));
        program.write("baza/" + base + ".bmp", "photo " + base);
        everyone << name;
        if (i % 2 == 0) {
            const QByteArray binned = "Do kosza " + QByteArray::number(i);
            program.write("baza/" + base + ".wpb", entry(binned, base));
            everyone << binned;
        }
    }
    for (int i = 0; i < 3; ++i) {
        const QByteArray base = "2-2-" + QByteArray::number(i);
        const QByteArray passed = "Minione " + QByteArray::number(i);
        program.write("baza/" + base + ".wpj", entry(passed, base, T("impreza", "06.12.2026-Rata") "\r\n"));
        program.write("baza/" + base + ".bmp", "photo " + base);
        mayGo << passed;
        const QByteArray later = "3-3-" + QByteArray::number(i);
        const QByteArray coming = "Przyszłe " + QByteArray::number(i);
        program.write("baza/" + later + ".wpj", entry(coming, later, T("impreza", "20.12.2026-Rata") "\r\n"));
        program.write("baza/" + later + ".bmp", "photo " + later);
        everyone << coming;
    }
    const unsigned seed = unsigned(std::random_device()());
    std::vector<std::function<QByteArray()>> programs;
    for (unsigned p = 0; p < 3; ++p)
        programs.push_back([&, p] { return workAtRandom(program.path(), seed + p, 100); });
    const auto reports = runTogether(programs);

    for (const auto& report : reports) {
        ASSERT_TRUE(report) << "seed " << seed << ": a program did not end normally";
        for (const QByteArray& line : report->split('\n')) {
            if (line.startsWith("made "))
                everyone << line.mid(5);
            if (line.startsWith("deleted "))
                everyone.removeAll(line.mid(8));
        }
    }
    removeWriterLeftovers({program.file("baza/")}, QDateTime::currentDateTime().addSecs(120), FileRemover::standard(),
                          FileWriter::standard(), FolderLocker::standard());
    const FolderAudit audit = auditFolder(program.file("baza/"));
    // A passed reminder is either deleted by a checker or still there once.
    for (const QByteArray& name : mayGo) {
        if (audit.entriesByName.contains(name))
            everyone << name;
    }
    EXPECT_EQ(audit.faults(everyone), "") << "seed " << seed;
    QStringList unexpected;
    for (auto it = audit.entriesByName.cbegin(); it != audit.entriesByName.cend(); ++it) {
        if (!everyone.contains(it.key()))
            unexpected << QString::fromUtf8(it.key());
    }
    EXPECT_TRUE(unexpected.isEmpty()) << "seed " << seed << ": " << unexpected.join(", ").toStdString();
}

} // namespace
