#pragma once

#include <QString>

#include <chrono>
#include <memory>
#include <optional>

// Makes each change of a data folder one short transaction towards the system's other processes
// (a second main program, the checker): an advisory lock on the folder itself (flock on the folder
// opened for reading), so no lock file is ever made in the user's folder. Every process of the
// system takes it around every change of a folder and holds it for the milliseconds of that change,
// never across a dialog.

// A lock held; released when the object goes.
class FolderLock {
public:
    virtual ~FolderLock() = default;

    // Leaves a note in the folder while the lock is held: an empty file named
    // ".zubo-<process id>-<number>." + `text` + ".note", made before the step it announces and
    // removed when the lock is released, before the lock itself. A process killed meanwhile leaves it
    // behind, and the next start reads from its name what was under way (noteText). False when it
    // could not be made (a name too long for the file system): the change then goes on without it.
    virtual bool note(const QString& text) = 0;
};

class FolderLocker {
public:
    // How long a change waits for another process's change of the same folder before it gives up.
    static constexpr std::chrono::milliseconds kWait{2000};

    explicit FolderLocker(std::chrono::milliseconds wait = kWait)
        : m_wait(wait)
    {}
    virtual ~FolderLocker() = default;

    // Takes the lock of `folder`, waiting while another process holds it, up to the wait; nothing
    // when another process held it all that time (the change must then change nothing and say so).
    // A folder that cannot be opened, or on a file system without such locks, gets a lock that holds
    // nothing: the change goes on as a process alone would, and fails by itself where the folder
    // cannot be used.
    virtual std::unique_ptr<FolderLock> lock(const QString& folder) const;

    // The text of a note left by a lock (FolderLock::note), from the file's name; nothing for any
    // other name, the writer's temporary files included.
    static std::optional<QString> noteText(const QString& fileName);

    static const FolderLocker& standard();

private:
    std::chrono::milliseconds m_wait;
};
