#include "collation.h"

#include "codec1250.h"

#include <QStringList>

#include <gtest/gtest.h>

#include <algorithm>
#include <numeric>
#include <random>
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

// The order of texts by the collator's sort keys, made one by one: the rule polishOrder follows.
// (The collator's compare differs from its keys only in putting an empty text before one of
// ignorable characters alone.)
std::vector<qsizetype> orderByKeys(const QList<QByteArray>& texts)
{
    std::vector<QCollatorSortKey> keys;
    for (const QByteArray& text : texts)
        keys.push_back(polishCollator().sortKey(cp1250::toUnicode(text)));
    std::vector<qsizetype> order(static_cast<std::size_t>(texts.size()));
    std::iota(order.begin(), order.end(), 0);
    std::stable_sort(order.begin(), order.end(),
                     [&](qsizetype a, qsizetype b) { return keys[a].compare(keys[b]) < 0; });
    return order;
}

std::vector<qsizetype> order(const QList<QByteArray>& texts)
{
    return polishOrder(texts.size(), [&](qsizetype i) { return QByteArrayView(texts[i]); });
}

// Texts of a few characters drawn from `alphabet`, many of them alike: differing in case, in one
// character, or one the start of another.
QList<QByteArray> randomTexts(const QByteArray& alphabet, int count, unsigned seed)
{
    std::mt19937 random(seed);
    const auto pick = [&](int n) { return int(random() % unsigned(n)); };
    QList<QByteArray> texts;
    for (int i = 0; i < count; ++i) {
        QByteArray text;
        const int length = pick(6);
        for (int k = 0; k < length; ++k)
            text += alphabet[pick(int(alphabet.size()))];
        if (!texts.isEmpty() && pick(3) == 0) {
            text = texts[pick(int(texts.size()))];
            if (!text.isEmpty() && pick(2) == 0)
                text[pick(int(text.size()))] = alphabet[pick(int(alphabet.size()))];
            else if (pick(2) == 0)
                text = text.toUpper();
            else
                text += alphabet[pick(int(alphabet.size()))];
        }
        texts.append(text);
    }
    return texts;
}

QByteArray printableAscii()
{
    QByteArray ascii;
    for (char c = 0x20; c < 0x7F; ++c)
        ascii += c;
    return ascii;
}

TEST(PolishOrder, OrdersTextsOfAsciiAndPolishLettersAsTheCollatorsKeys)
{
    // The Polish letters in code page 1250, and a few of the characters around them in the order.
    const QByteArray letters = printableAscii() + cp1250::fromUnicode(QString::fromUtf8("ąĄćĆęĘłŁńŃóÓśŚźŹżŻ")).value();
    for (const unsigned seed : {1u, 2u, 3u}) {
        const QList<QByteArray> texts = randomTexts(letters, 3000, seed);
        EXPECT_EQ(order(texts), orderByKeys(texts)) << seed;
    }
}

TEST(PolishOrder, OrdersTextsWithOtherCharactersAsTheCollatorsKeys)
{
    // Accents the collator weighs after all letters, an ignorable character (soft hyphen), a
    // control character and a no-break space: each list holds one, so it takes the sort keys.
    const QByteArray others = cp1250::fromUnicode(QString::fromUtf8("éÉäöüčšžřůß\u00AD\u00A0")).value() + "\t";
    const QByteArray letters = "aAeEoOuUzZsScC lL-" + cp1250::fromUnicode(QString::fromUtf8("łŁóÓ")).value();
    for (const char other : others) {
        const QList<QByteArray> texts = randomTexts(letters + other, 600, uchar(other));
        EXPECT_EQ(order(texts), orderByKeys(texts)) << int(uchar(other));
    }
    EXPECT_TRUE(order({}).empty());
}

} // namespace
