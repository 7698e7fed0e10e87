#pragma once

#include <QString>

// Why a file could not be read, written or made, as a value: it travels to the window that reports
// it, which turns it into text from the message table (failureMessage, core/messages), so that the
// user reads it in Polish or in the language file's words. No layer below the windows makes text of
// a failure.
enum class FileProblem {
    CannotOpen,       // no such file, or it may not be opened
    CannotRead,       // a read failed part-way
    NotAFile,         // a pipe, a device or a folder stands at the name
    TooLarge,         // larger than any file of its kind
    CannotCreate,     // no new file, or no temporary file for a write, could be made in its folder
    CannotWrite,      // the bytes or the sync did not all reach the disk
    CannotRename,     // the written file could not be renamed into place
    LinkLeadsOut,     // a symbolic link that leads out of the data folders in use is not written through
    NoFreeName,       // every name drawn for a new entry was taken
    NoPicture,        // the picture could not be made into the bytes of its file
    NameNotStorable,  // the file's name holds a character that the file naming it cannot keep
    FolderBusy,       // another program of the system kept changing the file's folder longer than a change waits
    ChangedMeanwhile, // the file no longer holds what the user saw: another program changed, moved or deleted it
    CannotDelete,     // the file could not be deleted
};

struct FileFailure {
    FileProblem problem = FileProblem::CannotOpen;
    QString path;
    // The system's error number (errno) when the system named the cause, else 0.
    int systemError = 0;

    // The QFileDevice::FileError number that file error messages show for it.
    int code() const;

    bool operator==(const FileFailure&) const = default;
};

// Sets `*failure` when it is given; returns false, for `return failWith(...)`.
bool failWith(FileFailure* failure, FileProblem problem, const QString& path, int systemError = 0);
