// SPDX-License-Identifier: GPL-3.0-or-later
// Which windows the menu opens and closes, and when the program ends.
#include "rules/gamemode.h"
#include "support/testmain.h"
#include "ui/menuwindow.h"
#include "ui/navigator.h"
#include "ui/windowfactory.h"

#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QtGui/private/qguiapplication_p.h>
#include <qpa/qplatformtheme.h>

using namespace drovane;

namespace {

// The platform's theme with GNOME's rule: Enter, like Space, presses a focused button.
struct GnomeKeysTheme : QPlatformTheme {
    QVariant themeHint(ThemeHint hint) const override
    {
        const QList<Qt::Key> keys{Qt::Key_Space, Qt::Key_Return, Qt::Key_Enter, Qt::Key_Select};
        // Only ButtonPressKeys gets the list above; every other hint is answered by the theme
        // captured in usual.
        return hint == ButtonPressKeys ? QVariant::fromValue(keys) : usual->themeHint(hint);
    }
    // Because gnomeKeys is a function-local static, this is read on the first call of
    // useKeysOfGnome, which init() makes with false before any swap, so it holds the platform's
    // own theme that false restores.
    QPlatformTheme* usual = QGuiApplicationPrivate::platform_theme;
};

void useKeysOfGnome(bool gnome)
{
    static GnomeKeysTheme gnomeKeys;
    // Swapping the application's private theme pointer changes which keys press a focused button
    // for every widget at once, so init() switches back with false before each test and a GNOME
    // row cannot carry into the next one.
    QGuiApplicationPrivate::platform_theme = gnome ? &gnomeKeys : gnomeKeys.usual;
}

Navigator& nav()
{
    // Every helper goes through the one Navigator, which initTestCase configures once and init and
    // cleanup reset around each test.
    return Navigator::instance();
}

QWidget* menu()
{
    // A null result means the menu is not open, which several tests use to check that a window
    // went away.
    return nav().find(QStringLiteral("menu"));
}

// Clicks a button of the menu; false when there is no menu or no such button.
bool click(const char* button)
{
    QWidget* window = menu();
    // The button is found by object name, such as "Command1" or "Command2", among all descendants
    // of the menu window.
    auto* widget = window ? window->findChild<QAbstractButton*>(QString::fromLatin1(button)) : nullptr;
    if (!widget)
        return false;
    // The click is delivered synchronously, so the window it opens can be looked up as soon as
    // this returns.
    QTest::mouseClick(widget, Qt::LeftButton);
    return true;
}

// Presses keys, named as in "Tab Down Enter", on whatever has the focus; "GNOME" takes its rules.
void press(const QString& keys)
{
    // Only these words are understood, and "Enter" is sent as the Return key.
    const QHash<QString, QPair<Qt::Key, Qt::KeyboardModifiers>> named{
        {"Tab", {Qt::Key_Tab, Qt::NoModifier}},      {"Shift+Tab", {Qt::Key_Tab, Qt::ShiftModifier}},
        {"Up", {Qt::Key_Up, Qt::NoModifier}},        {"Down", {Qt::Key_Down, Qt::NoModifier}},
        {"Left", {Qt::Key_Left, Qt::NoModifier}},    {"Right", {Qt::Key_Right, Qt::NoModifier}},
        {"Enter", {Qt::Key_Return, Qt::NoModifier}}, {"Ctrl+Q", {Qt::Key_Q, Qt::ControlModifier}},
    };
    for (const QString& key : keys.split(QLatin1Char(' '), Qt::SkipEmptyParts)) {
        if (key == QLatin1String("GNOME")) {
            useKeysOfGnome(true);
            continue;
        }
        const auto [code, modifiers] = named.value(key);
        // Each key goes to whatever has the focus at that moment, so a Tab changes where the
        // following keys land.
        QTest::keyClick(QApplication::focusWidget(), code, modifiers);
    }
}

// Runs a scenario inside the application's own event loop, so that the program's
// end on its last window is real. Returns whether every step ran before the end.
bool runInEventLoop(const QList<std::function<void()>>& steps)
{
    // Every timer below is parented to pending, so timers still waiting when exec returns are
    // destroyed here and cannot fire into a later test.
    QObject pending;  // steps that never ran are dropped with it
    int done = 0;
    for (int i = 0; i < steps.size(); ++i) {
        // Steps fire 50 ms apart, at 50, 100 and 150 ms for three steps; the lambdas capture done
        // and steps by reference, which holds only because exec returns before this function does.
        QTimer::singleShot(50 * (i + 1), &pending, [&, i] {
            steps[i]();
            // A failing QVERIFY inside a step returns from that lambda, so done is not incremented
            // for that step.
            ++done;
            if (QTest::currentTestFailed())  // a failed check ends the scenario
                QCoreApplication::exit(1);
        });
    }
    // Ten intervals after the last step, 600 ms for two steps, the loop is ended with status 1 if
    // nothing ended it before.
    QTimer::singleShot(50 * (steps.size() + 10), &pending, [] { QCoreApplication::exit(1); });
    // exec returns on any exit call, including the application quitting by itself when its last
    // window closes.
    QApplication::exec();
    // A scenario cut short by the program's end leaves done below steps.size(), so the tests use
    // false to show that the end happened.
    return done == steps.size() && !QTest::currentTestFailed();
}

}  // namespace

