#include "QuillmarshKit/documents/Ink.h"

#include "QuillmarshKit/ledger/Text.h"

#include <QFontDatabase>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <algorithm>
#include <cmath>
#include <map>
#include <numbers>
#include <optional>
#include <utility>
#include <vector>

namespace Ink {

namespace {

QColor opaque(int red, int green, int blue) { return QColor(red, green, blue); }

// Measuring happens before any PDF exists, so it uses a stand-in device with
// the PDF's 72 dpi: a point is then one device unit on both.
const QPaintDevice* measuringDevice()
{
    thread_local const QImage device = [] {
        QImage image(1, 1, QImage::Format_ARGB32);
        image.setDotsPerMeterX(2835); // 72 dpi
        image.setDotsPerMeterY(2835);
        return image;
    }();
    return &device;
}

QFont baseFont()
{
    QFont base;
    if (qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        base = QFontDatabase::systemFont(QFontDatabase::GeneralFont);
    if (base.family().isEmpty())
        base = QFont(QStringLiteral("Helvetica"));
    // Shaping would merge "fi" and friends into ligature glyphs, which the
    // text layer then extracts as single characters nobody can search for.
    base.setStyleStrategy(QFont::PreferNoShaping);
    base.setHintingPreference(QFont::PreferNoHinting);
    return base;
}

QTextOption lineOption(QTextOption::WrapMode mode)
{
    QTextOption option;
    option.setWrapMode(mode);
    option.setUseDesignMetrics(true);
    return option;
}

// One laid-out line of text; the same object measures and draws, so what is
// measured is what is printed.
struct SetLine
{
    QTextLayout layout;
    QTextLine line;

    SetLine(const QString& text, const QFont& font, const QPaintDevice* device)
        : layout(text, font, const_cast<QPaintDevice*>(device))
    {
        layout.setTextOption(lineOption(QTextOption::NoWrap));
        layout.setCacheEnabled(true);
        layout.beginLayout();
        line = layout.createLine();
        line.setLineWidth(1e6);
        layout.endLayout();
    }

    double width() const { return line.horizontalAdvance(); }
};

bool fitsAt(const QString& text, double width, double size, bool bold)
{
    return measure(text, size, bold) <= width;
}

QString ellipsis() { return QStringLiteral("\u2026"); }

// The ends of the text's user-perceived characters: ends[k] is the length of
// the first k + 1 of them.
std::vector<int> graphemeEnds(const QString& text)
{
    std::vector<int> ends;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, text);
    while (finder.toNextBoundary() > 0)
        ends.push_back(finder.position());
    return ends;
}

// Text in which each added character only ever widens the line: no shaping,
// no marks attaching to a neighbour, left to right.
bool widensCharacterByCharacter(const QString& text)
{
    for (QChar c : text) {
        if (c.isSurrogate())
            continue;
        switch (c.script()) {
        case QChar::Script_Common:
        case QChar::Script_Latin:
        case QChar::Script_Greek:
        case QChar::Script_Cyrillic:
            break;
        default:
            return false;
        }
        switch (c.direction()) {
        case QChar::DirR:
        case QChar::DirAL:
        case QChar::DirRLE:
        case QChar::DirRLO:
        case QChar::DirRLI:
        case QChar::DirNSM:
            return false;
        default:
            break;
        }
    }
    return true;
}

// Long texts are measured a part at a time where that settles the question:
// in text that only widens, a part that overflows means the whole does.
constexpr int partLength = 64; // user-perceived characters, past any title column
// Characters past the cut that are measured too, in text that need not widen.
constexpr int recheckedPast = 3;
// Widths scale with the size: text whose width at one size, scaled to
// another, is this far beyond the room does not fit there either.
constexpr double farBeyond = 1.25;

// The width of the first `graphemes` characters (so far the whole text),
// measured at another size and scaled.
struct Known
{
    int graphemes = 0;
    double width = 0;
};

// The longest prefix of at least one character that fits with "…" after it,
// found as a plain search from the end would find it.
int cutCount(const QString& text, const std::vector<int>& ends, bool widens, double width, double size, bool bold,
             std::optional<Known> known)
{
    const int count = int(ends.size());
    auto fits = [&](int k) { return fitsAt(text.left(ends[k - 1]) + ellipsis(), width, size, bold); };

    if (!widens) {
        // Shaping can make a longer prefix a little narrower (an Arabic
        // letter takes a narrower form once another follows it), never by
        // much: widths grow with the prefix, give or take a character. So
        // the cut is bracketed from a first guess in growing steps and then
        // bisected, laying out no prefix much longer than the cut; the few
        // characters past it settle where a search from the end would stop.
        if (!(known && known->width > farBeyond * width) && fits(count))
            return count;
        if (count == 1)
            return 1;
        const double room = width - measure(ellipsis(), size, bold);
        const int guess = known && known->width > 0
            ? std::clamp(int(known->graphemes * std::max(0.0, room) / known->width), 1, count - 1)
            : 1;
        int low = guess;  // fits, or is 1
        int high = count; // fits not
        int step = std::max(1, guess / 16);
        if (fits(guess)) {
            for (int next = std::min(count, guess + step); next < count && fits(next);
                 next = std::min(count, low + step)) {
                low = next;
                step *= 2;
            }
            high = std::min(count, low + step);
        } else {
            high = guess;
            for (low = std::max(1, guess - step); low > 1 && !fits(low); low = std::max(1, high - step)) {
                high = low;
                step *= 2;
            }
        }
        while (high - low > 1) {
            const int mid = low + (high - low) / 2;
            (fits(mid) ? low : high) = mid;
        }
        // high = low + 1 fits not; those after it may.
        for (int k = high + 1, last = low + recheckedPast; k < count && k <= last; ++k)
            if (fits(k)) {
                low = k;
                last = k + recheckedPast;
            }
        return low;
    }

    // Widths only grow, so the positions in the line give a close first
    // guess; the real measure then settles it either way. A part of a long
    // line gives the same positions, and suffices when it overflows.
    const double room = width - measure(ellipsis(), size, bold);
    int laid = std::min(count, partLength);
    std::optional<SetLine> line(std::in_place, text.left(ends[laid - 1]), font(size, bold), measuringDevice());
    if (laid < count && line->width() <= room) {
        laid = count;
        line.emplace(text, font(size, bold), measuringDevice());
    }
    int low = 1, high = laid;
    while (low < high) {
        const int mid = (low + high + 1) / 2;
        if (line->line.cursorToX(ends[mid - 1]) <= room)
            low = mid;
        else
            high = mid - 1;
    }
    int k = low;
    if (k > 1 && !fits(k)) {
        while (k > 1 && !fits(k))
            --k;
    } else {
        while (k < count && fits(k + 1))
            ++k;
    }
    return k;
}

} // namespace

const QColor& ink() { static const QColor c = opaque(26, 26, 26); return c; }
const QColor& secondary() { static const QColor c = opaque(95, 99, 104); return c; }
const QColor& rule() { static const QColor c = opaque(208, 212, 217); return c; }
const QColor& fill() { static const QColor c = opaque(243, 244, 246); return c; }
const QColor& accent() { static const QColor c = opaque(31, 95, 139); return c; }
const QColor& amber() { static const QColor c = opaque(164, 92, 0); return c; }
const QColor& red() { static const QColor c = opaque(198, 40, 40); return c; }

QFont font(double size, bool bold)
{
    thread_local const QFont base = baseFont();
    thread_local std::map<std::pair<double, bool>, QFont> made;
    const auto key = std::make_pair(size, bold);
    auto found = made.find(key);
    if (found == made.end()) {
        QFont f = base;
        f.setPointSizeF(size);
        f.setBold(bold);
        found = made.emplace(key, f).first;
    }
    return found->second;
}

double measure(const QString& text, double size, bool bold)
{
    return SetLine(text, font(size, bold), measuringDevice()).width();
}

Fitted fit(const QString& text, double width, double size, bool bold)
{
    const bool widens = widensCharacterByCharacter(text);
    std::vector<int> ends; // made when first needed
    // Text that need not widen, as measured whole at `size`.
    std::optional<Known> nominal;
    const auto knownAt = [&](double s) {
        return nominal ? std::optional(Known{nominal->graphemes, nominal->width * s / size}) : std::nullopt;
    };
    const auto fitsWhole = [&](double s) {
        if (widens && text.size() > partLength) {
            if (ends.empty())
                ends = graphemeEnds(text);
            if (int(ends.size()) > partLength && !fitsAt(text.left(ends[partLength - 1]), width, s, bold))
                return false;
        }
        if (const std::optional<Known> known = knownAt(s); !widens && known && known->width > farBeyond * width)
            return false;
        const double measured = measure(text, s, bold);
        if (!widens && !nominal && s == size && measured > width) {
            if (ends.empty())
                ends = graphemeEnds(text);
            nominal = Known{int(ends.size()), measured};
        }
        return measured <= width;
    };
    // Compared as 10·s against 7·s0 so that the floor is exact: a nominal
    // 10 pt text stops at 7.0 pt, a 7.5 pt text at 5.0 pt.
    double s = size;
    while (10 * s > 7 * size && !fitsWhole(s))
        s -= 0.5;
    if (fitsWhole(s))
        return {text, s};

    if (ends.empty())
        ends = graphemeEnds(text);
    if (ends.empty())
        return {ellipsis(), s};
    const int kept = cutCount(text, ends, widens, width, s, bold, knownAt(s));
    return {text.left(ends[kept - 1]) + ellipsis(), s};
}

void drawText(QPainter& painter, const QString& text, double x, double y, double width, double size,
              bool bold, const QColor& colour, Align align)
{
    if (text.isEmpty() || width <= 4)
        return;
    const Fitted fitted = fit(text, width, size, bold);
    const SetLine set(fitted.text, font(fitted.size, bold), painter.device());
    const double textWidth = set.width();
    double left = x;
    if (align == Align::center)
        left = x + (width - textWidth) / 2;
    else if (align == Align::right)
        left = x + width - textWidth;

    painter.save();
    painter.setPen(colour);
    // The line's own origin is its top; its baseline lies one ascent lower.
    set.line.draw(&painter, QPointF(left, y));
    painter.restore();
}

QStringList wrap(const QString& text, bool bold, double width, double size)
{
    QStringList lines;
    if (text.isEmpty())
        return lines;
    const double breakWidth = std::max(10.0, width);
    const QFont f = font(size, bold);

    // Paragraphs first: a line break always ends a line, and a break at the
    // very end adds no empty line after it.
    QStringList paragraphs;
    qsizetype start = 0;
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (c == u'\n' || c == u'\r' || c == QChar::LineSeparator || c == QChar::ParagraphSeparator) {
            paragraphs.append(text.mid(start, i - start));
            if (c == u'\r' && i + 1 < text.size() && text.at(i + 1) == u'\n')
                ++i;
            start = i + 1;
        }
    }
    if (start < text.size())
        paragraphs.append(text.mid(start));

