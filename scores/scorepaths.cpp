// SPDX-License-Identifier: GPL-3.0-or-later
#include "scores/scorepaths.h"

#include "rules/gamemode.h"
#include "rules/modetext.h"
#include "scores/fileio.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QStandardPaths>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace drovane {
namespace {

// Function-local static shared by all callers; empty means the default folder is used.
QString& chosenFolder()
{
    static QString folder;
    return folder;
}

QString defaultFolder()
{
    // Qt can return an empty location, so the usual path under the home folder is used instead.
    QString dataFolder = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (dataFolder.isEmpty())
        dataFolder = QDir::homePath() + QStringLiteral("/.local/share");
    return dataFolder + QStringLiteral("/Drovane");
}

}  // namespace

void setScoreFolder(const QString& folder)
{
    // Made absolute now, so a later change of working directory does not move the folder.
    chosenFolder() = folder.isEmpty() ? QString() : QFileInfo(folder).absoluteFilePath();
}

QString scoreFileLocation(const GameMode& mode)
{
    const QString fixedPath = toQString(mode.scoreFilePath);
    // The file keeps its name wherever it lives; only "C:\" is left behind.
    const QString fileName = fixedPath.mid(fixedPath.lastIndexOf(QLatin1Char('\\')) + 1);
    return QDir(chosenFolder().isEmpty() ? defaultFolder() : chosenFolder()).filePath(fileName);
}

void closeDefaultScoreFolder()
{
    // A folder the player chose is never changed.
    if (!chosenFolder().isEmpty())
        return;
    // The folder itself, never what a link there leads to.
    const UniqueFd folder(
        ::open(QFile::encodeName(defaultFolder()).constData(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC));
    struct stat info {};
    // Only the owner bits are kept: 0755 becomes 0700, and a folder with no group or other bits is
    // left alone.
    if (folder.get() >= 0 && ::fstat(folder.get(), &info) == 0 && info.st_uid == ::geteuid()
        && (info.st_mode & 077) != 0)
        ::fchmod(folder.get(), info.st_mode & 0700);
}

}  // namespace drovane
