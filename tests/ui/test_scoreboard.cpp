// SPDX-License-Identifier: GPL-3.0-or-later
#include "scores/scorepaths.h"
#include "support/scoretestutil.h"
#include "ui/navigator.h"
#include "ui/scoreboard.h"

#include <QDir>
#include <QPushButton>
#include <QStandardPaths>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTimer>

using namespace drovane;
using namespace drovane::test;

namespace {

void checkFrame(const ScoreBoard& board)
{
    // Header texts include their trailing spaces, and the first is four spaces.
    const QStringList headers{"    ", "Pseudos ", "Scores", "Commentaires"};
    for (int column = 0; column < 4; ++column)
        QCOMPARE(board.cellText(0, column), headers[column]);
    // Row labels are three characters wide: one digit pads with a space after the colon, e.g. "1:
    // ", and two digits fill it, e.g. "10:".
    QCOMPARE(board.cellText(1, 0), QStringLiteral("1: "));
    QCOMPARE(board.cellText(9, 0), QStringLiteral("9: "));
    QCOMPARE(board.cellText(10, 0), QStringLiteral("10:"));
    QCOMPARE(board.cellText(30, 0), QStringLiteral("30:"));
}

}  // namespace

class ScoreBoardTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        quietPlatformNoise();
        Navigator::instance().setEndProgram([this] { ++endings_; });
    }

    void frameOnlyWithoutAReadableFile_data()
    {
        QTest::addColumn<bool>("folderInstead");
        QTest::newRow("no file") << false;
        QTest::newRow("folder in its place") << true;
    }

    void frameOnlyWithoutAReadableFile()
    {
        QFETCH(bool, folderInstead);
        // Each test gets its own temporary folder, removed with dir, so no test reads another's
        // score file.
        QTemporaryDir dir;
        const QString path = dir.filePath("scores");
        // A folder at the file's path is one of the two unreadable cases; both must give an empty
        // frame.
        if (folderInstead)
            QVERIFY(QDir().mkdir(path));
        ScoreBoard board(gameMode(4), path);
        checkFrame(board);
        // Every row from 1 to scoreTableSize, columns 1 to 3, must be empty.
        for (int row = 1; row <= scoreTableSize; ++row) {
            for (int column = 1; column <= 3; ++column)
                QVERIFY(board.cellText(row, column).isEmpty());
        }
        const auto* fin = board.findChild<QPushButton*>("cmd_fin");
        const auto* grid = board.findChild<QTableWidget*>("Grd_livre");
        // On opening, the focus is on "Fin" and not on the table.
        QCOMPARE(board.focusWidget(), fin);
        // The board re-reads its file every 2000 ms, which the 2500 ms wait further down relies
        // on.
        QCOMPARE(board.findChild<QTimer*>("Timer1")->interval(), 2000);
        // The whole layout is inside the window: "Fin" and the last row show.
        QVERIFY(board.rect().contains(fin->geometry()));
        // Row 29, the thirtieth, must end within the table's visible area, so no scrolling is
        // needed to see it.
        QVERIFY(grid->rowViewportPosition(29) + grid->rowHeight(29) <= grid->viewport()->height());
    }

    void boardAfterTheFirstResult()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("scores");
        // One run of mode 2 with score 137 writes the first record; a second record with score -1
        // is then written into slot 2.
        SubmissionRun(2, 137).submit(path, {"ace", "ok"});
        QVERIFY(writeSlot(path, 2, {"neg", -1, ""}));

        ScoreBoard board(gameMode(2), path);
        // Nicknames show padded with spaces to 30 characters.
        QCOMPARE(board.cellText(1, 1), QStringLiteral("ace").leftJustified(30));
        QCOMPARE(board.cellText(1, 2), QStringLiteral("137"));
        QCOMPARE(board.cellText(1, 3), QStringLiteral("ok"));
        QCOMPARE(board.cellText(2, 2), QStringLiteral("-1"));
        for (int row = 3; row <= scoreTableSize; ++row) {
            // Rows no run has written show no nickname and a score of 0.
            QCOMPARE(board.cellText(row, 1), QString());  // 30 NUL characters show as nothing
            QCOMPARE(board.cellText(row, 2), QStringLiteral("0"));
        }
    }

    void refreshWritesOnlyTheRecordsRead()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("scores");
        QList<ScoreRecord> table = descendingTable();
        // Thirty-one records are written while the board has thirty rows, so the last one is not
        // shown.
        QVERIFY(writeTable(path, table << stored("slot31", 50)));
        ScoreBoard board(gameMode(2), path);
        QCOMPARE(board.cellText(30, 1), table[29].nickname);  // slot 31 has no row

        // The file is replaced by a single record; after refresh only row 1 changes and row 2
        // keeps the nickname read before.
        QVERIFY(writeBytes(path, encodeScoreRecord({"new", 4500, ""})));
        board.refreshScoreBoard();
        QCOMPARE(board.cellText(1, 2), QStringLiteral("4500"));
        QCOMPARE(board.cellText(2, 1), table[1].nickname);
        checkFrame(board);
    }

    void openBoardFollowsASubmission()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("scores");
        QVERIFY(writeTable(path, descendingTable()));
        ScoreBoard board(gameMode(2), path);
        board.show();

        // The board is shown and not refreshed by hand, so only its timer can bring the new result
        // in.
        SubmissionRun(2, 3500).submit(path, {"neo", "hi"});
        // 2500 ms leaves room for one 2000 ms refresh.
        QTRY_COMPARE_WITH_TIMEOUT(board.cellText(1, 1), QStringLiteral("neo").leftJustified(30), 2500);
        // The former first place moves down to row 2.
        QCOMPARE(board.cellText(2, 1), descendingTable()[0].nickname);
    }

    void finEndsTheProgram()
    {
        QTemporaryDir dir;
        ScoreBoard board(gameMode(1), dir.filePath("scores"));
        board.show();
        QTest::mouseClick(board.findChild<QPushButton*>("cmd_fin"), Qt::LeftButton);
        // endings_ rises through the callback set in initTestCase instead of the process ending.
        QCOMPARE(endings_, 1);
    }

    // Space and Enter on the table do not end the program, Escape closes the board alone. A
    // refresh puts the current cell back on the last comment, wherever the player clicked.
    void keysOnTheTableNeverEndTheProgram()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("scores");
        QVERIFY(writeTable(path, descendingTable()));
        auto* board = new ScoreBoard(gameMode(1), path);
        // With deletion on close turned off, the board survives Escape and the test deletes it
        // itself.
        board->setAttribute(Qt::WA_DeleteOnClose, false);
        board->show();
        board->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(board));
        auto* grid = board->findChild<QTableWidget*>("Grd_livre");
        // Earlier tests may have raised endings_, so this test compares against the count taken
        // here.
        const int endings = endings_;
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Tab);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Space);
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        // Clicking the nickname cell of row 4 moves the current cell there before the refresh.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(4, 1)).center());
        QCOMPARE(grid->currentRow(), 4);
        board->refreshScoreBoard();
        // After a refresh the current cell is the last row's comment column, whatever cell was
        // clicked.
        QCOMPARE(grid->currentRow(), scoreTableSize - 1);
        QCOMPARE(grid->currentColumn(), 3);
        QTest::keyClick(grid, Qt::Key_Escape);
        QVERIFY(!board->isVisible());
        // Neither Space, Return nor Escape on the table ran the end-program callback.
        QCOMPARE(endings_, endings);
        delete board;
    }

    // Tab and Shift+Tab go between the table and "Fin"; the arrows stay in the table.
    void tabLeavesTheTableForFin()
    {
        QTemporaryDir dir;
        auto* board = new ScoreBoard(gameMode(2), dir.filePath("scores"));
        board->setAttribute(Qt::WA_DeleteOnClose, false);
        board->show();
        board->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(board));
        auto* grid = board->findChild<QTableWidget*>("Grd_livre");
        auto* fin = board->findChild<QPushButton*>("cmd_fin");
        // Tab from "Fin" puts the focus on the table.
        QTest::keyClick(fin, Qt::Key_Tab);
        QTest::keyClick(grid, Qt::Key_Down);
        QTest::keyClick(grid, Qt::Key_Right);
        QCOMPARE(QApplication::focusWidget(), grid);
        // The two arrows move the current cell to row 1, column 1 and keep the focus in the table.
        QCOMPARE(grid->currentRow(), 1);
        QCOMPARE(grid->currentColumn(), 1);
        QTest::keyClick(grid, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), fin);
        QTest::keyClick(fin, Qt::Key_Tab);
        QCOMPARE(QApplication::focusWidget(), grid);
        QTest::keyClick(grid, Qt::Key_Tab, Qt::ShiftModifier);
        QCOMPARE(QApplication::focusWidget(), fin);
        delete board;
    }

    // Results arriving on a board opened on an empty table: the current cell is the comment
    // of the last record written, wherever the player had clicked.
    void currentCellAfterResultsArrive()
    {
        QTemporaryDir dir;
        const QString path = dir.filePath("scores");
        auto* board = new ScoreBoard(gameMode(3), path);
        board->setAttribute(Qt::WA_DeleteOnClose, false);
        board->show();
        board->activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(board));
        auto* grid = board->findChild<QTableWidget*>("Grd_livre");
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->visualItemRect(grid->item(4, 1)).center());
        board->refreshScoreBoard();
        // With no file yet, a refresh reads no record and leaves the clicked cell current.
        QCOMPARE(grid->currentRow(), 4);  // no record written, the cell stays
        QVERIFY(writeTable(path, descendingTable()));
        board->refreshScoreBoard();
        QCOMPARE(grid->currentRow(), scoreTableSize - 1);
        QCOMPARE(grid->currentColumn(), 3);
        delete board;
    }

    // At --zoom N a board that does not fit its screen takes the largest scale in tenths of
    // a screen pixel that does, and never less than one screen pixel per pixel.
    void scaleThatFitsTheScreen_data()
    {
        // Each row gives the available screen area in logical pixels, the zoom ratio, and the
        // expected screen pixels per board pixel, which is factor times ratio.
        QTest::addColumn<QSize>("available");
        QTest::addColumn<double>("ratio");
        QTest::addColumn<double>("screenPixels");
        QTest::newRow("zoom 1, room enough") << QSize(1920, 1080) << 1.0 << 1.0;
        QTest::newRow("zoom 1, small screen") << QSize(800, 600) << 1.0 << 1.0;
        // At ratio 2 on 960 × 540, factor 0.8 gives a board about 519 high plus 17 of frame, which
        // fits 540; factor 0.85 would need about 552 plus 17, so 1.6 is the largest tenth that
        // fits.
        QTest::newRow("zoom 2, 1920 x 1080") << QSize(960, 540) << 2.0 << 1.6;
        QTest::newRow("zoom 3, 1920 x 1080") << QSize(640, 360) << 3.0 << 1.5;
        QTest::newRow("zoom 2, room enough") << QSize(1920, 1440) << 2.0 << 2.0;
        QTest::newRow("zoom 1.5, room enough") << QSize(1280, 720) << 1.5 << 1.5;
        // Nothing fits at ratio 2 on 400 × 300, so the factor stays at 0.5, which is one screen
        // pixel per pixel.
        QTest::newRow("zoom 2, small screen") << QSize(400, 300) << 2.0 << 1.0;
    }
    void scaleThatFitsTheScreen()
    {
        QFETCH(QSize, available);
        QFETCH(double, ratio);
        QFETCH(double, screenPixels);
        const QSize board(663, 649);
        const QMargins frame(2, 15, 2, 2);
        const BoardScale scale = BoardScale::fitting(board, available, frame, ratio);
        QCOMPARE(scale.factor * ratio, screenPixels);
        // At the floor of one screen pixel the board may overflow the screen, so the fit is
        // checked only above it.
        if (screenPixels > 1) {
            QVERIFY(available.height() >= scale.size(board).grownBy(frame).height());
            QVERIFY(available.width() >= scale.size(board).grownBy(frame).width());
        }
    }

    void fileLivesInTheDataFolder()
    {
#ifndef Q_OS_WIN
        // On systems other than Windows the file lies under the generic data location, in a
        // "Drovane" folder named by mode.
        QCOMPARE(scoreFileLocation(gameMode(2)), QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation)
                                                     + QStringLiteral("/Drovane/bdd activité 1"));
        QVERIFY(scoreFileLocation(gameMode(1)).endsWith(QStringLiteral("/Drovane/bdd activité 4")));
#endif
    }

private:
    // Counts calls of the end-program callback; it is never reset, so a test compares with the
    // count it finds at its start.
    int endings_ = 0;
};

DROVANE_TEST_MAIN(ScoreBoardTest)
#include "test_scoreboard.moc"
