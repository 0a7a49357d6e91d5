// SPDX-License-Identifier: GPL-3.0-or-later
#include "scores/scorejournal.h"

#include "scores/scorerecord.h"

#include <QCryptographicHash>
#include <QtEndian>

#include <algorithm>

namespace drovane {
namespace {

// Layout by offset: this marker at 0, device at 8, inode at 16 and old size at 24, so the header
// is 32 bytes.
constexpr QByteArrayView magic = "DROVJNL2";
constexpr qsizetype headerSize = 32;
constexpr qsizetype bodySize = headerSize + scoreTableBytes;
// 32 header bytes plus 3,840 slot bytes make a body of 3,872; the 32-byte digest brings it to
// 3,904, which must match scoreJournalSize.
static_assert(bodySize + 32 == scoreJournalSize);

QByteArray digest(QByteArrayView bytes)
{
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha256);
}

}  // namespace

QByteArray encodeScoreJournal(const ScoreJournal& journal)
{
    // Zero-filled, so slot bytes past oldBytes stay zero, which decodeScoreJournal requires.
    QByteArray bytes(bodySize, '\0');
    std::copy(magic.begin(), magic.end(), bytes.begin());
    qToBigEndian(journal.device, bytes.data() + 8);
    qToBigEndian(journal.inode, bytes.data() + 16);
    qToBigEndian(quint64(journal.oldSize), bytes.data() + 24);
    bytes.replace(headerSize, journal.oldBytes.size(), journal.oldBytes);
    // The digest covers the whole body, so a journal torn part way through fails to decode and is
    // not replayed.
    return bytes + digest(bytes);
}

std::optional<ScoreJournal> decodeScoreJournal(QByteArrayView bytes)
{
    // A wrong length, marker or digest all give nullopt.
    if (bytes.size() != scoreJournalSize || !bytes.startsWith(magic)
        || digest(bytes.first(bodySize)) != bytes.sliced(bodySize))
        return std::nullopt;
    ScoreJournal journal{qFromBigEndian<quint64>(bytes.data() + 8),
                         qFromBigEndian<quint64>(bytes.data() + 16),
                         qFromBigEndian<qint64>(bytes.data() + 24),
                         {}};
    if (journal.oldSize < 0)
        return std::nullopt;
    const QByteArrayView oldSlots = bytes.sliced(headerSize, scoreTableBytes);
    // For example, an old size of 200 keeps 200 bytes and requires the other 3,640 to be zero; an
    // old size of 5,000 keeps all 3,840.
    const auto kept = qsizetype(std::min(journal.oldSize, scoreTableBytes));
    // Past the old size there is nothing to keep: only zeros, so one table has one journal.
    if (std::any_of(oldSlots.begin() + kept, oldSlots.end(), [](char c) { return c != '\0'; }))
        return std::nullopt;
    journal.oldBytes = oldSlots.first(kept).toByteArray();
    return journal;
}

}  // namespace drovane
