// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/scoretestutil.h"

#include <QRandomGenerator>
#include <QTemporaryDir>

#include <vector>

using namespace drovane;
using namespace drovane::test;

namespace {

// bounded(256) gives each byte a value from 0 to 255.
QByteArray randomBytes(QRandomGenerator& random, qsizetype size)
{
    QByteArray bytes(size, Qt::Uninitialized);
    for (char& byte : bytes)
        byte = static_cast<char>(random.bounded(256));
    return bytes;
}

// A table as the game writes it, then damaged: odd comment lengths, stray bytes, cut
// short or lengthened.
QByteArray damagedTable(QRandomGenerator& random)
{
    QByteArray bytes;
    // A table of 1 to 32 slots, so it can run past the 30 slots the reader returns.
    const int slotCount = random.bounded(1, 33);
    for (int n = 1; n <= slotCount; ++n)
        bytes += encodeScoreRecord({QStringLiteral("pilot%1").arg(n), std::int16_t(random.bounded(-500, 5000)),
                                    QString(random.bounded(95), QLatin1Char('c'))});
    for (int i = random.bounded(4); i > 0; --i) {
        // Offset 32 in a slot is the comment-length field, after 30 nickname bytes and 2 score
        // bytes. Its low byte is random, and its high byte is zero half the time so that short and
        // long lengths both occur.
        const qsizetype field = random.bounded(slotCount) * scoreSlotSize + 32;
        bytes[field] = static_cast<char>(random.bounded(256));
        bytes[field + 1] = static_cast<char>(random.bounded(2) ? random.bounded(256) : 0);
    }
    for (int i = random.bounded(8); i > 0; --i)
        bytes[random.bounded(bytes.size())] = static_cast<char>(random.bounded(256));
    // Half the time the table is cut to a random length, possibly zero. Otherwise up to 299 random
    // bytes are added at its end.
    if (random.bounded(2))
        bytes.truncate(random.bounded(bytes.size() + 1));
    else
        bytes += randomBytes(random, random.bounded(300));
    return bytes;
}

// Every decoded record must have a nickname of exactly nicknameLength and a comment within
// commentMaxLength.
void checkShape(const ScoreRecord& record)
{
    QCOMPARE(record.nickname.size(), nicknameLength);
    QVERIFY(record.comment.size() <= commentMaxLength);
    // Whatever was read must write back to a slot and read the same again.
    const QByteArray again = encodeScoreRecord(record);
    QCOMPARE(again.size(), scoreSlotSize);
    QCOMPARE(decodeScoreRecord(again), record);
}

}  // namespace

class ScoreFuzzTest : public QObject {
    Q_OBJECT

private slots:
    void readersTakeAnyFile()
    {
        // The fixed seed gives every run the same inputs, so a failure can be reproduced.
        QRandomGenerator random(0x5c0e5);
        QTemporaryDir dir;
        const QString path = dir.filePath("bdd activité 1");
        for (int round = 0; round < 3000; ++round) {
            // Every third round is plain noise of up to 4199 bytes rather than a damaged table.
            const QByteArray bytes = round % 3 == 0 ? randomBytes(random, random.bounded(4200)) : damagedTable(random);
            QVERIFY(writeBytes(path, bytes));

            const QList<ScoreRecord> table = readScoreTable(path);
            // A partial last slot still counts as a slot, so one byte past a whole slot adds one
            // more. The table is capped at scoreTableSize.
            const qsizetype slotCount = (bytes.size() + scoreSlotSize - 1) / scoreSlotSize;
            QCOMPARE(table.size(), std::min<qsizetype>(slotCount, scoreTableSize));
            for (const ScoreRecord& record : table) {
                checkShape(record);
                // A failing QCOMPARE inside checkShape returns only from checkShape, so this check
                // stops the round loop at the first failure.
                if (QTest::currentTestFailed())
                    return;
            }
            if (!table.isEmpty()) {
                // Slot numbers start at 1, so slot n is table[n - 1].
                const int n = random.bounded(int(table.size())) + 1;
                QCOMPARE(readScoreRecord(path, n), table[n - 1]);
            }
            // Any slot past the file's last one reads as the empty record.
            const int beyond = int(slotCount) + 1 + random.bounded(10);
            QCOMPARE(readScoreRecord(path, beyond), emptyScoreRecord());
        }
    }

    // Exactly sized buffers, so the address sanitizer sees any read past a short slot.
    void decodeStaysInsideItsBytes()
    {
        QRandomGenerator random(0xb17e5);
        for (int round = 0; round < 4000; ++round) {
            // Inputs run from no bytes up to 39 bytes past a whole slot, so both short and
            // overlong slots are decoded.
            const QByteArray source = randomBytes(random, random.bounded(scoreSlotSize + 40));
            const std::vector<char> exact(source.begin(), source.end());
            const ScoreRecord record = decodeScoreRecord(QByteArrayView(exact.data(), qsizetype(exact.size())));
            checkShape(record);
            if (QTest::currentTestFailed())
                return;
            // A shorter input must decode as if padded with zeros, and a longer one as only its
            // first slot.
            QCOMPARE(record, decodeScoreRecord(source.left(scoreSlotSize).leftJustified(scoreSlotSize, '\0')));
        }
    }
};

DROVANE_TEST_MAIN(ScoreFuzzTest)
#include "test_scorefuzz.moc"
