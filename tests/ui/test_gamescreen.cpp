// SPDX-License-Identifier: GPL-3.0-or-later
// The real game screen: its timers, keys and label clicks reach the rules.
#include "rules/gamemode.h"
#include "support/corridor.h"
#include "support/modalanswerer.h"
#include "support/testdoubles.h"
#include "support/testmain.h"
#include "ui/accessibility.h"
#include "ui/gamescreen.h"
#include "ui/navigator.h"
#include "ui/screenlabel.h"
#include "ui/soundswitch.h"

#include <QAccessible>
#include <QApplication>
#include <QSignalSpy>
#include <QTimer>

using namespace drovane;
using namespace drovane::test;

namespace {

void clickLabel(GameScreen& screen, const char* name)
{
    // The labels are painted by the screen, so the click goes to the screen itself, at the centre
    // of the label's drawn rectangle.
    const QPoint centre = screen.label(QString::fromLatin1(name))->look().rect.center();
    QTest::mouseClick(&screen, Qt::LeftButton, {}, centre);
}

// This turns a key meaning into the words the data rows use, so a row can say what a key does
// without naming enum values.
QString describe(const GameScreen::KeyMeaning& meaning)
{
    using Action = GameScreen::ScreenAction;
    if (const auto* command = std::get_if<Command>(&meaning)) {
        switch (*command) {
        case Command::SteerLeft:
            return QStringLiteral("steer left");
        case Command::SteerRight:
            return QStringLiteral("steer right");
        case Command::Pause:
            return QStringLiteral("pause");
        case Command::Replay:
            return QStringLiteral("replay");
        }
    }
    // Any screen action other than Submit and Quit reads as "switch sound".
    if (const auto* action = std::get_if<Action>(&meaning))
        return *action == Action::Submit ? QStringLiteral("submit")
               : *action == Action::Quit ? QStringLiteral("quit")
                                         : QStringLiteral("switch sound");
    // This is reached when the meaning holds neither a Command nor a screen action.
    return QStringLiteral("nothing");
}

}  // namespace

// ended_ is written by the end-program hook that screensOwnActionsInEveryState installs; it is a
// member so that hook can capture this.
class TestGameScreen : public QObject {
    Q_OBJECT
    bool ended_ = false;

private slots:
    // QtTest installs its message handler before initTestCase, so the filter goes on top of it.
    void initTestCase() { quietPlatformNoise(); }

    void timersMatchTheMode_data() { addRowPerMode(); }
    // Timer1 to Timer4 stand for the tick, stone, bonus and pellet. A timer must exist exactly
    // when the mode gives that interval, and it must then run at that interval as a precise timer.
    void timersMatchTheMode()
    {
        QFETCH(int, mode);
        const GameMode& m = gameMode(mode);
        GameState state;
        ScriptedRandom random;
        // Every draw the construction takes is scripted as zero.
        random.scriptRepeated(0.0f, drawsPerBuild);
        GameScreen screen(m, state, random);
        QCOMPARE(screen.objectName(), QString::fromUtf8(m.gameScreen.data()));
        QCOMPARE(screen.windowTitle(), QString::fromUtf8(m.gameCaption.data()));
        // The tick interval is always set, so the first entry always has a value; the others are
        // empty for modes without that object.
        const std::optional<int> intervals[] = {int(m.tickInterval), m.stoneInterval, m.bonusInterval,
                                                m.pelletInterval};
        for (int n = 1; n <= 4; ++n) {
            auto* timer = screen.findChild<QTimer*>(QStringLiteral("Timer%1").arg(n));
            QCOMPARE(timer != nullptr, intervals[n - 1].has_value());
            if (!timer)
                continue;
            QVERIFY(timer->isActive());
            QCOMPARE(timer->interval(), *intervals[n - 1]);
            QCOMPARE(timer->timerType(), Qt::PreciseTimer);
        }
    }

