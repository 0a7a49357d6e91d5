// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "scores/scorerecord.h"

#include <QString>

namespace drovane {

// A stored nickname up to its first space; all of it when it has none. An empty
// record's 30 NUL characters have no space, so they never equal a typed nickname.
QString cutNickname(const QString& nickname);

struct InsertionResult {
    enum class Outcome { Placed, Duplicate, TooLow, NotSaved };
    Outcome outcome = Outcome::TooLow;
    int rank = 0;  // 1 to 30 for Placed (and for NotSaved, where it would have gone)
};

// Saving a result: the table at `path` is opened once and its 30 records read once, under
// its lock; the duplicate check over slots 1 to 29 and the insertion of `entry` at its
// rank are worked out on those records, and the slots that change are written in one
// write (see ScoreTableFile::write). Nothing is written unless mayPlace (the result beat
// slot 30 when the player was asked for a nickname); NotSaved when the write fails or
// the table cannot be had.
InsertionResult enterResult(const QString& path, const ScoreRecord& entry, bool mayPlace);

}  // namespace drovane
