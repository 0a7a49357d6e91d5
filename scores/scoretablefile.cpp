// SPDX-License-Identifier: GPL-3.0-or-later
#include "scores/scoretablefile.h"

#include "scores/scorejournal.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QSet>
#include <QThread>

#include <algorithm>
#include <cerrno>
#include <climits>
#include <csignal>
#include <cstdio>
#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>
#include <unistd.h>
#include <vector>

namespace drovane {
namespace {

// A save holds the lock for a few milliseconds: a table still busy after this is reported
// as not saved rather than freeze the window.
constexpr int saveDeadlineMs = 3000;
// As many links in a row as Linux follows itself.
constexpr int maxLinkHops = 40;

struct Account {
    passwd entry{};
    std::vector<char> buffer = std::vector<char>(16384);
};

bool lookUp(uid_t user, Account& account)
{
    passwd* found = nullptr;
    return ::getpwuid_r(user, &account.entry, account.buffer.data(), account.buffer.size(), &found) == 0
           && found != nullptr;
}

// Whether `user` belongs to `group` by the system's own lists, not by the group a file of
// theirs happens to have (in a set-group-id folder that proves nothing).
bool isMemberOf(uid_t user, gid_t group)
{
    Account account;
    if (!lookUp(user, account))
        return false;
    std::vector<gid_t> groups(256);
    int count = int(groups.size());
    if (::getgrouplist(account.entry.pw_name, account.entry.pw_gid, groups.data(), &count) < 0) {
        groups.resize(std::clamp(count, 1, 65536));
        count = int(groups.size());
        if (::getgrouplist(account.entry.pw_name, account.entry.pw_gid, groups.data(), &count) < 0)
            return false;
    }
    return std::find(groups.begin(), groups.begin() + count, group) != groups.begin() + count;
}

// The player's own group: their primary group, named after them, with nobody else in it.
bool isPlayersOwnGroup(gid_t gid)
{
    Account player;
    group entry{};
    group* found = nullptr;
    std::vector<char> buffer(16384);
    if (!lookUp(::geteuid(), player) || player.entry.pw_gid != gid
        || ::getgrgid_r(gid, &entry, buffer.data(), buffer.size(), &found) != 0 || found == nullptr
        || qstrcmp(entry.gr_name, player.entry.pw_name) != 0)
        return false;
    for (char** member = entry.gr_mem; *member != nullptr; ++member) {
        if (qstrcmp(*member, player.entry.pw_name) != 0)
            return false;
    }
    return true;
}

// Nobody but the player and root can add, remove or rename names in it.
bool isPrivateFolder(const struct stat& folder)
{
    if ((folder.st_uid != ::geteuid() && folder.st_uid != 0) || (folder.st_mode & S_IWOTH) != 0)
        return false;
    return (folder.st_mode & S_IWGRP) == 0 || isPlayersOwnGroup(folder.st_gid);
}

// A journal is used when its owner may write the table in their own right, as the kernel
// checks it for them, and nobody may write it who may not write the table.
bool isTrustedJournal(const struct stat& journal, const struct stat& table)
{
    const uid_t owner = journal.st_uid;
    const bool ownerMay = owner == ::geteuid() || owner == 0 ? true
                          : owner == table.st_uid            ? (table.st_mode & S_IWUSR) != 0
                          : isMemberOf(owner, table.st_gid)  ? (table.st_mode & S_IWGRP) != 0
                                                             : (table.st_mode & S_IWOTH) != 0;
    const bool groupMay = (journal.st_mode & S_IWGRP) == 0
                          || (journal.st_gid == table.st_gid && (table.st_mode & S_IWGRP) != 0);
    const bool othersMay = (journal.st_mode & S_IWOTH) == 0 || (table.st_mode & S_IWOTH) != 0;
    return S_ISREG(journal.st_mode) && journal.st_nlink == 1 && ownerMay && groupMay && othersMay;
}

struct PathPart {
    QByteArray name;
    bool mayMake;  // a folder of the path as the player gave it, made for a save
};

void prependParts(QList<PathPart>& parts, const QByteArray& path, bool mayMake)
{
    QList<PathPart> added;
    for (const QByteArray& name : path.split('/')) {
        if (!name.isEmpty() && name != ".")
            added.append({name, mayMake});
    }
    parts = added + parts;
}

// Folders that hand a lock to every copy that asks, whatever other machines hold: FUSE
// folders (sshfs and the like) and NFS mounted without the lock protocol. Empty otherwise.
QString folderThatSharesNoLocks(int fd)
{
    constexpr decltype(statfs::f_type) fuseMagic = 0x65735546;
    constexpr decltype(statfs::f_type) nfsMagic = 0x6969;
    struct statfs system {};
    struct stat status {};
    if (::fstatfs(fd, &system) != 0 || ::fstat(fd, &status) != 0)
        return {};
    if (system.f_type == fuseMagic)
        return QStringLiteral("un dossier FUSE, comme sshfs");
    QFile mounts(QStringLiteral("/proc/self/mountinfo"));
    if (system.f_type != nfsMagic || !mounts.open(QIODevice::ReadOnly))
        return {};
    // "id parent major:minor root point options ... - type source super-options"
    const QByteArray device = QByteArray::number(major(status.st_dev)) + ':' + QByteArray::number(minor(status.st_dev));
    for (QByteArray& line : mounts.readAll().split('\n')) {
        if (line.split(' ').value(2) != device)
            continue;
        for (const QByteArray& option : line.replace(' ', ',').split(',')) {
            if (option == "nolock" || (option.startsWith("local_lock=") && option != "local_lock=none"))
                return QStringLiteral("un dossier NFS monté avec ") + QString::fromLatin1(option);
        }
    }
    return {};
}

// Once per folder kind and run: the save itself goes on.
void warnIfLocksStayOnThisMachine(int fd, const QString& path)
{
    static QSet<QString> warned;
    const QString kind = folderThatSharesNoLocks(fd);
    if (kind.isEmpty() || warned.contains(kind))
        return;
    warned.insert(kind);
    const QString line = QStringLiteral("drovane : les scores « %1 » sont dans %2, qui ne transmet pas les verrous "
                                        "entre machines : deux parties enregistrées en même temps depuis deux "
                                        "machines peuvent perdre un score.\n")
                             .arg(path, kind);
    std::fputs(line.toLocal8Bit().constData(), stderr);
    std::fflush(stderr);
}

}  // namespace

ScoreTableFile::~ScoreTableFile()
{
    close();
}

bool ScoreTableFile::open(const QString& path, Access access)
{
    const QDeadlineTimer deadline(saveDeadlineMs);
    struct flock request {};
    request.l_type = access == Access::Write ? F_WRLCK : F_RDLCK;
    request.l_whence = SEEK_SET;  // the whole file, however long it grows
    while (openAt(path, access)) {
        if (access == Access::Read) {
            ::fcntl(fd_.get(), F_OFD_SETLK, &request);  // a board only looks: it never waits
            return true;
        }
        // Waits for the lock of what stands at the name; after a swap, for the new one's.
        for (;;) {
            const bool locked = ::fcntl(fd_.get(), F_OFD_SETLK, &request) == 0;
            const bool busy = !locked && (errno == EAGAIN || errno == EACCES || errno == EINTR);
            if (!stillAtItsName())
                break;
            if (locked) {
                warnIfLocksStayOnThisMachine(fd_.get(), path);
                if (replayJournal())
                    return true;
            }
            if (locked || !busy || deadline.hasExpired()) {
                close();
                return false;
            }
            QThread::msleep(std::clamp<qint64>(deadline.remainingTime(), 1, 10));
        }
        if (deadline.hasExpired())
            break;
    }
    close();
    return false;
}

void ScoreTableFile::close()
{
    if (made_ && !written_ && stillAtItsName()) {
        ::unlinkat(folderFd_.get(), name_.constData(), 0);
        if (journalMade_)
            ::unlinkat(folderFd_.get(), (name_ + ".journal").constData(), 0);
    }
    fd_.reset();  // the lock goes with it
    folderFd_.reset();
    journalFd_.reset();
    name_.clear();
    shared_ = made_ = journalMade_ = written_ = false;
}

bool ScoreTableFile::openAt(const QString& path, Access access)
{
    close();
    const bool write = access == Access::Write;
    QList<PathPart> parts;
    prependParts(parts, QFile::encodeName(QFileInfo(path).absoluteFilePath()), write);
    folderFd_.reset(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
    for (int hops = 0; folderFd_.isValid() && !parts.isEmpty();) {
        const PathPart part = parts.takeFirst();
        const char* name = part.name.constData();
        if (parts.isEmpty()) {  // the table itself
            name_ = part.name;
            fd_.reset(openNoFollow(folderFd_.get(), name_, write ? O_RDWR : O_RDONLY));
            if (!fd_.isValid() && errno == ENOENT && write) {
                fd_.reset(openNoFollow(folderFd_.get(), name_, O_RDWR | O_CREAT | O_EXCL));
                made_ = fd_.isValid();
                struct stat folder {};
                // Private stays private; in a folder others may write, every member may write it.
                if (made_ && ::fstat(folderFd_.get(), &folder) == 0)
                    ::fchmod(fd_.get(), (folder.st_mode & (S_IWGRP | S_IWOTH)) != 0 ? 0660 : 0600);
            }
            if (fd_.isValid()) {
                // Readable if it may be, so that a new name in it can be made durable.
                UniqueFd readable(::openat(folderFd_.get(), ".", O_RDONLY | O_DIRECTORY | O_CLOEXEC));
                if (readable.isValid())
                    folderFd_ = std::move(readable);
                return ::fstat(fd_.get(), &status_) == 0 && S_ISREG(status_.st_mode)
                       && (!shared_ || status_.st_nlink == 1);
            }
            if (errno == EEXIST && ++hops <= maxLinkHops) {
                parts.append(part);  // made in between, maybe as a link: look again
                continue;
            }
            if (errno != ELOOP)
                return false;
        }
        UniqueFd next(::openat(folderFd_.get(), name, O_PATH | O_NOFOLLOW | O_CLOEXEC));
        if (!next.isValid() && errno == ENOENT && part.mayMake && !parts.isEmpty()
            && (::mkdirat(folderFd_.get(), name, 0700) == 0 || errno == EEXIST))
            next.reset(::openat(folderFd_.get(), name, O_PATH | O_NOFOLLOW | O_CLOEXEC));
        struct stat status {};
        if (!next.isValid() || ::fstat(next.get(), &status) != 0)
            return false;
        if (S_ISLNK(status.st_mode)) {
            char target[PATH_MAX];
            const ssize_t length = ::readlinkat(next.get(), "", target, sizeof target);
            if (shared_ || ++hops > maxLinkHops || length <= 0 || length == ssize_t(sizeof target))
                return false;
            const QByteArray targetPath(target, length);
            // What a link names is never made: it may be a drive that is not mounted.
            prependParts(parts, targetPath, false);
            if (targetPath.startsWith('/'))
                folderFd_.reset(::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC));
            continue;
        }
        if (!S_ISDIR(status.st_mode) || parts.isEmpty())
            return false;
        folderFd_ = std::move(next);
        shared_ = shared_ || !isPrivateFolder(status);
    }
    return false;
}

bool ScoreTableFile::stillAtItsName() const
{
    struct stat named {};
    struct stat opened {};
    return fd_.isValid() && ::fstat(fd_.get(), &opened) == 0 && opened.st_nlink > 0
           && ::fstatat(folderFd_.get(), name_.constData(), &named, AT_SYMLINK_NOFOLLOW) == 0
           && sameFile(opened, named);
}

bool ScoreTableFile::replayJournal()
{
    journalFd_.reset(openNoFollow(folderFd_.get(), name_ + ".journal", O_RDWR));
    struct stat journal {};
    if (!journalFd_.isValid() || ::fstat(journalFd_.get(), &journal) != 0 || !isTrustedJournal(journal, status_)) {
        journalFd_.reset();  // nobody's journal: left alone, and replaced when the save writes
        return true;
    }
    if (journal.st_size == 0)
        return true;
    const std::optional<ScoreJournal> left = decodeScoreJournal(readAt(journalFd_.get(), 0, scoreJournalSize + 1));
    if (!left || made_ || left->device != quint64(status_.st_dev) || left->inode != quint64(status_.st_ino)) {
        journalFd_.reset();
        return true;
    }
    return putBack(*left) && ::fstat(fd_.get(), &status_) == 0;
}

// The old bytes, the old size, then the journal emptied: stopped anywhere, the same
// journal finishes it at the next save.
bool ScoreTableFile::putBack(const ScoreJournal& journal)
{
    struct stat now {};
    return writeAllAt(fd_.get(), 0, journal.oldBytes) && ::fstat(fd_.get(), &now) == 0
           && (now.st_size <= journal.oldSize || ::ftruncate(fd_.get(), journal.oldSize) == 0)
           && ::fdatasync(fd_.get()) == 0 && commit();
}

bool ScoreTableFile::commit()
{
    return ::ftruncate(journalFd_.get(), 0) == 0 && ::fdatasync(journalFd_.get()) == 0;
}

// The empty journal found at the name (any trusted member's) or, in place of whatever
// else stands there, a new one with the table's group and mode.
bool ScoreTableFile::holdJournal()
{
    struct stat journal {};
    if (journalFd_.isValid() && ::fstat(journalFd_.get(), &journal) == 0 && journal.st_size == 0)
        return true;
    journalFd_.reset();
    const QByteArray name = name_ + ".journal";
    if (::unlinkat(folderFd_.get(), name.constData(), 0) != 0 && errno != ENOENT)
        return false;
    journalFd_.reset(openNoFollow(folderFd_.get(), name, O_RDWR | O_CREAT | O_EXCL));
    journalMade_ = journalFd_.isValid();
    if (!journalMade_)
        return false;
    const bool sameGroup = ::fchown(journalFd_.get(), uid_t(-1), status_.st_gid) == 0;
    ::fchmod(journalFd_.get(), status_.st_mode & (sameGroup ? 0666 : 0606));
    ::fsync(folderFd_.get());  // its name too; a folder that could only be opened as a path cannot be
    return true;
}

QByteArray ScoreTableFile::read() const
{
    return fd_.isValid() ? readAt(fd_.get(), 0, scoreTableBytes) : QByteArray();
}

bool ScoreTableFile::write(qint64 offset, const QByteArray& bytes)
{
    // Past the file size limit a write then fails (EFBIG) instead of killing the game.
    std::signal(SIGXFSZ, SIG_IGN);
    struct stat now {};
    if (!fd_.isValid() || offset < 0 || offset + bytes.size() > scoreTableBytes || ::fstat(fd_.get(), &now) != 0
        || !holdJournal())
        return false;
    const ScoreJournal journal{quint64(now.st_dev), quint64(now.st_ino), qint64(now.st_size), read()};
    if (!writeAllAt(journalFd_.get(), 0, encodeScoreJournal(journal)) || ::fdatasync(journalFd_.get()) != 0) {
        commit();  // a torn journal is nobody's: emptied for the next save
        return false;
    }
    written_ = writeAllAt(fd_.get(), offset, bytes) && ::fdatasync(fd_.get()) == 0 && commit();
    if (!written_)
        putBack(journal);  // if this fails too, the journal left does it at the next save
    return written_;
}

ScoreRecord readScoreRecord(const QString& path, int recordNumber)
{
    const QList<ScoreRecord> records = readScoreTable(path);
    return recordNumber >= 1 && recordNumber <= records.size() ? records[recordNumber - 1] : emptyScoreRecord();
}

QList<ScoreRecord> readScoreTable(const QString& path)
{
    ScoreTableFile table;
    return table.open(path, ScoreTableFile::Access::Read) ? decodeScoreTable(table.read()) : QList<ScoreRecord>{};
}

}  // namespace drovane
