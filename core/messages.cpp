/*
 * Holds the message table and the built-in texts of the main program as UTF-8 literals, converted
 * to code page 1250 when used. Language text numbers map to three kinds of target: messages (93 to
 * 105 in a row, the rest listed one by one), month names (81 to 92) and the built-in texts. The
 * Polish table, the built-in texts and the month names are each converted once, in function-local
 * statics, on first use. fileErrorMessage and failureMessage build the shown error texts from the
 * current table.
 */
#include "messages.h"

#include "codec1250.h"

#include <QHash>

#include <algorithm>

namespace {

// Every literal must be representable in code page 1250: value() on a failed conversion throws
// std::bad_optional_access.
QByteArray text(const char* utf8)
{
    return cp1250::fromUnicode(QString::fromUtf8(utf8)).value();
}

// Indexed by message number, with exactly kMessageCount entries; constants such as kMsgAll and
// kMsgFileError index into this order.
constexpr const char* kInitialMessages[kMessageCount] = {
    "Błąd pliku",
    "Wszystko",
    "Program musi znajdować się na dysku twardym i mieć możliwość zapisywania nań, a w tej chwili nie może.",
    "Czy na pewno wykasować bieżącą osobę?",
    "Czy na pewno wykasować grupę: ",
    " Wszystkie osoby powiązane z tą grupą stracą powiązanie.",
    "Nieprawidłowy format roku: ",
    "Nieprawidłowy adres, brakuje małpy \"@\"",
    "Nieprawidłowy adres, brakuje kropki",
    "Czy zapisać wszystko z pominięciem urodzin?",
    "Jakaś lipa z tym obrazkiem, bo nie wiem, czy wiesz, ale to ma być obrazek",
    "Czy na pewno wykasować ten adres: ",
    "Czy na pewno wykasować wpis: ",
    "Były dokonane zmiany, czy zapisać je?",
    "Aby zostały uwzględnione nowe ustawienia program należy ponownie uruchomić.",
    "Jednorazowe przypomnienie",
    "Wykasowane",
    "Czy przywrócić tę osobę?",
    "Czy napewno wykasować telefon: ",
    "Wybierz datę dla okazji.",
    "Nic nie znaleziono",
    "Nie wprowadzono żadnych danych",
    "W okienku, które się za chwilę pokaże proszę wybrać odpowiedni format koperty.",
    "Nastąpi kopiowanie danych na dyskietkę, proszę włożyć czystą dyskietk do stacji i nacisnąć OK\r"
    "UWAGA! Zdjęcia przypisane osobom nie zostaną zarchiwizowane.",
    "Nie znaleziono dyskietki lub dyskietka jest pełna albo zabezpieczona przed zapisem.",
    "Nie wybrano katalogu dla drugiej bazy danych, dlatego program korzystać będzie z domyślnej bazy danych.",
    "Aby móc zapisywać do drugiej bazy danych - musi ona być wybrana do użycia. Wybrana jest tylko domyślna "
    "baza danych, dlatego również do niej będą zapisywane nowe osoby. Aby to zmienić, należy jeszcze raz "
    "otworzyć okno opcji i wybrać drugą bazę danych.",
    "Nie wybrano żadnej bazy danych. Zostanie wybrana domyślna baza danych.",
    "Wybrano do zapisu domyślną bazę danych, pomimo, że nie włączono jej do użycia - do zapisu zostanie "
    "wybrana druga baza danych.",
    "Osoba została dodana do listy podręcznej",
    "Czy na pewno wykasować aktualnie wybraną osobę z listy podręcznej",
    // The words before the system's error number, then why a file could not be read or written, in
    // the order of FileProblem: a new reason goes last, so that every text keeps its number.
    "kod błędu systemu:",
    "nie można otworzyć pliku",
    "nie można odczytać pliku",
    "to nie jest zwykły plik",
    "plik jest większy, niż bywa plik tego rodzaju",
    "nie można utworzyć pliku w tym folderze",
    "nie można zapisać całego pliku na dysku",
    "nie można zastąpić pliku nowym",
    "dowiązanie prowadzi poza używane bazy danych, program nie zapisuje przez nie",
    "w tym folderze brak wolnej nazwy pliku",
    "nie można przygotować obrazka do zapisu",
    "nazwy pliku nie można zapisać w pliku osoby",
    "inny program Zubo zmieniał w tej chwili pliki w tym folderze; nic nie zmieniono, spróbuj ponownie za chwilę",
    "inny program zmienił w międzyczasie ten plik; nic nie zmieniono, wybierz tę osobę ponownie",
    "nie można usunąć pliku",
};

// The system error words sit at kFirstReasonMessage, and the text of each FileProblem sits at
// kFirstProblemMessage plus its value.
constexpr int kMsgSystemError = kFirstReasonMessage;
constexpr int kFirstProblemMessage = kFirstReasonMessage + 1;
// This holds only while CannotDelete is the last problem and its text is the table's last entry,
// so a new FileProblem without a text stops the build.
static_assert(kFirstProblemMessage + int(FileProblem::CannotDelete) + 1 == kMessageCount,
              "a reason for each FileProblem");

// A text with its number: a message index or a language text number.
struct NumberedText {
    // A message index in kPolishDifferences and a language text number in kBuiltInTexts.
    int number;
    const char* text;
};

// Where the built-in language's texts differ from the initial ones.
constexpr NumberedText kPolishDifferences[] = {
    {5, "Wszystkie osoby powiązane z tą grupą stracą powiązanie."},
    {10, "Niewłaściwy (nieobsługiwany) format pliku graficznego"},
    {18, "Czy na pewno wykasować ten telefon: "},
};

// Text numbers that replace messages: 93..105 are messages 0..12, the rest are listed one by one.
constexpr struct {
    // The language text number that replaces the message at `index`.
    int id;
    int index;
} kMessageIds[] = {{129, 13},
                   {130, 14},
                   {138, 15},
                   {143, 16},
                   {144, 17},
                   {145, 18},
                   {148, 19},
                   // The texts of file failures: 149.. are messages 31..
                   {149, 31},
                   {150, 32},
                   {151, 33},
                   {152, 34},
                   {153, 35},
                   {154, 36},
                   {155, 37},
                   {156, 38},
                   {157, 39},
                   {158, 40},
                   {159, 41},
                   {160, 42},
                   {161, 43},
                   {162, 44},
                   {163, 45}};

// Text numbers 81 to 92 are the month items 0 to 11.
constexpr int kFirstMonthId = 81;
// Text numbers 93 to 105 are messages 0 to 12, so 100 sets message 7.
constexpr int kFirstMessageId = 93;

// The built-in texts of the text numbers that are neither month names nor messages. (138 sets a
// caption of the entry type dialog and message 15 alike; its text is the message's.)
constexpr NumberedText kBuiltInTexts[] = {
    {1, "Nazwisko i Imię/Imiona"},
    {2, "Inne okazje"},
    {3, "dzień"},
    {4, "miesiąc"},
    {5, "rok"},
    {6, "ulica"},
    {7, "nr domu"},
    {8, "nr mieszkania"},
    {9, "kod pocztowy"},
    {10, "poczta"},
    {11, "miejscowość"},
    {12, "telefon(y)"},
    {13, "adresy email"},
    {14, "notatki"},
    {15, "opis okazji"},
    {16, "województwo"},
    {17, "Imieniny"},
    {18, "Urodzony(a) dnia"},
    {19, "nazwa nowej grupy"},
    {20, "zarządzanie grupami"},
    {21, "M"},
    {22, "K"},
    {23, "G"},
    {24, "N"},
    {25, "X"},
    {26, "O"},
    {27, ">>"},
    {28, "<<"},
    {29, "E"},
    {30, "J"},
    {31, "Wyślij maila"},
    {32, "Kasuj osobę"},
    {33, "Wyświetl tylko wybrane grupy"},
    {34, "Dodaj nową osobę"},
    {35, "Zamknij program"},
    {36, "O programie"},
    {37, "Następna osoba"},
    {38, "Poprzednia osoba"},
    {39, "Edytuj"},
    {40, "Język/Language"},
    {41, "..."},
    {42, "D"},
    {43, "K"},
    {44, "K"},
    {45, "X"},
    {46, "D"},
    {47, "K"},
    {48, "Z"},
    {50, "G"},
    {51, "Wczytaj zdjęcie"},
    {52, "Dodaj"},
    {53, "Kasuj obrazek"},
    {54, "Kasuj"},
    {55, "Zamknij okno"},
    {56, "Dodaj"},
    {57, "Kasuj"},
    {58, "Zapisz zmiany i wyjdź"},
    {60, "Grupy"},
    {61, "X"},
    {62, "Z"},
    {63, "K"},
    {64, "X"},
    {65, "D"},
    {66, "Z"},
    {67, "X"},
    {71, "Zamknij okno bez dokonywania zmian"},
    {72, "Przypisz osobie wybrany obszar zdjęcia i wyjdź"},
    {73, "Kasuj grupę"},
    {74, "Zamknij okno"},
    {75, "Dodaj grupę"},
    {76, "Przypisz wybraną osobę do zaznaczonych grup"},
    {77, "Zamknij okno"},
    {78, "Możesz nie podawać roku, jeśli chcesz umieścić jakąś okazję \"nie starzejącą się\" na przykład "
         "Dzień Hutnika"},
    {79, "Przesuń ten kwadrat w miejsce, które pokrywa wybrany przez Ciebie obszar, powiększ go w razie "
         "konieczności i naciśnij \"Z\""},
    {80, "ZUBO"},
    {106, "Zubo v3.7 - program do zarządzania kontaktami pod Windows 9x/Me/XP.\n"
          "Osoby, urodziny, imieniny i inne okazje w jednym miejscu."},
    {136, "Wybierz rodzaj wpisu"},
    {137, "Osoba"},
    {139, "Dodana zostanie osoba"},
    {140, "Dodany zostanie wpis, który po dacie, której dotyczy zostanie usunięty"},
    {141, "Z"},
    {142, "Zatwierdź wybór"},
    {146, "Dodaj"},
    {147, "Kasuj"},
};

// Gathers every number the main program accepts and sorts them for the binary search in
// isMainProgramTextId. A number may appear twice, which the search tolerates.
QList<int> collectMainProgramIds()
{
    QList<int> ids;
    for (const auto& t : kBuiltInTexts)
        ids.append(t.number);
    for (int id = kFirstMonthId; id < kFirstMonthId + 12; ++id)
        ids.append(id);
    for (int id = kFirstMessageId; id <= 105; ++id)
        ids.append(id);
    for (const auto& m : kMessageIds)
        ids.append(m.id);
    std::sort(ids.begin(), ids.end());
    return ids;
}

} // namespace

