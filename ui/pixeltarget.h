// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <QImage>
#include <QPoint>
#include <QRect>

#include <algorithm>
#include <functional>
#include <optional>

class QColor;
class QPaintDevice;
class QPainter;

namespace drovane {

// A picture of `size` device pixels on `background`, drawn by `draw` in logical pixels of
// `scale` device pixels each, then kept at ratio 1 to be copied device pixel for device pixel.
QImage drawnPicture(QSize size, QImage::Format format, int scale, const QColor& background,
                    const std::function<void(QPainter&)>& draw);

// The 32-bit image under a painter that draws a whole number of device pixels to each
// logical pixel, written into straight. A tick redraws many rectangles a few pixels
// across; under such a clip Qt's painter spends far more on each row than on its pixels.
class PixelTarget {
public:
    // Nothing when the painter draws on something else, or at another scale, or while
    // `painterOnly` is set (tests draw a frame both ways to compare them).
    static std::optional<PixelTarget> of(QPainter& painter, int scale);
    // `device` as a painter that draws from its top-left corner would draw on it.
    static std::optional<PixelTarget> of(QPaintDevice& device, int scale);
    static inline bool painterOnly = false;

    QImage::Format format() const { return format_; }

    // Both take `rect` in logical pixels. A tick fills thousands of small rectangles, most
    // of them empty: inline, and without QRect's out-of-line intersection.
    void fill(const QRect& rect, QRgb colour)
    {
        const int left = std::max(rect.x() * scale_ + offset_.x(), 0);
        const int right = std::min((rect.x() + rect.width()) * scale_ + offset_.x(), bounds_.width());
        const int top = std::max(rect.y() * scale_ + offset_.y(), 0);
        const int bottom = std::min((rect.y() + rect.height()) * scale_ + offset_.y(), bounds_.height());
        if (left >= right)
            return;
        for (int y = top; y < bottom; ++y)
            std::fill(line(y) + left, line(y) + right, colour);
    }
    // What `picture`, in device pixels, with its top-left corner at `at`, shows in `rect`.
    void copy(const QImage& picture, QPoint at, const QRect& rect);
    // The same for a picture with clear pixels (premultiplied), which leave the image as it is.
    void overlay(const QImage& picture, QPoint at, const QRect& rect);

private:
    // `offset` in device pixels.
    static std::optional<PixelTarget> ofImage(QPaintDevice* device, int scale, QPoint offset);
    PixelTarget(QImage& image, int scale, QPoint offset);
    QRect toDevice(const QRect& rect) const;
    // Where `picture` at `at` meets `rect`, in device pixels, and the picture's origin there.
    QRect placed(const QImage& picture, QPoint at, const QRect& rect, QPoint& origin) const;
    QRgb* line(int y) const { return reinterpret_cast<QRgb*>(bits_ + y * bytesPerLine_); }

    uchar* bits_;
    qsizetype bytesPerLine_;
    QRect bounds_;
    QImage::Format format_;
    int scale_;
    QPoint offset_;  // of the logical origin, in device pixels
};

}  // namespace drovane
