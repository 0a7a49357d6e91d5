// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/screenlabel.h"

#include "ui/accessibility.h"
#include "ui/digitglyphs.h"
#include "ui/digittiles.h"
#include "ui/pixeltarget.h"

#include <QPaintEngine>
#include <QPainter>
#include <QRegion>

namespace drovane {

ScreenLabel::ScreenLabel(const QString& name, const QString& caption, const Look& look, QObject* parent)
    : QObject(parent),
      caption_(caption),
      look_(look)
{
    setObjectName(name);
}

ScreenLabel::~ScreenLabel() = default;

// An unchanged caption returns at once, with no redraw marked and no announcement, so setting the
// same score on every tick costs nothing.
void ScreenLabel::setCaption(const QString& caption)
{
    if (caption == caption_)
        return;
    caption_ = caption;
    // Only rendered() reads this flag; picture() notices a new caption by comparing
    // pictureCaption_ with caption_ instead.
    stale_ = true;
    announceCaptionChange(this);
}

void ScreenLabel::paint(QPainter& painter, const QRegion& area, qreal ratio) const
{
    // Where glyphs give the same pixels, the background is filled and the digits are drawn
    // directly; otherwise the pixmap from rendered() is copied whole.
    if (drawsDigits(painter, area, ratio)) {
        painter.fillRect(look_.rect, look_.background);
        painter.setPen(look_.text);
        digits_->draw(painter, caption_, look_.rect.topLeft());
        return;
    }
    painter.drawPixmap(look_.rect.topLeft(), rendered(ratio));
}

bool ScreenLabel::drawsDigits(const QPainter& painter, const QRegion& area, qreal ratio) const
{
    // Only where the whole label is redrawn, onto an image: glyphs that the clip cuts are
    // blended another way.
    if (area.intersected(look_.rect) != QRegion(look_.rect))
        return false;
    // A painter with no engine, or one drawing on anything but a QImage, takes the pixmap path,
    // since the check below needs the image's format.
    const QPaintDevice* device = painter.paintEngine() ? painter.paintEngine()->paintDevice() : nullptr;
    return device && device->devType() == QInternal::Image
           && digitsDrawnAlike(ratio, static_cast<const QImage*>(device)->format());
}

bool ScreenLabel::digitsDrawnAlike(qreal ratio, QImage::Format format) const
{
    // Only left-aligned captions made wholly of digits qualify; the glyphs are made on the first
    // such caption and kept for later ones.
    if ((look_.alignment & Qt::AlignHorizontal_Mask) != Qt::AlignLeft || !DigitGlyphs::isDigits(caption_))
        return false;
    if (!digits_)
        digits_ = std::make_unique<DigitGlyphs>(look_.font);
    // For example, a 40×16 label accepts glyph bounds inside (0, 0, 39, 15), so the one-pixel
    // spill to the right and below stays inside the label.
    if (!digits_->matchesDrawText(ratio, format, look_.background, look_.text))
        return false;
    // drawText clips the caption to the label: glyphs that could reach past it (their
    // pixels may lie up to one to the right of and below their bounds) go the long way.
    return QRectF(0, 0, look_.rect.width() - 1, look_.rect.height() - 1).contains(digits_->bounds(caption_));
}

const QImage& ScreenLabel::picture(int scale, QImage::Format format) const
{
    // The image is in device pixels: a 40×16 label at scale 2 gives an 80×32 image, kept and only
    // refilled while size and format stay the same.
    const QSize size = look_.rect.size() * scale;
    const bool sameImage = picture_.size() == size && picture_.format() == format;
    if (sameImage && pictureCaption_ == caption_)
        return picture_;
    pictureCaption_ = caption_;
    if (digitsDrawnAlike(scale, format)) {
        if (!sameImage)
            picture_ = QImage(size, format);
        picture_.fill(look_.background);
        if (!digitTiles_)
            digitTiles_ = std::make_unique<DigitTiles>(*digits_);
        if (digitTiles_->write(picture_, caption_, scale, look_.background, look_.text))
            return picture_;
    }
    // This path is taken when the tiles fail or the digits do not qualify; paint() is shifted so
    // the label's corner lands at the image's origin, and gets the whole label as its area.
    picture_ = drawnPicture(size, format, scale, look_.background, [&](QPainter& painter) {
        painter.translate(-look_.rect.topLeft());
        paint(painter, QRegion(look_.rect), scale);
    });
    return picture_;
}

const QPixmap& ScreenLabel::rendered(qreal ratio) const
{
    // A new pixmap is made on the first call or when the ratio changes, and stale_ forces it to be
    // drawn.
    if (rendered_.isNull() || rendered_.devicePixelRatio() != ratio) {
        rendered_ = QPixmap(look_.rect.size() * ratio);
        rendered_.setDevicePixelRatio(ratio);
        stale_ = true;
    }
    if (stale_) {
        stale_ = false;
        rendered_.fill(look_.background);
        QPainter painter(&rendered_);
        painter.setFont(look_.font);
        painter.setPen(look_.text);
        painter.drawText(QRect(QPoint(0, 0), look_.rect.size()),
                         int(look_.alignment | Qt::AlignTop | Qt::TextSingleLine), caption_);
    }
    return rendered_;
}

}  // namespace drovane
