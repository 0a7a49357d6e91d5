// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "rules/playfield.h"
#include "ui/pixeltarget.h"

#include <QColor>
#include <QImage>
#include <QRegion>
#include <QVarLengthArray>

#include <array>
#include <vector>

class QPaintDevice;
class QPainter;
class QPalette;

namespace drovane {

struct GameMode;
class ScreenLabel;

// The labels of a game screen, by their role in the drawing order.
struct ScreenLabels {
    ScreenLabel* scoreTitle;  // "Score:"
    ScreenLabel* score;
    ScreenLabel* credit;
    ScreenLabel* submitButton;  // "Valider"
    ScreenLabel* quitButton;    // "Quitter"
    ScreenLabel* pause;
};

// Draws a game screen from the back to the front: background, the upper bars, the
// status bar and its labels, the ship, the stone, the three bottom rows of bars over
// them, then the prizes over everything.
class PlayfieldPainter {
public:
    PlayfieldPainter(const GameMode& mode, const QPalette& palette);

    // Draws what falls in `area` (in pixels, logical); everything outside it may be left
    // as it is. The picture inside it is the same whatever the area. The pictures are
    // scaled to the device's pixel ratio on the first frame drawn at it (the window is
    // shown, or moved to a screen of another ratio), so a frame only copies them.
    void paint(QPainter& painter, const Playfield& field, const ScreenLabels& labels, const QRegion& area);
    // The same, written straight into `device` as a painter from its top-left corner
    // would draw it, without one: false, with nothing written, where `device` is no image
    // that PixelTarget writes into (then paint() draws the frame).
    bool write(QPaintDevice& device, const Playfield& field, const ScreenLabels& labels, const QRegion& area);
    // What must be drawn again when the field goes from `before` to `now`: where a bar
    // left or took its place, the old and new places of the ship and of the objects that
    // moved, the score label and the pause label when their captions changed. Every
    // member of Playfield that paint() shows must be looked at here.
    QRegion changedArea(const Playfield& before, const Playfield& now, const ScreenLabels& labels) const;

private:
    // A label, and whether a frame is drawn along its inside.
    struct FramedLabel {
        const ScreenLabel* label;
        bool framed;
    };
    // The stone or the pellet: a filled oval with a border.
    struct Oval {
        QSize size;
        QColor fill;
        QColor border;
        QImage picture;  // drawn once per ratio as the painter draws it, clear around it
    };

    // The frame, rectangle by rectangle of the area, into an image at a whole ratio.
    void write(PixelTarget& target, const Playfield& field, const ScreenLabels& labels, const QRegion& area);
    void writeStarfield(PixelTarget& target, const QRect& rect) const;
    // The bars (as barRects gives them) where they meet `rect`.
    void writeBars(PixelTarget& target, const QVarLengthArray<QRect, 60>& bars, const QRect& rect) const;
    static void writeOval(PixelTarget& target, const FallingObject& object, const Oval& oval, const QRect& rect);
    // The frame of the label at `index` in framedLabels(), with a pixel of margin all
    // round, clear but for the frame.
    const QImage& framePicture(std::size_t index, const ScreenLabel& label);
    static std::array<FramedLabel, 6> framedLabels(const ScreenLabels& labels);

    static QVarLengthArray<QRect, 60> barRects(const Playfield& field, int firstRow, int lastRow);
    void paintBars(QPainter& painter, const QVarLengthArray<QRect, 60>& bars) const;
    void paintLabels(QPainter& painter, const ScreenLabels& labels, const QRegion& area) const;
    void paintFrame(QPainter& painter, const ScreenLabel& label) const;
    void drawOvalPicture(Oval& oval) const;
    // Nothing when the oval lies outside the area.
    void paintOval(QPainter& painter, const FallingObject& object, const Oval& oval, const QRegion& area) const;
    static QRect ovalRect(const FallingObject& object, const Oval& oval);
    QRect bonusPlace(const Playfield& field) const;
    QRect shipRect(const Playfield& field) const;
    static QRect objectRect(const FallingObject& object, QSize size);
    void scalePictures(qreal ratio);
    // Draws a whole picture at `at` (in pixels, logical) where it meets the area.
    void paintPicture(QPainter& painter, QPoint at, const QImage& picture, const QRegion& area) const;
    // Draws `source` of a picture (in pixels, logical) at `at`.
    void copyPicture(QPainter& painter, QPoint at, const QImage& picture, const QRect& source) const;

    const GameMode& mode_;
    // The pictures as stored, and as drawn at the ratio of the last frame.
    QImage starfieldPicture_;
    QImage shipPicture_;
    QImage bonusPicture_;
    qreal picturesRatio_ = 0;
    int scale_ = 1;  // how many device pixels across the pictures give each of their pixels
    QImage starfield_;
    QImage ship_;
    QImage bonus_;
    // The star field as its backdrop and the few pixels of other colours, row by row.
    struct Star {
        int x;
        QRgb colour;
    };
    QRgb backdrop_;
    std::vector<Star> stars_;
    std::vector<std::size_t> starRows_;  // where each row's stars begin in stars_, then the end
    QColor wall_;
    QColor status_;
    QColor frame_;
    Oval stone_;
    Oval pellet_;
    std::array<QImage, 6> framePictures_;  // in framedLabels() order
};

}  // namespace drovane
