/*
 * Converts section "opcje" of the settings file to and from the options dialog's state.
 * readOptions fills an OptionsState, turning an out-of-range day count into no selection and
 * telling the caller when to record the default base at once. correctOptions then repairs
 * combinations that cannot be saved, and writeOptions stores every key in one replacement. The
 * folder helpers pick where the folder browser opens and which mount point holds a folder.
 */
#include "optionssettings.h"

#include "settings.h"

#include <QDir>
#include <QFileInfo>

namespace {

// The count handed to readInteger as the default, also written for a box with no selection.
struct DayKey {
    const char* key;
    int fallback;
};

// By box number.
constexpr std::array<DayKey, 6> kDayKeys{{
    {opcje::kDaysBeforeBirthday, 7},
    {opcje::kDaysAfterBirthday, 3},
    {opcje::kDaysBeforeNameDay, 7},
    {opcje::kDaysAfterNameDay, 3},
    {opcje::kDaysBeforeOccasion, 7},
    {opcje::kDaysAfterOccasion, 3},
}};

// The order the keys are written in: all "before" counts, then all "after" counts.
constexpr std::array<int, 6> kWriteOrder{0, 2, 4, 1, 3, 5};

} // namespace

int dayBoxItemCount(int box)
{
    // box is the zero-based index into kDayKeys: box 0 (before a birthday) has 15 items, box 1 has
    // 4.
    return box % 2 == 0 ? 15 : 4;
}

OptionsLoad readOptions(const ProfileFile& file)
{
    OptionsLoad load;
    OptionsState& s = load.state;
    for (std::size_t box = 0; box < kDayKeys.size(); ++box) {
        const int days = file.readInteger(opcje::kSectionOptions, kDayKeys[box].key, kDayKeys[box].fallback);
        // A stored count outside the box's items, such as 20 for box 0 or 4 for box 1, becomes -1
        // so no nonexistent item is selected.
        s.days[box] = days >= 0 && days < dayBoxItemCount(int(box)) ? days : -1;
    }
    const QByteArray saveTo = file.readString(opcje::kSectionOptions, opcje::kSaveTo, opcje::kSaveToDefault);
    s.saveToDefault = saveTo.isEmpty() || saveTo == opcje::kSaveToDefault;
    const QByteArray base1 = file.readString(opcje::kSectionOptions, opcje::kDefaultBase, opcje::kInUse);
    const QByteArray base2 = file.readString(opcje::kSectionOptions, opcje::kSecondBase, opcje::kNone);
    if (!base2.isEmpty() && base2 != opcje::kNone) {
        s.useSecondBase = true;
        s.secondBase = base2;
        // Shown as stored, also when the default base is not in use: a saved "brak" must not turn
        // into "jest" by opening and confirming the dialog.
        s.useDefaultBase = base1 != opcje::kNone;
    } else {
        s.useDefaultBase = true;
        s.useSecondBase = false;
        s.secondBase.clear();
        load.writeDefaultInUse = true;
    }
    return load;
}

QList<int> correctOptions(OptionsState& s)
{
    QList<int> messages;
    // Each check tests the state the ones before left. Example: default off, second base on but
    // empty, saving to the second: check two turns the default on and the second off (25), then
    // check three moves saving to the default (26), giving {25, 26}.
    if (!s.useDefaultBase && !s.useSecondBase) {
        s.useDefaultBase = true;
        messages.append(kMsgNoBase);
    }
    if (s.secondBase.isEmpty() && s.useSecondBase) {
        s.useDefaultBase = true;
        s.useSecondBase = false;
        messages.append(kMsgNoSecondFolder);
    }
    if (!s.useSecondBase && !s.saveToDefault) {
        s.saveToDefault = true;
        messages.append(kMsgSaveToUnusedSecond);
    }
    if (!s.useDefaultBase && s.saveToDefault) {
        s.saveToDefault = false;
        messages.append(kMsgSaveToUnusedDefault);
    }
    return messages;
}

bool writeOptions(ProfileFile& file, const OptionsState& s, FileFailure* failure)
{
    ProfileFile::KeyValues values;
    for (const int box : kWriteOrder) {
        const int days = s.days[std::size_t(box)];
        values.append({kDayKeys[std::size_t(box)].key,
                       QByteArray::number(days >= 0 ? days : kDayKeys[std::size_t(box)].fallback)});
    }
    values.append({opcje::kDefaultBase, QByteArray(s.useDefaultBase ? opcje::kInUse : opcje::kNone)});
    values.append({opcje::kSecondBase, s.useSecondBase ? s.secondBase : QByteArray(opcje::kNone)});
    // After correctOptions, saving to the second base implies the second base is on with its
    // folder set, so this value is not empty.
    values.append({opcje::kSaveTo, s.saveToDefault ? QByteArray(opcje::kSaveToDefault) : s.secondBase});
    return file.writeStrings(opcje::kSectionOptions, values, failure);
}

QString browserStartFolder(const QString& typedFolder, const QString& programDir)
{
    if (QDir::isAbsolutePath(typedFolder) && QFileInfo(typedFolder).isDir())
        return QDir::cleanPath(typedFolder);
    return QDir::cleanPath(defaultBaseIn(programDir));
}

QString mountPointOf(const QString& folder, const QStringList& mountPoints)
{
    // The slash stops a sibling from matching: "/mnt/ab" is not under "/mnt/a/", while "/mnt/a"
    // is; of "/" and "/mnt/a/" the longer wins.
    const QString inside = folder.endsWith(u'/') ? folder : folder + u'/';
    QString best;
    for (const QString& point : mountPoints) {
        if (inside.startsWith(point) && point.size() > best.size())
            best = point;
    }
    return best;
}
