// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/boxtitle.h"

#include <QFontMetrics>
#include <QGridLayout>
#include <QMessageBox>
#include <QSpacerItem>

namespace drovane {

void leaveRoomForTitle(QMessageBox& box)
{
    // Title bars letter about a quarter larger than the boxes, in bold; the close box and the
    // margins take about four lines' height.
    QFont font = box.font();
    font.setBold(true);
    font.setPointSizeF(font.pointSizeF() * 1.25);
    const QFontMetrics metrics(font);
    const int room = metrics.horizontalAdvance(box.windowTitle()) + 4 * metrics.height();
    // A message box fixes its own size from its layout's, so the room goes into the layout.
    if (auto* grid = qobject_cast<QGridLayout*>(box.layout()))
        grid->addItem(new QSpacerItem(room, 0), grid->rowCount(), 0, 1, grid->columnCount());
}

}  // namespace drovane
