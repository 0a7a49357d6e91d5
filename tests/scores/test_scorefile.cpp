// SPDX-License-Identifier: GPL-3.0-or-later
#include "scores/scorejournal.h"
#include "scores/scoretablefile.h"
#include "support/scoretestutil.h"

#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

#ifdef Q_OS_UNIX
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>
#endif

using namespace drovane;
using namespace drovane::test;

// One record written as a save writes it: through the table file, journal and all.
static bool saveSlot(const QString& path, int slot, const ScoreRecord& record)
{
    // The padding starts at the smaller of the file's size and the slot's offset. A shorter file
    // is filled with zeros up to the slot, and bytes already before the slot are left untouched.
    ScoreTableFile table;
    // A failed open, for a folder or a path under a plain file, makes saveSlot return false.
    if (!table.open(path, ScoreTableFile::Access::Write))
        return false;
    const qint64 start = std::min<qint64>(table.read().size(), scoreSlotOffset(slot));
    return table.write(start, QByteArray(scoreSlotOffset(slot) - start, '\0') + encodeScoreRecord(record));
}

class ScoreFileTest : public QObject {
    Q_OBJECT

private slots:
    // Reading a missing file or a folder gives the empty record and an empty table. Writing to a
    // folder, or to a path below a plain file, fails.
    void unusableFiles()
    {
        QTemporaryDir dir;
        const QString missing = dir.filePath("Drovane/bdd activité 1");
        QCOMPARE(readScoreRecord(missing, 30), emptyScoreRecord());
        QVERIFY(readScoreTable(missing).isEmpty());
        QVERIFY(!QFileInfo::exists(dir.filePath("Drovane")));  // reading makes no folder

        const QString folder = dir.filePath("folder");
        QVERIFY(QDir().mkdir(folder));
        QCOMPARE(readScoreRecord(folder, 1), emptyScoreRecord());
        QVERIFY(readScoreTable(folder).isEmpty());
        QVERIFY(!saveSlot(folder, 1, {"ace", 1, ""}));

        QVERIFY(writeBytes(dir.filePath("plain"), "x"));
        // "plain" is a file, so no folder can be made under it and the save must fail.
        QVERIFY(!saveSlot(dir.filePath("plain/scores"), 1, {"ace", 1, ""}));
    }

