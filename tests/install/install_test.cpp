// scripts/install.sh run on this build into temporary folders, with HOME and the desktop's
// folders there too: the real home is never touched.
#include "support.h"

#include <QCryptographicHash>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QImage>
#include <QMap>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QStandardPaths>
#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <sys/mount.h>
#include <sys/stat.h>

namespace {

const QString kSource = QStringLiteral(ZUBO_SOURCE_DIR);
const QString kBuild = QStringLiteral(ZUBO_BUILD_DIR);

QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// A program of the build as the install puts it into the program folder: stripped of its symbols
// and debug information.
QByteArray installedProgram(const char* name)
{
    QTemporaryDir dir;
    const QString stripped = dir.filePath(QStringLiteral("stripped"));
    QProcess strip;
    strip.start(QStringLiteral("strip"), {QStringLiteral("-o"), stripped, kBuild + "/program/" + name});
    if (!strip.waitForFinished() || strip.exitStatus() != QProcess::NormalExit || strip.exitCode() != 0)
        return "<strip failed>";
    return readFile(stripped);
}

// Every file under a folder, hidden ones included, by relative path, with its bytes.
QMap<QString, QByteArray> snapshot(const QString& folder)
{
    QMap<QString, QByteArray> files;
    QDirIterator it(folder, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        files.insert(QDir(folder).relativeFilePath(path), readFile(path));
    }
    return files;
}

// The keys and values of a desktop entry.
QMap<QString, QString> entry(const QString& path)
{
    QMap<QString, QString> keys;
    for (const QString& line : QString::fromUtf8(readFile(path)).split(u'\n')) {
        const qsizetype at = line.indexOf(u'=');
        if (at > 0)
            keys.insert(line.left(at), line.mid(at + 1));
    }
    return keys;
}

// A desktop entry's lines but those naming a program, its folder or the icon, which a source install
// makes those of its program folder.
QStringList linesButTheFolders(const QString& path)
{
    QStringList lines = QString::fromUtf8(readFile(path)).split(u'\n', Qt::SkipEmptyParts);
    lines.removeIf([](const QString& line) {
        return line.startsWith(u"Exec=") || line.startsWith(u"Path=") || line.startsWith(u"Icon=");
    });
    return lines;
}

class InstallTest : public ::testing::Test {
protected:
    struct Run {
        int code;
        QString output;
    };

    // Runs the install script on this build; `shell` is run before it in the same bash (limits).
    Run install(QStringList arguments, const QMap<QString, QString>& environment = {}, const QString& shell = {})
    {
        arguments.prepend(kBuild);
        arguments.prepend(QStringLiteral("--build-dir"));
        return script("install.sh", arguments, environment, shell);
    }

    Run uninstall(const QStringList& arguments, const QMap<QString, QString>& environment = {})
    {
        return script("uninstall.sh", arguments, environment);
    }

    Run script(const QString& name, const QStringList& arguments, const QMap<QString, QString>& environment = {},
               const QString& shell = {}, const QString& source = kSource)
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", home);
        env.remove("ZUBO_HOME");
        env.remove("XDG_DATA_HOME");
        env.remove("XDG_CONFIG_HOME");
        for (auto it = environment.begin(); it != environment.end(); ++it)
            env.insert(it.key(), it.value());
        QProcess process;
        process.setProcessEnvironment(env);
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(QStringLiteral("bash"),
                      QStringList{QStringLiteral("-c"), shell + QStringLiteral("\nexec \"$0\" \"$@\""),
                                  source + QStringLiteral("/scripts/") + name} +
                          arguments);
        EXPECT_TRUE(process.waitForFinished(120000));
        return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1,
                QString::fromUtf8(process.readAll())};
    }

    // A source tree of the install scripts and what they read, "zrodla/" in the temporary folder.
    QString scriptsAlone() const
    {
        const QString source = dir.mkdir("zrodla");
        for (const char* file :
             {"scripts/install.sh", "scripts/uninstall.sh", "scripts/programfolder.sh",
              "resources/stale/shipped.sha256", "resources/zubo.desktop", "resources/wakto19.desktop"}) {
            dir.write(QStringLiteral("zrodla/") + file, readFile(kSource + "/" + file));
            QFile(source + file).setPermissions(QFile(kSource + "/" + file).permissions());
        }
        return source;
    }

    QString applications() const { return home + "/.local/share/applications/"; }
    QString autostart() const { return home + "/.config/autostart/wakto19.desktop"; }

    // A user's files of every kind an update must keep, written into the program folder.
    QMap<QString, QByteArray> writeUsersFiles(const QString& folder) const
    {
        const QMap<QString, QByteArray> files{
            {"opcje.ini", "[opcje]\r\ndni_do_urodzin=7\r\n"},
            {"baza/4711.wps", cp("<$@$>nazwisko</$@$>Łucja Żak\r\n")},
            {"baza/4711.bmp", QByteArray("BM\x00\x01\x02", 5)},
            {"baza/12.wpb", cp("<$@$>nazwisko</$@$>W koszu\r\n")},
            {"baza/ulubione.sps", "/home/x/Zubo/baza/4711.wps\r\n"},
            {"baza/lista1.lst", "/home/x/Zubo/baza/4711.wps\r\n"},
            {"lng/english.lng", "<$@$>jezyk</$@$>English\r\n"},
            {"baza/stale/swieta.wps", cp("<$@$>01.05</$@$>Święto Pracy\r\n")},
            {"baza/stale/Imiona_wg_dat.wps", cp("<$@$>03.05</$@$>@Maria|Moje imię\r\n")},
        };
        for (auto it = files.begin(); it != files.end(); ++it) {
            QDir().mkpath(QFileInfo(folder + "/" + it.key()).absolutePath());
            QFile file(folder + "/" + it.key());
            EXPECT_TRUE(file.open(QIODevice::WriteOnly) && file.write(it.value()) == it.value().size());
        }
        return files;
    }

    TempDir dir;
    const QString home = dir.file("home");
    const QString prefix = dir.file("Zubo");
};

