// SPDX-License-Identifier: GPL-3.0-or-later
// The command line: what starts the game, what is answered without a window, and where
// the chosen scores folder leads.
#include "app/commandline.h"
#include "app/frenchtexts.h"
#include "rules/gamemode.h"
#include "rules/modetext.h"
#include "scores/scoreinsertion.h"
#include "scores/scorepaths.h"
#include "support/scoretestutil.h"
#include "support/testmain.h"

#include <QDir>

using namespace drovane;
using namespace drovane::test;

// Table-driven checks of readCommandLine, then the scores folder chosen at run time and how the
// default folder's permissions are closed.
class TestCommandLine : public QObject {
    Q_OBJECT
private slots:
    // The expected messages are French, so the French Qt texts are installed once, before any row
    // runs.
    void initTestCase() { installFrenchQtTexts(*qApp); }

    // Each row gives the arguments after the program name, the environment variable's value, the
    // exit status, the start of the printed text, and the zoom and folder chosen. The zoom and
    // folder are checked only in rows where the game starts.
    void readsOptions_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("variable");   // DROVANE_SCORES_DIR
        QTest::addColumn<int>("status");         // -1: the game starts
        QTest::addColumn<QString>("firstLine");  // of what is printed, up to its length
        QTest::addColumn<int>("zoom");
        QTest::addColumn<QString>("folder");

