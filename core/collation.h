#pragma once

#include <QByteArrayView>
#include <QCollator>
#include <QString>

#include <functional>
#include <vector>

// The lists of both programs hold Polish names, so they are ordered by the Polish rules whatever
// locale the session runs in: under LANG=C (a service, a fresh container) a collator of the
// session's locale would put Ł, Ś and Ż after Z. Case is ignored.
//
// One collator serves every sorted list: the person list, the lists by group, the search hits, the
// picker and the sorted flat list boxes. Use it from the GUI thread only (a QCollator is reentrant,
// not thread-safe).
const QCollator& polishCollator();

// The sort keys of `count` texts, `textOf(i)` giving the i-th, by the rules of polishCollator, in
// their order. Making a key is most of what sorting thousands of names costs, so a long list is
// shared among a few threads, each with a collator of its own; `textOf` is called from them all.
std::vector<QCollatorSortKey> polishSortKeys(qsizetype count, const std::function<QString(qsizetype)>& textOf);

// The order in which polishCollator puts `count` texts stored in code page 1250, `textOf(i)` giving
// the i-th: their indices, texts it weighs as equal keeping their order. Texts of printable ASCII
// characters and Polish letters alone, as nearly every name is, are ordered by the places of their
// characters in the collator's order, one character after the other, which orders them as the
// collator does (it weighs each of these characters as one letter of its own, case aside) at a small
// part of its cost; a list with any other character (the accents of other languages, which the
// collator weighs only after all the letters) is ordered by the collator's sort keys.
std::vector<qsizetype> polishOrder(qsizetype count, const std::function<QByteArrayView(qsizetype)>& textOf);