class TestNavigation : public QObject {
    Q_OBJECT
private slots:
    void initTestCase()
    {
        test::quietPlatformNoise();
        // The navigator builds each window by name through createWindow.
        nav().setFactory(createWindow);
        // Ending the program is replaced by counting, so Ctrl+Q and Fin can be checked without
        // leaving the test process.
        nav().setEndProgram([this] { ++programEnds_; });
    }
    void init()
    {
        // Each test starts from a reset navigator with the default key rules and the menu shown.
        nav().reset();
        useKeysOfGnome(false);
        programEnds_ = 0;
        nav().show(QStringLiteral("menu"));
    }
    void cleanup() { nav().reset(); }

    void menuStartsOnNormal()
    {
        // qobject_cast gives null if the "menu" window is not a MenuWindow, which the QVERIFY
        // catches before any dereference.
        auto* menuWindow = qobject_cast<MenuWindow*>(menu());
        QVERIFY(menuWindow);
        QVERIFY(menuWindow->findChild<QRadioButton*>("Option2")->isChecked());
        QCOMPARE(menuWindow->selectedMode()->index, 2);
        // Clicking Option5 must uncheck Option2, so the options are exclusive and selectedMode
        // follows the checked one.
        menuWindow->findChild<QRadioButton*>("Option5")->click();
        QVERIFY(!menuWindow->findChild<QRadioButton*>("Option2")->isChecked());
        QCOMPARE(menuWindow->selectedMode()->index, 5);
    }

    void menuLayoutTabOrderAndFocus()
    {
        QWidget* window = menu();
        QCOMPARE(window->size(), QSize(377, 308));
        QCOMPARE(window->windowTitle(), QStringLiteral("menu"));
        QVERIFY(window->windowFlags() & Qt::WindowCloseButtonHint);
        QVERIFY(!(window->windowFlags() & (Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint)));
        // Equal minimum and maximum sizes mean the window cannot be resized.
        QCOMPARE(window->minimumSize(), window->maximumSize());
        // The focus checks need the window to be active first, or focusWidget may be null.
        QVERIFY(QTest::qWaitForWindowActive(window));
        QCOMPARE(QApplication::focusWidget()->objectName(), QStringLiteral("Command1"));
        QStringList order;
        auto* widget = window->findChild<QWidget*>(QStringLiteral("Command1"));
        // Seven steps along the focus chain from Command1 give the tab order of both buttons and
        // all five options.
        for (int i = 0; i < 7; ++i, widget = widget->nextInFocusChain())
            order.append(widget->objectName());
        QCOMPARE(order, (QStringList{"Command1", "Command2", "Option1", "Option2", "Option3", "Option4", "Option5"}));
        QCOMPARE(window->findChild<QWidget*>(QStringLiteral("Command2"))->geometry(), QRect(208, 248, 81, 41));
    }

    void scoresOpenBesideTheMenuOncePerMode()
    {
        // With the default mode selected, "Afficher les scores" opens "sco" and the menu stays
        // open beside it.
        QVERIFY(click("Command2"));
        QWidget* board = nav().find(QStringLiteral("sco"));
        QVERIFY(board);
        QVERIFY(menu());
        QVERIFY(click("Command2"));
        QCOMPARE(nav().find(QStringLiteral("sco")), board);  // brought to the front, not loaded again
        // The board is one top-level widget, not a second copy.
        QCOMPARE(qApp->topLevelWidgets().count(board), 1);

        // Another mode opens its own board under another name while the first board stays open.
        menu()->findChild<QRadioButton*>("Option4")->click();
        QVERIFY(click("Command2"));
        QVERIFY(nav().find(QStringLiteral("score2")));
        QVERIFY(nav().find(QStringLiteral("sco")));
    }

