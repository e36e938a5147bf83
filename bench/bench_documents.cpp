// Statement cost against its length and its titles: a statement of 200 and
// of 2,000 lots, and the 2,000-lot statement with 300- against 20-character
// titles, Latin and not. Times are medians of several runs after a warm-up, in Release.
#include "QuillmarshKit/documents/StatementPDF.h"
#include "testsupport/Samples.h"

#include <QDateTime>
#include <QGuiApplication>
#include <QLocale>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <iterator>
#include <vector>

namespace {

using Clock = std::chrono::steady_clock;

double medianMs(int runs, const std::function<void()>& work)
{
    work(); // warm-up: fonts, formatters, caches
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = Clock::now();
        work();
        times.push_back(std::chrono::duration<double, std::milli>(Clock::now() - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
}

QString titleOf(int lot, int length, const QString& words)
{
    QString title = QStringLiteral("%1 ").arg(lot);
    while (title.size() < length)
        title += words;
    return title.left(length);
}

const QString latinWords = QStringLiteral(
    "Victorian mahogany writing slope with brass fittings, a fitted interior and a later leather surface; ");

// Titles that shaping, marks or direction keep from only widening, one kind per lot in turn.
const QString nonLatinWords[] = {
    QStringLiteral("لوحة زيتية على قماش موقعة ومؤرخة، في إطار مذهب منحوت؛ "),
    QStringLiteral("ציור שמן על בד חתום ומתוארך, במסגרת מוזהבת; "),
    QStringLiteral("日本の古い掛け軸と木箱、江戸時代の山水画; "),
    QStringLiteral("Vase 🏺 with flowers 🌸🌼 and a family 👩‍👩‍👧, flags 🇬🇧🇫🇷; "),
    QStringLiteral("Cafe\u0301 cre\u0300me bru\u0302le\u0301e tin, Ölgemälde; "),
};

// Sold lots with commission, and every fifth one with photography and shipping
// so that rows with notes are mixed in as on a real statement.
Statement statementOf(int lots, int titleLength, bool nonLatin = false)
{
    Statement s;
    s.consignor.name = "Josephine Marsh";
    s.consignor.code = "C-114";
    s.sale.name = "Spring Fine Art & Antiques";
    for (int i = 1; i <= lots; ++i) {
        LotLine line;
        line.lotNumber = QString::number(i);
        line.title = titleOf(i, titleLength, nonLatin ? nonLatinWords[i % std::size(nonLatinWords)] : latinWords);
        const Decimal hammer(100 + 7 * (i % 300));
        line.outcome = Outcome::sold(hammer);
        line.proceeds = hammer;
        line.charges.append({ChargeKind::commission, hammer * Decimal(25) * *Decimal::fromText("0.01"), {}});
        if (i % 5 == 0) {
            line.charges.append({ChargeKind::photo, Decimal(5), {}});
            line.charges.append({ChargeKind::shipping, *Decimal::fromText("18.50"), {}});
        }
        s.lines.append(line);
    }
    return s;
}

} // namespace

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    HouseProfile house;
    house.name = "Harrow & Finch Auctioneers";
    const StatementText text = StatementText::english();
    const PDFFormat format = PDFFormat::standard("USD", QLocale(QLocale::English, QLocale::UnitedStates));
    const Instant date = Instant::fromDateTime(QDateTime(QDate(2026, 3, 20), QTime(12, 0)));

    const Statement small = statementOf(200, 20);
    const Statement large = statementOf(2000, 20);
    const Statement largeLong = statementOf(2000, 300);
    const Statement largeLongNonLatin = statementOf(2000, 300, true);

    qsizetype bytes = 0;
    auto render = [&](const Statement& s) { return [&] { bytes += StatementPDF::render(s, house, text, format, date).size(); }; };
    // The plain pass: every line's cells formatted and joined, nothing laid out.
    qsizetype characters = 0;
    auto plain = [&](const Statement& s) {
        return [&] {
            for (const LotLine& line : s.lines)
                characters += (line.lotNumber + line.title + format.money(line.proceeds) +
                               format.money(line.amountOf(ChargeKind::commission)) + format.money(line.fees()) +
                               format.money(line.proceeds - line.totalCharges()))
                                  .size();
        };
    };

    const double small_ms = medianMs(7, render(small));
    const double large_ms = medianMs(5, render(large));
    const double long_ms = medianMs(5, render(largeLong));
    // The two statements in turns, so that a busy moment of the machine falls
    // on both, and the median of enough ratios that one run's figure is steady.
    const double titleRatio = medianRatio(15, render(largeLong), render(large));
    const double nonLatinRatio = medianRatio(7, render(largeLongNonLatin), render(large));
    const double plainSmall = medianMs(21, plain(small));
    const double plainLarge = medianMs(21, plain(large));

    const double growth = large_ms / small_ms;
    const double plainGrowth = plainLarge / plainSmall;
    std::printf("statement 200 lots: %.1f ms; 2,000 lots: %.1f ms (x%.2f)\n", small_ms, large_ms, growth);
    std::printf("plain pass 200 lines: %.3f ms; 2,000 lines: %.3f ms (x%.2f)\n", plainSmall, plainLarge, plainGrowth);
    std::printf("statement growth vs linear growth: %.2f (target <= 1.5)\n", growth / plainGrowth);
    std::printf("2,000 lots, 300-character titles: %.1f ms; 20-character titles: %.1f ms\n", long_ms, large_ms);
    std::printf("long titles vs short titles: %.2fx (target <= 3x)\n", titleRatio);
    std::printf("long non-Latin titles vs short titles: %.2fx (target <= 3x)\n", nonLatinRatio);
    std::printf("(%lld bytes, %lld characters)\n", static_cast<long long>(bytes), static_cast<long long>(characters));
    return 0;
}