TEST_F(InstallTest, AFreshInstallLaysOutTheProgramFolderAndTheMenuEntry)
{
    const Run run = install({"--prefix", prefix});
    ASSERT_EQ(run.code, 0) << run.output.toStdString();

    QStringList expected{"Zubo_37",
                         "wakto19",
                         "wakto19_wyniki.so",
                         "zubo.png",
                         "baza/stale/Imiona_index.ind",
                         "baza/stale/Imiona_wg_dat.wps",
                         ".zubo-install.sha256"};
    for (int digit = 0; digit <= 9; ++digit)
        expected << QStringLiteral("wav/%1.wav").arg(digit);
    expected.sort();
    const QMap<QString, QByteArray> files = snapshot(prefix);
    EXPECT_EQ(files.keys(), expected);
    EXPECT_TRUE(QFileInfo(prefix + "/lng").isDir());
    for (const char* program : {"Zubo_37", "wakto19"}) {
        EXPECT_TRUE(QFileInfo(prefix + "/" + program).isExecutable()) << program;
        EXPECT_EQ(files.value(program), installedProgram(program)) << program;
        EXPECT_LT(files.value(program).size(), QFileInfo(kBuild + "/program/" + program).size()) << program;
    }
    EXPECT_EQ(files.value("baza/stale/Imiona_wg_dat.wps"), readFile(kSource + "/resources/stale/Imiona_wg_dat.wps"));
    EXPECT_EQ(files.value("wav/7.wav"), readFile(kSource + "/resources/wav/7.wav"));
    EXPECT_EQ(QImage(prefix + "/zubo.png").size(), QSize(256, 256));

    const QMap<QString, QString> menu = entry(applications() + "zubo.desktop");
    EXPECT_EQ(menu.value("Exec"), prefix + "/Zubo_37");
    EXPECT_EQ(menu.value("Path"), prefix);
    EXPECT_EQ(menu.value("Icon"), prefix + "/zubo.png");
    EXPECT_EQ(menu.value("Type"), "Application");
    EXPECT_EQ(QDir(applications()).entryList(QDir::Files | QDir::Hidden), QStringList{"zubo.desktop"});
    // Readable by all, as the desktop's own entries are.
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(applications() + "zubo.desktop").constData(), &status), 0);
    EXPECT_EQ(status.st_mode & 0777, 0644u);
    EXPECT_FALSE(QFileInfo::exists(autostart()));
    EXPECT_TRUE(run.output.contains("scripts/install.sh --autostart")) << run.output.toStdString();
}

// An update replaces the programs, the sounds and the name-day files of an earlier version, and
// keeps byte for byte everything of the user's, a name-day file the user changed included.
TEST_F(InstallTest, AnUpdateReplacesWhatShipsAndKeepsTheUsersFiles)
{
    ASSERT_EQ(install({"--prefix", prefix}).code, 0);
    const QMap<QString, QByteArray> users = writeUsersFiles(prefix);
    // What an earlier version left: its programs, a sound and its index of names.
    const QByteArray oldIndex = cp("<$@$>Łucja</$@$>|Łucja|\r\n");
    for (const auto& [file, bytes] : {std::pair<QString, QByteArray>{"Zubo_37", "old program"},
                                      {"wakto19", "old checker"},
                                      {"wav/3.wav", "old sound"},
                                      {"baza/stale/Imiona_index.ind", oldIndex}})
        dir.write("Zubo/" + file, bytes);
    // The list of shipped versions, with the earlier index among them.
    const QString sums =
        dir.write("shipped.sha256", readFile(kSource + "/resources/stale/shipped.sha256") +
                                        QCryptographicHash::hash(oldIndex, QCryptographicHash::Sha256).toHex() +
                                        "  Imiona_index.ind\n");

    const Run run = install({"--prefix", prefix}, {{"ZUBO_SHIPPED_SUMS", sums}});
    ASSERT_EQ(run.code, 0) << run.output.toStdString();
    const QMap<QString, QByteArray> after = snapshot(prefix);
    for (auto it = users.begin(); it != users.end(); ++it)
        EXPECT_EQ(after.value(it.key()), it.value()) << it.key().toStdString();
    EXPECT_TRUE(run.output.contains("Imiona_wg_dat.wps")) << run.output.toStdString();
    EXPECT_EQ(after.value("Zubo_37"), installedProgram("Zubo_37"));
    EXPECT_EQ(after.value("wakto19"), installedProgram("wakto19"));
    EXPECT_EQ(after.value("wav/3.wav"), readFile(kSource + "/resources/wav/3.wav"));
    EXPECT_EQ(after.value("baza/stale/Imiona_index.ind"), readFile(kSource + "/resources/stale/Imiona_index.ind"));
    // No staging folder is left behind; the one hidden file is the record of the install.
    EXPECT_FALSE(std::any_of(after.keyBegin(), after.keyEnd(),
                             [](const QString& f) { return f.startsWith('.') && f != ".zubo-install.sha256"; }));
}

