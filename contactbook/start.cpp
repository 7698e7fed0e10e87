/*
 * Builds and runs the main window, which lists person files from the data folders, shows one at a
 * time and opens the program's dialogs. The constructor runs createControls, then registerTexts,
 * which ties language text ids to the controls it made, then FormCreate. FormCreate reads the
 * settings, makes sure the data folder exists, sweeps files left by interrupted saves, fills the
 * chooser, loads favourites and command-line files and shows the first person. m_personList and
 * the chooser's items always hold the same paths in the same order. The group menu is rebuilt
 * lazily through m_groupMenuStale. Photo problems met before m_started is set wait in
 * m_photoTrouble until FormShow queues tellPhotoTrouble. Each showing by the program re-applies
 * the checked language.
 */
#include "start.h"

#include "windowparts.h"

#include "TFlatEditUnit.h"
#include "TFlatHintUnit.h"
#include "TFlatListBoxUnit.h"
#include "TFlatMemoUnit.h"
#include "TFlatSpeedButtonUnit.h"
#include "ZuboComboBox.h"
#include "bitmaps.h"
#include "buttonanimation.h"
#include "chooserrow.h"
#include "clock.h"
#include "codec1250.h"
#include "datefields.h"
#include "dialogrunner.h"
#include "dodaj_nowy.h"
#include "drukowanie.h"
#include "favourites.h"
#include "fileremover.h"
#include "filewriter.h"
#include "imieniny.h"
#include "kolory.h"
#include "languagechoice.h"
#include "personfields.h"
#include "personpicker.h"
#include "phonereading.h"
#include "picture.h"
#include "picturefile.h"
#include "profilefile.h"
#include "programfolder.h"
#include "programstart.h"
#include "prompter.h"
#include "schemecolours.h"
#include "shape.h"
#include "shownperson.h"
#include "szukanie.h"
#include "textreader.h"
#include "windowplace.h"

#include <QActionGroup>
#include <QCoreApplication>
#include <QDialog>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QShowEvent>

#include <utility>

namespace start {
namespace {

// The fixed client size of the main window in pixels.
constexpr int kClientWidth = 687;
constexpr int kClientHeight = 470;
constexpr int kButtonSize = 17;
// x positions of the two vertical button bars; every button on a bar is a kButtonSize square.
constexpr int kLeftBar = 440;
constexpr int kRightBar = 664;

// Messages, built-in texts and language texts are held as code page 1250 bytes and turned into
// Unicode here.
QString text(const QByteArray& bytes)
{
    return cp1250::toUnicode(bytes);
}

void reportError(const QString& message)
{
    Prompter::current().showError(nullptr, messageBoxCaption(), message);
}

} // namespace

// Each injected service in the setup replaces its standard one only when it is set. Controls must
// exist before registerTexts ties texts to them. The dialogs are made only after a completed
// start, so after an early return from FormCreate every dialog factory is empty and the button
// handlers do nothing.
TForm1::TForm1(const StartSetup& setup, QWidget* parent)
    : QWidget(parent)
    , m_remover(setup.remover ? setup.remover : &FileRemover::standard())
    , m_clock(setup.clock ? setup.clock : &Clock::standard())
{
    if (setup.reader)
        m_state.reader = setup.reader;
    if (setup.writer)
        m_state.writer = setup.writer;
    if (setup.locker)
        m_state.locker = setup.locker;
    createControls();
    registerTexts();
    FormCreate(setup);
    if (m_started && setup.dialogs)
        m_dialogs = setup.dialogs(*this);
}

TForm1::~TForm1()
{
    FormDestroy();
}

void TForm1::createControls()
{
    setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowSystemMenuHint |
                   Qt::WindowMinimizeButtonHint | Qt::WindowCloseButtonHint);
    // The window's size is fixed at 687 by 470 pixels.
    setFixedSize(kClientWidth, kClientHeight);
    setFont(DefaultUiFont());
    // The first hint component sets the application's style; made before the other controls, none
    // of them is polished twice.
    FlatHint1 = new TFlatHint(this);
    FlatHint1->SetFont(DefaultUiFont());
    // The colours of the built-in scheme until the settings file's are applied.
    schemecolours::applyToWindow(this, m_state.colors);

    Shape1 = new TShape(this);
    Shape2 = new TShape(this);
    // The bars run past the top and bottom edges, so only their sides show an outline.
    Shape1->setGeometry(kLeftBar, -1, kButtonSize, kClientHeight + 2);
    Shape2->setGeometry(kRightBar, -1, kButtonSize, kClientHeight + 2);

