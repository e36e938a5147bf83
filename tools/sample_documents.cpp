// Writes a sample statement (draft and final) and a sample receipt as PDF
// files into the folder given, or the current folder, for looking at by eye.
#include "QuillmarshKit/documents/ReceiptPDF.h"
#include "QuillmarshKit/documents/StatementPDF.h"
#include "QuillmarshKit/ledger/Engine.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QGuiApplication>

#include <cstdio>

namespace {

// For literals that fromText can read, since its result is dereferenced without a test.
Decimal d(const char* text) { return *Decimal::fromText(text); }

// Noon local time, so the date stays the same when shown in a zone a few hours away.
Instant day(int month, int dayOfMonth)
{
    return Instant::fromDateTime(QDateTime(QDate(2026, month, dayOfMonth), QTime(12, 0)));
}

bool write(const QDir& folder, const QString& name, const QByteArray& bytes)
{
    QFile file(folder.filePath(name));
    // Empty bytes count as a failed rendering and are caught before the file is opened, so an
    // earlier file of that name is not truncated. A short write fails too.
    if (bytes.isEmpty() || !file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(file.fileName()));
        return false;
    }
    std::printf("%s\n", qPrintable(file.fileName()));
    return true;
}

// The lot loop picks from these by i % 8, so a shorter list would be read past its end.
const char* const titles[] = {
    "Victorian mahogany writing slope with brass fittings",
    "Pair of Staffordshire spaniels",
    "George III silver sauce boat, London 1774, maker's mark worn, with later engraved crest and a small repair",
    "Oil on canvas, harbour at dusk, signed lower left",
    "Set of six oak ladder-back chairs",
    "Chinese blue and white ginger jar",
    "Edwardian inlaid card table",
    "Brass carriage clock with key",
};

} // namespace

int main(int argc, char** argv)
{
    // Must come before the QGuiApplication, which picks its platform when constructed. A platform
    // the caller has set is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    const QDir folder(argc > 1 ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());

    HouseProfile house;
    house.name = "Harrow & Finch Auctioneers";
    house.address = "12 Mill Lane\nLittle Wending, WX4 7QT";
    house.phone = "01632 960 123";
    house.email = "office@harrowfinch.example";
    house.website = "harrowfinch.example";
    house.statementNote = "Payment is made by cheque or bank transfer within 30 days of the sale. "
                          "Please tell us at once if any detail on this statement is wrong.";

    Consignor consignor;
    consignor.code = "C-114";
    consignor.name = "Josephine Marsh";
    consignor.company = "Marsh Antiques";
    consignor.address = "4 Orchard Row\nBexley Heath\nKent DA7 2LP";
    consignor.email = "jo@marsh.example";
    consignor.phone = "07700 900 461";
    consignor.terms.photoFeePerLot = d("5");
    consignor.terms.notes = "Lots not sold are returned to the consignor within 30 days unless relisted.";

    Sale sale;
    sale.name = "Spring Fine Art & Antiques";
    sale.date = day(3, 14);
    sale.premiumRate = d("20");

    QList<Lot> lots;
    // The remainders of i mix the cases. For i = 29: lot 130, the ginger jar, estimated at 680 to
    // 1020, withdrawn with no hammer, no reserve, and the 12 frame repair charge.
    for (int i = 0; i < 46; ++i) {
        // Days 1 to 20 of February, before the receipt's date of 21 February.
        Lot lot = Lot::made(day(2, 1 + i % 20));
        lot.saleID = sale.id;
        lot.lotNumber = QString::number(101 + i);
        lot.title = QString::fromUtf8(titles[i % 8]);
        lot.condition = i % 3 == 0 ? "Minor wear" : "Good";
        lot.lowEstimate = Decimal(100 + 20 * i);
        lot.highEstimate = Decimal(150 + 30 * i);
        // Ten under the low estimate: 90 against 100 for the first lot.
        if (i % 4 == 0)
            lot.reserve = Decimal(90 + 20 * i);
        // A passed lot's hammer stays below its reserve where it has one: i = 36 gives 780 against
        // 810. A withdrawn lot keeps its hammer unset.
        switch (i % 11) {
        case 3: lot.status = LotStatus::passed; lot.hammer = Decimal(60 + 20 * i); break;
        case 5: lot.status = LotStatus::boughtBack; lot.hammer = Decimal(120 + 10 * i); break;
        case 7: lot.status = LotStatus::withdrawn; break;
        default: lot.status = LotStatus::sold; lot.hammer = Decimal(140 + 37 * i); break;
        }
        if (i % 6 == 1)
            lot.shippingCharge = d("18.50");
        if (i % 9 == 2) {
            lot.otherCharge = d("12");
            lot.otherChargeLabel = "Frame repair";
        }
        lots.append(lot);
    }

    Statement statement;
    statement.consignor = consignor;
    statement.sale = sale;
    for (const Lot& lot : lots)
        statement.lines.append(Engine::lotLine(lot, consignor.terms, sale.premiumRate));
    Payment advance;
    advance.consignorID = consignor.id;
    advance.saleID = sale.id;
    advance.date = day(3, 18);
    advance.amount = d("2500");
    advance.method = Payment::Method::bankTransfer;
    advance.reference = "BT-20260318";
    statement.payments = {advance};

    const PDFFormat format = PDFFormat::standard("USD", QLocale(QLocale::English, QLocale::UnitedStates));
    const StatementText words = StatementText::english();
    bool ok = write(folder, "sample-statement.pdf", StatementPDF::render(statement, house, words, format, day(3, 20)));

    Statement draft = statement;
    draft.lines = draft.lines.mid(0, 6);
    // Copied from lot 101, which sold at 140, so its hammer must be reset for it to be pending.
    Lot pending = lots.front();
    pending.lotNumber = "107A";
    pending.status = LotStatus::pending;
    pending.hammer.reset();
    draft.lines.append(Engine::lotLine(pending, consignor.terms, sale.premiumRate));
    // Far above the 819 that the draft's four sold lots fetched (140, 177, 214 and 288), so the
    // draft shows a consignor paid more than the sale brought in.
    draft.payments.front().amount = d("4000");
    // The write stands before ok, so it runs even when an earlier file failed.
    ok = write(folder, "sample-statement-draft.pdf", StatementPDF::render(draft, house, words, format, day(3, 20))) && ok;

    QList<Lot> received = lots.mid(0, 9);
    // Lots 103 and 106 go on the receipt without a number. The list is a copy, and the statements
    // are already rendered.
    received[2].lotNumber.clear();
    received[5].lotNumber.clear();
    const QStringList terms = {"Commission 25% of the hammer price, at least $10.00 a lot.",
                               "Photography $5.00 a lot.", "A passed lot is charged $5.00."};
    ok = write(folder, "sample-receipt.pdf",
               ReceiptPDF::render(consignor, received, terms, house, ReceiptText::english(), format, day(2, 21))) && ok;
    // One failed file is enough for exit code 1, though the others are still written.
    return ok ? 0 : 1;
}