    void playClosesTheMenuAndEveryBoard_data()
    {
        QTest::addColumn<QString>("option");
        QTest::addColumn<QString>("screen");
        // The default row clicks no option, so the mode checked at start is played.
        QTest::newRow("default") << QString() << "space";
        QTest::newRow("Débutant") << "Option1"
                                  << "space0";
        QTest::newRow("Expert") << "Option4"
                                << "space2";
    }
    void playClosesTheMenuAndEveryBoard()
    {
        QFETCH(QString, option);
        QFETCH(QString, screen);
        // Three boards are opened first, so "Jouer" has boards to close besides the menu.
        for (const char* mode : {"Option1", "Option3", "Option2"}) {
            menu()->findChild<QRadioButton*>(mode)->click();
            QVERIFY(click("Command2"));
        }
        if (!option.isEmpty())
            menu()->findChild<QRadioButton*>(option)->click();
        QVERIFY(click("Command1"));
        QWidget* game = nav().find(screen);
        QVERIFY(game);
        QVERIFY(game->isVisible());
        // These are the menu and the names of boards the loop above opened; none may remain after
        // play starts.
        for (const char* name : {"menu", "sco", "score0", "score3"})
            QVERIFY2(!nav().find(QString::fromLatin1(name)), name);
    }

    void closingAnUnopenedWindowDoesNotLoadIt()
    {
        // Closing a window that was never shown must not create it as a side effect.
        nav().close(QStringLiteral("score4"));
        QVERIFY(!nav().find(QStringLiteral("score4")));
        nav().closeMenuAndBoards();
        QVERIFY(!menu());
        // After closeMenuAndBoards no top-level window may still be visible.
        for (QWidget* window : QApplication::topLevelWidgets())
            QVERIFY2(!window->isVisible(), qPrintable(window->objectName()));
    }

    void closedWindowLoadsAnewWhenShownAgain()
    {
        QVERIFY(click("Command2"));
        // A QPointer clears itself when the widget is deleted, which shows whether closing
        // unloaded the board.
        QPointer<QWidget> first = nav().find(QStringLiteral("sco"));
        first->close();
        QVERIFY(!nav().find(QStringLiteral("sco")));
        QWidget* second = nav().show(QStringLiteral("sco"));
        QVERIFY(second);
        // QTRY_VERIFY keeps events flowing until the pointer clears, since the deletion need not
        // happen inside close itself.
        QTRY_VERIFY(!first);  // the closed one was unloaded
    }

    void theProgramOutlivesTheMenuWhileAnotherWindowIsOpen()
    {
        // "Jouer" closes the menu, the only window, before the game screen shows.
        QVERIFY(
            runInEventLoop({[] { QVERIFY(click("Command1")); }, [] { QVERIFY(nav().find(QStringLiteral("space"))); }}));
        // The first scenario closed the menu, so the second starts again from a reset navigator
        // with the menu shown.
        nav().reset();
        nav().show(QStringLiteral("menu"));
        // A menu closed beside a board leaves the program running; the board's close ends it.
        bool ended = false;
        // False is expected: closing the last board ends the program, so the fifth step must never
        // run.
        QVERIFY(!runInEventLoop({[] { QVERIFY(click("Command2")); }, [] { menu()->close(); },
                                 [] { QVERIFY(nav().find(QStringLiteral("sco"))); },
                                 [&] {
                                     // Set before the close, since that close ends the event loop.
                                     ended = true;
                                     nav().find(QStringLiteral("sco"))->close();
                                 },
                                 [] { QFAIL("still running after the last window closed"); }}));
        QVERIFY(ended);
    }

    // Escape does what the board's close box does: with the menu open it closes the board
    // alone; on the last window it ends the program. The menu never comes back.
    void escapeClosesTheBoardAsItsCloseBox_data()
    {
        QTest::addColumn<bool>("menuOpen");
        QTest::newRow("beside the menu") << true;
        QTest::newRow("last window") << false;
    }
    void escapeClosesTheBoardAsItsCloseBox()
    {
        QFETCH(bool, menuOpen);
        bool pressed = false;
        const bool ranAll = runInEventLoop({[] { QVERIFY(click("Command2")); },
                                            [&] {
                                                // Without the menu, the board is the last window
                                                // when Escape is pressed.
                                                if (!menuOpen)
                                                    menu()->close();
                                            },
                                            [&] {
                                                pressed = true;
                                                QTest::keyClick(nav().find(QStringLiteral("sco")), Qt::Key_Escape);
                                            },
                                            [] { QVERIFY(!nav().find(QStringLiteral("sco"))); }});
        QVERIFY(pressed);
        // On the last window Escape ends the program before the fourth step runs, so all steps run
        // only when the menu is open.
        QCOMPARE(ranAll, menuOpen);
        // Either way Escape never reopens the menu.
        QCOMPARE(menu() != nullptr, menuOpen);
        QVERIFY(!nav().find(QStringLiteral("sco")));
    }