// What stands in place of a shipped file before an update or an uninstall.
enum class Before { Installed, Changed, Older, LinkToOlder, LinkToChanged, Missing };

// The rules for each of the two name-day files of an update: one the user changed is kept and named,
// an earlier shipped version or a missing one is installed, and a link the user put in place of
// either is the user's own and stays, with what it leads to. A link in place of a program or a sound
// is replaced by the new file and what it led to is left as it was.
TEST_F(InstallTest, AnUpdateAppliesItsRuleToEachNameDayFileAndNeverWritesThroughALink)
{
    ASSERT_EQ(install({"--prefix", prefix}).code, 0);
    const QMap<QString, QByteArray> older{{"Imiona_wg_dat.wps", cp("<$@$>03.05</$@$>@Maria\r\n")},
                                          {"Imiona_index.ind", cp("<$@$>Maria</$@$>|Maria|\r\n")}};
    QByteArray sums = readFile(kSource + "/resources/stale/shipped.sha256");
    for (auto it = older.begin(); it != older.end(); ++it)
        sums +=
            QCryptographicHash::hash(it.value(), QCryptographicHash::Sha256).toHex() + "  " + it.key().toUtf8() + "\n";
    const QMap<QString, QString> environment{{"ZUBO_SHIPPED_SUMS", dir.write("shipped.sha256", sums)}};
    const QByteArray changed = cp("<$@$>Łucja</$@$>|Łucja|moja|\r\n");

    const struct {
        Before dates;
        Before index;
    } rounds[] = {{Before::Changed, Before::Older},
                  {Before::Older, Before::Changed},
                  {Before::LinkToOlder, Before::LinkToChanged},
                  {Before::LinkToChanged, Before::Missing}};
    for (const auto& round : rounds) {
        SCOPED_TRACE(int(round.dates) * 10 + int(round.index));
        dir.write("elsewhere/program", "a program of the user's");
        dir.write("elsewhere/sound.wav", "a sound of the user's");
        QFile::remove(prefix + "/Zubo_37");
        QFile::remove(prefix + "/wav/3.wav");
        ASSERT_TRUE(QFile::link(dir.file("elsewhere/program"), prefix + "/Zubo_37"));
        ASSERT_TRUE(QFile::link("../../elsewhere/sound.wav", prefix + "/wav/3.wav"));
        for (const auto& [name, before] : {std::pair(QStringLiteral("Imiona_wg_dat.wps"), round.dates),
                                           std::pair(QStringLiteral("Imiona_index.ind"), round.index)}) {
            const QString path = prefix + "/baza/stale/" + name;
            QFile::remove(path);
            if (before == Before::Changed || before == Before::Older)
                dir.write("Zubo/baza/stale/" + name, before == Before::Changed ? changed : older[name]);
            if (before == Before::LinkToOlder || before == Before::LinkToChanged) {
                dir.write("elsewhere/" + name, before == Before::LinkToChanged ? changed : older[name]);
                ASSERT_TRUE(QFile::link(dir.file("elsewhere/" + name), path));
            }
        }

        const Run run = install({"--prefix", prefix}, environment);
        ASSERT_EQ(run.code, 0) << run.output.toStdString();
        for (const auto& [name, before] : {std::pair(QStringLiteral("Imiona_wg_dat.wps"), round.dates),
                                           std::pair(QStringLiteral("Imiona_index.ind"), round.index)}) {
            SCOPED_TRACE(name.toStdString());
            const QString path = prefix + "/baza/stale/" + name;
            const bool link = before == Before::LinkToOlder || before == Before::LinkToChanged;
            EXPECT_EQ(QFileInfo(path).isSymLink(), link);
            EXPECT_EQ(run.output.contains("Kept " + path), before == Before::Changed || link)
                << run.output.toStdString();
            const QByteArray expected = link ? (before == Before::LinkToChanged ? changed : older[name])
                                        : before == Before::Changed ? changed
                                                                    : readFile(kSource + "/resources/stale/" + name);
            EXPECT_EQ(readFile(link ? dir.file("elsewhere/" + name) : path), expected);
        }
        EXPECT_FALSE(QFileInfo(prefix + "/Zubo_37").isSymLink());
        EXPECT_EQ(readFile(prefix + "/Zubo_37"), installedProgram("Zubo_37"));
        EXPECT_EQ(readFile(prefix + "/wav/3.wav"), readFile(kSource + "/resources/wav/3.wav"));
        EXPECT_EQ(readFile(dir.file("elsewhere/program")), "a program of the user's");
        EXPECT_EQ(readFile(dir.file("elsewhere/sound.wav")), "a sound of the user's");
    }
}

