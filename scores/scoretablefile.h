// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "scores/fileio.h"
#include "scores/scorerecord.h"

#include <QByteArray>
#include <QList>
#include <QString>

#include <sys/stat.h>

namespace drovane {

struct ScoreJournal;

// One score table, opened once: a save or a board does every read and write through this
// one descriptor, so nothing can swap the name between a look and a write.
//
// The path is walked from "/" one name at a time. A folder is private when it belongs to
// the player or root and neither its group nor others may write it (a group that is the
// player's own, with nobody else in it, counts as the player). Links in the private part
// of the path are followed. From the first folder that is not private on, the kernel is
// told to follow no link at all (O_NOFOLLOW at every name), whoever owns it, and a table
// there is used only when it is a regular file with exactly one name.
//
// Copies of the game take turns through an open file description lock on the table: it
// works between users and goes with the descriptor, even when its holder is killed.
class ScoreTableFile {
public:
    enum class Access {
        Read,   // never waits: a shared lock if it is free at once, no lock otherwise
        Write,  // all that comes before the write fits in 3 s; a missing table and its folders are made
    };

    ScoreTableFile() = default;
    ~ScoreTableFile();
    ScoreTableFile(const ScoreTableFile&) = delete;
    ScoreTableFile& operator=(const ScoreTableFile&) = delete;

    // False when there is no table to use. A Write open first puts back what a save
    // stopped half way left in the table, whoever's save it was (see ScoreJournal).
    bool open(const QString& path, Access access);
    // A table that open() made and nothing was written to is removed again.
    void close();

    // Slots 1 to 30, as far as the file has them.
    QByteArray read() const;

    // Writes `bytes` at `offset`, within slots 1 to 30, in one write and never truncating:
    // the journal is written and synced, then the table, then the journal is emptied.
    // Where no journal can be kept, nothing is written.
    bool write(qint64 offset, const QByteArray& bytes);

private:
    bool openAt(const QString& path, Access access);
    bool stillAtItsName() const;
    bool replayJournal();
    bool holdJournal();
    bool putBack(const ScoreJournal& journal);
    bool commit();

    UniqueFd fd_;
    UniqueFd folderFd_;  // the folder the table itself is in
    UniqueFd journalFd_;
    QByteArray name_;
    bool shared_ = false;  // a folder on the way is not private
    bool made_ = false;
    bool journalMade_ = false;
    bool written_ = false;
    struct stat status_ {};
};

// The record of slot n; the empty record when there is no usable table or it ends before slot n.
ScoreRecord readScoreRecord(const QString& path, int recordNumber);

// The records from slot 1 on, as far as the file goes and at most 30 of them; a last
// slot shorter than 128 bytes still counts. No usable table gives none.
QList<ScoreRecord> readScoreTable(const QString& path);

}  // namespace drovane
