// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>

#include <optional>

class QPainter;

namespace drovane {

// The 32-bit image under a painter that draws a whole number of device pixels to each
// logical pixel, written into straight. A tick redraws many rectangles a few pixels
// across; under such a clip Qt's painter spends far more on each row than on its pixels.
class PixelTarget {
public:
    // Nothing when the painter draws on something else, or at another scale.
    static std::optional<PixelTarget> of(QPainter& painter, int scale);

    // Both take `rect` in logical pixels.
    void fill(const QRect& rect, QRgb colour);
    // What `picture`, in device pixels, with its top-left corner at `at`, shows in `rect`.
    void copy(const QImage& picture, QPoint at, const QRect& rect);

private:
    PixelTarget(QImage& image, int scale, QPoint offset);
    QRect toDevice(const QRect& rect) const;
    QRgb* line(int y) const { return reinterpret_cast<QRgb*>(bits_ + y * bytesPerLine_); }

    uchar* bits_;
    qsizetype bytesPerLine_;
    QRect bounds_;
    int scale_;
    QPoint offset_;  // of the logical origin, in device pixels
};

}  // namespace drovane