    struct LabelPlace {
        int id;
        int x, y;
        int rightAlignedWidth; // 0: the label sizes itself to its caption
    };
    // Labels 2, 17 and 18 start at x 0 and are 97 pixels wide, right-aligned, so their captions
    // end at the same edge next to their fields; all other labels size themselves.
    static constexpr LabelPlace kLabels[] = {
        {1, 24, 8, 0},     {2, 0, 136, 97},  {3, 112, 48, 0},  {4, 176, 48, 0},   {5, 264, 48, 0},   {6, 472, 8, 0},
        {7, 472, 56, 0},   {8, 544, 56, 0},  {9, 472, 104, 0}, {10, 560, 104, 0}, {11, 472, 152, 0}, {12, 472, 352, 0},
        {13, 472, 248, 0}, {14, 24, 296, 0}, {15, 24, 160, 0}, {16, 472, 200, 0}, {17, 0, 72, 97},   {18, 0, 104, 97},
    };
    for (const LabelPlace& place : kLabels) {
        auto* label = new QLabel(this);
        label->setTextFormat(Qt::PlainText);
        label->move(place.x, place.y);
        if (place.rightAlignedWidth) {
            label->setAlignment(Qt::AlignRight | Qt::AlignTop);
            label->resize(place.rightAlignedWidth, 13);
        }
        Label[std::size_t(place.id)] = label;
    }

    // The chooser's items are file paths, but each row is drawn by FlatComboBox1DrawItem from the
    // matching m_personList entry.
    ZuboComboBox1 = new TZuboComboBox(this, csOwnerDrawFixed);
    ZuboComboBox1->SetItemHeight(13);
    ZuboComboBox1->setGeometry(48, 24, 361, 19);
    connect(ZuboComboBox1, &TZuboComboBox::OnDrawItem, this,
            [this](QPainter* canvas, int index, const QRect& rect, TOwnerDrawState state) {
                FlatComboBox1DrawItem(canvas, index, rect, state);
            });
    connect(ZuboComboBox1, &TZuboComboBox::OnChange, this, &TForm1::FlatComboBox1Change);

    static const PersonFieldPlaces kFieldPlaces = {
        104, 256, {24, 72, 120, 168, 216}, QRect(472, 264, 177, 81), QRect(472, 368, 177, 100)};
    // This makes the person field controls, FlatListBox1 among them, so the connection to
    // FlatListBox1 must come after it.
    buildPersonFields(this, *this, kFieldPlaces, FieldUse::Show);
    connect(FlatListBox1, &TFlatListBox::OnMouseUp, this, &TForm1::FlatListBox1MouseUp);

    // Hidden, sunken full-width panels with large bold text, 105 pixels high; LoadColours draws
    // them in inverted colours.
    const auto panel = [this](int y) {
        auto* p = new QLabel(this);
        p->setTextFormat(Qt::PlainText);
        p->setGeometry(0, y, 681, 105);
        p->setFrameStyle(QFrame::Panel | QFrame::Sunken);
        p->setAlignment(Qt::AlignCenter);
        p->setAutoFillBackground(true);
        QFont font(QStringLiteral("Verdana"));
        font.setPixelSize(29);
        font.setBold(true);
        p->setFont(font);
        p->hide();
        return p;
    };
    Panel1 = panel(360);
    Panel2 = panel(85);