        // This suffix follows the full stop of every one-line error message in the rows below.
        const QString tryHelp = QStringLiteral(" Essayez « drovane --help ».");
        // With no arguments and no variable, the game starts with zoom 0 and an empty folder.
        QTest::newRow("nothing") << QStringList{} << QString() << -1 << QString() << 0 << QString();
        QTest::newRow("help") << QStringList{"--help"} << QString() << 0 << "Utilisation : " << 0 << QString();
        // This row expects the help text and status 0 even though 7 is outside the zoom range the
        // zoom rows reject.
        QTest::newRow("-h wins over a bad zoom")
            << QStringList{"-h", "--zoom", "7"} << QString() << 0 << "Utilisation : " << 0 << QString();
        QTest::newRow("version") << QStringList{"--version"} << QString() << 0 << "drovane " DROVANE_VERSION << 0
                                 << QString();
        QTest::newRow("-v") << QStringList{"-v"} << QString() << 0 << "drovane " DROVANE_VERSION << 0 << QString();
        QTest::newRow("unknown") << QStringList{"--nonsense"} << QString() << 2
                                 << "drovane : option inconnue « --nonsense »." + tryHelp << 0 << QString();
        QTest::newRow("unknown short") << QStringList{"-x"} << QString() << 2
                                       << "drovane : option inconnue « -x »." + tryHelp << 0 << QString();
        QTest::newRow("stray") << QStringList{"space2"} << QString() << 2
                               << "drovane : argument inattendu « space2 »." + tryHelp << 0 << QString();
        // Values that are too small, too large, not a number, fractional or empty all give the
        // same message with the value quoted. addRow names each row after its value.
        for (const char* zoom : {"0", "9", "x", "2.5", ""})
            QTest::addRow("zoom '%s'", zoom)
                << QStringList{"--zoom", zoom} << QString() << 2
                << QStringLiteral("drovane : --zoom attend un nombre entier de 1 à 4, pas « %1 ».").arg(zoom) + tryHelp
                << 0 << QString();
        // For an option given without its value, only the program prefix of the message is
        // checked, not its wording.
        QTest::newRow("zoom without N") << QStringList{"--zoom"} << QString() << 2 << "drovane : " << 0 << QString();
        QTest::newRow("folder without a name")
            << QStringList{"--scores-dir"} << QString() << 2 << "drovane : " << 0 << QString();
        QTest::newRow("empty folder") << QStringList{"--scores-dir", ""} << QString() << 2
                                      << "drovane : --scores-dir attend un dossier." + tryHelp << 0 << QString();
        QTest::newRow("zoom 1") << QStringList{"--zoom", "1"} << QString() << -1 << QString() << 1 << QString();
        QTest::newRow("zoom=4") << QStringList{"--zoom=4"} << QString() << -1 << QString() << 4 << QString();
        // The variable chooses the folder when no option is given. The next row shows the option
        // winning over it.
        QTest::newRow("variable") << QStringList{} << "/srv/scores" << -1 << QString() << 0 << "/srv/scores";
        QTest::newRow("option wins") << QStringList{"--scores-dir", "/mnt/club"} << "/srv/scores" << -1 << QString()
                                     << 0 << "/mnt/club";
    }
    void readsOptions()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, variable);
        QFETCH(int, status);
        QFETCH(QString, firstLine);
        // readCommandLine takes the program name first, as in argv.
        arguments.prepend(QStringLiteral("drovane"));
        const CommandLine commandLine = readCommandLine(arguments, variable);
        // An unset exitStatus means the game starts, and value_or(-1) maps that to the table's -1.
        QCOMPARE(commandLine.exitStatus.value_or(-1), status);
        QVERIFY2(commandLine.text.startsWith(firstLine), qPrintable(commandLine.text));
        QVERIFY(commandLine.text.isEmpty() || commandLine.text.endsWith(QLatin1Char('\n')));
        // Errors go out as exactly one line. Help and version text may run longer but still end in
        // a newline.
        if (status > 0)
            QCOMPARE(commandLine.text.count(QLatin1Char('\n')), 1);  // one line on standard error
        if (status == -1) {
            QTEST(commandLine.options.zoom, "zoom");
            QTEST(commandLine.options.scoresFolder, "folder");
        }
    }

    void chosenFolderHoldsEveryScoreFile()
    {
        // The default location is taken before any folder is chosen, so the test can later check
        // that an empty folder gives it back.
        const QString defaultFile = scoreFileLocation(gameMode(1));
        QTemporaryDir club;
        // The relative folder resolves against the current directory, so the test first moves into
        // the temporary directory.
        QDir::setCurrent(club.path());
        setScoreFolder(QStringLiteral("tables"));  // relative to where the game starts
        for (const GameMode& mode : allGameModes()) {
            const QString file = scoreFileLocation(mode);
            QCOMPARE(QFileInfo(file).absolutePath(), club.path() + QStringLiteral("/tables"));
            // The file name is the last backslash-separated part of the mode's stored path.
            QCOMPARE(QFileInfo(file).fileName(), toQString(mode.scoreFilePath).section(QLatin1Char('\\'), -1));
        }
        // A result saved there makes the folder, as the default one is made.
        QVERIFY(enterResult(scoreFileLocation(gameMode(2)), {"ace", 137, {}}, true).outcome
                == InsertionResult::Outcome::Placed);
        // The file saved for gameMode(2) is expected under this name inside the chosen folder.
        QVERIFY(QFileInfo::exists(club.path() + QStringLiteral("/tables/bdd activité 1")));
        // An empty folder restores the default location.
        setScoreFolder({});
        QCOMPARE(scoreFileLocation(gameMode(1)), defaultFile);
        // A default folder an earlier version left open to others is closed when the game starts.
        const QString defaultFolder = QFileInfo(defaultFile).path();
        // The test makes the default folder and opens it for others to read and search, so closing
        // it has group or other bits to clear.
        QVERIFY(QDir().mkpath(defaultFolder)
                && QFile::setPermissions(defaultFolder, QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner
                                                            | QFile::ReadOther | QFile::ExeOther));
        closeDefaultScoreFolder();
        // The mask 0x0077 covers the group and other read, write and execute flags of
        // QFile::Permissions, and all of them must now be off.
        QCOMPARE(QFileInfo(defaultFolder).permissions() & 0x0077, QFile::Permissions());
    }
};

DROVANE_TEST_MAIN(TestCommandLine)
#include "test_commandline.moc"