MessageTable initialMessages()
{
    MessageTable table;
    // The table starts from the initial texts; the built-in language changes a few of them in
    // polishTable.
    for (int i = 0; i < kMessageCount; ++i)
        table[i] = text(kInitialMessages[i]);
    return table;
}

namespace {

// The built-in texts are asked for by the hundred at every start (each text of the main window, and
// again when the language is applied): each is converted once.
const MessageTable& polishTable()
{
    // A function-local static is initialised once, on the first call, and later calls reuse the
    // converted table.
    static const MessageTable table = [] {
        MessageTable polish = initialMessages();
        // Overrides messages 5, 10 and 18 only; all other entries keep the initial texts.
        for (const auto& d : kPolishDifferences)
            polish[d.number] = text(d.text);
        return polish;
    }();
    return table;
}

const QHash<int, QByteArray>& builtInTable()
{
    static const QHash<int, QByteArray> texts = [] {
        QHash<int, QByteArray> byId;
        for (const auto& t : kBuiltInTexts)
            byId.insert(t.number, text(t.text));
        return byId;
    }();
    return texts;
}

} // namespace

MessageTable polishMessages()
{
    // Returns a copy of the cached table, so callers may change theirs freely.
    return polishTable();
}

const std::array<QByteArray, 12>& MonthNames()
{
    // Month names in the genitive, used as items 0 to 11 for text numbers 81 to 92.
    static const std::array<QByteArray, 12> names = {
        text("stycznia"), text("lutego"),   text("marca"),    text("kwietnia"),     text("maja"),      text("czerwca"),
        text("lipca"),    text("sierpnia"), text("września"), text("października"), text("listopada"), text("grudnia"),
    };
    return names;
}

