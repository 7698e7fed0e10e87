// The contact book program as a user starts it: a copy in a program folder of its own.
#include "support.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <vector>

namespace {

// Without any display the program ends with the reason and exit code 1 before it makes anything in
// its folder, never with the toolkit's abort, also when a variable names a display that is not
// there; drawn off the screen it starts, writes its settings and stays until it is closed.
TEST(Zubo37, StartsOnlyWithADisplay)
{
    struct Case {
        const char* what;
        std::vector<std::pair<const char*, const char*>> set;
        int exitCode; // -1: the window stays up
        const char* said;
    };
    const std::vector<Case> cases = {
        {"no display", {}, 1, "Zubo_37: no display to show the window on"},
        {"Wayland chosen, none named",
         {{"QT_QPA_PLATFORM", "wayland"}, {"XDG_RUNTIME_DIR", ""}},
         1,
         "WAYLAND_DISPLAY is not set"},
        {"a display named that is not there", {{"DISPLAY", ":65001"}}, 1, "Zubo_37: "},
        {"off the screen", {{"QT_QPA_PLATFORM", "offscreen"}}, -1, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        TempDir dir;
        ASSERT_TRUE(QFile::copy(QStringLiteral(ZUBO37_PATH), dir.file("Zubo_37")));
        const ProgramRun run = runWithoutDisplay(dir.file("Zubo_37"), c.set, c.exitCode < 0 ? 2000 : 20000);
        EXPECT_EQ(run.stillRunning, c.exitCode < 0) << run.said.toStdString();
        // The settings are written at the first start, before anything is changed.
        EXPECT_EQ(dir.exists("opcje.ini"), c.exitCode < 0);
        EXPECT_EQ(dir.exists("baza"), c.exitCode < 0);
        if (c.exitCode < 0)
            continue;
        EXPECT_FALSE(run.crashed);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_TRUE(run.said.contains(c.said)) << run.said.toStdString();
    }
}

// Settings, holidays and person files that are pipes or links to an endless device count as
// unreadable: the program still comes up with its window instead of waiting for a writer
// with no window at all or filling its memory. Qt's accessibility cache reports each widget it meets
// with its state: the test waits for the main window's person list reported visible, which a
// program that waits never gets to.
TEST(Zubo37, StartsWithItsWindowWhenSettingsHolidaysAndPersonsAreNoRegularFiles)
{
    TempDir dir;
    ASSERT_TRUE(QFile::copy(QStringLiteral(ZUBO37_PATH), dir.file("Zubo_37")));
    makeFifo(dir.file("opcje.ini"));
    dir.mkdir("baza/stale");
    makeSymlink(QStringLiteral("/dev/zero"), dir.file("baza/stale/swieta.wps"));
    makeFifo(dir.file("baza/x.wps"));
    makeSymlink(QStringLiteral("/dev/zero"), dir.file("baza/y.wps"));
    dir.write("baza/a.wps", "<$@$>nazwisko</$@$>Ala\r\n");

    QProcess program;
    QProcessEnvironment env = environmentWithoutDisplay();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QT_LOGGING_RULES"), QStringLiteral("qt.accessibility.cache.debug=true"));
    env.remove(QStringLiteral("ZUBO_HOME"));
    program.setProcessEnvironment(env);
    program.setProcessChannelMode(QProcess::MergedChannels);
    program.start(dir.file("Zubo_37"), {});
    const QByteArray shown = "name = \"FlatListBox1\")rect=";
    QByteArray output;
    while (!output.contains(shown) && program.waitForReadyRead(20000))
        output += program.readAll();
    EXPECT_TRUE(output.contains(shown)) << "no window shown";
    program.kill();
    program.waitForFinished();
}

} // namespace
