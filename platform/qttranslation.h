#pragma once

class QCoreApplication;
class QTranslator;

// Qt's own texts (the buttons of message boxes, the file, colour and print dialogs) in Polish,
// whatever language the session is set to: the programs speak Polish only. Loads qtbase_pl.qm from
// Qt's translations folder and installs it; returns the translator, owned by `app`, or null when the
// file is not there (the dialogs then speak English).
QTranslator* installPolishQtTranslation(QCoreApplication& app);

// The dates Qt's dialogs show (the file dialogs' "modified" column) in Polish like their texts,
// whatever language the session is set to; numbers and everything else keep the session's format.
// Call it first thing in main, before the application is made and before any other thread runs: Qt
// reads the session's locale at its first use, and the environment is changed for that moment only.
void usePolishDatesInQtDialogs();
