#include "processstarter.h"

#include <QFile>
#include <QProcess>

#include <cerrno>

#include <unistd.h>

namespace {

class DetachedProcessStarter final : public ProcessStarter {
public:
    bool startDetached(const QString& program, const QStringList& arguments, int* systemError) const override
    {
        QProcess process;
        process.setProgram(program);
        process.setArguments(arguments);
        if (process.startDetached())
            return true;
        // The started process's own failure comes back only as text: the program looked at again
        // tells the usual causes by their number.
        if (systemError)
            *systemError = ::access(QFile::encodeName(program).constData(), X_OK) != 0 ? errno : 0;
        return false;
    }
};

} // namespace

const ProcessStarter& ProcessStarter::standard()
{
    static const DetachedProcessStarter real;
    return real;
}