    struct ButtonPlace {
        int number;
        int x, y, width;
        bool visible, enabled;
    };
    // The one-letter commands down the right bar, browsing and the dialogs down the left one, NIP and
    // REGON above the photo.
    static constexpr ButtonPlace kButtons[] = {
        {4, kRightBar, 24, kButtonSize, true, true},
        {2, kRightBar, 48, kButtonSize, true, true},
        {9, kRightBar, 72, kButtonSize, true, true},
        {3, kRightBar, 96, kButtonSize, true, true},
        {1, kRightBar, 120, kButtonSize, true, true},
        {10, kRightBar, 144, kButtonSize, false, false},
        {6, kRightBar, 424, kButtonSize, true, true},
        {5, kRightBar, 448, kButtonSize, true, true},
        {8, kLeftBar, 24, kButtonSize, true, true},
        {7, kLeftBar, 48, kButtonSize, true, true},
        {11, kLeftBar, 88, kButtonSize, false, true},
        {12, kLeftBar, 128, kButtonSize, true, false},
        {17, kLeftBar, 152, kButtonSize, true, false},
        {13, kLeftBar, 192, kButtonSize, true, true},
        {15, kLeftBar, 216, kButtonSize, true, true},
        {21, kLeftBar, 240, kButtonSize, true, true},
        {16, kLeftBar, 264, kButtonSize, true, true},
        {18, 333, 44, 31, false, true},
        {19, 369, 44, 31, false, true},
    };
    // Buttons are stored under their numbers; 14, 20, 22 and 23 are not made here, which is why
    // LoadColours checks for null. Buttons 12 and 17 stay disabled until FormCreate completes.
    for (const ButtonPlace& place : kButtons) {
        auto* b = new TFlatSpeedButton(this);
        b->setGeometry(place.x, place.y, place.width, kButtonSize);
        b->setVisible(place.visible);
        b->setEnabled(place.enabled);
        FlatSpeedButton[std::size_t(place.number)] = b;
    }
    // Captions and hints of the buttons that no language text names.
    static constexpr struct {
        int number;
        const char* caption;
        const char* hint;
    } kOwnTexts[] = {
        {11, "P", "Przywróć"},
        {12, "S", "Szukaj ..."},
        {17, "I", "Baza imienin"},
        {18, "NIP", "Pokaż NIP"},
        {19, "REG", "Pokaż Regon"},
        {13, "D", "Drukuj ..."},
        {15, "M", "Mail zbiorowy (do wielu osób na raz)"},
        {21, "U", "Opcje"},
    };
    // Buttons 11 and up get their caption and hint here because registerTexts gives language texts
    // only to buttons 1 to 10.
    for (const auto& t : kOwnTexts) {
        FlatSpeedButton[std::size_t(t.number)]->SetCaption(QString::fromUtf8(t.caption));
        FlatSpeedButton[std::size_t(t.number)]->setToolTip(QString::fromUtf8(t.hint));
    }
    const auto onClick = [this](int number, void (TForm1::*handler)()) {
        connect(FlatSpeedButton[std::size_t(number)], &TFlatSpeedButton::OnClick, this, handler);
    };
    onClick(3, &TForm1::FlatSpeedButton3Click);
    onClick(4, &TForm1::FlatSpeedButton4Click);
    onClick(5, &TForm1::FlatSpeedButton5Click);
    onClick(6, &TForm1::FlatSpeedButton6Click);
    onClick(7, &TForm1::FlatSpeedButton7Click);
    onClick(8, &TForm1::FlatSpeedButton8Click);
    onClick(9, &TForm1::FlatSpeedButton9Click);
    onClick(10, &TForm1::FlatSpeedButton10Click);
    onClick(12, &TForm1::FlatSpeedButton12Click);
    onClick(13, &TForm1::FlatSpeedButton13Click);
    onClick(15, &TForm1::FlatSpeedButton15Click);
    onClick(16, &TForm1::FlatSpeedButton16Click);
    onClick(17, &TForm1::FlatSpeedButton17Click);
    onClick(21, &TForm1::FlatSpeedButton21Click);
    FlatSpeedButton[16]->SetGlyph(bitmapResource(u"KOLORY"));
    FlatSpeedButton[16]->setToolTip(QString::fromUtf8("Zmiana kolorów programu"));

    PopupMenu1 = new QMenu(this);
    // The group menu's items are remade just before it opens, and only when something marked them
    // stale.
    connect(PopupMenu1, &QMenu::aboutToShow, this, [this] {
        if (m_groupMenuStale)
            makeGroupMenuItems();
    });
    PopupMenu2 = new QMenu(this);
    PopupMenu6 = new QMenu(this);
    m_languageGroup = new QActionGroup(this);
    m_languageGroup->setExclusive(true);
    // The naming below includes menus, items and a timer this method does not make, so it must
    // come after createCommandControls.
    createCommandControls();

    nameNumbered(Label, "Label");
    nameNumbered(FlatSpeedButton, "FlatSpeedButton");
    nameControls({{ZuboComboBox1, "ZuboComboBox1"},
                  {Panel1, "Panel1"},
                  {Panel2, "Panel2"},
                  {Shape1, "Shape1"},
                  {Shape2, "Shape2"},
                  {FlatHint1, "FlatHint1"},
                  {PopupMenu1, "PopupMenu1"},
                  {PopupMenu2, "PopupMenu2"},
                  {PopupMenu3, "PopupMenu3"},
                  {PopupMenu4, "PopupMenu4"},
                  {PopupMenu5, "PopupMenu5"},
                  {PopupMenu6, "PopupMenu6"},
                  {Kopiuj1, "Kopiuj1"},
                  {Kopiuj2, "Kopiuj2"},
                  {Kopiuj3, "Kopiuj3"},
                  {Czytaj1, "Czytaj1"},
                  {Czytajza3sekundy1, "Czytajza3sekundy1"},
                  {Czytajza5sekund1, "Czytajza5sekund1"},
                  {Czytajza10sekund1, "Czytajza10sekund1"},
                  {Timer1, "Timer1"}});
}

