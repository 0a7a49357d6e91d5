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
    // Nothing when the painter draws on something else, or at another scale, or while
    // `painterOnly` is set (tests draw a frame both ways to compare them).
    static std::optional<PixelTarget> of(QPainter& painter, int scale);
    static inline bool painterOnly = false;

    // Both take `rect` in logical pixels.
    void fill(const QRect& rect, QRgb colour);
    // What `picture`, in device pixels, with its top-left corner at `at`, shows in `rect`.
    void copy(const QImage& picture, QPoint at, const QRect& rect);
    // The same for a picture with clear pixels (premultiplied), which leave the image as it is.
    void overlay(const QImage& picture, QPoint at, const QRect& rect);

private:
    PixelTarget(QImage& image, int scale, QPoint offset);
    QRect toDevice(const QRect& rect) const;
    // Where `picture` at `at` meets `rect`, in device pixels, and the picture's origin there.
    QRect placed(const QImage& picture, QPoint at, const QRect& rect, QPoint& origin) const;
    QRgb* line(int y) const { return reinterpret_cast<QRgb*>(bits_ + y * bytesPerLine_); }

    uchar* bits_;
    qsizetype bytesPerLine_;
    QRect bounds_;
    int scale_;
    QPoint offset_;  // of the logical origin, in device pixels
};

}  // namespace drovane