// The rules for each shipped file of an uninstall: one as installed goes, a name-day file also when it
// is any shipped version; one the user changed stays and is named, and a link in place of any file
// stays with what it leads to, even when that holds the installed bytes.
TEST_F(InstallTest, AnUninstallAppliesItsRuleToEachShippedFileAndNeverRemovesALink)
{
    const QByteArray olderDates = cp("<$@$>03.05</$@$>@Maria\r\n");
    const QMap<QString, QString> environment{
        {"ZUBO_SHIPPED_SUMS",
         dir.write("shipped.sha256", readFile(kSource + "/resources/stale/shipped.sha256") +
                                         QCryptographicHash::hash(olderDates, QCryptographicHash::Sha256).toHex() +
                                         "  Imiona_wg_dat.wps\n")}};
    const QByteArray changed = "changed by the user";
    const struct {
        Before dates;
        Before index;
        Before program;
    } rounds[] = {{Before::Changed, Before::Installed, Before::LinkToChanged},
                  {Before::Older, Before::Changed, Before::Installed},
                  {Before::LinkToOlder, Before::LinkToChanged, Before::Changed}};
    for (const auto& round : rounds) {
        SCOPED_TRACE(int(round.dates) * 100 + int(round.index) * 10 + int(round.program));
        ASSERT_EQ(install({"--prefix", prefix}).code, 0);
        const QMap<QString, Before> files{{"baza/stale/Imiona_wg_dat.wps", round.dates},
                                          {"baza/stale/Imiona_index.ind", round.index},
                                          {"wakto19", round.program}};
        for (auto it = files.begin(); it != files.end(); ++it) {
            const QString path = prefix + "/" + it.key();
            const QString elsewhere = dir.file("elsewhere/" + QFileInfo(it.key()).fileName());
            // A link leads to a copy of what was installed (or of an older version): its bytes match.
            const QByteArray bytes = it.value() == Before::Older || it.value() == Before::LinkToOlder ? olderDates
                                     : it.value() == Before::Changed                                  ? changed
                                                                                                      : readFile(path);
            if (it.value() == Before::LinkToOlder || it.value() == Before::LinkToChanged) {
                dir.write("elsewhere/" + QFileInfo(it.key()).fileName(), bytes);
                QFile::remove(path);
                ASSERT_TRUE(QFile::link(elsewhere, path));
            } else if (it.value() != Before::Installed) {
                dir.write("Zubo/" + it.key(), bytes);
            }
        }

        const Run run = uninstall({"--prefix", prefix}, environment);
        ASSERT_EQ(run.code, 0) << run.output.toStdString();
        for (auto it = files.begin(); it != files.end(); ++it) {
            SCOPED_TRACE(it.key().toStdString());
            const QString path = prefix + "/" + it.key();
            const bool link = it.value() == Before::LinkToOlder || it.value() == Before::LinkToChanged;
            const bool stays = link || it.value() == Before::Changed;
            EXPECT_EQ(QFileInfo::exists(path) || QFileInfo(path).isSymLink(), stays);
            EXPECT_EQ(QFileInfo(path).isSymLink(), link);
            EXPECT_EQ(run.output.contains("Kept " + path), stays) << run.output.toStdString();
            if (link) {
                EXPECT_TRUE(QFileInfo::exists(dir.file("elsewhere/" + QFileInfo(it.key()).fileName())));
            }
        }
        EXPECT_FALSE(QFileInfo::exists(prefix + "/Zubo_37"));
        QDir(prefix).removeRecursively();
    }
}

// A source tree of the scripts alone, whose own setup and build are stand-ins that say they ran, the
// build being this one: what the install does without --build-dir, and what it finds of an earlier
// run in the source's build/program/.
TEST_F(InstallTest, WithoutABuildFolderTheInstallSetsUpBuildsAndTellsOfAnEarlierRunsEntries)
{
    const QString source = scriptsAlone();
    for (const char* stand : {"setup.sh", "build.sh"}) {
        dir.write(QStringLiteral("zrodla/scripts/") + stand,
                  QByteArray("#!/bin/sh\necho \"") + stand + " $*\" >>\"$(dirname \"$0\")/../ran\"\n" +
                      (QByteArray(stand) == "build.sh"
                           ? "ln -sfn \"" + QFile::encodeName(kBuild) + "\" \"$(dirname \"$0\")/../build\"\n"
                           : ""));
        QFile(source + "scripts/" + stand).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }
    // An earlier run kept entries in the build's program folder, as scripts/run.sh once did: seen
    // through a folder of its own beside the build.
    dir.write("zrodla/ran", "");
    const Run fresh = script("install.sh", {"--prefix", prefix}, {}, {}, source);
    ASSERT_EQ(fresh.code, 0) << fresh.output.toStdString();
    EXPECT_EQ(readFile(source + "ran"), "setup.sh --build\nbuild.sh --programs\n");
    EXPECT_EQ(readFile(prefix + "/Zubo_37"), installedProgram("Zubo_37"));

    QFile::remove(source + "build");
    dir.write("zrodla/build/program/baza/1-2-3.wps", cp("<$@$>nazwisko</$@$>Jan\r\n"));
    const QString again = dir.file("Zubo2");
    const QStringList fromBuild{"--build-dir", kBuild, "--prefix", again};
    const Run earlier = script("install.sh", fromBuild, {}, {}, source);
    ASSERT_EQ(earlier.code, 0) << earlier.output.toStdString();
    EXPECT_TRUE(earlier.output.contains("Entries of an earlier run are in " + source + "build/program/"))
        << earlier.output.toStdString();
    // Only a first install says so.
    const Run update = script("install.sh", fromBuild, {}, {}, source);
    ASSERT_EQ(update.code, 0) << update.output.toStdString();
    EXPECT_FALSE(update.output.contains("Entries of an earlier run")) << update.output.toStdString();
    EXPECT_EQ(readFile(source + "ran"), "setup.sh --build\nbuild.sh --programs\n");
}