    for (const QString& paragraph : paragraphs) {
        if (paragraph.isEmpty()) {
            lines.append(QString());
            continue;
        }
        QTextLayout layout(paragraph, f, const_cast<QPaintDevice*>(measuringDevice()));
        // Word boundaries first, and inside a word when it alone is too long.
        layout.setTextOption(lineOption(QTextOption::WrapAtWordBoundaryOrAnywhere));
        layout.beginLayout();
        int consumed = 0;
        while (consumed < paragraph.size()) {
            QTextLine line = layout.createLine();
            if (!line.isValid())
                break;
            line.setLineWidth(breakWidth);
            const int length = std::max(1, line.textLength());
            lines.append(Text::trimWhiteSpace(QStringView(paragraph).mid(line.textStart(), length)).toString());
            consumed = line.textStart() + length;
        }
        layout.endLayout();
    }
    return lines;
}

void drawWatermark(QPainter& painter, const QString& text, double pageWidth, double pageHeight)
{
    painter.save();
    painter.translate(pageWidth / 2, pageHeight / 2);
    // −π/7: in the y-down page the word rises from lower left to upper right.
    painter.rotate(-180.0 / 7);
    const double size = std::min(pageWidth, pageHeight) / 7;
    QColor colour = red();
    colour.setAlphaF(0.13f);
    const double textWidth = measure(text, size, true);
    drawText(painter, text, -textWidth / 2, -size / 2, textWidth + 10, size, true, colour, Align::left);
    painter.restore();
}

} // namespace Ink
