// SPDX-License-Identifier: GPL-3.0-or-later
#include "app/desktopplatform.h"

#include <QByteArray>
#include <QList>

namespace drovane {

void preferXWaylandUnderGnome()
{
    if (qEnvironmentVariableIsSet("QT_QPA_PLATFORM") || qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY")
        || qEnvironmentVariableIsEmpty("DISPLAY"))
        return;
    // "GNOME", or a list such as "ubuntu:GNOME".
    if (!qgetenv("XDG_CURRENT_DESKTOP").split(':').contains("GNOME"))
        return;
    qputenv("QT_QPA_PLATFORM", "xcb;wayland");
}

}  // namespace drovane