// The checker's logon entry written by an earlier install stays recorded by a later one that was not
// asked for it, so the uninstall still removes it; one the user deleted meanwhile is forgotten.
TEST_F(InstallTest, AnEarlierAutostartEntryStaysRecordedUntilItIsGone)
{
    ASSERT_EQ(install({"--prefix", prefix, "--autostart"}).code, 0);
    const Run update = install({"--prefix", prefix});
    ASSERT_EQ(update.code, 0) << update.output.toStdString();
    EXPECT_TRUE(update.output.contains("The checker runs at each logon")) << update.output.toStdString();
    EXPECT_TRUE(readFile(prefix + "/.zubo-install.sha256").contains("  " + autostart().toUtf8()));
    ASSERT_EQ(uninstall({"--prefix", prefix}).code, 0);
    EXPECT_FALSE(QFileInfo::exists(autostart()));

    ASSERT_EQ(install({"--prefix", prefix, "--autostart"}).code, 0);
    QFile::remove(autostart());
    ASSERT_EQ(install({"--prefix", prefix}).code, 0);
    EXPECT_FALSE(readFile(prefix + "/.zubo-install.sha256").contains("autostart"));
}

// An update not asked for the logon entry renews the one an earlier install wrote (here with an
// earlier version's texts), but only while it is as that install wrote it: one turned off since in
// the desktop's startup settings, or a link put in its place, stays, and so does it at the uninstall.
TEST_F(InstallTest, AnUpdateRenewsTheEarlierAutostartEntryOnlyAsItWasWritten)
{
    const QByteArray earlier = "[Desktop Entry]\nType=Application\nName=Wakto\nExec=" + prefix.toUtf8() + "/wakto19\n";
    const QByteArray earlierSum = QCryptographicHash::hash(earlier, QCryptographicHash::Sha256).toHex();
    const QString entryName = "home/.config/autostart/wakto19.desktop";
    const struct {
        const char* name;
        QByteArray now; // in place of the entry
        bool link;
        bool renewed;
    } cases[] = {
        {"as written", earlier, false, true},
        {"turned off", earlier + "Hidden=true\n", false, false},
        {"a link to it as written", earlier, true, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_EQ(install({"--prefix", prefix, "--autostart"}).code, 0);
        const QByteArray current = readFile(autostart());
        QFile::remove(autostart());
        if (c.link) {
            ASSERT_TRUE(QFile::link(dir.write("elsewhere.desktop", c.now), autostart()));
        } else {
            dir.write(entryName, c.now);
        }
        QByteArray record = readFile(prefix + "/.zubo-install.sha256");
        const qsizetype at = record.indexOf("  " + QFile::encodeName(autostart()) + "\n");
        ASSERT_GE(at, 64);
        record.replace(at - 64, 64, earlierSum);
        dir.write("Zubo/.zubo-install.sha256", record);

        const Run update = install({"--prefix", prefix});
        ASSERT_EQ(update.code, 0) << update.output.toStdString();
        EXPECT_EQ(QFileInfo(autostart()).isSymLink(), c.link);
        EXPECT_EQ(readFile(autostart()), c.renewed ? current : c.now);
        EXPECT_TRUE(readFile(prefix + "/.zubo-install.sha256").contains("  " + QFile::encodeName(autostart())));
        EXPECT_EQ(QDir(home + "/.config/autostart").entryList(QDir::Files | QDir::Hidden | QDir::System).size(), 1);
        ASSERT_EQ(uninstall({"--prefix", prefix}).code, 0);
        EXPECT_EQ(QFileInfo::exists(autostart()), !c.renewed);
        // What the link leads to is left as it was.
        if (c.link) {
            EXPECT_EQ(dir.read("elsewhere.desktop"), c.now);
        }
    }
}

// Arguments the scripts do not know stop them before they touch anything; --help says how to call
// them; a program folder whose name would break a desktop entry is refused.
TEST_F(InstallTest, TheScriptsRefuseWhatTheyDoNotKnowAndSayHowToCallThem)
{
    for (const char* name : {"install.sh", "uninstall.sh"}) {
        SCOPED_TRACE(name);
        const Run help = script(name, {"--help"});
        EXPECT_EQ(help.code, 0);
        EXPECT_TRUE(help.output.contains(QStringLiteral("scripts/") + name + " [--prefix DIR]"))
            << help.output.toStdString();
        const Run unknown = script(name, {"--prefix", prefix, "--nonsense"});
        EXPECT_EQ(unknown.code, 2);
        EXPECT_TRUE(unknown.output.contains("unknown argument: --nonsense")) << unknown.output.toStdString();
    }
    EXPECT_EQ(install({"--prefix", dir.file("Zubo\nnowy")}).code, 2);
    EXPECT_EQ(install({"--prefix", dir.file("Zubo\rnowy")}).code, 2);
    EXPECT_TRUE(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot).isEmpty());
}