    // Saving slot 30 when no file exists makes the folder and the file. Twenty-nine zero slots
    // come before the record, and the table reads back as 30 slots.
    void slot30FirstMakesThirtySlots()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("Drovane/bdd activité 1");
        QVERIFY(saveSlot(path, 30, {"last", 5, "z"}));
        QCOMPARE(fileBytes(path),
                 QByteArray(qsizetype(29) * scoreSlotSize, '\0') + encodeScoreRecord({"last", 5, "z"}));
        QCOMPARE(readScoreTable(path).size(), 30);
    }

    void writeKeepsTheRestOfTheFile_data()
    {
        // Each row gives the file length in bytes before the save and the slot then written.
        QTest::addColumn<int>("length");
        QTest::addColumn<int>("recordNumber");
        QTest::newRow("in place") << 30 * 128 << 2;
        QTest::newRow("more than 30 slots, never truncated") << 35 * 128 << 3;
        // This file ends inside its third slot, so writing slot 5 must fill the gap with zeros.
        QTest::newRow("past a short last slot: zeros between") << 2 * 128 + 40 << 5;
    }

    void writeKeepsTheRestOfTheFile()
    {
        QFETCH(int, length);
        QFETCH(int, recordNumber);
        QTemporaryDir dir;
        const QString path = dir.filePath("scores");
        const QByteArray before(length, '\xAA');
        QVERIFY(writeBytes(path, before));

        QVERIFY(saveSlot(path, recordNumber, {"ace", 1234, "ok"}));
        const int offset = (recordNumber - 1) * scoreSlotSize;
        // leftJustified only pads and never truncates, so a longer file keeps its tail and the
        // expected bytes differ from before only in the written slot.
        QByteArray expected = before.leftJustified(offset, '\0');
        expected.replace(offset, scoreSlotSize, encodeScoreRecord({"ace", 1234, "ok"}));
        QCOMPARE(fileBytes(path), expected);
    }

    // A full disk, played by a file size limit: the write stops part way and fails.
    void failedWriteLeavesTheFileAsItWas_data()
    {
        QTest::addColumn<int>("slotsBefore");  // -1: no file
        QTest::newRow("new file is removed") << -1;
        QTest::newRow("growth is cut back") << 5;
    }

    void failedWriteLeavesTheFileAsItWas()
    {
#ifdef Q_OS_UNIX
        QFETCH(int, slotsBefore);
        QTemporaryDir dir;
        const QString path = dir.filePath("scores");
        // The file holds slotsBefore slots of 0x55, and is empty when the row gives -1.
        const QByteArray before(qsizetype(std::max(slotsBefore, 0)) * scoreSlotSize, '\x55');
        if (slotsBefore >= 0)
            QVERIFY(writeBytes(path, before));

        rlimit saved{};
        getrlimit(RLIMIT_FSIZE, &saved);
        rlimit limited = saved;
        // Only the soft limit is lowered, and the saved limits are put back right after the save
        // so the checks below can read freely.
        limited.rlim_cur = 1000;
        // The game ignores SIGXFSZ itself: past the limit its writes fail instead.
        setrlimit(RLIMIT_FSIZE, &limited);
        const bool written = saveSlot(path, 10, {"ace", 1, ""});
        setrlimit(RLIMIT_FSIZE, &saved);

        QVERIFY(!written);
        // After the failed save the file must hold exactly its old bytes, or read as empty when
        // there was none before.
        QCOMPARE(fileBytes(path), slotsBefore >= 0 ? before : QByteArray());
#else
        QSKIP("needs a file size limit");
#endif
    }

    // What a save stopped half way leaves beside the table: the next save's open puts the
    // old table back from it, and only from a whole journal of this very file.
    void leftJournalIsReplayed_data()
    {
        // table is what the stopped save left, journal is the kind of journal beside it, and
        // expected is the state the open must leave.
        QTest::addColumn<QString>("table");  // what the stopped save left: old, torn or new
        QTest::addColumn<QString>("journal");
        QTest::addColumn<QString>("expected");
        QTest::newRow("torn: the old table comes back") << "torn"
                                                        << "whole"
                                                        << "old";
        // The table already holds the whole new write, yet a left journal still brings the old
        // table back.
        QTest::newRow("finished, not emptied: put back") << "new"
                                                         << "whole"
                                                         << "old";
        QTest::newRow("not begun: kept") << "old"
                                         << "whole"
                                         << "old";
        QTest::newRow("another file's journal") << "torn"
                                                << "other file"
                                                << "torn";
        QTest::newRow("damaged journal") << "torn"
                                         << "damaged"
                                         << "torn";
    }

    void leftJournalIsReplayed()
    {
#ifdef Q_OS_UNIX
        QFETCH(QString, table);
        QFETCH(QString, journal);
        QFETCH(QString, expected);
        QTemporaryDir dir;
        const QString path = dir.filePath("scores");
        // old is five slots. written is three slots placed from slot 5's offset, so "new" grows to
        // seven slots, while "torn" replaces only slot 5 and stays five slots long.
        const QByteArray old(qsizetype(5) * scoreSlotSize, '\x11');  // the save grows it
        const QByteArray written(qsizetype(3) * scoreSlotSize, '\x22');
        const qint64 offset = qint64(4) * scoreSlotSize;
        const QMap<QString, QByteArray> states{
            {"old", old},
            {"torn", QByteArray(old).replace(offset, scoreSlotSize, written.left(scoreSlotSize))},
            { "new",
              QByteArray(old).replace(offset, written.size(), written) }};
        QVERIFY(writeBytes(path, states[table]));
        // The table's device and inode tie a journal to this file. "other file" adds one to the
        // inode, so the open must ignore that journal.
        struct stat status {};
        QVERIFY(::stat(QFile::encodeName(path).constData(), &status) == 0);
        // The journal holds the old size and all the old bytes, which are what a replay writes
        // back.
        const ScoreJournal left{quint64(status.st_dev), quint64(status.st_ino) + (journal == "other file"), old.size(),
                                old};
        QByteArray bytes = encodeScoreJournal(left);
        if (journal == "damaged")
            bytes[bytes.size() / 2] ^= 1;
        const QString journalPath = path + ".journal";
        QVERIFY(writeBytes(journalPath, bytes));

        ScoreTableFile opened;
        // Only the open for writing replays the journal, so the file is closed straight away and
        // then inspected.
        QVERIFY(opened.open(path, ScoreTableFile::Access::Write));
        opened.close();
        QCOMPARE(fileBytes(path), states[expected]);
        // The journal is emptied only when it was whole and for this file, the one case that
        // replays.
        QCOMPARE(fileBytes(journalPath).isEmpty(), journal == "whole");  // emptied once put back
#else
        QSKIP("the journal is a Unix case");
#endif
    }
};

DROVANE_TEST_MAIN(ScoreFileTest)
#include "test_scorefile.moc"
