// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QByteArray>
#include <QByteArrayView>

#include <optional>

namespace drovane {

// The undo copy of a table, kept beside it at "<table name>.journal" and written before
// every save: the table's identity, its size and its whole first 30 slots as they were.
// The save empties it once the table is on disk; one that is not empty belongs to a save
// that stopped half way, and whoever saves next puts the old table back from it.
//
// Fixed layout, numbers big-endian: "DROVJNL2", device (8), inode (8), old size (8), the
// old slots 1 to 30 (3,840 bytes, zeros past the old size), SHA-256 of all that (32).
struct ScoreJournal {
    quint64 device = 0;
    quint64 inode = 0;
    qint64 oldSize = 0;
    QByteArray oldBytes;  // the table's first bytes: as many as it had, up to slot 30
};

inline constexpr qsizetype scoreJournalSize = 8 + 3 * 8 + 3840 + 32;

QByteArray encodeScoreJournal(const ScoreJournal& journal);
// Empty for anything that is not exactly a journal as encodeScoreJournal makes one.
std::optional<ScoreJournal> decodeScoreJournal(QByteArrayView bytes);

}  // namespace drovane
