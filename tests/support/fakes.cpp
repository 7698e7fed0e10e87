/*
 * Implements the doubles of prompts, links, process starts, dialogs, the picture and colour
 * choosers and the clipboard. Most of them become the current instance when built and put back the
 * replaced one when destroyed. The process starter is not installed anywhere; it only records.
 * Each double records what it was asked and answers from a script or a fixed value, with a default
 * once the script runs out.
 */
#include "fakes.h"

#include <QDialog>

#include <cerrno>

FakePrompter::FakePrompter()
    : m_previous(&Prompter::current())
{
    Prompter::setCurrent(this);
}

FakePrompter::~FakePrompter()
{
    Prompter::setCurrent(m_previous);
}

Prompter::Answer FakePrompter::askYesNo(QWidget* owner, const QString& caption, const QString& text)
{
    shown.append({true, caption, text, owner, Box::YesNo});
    // When the script runs out, every question is answered No.
    return answers.isEmpty() ? Answer::No : answers.takeFirst();
}

Prompter::Answer FakePrompter::askYesNoCancel(QWidget* owner, const QString& caption, const QString& text)
{
    shown.append({true, caption, text, owner, Box::YesNoCancel});
    return answers.isEmpty() ? Answer::No : answers.takeFirst();
}

void FakePrompter::showError(QWidget* owner, const QString& caption, const QString& text)
{
    // Errors and notices are recorded as non-questions and take no answer from the script.
    shown.append({false, caption, text, owner, Box::Error});
}

bool FakePrompter::askOkCancel(QWidget* owner, const QString& caption, const QString& text)
{
    shown.append({true, caption, text, owner, Box::OkCancel});
    // Only a scripted Yes means OK; No, Cancel or an empty script all mean Cancel.
    return !answers.isEmpty() && answers.takeFirst() == Answer::Yes;
}

void FakePrompter::inform(QWidget* owner, const QString& caption, const QString& text)
{
    shown.append({false, caption, text, owner, Box::Notice});
}

RecordingLinkOpener::RecordingLinkOpener()
    : m_previous(&LinkOpener::current())
{
    LinkOpener::setCurrent(this);
}

RecordingLinkOpener::~RecordingLinkOpener()
{
    LinkOpener::setCurrent(m_previous);
}

bool RecordingLinkOpener::open(const QString& url)
{
    opened.append(url);
    return succeed;
}

bool RecordingProcessStarter::startDetached(const QString& program, const QStringList& arguments,
                                            int* systemError) const
{
    // started is mutable because startDetached is const.
    started.append({program, arguments});
    // A failure reports ENOENT, as a missing program would, but only when the caller passed
    // somewhere to put it.
    if (!succeed && systemError)
        *systemError = ENOENT;
    return succeed;
}

ScriptedDialogRunner::ScriptedDialogRunner()
    : m_previous(&DialogRunner::current())
{
    DialogRunner::setCurrent(this);
}

ScriptedDialogRunner::~ScriptedDialogRunner()
{
    DialogRunner::setCurrent(m_previous);
}

int ScriptedDialogRunner::run(QDialog& dialog)
{
    shown.append(&dialog);
    // open() shows the dialog without a nested event loop, so the script can act on it and run
    // returns at once.
    dialog.open();
    if (!scripts.isEmpty())
        scripts.takeFirst()(dialog);
    // A dialog left open by its script, or shown with no script, is rejected, so result() never
    // stays pending.
    if (dialog.isVisible())
        dialog.reject();
    return dialog.result();
}

FixedPictureChooser::FixedPictureChooser(QString answer)
    : answer(std::move(answer))
    , m_previous(&PictureChooser::current())
{
    PictureChooser::setCurrent(this);
}

FixedPictureChooser::~FixedPictureChooser()
{
    PictureChooser::setCurrent(m_previous);
}

QString FixedPictureChooser::choosePicture(QWidget*)
{
    ++asked;
    // An empty answer stands for a cancelled dialog.
    return answer;
}

FakeColourPicker::FakeColourPicker()
    : m_previous(&ColourPicker::current())
{
    ColourPicker::setCurrent(this);
}

FakeColourPicker::~FakeColourPicker()
{
    ColourPicker::setCurrent(m_previous);
}

std::optional<QColor> FakeColourPicker::pick(QWidget*, const QColor& initial)
{
    // The starting colour is recorded even when the answer is Cancel (nullopt).
    opened.append(initial);
    return answer;
}

RecordingClipboard::RecordingClipboard()
    : m_previous(&Clipboard::current())
{
    Clipboard::setCurrent(this);
}

RecordingClipboard::~RecordingClipboard()
{
    Clipboard::setCurrent(m_previous);
}