// The shipped files are listed among the versions that ever shipped; otherwise an update would
// take the user's copy of a shipped version for a changed file and keep it.
TEST_F(InstallTest, TheShippedNameDayFilesAreAmongTheRecordedVersions)
{
    const QString sums = QString::fromUtf8(readFile(kSource + "/resources/stale/shipped.sha256"));
    for (const char* file : {"Imiona_wg_dat.wps", "Imiona_index.ind"}) {
        const QByteArray sum =
            QCryptographicHash::hash(readFile(kSource + "/resources/stale/" + file), QCryptographicHash::Sha256)
                .toHex();
        EXPECT_TRUE(sums.contains(QString::fromLatin1(sum + "  " + file)))
            << file << " changed: add \"" << sum.constData() << "  " << file << "\" to resources/stale/shipped.sha256";
    }
}

TEST_F(InstallTest, TheProgramFolderIsZuboHomeElseZuboInTheHomeFolder)
{
    const QString elsewhere = dir.file("gdzie indziej");
    ASSERT_EQ(install({}, {{"ZUBO_HOME", elsewhere}}).code, 0);
    EXPECT_TRUE(QFileInfo(elsewhere + "/Zubo_37").isExecutable());
    ASSERT_EQ(install({}).code, 0);
    EXPECT_TRUE(QFileInfo(home + "/Zubo/Zubo_37").isExecutable());
    EXPECT_EQ(entry(applications() + "zubo.desktop").value("Exec"), home + "/Zubo/Zubo_37");
}

// The checker's logon entry comes only when asked for; both entries quote a folder name with
// blanks and the characters a desktop entry's command line treats specially.
TEST_F(InstallTest, TheAutostartEntryIsAnOptionAndEntriesQuoteTheFolder)
{
    const QString odd = dir.file(QString::fromUtf8("Mój $Zubo \"100%\""));
    const Run run = install({"--prefix", odd, "--autostart"}, {{"XDG_CONFIG_HOME", dir.file("config")}});
    ASSERT_EQ(run.code, 0) << run.output.toStdString();
    const QString exec = "\"" + QString(odd).replace("$", "\\\\$").replace("\"", "\\\\\"").replace("%", "%%");
    const QMap<QString, QString> checker = entry(dir.file("config/autostart/wakto19.desktop"));
    EXPECT_EQ(checker.value("Exec"), exec + "/wakto19\"");
    EXPECT_EQ(checker.value("Path"), odd);
    EXPECT_EQ(entry(applications() + "zubo.desktop").value("Exec"), exec + "/Zubo_37\"");
    EXPECT_FALSE(QFileInfo::exists(autostart()));

    const QString validate = QStandardPaths::findExecutable("desktop-file-validate");
    ASSERT_FALSE(validate.isEmpty())
        << "desktop-file-validate is missing: scripts/setup.sh installs desktop-file-utils";
    QProcess check;
    check.setProcessChannelMode(QProcess::MergedChannels);
    check.start(validate, {applications() + "zubo.desktop", dir.file("config/autostart/wakto19.desktop")});
    ASSERT_TRUE(check.waitForFinished(30000));
    EXPECT_EQ(check.exitCode(), 0) << check.readAll().toStdString();
}

// The entries are the package's, line for line: the same names, comments, translations and
// keywords in the same groups; only the command, its folder and the icon are the program folder's.
TEST_F(InstallTest, TheEntriesAreThePackagesMadeForTheProgramFolder)
{
    ASSERT_EQ(install({"--prefix", prefix, "--autostart"}).code, 0);
    const struct {
        const char* package;
        QString written;
        const char* program;
    } cases[] = {{"zubo.desktop", applications() + "zubo.desktop", "Zubo_37"},
                 {"wakto19.desktop", autostart(), "wakto19"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.package);
        const QString package = kSource + "/resources/" + c.package;
        EXPECT_EQ(linesButTheFolders(c.written), linesButTheFolders(package));
        // One line more: the folder the program starts in.
        EXPECT_EQ(readFile(c.written).count('\n'), readFile(package).count('\n') + 1);
        EXPECT_EQ(entry(package).value("Exec"), c.program);
        const QMap<QString, QString> written = entry(c.written);
        EXPECT_EQ(written.value("Exec"), prefix + "/" + c.program);
        EXPECT_EQ(written.value("Path"), prefix);
        EXPECT_EQ(written.value("Icon"), prefix + "/zubo.png");
        for (const char* key : {"Name", "Name[pl]", "Comment", "Comment[pl]", "Keywords", "Keywords[pl]"})
            EXPECT_FALSE(written.value(key).isEmpty()) << key;
    }
}