const QList<int>& mainProgramTextIds()
{
    static const QList<int> ids = collectMainProgramIds();
    return ids;
}

bool isMainProgramTextId(int id)
{
    // Relies on the sorted order that collectMainProgramIds gives.
    return std::binary_search(mainProgramTextIds().begin(), mainProgramTextIds().end(), id);
}

// For example, 129 gives 13, 149 gives 31 and 100 gives 7; a number in neither range nor list
// gives -1.
int messageIndexOfTextId(int id)
{
    if (id >= kFirstMessageId && id <= 105)
        return id - kFirstMessageId;
    for (const auto& m : kMessageIds) {
        if (m.id == id)
            return m.index;
    }
    return -1;
}

int monthItemOfTextId(int id)
{
    // 81 gives 0 and 92 gives 11; any other number gives -1.
    return id >= kFirstMonthId && id < kFirstMonthId + 12 ? id - kFirstMonthId : -1;
}

QByteArray builtInText(int id)
{
    // Looked up in order: the built-in texts, then the months, then the messages. 138 is not among
    // the built-in texts, so it falls through to message 15. A number found nowhere gives an empty
    // text.
    if (const auto found = builtInTable().constFind(id); found != builtInTable().cend())
        return *found;
    if (const int month = monthItemOfTextId(id); month >= 0)
        return MonthNames()[month];
    if (const int index = messageIndexOfTextId(id); index >= 0)
        return polishTable()[index];
    return QByteArray();
}

