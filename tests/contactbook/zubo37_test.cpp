// The contact book program as a user starts it: a copy in a program folder of its own.
#include "support.h"

#include <QFile>
#include <QProcess>

#include <gtest/gtest.h>

#include <utility>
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
        QProcessEnvironment env = environmentWithoutDisplay();
        env.remove(QStringLiteral("ZUBO_HOME"));
        for (const auto& [name, value] : c.set)
            env.insert(QString::fromLatin1(name), QString::fromLatin1(value));
        QProcess program;
        program.setProcessEnvironment(env);
        program.start(dir.file("Zubo_37"), {});
        if (c.exitCode < 0) {
            EXPECT_FALSE(program.waitForFinished(2000)) << program.readAllStandardError().toStdString();
            EXPECT_TRUE(dir.exists("opcje.ini"));
            EXPECT_TRUE(dir.exists("baza"));
            program.kill();
            program.waitForFinished();
            continue;
        }
        ASSERT_TRUE(program.waitForFinished(20000));
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        EXPECT_EQ(program.exitCode(), c.exitCode);
        const QByteArray said = program.readAllStandardError();
        EXPECT_TRUE(said.contains(c.said)) << said.toStdString();
        EXPECT_FALSE(dir.exists("opcje.ini"));
        EXPECT_FALSE(dir.exists("baza"));
    }
}

} // namespace
