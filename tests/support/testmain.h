// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

// What every test case shares: its main(), a home of its own, quiet platform output.

#include <QApplication>
#include <QString>
#include <QTemporaryDir>
#include <QTest>

namespace drovane::test {

// Points HOME and the XDG folders at a folder of the test's own, before the
// application starts, so nothing can touch the user's real files.
void isolateHome(const QString& folder);
// Test mode for QStandardPaths.
void prepareEnvironment();
// Test data of one int column "mode": a row for each mode, named after its game screen.
void addRowPerMode();
// Hides the offscreen platform's "propagateSizeHints" chatter. Call it from
// initTestCase(), after QtTest has installed its own message handler.
void quietPlatformNoise();
// The command line for QTest::qExec: as given, or, when it names no test function and
// DROVANE_TEST_EXCLUDE lists some (CTest runs those under a label of their own), every
// test function but those.
QStringList testArguments(const QObject& testCase, int argc, char** argv);

}  // namespace drovane::test

// main() for a widget-capable QtTest case that never touches real user files.
#define DROVANE_TEST_MAIN(TestObject)                                           \
    int main(int argc, char** argv)                                             \
    {                                                                           \
        QTemporaryDir home;                                                     \
        drovane::test::isolateHome(home.path());                                \
        QApplication app(argc, argv);                                           \
        drovane::test::prepareEnvironment();                                    \
        TestObject tc;                                                          \
        QTEST_SET_MAIN_SOURCE_PATH                                              \
        return QTest::qExec(&tc, drovane::test::testArguments(tc, argc, argv)); \
    }