QString fileErrorMessage(const MessageTable& messages, const QString& path, int code)
{
    // Both filled in at once, and the language's text added after: a "%" in the path or in the text
    // is no place for the code.
    return cp1250::toUnicode(messages[kMsgFileError]) +
           QStringLiteral(" [id:%1 err: %2]").arg(path, QString::number(code));
}

QString failureMessage(const MessageTable& messages, const FileFailure& failure)
{
    // The problem's text is found at kFirstProblemMessage plus the enum value; the system error
    // part is added only when that error is nonzero.
    QString message = fileErrorMessage(messages, failure.path, failure.code()) + u' ' +
                      cp1250::toUnicode(messages[kFirstProblemMessage + int(failure.problem)]);
    if (failure.systemError != 0)
        message += QStringLiteral(" (%1 %2)")
                       .arg(cp1250::toUnicode(messages[kMsgSystemError]), QString::number(failure.systemError));
    return message;
}

QString outsideEntryMessage(const QString& path)
{
    return cp1250::toUnicode(
               text("Ten wpis leży poza używanymi bazami danych, nie można go wykasować ani przywrócić: ")) +
           path;
}

QString leftLinksMessage(const QStringList& paths)
{
    // The heading comes first, then each skipped link on a line of its own.
    return cp1250::toUnicode(text("Pominięto dowiązania do plików spoza baz danych:")) + u'\n' + paths.join(u'\n');
}
