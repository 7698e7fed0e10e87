/*
 * Runs the group dialog: a list of group names, each with a mark for the edited entry, beside a
 * column of small buttons and a name field. `ShowGroupDialog` first fills the list with
 * `FillGroups` and then runs the dialog modally. Each programmatic showing goes through
 * `FormShow`, which resets the change flag and the file results. A click on a row toggles its
 * mark. Adding appends a marked group, while deleting and renaming also rewrite the person files
 * in the data folders and report the outcome through `groupsRewritten`. After any of these,
 * `m_groups` and the list box must keep the same rows in the same order.
 */
#include "zarzadzanie_grupami.h"

#include "windowparts.h"

#include "FlatUtilitys.h"
#include "TFlatEditUnit.h"
#include "TFlatListBoxUnit.h"
#include "TFlatSpeedButtonUnit.h"
#include "codec1250.h"
#include "dialogrunner.h"
#include "fieldtext.h"
#include "filewriter.h"
#include "personlist.h"
#include "prompter.h"
#include "schemecolours.h"
#include "shape.h"
#include "texttargets.h"

#include <QLabel>

namespace zarzadzanie_grupami {
namespace {

constexpr int kButtonSize = 17;
constexpr int kBar = 171;

// Group names are held as bytes in the 1250 code page, so every list item passes through this
// conversion before display.
QString text(const QByteArray& bytes)
{
    return cp1250::toUnicode(bytes);
}

} // namespace

TForm5::TForm5(const ProgramState& state, PersonListOwner& list, QWidget* parent)
    : QDialog(parent, Qt::Tool | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint)
    , m_state(state)
    , m_list(list)
{
    setFixedSize(372, 242);
    setFont(DefaultUiFont());

    FlatListBox1 = new TFlatListBox(this);
    FlatListBox1->SetScrollBars(true);
    FlatListBox1->setGeometry(8, 8, 145, 233);
    connect(FlatListBox1, &TFlatListBox::OnMouseUp, this, &TForm5::FlatListBox1MouseUp);

    Shape1 = new TShape(this);
    // The bar shares the buttons' column at x 171 and reaches one pixel past the top and bottom
    // edges, so it runs the full height of the window.
    Shape1->setGeometry(kBar, -1, kButtonSize, height() + 2);

    // Each pair holds a reference to a member pointer, so the loop's assignment creates the member
    // itself; the three top buttons sit at y 16, 40 and 64 and the two bottom ones at 184 and 208.
    const std::pair<TFlatSpeedButton*&, int> buttons[] = {
        {FlatSpeedButton3, 16},  {FlatSpeedButton1, 40},  {FlatSpeedButton5, 64},
        {FlatSpeedButton4, 184}, {FlatSpeedButton2, 208},
    };
    for (const auto& [button, y] : buttons) {
        button = new TFlatSpeedButton(this);
        button->setGeometry(kBar, y, kButtonSize, kButtonSize);
    }
    // The rename button's texts are no language texts.
    FlatSpeedButton5->SetCaption(QStringLiteral("N"));
    FlatSpeedButton5->setToolTip(QString::fromUtf8("Zmień nazwę zaznaczonej grupy"));
    // Unlike the other dialogs, "X" ends with OK too: the editor then counts its entry as changed.
    FlatSpeedButton4->SetModalResult(mrOk);
    FlatSpeedButton2->SetModalResult(mrOk);
    connect(FlatSpeedButton3, &TFlatSpeedButton::OnClick, this, &TForm5::FlatSpeedButton3Click);
    connect(FlatSpeedButton1, &TFlatSpeedButton::OnClick, this, &TForm5::FlatSpeedButton1Click);
    connect(FlatSpeedButton5, &TFlatSpeedButton::OnClick, this, &TForm5::FlatSpeedButton5Click);
    connect(FlatSpeedButton4, &TFlatSpeedButton::OnClick, this, &TForm5::FlatSpeedButton4Click);

    Label1 = new QLabel(this);
    Label1->setTextFormat(Qt::PlainText);
    Label1->move(208, 0);
    FlatEdit1 = new TFlatEdit(this);
    FlatEdit1->setGeometry(208, 16, 153, 19);
    nameControls({{FlatListBox1, "FlatListBox1"},
                  {Shape1, "Shape1"},
                  {FlatSpeedButton1, "FlatSpeedButton1"},
                  {FlatSpeedButton2, "FlatSpeedButton2"},
                  {FlatSpeedButton3, "FlatSpeedButton3"},
                  {FlatSpeedButton4, "FlatSpeedButton4"},
                  {FlatSpeedButton5, "FlatSpeedButton5"},
                  {Label1, "Label1"},
                  {FlatEdit1, "FlatEdit1"}});

    // The window starts with the built-in texts of its language targets.
    TextTargets own;
    // `own` is local, so this registration only serves to put in the built-in texts at
    // construction.
    RegisterTexts(own);
    own.applyBuiltIn();
}

TForm5::~TForm5() = default;

void TForm5::RegisterTexts(TextTargets& texts)
{
    texts.add(19, TextTargets::caption(Label1));
    texts.add(20, [this](const QString& caption) { setWindowTitle(caption); });
    TFlatSpeedButton* const numbered[] = {FlatSpeedButton1, FlatSpeedButton2, FlatSpeedButton3, FlatSpeedButton4};
    // Buttons 1 to 4 take captions 63 to 66 and hints 73 to 76 in array order, so
    // `FlatSpeedButton3` gets 65 and 75; button 5 is left out and keeps its fixed caption.
    for (int i = 0; i < 4; ++i) {
        texts.add(63 + i, TextTargets::caption(numbered[i]));
        texts.add(73 + i, TextTargets::hint(numbered[i]));
    }
}

// It resets the pick record and the editor menu so that nothing from an earlier showing leaks into
// this one; it must run before the dialog is shown.
void TForm5::FillGroups(const QList<MarkedGroup>& groups, const QByteArray& entryType)
{
    m_groups = groups;
    m_entryType = entryType;
    m_pick.clear();
    m_editorMenu.reset();
    FlatListBox1->ClearItems();
    for (const MarkedGroup& group : m_groups)
        FlatListBox1->AddItem(text(groupListItem(group)));
}

void TForm5::showEvent(QShowEvent* event)
{
    // Spontaneous show events come from the window system, for example on restore; only a
    // programmatic show repositions the window and resets its state.
    if (!event->spontaneous()) {
        move(288, 194);
        FormShow();
    }
    QDialog::showEvent(event);
}

void TForm5::FormShow()
{
    // `FillGroups` does not clear these two, so `GroupsChanged` and `Rewrites` describe only the
    // latest showing.
    m_groupsChanged = false;
    m_rewrites = GroupRewrite();
    const ColorScheme& s = m_state.colors;
    using namespace schemecolours;
    applyToWindow(this, s);
    applyToBar(Shape1, s);
    // The rename button keeps its own look.
    for (TFlatSpeedButton* button : {FlatSpeedButton1, FlatSpeedButton2, FlatSpeedButton3, FlatSpeedButton4})
        apply(button, s);
    apply(FlatEdit1, s, EditFont::Keep);
    apply(FlatListBox1, s);
}

// With several rows selected the last one counts.
int TForm5::selectedRow() const
{
    // The scan is bounded by `m_groups` and relies on the list box having exactly as many rows.
    for (int row = int(m_groups.size()) - 1; row >= 0; --row) {
        if (FlatListBox1->GetSelected(row))
            return row;
    }
    return -1;
}

void TForm5::setRow(int row)
{
    FlatListBox1->SetItem(row, text(groupListItem(m_groups[row])));
}

void TForm5::FlatListBox1MouseUp()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    // The row's mark is recorded before the toggle, so a rename that follows can undo the toggle
    // made by the click that picked the group.
    m_pick.clicked(row, m_groups[row].marked);
    toggleGroupMark(m_groups[row], m_state.messages);
    setRow(row);
    FlatListBox1->SetSelected(row, true);
}

