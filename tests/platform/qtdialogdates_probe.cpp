// Started by qttranslation_test in a session locale of its choice: makes the application as the
// main program makes it (or, with --plain, without the Polish dates) and prints what the file dialog
// shows as the date of the file given, how the session writes a number, the C library's locale and
// the locale variables left in the environment.
#include "qttranslation.h"

#include <QApplication>
#include <QEventLoop>
#include <QFileDialog>
#include <QFileInfo>
#include <QFileSystemModel>
#include <QLocale>
#include <QTimer>

#include <clocale>
#include <cstdio>

int main(int argc, char** argv)
{
    const bool plain = argc > 2 && QByteArray(argv[2]) == "--plain";
    if (!plain)
        usePolishDatesInQtDialogs();
    QApplication app(argc, argv);
    installPolishQtTranslation(app);
    const QFileInfo file(QString::fromLocal8Bit(argv[1]));

    QFileDialog dialog(nullptr, QString(), file.path());
    dialog.setOption(QFileDialog::DontUseNativeDialog);
    dialog.setViewMode(QFileDialog::Detail);
    auto* model = dialog.findChild<QFileSystemModel*>();
    if (!model)
        return 2;
    QEventLoop loop;
    QObject::connect(model, &QFileSystemModel::directoryLoaded, &loop, &QEventLoop::quit);
    QTimer::singleShot(5000, &loop, &QEventLoop::quit);
    dialog.show();
    loop.exec();
    const QModelIndex name = model->index(file.filePath());
    const QString date = name.siblingAtColumn(3).data().toString();

    std::printf("date=%s\n", date.toUtf8().constData());
    std::printf("number=%s\n", QLocale::system().toString(1234.5).toUtf8().constData());
    std::printf("clocale=%s\n", std::setlocale(LC_ALL, nullptr));
    for (const char* name : {"LC_ALL", "LC_TIME", "LC_NUMERIC", "LC_MESSAGES"})
        std::printf("%s=%s\n", name, qEnvironmentVariableIsSet(name) ? qgetenv(name).constData() : "(unset)");
    return 0;
}
