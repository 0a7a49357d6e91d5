// SPDX-License-Identifier: GPL-3.0-or-later
#include "ui/digitglyphs.h"

#include <QPainter>
#include <QPixmap>
#include <QTextLayout>

#include <cmath>
#include <functional>

namespace drovane {
namespace {

// These are the flags of the reference drawText in matchesDrawText, which draw() must reproduce
// pixel for pixel.
constexpr int drawFlags = Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine;

}  // namespace

// Any early return leaves usable_ false, and matchesDrawText then answers false. With runs of
// three the sample is 1000 + 2 = 1002 digits long.
DigitGlyphs::DigitGlyphs(const QFont& font) : font_(font)
{
    // Every pair of digits ten times over, each time after another digit: a distance
    // or a glyph that depended on more than the pair would show as a disagreement.
    const QString sample = everyRunOfDigits(3);
    QTextLayout layout(sample, font_);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    // The width is far wider than the sample, so the line never wraps and the sample stays on one
    // line.
    line.setLineWidth(1e6);
    layout.endLayout();
    const QList<QGlyphRun> runs = layout.glyphRuns();
    if (runs.size() != 1)
        return;
    const QList<quint32> indexes = runs.front().glyphIndexes();
    const QList<QPointF> positions = runs.front().positions();
    // There must be one glyph per digit, so no ligature merges two digits, and the first pen
    // position must be at x 0, as draw() places it.
    if (indexes.size() != sample.size() || positions.size() != sample.size() || positions.front().x() != 0)
        return;
    std::array<bool, 10> glyphSeen{};
    std::array<std::array<bool, 10>, 10> distanceSeen{};
    baseline_ = positions.front().y();
    for (qsizetype i = 0; i < sample.size(); ++i) {
        const auto digit = static_cast<std::size_t>(sample[i].unicode() - u'0');
        if (positions[i].y() != baseline_ || (glyphSeen[digit] && glyph_[digit] != indexes[i]))
            return;
        glyph_[digit] = indexes[i];
        glyphSeen[digit] = true;
        if (i + 1 == sample.size())
            break;
        const auto next = static_cast<std::size_t>(sample[i + 1].unicode() - u'0');
        // The pen step from one digit to the next, kerning included, kept for each ordered pair.
        const qreal distance = positions[i + 1].x() - positions[i].x();
        if (distanceSeen[digit][next] && distance_[digit][next] != distance)
            return;
        distance_[digit][next] = distance;
        distanceSeen[digit][next] = true;
    }
    rawFont_ = runs.front().rawFont();
    run_.setRawFont(rawFont_);
    for (std::size_t digit = 0; digit < glyph_.size(); ++digit)
        glyphBounds_[digit] = rawFont_.boundingRect(glyph_[digit]);
    usable_ = true;
}

// A de Bruijn sequence of order n over the ten digits, closed on its start: every
// run of n digits appears in it exactly once.
QString DigitGlyphs::everyRunOfDigits(int n)
{
    QString sequence;
    // a holds positions 1 to n, so n may be at most 7.
    std::array<int, 8> a{};
    // Recursive Lyndon-word construction: t is the position being filled and p the current period.
    // A word is emitted only when p divides n.
    const std::function<void(int, int)> extend = [&](int t, int p) {
        if (t > n) {
            if (n % p == 0) {
                for (int j = 1; j <= p; ++j)
                    sequence += QChar(u'0' + a[static_cast<std::size_t>(j)]);
            }
            return;
        }
        a[static_cast<std::size_t>(t)] = a[static_cast<std::size_t>(t - p)];
        extend(t + 1, p);
        for (int j = a[static_cast<std::size_t>(t - p)] + 1; j < 10; ++j) {
            a[static_cast<std::size_t>(t)] = j;
            extend(t + 1, t);
        }
    };
    extend(1, 1);
    // The first n - 1 digits are appended to unroll the cycle. For n = 2 the 100-digit cycle
    // becomes 101 digits, so the pair that wraps from the last digit to the first appears in the
    // plain string.
    return sequence + sequence.left(n - 1);
}

// Refuses empty captions and any character outside ASCII 0 to 9. The other methods index arrays by
// c - '0' and rely on this check.
bool DigitGlyphs::isDigits(const QString& caption)
{
    if (caption.isEmpty())
        return false;
    for (const QChar c : caption) {
        if (c < u'0' || c > u'9')
            return false;
    }
    return true;
}

bool DigitGlyphs::matchesDrawText(qreal ratio, QImage::Format format, const QColor& background, const QColor& text)
{
    if (!usable_)
        return false;
    // The cache is keyed on ratio and format only; the colours passed in are not part of the key.
    if (lastCheck_.ratio == ratio && lastCheck_.format == format)
        return lastCheck_.matches;
    // Every pair once, drawn both ways.
    const QString sample = everyRunOfDigits(2);
    const QFontMetricsF metrics(font_);
    // The width is the sample's advance plus two line heights of slack, and the height is two
    // lines, in logical pixels. The images are ratio times larger.
    const QSize size(static_cast<int>(std::ceil(metrics.horizontalAdvance(sample) + 2 * metrics.height())),
                     static_cast<int>(std::ceil(2 * metrics.height())));
    const auto canvas = [&] {
        QImage image(size * ratio, format);
        image.setDevicePixelRatio(ratio);
        image.fill(background);
        return image;
    };
    // The reference is drawn with drawText into a pixmap, then copied onto an image of the asked
    // format. QImage == then compares size, format and every pixel.
    QPixmap laidOut(size * ratio);
    laidOut.setDevicePixelRatio(ratio);
    laidOut.fill(background);
    {
        QPainter painter(&laidOut);
        painter.setFont(font_);
        painter.setPen(text);
        painter.drawText(QRect(QPoint(0, 0), size), drawFlags, sample);
    }
    QImage expected = canvas();
    QPainter(&expected).drawPixmap(0, 0, laidOut);
    QImage drawn = canvas();
    {
        QPainter painter(&drawn);
        painter.setPen(text);
        draw(painter, sample);
    }
    lastCheck_ = {ratio, format, drawn == expected};
    return lastCheck_.matches;
}

// Unites each glyph's box moved to its pen x and the baseline. For "42", glyph 4's box sits at x 0
// and glyph 2's at distance_[4][2]. Empty digits give an empty rect.
QRectF DigitGlyphs::bounds(const QString& digits) const
{
    QRectF marked;
    qreal x = 0;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        const auto digit = static_cast<std::size_t>(digits[i].unicode() - u'0');
        marked |= glyphBounds_[digit].translated(x, baseline_);
        if (i + 1 < digits.size())
            x += distance_[digit][static_cast<std::size_t>(digits[i + 1].unicode() - u'0')];
    }
    return marked;
}

void DigitGlyphs::draw(QPainter& painter, const QString& digits, QPointF at)
{
    indexes_.resize(digits.size());
    positions_.resize(digits.size());
    // Pen positions are laid out as bounds() adds them, relative to at, with the baseline
    // baseline_ below it. This makes at the top-left corner, as in a top-aligned drawText.
    qreal x = 0;
    for (qsizetype i = 0; i < digits.size(); ++i) {
        const auto digit = static_cast<std::size_t>(digits[i].unicode() - u'0');
        indexes_[i] = glyph_[digit];
        positions_[i] = QPointF(x, baseline_);
        if (i + 1 < digits.size())
            x += distance_[digit][static_cast<std::size_t>(digits[i + 1].unicode() - u'0')];
    }
    run_.setGlyphIndexes(indexes_);
    run_.setPositions(positions_);
    painter.drawGlyphRun(at, run_);
    // Let go of the lists, so the next caption reuses them without a copy.
    run_.setGlyphIndexes({});
    run_.setPositions({});
}

}  // namespace drovane
