// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/pixeltarget.h"

#include <QPaintEngine>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <cstring>

namespace drovane {

// The image is filled with the background first. While drawing, the pixel ratio `scale` makes the
// painter work in logical pixels: a 40×20 picture at scale 2 gives `draw` a 20×10 canvas. The
// ratio goes back to 1, so later copies treat the picture one device pixel to one.
QImage drawnPicture(QSize size, QImage::Format format, int scale, const QColor& background,
                    const std::function<void(QPainter&)>& draw)
{
    QImage picture(size, format);
    picture.fill(background);
    picture.setDevicePixelRatio(scale);
    QPainter painter(&picture);
    draw(painter);
    painter.end();
    picture.setDevicePixelRatio(1);
    return picture;
}

std::optional<PixelTarget> PixelTarget::of(QPainter& painter, int scale)
{
    const QTransform transform = painter.deviceTransform();
    // Only a plain scale equal to `scale` on both axes is accepted, with a whole-number shift; a
    // rotation or shear exceeds TxScale and is refused. A transform of scale 2 shifted by (10, 4)
    // gives an offset of (10, 4) device pixels.
    if (transform.type() > QTransform::TxScale || transform.m11() != scale || transform.m22() != scale
        || transform.dx() != std::trunc(transform.dx()) || transform.dy() != std::trunc(transform.dy()))
        return std::nullopt;
    return ofImage(painter.paintEngine() ? painter.paintEngine()->paintDevice() : nullptr, scale,
                   QPoint(int(transform.dx()), int(transform.dy())));
}

std::optional<PixelTarget> PixelTarget::of(QPaintDevice& device, int scale)
{
    // A painter scales by the device's pixel ratio.
    if (device.devicePixelRatioF() != scale)
        return std::nullopt;
    return ofImage(&device, scale, QPoint());
}

std::optional<PixelTarget> PixelTarget::ofImage(QPaintDevice* device, int scale, QPoint offset)
{
    // Setting painterOnly refuses every target. Only a QImage device qualifies.
    if (painterOnly || !device || device->devType() != QInternal::Image)
        return std::nullopt;
    auto& image = *static_cast<QImage*>(device);
    // An opaque colour has the same bits in both.
    if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32_Premultiplied)
        return std::nullopt;
    // Only these two 32-bit formats get through, and pixels are written into them as whole QRgb
    // words.
    return PixelTarget(image, scale, offset);
}

// The image's pixel pointer and row stride are held here, so the image must outlive the target and
// keep its size.
PixelTarget::PixelTarget(QImage& image, int scale, QPoint offset)
    : bits_(image.bits()),
      bytesPerLine_(image.bytesPerLine()),
      bounds_(image.rect()),
      format_(image.format()),
      scale_(scale),
      offset_(offset)
{
}

QRect PixelTarget::toDevice(const QRect& rect) const
{
    // Converts from logical to device pixels and clips to the image. At scale 2 with offset (10,
    // 0), the rectangle (3, 4, 5, 2) becomes (16, 8, 10, 4).
    return QRect(rect.topLeft() * scale_ + offset_, rect.size() * scale_) & bounds_;
}

QRect PixelTarget::placed(const QImage& picture, QPoint at, const QRect& rect, QPoint& origin) const
{
    origin = at * scale_ + offset_;
    // The result is also cut to the picture's own area at `origin`, so no copy reads outside the
    // picture.
    return toDevice(rect) & picture.rect().translated(origin);
}

void PixelTarget::copy(const QImage& picture, QPoint at, const QRect& rect)
{
    QPoint origin;
    const QRect target = placed(picture, at, rect, origin);
    // Each row holds four bytes per pixel. An empty target has top past bottom, so no row is
    // copied.
    const auto bytes = static_cast<std::size_t>(target.width()) * sizeof(QRgb);
    for (int y = target.top(); y <= target.bottom(); ++y) {
        const auto* from = reinterpret_cast<const QRgb*>(picture.constScanLine(y - origin.y()));
        std::memcpy(line(y) + target.left(), from + (target.left() - origin.x()), bytes);
    }
}

void PixelTarget::overlay(const QImage& picture, QPoint at, const QRect& rect)
{
    QPoint origin;
    const QRect target = placed(picture, at, rect, origin);
    for (int y = target.top(); y <= target.bottom(); ++y) {
        // The row pointer is shifted by -origin.x, so from[x] takes device x directly.
        const auto* from = reinterpret_cast<const QRgb*>(picture.constScanLine(y - origin.y())) - origin.x();
        QRgb* to = line(y);
        for (int x = target.left(); x <= target.right(); ++x) {
            // Clear pixels are skipped. Any other pixel replaces the target's pixel outright, with
            // no blending.
            if (qAlpha(from[x]) != 0)
                to[x] = from[x];
        }
    }
}

}  // namespace drovane
