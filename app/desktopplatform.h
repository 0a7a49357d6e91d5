// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

namespace drovane {

// Call in main(), before the QApplication is made. In a GNOME session on Wayland the game
// goes through XWayland, unless QT_QPA_PLATFORM says otherwise: there GNOME draws the title
// bar of its own kind (close box only) and centres each box over its game window, which it
// does for no Wayland window of Qt 6.4. Without XWayland it still starts on Wayland.
void preferXWaylandUnderGnome();

}  // namespace drovane
