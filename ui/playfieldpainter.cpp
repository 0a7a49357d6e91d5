// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/playfieldpainter.h"

#include "rules/gamemode.h"
#include "ui/colours.h"
#include "ui/layout.h"
#include "ui/pictures.h"
#include "ui/screenlabel.h"

#include <QPainter>
#include <QVarLengthArray>

#include <algorithm>
#include <cmath>

namespace drovane {
namespace {

const QRect statusBar = twipsToPixels(layout::gameScreen::statusBar.place);
constexpr QSize stoneSize = twipsLengthToPixels(layout::gameScreen::stone);
constexpr QSize pelletSize = twipsLengthToPixels(layout::gameScreen::pellet);
constexpr int barWidth = twipsLengthToPixels(geometry::barWidth);
constexpr int barHeight = twipsLengthToPixels(geometry::barHeight);
constexpr int rowPitch = twipsLengthToPixels(geometry::rowPitch);
constexpr int clientWidth = twipsLengthToPixels(geometry::clientWidth);
// Rows 28 to 30 of bars are drawn again over the ship and the stone.
constexpr int firstBottomRow = 28;
// A bar covers its own row and reaches into the next one, no further.
static_assert(barHeight > rowPitch && barHeight <= 2 * rowPitch);

bool sameObject(const FallingObject& a, const FallingObject& b)
{
    return a.left == b.left && a.top == b.top && a.visible == b.visible;
}

struct Span {
    int begin;
    int end;  // past the last pixel
};

// The columns where a bar was drawn before and is not now, or the reverse: at each
// end, from its old edge to its new one, and a pixel more on each side, where a device
// pixel ratio that is no whole number puts an edge inside a device pixel.
void addBarChange(QVarLengthArray<Span, 16>& spans, float before, float now)
{
    const int a = twipsPositionToPixels(before);
    const int b = twipsPositionToPixels(now);
    if (a == b)
        return;
    spans.append({std::min(a, b) - 1, std::max(a, b) + 1});
    spans.append({std::min(a, b) + barWidth - 1, std::max(a, b) + barWidth + 1});
}

// Where the bars changed, as bands of rows: the band of rows k to k + n - 1, from the Top
// of row k to that of row k + n, shows their bars and the bottom of bar k - 1. Each
// rectangle costs Qt and the display as much as hundreds of pixels: bands about 48 device
// pixels tall, and at least two rows, measured cheapest at every ratio. The bands are
// disjoint and sorted as QRegion::setRects wants them, so no region sum is needed.
QRegion wallChanges(const Playfield& before, const Playfield& now, int scale)
{
    constexpr int rows = geometry::rowsPerWall;
    const int rowsPerBand = std::max(2, 6 / scale);
    QVarLengthArray<QRect, 64> rects;
    for (int first = 1; first <= rows; first += rowsPerBand) {
        const int last = std::min(first + rowsPerBand - 1, rows);
        QVarLengthArray<Span, 16> spans;
        for (int k = std::max(first - 1, 1); k <= last; ++k) {
            addBarChange(spans, before.barLeft[k], now.barLeft[k]);
            addBarChange(spans, before.barLeft[k + rows], now.barLeft[k + rows]);
        }
        std::sort(spans.begin(), spans.end(), [](Span a, Span b) { return a.begin < b.begin; });
        const int top = (first - 1) * rowPitch;
        const int bottom = last < rows ? last * rowPitch : (rows - 1) * rowPitch + barHeight;
        const qsizetype bandStart = rects.size();
        for (const Span& span : spans) {
            const int begin = std::max(span.begin, 0);
            const int end = std::min(span.end, clientWidth);
            if (begin >= end)
                continue;
            // Overlapping or touching spans make one rectangle.
            if (rects.size() > bandStart && begin <= rects.back().right() + 1)
                rects.back().setRight(std::max(rects.back().right(), end - 1));
            else
                rects.append(QRect(begin, top, end - begin, bottom - top));
        }
    }
    QRegion region;
    region.setRects(rects.constData(), static_cast<int>(rects.size()));
    return region;
}

}  // namespace

PlayfieldPainter::PlayfieldPainter(const GameMode& mode, const QPalette& palette)
    : mode_(mode),
      starfieldPicture_(starfieldPicture(mode.backdropColour)),
      shipPicture_(shipPicture(mode.backdropColour)),
      backdrop_(toQColor(mode.backdropColour).rgb()),
      wall_(toQColor(mode.wallColour)),
      status_(toQColor(mode.statusColour)),
      frame_(systemColour(SystemColour::WindowText, palette))
{
    for (int y = 0; y < starfieldPicture_.height(); ++y) {
        starRows_.push_back(stars_.size());
        const auto* line = reinterpret_cast<const QRgb*>(starfieldPicture_.constScanLine(y));
        for (int x = 0; x < starfieldPicture_.width(); ++x) {
            if (line[x] != backdrop_)
                stars_.push_back({x, line[x]});
        }
    }
    starRows_.push_back(stars_.size());
    if (mode.bonusBackdropColour)
        bonusPicture_ = bonusPicture(*mode.bonusBackdropColour);
    stone_.size = stoneSize;
    if (mode.stoneFillColour)
        stone_.fill = toQColor(*mode.stoneFillColour);
    if (mode.stoneBorderColour)
        stone_.border = resolveColour(*mode.stoneBorderColour, palette);
    pellet_ = {pelletSize, mode.pelletColour ? toQColor(*mode.pelletColour) : QColor(), frame_, {}};
}

void PlayfieldPainter::scalePictures(qreal ratio)
{
    if (ratio == picturesRatio_)
        return;
    picturesRatio_ = ratio;
    // At a whole ratio every pixel of a picture becomes a block of device pixels wherever
    // it stands: scaled once here as the painter would scale it on each frame, then copied
    // device pixel for device pixel. At any other ratio the blocks depend on where the
    // picture stands, so the painter scales it there.
    scale_ = ratio == std::floor(ratio) ? int(ratio) : 1;
    const auto scaled = [this](const QImage& picture) {
        if (scale_ == 1 || picture.isNull())
            return picture;
        return drawnPicture(picture.size() * scale_, picture.format(), scale_, Qt::transparent,
                            [&picture](QPainter& painter) { painter.drawImage(0, 0, picture); });
    };
    starfield_ = scaled(starfieldPicture_);
    ship_ = scaled(shipPicture_);
    bonus_ = scaled(bonusPicture_);
    if (mode_.hasStone())
        drawOvalPicture(stone_);
    if (mode_.hasPellet())
        drawOvalPicture(pellet_);
}

void PlayfieldPainter::drawOvalPicture(Oval& oval) const
{
    // Drawn without smoothing, at whole device pixels: the same pixels wherever it stands.
    // A pixel more on every side, where a pen wider than a device pixel reaches.
    oval.picture = drawnPicture((oval.size + QSize(2, 2)) * scale_, QImage::Format_ARGB32_Premultiplied, scale_,
                                Qt::transparent, [&oval](QPainter& painter) {
                                    painter.setPen(oval.border);
                                    painter.setBrush(oval.fill);
                                    painter.drawEllipse(QRect(QPoint(1, 1), oval.size).adjusted(0, 0, -1, -1));
                                });
}

void PlayfieldPainter::copyPicture(QPainter& painter, QPoint at, const QImage& picture, const QRect& source) const
{
    if (scale_ == 1) {
        painter.drawImage(at, picture, source);
        return;
    }
    // In device pixels, so that the copy is a plain one.
    const QTransform transform = painter.worldTransform();
    painter.setWorldTransform(QTransform::fromScale(1.0 / scale_, 1.0 / scale_), true);
    painter.drawImage(at * scale_, picture, QRect(source.topLeft() * scale_, source.size() * scale_));
    painter.setWorldTransform(transform);
}

void PlayfieldPainter::paint(QPainter& painter, const Playfield& field, const ScreenLabels& labels, const QRegion& area)
{
    scalePictures(painter.device()->devicePixelRatioF());
    if (std::optional<PixelTarget> target = PixelTarget::of(painter, scale_)) {
        write(*target, field, labels, area);
        return;
    }
    // Whatever meets the area is drawn, and nothing outside it: the painter clips.
    // The star field rectangle by rectangle of the area: Qt copies each as it is, where
    // one copy of the whole picture would go pixel by pixel through the clip.
    for (const QRect& rect : area)
        copyPicture(painter, rect.topLeft(), starfield_, rect);
    paintBars(painter, barRects(field, 1, geometry::rowsPerWall));
    if (area.intersects(statusBar)) {
        painter.fillRect(statusBar, status_);
        paintLabels(painter, labels, area);
    }
    paintPicture(painter, shipRect(field).topLeft(), ship_, area);
    if (mode_.hasStone() && field.stone.visible)
        paintOval(painter, field.stone, stone_, area);
    paintBars(painter, barRects(field, firstBottomRow, geometry::rowsPerWall));
    if (mode_.hasBonus() && field.bonus.visible)
        paintPicture(painter, bonusPlace(field).topLeft(), bonus_, area);
    if (mode_.hasPellet() && field.pellet.visible)
        paintOval(painter, field.pellet, pellet_, area);
}

bool PlayfieldPainter::write(QPaintDevice& device, const Playfield& field, const ScreenLabels& labels,
                             const QRegion& area)
{
    scalePictures(device.devicePixelRatioF());
    std::optional<PixelTarget> target = PixelTarget::of(device, scale_);
    if (target)
        write(*target, field, labels, area);
    return target.has_value();
}

void PlayfieldPainter::write(PixelTarget& target, const Playfield& field, const ScreenLabels& labels,
                             const QRegion& area)
{
    // Rectangle by rectangle of the area, each drawn whole before the next while its rows
    // are at hand, in the painter's order.
    const auto bars = barRects(field, 1, geometry::rowsPerWall);
    const auto bottomBars = barRects(field, firstBottomRow, geometry::rowsPerWall);
    const auto labelsInOrder = framedLabels(labels);
    const QRgb status = status_.rgb();
    const QRect ship = shipRect(field);
    const bool stone = mode_.hasStone() && field.stone.visible;
    const bool bonus = mode_.hasBonus() && field.bonus.visible;
    const bool pellet = mode_.hasPellet() && field.pellet.visible;
    for (const QRect& rect : area) {
        writeStarfield(target, rect);
        writeBars(target, bars, rect);
        if (rect.intersects(statusBar)) {
            target.fill(rect & statusBar, status);
            for (std::size_t i = 0; i < labelsInOrder.size(); ++i) {
                const QRect place = labelsInOrder[i].label->look().rect;
                const QRect reach = place.adjusted(-1, -1, 1, 1);
                if (!rect.intersects(reach))
                    continue;
                target.copy(labelsInOrder[i].label->picture(scale_, target.format()), place.topLeft(), rect & place);
                if (labelsInOrder[i].framed)
                    target.overlay(framePicture(i, *labelsInOrder[i].label), reach.topLeft(), rect & reach);
            }
        }
        target.copy(ship_, ship.topLeft(), rect & ship);
        if (stone)
            writeOval(target, field.stone, stone_, rect);
        writeBars(target, bottomBars, rect);
        if (bonus)
            target.copy(bonus_, bonusPlace(field).topLeft(), rect);
        if (pellet)
            writeOval(target, field.pellet, pellet_, rect);
    }
}

void PlayfieldPainter::writeStarfield(PixelTarget& target, const QRect& rect) const
{
    // Its backdrop, then its stars: a copy of the picture would read as much as it writes.
    target.fill(rect, backdrop_);
    const int end = std::min(rect.bottom() + 1, static_cast<int>(starRows_.size()) - 1);
    for (int y = std::max(rect.top(), 0); y < end; ++y) {
        for (auto star = starRows_[y]; star < starRows_[y + 1]; ++star) {
            const int x = stars_[star].x;
            if (x >= rect.left() && x <= rect.right())
                target.fill(QRect(x, y, 1, 1), stars_[star].colour);
        }
    }
}

void PlayfieldPainter::paintBars(QPainter& painter, const QVarLengthArray<QRect, 60>& bars) const
{
    painter.setPen(Qt::NoPen);
    painter.setBrush(wall_);
    painter.drawRects(bars.constData(), static_cast<int>(bars.size()));
}

void PlayfieldPainter::writeBars(PixelTarget& target, const QVarLengthArray<QRect, 60>& bars, const QRect& rect) const
{
    // The bars come row by row, from the top, all of one height: those above the
    // rectangle are skipped at once, and the loop ends at the first one below it.
    const QRgb wall = wall_.rgb();
    const auto* bar = std::partition_point(bars.begin(), bars.end(),
                                           [&](const QRect& each) { return each.bottom() < rect.top(); });
    for (; bar != bars.end() && bar->top() <= rect.bottom(); ++bar) {
        if (bar->left() <= rect.right() && bar->right() >= rect.left())
            target.fill(*bar & rect, wall);
    }
}

void PlayfieldPainter::paintPicture(QPainter& painter, QPoint at, const QImage& picture, const QRegion& area) const
{
    const QRect place(at, picture.size() / scale_);
    if (area.intersects(place))
        copyPicture(painter, at, picture, QRect(QPoint(), place.size()));
}

QVarLengthArray<QRect, 60> PlayfieldPainter::barRects(const Playfield& field, int firstRow, int lastRow)
{
    QVarLengthArray<QRect, 60> bars;
    for (int row = firstRow; row <= lastRow; ++row) {
        const int top = twipsLengthToPixels(geometry::rowTop(row));
        bars.append(QRect(twipsPositionToPixels(field.barLeft[row]), top, barWidth, barHeight));
        bars.append(QRect(twipsPositionToPixels(field.barLeft[row + geometry::rowsPerWall]), top, barWidth, barHeight));
    }
    return bars;
}

void PlayfieldPainter::paintLabels(QPainter& painter, const ScreenLabels& labels, const QRegion& area) const
{
    const qreal ratio = painter.device()->devicePixelRatioF();
    for (const auto& [label, framed] : framedLabels(labels)) {
        if (!area.intersects(label->look().rect))
            continue;
        label->paint(painter, area, ratio);
        if (framed)
            paintFrame(painter, *label);
    }
}

const QImage& PlayfieldPainter::framePicture(std::size_t index, const ScreenLabel& label)
{
    // Drawn by the painter once per ratio, as on the screen: a pen wider than a device
    // pixel reaches past the label's edge, into a pixel of margin.
    QImage& frame = framePictures_[index];
    const QSize size = (label.look().rect.size() + QSize(2, 2)) * scale_;
    if (frame.size() == size)
        return frame;
    frame = drawnPicture(size, QImage::Format_ARGB32_Premultiplied, scale_, Qt::transparent, [&](QPainter& painter) {
        painter.translate(QPoint(1, 1) - label.look().rect.topLeft());
        paintFrame(painter, label);
    });
    return frame;
}

std::array<PlayfieldPainter::FramedLabel, 6> PlayfieldPainter::framedLabels(const ScreenLabels& labels)
{
    // In the order they are drawn: "Valider" reaches over the credit's last column.
    return {{{labels.scoreTitle, false},
             {labels.score, false},
             {labels.credit, false},
             {labels.submitButton, true},
             {labels.quitButton, true},
             {labels.pause, true}}};
}

QRegion PlayfieldPainter::changedArea(const Playfield& before, const Playfield& now, const ScreenLabels& labels) const
{
    // The few places apart from the walls first: summing each into the walls' many
    // rectangles would go through all of them every time.
    QRegion area;
    if (before.shipLeft != now.shipLeft)
        area += shipRect(before) | shipRect(now);
    const auto object = [&](const FallingObject& then, const FallingObject& since, QSize size) {
        if (sameObject(then, since))
            return;
        if (then.visible)
            area += objectRect(then, size);
        if (since.visible)
            area += objectRect(since, size);
    };
    object(before.stone, now.stone, stoneSize);
    object(before.bonus, now.bonus, bonusPicture_.size());
    object(before.pellet, now.pellet, pelletSize);
    if (before.scoreCaption != now.scoreCaption)
        area += labels.score->look().rect;
    if (pauseCaption(before.run) != pauseCaption(now.run))
        area += labels.pause->look().rect;
    return wallChanges(before, now, scale_).united(area);
}

QRect PlayfieldPainter::objectRect(const FallingObject& object, QSize size)
{
    // A pixel more on every side, for the pen around an oval.
    return QRect(QPoint(twipsPositionToPixels(object.left), twipsPositionToPixels(object.top)), size)
        .adjusted(-1, -1, 1, 1);
}

QRect PlayfieldPainter::shipRect(const Playfield& field) const
{
    return {QPoint(twipsPositionToPixels(field.shipLeft), twipsLengthToPixels(geometry::shipTop)), shipPicture_.size()};
}

void PlayfieldPainter::paintFrame(QPainter& painter, const ScreenLabel& label) const
{
    // A one-pixel outline along the inside of the label's border.
    painter.setPen(frame_);
    painter.setBrush(Qt::NoBrush);
    painter.drawRect(label.look().rect.adjusted(0, 0, -1, -1));
}

QRect PlayfieldPainter::ovalRect(const FallingObject& object, const Oval& oval)
{
    return {QPoint(twipsPositionToPixels(object.left), twipsPositionToPixels(object.top)), oval.size};
}

void PlayfieldPainter::paintOval(QPainter& painter, const FallingObject& object, const Oval& oval,
                                 const QRegion& area) const
{
    const QRect box = ovalRect(object, oval);
    if (!area.intersects(box))
        return;
    painter.setPen(oval.border);
    painter.setBrush(oval.fill);
    painter.drawEllipse(box.adjusted(0, 0, -1, -1));
}

void PlayfieldPainter::writeOval(PixelTarget& target, const FallingObject& object, const Oval& oval, const QRect& rect)
{
    // Its picture has a pixel of margin all round.
    const QRect reach = ovalRect(object, oval).adjusted(-1, -1, 1, 1);
    target.overlay(oval.picture, reach.topLeft(), rect & reach);
}

QRect PlayfieldPainter::bonusPlace(const Playfield& field) const
{
    return {QPoint(twipsPositionToPixels(field.bonus.left), twipsPositionToPixels(field.bonus.top)),
            bonusPicture_.size()};
}

}  // namespace drovane
