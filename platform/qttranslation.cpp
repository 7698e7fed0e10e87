#include "qttranslation.h"

#include <QCoreApplication>
#include <QLibraryInfo>
#include <QLocale>
#include <QTranslator>

#include <vector>

QTranslator* installPolishQtTranslation(QCoreApplication& app)
{
    // Owned by the application: a translator must live as long as it is installed.
    auto* translator = new QTranslator(&app);
    if (!translator->load(QStringLiteral("qtbase_pl"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)) ||
        !QCoreApplication::installTranslator(translator)) {
        delete translator;
        return nullptr;
    }
    return translator;
}

void usePolishDatesInQtDialogs()
{
    // Qt takes the dates of the session's locale from LC_TIME, which LC_ALL overrides as it does
    // every category. The variables say Polish for LC_TIME only, and only while Qt reads them; then
    // they are put back, so the C library (which the application reads them for), the programs
    // started from this one and every other category keep the session's.
    const char* const categories[] = {"LC_ALL",      "LC_NUMERIC",     "LC_TIME",   "LC_MONETARY",
                                      "LC_MESSAGES", "LC_MEASUREMENT", "LC_COLLATE"};
    struct Saved {
        const char* name;
        bool set;
        QByteArray value;
    };
    std::vector<Saved> saved;
    for (const char* name : categories)
        saved.push_back({name, qEnvironmentVariableIsSet(name), qgetenv(name)});
    const QByteArray all = qgetenv("LC_ALL");
    if (!all.isEmpty()) {
        for (const char* name : categories)
            qputenv(name, all);
        qunsetenv("LC_ALL");
    }
    qputenv("LC_TIME", "pl_PL.UTF-8");
    (void)QLocale::system();
    for (const Saved& s : saved) {
        if (s.set)
            qputenv(s.name, s.value);
        else
            qunsetenv(s.name);
    }
}
