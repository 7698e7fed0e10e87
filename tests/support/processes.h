#pragma once

#include "fileremover.h"
#include "filewriter.h"

#include <QByteArray>
#include <QMap>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <vector>

// Child processes for the tests of what two programs do on one data folder at once.

// Runs each body in a child process of its own (fork). The children wait at one start line and are
// released together, child i `delaysUs[i]` microseconds later (none: at once). Each child's result
// is what its body returned (a report the test reads), nothing for a child that did not end normally.
std::vector<std::optional<QByteArray>> runTogether(const std::vector<std::function<QByteArray()>>& bodies,
                                                   const std::vector<int>& delaysUs = {});

// Runs `body` in a child process and kills it (SIGKILL) `afterUs` microseconds after the body
// started, or lets it end when it is done sooner. True when the body ran to its end.
bool runAndKill(const std::function<void()>& body, int afterUs);

// The microseconds `body` takes in a child process, from its start to its end as runAndKill sees
// them: the span within which a kill lands part-way.
int childRunTime(const std::function<void()>& body);

// Kills a command at moments spread over the time it takes, until `kills` runs of it were killed
// (at most four times as many rounds). `round` prepares a run, runs it in a child killed that many
// microseconds after its body started (runAndKill), checks what it left, and returns whether the
// child ran to its end. The moments are spread over `spanUs` (childRunTime of the command), which
// shrinks whenever a child ends before its kill, as on a machine quicker than when it was timed.
// Returns the number of children killed.
int killPartWay(int kills, int spanUs, const std::function<bool(int afterUs)>& round);

// A writer and a remover that count their file operations together (a file made, the bytes of a
// write, a deletion) and kill their own process (SIGKILL) right before the one numbered `dieAt` (1
// the first; 0 never), as a program killed between two steps of a change. Run the change once with
// dieAt 0 to count its steps, then in a child for each step.
class DyingFileOperations {
public:
    explicit DyingFileOperations(int dieAt);
    DyingFileOperations(const DyingFileOperations&) = delete;
    DyingFileOperations& operator=(const DyingFileOperations&) = delete;

    const FileWriter& writer() const { return m_writer; }
    const FileRemover& remover() const { return m_remover; }
    int steps() const { return m_steps; }

private:
    void step() const;

    class Writer : public FileWriter {
    public:
        explicit Writer(const DyingFileOperations& owner)
            : m_owner(owner)
        {}
        bool createExclusive(const QString& path, FileFailure* failure) const override;

    protected:
        qint64 writeChunk(const QString& target, int fd, const char* data, qint64 size) const override;

    private:
        const DyingFileOperations& m_owner;
    };
    class Remover : public FileRemover {
    public:
        explicit Remover(const DyingFileOperations& owner)
            : m_owner(owner)
        {}
        bool remove(const QString& path) const override;

    private:
        const DyingFileOperations& m_owner;
    };

    int m_dieAt;
    mutable int m_steps = 0;
    Writer m_writer{*this};
    Remover m_remover{*this};
};

// What a data folder holds, judged as a user would: the entries by the name each file gives
// ("nazwisko"), and what should never be left there.
struct FolderAudit {
    // The entry files (".wps", ".wpj", ".wpb") of each name.
    QMap<QByteArray, QStringList> entriesByName;
    // "entry -> photo" for each entry whose "zdjecie" line names a file that is not there.
    QStringList missingPhotos;
    // Photos (".bmp") without an entry file of their base: nothing ever deletes them. The picture
    // scratch file "bufor.bmp" is none.
    QStringList orphanPhotos;
    // "entry -> photo" for each entry whose "zdjecie" line names the photo of another base, which
    // goes when the last entry of that base goes.
    QStringList foreignPhotos;
    // Files whose names the programs use only while a change is under way (".zubo-...").
    QStringList leftovers;

    // The names given by more than one entry file.
    QStringList duplicates() const;
    // The names of `expected` that no entry file gives.
    QStringList missing(const QList<QByteArray>& expected) const;
    // Nothing duplicated, missing, orphaned or left over; else what is, one line each.
    QString faults(const QList<QByteArray>& expected) const;
};

FolderAudit auditFolder(const QString& folder);
