/*
 * Maps each kind of file problem to the nearest QFileDevice error code, for messages that show a
 * number. The function failWith fills an optional failure record and always returns false, so a
 * caller can report and fail in one statement: return failWith(...).
 */
#include "filefailure.h"

#include <QFileDevice>

int FileFailure::code() const
{
    switch (problem) {
    case FileProblem::CannotOpen:
    case FileProblem::NotAFile:
    case FileProblem::CannotCreate:
    case FileProblem::LinkLeadsOut:
    case FileProblem::NoFreeName:
        return QFileDevice::OpenError;
    case FileProblem::CannotRead:
    case FileProblem::TooLarge:
        return QFileDevice::ReadError;
    case FileProblem::CannotWrite:
    case FileProblem::NoPicture:
    case FileProblem::NameNotStorable:
        return QFileDevice::WriteError;
    case FileProblem::CannotRename:
        return QFileDevice::RenameError;
    case FileProblem::FolderBusy:
        return QFileDevice::TimeOutError;
    case FileProblem::ChangedMeanwhile:
        return QFileDevice::AbortError;
    case FileProblem::CannotDelete:
        return QFileDevice::RemoveError;
    }
    // This is reached only by a problem value that matches none of the listed cases.
    return QFileDevice::UnspecifiedError;
}

bool failWith(FileFailure* failure, FileProblem problem, const QString& path, int systemError)
{
    if (failure)
        *failure = {problem, path, systemError};
    return false;
}
