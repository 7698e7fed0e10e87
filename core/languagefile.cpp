/*
 * Finds and reads language files. findLanguageFiles keeps each "*.lng" file whose first tagged
 * line has the key "jezyk", and findLanguageFile picks among them by that name. readLanguageTexts
 * turns every line with a positive numeric key into a numbered text.
 */
#include "languagefile.h"

#include "filelisting.h"
#include "numbers.h"
#include "taggedline.h"
#include "textlines.h"

#include <QDir>

QList<LanguageFileInfo> findLanguageFiles(const QString& lngDir)
{
    QList<LanguageFileInfo> found;
    for (const QString& fileName : listFiles(lngDir, QStringLiteral("*.lng"))) {
        const auto first = readFirstLine(QDir(lngDir).filePath(fileName), filelimit::kLanguage);
        // With an empty key, ExtractField gives the line's first key; with kLanguageKey it gives
        // that key's value, the language name.
        if (first && ExtractField(*first, QByteArray()) == kLanguageKey)
            found.append({fileName, ExtractField(*first, kLanguageKey)});
    }
    return found;
}

QString findLanguageFile(const QString& lngDir, const QByteArray& name)
{
    QString path;
    for (const LanguageFileInfo& file : findLanguageFiles(lngDir)) {
        // The loop does not stop at a match, so the last listed file with the name wins.
        if (file.name == name)
            path = QDir(lngDir).filePath(file.fileName);
    }
    return path;
}

std::optional<QList<LanguageText>> readLanguageTexts(const QString& path, FileFailure* failure)
{
    const auto lines = readLines(path, filelimit::kLanguage, failure);
    if (!lines)
        return std::nullopt;
    QList<LanguageText> texts;
    for (const QByteArray& line : *lines) {
        const QByteArray key = ExtractField(line, QByteArray());
        // A line without markers has the key "0"; no program has a text 0 or below.
        const auto id = toInteger(key);
        // Keys that are not numbers, and 0 or negative numbers, are skipped.
        if (id && *id > 0)
            texts.append({*id, ExtractField(line, key)});
    }
    return texts;
}
