// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include "ui/digitglyphs.h"

#include <QHash>
#include <QImage>

#include <array>
#include <span>
#include <vector>

class QColor;
class QString;

namespace drovane {

// Writes a caption of digits into a picture without a painter, column by column, from
// pictures of each digit and of each two neighbours whose pixels share columns: Qt puts
// a glyph at one of a few places within a pixel, so these are few, and all are drawn
// once by the painter, as DigitGlyphs draws them.
class DigitTiles {
public:
    explicit DigitTiles(DigitGlyphs& glyphs);

    // Writes the digits into `picture`, filled with `background`, the top-left corner of
    // the text at its own, as DigitGlyphs::draw() with a pen of `text` at `scale` device
    // pixels to the pixel would draw them there. False, with nothing written, where that
    // could differ from draw() (checked once for each scale, format and height, on every
    // pair of digits) or where three digits share a column.
    bool write(QImage& picture, const QString& digits, int scale, const QColor& background, const QColor& text);

private:
    // The columns of device pixels that one digit marks, or that two neighbours both mark.
    struct Tile {
        int left = 0;  // the first column, from the one the first digit's place begins in
        QImage columns;
    };
    // What the tiles are drawn for.
    struct Look {
        int scale = 0;
        QImage::Format format = QImage::Format_Invalid;
        int height = 0;
        QRgb background = 0;
        QRgb text = 0;
        bool operator==(const Look&) const = default;
    };
    struct Set {
        Look look;
        bool matches = false;
        std::array<int, 64> phaseClass{};  // of each phase, in 64ths of a pixel
        QHash<int, Tile> singles;          // by digit and phase class
        QHash<qint64, Tile> pairs;         // by both digits, their phase classes and columns apart
    };
    // A digit, where its place begins in device pixels, and its row of a grid.
    struct Placement {
        std::size_t digit;
        qreal x;
        int row = 0;
    };
    // A digit as written: the column its place begins in and the phase of the place there
    // (as its phase class names it), the columns it marks, and their pixels.
    struct Placed {
        std::size_t digit;
        int column;
        int phase;
        int first;
        int last;
        const Tile* tile;
    };

    // The phase classes, every digit, and every two neighbours that share columns, for
    // the current look.
    void drawTiles();
    // The digits written into `picture` with the text's left at column `origin`: false,
    // with nothing written, where three digits share a column.
    bool compose(QImage& picture, int origin, const QString& digits);
    const Tile* single(std::size_t digit, int phaseClass) const;
    static int singleKey(std::size_t digit, int phaseClass);
    // `gap`: the columns from the first digit's place to the second's.
    static qint64 pairKey(std::size_t first, int firstClass, std::size_t second, int secondClass, int gap);
    // In device pixels, at the tiles' scale.
    int tileMargin() const;
    // The digits drawn at their places, one run, in a grid of rows of the tiles' height.
    QImage drawGrid(std::span<const Placement> digits, int width, int rows, QRgb background, QRgb text) const;

    DigitGlyphs& glyphs_;
    std::vector<Set> sets_;  // one for each look asked for: a window's, a grab's
    Set* set_ = nullptr;     // the last one asked for
};

}  // namespace drovane
