// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QMessageBox;

namespace drovane {

// Widens a message box whose text is short (« Perdu ! ») so that the desktop's title bar,
// which draws the title in its own larger bold letters beside a close box, shows it whole.
void leaveRoomForTitle(QMessageBox& box);

}  // namespace drovane
