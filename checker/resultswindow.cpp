// The checker's results window as a module of its own, loaded by wakto19 only when something is due.
#include "resultswindow.h"

#include "FlatUtilitys.h"
#include "TFlatHintUnit.h"
#include "bitmaps.h"
#include "checkerscan.h"
#include "display.h"
#include "fileremover.h"
#include "folderlock.h"
#include "processstarter.h"
#include "prompter.h"
#include "qttranslation.h"
#include "wyniki.h"

#include <QApplication>
#include <QIcon>
#include <QPixmap>

#include <optional>
#include <type_traits>

extern "C" Q_DECL_EXPORT int wakto19ShowResults(int& argc, char** argv, const QString& programDir,
                                                const QString& programsDir, const CheckerResult& result)
{
    std::optional<QApplication> application;
    {
        const PlatformFailureExit onFailure("wakto19");
        application.emplace(argc, argv);
    }
    QApplication& app = *application;
    installPolishQtTranslation(app);
    QApplication::setWindowIcon(QIcon(QPixmap::fromImage(bitmapResource(u"IKONA"))));
    // Its own desktop entry, whose name and icon the desktop shows for the window.
    QGuiApplication::setDesktopFileName(QStringLiteral("wakto19"));
    QApplication::setApplicationName(QStringLiteral("Wakto"));
    QApplication::setFont(DefaultUiFont());
    wyniki::TForm1 form(programDir, programsDir, FileRemover::standard(), FolderLocker::standard(),
                        ProcessStarter::standard(), Prompter::current());
    TFlatHint::SetMainForm(&form);
    form.ApplyTexts(result.texts);
    form.Fill(result);
    form.show();
    app.exec();
    return 0;
}

// The entry has the type the program calls it through.
static_assert(std::is_same_v<decltype(&wakto19ShowResults), ShowResultsFunction>);