    void keysAndLabelsDriveTheRun()
    {
        GameState state;
        ScriptedRandom random;
        random.scriptRepeated(0.0f, drawsPerBuild);
        GameScreen screen(gameMode(1), state, random);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        QTimer* tick = screen.timer(GameTimer::Tick);
        tick->stop();  // the test ticks by hand

        QTest::keyClick(&screen, Qt::Key_Left);
        // Control and Shift do not change what Left means, so both presses steer, and together
        // they bring the ship to 2780.
        QTest::keyClick(&screen, Qt::Key_Left, Qt::ShiftModifier | Qt::ControlModifier);
        QCOMPARE(screen.core().playfield().shipLeft, 2780.0f);
        QTest::keyClick(&screen, Qt::Key_Right);
        QCOMPARE(screen.core().playfield().shipLeft, 2830.0f);

        // Shift+P pauses like P: the label turns to "Reprendre" and the tick timer stops.
        QTest::keyClick(&screen, Qt::Key_P, Qt::ShiftModifier);
        QCOMPARE(screen.label("pause")->caption(), QStringLiteral("Reprendre"));
        QVERIFY(!tick->isActive());
        // Clicking the same label resumes the run and restarts the tick.
        clickLabel(screen, "pause");
        QCOMPARE(screen.label("pause")->caption(), QStringLiteral("Pause"));
        QVERIFY(tick->isActive());

        // A wall touch opens the real "Perdu !" box with the timers already off.
        ModalAnswerer answerer;
        screen.core().playfield().shipLeft = 100;
        // Three zero draws are scripted for that one hand tick.
        random.scriptRepeated(0.0f, 3);
        screen.core().tick();
        QCOMPARE(answerer.seen(), QStringList{"Drovane|Perdu !"});
        QVERIFY(!tick->isActive());

        // "Rejouer" replays.
        random.scriptRepeated(0.0f, drawsPerBuild);
        // After a loss the pause label reads "Rejouer". Clicking it builds the run again, which
        // takes a fresh set of drawsPerBuild draws, and puts the ship back at 3000.
        clickLabel(screen, "pause");
        QCOMPARE(screen.label("pause")->caption(), QStringLiteral("Pause"));
        QCOMPARE(screen.core().playfield().shipLeft, 3000.0f);
        QVERIFY(tick->isActive());
        // The tick is stopped again so nothing ticks while the rest of the test runs.
        tick->stop();

        bool ended = false;
        // The end-program hook is replaced so clicking "Quitter" records the quit instead of
        // ending the test program.
        Navigator::instance().setEndProgram([&] { ended = true; });
        clickLabel(screen, "Label4");
        QVERIFY(ended);
    }

