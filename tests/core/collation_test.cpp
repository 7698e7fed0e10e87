#include "collation.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <vector>

namespace {

// Names of every kind a list holds, many of them alike, so that the keys made on several threads
// must order exactly as the one collator compares.
QStringList manyNames(int count)
{
    const QStringList surnames = {QString::fromUtf8("Łukasik"),
                                  "Lis",
                                  QString::fromUtf8("Żak"),
                                  "Zawada",
                                  "zawada",
                                  QString::fromUtf8("Ślązak"),
                                  "Sowa",
                                  "Kowalski",
                                  "kowalski",
                                  QString::fromUtf8("Ćwik"),
                                  "Cebula",
                                  "",
                                  "O'Neil",
                                  "Nowak-Kos",
                                  "123"};
    QStringList names;
    for (int i = 0; i < count; ++i)
        names.append(surnames[i % surnames.size()] + QString::number((i * 7919) % 1000) + " Jan");
    return names;
}

TEST(PolishSortKeys, OrderAsTheCollatorComparesHoweverManyThreadsMadeThem)
{
    for (const int count : {0, 1, 3, 1999, 2000, 4001, 9000}) {
        const QStringList names = manyNames(count);
        const std::vector<QCollatorSortKey> keys = polishSortKeys(count, [&](qsizetype i) { return names[i]; });
        ASSERT_EQ(qsizetype(keys.size()), count);
        std::vector<int> byKeys(static_cast<std::size_t>(count));
        std::iota(byKeys.begin(), byKeys.end(), 0);
        std::vector<int> byCollator = byKeys;
        std::stable_sort(byKeys.begin(), byKeys.end(), [&](int a, int b) { return keys[a].compare(keys[b]) < 0; });
        std::stable_sort(byCollator.begin(), byCollator.end(),
                         [&](int a, int b) { return polishCollator().compare(names[a], names[b]) < 0; });
        EXPECT_EQ(byKeys, byCollator) << count;
    }
}

} // namespace
