/*
 * Connects the language files with the settings file. BuildLanguageMenu lists the built-in
 * language followed by the files of programDir/lng/, and checks the saved language. ApplyLanguage
 * gathers the texts and messages to set for a chosen caption. It stores the choice only once those
 * texts are in hand.
 */
#include "languagechoice.h"

#include "profilefile.h"
#include "settings.h"

namespace {

// The folder is joined by plain concatenation, so `programDir` must already end with a separator.
QString lngDirIn(const QString& programDir)
{
    return programDir + QStringLiteral("lng/");
}

} // namespace

LanguageMenu BuildLanguageMenu(const QString& programDir, const ProfileFile& opcje)
{
    using namespace opcje;
    QByteArray saved = opcje.readString(kSectionLanguage, kLanguageName, kBuiltInLanguage);
    // An empty saved name counts as the built-in language.
    if (saved.isEmpty())
        saved = kBuiltInLanguage;

    LanguageMenu menu;
    menu.captions.append(kBuiltInLanguage);
    for (const LanguageFileInfo& file : findLanguageFiles(lngDirIn(programDir)))
        menu.captions.append(file.name);
    menu.buttonEnabled = menu.captions.size() > 1;
    // QByteArray folds ASCII letters only, as the saved name has always been compared.
    for (qsizetype i = 0; i < menu.captions.size(); ++i) {
        if (menu.captions[i].toLower() == saved.toLower())
            menu.checked = int(i);
    }
    return menu;
}

LanguageSwitch ApplyLanguage(const QString& programDir, const QByteArray& chosen, const MessageTable& current,
                             ProfileFile& opcje)
{
    using namespace opcje;
    LanguageSwitch result;
    result.messages = current;

    const bool builtIn = chosen == kBuiltInLanguage;
    if (builtIn) {
        for (const int id : mainProgramTextIds())
            result.texts.append({id, builtInText(id)});
        const MessageTable polish = polishMessages();
        // Messages 0 to kLanguageMessages-1 and those from kFirstReasonMessage on take the Polish
        // texts; the entries between them keep their current values.
        std::copy_n(polish.begin(), kLanguageMessages, result.messages.begin());
        std::copy(polish.begin() + kFirstReasonMessage, polish.end(), result.messages.begin() + kFirstReasonMessage);
    } else {
        const QString path = findLanguageFile(lngDirIn(programDir), chosen);
        // No file of that name: `applies` stays false and the settings file is not written.
        if (path.isEmpty())
            return result;
        FileFailure failure;
        const auto texts = readLanguageTexts(path, &failure);
        if (!texts) {
            result.readFailure = failure;
            return result;
        }
        for (const LanguageText& t : *texts) {
            if (!isMainProgramTextId(t.id))
                continue;
            result.texts.append(t);
            // A text whose number maps to a message also replaces that message; other numbers only
            // set shown texts.
            if (const int index = messageIndexOfTextId(t.id); index >= 0)
                result.messages[index] = t.text;
        }
    }
    result.applies = true;
    // A failed settings write is only reported; the texts and messages still apply.
    if (FileFailure failure; !opcje.writeString(kSectionLanguage, kLanguageName, chosen, &failure))
        result.settingsFailure = failure;
    return result;
}
