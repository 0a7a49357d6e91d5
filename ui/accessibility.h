// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

class QObject;

namespace drovane {

// Lets screen readers and other assistive technology see what Qt cannot see by itself:
// the labels the game screen paints (its buttons with a press action, its score) and the
// menu's option group. Installed once, before the first window opens.
void installAccessibility();

// Tells assistive technology that a painted label now reads differently.
void announceCaptionChange(QObject* label);

}  // namespace drovane