// Language text ids: 1 to 18 label captions, 21 to 30 captions and 31 to 40 hints of buttons 1 to
// 10, 80 the application name, 81 to 92 the month names. Id 81 + m sets item m in each of the
// three month lists.
void TForm1::registerTexts()
{
    for (int id = 1; id <= 18; ++id)
        m_texts.add(id, TextTargets::caption(Label[std::size_t(id)]));
    for (int number = 1; number <= 10; ++number) {
        m_texts.add(20 + number, TextTargets::caption(FlatSpeedButton[std::size_t(number)]));
        m_texts.add(30 + number, TextTargets::hint(FlatSpeedButton[std::size_t(number)]));
    }
    m_texts.add(80, [](const QString& title) { QCoreApplication::setApplicationName(title); });
    for (int month = 0; month < 12; ++month) {
        for (TZuboComboBox* list : {ZuboComboBox3, ZuboComboBox5, ZuboComboBox7})
            m_texts.add(81 + month, TextTargets::item(list, month));
    }
    // The window starts with the built-in texts.
    for (const int id : mainProgramTextIds()) {
        // The built-in texts skip id 80, so the title set at start stays until a language is
        // applied; ids with no target here are passed over.
        if (id != 80 && m_texts.has(id))
            m_texts.apply(id, text(builtInText(id)));
    }
}

void TForm1::FormCreate(const StartSetup& setup)
{
    m_state.programDir = setup.programDir;
    // Without a sound folder in the setup, "wav/" is appended to the program folder path.
    m_state.soundDir = setup.soundDir.isEmpty() ? m_state.programDir + QStringLiteral("wav/") : setup.soundDir;
    m_state.locale = setup.locale;
    ProfileFile opcje(settingsPathIn(m_state.programDir), *m_state.writer);
    m_state.settings = DatabaseSettings::read(opcje);

    const QString base = defaultBaseIn(m_state.programDir);
    // A system install's first start makes the user's program folder too.
    if (!QFileInfo(base).isDir() && !QDir().mkpath(base)) {
        // The program cannot work without its data folder; the answer does not matter.
        Prompter::current().askYesNo(nullptr, messageBoxCaption(), text(m_state.messages[2]));
        // m_started stays false, so the window reports that it did not start and no dialogs are
        // made.
        return;
    }

    // What a save killed half-way left behind. The data folders are swept by the first listing
    // below, which meets every file of theirs anyway; the folder new entries are saved into, when it
    // is none of them, here. In the other folders written to (the program folder, the default data
    // folder switched off) only the writer's temporary files are the program's: nothing else there
    // is touched.
    const QDateTime now = m_clock->now();
    const QStringList data = dataFolders(m_state.settings, m_state.programDir);
    const QString saveFolder = m_state.settings.saveFolder(m_state.programDir);
    // For example, with the default folder among the data folders and saved into, the save folder
    // and the default folder drop out of both lists: the listing sweeps them, and only the program
    // folder's temporaries are removed here.
    QStringList saved{saveFolder};
    QStringList written{m_state.programDir, base};
    for (const QString& folder : data + saved)
        written.removeAll(folder);
    for (const QString& folder : data)
        saved.removeAll(folder);
    // The save folder gets the full sweep of the writer's leftovers, while the other folders
    // written to get only the temporaries removed.
    removeWriterLeftovers(saved, now, *m_remover, *m_state.writer, *m_state.locker);
    removeWriterTemporaries(written, now, *m_remover, *m_state.locker);

    BuildLanguageMenu();

    ProgramPlaces shipped;
    shipped.programDir = m_state.programDir;
    shipped.shippedNameDayDir = setup.shippedNameDayDir;
    shipped.shippedSums = setup.shippedSums;
    // Each name-day file that could not be provided is reported, and the start goes on.
    for (const NameDayProvision& failed : provideShippedNameDays(shipped, *m_state.writer))
        reportError(fileErrorMessage(m_state.messages, failed.path, failed.code));

    // The listing is kept for later refreshes. The first refresh rebuilds the group menu and
    // sweeps each listed folder's leftovers using the names read and those that could not be read.
    m_listing = std::make_unique<PersonListing>(data, *m_state.reader);
    RefreshPersonList(GroupScan::RebuildMenu, [&](const QString& folder, const FolderListing& listing,
                                                  const std::vector<QByteArray>& unread) {
        removeWriterLeftoversIn(folder, listing, unread, now, *m_remover, *m_state.writer, *m_state.locker);
    });

    // The built-in logo is shown until a person with a photo is shown.
    Image1->SetPicture(logo());

    // Unreadable favourites or command-line files are reported and skipped; the rest of the start
    // goes on, so the window never opens half made.
    const FavouritesLoad favourites =
        loadFavourites(base + QLatin1String(kFavouritesFileName), m_personList, m_state.messages,
                       storedPathFolders(m_state.settings, m_state.programDir), *m_state.reader);
    if (!favourites.error.isEmpty())
        reportError(favourites.error);
    m_favourites = favourites.entries;
    rebuildFavouritesMenu();

    // With nobody listed, the command-line files are not looked at and no person is shown.
    if (!m_personList.isEmpty()) {
        const StartList startList =
            takeCommandLine(m_personList, setup.arguments, setup.workingDir, m_state.messages, *m_state.reader);
        for (const QString& error : startList.errors)
            reportError(error);
        if (startList.fromCommandLine) {
            // The "All" group item is unticked because the chooser then shows the named files, not
            // the full listing.
            m_groupMenu.setChecked(GroupFilterMenu::All, false);
            rebuildGroupMenu();
            // The named files replace the listing, which is in the chooser already otherwise.
            fillChooser(startList.persons);
        }
        // The first listed person is selected and shown, so the edit command always finds the
        // shown person selected.
        showOneOf(m_personList);
    }

    removeOldProgramFiles(m_state.programDir, *m_remover);

    setWindowTitle(windowCaption());
    // Search and the name-day lookup are enabled only here, at the end of a start that reached its
    // end.
    FlatSpeedButton[12]->setEnabled(true);
    FlatSpeedButton[17]->setEnabled(true);

    LoadColours();
    // From here on showPerson tells photo problems at once; one met during the start is told after
    // the first showing.
    m_started = true;
}