    // Modifiers matter only for some keys: S and Q need Control, P and the arrows ignore
    // modifiers, M works with or without Control, and R and F2 both replay.
    void keysMeanWhatTheySay_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
        QTest::addColumn<QString>("meaning");
        const Qt::KeyboardModifiers none;
        QTest::newRow("left") << int(Qt::Key_Left) << none << "steer left";
        QTest::newRow("Ctrl+Shift+left") << int(Qt::Key_Left) << (Qt::ControlModifier | Qt::ShiftModifier)
                                         << "steer left";
        QTest::newRow("right") << int(Qt::Key_Right) << none << "steer right";
        QTest::newRow("Alt+right") << int(Qt::Key_Right) << Qt::KeyboardModifiers(Qt::AltModifier) << "steer right";
        QTest::newRow("P") << int(Qt::Key_P) << none << "pause";
        QTest::newRow("Shift+P") << int(Qt::Key_P) << Qt::KeyboardModifiers(Qt::ShiftModifier) << "pause";
        QTest::newRow("Ctrl+P") << int(Qt::Key_P) << Qt::KeyboardModifiers(Qt::ControlModifier) << "pause";
        QTest::newRow("R") << int(Qt::Key_R) << none << "replay";
        QTest::newRow("F2") << int(Qt::Key_F2) << none << "replay";
        QTest::newRow("Ctrl+S") << int(Qt::Key_S) << Qt::KeyboardModifiers(Qt::ControlModifier) << "submit";
        QTest::newRow("Ctrl+Shift+S") << int(Qt::Key_S) << (Qt::ControlModifier | Qt::ShiftModifier) << "submit";
        QTest::newRow("S") << int(Qt::Key_S) << none << "nothing";
        QTest::newRow("Shift+S") << int(Qt::Key_S) << Qt::KeyboardModifiers(Qt::ShiftModifier) << "nothing";
        QTest::newRow("Ctrl+Q") << int(Qt::Key_Q) << Qt::KeyboardModifiers(Qt::ControlModifier) << "quit";
        QTest::newRow("Q") << int(Qt::Key_Q) << none << "nothing";
        QTest::newRow("M") << int(Qt::Key_M) << none << "switch sound";
        QTest::newRow("Ctrl+M") << int(Qt::Key_M) << Qt::KeyboardModifiers(Qt::ControlModifier) << "switch sound";
        QTest::newRow("up") << int(Qt::Key_Up) << none << "nothing";
        QTest::newRow("space") << int(Qt::Key_Space) << none << "nothing";
    }
    void keysMeanWhatTheySay()
    {
        QFETCH(int, key);
        QFETCH(Qt::KeyboardModifiers, modifiers);
        QFETCH(QString, meaning);
        // keyMeaning is static, so the table is checked without building a screen.
        QCOMPARE(describe(GameScreen::keyMeaning(key, modifiers)), meaning);
    }

    // "Valider", "Quitter" and M, by key or click, in every state: the screen does them
    // itself and the run's state stays as it was. "Valider" stops the tick alone.
    void screensOwnActionsInEveryState_data()
    {
        QTest::addColumn<QString>("state");   // running, paused or lost
        QTest::addColumn<QString>("action");  // a key, or the label clicked
        // seen lists the boxes expected, each as the answerer reports it; a non-empty list marks a
        // submit row.
        QTest::addColumn<QStringList>("seen");
        QTest::addColumn<bool>("ended");
        QTest::addColumn<bool>("soundSwitched");
        // Every submit row here expects the box for a score below the 30 best.
        const QStringList tooLow{"Drovane|Bouhhhhh ! vous ne faite même pas partie des 30 premiers. Pour voir les "
                                 "scores des autres consultez le fichier scores jeux"};
        QTest::newRow("running Ctrl+S") << "running"
                                        << "Ctrl+S" << tooLow << false << false;
        QTest::newRow("running Valider") << "running"
                                         << "Label3" << tooLow << false << false;
        QTest::newRow("lost Ctrl+S") << "lost"
                                     << "Ctrl+S" << tooLow << false << false;
        QTest::newRow("paused Ctrl+Q") << "paused"
                                       << "Ctrl+Q" << QStringList() << true << false;
        QTest::newRow("running Quitter") << "running"
                                         << "Label4" << QStringList() << true << false;
        QTest::newRow("paused Quitter") << "paused"
                                        << "Label4" << QStringList() << true << false;
        QTest::newRow("lost Quitter") << "lost"
                                      << "Label4" << QStringList() << true << false;
        QTest::newRow("running M") << "running"
                                   << "M" << QStringList() << false << true;
        QTest::newRow("lost M") << "lost"
                                << "M" << QStringList() << false << true;
    }
    void screensOwnActionsInEveryState()
    {
        QFETCH(QString, state);
        QFETCH(QString, action);
        QFETCH(QStringList, seen);
        QFETCH(bool, ended);
        QFETCH(bool, soundSwitched);
        GameState gameState;
        ScriptedRandom random;
        random.scriptRepeated(0.0f, drawsPerBuild);
        GameScreen screen(gameMode(4), gameState, random);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        QTimer* tick = screen.timer(GameTimer::Tick);
        tick->stop();  // the test ticks by hand
        // P gives the paused state; the lost state comes from lose(), with an answerer taking the
        // "Perdu !" box.
        if (state == QLatin1String("paused"))
            QTest::keyClick(&screen, Qt::Key_P);
        if (state == QLatin1String("lost")) {
            ModalAnswerer answerer;
            screen.core().lose();
            QCOMPARE(answerer.seen(), QStringList{"Drovane|Perdu !"});
            screen.repaint();  // the labels show the loss
        }
        // The run state, pause caption, stone timer and sound switch are taken here and compared
        // after the action.
        const RunState before = screen.core().runState();
        const QString caption = pauseCaption(before);
        const bool launching = screen.timer(GameTimer::Stone)->isActive();
        const bool soundWasOn = SoundSwitch::instance().isOn();
        // ended_ is reset for each data row, since the test object and its member outlive the
        // rows.
        ended_ = false;
        Navigator::instance().setEndProgram([this] { ended_ = true; });

        // A fresh answerer is used, so seen() holds only the boxes the action opens.
        ModalAnswerer answerer;
        // The tick is restarted so the check after the action shows whether the action itself
        // stopped it.
        if (state != QLatin1String("paused"))
            tick->start();  // no tick can come before the action: the event loop does not run
        // Label rows click the label; the other rows press M, or Control with S or Q, chosen by
        // the action's last letter.
        if (action.startsWith(QLatin1String("Label")))
            clickLabel(screen, action.toLatin1().constData());
        else if (action == QLatin1String("M"))
            QTest::keyClick(&screen, Qt::Key_M);
        else
            QTest::keyClick(&screen, action.endsWith('S') ? Qt::Key_S : Qt::Key_Q, Qt::ControlModifier);
        const bool submitted = !seen.isEmpty();
        // Only a submit stops the tick; every other action leaves it as the state had it, which is
        // off only when paused.
        QCOMPARE(tick->isActive(), state != QLatin1String("paused") && !submitted);
        tick->stop();

        QCOMPARE(answerer.seen(), seen);
        QCOMPARE(ended_, ended);
        // The sound switch is shared across rows, so the check is against its earlier value: it
        // must flip on the M rows and stay as it was otherwise.
        QCOMPARE(SoundSwitch::instance().isOn(), soundWasOn != soundSwitched);
        // The action must leave the run's state, its pause caption and the stone timer as they
        // were, a loss included.
        QCOMPARE(screen.core().runState(), before);
        QCOMPARE(screen.label("pause")->caption(), caption);  // a run going on still reads "Pause"
        QCOMPARE(screen.timer(GameTimer::Stone)->isActive(), launching);
        // The hook is set back to a no-op, so no later end-program call writes ended_.
        Navigator::instance().setEndProgram([] {});
    }

    // Another program taking the focus, or the window going down to the taskbar, pauses a
    // run that is going, as P does; coming back resumes nothing. A paused or lost run stays so.
    void leavingTheWindowPausesTheRun_data()
    {
        QTest::addColumn<QString>("state");  // running, paused or lost
        QTest::addColumn<bool>("minimise");  // else another program takes the focus
        QTest::addColumn<QString>("caption");
        // Running and paused runs both end up reading "Reprendre"; a lost run keeps "Rejouer".
        for (const bool minimise : {false, true}) {
            const char* how = minimise ? "minimised" : "focus lost";
            QTest::addRow("running, %s", how) << "running" << minimise << "Reprendre";
            QTest::addRow("paused, %s", how) << "paused" << minimise << "Reprendre";
            QTest::addRow("lost, %s", how) << "lost" << minimise << "Rejouer";
        }
    }
    void leavingTheWindowPausesTheRun()
    {
        QFETCH(QString, state);
        QFETCH(bool, minimise);
        QFETCH(QString, caption);
        GameState gameState;
        ScriptedRandom random;
        random.scriptRepeated(0.0f, 87 + 3 * 400);  // a straight corridor, whatever ticks come
        GameScreen screen(gameMode(5), gameState, random);
        screen.show();
        // The window must be active first, so that minimising it or clearing the active window is
        // a real change.
        screen.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&screen));
        if (state == QLatin1String("paused"))
            QTest::keyClick(&screen, Qt::Key_P);
        if (state == QLatin1String("lost")) {
            ModalAnswerer answerer;
            screen.core().playfield().shipLeft = 100;
            screen.core().tick();
            QCOMPARE(answerer.seen(), QStringList{"Drovane|Perdu !"});
            // The "Perdu !" box took the activation, so the screen is activated again before
            // leaving it.
            screen.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&screen));
        }
        const RunState before = screen.core().runState();

        if (minimise)
            screen.showMinimized();
        else
            QApplication::setActiveWindow(nullptr);
        // QTRY is used because the pause follows a window-system event, which arrives through the
        // event loop.
        QTRY_COMPARE(screen.label("pause")->caption(), caption);
        const bool running = before == RunState::Running;
        QCOMPARE(screen.core().runState(), running ? RunState::Paused : before);
        // Every timer must be off afterwards, the launch timers of a run that was running
        // included.
        for (const GameTimer timer : {GameTimer::Tick, GameTimer::Stone, GameTimer::Bonus, GameTimer::Pellet})
            QVERIFY(!screen.timer(timer)->isActive());

        // Back in the window: still paused until the player says so.
        screen.showNormal();
        screen.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&screen));
        QCOMPARE(screen.label("pause")->caption(), caption);
        QVERIFY(!screen.timer(GameTimer::Tick)->isActive());
    }

    // The painted labels for assistive technology: buttons that press as a click, the score.
    void labelsAsAssistiveTechnologySeesThem_data()
    {
        QTest::addColumn<QString>("label");
        QTest::addColumn<QAccessible::Role>("role");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("nameAfter");  // after a press, or a tick for the score
        // Valider and Quitter keep their names after a press, while the pause button's name
        // follows its caption. The score's name is its shown value: 0 before and 1 after one tick.
        QTest::newRow("Valider") << "Label3" << QAccessible::Button << "Valider" << QStringLiteral("Valider");
        QTest::newRow("pause") << "pause" << QAccessible::Button << "Pause" << QStringLiteral("Reprendre");
        QTest::newRow("Quitter") << "Label4" << QAccessible::Button << "Quitter" << QStringLiteral("Quitter");
        QTest::newRow("score") << "score" << QAccessible::StaticText << "0" << QStringLiteral("1");
    }
    void labelsAsAssistiveTechnologySeesThem()
    {
        QFETCH(QString, label);
        QFETCH(QAccessible::Role, role);
        QFETCH(QString, name);
        QFETCH(QString, nameAfter);
        // This is called before any accessible interface is queried.
        installAccessibility();
        GameState state;
        ScriptedRandom random;
        // These are enough draws to build the screen and run one hand tick.
        random.scriptRepeated(0.0f, drawsPerBuild + drawsPerTick);
        GameScreen screen(gameMode(1), state, random);
        screen.show();
        QVERIFY(QTest::qWaitForWindowExposed(&screen));
        screen.timer(GameTimer::Tick)->stop();  // the test ticks by hand
        QAccessibleInterface* window = QAccessible::queryAccessibleInterface(&screen);
        QAccessibleInterface* control = QAccessible::queryAccessibleInterface(screen.label(label));
        // The parent and child links must agree both ways between the window and the label.
        QCOMPARE(window->child(window->indexOfChild(control)), control);
        QCOMPARE(control->parent(), window);
        QCOMPARE(control->role(), role);
        QCOMPARE(control->text(QAccessible::Name), name);
        // Only buttons offer actions; the static score text has none.
        QCOMPARE(control->actionInterface() != nullptr, role == QAccessible::Button);
        if (control->actionInterface()) {
            QSignalSpy clicks(screen.label(label), &ScreenLabel::clicked);
            ModalAnswerer answerer;
            // A no-op end-program hook and an answerer are in place, so pressing Quitter or
            // Valider neither ends the program nor leaves a box open.
            Navigator::instance().setEndProgram([] {});
            control->actionInterface()->doAction(QAccessibleActionInterface::pressAction());
            // QTRY is used because the press may reach the label through the event loop.
            QTRY_COMPARE(clicks.count(), 1);
        } else {
            // One tick takes the score from 0 to 1, and the repaint updates the painted caption
            // that the name is read from.
            screen.core().tick();
            screen.repaint();
        }
        QCOMPARE(control->text(QAccessible::Name), nameAfter);
    }

    void ticksScrollTheCorridorOnTheirOwn()
    {
        GameState state;
        ScriptedRandom random;
        // The real timers tick here, so draws are scripted for up to 200 ticks, and the wait
        // allows two seconds for four points.
        random.scriptRepeated(0.0f, drawsPerBuild + drawsPerTick * 200);
        GameScreen screen(gameMode(1), state, random);
        screen.show();
        QTRY_VERIFY_WITH_TIMEOUT(state.scoreCount >= 4, 2000);
        // The score label must show the count kept in the game state.
        QCOMPARE(screen.label("score")->caption().toInt(), int(state.scoreCount));
    }
};

// This gives main() an isolated home and the exclusion rule of runTestCase.
DROVANE_TEST_MAIN(TestGameScreen)
#include "test_gamescreen.moc"
