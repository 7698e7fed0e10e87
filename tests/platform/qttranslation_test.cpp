#include "qttranslation.h"

#include "support.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QMap>
#include <QProcess>
#include <QTranslator>

#include <gtest/gtest.h>

// Qt's dialogs and message-box buttons speak Polish also in a session set to another language.
TEST(PolishQtTranslation, TranslatesQtsOwnTextsInAnyLocale)
{
    const CLocaleSession cLocale;
    QTranslator* translator = installPolishQtTranslation(*QCoreApplication::instance());
    ASSERT_NE(translator, nullptr) << "qtbase_pl.qm is missing: scripts/setup.sh installs qt6-translations-l10n";
    const struct {
        const char* context;
        const char* english;
        const char* polish;
    } cases[] = {
        {"QPlatformTheme", "Cancel", "Anuluj"},
        {"QPlatformTheme", "&Yes", "&Tak"},
        {"QFileDialog", "Look in:", "Szukaj w:"},
        {"QPrintDialog", "Print", "Drukowanie"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(QCoreApplication::translate(c.context, c.english), QString::fromUtf8(c.polish)) << c.english;
    QCoreApplication::removeTranslator(translator);
    delete translator;
}

namespace {

// What the probe printed, each line as name=value: the application made in the session `environment`
// as the main program makes it, or without the Polish dates when `plain`.
QMap<QString, QString> probe(const QProcessEnvironment& environment, const QString& file, bool plain)
{
    QProcess process;
    process.setProcessEnvironment(environment);
    process.start(QStringLiteral(QTDIALOGDATES_PROBE), plain ? QStringList{file, "--plain"} : QStringList{file});
    EXPECT_TRUE(process.waitForFinished(30000));
    EXPECT_EQ(process.exitCode(), 0) << process.readAllStandardError().toStdString();
    QMap<QString, QString> printed;
    for (const QString& line : QString::fromUtf8(process.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts))
        printed.insert(line.section(u'=', 0, 0), line.section(u'=', 1));
    return printed;
}

} // namespace

// The file dialog dates a file in Polish, as its texts are, in a session of any language, and the
// session keeps the rest: how numbers are written, the C library's locale, the environment the
// programs started from the program get.
TEST(PolishDatesInQtDialogs, TheFileDialogDatesInPolishAndTheSessionKeepsTheRest)
{
    TempDir dir;
    const QString file = dir.write("lista1.lst", "x", QDateTime(QDate(2024, 3, 5), QTime(14, 7), Qt::UTC));
    struct Session {
        const char* what;
        std::vector<std::pair<const char*, const char*>> variables;
    };
    const Session sessions[] = {
        {"without a language", {{"LANG", "C.UTF-8"}}},
        {"English", {{"LANG", "en_US.UTF-8"}}},
        {"German", {{"LANG", "de_DE.UTF-8"}}},
        {"German for every category", {{"LANG", "en_US.UTF-8"}, {"LC_ALL", "de_DE.UTF-8"}}},
        {"German with English dates", {{"LANG", "de_DE.UTF-8"}, {"LC_TIME", "en_GB.UTF-8"}}},
        {"Polish", {{"LANG", "pl_PL.UTF-8"}}},
    };
    for (const Session& session : sessions) {
        SCOPED_TRACE(session.what);
        QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
        for (const QString& name : environment.keys()) {
            if (name == "LANG" || name == "LANGUAGE" || name.startsWith("LC_"))
                environment.remove(name);
        }
        environment.insert("TZ", "UTC");
        environment.insert("QT_QPA_PLATFORM", "offscreen");
        for (const auto& [name, value] : session.variables)
            environment.insert(name, value);
        const QMap<QString, QString> plain = probe(environment, file, true);
        const QMap<QString, QString> polish = probe(environment, file, false);
        EXPECT_EQ(polish.value("date"), "5.03.2024 14:07");
        for (const char* kept : {"number", "clocale", "LC_ALL", "LC_TIME", "LC_NUMERIC", "LC_MESSAGES"}) {
            EXPECT_FALSE(plain.value(kept).isEmpty()) << kept;
            EXPECT_EQ(polish.value(kept), plain.value(kept)) << kept;
        }
    }
}