// The picture is loaded once, on the first call, and held in a function-local static.
QImage TForm1::logo() const
{
    static const QImage picture = bitmapResource(u"LOGO");
    return picture;
}

// The chooser gets the entries' paths in the same order, so chooser row i always belongs to
// m_personList[i]. Buttons 9 and 2 are enabled only while the list has entries.
void TForm1::fillChooser(QList<PersonListEntry> entries)
{
    m_personList = std::move(entries);
    QStringList paths;
    paths.reserve(m_personList.size());
    for (const PersonListEntry& entry : m_personList)
        paths << entry.Path;
    ZuboComboBox1->SetItems(paths);
    FlatSpeedButton[9]->setEnabled(!m_personList.isEmpty());
    FlatSpeedButton[2]->setEnabled(!m_personList.isEmpty());
}

// An empty list clears the view; otherwise chooser row 0 is selected and its person is shown.
void TForm1::showOneOf(const QList<PersonListEntry>& entries)
{
    if (entries.isEmpty()) {
        ClearPersonView();
        return;
    }
    ZuboComboBox1->setCurrentIndex(0);
    ShowPerson(entries.first().Path);
}

void TForm1::RefreshPersonList(GroupScan scan, const PersonListing::ListedFolderVisit& afterFolder)
{
    // The restore button is hidden until a shown person offers it again.
    FlatSpeedButton[11]->hide();
    const bool rebuild = scan == GroupScan::RebuildMenu;
    QList<PersonListEntry> entries = m_listing->RefreshPersonList(m_groupMenu, rebuild, m_state.messages, afterFolder);
    if (rebuild)
        rebuildGroupMenu();
    fillChooser(std::move(entries));
}

void TForm1::ListPersonsByGroup()
{
    fillChooser(m_listing->ListPersonsByGroup(m_groupMenu));
}

// Search hits replace the chooser and every group item is unticked, since the list no longer
// follows a group filter.
void TForm1::ShowSearchHits(QList<PersonListEntry> hits)
{
    fillChooser(std::move(hits));
    showOneOf(m_personList);
    for (int i = 0; i < m_groupMenu.items().size(); ++i)
        m_groupMenu.setChecked(i, false);
    rebuildGroupMenu();
}

void TForm1::ShowGroups(const QList<QByteArray>& groups)
{
    m_groupMenu.setGroups(groups, m_state.messages);
    rebuildGroupMenu();
}

// Only the stale flag is set unless the menu is open; closed menus are remade on their next
// opening or by GroupFilterActions.
void TForm1::rebuildGroupMenu()
{
    m_groupMenuStale = true;
    if (PopupMenu1->isVisible())
        makeGroupMenuItems();
}

// Callers always get actions matching the current group filter, remade first if stale.
QList<QAction*> TForm1::GroupFilterActions()
{
    if (m_groupMenuStale)
        makeGroupMenuItems();
    return PopupMenu1->actions();
}