    // The options are one stop of the tab order, entered on the selected one; the arrows
    // move the focus and the selection together and never leave the options; Enter plays
    // the selected mode, or shows the scores on a focused "Afficher les scores".
    void optionsByKeyboard_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("focused");
        QTest::addColumn<int>("selected");
        QTest::addColumn<QString>("enterShows");
        // From Command1, Tab goes to Command2 and the second Tab enters the options on the
        // selected Option2.
        QTest::newRow("Tab, Tab") << "Tab Tab"
                                  << "Option2" << 2 << "space";
        QTest::newRow("Shift+Tab") << "Shift+Tab"
                                   << "Option2" << 2 << "space";
        QTest::newRow("Down") << "Tab Tab Down"
                              << "Option3" << 3 << "space3";
        // Up from Option2 reaches Option1, and the further Left and Up stay there.
        QTest::newRow("Up past the first") << "Tab Tab Up Left Up"
                                           << "Option1" << 1 << "space0";
        QTest::newRow("Down past the last") << "Tab Tab Down Right Down Down Down"
                                            << "Option5" << 5 << "space4";
        QTest::newRow("Tab leaves them") << "Tab Tab Down Tab"
                                         << "Command1" << 3 << "space3";
        QTest::newRow("back in on the selected") << "Tab Tab Down Tab Shift+Tab"
                                                 << "Option3" << 3 << "space3";
        // Up selects Option1, Shift+Tab leaves for Command2, and Enter there opens the board of
        // the selected mode.
        QTest::newRow("Afficher les scores") << "Tab Tab Up Shift+Tab"
                                             << "Command2" << 1 << "score0";
        QTest::newRow("Down from Jouer") << "Down Down"
                                         << "Option2" << 2 << "space";
        // With GNOME's rule Enter presses a focused button, yet on an option it still plays the
        // selected mode.
        QTest::newRow("GNOME, on an option") << "GNOME Tab Tab Down"
                                             << "Option3" << 3 << "space3";
    }
    void optionsByKeyboard()
    {
        QFETCH(QString, keys);
        QFETCH(QString, focused);
        QFETCH(int, selected);
        QFETCH(QString, enterShows);
        auto* menuWindow = qobject_cast<MenuWindow*>(menu());
        QVERIFY(QTest::qWaitForWindowActive(menuWindow));
        press(keys);
        QCOMPARE(QApplication::focusWidget()->objectName(), focused);
        QCOMPARE(menuWindow->selectedMode()->index, selected);
        // Enter goes to the final focus, so enterShows tells whether it played or showed the
        // scores.
        press(QStringLiteral("Enter"));
        QVERIFY(nav().find(enterShows));
    }

    void ctrlQEndsTheProgram_data()
    {
        QTest::addColumn<QString>("keys");
        QTest::addColumn<QString>("window");
        // An empty key list leaves Ctrl+Q on the window's first focus.
        QTest::newRow("menu") << ""
                              << "menu";
        QTest::newRow("menu, on an option") << "Tab Tab"
                                            << "menu";
        QTest::newRow("board, on the table") << "Tab"
                                             << "sco";
        QTest::newRow("board, on Fin") << ""
                                       << "sco";
    }
    void ctrlQEndsTheProgram()
    {
        QFETCH(QString, keys);
        QFETCH(QString, window);
        // show returns the window, which must be active before keys reach it.
        QWidget* shown = nav().show(window);
        QVERIFY(QTest::qWaitForWindowActive(shown));
        press(keys);
        // None of the keys before Ctrl+Q may end the program.
        QCOMPARE(programEnds_, 0);
        press(QStringLiteral("Ctrl+Q"));
        QCOMPARE(programEnds_, 1);
    }

    void finEndsTheProgram()
    {
        QVERIFY(click("Command2"));
        auto* fin = nav().find(QStringLiteral("sco"))->findChild<QPushButton*>(QStringLiteral("cmd_fin"));
        QVERIFY(fin);
        QTest::mouseClick(fin, Qt::LeftButton);
        // The count rises instead of the process ending, because of the callback set in
        // initTestCase.
        QCOMPARE(programEnds_, 1);
    }

private:
    // Counts calls of the end-program callback; init sets it to zero before each test.
    int programEnds_ = 0;
};

DROVANE_TEST_MAIN(TestNavigation)
#include "test_navigation.moc"
