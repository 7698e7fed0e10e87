/*
 * Reads the sender address from numbered keys of one settings section until the first key that is
 * not there, and writes a list back by replacing that whole section in one write.
 */
#include "senderaddress.h"

#include "settings.h"

namespace {

constexpr char kLineKey[] = "linia";
constexpr char kMissing[] = "???";

} // namespace

QList<QByteArray> readSenderAddress(const ProfileFile& file)
{
    QList<QByteArray> lines;
    for (int n = 1;; ++n) {
        const QByteArray line =
            file.readString(opcje::kSectionSenderAddress, kLineKey + QByteArray::number(n), kMissing);
        if (line == kMissing)
            return lines;
        lines.append(line);
    }
}

bool storeSenderAddress(ProfileFile& file, const QList<QByteArray>& lines, FileFailure* failure)
{
    if (lines.isEmpty())
        return true;
    ProfileFile::KeyValues values;
    // Keys are numbered from 1, as the read loop expects: three lines are stored under the key
    // with 1, 2 and 3 appended.
    for (qsizetype i = 0; i < lines.size(); ++i)
        values.append({kLineKey + QByteArray::number(i + 1), lines[i]});
    return file.replaceSection(opcje::kSectionSenderAddress, values, failure);
}
