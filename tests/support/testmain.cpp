// SPDX-License-Identifier: GPL-3.0-or-later
#include "support/testmain.h"

#include "rules/gamemode.h"

#include <QMetaMethod>
#include <QStandardPaths>

namespace drovane::test {
namespace {

// Whatever handler was installed before filterNoise, usually QtTest's own; it still gets every
// message that is not dropped.
QtMessageHandler previousHandler = nullptr;

void filterNoise(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // The offscreen platform says so for every window it cannot size or raise.
    if (message.contains(QLatin1String("propagateSizeHints")) || message.contains(QLatin1String("support raise()")))
        return;
    // This stays null until quietPlatformNoise has run, hence the check.
    if (previousHandler)
        previousHandler(type, context, message);
}

}  // namespace

void isolateHome(const QString& folder)
{
    const QByteArray path = folder.toLocal8Bit();
    // Each XDG folder sits inside the given one, so Qt's standard paths all land there; for
    // example "/tmp/h" gives XDG_DATA_HOME "/tmp/h/share".
    qputenv("HOME", path);
    qputenv("XDG_DATA_HOME", path + "/share");
    qputenv("XDG_CONFIG_HOME", path + "/config");
    qputenv("XDG_CACHE_HOME", path + "/cache");
}

void prepareEnvironment()
{
    QStandardPaths::setTestModeEnabled(true);
}

void addRowPerMode()
{
    QTest::addColumn<int>("mode");
    for (const GameMode& mode : allGameModes())
        QTest::newRow(mode.gameScreen.data()) << mode.index;
}

void quietPlatformNoise()
{
    previousHandler = qInstallMessageHandler(filterNoise);
}

}  // namespace drovane::test

int runTestCase(QObject& testCase, int argc)
{
    QStringList arguments = QCoreApplication::arguments();
    const QStringList excluded = qEnvironmentVariable("DROVANE_TEST_EXCLUDE").split(u' ', Qt::SkipEmptyParts);
    const QMetaObject& meta = *testCase.metaObject();
    // This runs only with no command-line arguments and a non-empty DROVANE_TEST_EXCLUDE. Each
    // private slot the test class itself declares is then named explicitly, except *_data slots,
    // the excluded names and QtTest's init and cleanup hooks. For example, "a b" runs every other
    // test function but a and b. Otherwise QtTest gets the arguments unchanged.
    for (int i = meta.methodOffset(); i < meta.methodCount() && argc == 1 && !excluded.isEmpty(); ++i) {
        const QString name = QString::fromLatin1(meta.method(i).name());
        if (meta.method(i).access() == QMetaMethod::Private && !name.endsWith(u"_data") && !excluded.contains(name)
            && !QStringList{"init", "cleanup", "initTestCase", "cleanupTestCase"}.contains(name))
            arguments << name;
    }
    return QTest::qExec(&testCase, arguments);
}