void TForm1::makeGroupMenuItems()
{
    m_groupMenuStale = false;
    PopupMenu1->clear();
    const QList<GroupFilterMenu::Item>& items = m_groupMenu.items();
    for (qsizetype i = 0; i < items.size(); ++i) {
        // The item at the Separator index becomes a separator line rather than an action.
        if (i == GroupFilterMenu::Separator) {
            PopupMenu1->addSeparator();
            continue;
        }
        QAction* action = PopupMenu1->addAction(menuText(items[i].caption));
        action->setCheckable(true);
        action->setChecked(items[i].checked);
        // The item's check mark has toggled by the time the filter runs.
        connect(action, &QAction::triggered, this, [this, index = int(i)](bool checked) {
            m_groupMenu.setChecked(index, checked);
            w1Click(index);
        });
    }
}

void TForm1::rebuildFavouritesMenu()
{
    // Every entry becomes a checkable item in an exclusive group, and every item triggers
    // osoba1Click.
    PopupMenu6->clear();
    auto* group = new QActionGroup(PopupMenu6);
    for (const PersonListEntry& entry : m_favourites) {
        QAction* action = PopupMenu6->addAction(menuText(entry.Name));
        action->setCheckable(true);
        group->addAction(action);
        connect(action, &QAction::triggered, this, &TForm1::osoba1Click);
    }
}

// With "All" ticked the full listing is scanned again, otherwise only the ticked groups are
// listed; either way the first person is then shown.
void TForm1::w1Click(int)
{
    if (m_groupMenu.showsAll())
        RefreshPersonList();
    else
        ListPersonsByGroup();
    showOneOf(m_personList);
}

void TForm1::ClearPersonView()
{
    clearPersonFields(*this, logo());
    // Nothing is shown; the buttons "NIP" and "REG", which stay as they were, still show the numbers
    // of the person shown last.
    m_shown.path.clear();
    // The path is cleared so nothing counts as the shown person until another one is shown.
    m_shown.hasPhoto = false;
    m_shown.pickedOccasionYear.clear();
    m_photo = QImage();
    m_photoTrouble.reset();
    m_pickedFavourite.clear();
}

// A missing file and an unreadable one both return at once, so the previous person's view stays on
// screen.
void TForm1::ShowPerson(const QString& path)
{
    // Whatever is asked to be shown now, a favourite picked before is no longer the last thing shown.
    m_pickedFavourite.clear();
    ShowResult result = ::ShowPerson(path, *m_state.reader);
    switch (result.status) {
    case ShowResult::Status::Missing:
        return;
    case ShowResult::Status::Unreadable:
        // A question box whose answer is not used, as every file error of the main program.
        Prompter::current().askYesNo(nullptr, messageBoxCaption(),
                                     fileErrorMessage(m_state.messages, path, result.errorCode));
        return;
    case ShowResult::Status::Shown:
        break;
    }
    showPerson(std::move(result.person));
}

// Clearing first means no field, photo or favourite of the previous person stays behind.
void TForm1::showPerson(ShownPerson person)
{
    ClearPersonView();
    // Each button is visible only when the new person's entry offers it.
    FlatSpeedButton[1]->setVisible(person.showMail);
    FlatSpeedButton[18]->setVisible(person.showNip);
    FlatSpeedButton[19]->setVisible(person.showRegon);
    FlatSpeedButton[11]->setVisible(person.showRestore);
    FlatSpeedButton[9]->setVisible(person.showEdit);
    // Both panels belong to the person shown before: a phone number or NIP must not stay over
    // another person's view.
    Panel1->hide();
    Panel2->hide();

    setPersonFieldValues(*this, shownValues(person, logo()));

    // A photo that is missing, cannot be read or is no picture leaves the built-in one, and the entry
    // counts as one without a photo; the user is told of one that is there but does not load.
    FileFailure failure;
    // An empty path gives a null image and no photo without an error. A failed read gives no value
    // and fills failure. A file read but not a picture gives a null image.
    const std::optional<QImage> photo =
        person.photoPath.isEmpty() ? QImage() : readPictureFile(person.photoPath, &failure);
    person.hasPhoto = photo && !photo->isNull();
    if (person.hasPhoto) {
        Image1->SetPicture(*photo);
        m_photo = *photo;
    }
    m_photoTrouble.reset();
    // A failed read stores the failure and is asked about; a file that is no picture stores no
    // failure and gets the "no picture" message.
    if (!person.photoPath.isEmpty() && !person.hasPhoto)
        m_photoTrouble = PhotoTrouble{photo ? std::nullopt : std::optional(failure)};
    m_shown = std::move(person);
    if (m_started)
        tellPhotoTrouble();
}