// The name typed for adding or renaming; nothing, after a message naming the field, when it holds a
// character that person files cannot store.
std::optional<QByteArray> TForm5::typedName()
{
    QString error;
    std::optional<QByteArray> name = storableText(FlatEdit1->text(), Label1->text(), &error);
    if (!name)
        Prompter::current().showError(nullptr, messageBoxCaption(), error);
    return name;
}

void TForm5::FlatSpeedButton3Click()
{
    // An empty field ends the add silently, without a message.
    if (FlatEdit1->text().isEmpty())
        return;
    const std::optional<QByteArray> name = typedName();
    if (!name)
        return;
    // The entry joins the new group; the name stays in the field.
    m_groups.append({*name, true});
    m_pick.clear();
    FlatListBox1->AddItem(text(groupListItem(m_groups.last())));
}

void TForm5::FlatSpeedButton1Click()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    const QByteArray name = m_groups[row].name;
    // A protected group is neither deleted nor renamed, and nothing is shown.
    if (isProtectedGroup(name, m_state.messages))
        return;
    // The main window rebuilds its list after the editor even when the question is answered No.
    m_groupsChanged = true;
    const MessageTable& m = m_state.messages;
    // The question is built from message 4, the name, " ?" and message 5 as bytes; both No and
    // Cancel leave the group in place.
    if (Prompter::current().askYesNoCancel(nullptr, messageBoxCaption(), text(m[4] + name + " ?" + m[5])) !=
        Prompter::Answer::Yes)
        return;
    // The row leaves `m_groups` and the list together, which keeps them aligned; the pick is
    // cleared because the rows after it shift up.
    m_groups.removeAt(row);
    FlatListBox1->DeleteItem(row);
    m_pick.clear();
    groupsRewritten(RemoveGroupFromFiles(dataFolders(m_state.settings, m_state.programDir), name, *m_state.reader,
                                         *m_state.writer, *m_state.locker));
}