// An entry of the package that the install cannot make the program folder's (a command with
// arguments, none, no entry at all) stops it before it touches anything.
TEST_F(InstallTest, AnEntryThatCannotBeMadeTheFoldersStopsTheInstallFirst)
{
    const QString source = scriptsAlone();
    const QByteArray menu = readFile(kSource + "/resources/zubo.desktop");
    const struct {
        const char* name;
        QByteArray bytes; // none: the file is missing
        const char* says;
    } cases[] = {
        {"a command with arguments", QByteArray(menu).replace("Exec=Zubo_37", "Exec=Zubo_37 %F"),
         "Exec= must name a program alone"},
        {"no command", QByteArray(menu).replace("Exec=Zubo_37\n", ""), "has no Exec= line"},
        {"no entry", {}, "is missing"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        QFile::remove(source + "resources/zubo.desktop");
        if (!c.bytes.isNull())
            dir.write("zrodla/resources/zubo.desktop", c.bytes);
        const Run run =
            script("install.sh", {"--build-dir", kBuild, "--prefix", prefix, "--autostart"}, {}, {}, source);
        EXPECT_EQ(run.code, 1) << run.output.toStdString();
        EXPECT_TRUE(run.output.contains(source + "resources/zubo.desktop")) << run.output.toStdString();
        EXPECT_TRUE(run.output.contains(c.says)) << run.output.toStdString();
        EXPECT_FALSE(QFileInfo::exists(prefix));
        EXPECT_FALSE(QFileInfo::exists(home));
    }
}

// A crash right after an update must find whole files: every staged file's bytes and the entry of
// every staging folder are synced before the first file is renamed into place, and each folder
// renamed into is synced after its last rename. Seen from outside with strace, where it is installed
// and may trace.
TEST_F(InstallTest, EveryStagedFileAndFolderIsSyncedBeforeAnyRename)
{
    const QString strace = QStandardPaths::findExecutable("strace");
    if (strace.isEmpty())
        GTEST_SKIP() << "strace is missing (scripts/setup.sh installs it): the syncs are not looked at";
    if (QProcess::execute(strace, {"-o", "/dev/null", "true"}) != 0)
        GTEST_SKIP() << "strace may not trace here (no ptrace): the syncs are not looked at";
    ASSERT_EQ(install({"--prefix", prefix}).code, 0);
    dir.write("Zubo/Zubo_37", "old program");

    const QString trace = dir.file("trace");
    const Run run = install({"--prefix", prefix}, {},
                            "exec strace -f -y -qq -o '" + trace +
                                "' -e trace=fsync,fdatasync,rename,renameat,renameat2 bash \"$0\" \"$@\"");
    ASSERT_EQ(run.code, 0) << run.output.toStdString();

    // Each call with the paths it acts on: fsync(3</a/b>), renameat2(AT_FDCWD, "/a/b", AT_FDCWD, "/c/d", 0).
    const QRegularExpression call(QStringLiteral(R"(^\d+ +(\w+)\((.*)\) += 0)"));
    const QRegularExpression pathOf(QStringLiteral(R"re(\d<([^>]*)>|"([^"]*)")re"));
    const QString stagePrefix = prefix + "/.zubo-update.";
    QSet<QString> syncedBefore;
    QStringList renamed;
    QMap<QString, int> lastRenameInto;
    QMap<QString, int> lastSyncOf;
    int index = 0;
    for (const QString& line : QString::fromUtf8(readFile(trace)).split(u'\n')) {
        const QRegularExpressionMatch match = call.match(line);
        if (!match.hasMatch())
            continue;
        ++index;
        QStringList paths;
        for (auto it = pathOf.globalMatch(match.captured(2)); it.hasNext();) {
            const QRegularExpressionMatch path = it.next();
            paths << (path.captured(1).isEmpty() ? path.captured(2) : path.captured(1));
        }
        if (match.captured(1).startsWith("rename") && paths.size() == 2 && paths[0].startsWith(stagePrefix)) {
            renamed << paths[0];
            lastRenameInto[QFileInfo(paths[1]).path()] = index;
        } else if (match.captured(1).contains("sync") && paths.size() == 1) {
            if (renamed.isEmpty())
                syncedBefore.insert(paths[0]);
            lastSyncOf[paths[0]] = index;
        }
    }
    ASSERT_EQ(renamed.size(), snapshot(prefix).size() - 1) << "every installed file is renamed from the stage";
    for (const QString& file : renamed) {
        EXPECT_TRUE(syncedBefore.contains(file)) << file.toStdString() << " renamed before it was synced";
        // Its folder and every folder above it up to the staging folder.
        for (QString folder = QFileInfo(file).path(); folder.startsWith(stagePrefix); folder = QFileInfo(folder).path())
            EXPECT_TRUE(syncedBefore.contains(folder)) << folder.toStdString() << " renamed from before it was synced";
    }
    for (auto it = lastRenameInto.begin(); it != lastRenameInto.end(); ++it)
        EXPECT_GT(lastSyncOf.value(it.key()), it.value()) << it.key().toStdString() << " not synced after its renames";
}

// An update that fails part-way (here no file may grow past half the main program, as on a nearly
// full disk, whatever this build's programs weigh) changes nothing in the program folder and leaves
// no staging folder.
TEST_F(InstallTest, AFailedUpdateLeavesTheFolderAsItWas)
{
    ASSERT_EQ(install({"--prefix", prefix}).code, 0);
    writeUsersFiles(prefix);
    dir.write("Zubo/Zubo_37", "old program");
    const QMap<QString, QByteArray> before = snapshot(prefix);
    const qint64 blocks = installedProgram("Zubo_37").size() / 2 / 1024;
    const Run run = install({"--prefix", prefix}, {}, QStringLiteral("ulimit -f %1; trap '' XFSZ").arg(blocks));
    EXPECT_NE(run.code, 0) << run.output.toStdString();
    EXPECT_EQ(snapshot(prefix), before);
}

// scripts/run.sh installs with --if-changed: a folder that holds the programs of this very source is
// left as it is, without setting up or building anything; another source's programs are replaced.
TEST_F(InstallTest, AnInstallIfChangedSkipsAFolderOfThisSource)
{
    ASSERT_EQ(install({"--prefix", prefix}).code, 0);
    dir.write("Zubo/Zubo_37", "the same source's program");
    QFile(prefix + "/Zubo_37").setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_EQ(install({"--prefix", prefix, "--if-changed"}).code, 0);
    EXPECT_EQ(readFile(prefix + "/Zubo_37"), "the same source's program");

    QByteArray record = readFile(prefix + "/.zubo-install.sha256");
    record.replace("# source ", "# source 0");
    dir.write("Zubo/.zubo-install.sha256", record);
    ASSERT_EQ(install({"--prefix", prefix, "--if-changed"}).code, 0);
    EXPECT_EQ(readFile(prefix + "/Zubo_37"), installedProgram("Zubo_37"));
}

// The uninstall removes what the install put there, unchanged, with the desktop entries, and keeps
// every file of the user's, a changed name-day file and a changed sound included.
TEST_F(InstallTest, AnUninstallRemovesWhatWasInstalledAndKeepsTheUsersFiles)
{
    const QMap<QString, QString> config{{"XDG_CONFIG_HOME", dir.file("config")}};
    ASSERT_EQ(install({"--prefix", prefix, "--autostart"}, config).code, 0);
    QMap<QString, QByteArray> users = writeUsersFiles(prefix);
    users.insert("wav/3.wav", "my own sound");
    dir.write("Zubo/wav/3.wav", "my own sound");

    const Run run = uninstall({"--prefix", prefix}, config);
    ASSERT_EQ(run.code, 0) << run.output.toStdString();
    EXPECT_EQ(snapshot(prefix), users);
    EXPECT_TRUE(QFileInfo(prefix + "/lng").isDir());
    EXPECT_FALSE(QFileInfo::exists(applications() + "zubo.desktop"));
    EXPECT_FALSE(QFileInfo::exists(dir.file("config/autostart/wakto19.desktop")));
    EXPECT_TRUE(run.output.contains(prefix + "/wav/3.wav")) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains("stay in " + prefix)) << run.output.toStdString();

    // With no record of an install nothing is touched.
    const QMap<QString, QByteArray> left = snapshot(prefix);
    const Run again = uninstall({"--prefix", prefix});
    EXPECT_EQ(again.code, 1);
    EXPECT_EQ(snapshot(prefix), left);
}

// A setup that lacks packages and may not install them (not root, sudo would need a password and
// there is no terminal) lists them for an administrator and fails, installing nothing.
TEST_F(InstallTest, ASetupWithoutTheRightToInstallListsThePackages)
{
    const QString bin = dir.mkdir("bin");
    dir.write("bin/id", "#!/bin/sh\necho 1000\n");
    dir.write("bin/dpkg-query", "#!/bin/sh\nexit 1\n");
    dir.write("bin/sudo", "#!/bin/sh\nprintf '%s\\n' \"$*\" >>\"$0.called\"\nexit 1\n");
    for (const char* tool : {"id", "dpkg-query", "sudo"})
        QFile(bin + tool).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    const Run run = script("setup.sh", {"--build"}, {{"PATH", bin + ":/usr/bin:/bin"}}, "exec </dev/null");
    EXPECT_EQ(run.code, 1);
    EXPECT_TRUE(run.output.contains("apt-get install cmake ninja-build")) << run.output.toStdString();
    EXPECT_TRUE(run.output.contains("administrator")) << run.output.toStdString();
    // Only the question whether sudo needs a password was asked.
    EXPECT_EQ(readFile(bin + "sudo.called"), "-n true\n");
}

// The same on a real full disk: a small tmpfs filled to the last byte (needs the right to mount).
TEST_F(InstallTest, AnUpdateOnAFullDiskLeavesTheFolderAsItWas)
{
    const QString disk = dir.mkdir("disk");
    // Room for one install and a little more, whatever this build's programs weigh (a sanitized
    // build's are half again as large).
    qint64 programs = 0;
    for (const char* name : {"Zubo_37", "wakto19", "wakto19_wyniki.so"})
        programs += QFileInfo(kBuild + "/program/" + name).size();
    const QByteArray size = "size=" + QByteArray::number(programs / (1 << 20) + 32) + "m";
    if (::mount("zubo-test", QFile::encodeName(disk).constData(), "tmpfs", 0, size.constData()) != 0)
        GTEST_SKIP() << "cannot mount a tmpfs here (not root, or not allowed): the full-disk case is not run";
    struct Unmount {
        QByteArray path;
        ~Unmount() { ::umount2(path.constData(), MNT_DETACH); }
    } unmount{QFile::encodeName(disk)};

    const QString folder = disk + "/Zubo";
    ASSERT_EQ(install({"--prefix", folder}).code, 0);
    writeUsersFiles(folder);
    dir.write("disk/Zubo/Zubo_37", "old program");
    {
        QFile filler(disk + "/filler");
        ASSERT_TRUE(filler.open(QIODevice::WriteOnly));
        const QByteArray block(1 << 16, 'x');
        while (filler.write(block) == block.size() && filler.flush()) {
        }
        // The last bytes, one at a time, until not one more goes in.
        while (filler.write("x", 1) == 1 && filler.flush()) {
        }
    }
    const QMap<QString, QByteArray> before = snapshot(folder);
    const Run run = install({"--prefix", folder});
    EXPECT_NE(run.code, 0) << run.output.toStdString();
    EXPECT_EQ(snapshot(folder), before);
}

} // namespace