void TForm1::tellPhotoTrouble()
{
    if (!m_photoTrouble)
        return;
    // The trouble is cleared as it is taken, so each one is told at most once.
    const PhotoTrouble trouble = *std::exchange(m_photoTrouble, std::nullopt);
    if (trouble.readFailure) {
        // A question box whose answer is not used, as every file error of the main program.
        Prompter::current().askYesNo(nullptr, messageBoxCaption(),
                                     failureMessage(m_state.messages, *trouble.readFailure));
    } else {
        reportError(text(m_state.messages[kMsgNoPicture]));
    }
}

void TForm1::LoadColours()
{
    // The current colours are passed as the fallback for whatever the settings file does not give.
    m_state.colors = readColorScheme(ProfileFile(settingsPathIn(m_state.programDir), *m_state.writer), m_state.colors);
    using namespace schemecolours;
    applyToWindow(this, m_state.colors);
    // The large number panels are drawn inverted.
    for (QLabel* panel : {Panel1, Panel2}) {
        SetWidgetColor(panel, m_state.colors.tlo_napisy);
        SetFontColor(panel, m_state.colors.tlo_tlo);
    }
    applyToBar(Shape1, m_state.colors);
    applyToBar(Shape2, m_state.colors);
    // The button array has gaps, so missing numbers are skipped.
    for (int number = 1; number <= 23; ++number) {
        if (TFlatSpeedButton* button = FlatSpeedButton[std::size_t(number)])
            apply(button, m_state.colors);
    }
    apply(ZuboComboBox1, m_state.colors);
    colourPersonFields(*this, m_state.colors, EditFont::Keep);
}

// The menu is rebuilt from the language files in the program folder, and the settings file decides
// which item is checked.
void TForm1::BuildLanguageMenu()
{
    const LanguageMenu menu =
        ::BuildLanguageMenu(m_state.programDir, ProfileFile(settingsPathIn(m_state.programDir), *m_state.writer));
    PopupMenu2->clear();
    m_languageCaptions = menu.captions;
    for (qsizetype i = 0; i < menu.captions.size(); ++i) {
        QAction* action = PopupMenu2->addAction(menuText(menu.captions[i]));
        action->setCheckable(true);
        // Each item joins the one exclusive group, so only one language is checked at a time; the
        // first item is named Polski1.
        action->setChecked(i == menu.checked);
        m_languageGroup->addAction(action);
        connect(action, &QAction::triggered, this, &TForm1::Polski1Click);
        if (i == 0) {
            Polski1 = action;
            Polski1->setObjectName(QStringLiteral("Polski1"));
        }
    }
    // The language button is enabled only when the menu reports that it should be.
    FlatSpeedButton[10]->setEnabled(menu.buttonEnabled);
}

void TForm1::ApplyLanguage()
{
    // The last checked item wins, and with none checked index 0 is used.
    const QList<QAction*> items = PopupMenu2->actions();
    qsizetype checked = 0;
    for (qsizetype i = 0; i < items.size(); ++i) {
        if (items[i]->isChecked())
            checked = i;
    }
    ProfileFile opcje(settingsPathIn(m_state.programDir), *m_state.writer);
    const LanguageSwitch change =
        ::ApplyLanguage(m_state.programDir, m_languageCaptions.value(checked), m_state.messages, opcje);
    // A read failure is reported in the old language, since the messages are not replaced yet.
    if (change.readFailure)
        reportError(failureMessage(m_state.messages, *change.readFailure));
    if (!change.applies)
        return;
    for (const LanguageText& t : change.texts)
        m_texts.apply(t.id, text(t.text));
    m_state.messages = change.messages;
    m_groupMenu.setCaptions(m_state.messages);
    rebuildGroupMenu();
    // A failed settings write is reported after the switch, so its message is in the new language.
    if (change.settingsFailure)
        reportError(failureMessage(m_state.messages, *change.settingsFailure));
}

void TForm1::Polski1Click()
{
    ApplyLanguage();
}

void TForm1::FormShow()
{
    // The two month selections are saved and put back, so that applying the language does not
    // change which month is chosen.
    const int nameDayMonth = ZuboComboBox3->currentIndex();
    const int birthdayMonth = ZuboComboBox5->currentIndex();
    ApplyLanguage();
    ZuboComboBox3->setCurrentIndex(nameDayMonth);
    ZuboComboBox5->setCurrentIndex(birthdayMonth);
    // Once the window is drawn with the person, so the message stands beside what it is about.
    QMetaObject::invokeMethod(this, &TForm1::tellPhotoTrouble, Qt::QueuedConnection);
}

void TForm1::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // Shows the window system causes, such as a restore from minimised, neither re-centre the
    // window nor re-apply the language.
    if (event->spontaneous())
        return;
    if (!m_centred) {
        m_centred = true;
        centreOnScreen(this);
    }
    FormShow();
}

