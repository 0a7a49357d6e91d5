// SPDX-License-Identifier: GPL-3.0-or-later
#include "scores/scoreinsertion.h"

#include "scores/scoretablefile.h"

#include <algorithm>
#include <array>

namespace drovane {
namespace {

using Table = std::array<ScoreRecord, scoreTableSize + 1>;  // by record number; [0] unused

// The submission's insertion, from slot 30 up: every record below the result moves down
// one slot (slot 30's own drops out), then the result goes just under the first record
// that is not lower. Returns its rank, or 0 when nothing is lower and nothing moved.
int planInsertion(Table& table, const ScoreRecord& entry)
{
    bool placed = false;
    for (int n = scoreTableSize; n >= 1; --n) {
        if (table[n].score < entry.score) {
            placed = true;
            if (n < scoreTableSize)
                table[n + 1] = table[n];
            if (n == 1) {
                table[1] = entry;
                return 1;
            }
        } else if (placed) {
            table[n + 1] = entry;
            return n + 1;
        }
    }
    return 0;
}

}  // namespace

QString cutNickname(const QString& nickname)
{
    return nickname.left(nickname.indexOf(QLatin1Char(' ')));
}

InsertionResult enterResult(const QString& path, const ScoreRecord& entry, bool mayPlace)
{
    using Outcome = InsertionResult::Outcome;
    ScoreTableFile file;
    // Read under the lock even though the prompt decision read slot 30: another copy may
    // have pushed a record into it since, which decides whether the result still enters.
    const bool opened = file.open(path, mayPlace ? ScoreTableFile::Access::Write : ScoreTableFile::Access::Read);
    if (mayPlace && !opened)
        return {Outcome::NotSaved, 0};
    const QByteArray before = file.read();
    const QList<ScoreRecord> records = decodeScoreTable(before);
    Table table;
    for (int n = 1; n <= scoreTableSize; ++n)
        table[n] = n <= records.size() ? records[n - 1] : emptyScoreRecord();

    QString lastCut;
    bool duplicate = false;
    for (int n = 1; n < scoreTableSize && !duplicate; ++n) {
        lastCut = cutNickname(table[n].nickname);
        duplicate = entry.nickname == lastCut && table[n].score >= entry.score;
    }
    const int rank = duplicate || !mayPlace ? 0 : planInsertion(table, entry);
    if (rank == 0)
        return {entry.nickname == lastCut ? Outcome::Duplicate : Outcome::TooLow, 0};

    // Slots rank to 30 changed; a table that ends before them grows with zeros.
    QByteArray after = before.leftJustified(scoreTableBytes, '\0');
    for (int n = rank; n <= scoreTableSize; ++n)
        after.replace(scoreSlotOffset(n), scoreSlotSize, encodeScoreRecord(table[n]));
    const qint64 from = std::min<qint64>(scoreSlotOffset(rank), before.size());
    return {file.write(from, after.sliced(from)) ? Outcome::Placed : Outcome::NotSaved, rank};
}

}  // namespace drovane
