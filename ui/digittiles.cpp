// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/digittiles.h"

#include "ui/pixeltarget.h"

#include <QGlyphRun>
#include <QPainter>
#include <QSet>
#include <QVarLengthArray>

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

namespace drovane {
namespace {

// Writes a caption of digits into a 32-bit image by copying columns of pixels drawn once by a
// painter, with no painter at write time. drawTiles() draws each digit at each 64th-of-a-pixel
// phase and merges phases that draw alike into classes. It also draws every two neighbours whose
// marks share columns. compose() places each digit by DigitGlyphs' distances and copies single and
// pair tiles column by column. write() keeps one Set per look and points set_ at it before any
// other member runs. Each Set is checked once against a painter-drawn sample of every pair of
// digits.
constexpr int phases = 64;  // a glyph's place is kept to a 64th of a pixel

// Where a place `x` device pixels right of a column's left edge falls: its column, and
// the phase within it.
std::pair<int, int> placeOf(qreal x)
{
    // For example, x = 3.99 gives column 3 and phase round(0.99 × 64) = 63, while x = 3.995 rounds
    // to phase 64 and so becomes column 4, phase 0.
    const qreal column = std::floor(x);
    const int phase = qRound((x - column) * phases);
    return phase == phases ? std::pair{int(column) + 1, 0} : std::pair{int(column), phase};
}

// Copies `count` columns of `from`, from column `fromX`, into `to` at column `toX`, every
// row of `to`; what falls outside `to` is left out.
void copyColumns(QImage& to, int toX, const QImage& from, int fromX, int count)
{
    // Columns left of column 0 of `to` are skipped in both images. With toX = -2 and count = 5,
    // copying starts two columns in and writes three columns from column 0. Rows are read from
    // `from` for every row of `to`, so `from` must be at least as tall.
    const int skipped = std::max(0, -toX);
    count = std::min(count - skipped, to.width() - toX - skipped);
    if (count <= 0)
        return;
    const auto bytes = static_cast<std::size_t>(count) * sizeof(QRgb);
    for (int y = 0; y < to.height(); ++y)
        std::memcpy(reinterpret_cast<QRgb*>(to.scanLine(y)) + toX + skipped,
                    reinterpret_cast<const QRgb*>(from.constScanLine(y)) + fromX + skipped, bytes);
}

// The first and the last column in which `marks`, white on black, has anything.
std::pair<int, int> markedColumns(const QImage& marks)
{
    // A blank image yields first > last (width and -1), which callers test to find a digit that
    // marks nothing.
    int first = marks.width();
    int last = -1;
    for (int y = 0; y < marks.height(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(marks.constScanLine(y));
        for (int x = 0; x < marks.width(); ++x) {
            // Alpha is masked off, so only the white of the mark counts.
            if ((line[x] & 0xffffff) != 0) {
                first = std::min(first, x);
                last = std::max(last, x);
            }
        }
    }
    return {first, last};
}

}  // namespace

DigitTiles::DigitTiles(DigitGlyphs& glyphs) : glyphs_(glyphs)
{
}

bool DigitTiles::write(QImage& picture, const QString& digits, int scale, const QColor& background, const QColor& text)
{
    // copyColumns treats every row as QRgb, so only 32-bit pictures can be written.
    if (!glyphs_.usable() || picture.depth() != 32)
        return false;
    // The height is part of the look because every tile is as tall as the picture it is written
    // into.
    const Look look{scale, picture.format(), picture.height(), background.rgba(), text.rgba()};
    if (!set_ || !(set_->look == look)) {
        const auto known = std::find_if(sets_.begin(), sets_.end(), [&](const Set& set) { return set.look == look; });
        if (known != sets_.end()) {
            set_ = &*known;
        } else {
            // set_ is reassigned straight after the emplace, so no older pointer into sets_ is
            // used after a reallocation.
            set_ = &sets_.emplace_back();
            set_->look = look;
            drawTiles();
            // Every pair once, clear of the edges, written and drawn.
            const QString sample = DigitGlyphs::everyRunOfDigits(2);
            // The margin keeps marks that reach left of the first digit's place inside the sample.
            const int margin = tileMargin();
            const QSize size(2 * margin + static_cast<int>(std::ceil(glyphs_.bounds(sample).right() * scale)),
                             look.height);
            const QImage drawn = drawnPicture(size, look.format, scale, background, [&](QPainter& painter) {
                painter.setPen(text);
                glyphs_.draw(painter, sample, QPointF(qreal(margin) / scale, 0));
            });
            QImage written(drawn.size(), drawn.format());
            written.fill(background);
            // compose() writes at column `margin`, matching the draw offset of margin / scale
            // logical pixels. A mismatch stays recorded for this look, and every later write with
            // it returns false.
            set_->matches = compose(written, margin, sample) && written == drawn;
        }
    }
    // At origin 0, columns a digit marks left of the picture are dropped by copyColumns.
    return set_->matches && compose(picture, 0, digits);
}

void DigitTiles::drawTiles()
{
    // Qt puts a glyph at one of a few places within a pixel: the phases at which all ten
    // digits come out alike are one class, named by the first of them. The ten digits
    // are drawn apart at each phase in turn.
    const int scale = set_->look.scale;
    const int height = set_->look.height;
    const int margin = tileMargin();
    qreal widest = 0;
    for (const QRectF& bounds : glyphs_.glyphBounds())
        widest = std::max(widest, bounds.width());
    // Each cell holds the widest glyph plus a pixel of slack, scaled, and a margin on each side,
    // so neighbouring digits in the grid never touch.
    const int cell = 2 * margin + scale * static_cast<int>(std::ceil(widest + 1));
    // Each class's phase, and the digits' pixels and marks at it.
    std::vector<std::pair<int, std::pair<QImage, QImage>>> classes;
    for (int phase = 0; phase < phases; ++phase) {
        std::vector<Placement> digits;
        for (std::size_t digit = 0; digit < 10; ++digit)
            digits.push_back({digit, margin + static_cast<int>(digit) * cell + phase / qreal(phases)});
        // The second drawing, white on black, finds every marked column even where the text colour
        // barely differs from the background.
        std::pair drawn{drawGrid(digits, 10 * cell, 1, set_->look.background, set_->look.text),
                        drawGrid(digits, 10 * cell, 1, qRgb(0, 0, 0), qRgb(255, 255, 255))};
        const auto known = std::find_if(classes.begin(), classes.end(),
                                        [&](const auto& each) { return each.second == drawn; });
        auto& phaseClass = set_->phaseClass[static_cast<std::size_t>(phase)];
        if (known != classes.end()) {
            // A phase whose drawings equal an earlier class's reuses that class, so its tiles are
            // never stored twice.
            phaseClass = known->first;
            continue;
        }
        phaseClass = phase;
        for (std::size_t digit = 0; digit < 10; ++digit) {
            const int left = static_cast<int>(digit) * cell;
            const auto [first, last] = markedColumns(drawn.second.copy(left, 0, cell, height));
            if (first <= last)
                set_->singles.insert(singleKey(digit, phase),
                                     Tile{first - margin, drawn.first.copy(left + first, 0, last - first + 1, height)});
        }
        classes.emplace_back(phase, std::move(drawn));
    }
    // Each two neighbours that share columns, in every way they can stand: sixteen to a
    // row of the grid.
    std::vector<Placement> pairs;
    struct Shared {
        qint64 key;
        int left;     // from the column the first digit's place begins in
        QRect place;  // in the grid
    };
    std::vector<Shared> shared;
    QSet<qint64> keys;
    for (std::size_t first = 0; first < 10; ++first) {
        for (int phase = 0; phase < phases; ++phase) {
            const int firstClass = set_->phaseClass[static_cast<std::size_t>(phase)];
            const Tile* firstTile = single(first, firstClass);
            if (!firstTile)
                continue;
            const int firstLast = firstTile->left + firstTile->columns.width() - 1;
            for (std::size_t second = 0; second < 10; ++second) {
                const auto [gap,
                            secondPhase] = placeOf(phase / qreal(phases) + glyphs_.distance(first, second) * scale);
                const int secondClass = set_->phaseClass[static_cast<std::size_t>(secondPhase)];
                const Tile* secondTile = single(second, secondClass);
                const qint64 key = pairKey(first, firstClass, second, secondClass, gap);
                // Pairs whose columns do not meet need no pair tile, and a key already seen was
                // drawn from another phase of the same class.
                if (!secondTile || gap + secondTile->left > firstLast || keys.contains(key))
                    continue;
                keys.insert(key);
                const int x = static_cast<int>(shared.size() % 16) * 2 * cell;
                const int y = static_cast<int>(shared.size() / 16);
                // Each pair is drawn at its class phases, which draw exactly as the phases they
                // stand for.
                pairs.push_back({first, x + margin + firstClass / qreal(phases), y});
                pairs.push_back({second, x + margin + gap + secondClass / qreal(phases), y});
                const int left = gap + secondTile->left;
                shared.push_back({key, left, QRect(x + margin + left, y * height, firstLast - left + 1, height)});
            }
        }
    }
    if (shared.empty())
        return;
    // shared grows row by row, so the last entry's row gives the row count.
    const int rows = static_cast<int>(shared.back().place.top() / height) + 1;
    // Each row holds 16 slots of two cells each.
    const QImage both = drawGrid(pairs, 32 * cell, rows, set_->look.background, set_->look.text);
    for (const Shared& columns : shared)
        set_->pairs.insert(columns.key, Tile{columns.left, both.copy(columns.place)});
}

bool DigitTiles::compose(QImage& picture, int origin, const QString& digits)
{
    QVarLengthArray<Placed, 16> placed;
    qreal x = 0;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        const auto digit = static_cast<std::size_t>(digits[i].unicode() - u'0');
        // x is in logical pixels, and scaling it gives device columns; the phase is then mapped to
        // its class.
        const auto [column, phase] = placeOf(x * set_->look.scale);
        const int phaseClass = set_->phaseClass[static_cast<std::size_t>(phase)];
        const Tile* tile = single(digit, phaseClass);
        if (!tile)
            return false;
        const int first = origin + column + tile->left;
        placed.append({digit, origin + column, phaseClass, first, first + tile->columns.width() - 1, tile});
        if (i + 1 < digits.size())
            x += glyphs_.distance(digit, static_cast<std::size_t>(digits[i + 1].unicode() - u'0'));
    }
    // No tile holds a column that three digits mark.
    for (qsizetype i = 2; i < placed.size(); ++i) {
        if (placed[i].first <= placed[i - 2].last)
            return false;
    }
    QVarLengthArray<const Tile*, 16> shared(placed.size(), nullptr);
    for (qsizetype i = 0; i + 1 < placed.size(); ++i) {
        const Placed& at = placed[i];
        const Placed& next = placed[i + 1];
        if (next.first <= at.last) {
            const auto found = set_->pairs.constFind(
                pairKey(at.digit, at.phase, next.digit, next.phase, next.column - at.column));
            // Without a drawn pair tile for this exact pair of classes and gap, the overlap cannot
            // be reproduced, so nothing is written.
            if (found == set_->pairs.cend())
                return false;
            shared[i] = &*found;
        }
    }
    int written = INT_MIN;  // the last column written
    for (qsizetype i = 0; i < placed.size(); ++i) {
        const Placed& at = placed[i];
        // Columns already written by the previous pair tile are not overwritten. For example, if A
        // marks 10–14 and B marks 13–18, A writes 10–12 and the pair writes 13–14. B then starts
        // at 15.
        const int from = std::max(at.first, written + 1);
        const int to = shared[i] ? placed[i + 1].first - 1 : at.last;
        copyColumns(picture, from, at.tile->columns, from - at.first, to - from + 1);
        if (shared[i])
            copyColumns(picture, at.column + shared[i]->left, shared[i]->columns, 0, shared[i]->columns.width());
        written = std::max(written, at.last);
    }
    return true;
}

const DigitTiles::Tile* DigitTiles::single(std::size_t digit, int phaseClass) const
{
    const auto found = set_->singles.constFind(singleKey(digit, phaseClass));
    return found == set_->singles.cend() ? nullptr : &*found;
}

int DigitTiles::singleKey(std::size_t digit, int phaseClass)
{
    // phaseClass is below 64, so each digit and class pair gets its own key.
    return static_cast<int>(digit) * phases + phaseClass;
}

qint64 DigitTiles::pairKey(std::size_t first, int firstClass, std::size_t second, int secondClass, int gap)
{
    // Fields are packed as digits, then two classes in base 64, with the gap in the low 4096
    // values.
    return ((qint64(first * 10 + second) * phases + firstClass) * phases + secondClass) * 4096 + gap;
}

int DigitTiles::tileMargin() const
{
    // Room for what a digit marks left of its place, and a pixel more.
    qreal reach = 0;
    for (const QRectF& bounds : glyphs_.glyphBounds())
        reach = std::max(reach, -bounds.left());
    // For example, a glyph reaching 0.4 pixel left of its place gives a reach of ceil(0.4) = 1. At
    // scale 2 that makes a margin of 2 × 3 = 6 device pixels.
    return set_->look.scale * (2 + static_cast<int>(std::ceil(reach)));
}

QImage DigitTiles::drawGrid(std::span<const Placement> digits, int width, int rows, QRgb background, QRgb text) const
{
    const int scale = set_->look.scale;
    const int height = set_->look.height;
    QList<quint32> indexes;
    QList<QPointF> positions;
    for (const Placement& digit : digits) {
        indexes.append(glyphs_.glyph(digit.digit));
        // Positions are in logical pixels, so device x is divided by the scale. Each row is offset
        // by its height and dropped to the baseline, since glyph runs place glyphs on their
        // baseline.
        positions.append(QPointF(digit.x / scale, qreal(digit.row * height) / scale + glyphs_.baseline()));
    }
    QGlyphRun run;
    run.setRawFont(glyphs_.rawFont());
    run.setGlyphIndexes(indexes);
    run.setPositions(positions);
    return drawnPicture(QSize(width, rows * height), set_->look.format, scale, QColor::fromRgba(background),
                        [&](QPainter& painter) {
                            painter.setPen(QColor::fromRgba(text));
                            // The whole grid is one glyph run, drawn in a single call.
                            painter.drawGlyphRun(QPointF(), run);
                        });
}

}  // namespace drovane