void TForm5::FlatSpeedButton5Click()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    const QByteArray oldName = m_groups[row].name;
    // Nothing happens and nothing is flagged when the group is protected or the field is empty;
    // `m_groupsChanged` is set only once the new name is accepted.
    if (isProtectedGroup(oldName, m_state.messages) || FlatEdit1->text().isEmpty())
        return;
    const std::optional<QByteArray> newName = typedName();
    if (!newName)
        return;
    m_groupsChanged = true;
    // The group keeps its mark: the entry's own file has just been given the new name, and the
    // save writes the marked groups. The click that picked the group marked nothing.
    MarkedGroup& group = m_groups[row];
    group.name = *newName;
    // For example, a marked group clicked once to select it becomes unmarked; renaming it then
    // restores the mark.
    if (const std::optional<bool> before = m_pick.markBeforePick(row))
        group.marked = *before;
    m_pick.clear();
    setRow(row);
    groupsRewritten(RenameGroupInFiles(dataFolders(m_state.settings, m_state.programDir), oldName, *newName,
                                       *m_state.reader, *m_state.writer, *m_state.locker));
}

// After a deletion or renaming: the files that could not be rewritten are named, and both group
// menus show the dialog's list.
void TForm5::groupsRewritten(const GroupRewrite& result)
{
    // Results accumulate, so several deletions and renamings in one showing all appear in
    // `Rewrites`.
    m_rewrites.append(result);
    if (!result.failures.isEmpty()) {
        QStringList lines;
        for (const FileFailure& failure : result.failures)
            lines.append(failureMessage(m_state.messages, failure));
        Prompter::current().showError(nullptr, messageBoxCaption(), lines.join(u'\n'));
    }
    if (!result.left.isEmpty())
        Prompter::current().showError(nullptr, messageBoxCaption(), leftLinksMessage(result.left));
    // The menu is rebuilt from the current groups and marks, while the main window receives only
    // the names.
    m_editorMenu = editorGroupMenu(m_groups, m_entryType, m_state.messages);
    QList<QByteArray> names;
    for (const MarkedGroup& group : m_groups)
        names.append(group.name);
    m_list.ShowGroups(names);
}

void TForm5::FlatSpeedButton4Click()
{
    // "Z" only rebuilds the menu from the current marks; its modal result of `mrOk` then closes
    // the dialog.
    m_editorMenu = editorGroupMenu(m_groups, m_entryType, m_state.messages);
}

GroupDialogResult ShowGroupDialog(TForm5& dialog, const QList<MarkedGroup>& groups, const QByteArray& entryType)
{
    dialog.FillGroups(groups, entryType);
    // The run shows the dialog, which triggers `FormShow`, so the flags read afterwards cover only
    // this showing; the dialog counts as accepted only with `mrOk`, from "Z" or "X".
    const int result = DialogRunner::current().run(dialog);
    return {result == mrOk, dialog.EditorMenu(), dialog.GroupsChanged(), dialog.Rewrites()};
}

} // namespace zarzadzanie_grupami