QPoint TForm1::popupPointOf(const TFlatSpeedButton* button) const
{
    // Menus open 20 pixels below the button's top-left corner.
    return mapToGlobal(button->pos() + QPoint(0, 20));
}

void TForm1::FlatSpeedButton3Click()
{
    PopupMenu1->popup(popupPointOf(FlatSpeedButton[3]));
}

void TForm1::FlatSpeedButton5Click()
{
    close();
}

void TForm1::FlatSpeedButton6Click()
{
    if (m_dialogs.aboutBox)
        DialogRunner::current().run(*m_dialogs.aboutBox());
}

void TForm1::FlatSpeedButton7Click()
{
    if (ZuboComboBox1->count() == 0)
        return;
    // When nextPersonIndex gives no index, at the end of the list, nothing changes.
    if (const auto next = nextPersonIndex(ZuboComboBox1->currentIndex(), ZuboComboBox1->count())) {
        ZuboComboBox1->setCurrentIndex(*next);
        ShowPerson(ZuboComboBox1->itemText(*next));
    }
}

void TForm1::FlatSpeedButton8Click()
{
    if (ZuboComboBox1->count() == 0)
        return;
    if (const auto previous = previousPersonIndex(ZuboComboBox1->currentIndex())) {
        ZuboComboBox1->setCurrentIndex(*previous);
        ShowPerson(ZuboComboBox1->itemText(*previous));
    }
}

void TForm1::FlatSpeedButton10Click()
{
    PopupMenu2->popup(popupPointOf(FlatSpeedButton[10]));
}

void TForm1::FillPrintDialog()
{
    // All data folders are scanned again on each opening, so the dialog lists files added since
    // the chooser was filled.
    QList<PersonListEntry> entries =
        scanPrintEntries(dataFolders(m_state.settings, m_state.programDir), *m_state.reader);
    m_listing->sortByName(entries);
    m_dialogs.printDialog()->Fill(std::move(entries), m_groupMenu.groups());
}

void TForm1::FillMailDialog()
{
    QList<PersonListEntry> entries =
        scanMailEntries(dataFolders(m_state.settings, m_state.programDir), *m_state.reader);
    m_listing->sortByName(entries);
    m_dialogs.mailDialog()->Fill(std::move(entries), m_groupMenu.groups());
}

// The pickers' and the options' results are not used: nothing of the main window changes.
void TForm1::FlatSpeedButton13Click()
{
    // The factory is empty when the start did not complete.
    if (!m_dialogs.printDialog)
        return;
    FillPrintDialog();
    DialogRunner::current().run(*m_dialogs.printDialog());
}

void TForm1::FlatSpeedButton15Click()
{
    if (!m_dialogs.mailDialog)
        return;
    FillMailDialog();
    DialogRunner::current().run(*m_dialogs.mailDialog());
}

void TForm1::FlatSpeedButton21Click()
{
    if (m_dialogs.optionsDialog)
        DialogRunner::current().run(*m_dialogs.optionsDialog());
}

void TForm1::FlatSpeedButton12Click()
{
    if (m_dialogs.searchDialog)
        m_dialogs.searchDialog()->ShowSearch();
}

void TForm1::FlatSpeedButton16Click()
{
    // The colours are reloaded only when the editor reports a change.
    if (m_dialogs.colourEditor && m_dialogs.colourEditor()->EditColours())
        LoadColours();
}

void TForm1::FlatSpeedButton17Click()
{
    if (m_dialogs.nameDayDialog)
        m_dialogs.nameDayDialog()->ShowLookup();
}

void TForm1::FlatComboBox1Change()
{
    // The index is -1 when no row is selected, and nothing is shown then.
    const int index = ZuboComboBox1->currentIndex();
    if (index >= 0)
        ShowPerson(ZuboComboBox1->itemText(index));
}

void TForm1::FlatComboBox1DrawItem(QPainter* canvas, int index, const QRect& rect, TOwnerDrawState state)
{
    // Indices outside the chooser get an empty path; chooserRow still receives the index and
    // m_personList.
    const QString path = index >= 0 && index < ZuboComboBox1->count() ? ZuboComboBox1->itemText(index) : QString();
    DrawChooserRow(*canvas, chooserRow(m_personList, index, path, state.selected, m_state.colors), rect,
                   ZuboComboBox1->font());
}

void TForm1::FlatListBox1MouseUp()
{
    // Only a picked occasion updates the shown person's year; otherwise the year is left as it
    // was.
    if (const std::optional<OccasionFields> picked =
            pickOccasion(FlatListBox1, FlatEdit11, FlatEdit3, ZuboComboBox6, ZuboComboBox7))
        m_shown.pickedOccasionYear = picked->year;
}

} // namespace start
