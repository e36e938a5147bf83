/*
 * Puts the domain's values, problems, errors and contract terms into words in the current
 * language, and keeps no state between calls. The enum overloads pick a phrase by a switch, while
 * messages and sentences look up a translated template first and then fill its placeholders. The
 * document builders return structs of wording in which some placeholders stay open, and the
 * statement also gets two callbacks that lead back to the enum overloads. `receiptSentences` and
 * `summary` describe the same commission rule, long and short, with `percentText` for the rates.
 * Text already returned keeps its language, so it must be fetched again after a language change.
 */
#include "Quillmarsh/model/Labels.h"

#include "QuillmarshKit/files/Backup.h"
#include "QuillmarshKit/files/CSV.h"
#include "QuillmarshKit/files/FileErrors.h"
#include "QuillmarshKit/files/LibraryFile.h"
#include "QuillmarshKit/files/PhotoStore.h"
#include "QuillmarshKit/json/Json.h"
#include "QuillmarshKit/ledger/Money.h"

#include <QCoreApplication>
#include <QFileInfo>

namespace Labels {

// The translation is looked up on each call. The first argument is the context and must match the
// one in the translation files: if the context or the English source text changes here alone, the
// lookup misses and the English shows.
QString label(Payment::Method method)
{
    // There is no default, so a compiler that checks enum switches can point out a method added
    // without a word.
    switch (method) {
    case Payment::Method::check: return QCoreApplication::translate("Payment.Method", "Check");
    case Payment::Method::cash: return QCoreApplication::translate("Payment.Method", "Cash");
    case Payment::Method::bankTransfer: return QCoreApplication::translate("Payment.Method", "Bank transfer");
    case Payment::Method::other: return QCoreApplication::translate("Payment.Method", "Other");
    }
    // Reached only by a value outside the enumerators, such as one cast from a bad number. The
    // result is then a null string, which displays as empty; the other overloads end the same way.
    return {};
}

// Knows the status alone, so a lot that passed under its reserve reads just "Passed" here; the
// `Outcome` overload makes that distinction.
QString label(LotStatus status)
{
    switch (status) {
    case LotStatus::pending: return QCoreApplication::translate("LotStatus", "No result");
    case LotStatus::sold: return QCoreApplication::translate("LotStatus", "Sold");
    case LotStatus::passed: return QCoreApplication::translate("LotStatus", "Passed");
    case LotStatus::boughtBack: return QCoreApplication::translate("LotStatus", "Bought back");
    case LotStatus::withdrawn: return QCoreApplication::translate("LotStatus", "Withdrawn");
    }
    return {};
}

// Has a context of its own, so "Sold" or "Passed" can be translated differently here than for a
// `LotStatus`.
QString label(const Outcome& outcome)
{
    switch (outcome.kind) {
    case Outcome::Kind::sold: return QCoreApplication::translate("Outcome", "Sold");
    // `belowReserve` is read for this kind only: a passed outcome with it set gives "Under
    // reserve", and without it "Passed".
    case Outcome::Kind::passed:
        return outcome.belowReserve ? QCoreApplication::translate("Outcome", "Under reserve")
                                    : QCoreApplication::translate("Outcome", "Passed");
    case Outcome::Kind::boughtBack: return QCoreApplication::translate("Outcome", "Bought back");
    case Outcome::Kind::pending: return QCoreApplication::translate("Outcome", "No result");
    case Outcome::Kind::withdrawn: return QCoreApplication::translate("Outcome", "Withdrawn");
    }
    return {};
}

// These words also reach the consignor statement, through the `charge` callback set in
// `statementText`, so a change here shows up in that document too.
QString label(ChargeKind kind)
{
    switch (kind) {
    case ChargeKind::commission: return QCoreApplication::translate("ChargeKind", "Commission");
    case ChargeKind::buyBack: return QCoreApplication::translate("ChargeKind", "Buy-back fee");
    case ChargeKind::photo: return QCoreApplication::translate("ChargeKind", "Photography");
    case ChargeKind::lotting: return QCoreApplication::translate("ChargeKind", "Lotting");
    case ChargeKind::insurance: return QCoreApplication::translate("ChargeKind", "Insurance");
    case ChargeKind::passed: return QCoreApplication::translate("ChargeKind", "Passed-lot fee");
    case ChargeKind::withdrawn: return QCoreApplication::translate("ChargeKind", "Withdrawal fee");
    case ChargeKind::shipping: return QCoreApplication::translate("ChargeKind", "Shipping");
    case ChargeKind::other: return QCoreApplication::translate("ChargeKind", "Other charges");
    }
    return {};
}

// Names the kind without its numbers; `summary` and `receiptSentences` word the same three kinds
// with the rates and amounts filled in.
QString label(CommissionKind kind)
{
    switch (kind) {
    case CommissionKind::percent: return QCoreApplication::translate("CommissionKind", "Percent of hammer");
    case CommissionKind::tiered: return QCoreApplication::translate("CommissionKind", "Tiered by hammer price");
    case CommissionKind::flat: return QCoreApplication::translate("CommissionKind", "Flat per lot");
    }
    return {};
}

// The two modes give different commissions from the same tiers. With 20% from 0 and 10% from 1000,
// a price of 1500 pays 150 when the whole price takes its bracket's rate, but 200 + 50 = 250 when
// each slice takes its own.
QString label(TierMode mode)
{
    switch (mode) {
    case TierMode::wholeAmount:
        return QCoreApplication::translate("TierMode", "Whole price at the bracket’s rate");
    case TierMode::marginal: return QCoreApplication::translate("TierMode", "Each slice at its own rate");
    }
    return {};
}

// The basis decides how a fee's amount reads: 10 is a sum of money when flat, but 10% of the
// reserve or of the low estimate otherwise. `feeText` in `receiptSentences` words the same three
// cases with the amount.
QString label(FeeAmount::Basis basis)
{
    switch (basis) {
    case FeeAmount::Basis::flat: return QCoreApplication::translate("FeeAmount.Basis", "Fixed amount");
    case FeeAmount::Basis::percentOfReserve:
        return QCoreApplication::translate("FeeAmount.Basis", "Percent of reserve");
    case FeeAmount::Basis::percentOfLowEstimate:
        return QCoreApplication::translate("FeeAmount.Basis", "Percent of low estimate");
    }
    return {};
}

// For `sameAsCommission` the rule's own amount has no meaning in the wording, and
// `receiptSentences` doesn't read it in that case either.
QString label(BuyBackRule::Basis basis)
{
    switch (basis) {
    case BuyBackRule::Basis::sameAsCommission:
        return QCoreApplication::translate("BuyBackRule.Basis", "Same as the commission");
    case BuyBackRule::Basis::percentOfHammer:
        return QCoreApplication::translate("BuyBackRule.Basis", "Percent of hammer");
    case BuyBackRule::Basis::flat: return QCoreApplication::translate("BuyBackRule.Basis", "Fixed amount");
    }
    return {};
}

// The context of a nested enum carries its outer type, as "Payment.Method" does, which keeps the
// translations of different enums apart.
QString label(Sale::Status status)
{
    switch (status) {
    case Sale::Status::cataloging: return QCoreApplication::translate("Sale.Status", "Cataloging");
    case Sale::Status::live: return QCoreApplication::translate("Sale.Status", "Live");
    case Sale::Status::closed: return QCoreApplication::translate("Sale.Status", "Closed");
    case Sale::Status::settled: return QCoreApplication::translate("Sale.Status", "Settled");
    }
    return {};
}

// `undecided` has words of its own, so a lot with no decision yet shows "Not decided" and not a
// blank.
QString label(UnsoldAction action)
{
    switch (action) {
    case UnsoldAction::undecided: return QCoreApplication::translate("UnsoldAction", "Not decided");
    case UnsoldAction::relisted: return QCoreApplication::translate("UnsoldAction", "Relisted");
    case UnsoldAction::returnedToConsignor:
        return QCoreApplication::translate("UnsoldAction", "Returned to consignor");
    case UnsoldAction::disposed: return QCoreApplication::translate("UnsoldAction", "Disposed of");
    }
    return {};
}

QString label(LotField field)
{
    switch (field) {
    case LotField::lotNumber: return QCoreApplication::translate("LotField", "Lot number");
    case LotField::title: return QCoreApplication::translate("LotField", "Title");
    case LotField::description: return QCoreApplication::translate("LotField", "Description");
    case LotField::condition: return QCoreApplication::translate("LotField", "Condition");
    case LotField::category: return QCoreApplication::translate("LotField", "Category");
    case LotField::quantity: return QCoreApplication::translate("LotField", "Quantity");
    case LotField::lowEstimate: return QCoreApplication::translate("LotField", "Low estimate");
    case LotField::highEstimate: return QCoreApplication::translate("LotField", "High estimate");
    case LotField::startPrice: return QCoreApplication::translate("LotField", "Start price");
    case LotField::reserve: return QCoreApplication::translate("LotField", "Reserve");
    case LotField::height: return QCoreApplication::translate("LotField", "Height");
    case LotField::width: return QCoreApplication::translate("LotField", "Width");
    case LotField::depth: return QCoreApplication::translate("LotField", "Depth");
    case LotField::dimensionUnit: return QCoreApplication::translate("LotField", "Dimension unit");
    case LotField::weight: return QCoreApplication::translate("LotField", "Weight");
    case LotField::weightUnit: return QCoreApplication::translate("LotField", "Weight unit");
    // Worded as a number although the enumerator says code; this agrees with "Consignor no." on
    // the statement and the receipt.
    case LotField::consignorCode: return QCoreApplication::translate("LotField", "Consignor number");
    case LotField::consignorName: return QCoreApplication::translate("LotField", "Consignor name");
    case LotField::imageFile: return QCoreApplication::translate("LotField", "Photo file name");
    // Stands for no lot value at all, yet still gets a label, so a column set to it doesn't look
    // as if its name were missing.
    case LotField::empty: return QCoreApplication::translate("LotField", "Always empty");
    }
    return {};
}

// Which members of the kind must be filled in depends on `which`: length and limit for a long lot
// number, the header as well for a cut value, the header alone for a missing one, count and limit
// for photos. The remaining cases are fixed sentences.
QString message(const ExportIssue& issue)
{
    using Case = ExportIssue::Kind::Case;
    const ExportIssue::Kind& kind = issue.kind;
    switch (kind.which) {
    case Case::lotNumberTooLong:
        // `translate` puts the length in for %n and picks the plural form by it; `arg` then fills
        // %1. A length of 12 with a limit of 8 reads "The lot number has 12 characters; the
        // platform takes 8. Shorten it."
        return QCoreApplication::translate("ExportIssue",
                                           "The lot number has %n characters; the platform takes %1. Shorten it.",
                                           nullptr, int(kind.length))
            .arg(kind.limit);
    case Case::truncated:
        // One pass, so a header holding "%2" stays as it is.
        return QCoreApplication::translate("ExportIssue", "%1 has %n characters and will be cut to %2.", nullptr,
                                           int(kind.length))
            .arg(kind.header, QString::number(kind.limit));
    case Case::missingRequired:
        return QCoreApplication::translate("ExportIssue", "%1 is required.").arg(kind.header);
    // A count of 25 with a limit of 20 reads "25 photos; only the first 20 are exported." The
    // sentence holds only while the export keeps the leading photos, in order.
    case Case::tooManyPhotos:
        return QCoreApplication::translate("ExportIssue", "%n photos; only the first %1 are exported.", nullptr,
                                           int(kind.count))
            .arg(kind.limit);
    case Case::noLots: return QCoreApplication::translate("ExportIssue", "The sale has no lots to export.");
    case Case::missingLotNumber: return QCoreApplication::translate("ExportIssue", "No lot number.");
    case Case::duplicateLotNumber:
        return QCoreApplication::translate("ExportIssue", "This lot number is used more than once.");
    // The advice rests on photo file names being made from the lot number; if they came to be made
    // in another way, the words would have to change with them.
    case Case::photoNameCollision:
        return QCoreApplication::translate(
            "ExportIssue", "Another lot’s photos would get the same file names. Change one of the lot numbers.");
    case Case::lowAboveHigh:
        return QCoreApplication::translate("ExportIssue", "The low estimate is higher than the high estimate.");
    case Case::startAboveLow:
        return QCoreApplication::translate("ExportIssue", "The start price is higher than the low estimate.");
    case Case::linkInDescription:
        return QCoreApplication::translate("ExportIssue",
                                           "The description has a link; LiveAuctioneers doesn’t allow links.");
    case Case::noPhotos: return QCoreApplication::translate("ExportIssue", "No photos.");
    }
    return {};
}

// The reason's text is quoted only for a bad price and an unknown status. It goes in by a single
// `arg`, so a "%1" within the imported text is shown as it stands.
QString message(const ResultProblem::Reason& reason)
{
    switch (reason.kind) {
    // Covers two situations, told apart by the text: an empty one means the price is missing,
    // while "abc" gives “abc” isn’t a price.
    case ResultProblem::Reason::Kind::badPrice:
        if (reason.text.isEmpty())
            return QCoreApplication::translate("ResultProblem", "A sold lot needs a price.");
        return QCoreApplication::translate("ResultProblem", "“%1” isn’t a price.").arg(reason.text);
    // The accepted results in brackets are fixed text, not built from what the import recognizes,
    // so the two must be changed together.
    case ResultProblem::Reason::Kind::unknownStatus:
        return QCoreApplication::translate(
                   "ResultProblem", "“%1” isn’t a result Quillmarsh knows (sold, passed, withdrawn, bought back).")
            .arg(reason.text);
    case ResultProblem::Reason::Kind::noSuchLot:
        return QCoreApplication::translate("ResultProblem", "No lot in this sale has this number.");
    // Promises that the first row counts, so the import that reports this reason must keep the
    // first row and drop the later ones.
    case ResultProblem::Reason::Kind::duplicateRow:
        return QCoreApplication::translate("ResultProblem", "The same lot appears again; the first row was used.");
    case ResultProblem::Reason::Kind::noLotNumber:
        return QCoreApplication::translate("ResultProblem", "No lot number in this row.");
    }
    return {};
}

// Tries the known error types from top to bottom, and the first that fits gives the words;
// `what()` is not shown. Many of the sentences begin with "It", so the message that quotes them
// has to name the file. A file system error brings its own file name, without the folders, and its
// two values go in together, so a "%2" in the name is left alone.
QString errorDescription(const std::exception& error)
{
    // Each error type's cases in a switch without a default, so a new case
    // cannot go unworded.
    if (const auto* file = dynamic_cast<const FileSystemError*>(&error))
        return QCoreApplication::translate("FileError", "“%1”: %2")
            .arg(QFileInfo(file->path()).fileName(), file->reason());
    // If the kind matched no case, control would leave the switch and go on to the checks below,
    // ending at the general sentence.
    if (const auto* library = dynamic_cast<const LibraryFileError*>(&error)) {
        switch (library->kind()) {
        case LibraryFileError::Case::newerVersion:
            return QCoreApplication::translate("FileError", "It was saved by a newer version of Quillmarsh.");
        case LibraryFileError::Case::damaged:
            return QCoreApplication::translate("FileError", "It isn’t a library Quillmarsh can read.");
        }
    }
    if (const auto* backup = dynamic_cast<const BackupError*>(&error)) {
        switch (backup->kind()) {
        case BackupError::Case::newerVersion:
            return QCoreApplication::translate("FileError", "It was made by a newer version of Quillmarsh.");
        case BackupError::Case::notABackup:
            return QCoreApplication::translate("FileError", "It isn’t a Quillmarsh backup (it needs a library.json).");
        }
    }
    if (const auto* photo = dynamic_cast<const PhotoError*>(&error)) {
        switch (photo->kind()) {
        case PhotoError::Case::unreadable:
            return QCoreApplication::translate("FileError", "It isn’t an image Quillmarsh can read.");
        case PhotoError::Case::writeFailed:
            return QCoreApplication::translate("FileError", "The photo couldn’t be saved as a JPEG file.");
        }
    }
    // JSON that can't be parsed and JSON that can't be decoded get the same words as a damaged
    // library. They speak of a library whatever the JSON was for, so a caller reading other JSON
    // needs wording of its own.
    if (dynamic_cast<const Json::ParseError*>(&error) || dynamic_cast<const Json::DecodeError*>(&error))
        return QCoreApplication::translate("FileError", "It isn’t a library Quillmarsh can read.");
    if (const auto* csv = dynamic_cast<const CSVLimitError*>(&error)) {
        // The full number serves the column limit only; the other cases show the limit in millions
        // or thousands.
        const QString limit = QString::number(csv->limit());
        switch (csv->kind()) {
        case CSVLimitError::Case::tooManyColumns:
            return QCoreApplication::translate("FileError", "It has a row of more than %1 columns.").arg(limit);
        // Integer division drops the remainder: a limit of 5,000,000 reads as 5, and 2,500,000
        // would read as 2. The wording is exact only for limits that are whole millions.
        case CSVLimitError::Case::tooManyCells:
            return QCoreApplication::translate("FileError", "It has more than %1 million cells.")
                .arg(QString::number(csv->limit() / 1'000'000));
        case CSVLimitError::Case::tooLarge:
            return QCoreApplication::translate("FileError", "It is larger than %1 MB.")
                .arg(QString::number(csv->limit() / 1'000'000));
        // Scaled by a thousand, so a limit of 20,000 reads "more than 20 thousand rows"; a limit
        // under 1,000 would read as 0.
        case CSVLimitError::Case::tooManyRows:
            return QCoreApplication::translate("FileError",
                                               "It has more than %1 thousand rows, more than Quillmarsh imports at once.")
                .arg(QString::number(csv->limit() / 1'000));
        }
    }
    // Anything else (memory running out, say) has no words of the user's;
    // its C++ name would mean nothing to them.
    return QCoreApplication::translate("FileError", "Something unexpected went wrong.");
}

} // namespace Labels

// MARK: documents

namespace Labels {

namespace {

// Each names its context for the translation tools as well as at run time.
struct StatementWords { Q_DECLARE_TR_FUNCTIONS(StatementText) };
struct ReceiptWords { Q_DECLARE_TR_FUNCTIONS(ReceiptText) };
// Shared by `receiptSentences` and `summary`, so "%1 from %2", which both use for a tier, has one
// translation for the two.
struct TermsWords { Q_DECLARE_TR_FUNCTIONS(ContractTerms) };

} // namespace

// The strings are fixed in the language of this call. Those with %1 or %2 are returned unfilled,
// and whoever lays out the statement must supply the values.
StatementText statementText()
{
    StatementText text;
    text.title = StatementWords::tr("Consignor Statement");
    text.sale = StatementWords::tr("Sale");
    text.saleDate = StatementWords::tr("Sale date");
    text.statementDate = StatementWords::tr("Statement date");
    text.consignor = StatementWords::tr("Consignor");
    text.consignorNumber = StatementWords::tr("Consignor no.");
    text.lot = StatementWords::tr("Lot");
    text.item = StatementWords::tr("Item");
    text.result = StatementWords::tr("Result");
    text.hammer = StatementWords::tr("Hammer");
    text.commission = StatementWords::tr("Commission");
    text.fees = StatementWords::tr("Fees");
    text.net = StatementWords::tr("Net");
    text.soldLots = StatementWords::tr("Sold lots");
    text.boughtBackLots = StatementWords::tr("Bought back");
    text.unsoldLots = StatementWords::tr("Not sold");
    text.pendingLots = StatementWords::tr("Awaiting a result");
    text.noResultYet = StatementWords::tr("No result yet");
    text.passed = StatementWords::tr("Passed");
    // %1 is left for the high bid. The plain "Passed" above has no place for an amount, so the two
    // can't be swapped.
    text.passedUnderReserve = StatementWords::tr("Passed (high bid %1, under the reserve)");
    text.withdrawn = StatementWords::tr("Withdrawn");
    text.boughtBackAt = StatementWords::tr("Bought back at %1");
    text.sold = StatementWords::tr("Sold");
    text.summary = StatementWords::tr("Summary");
    text.grossSales = StatementWords::tr("Gross sales (hammer)");
    // The space at the end is part of the wording: it parts the prefix from what follows, and a
    // translation that loses it runs the two together.
    text.lessPrefix = StatementWords::tr("Less ");
    text.netProceeds = StatementWords::tr("Net proceeds");
    text.payments = StatementWords::tr("Payments");
    text.paymentLine = StatementWords::tr("Paid %1 · %2");
    // One wording for each direction of the balance, and a third for when nothing is owed either
    // way.
    text.balanceDue = StatementWords::tr("Balance due to you");
    text.balanceOwed = StatementWords::tr("Balance you owe");
    text.settled = StatementWords::tr("Settled in full");
    text.draft = StatementWords::tr("DRAFT");
    text.draftNote = StatementWords::tr("Some lots have no result yet, so this statement is a draft.");
    text.premiumNote = StatementWords::tr("Buyer’s premium is paid by buyers and is not deducted from your proceeds.");
    text.recordsNote = StatementWords::tr("This statement records the amounts owed under your consignment agreement.");
    text.page = StatementWords::tr("Page %1 of %2");
    // Callbacks rather than strings, because the words depend on the charge or payment at hand.
    // The lambda also settles which overload of `label` is meant. It captures nothing, so it can
    // outlive this call, and it looks up the language when it is called.
    text.charge = [](ChargeKind kind) { return label(kind); };
    text.method = [](Payment::Method method) { return label(method); };
    return text;
}

// Built like the statement's wording but under its own context, so "Item" or "Lot" may be
// translated differently in the two documents.
ReceiptText receiptText()
{
    ReceiptText text;
    text.title = ReceiptWords::tr("Consignment Receipt");
    text.received = ReceiptWords::tr("Received");
    text.consignor = ReceiptWords::tr("Consignor");
    text.consignorNumber = ReceiptWords::tr("Consignor no.");
    text.lot = ReceiptWords::tr("Lot");
    text.item = ReceiptWords::tr("Item");
    text.condition = ReceiptWords::tr("Condition");
    text.estimate = ReceiptWords::tr("Estimate");
    text.reserve = ReceiptWords::tr("Reserve");
    text.itemsReceived = ReceiptWords::tr("Items received");
    text.terms = ReceiptWords::tr("Terms");
    text.consignorSignature = ReceiptWords::tr("Consignor signature");
    text.houseSignature = ReceiptWords::tr("For the house");
    text.date = ReceiptWords::tr("Date");
    // Says "the terms above", so the receipt must print this sentence below the terms.
    text.acknowledgement = ReceiptWords::tr(
        "The consignor confirms they own these items and may sell them, and agrees to the terms above.");
    text.page = ReceiptWords::tr("Page %1 of %2");
    return text;
}

QString percentText(const Decimal& amount, const QLocale& locale)
{
    QString plain = QString::fromStdString(amount.rounded(2).toPlain());
    // The sign is taken off first because it would be lost with a whole part of zero: "-0" turns
    // into the integer 0, and -0.5 would read as 0.5%.
    const bool negative = plain.startsWith(u'-');
    if (negative)
        plain.remove(0, 1);
    QString whole = plain;
    QString fraction;
    // Without a dot the whole text stays in `whole` and the fraction stays empty.
    if (const qsizetype dot = plain.indexOf(u'.'); dot >= 0) {
        whole = plain.left(dot);
        fraction = plain.mid(dot + 1);
        // Drops zeros at the end, so "12.50" gives "5" and "25.00" gives nothing, which also drops
        // the decimal point below.
        while (fraction.endsWith(u'0'))
            fraction.chop(1);
    }
    // Passing through an integer lets the locale group the thousands; the fraction is added as
    // text, so its leading zeros survive, as in 2.05.
    QString text = locale.toString(whole.toLongLong());
    if (!fraction.isEmpty())
        text += locale.decimalPoint() + fraction;
    // A small negative amount such as -0.001 rounds to zero, and this keeps it from reading "-0%".
    if (negative && text != u"0")
        text.prepend(locale.negativeSign());
    return text + u'%';
}

// The sentences come in a fixed order: commission, its minimum, the fees, buy-backs, and the
// reserve. Charges of zero are left out, but the commission and the buy-back rule are stated even
// at a zero rate.
QStringList receiptSentences(const ContractTerms& contract, const QString& currency, const QLocale& locale)
{
    const auto money = [&](const Decimal& amount) { return Money::format(amount, currency, locale); };
    const auto percent = [&](const Decimal& amount) { return percentText(amount, locale); };
    // Words one fee by its basis: an amount of 10 gives a sum of money, "10% of the reserve" or
    // "10% of the low estimate".
    const auto feeText = [&](const FeeAmount& fee) {
        switch (fee.basis) {
        case FeeAmount::Basis::flat: return money(fee.amount);
        case FeeAmount::Basis::percentOfReserve: return TermsWords::tr("%1 of the reserve").arg(percent(fee.amount));
        case FeeAmount::Basis::percentOfLowEstimate:
            return TermsWords::tr("%1 of the low estimate").arg(percent(fee.amount));
        }
        // Spelled `QString()` because the lambda's return type is deduced, which an empty pair of
        // braces would not allow.
        return QString();
    };
    const CommissionRule& rule = contract.commission;

    QStringList sentences;
    switch (rule.kind) {
    case CommissionKind::percent:
        sentences << TermsWords::tr("Commission: %1 of the hammer price on each sold lot.").arg(percent(rule.rate));
        break;
    case CommissionKind::flat:
        sentences << TermsWords::tr("Commission: %1 for each sold lot.").arg(money(rule.flatAmount));
        break;
    case CommissionKind::tiered: {
        QStringList tiers;
        // Takes the tiers from `normalizedTiers`, not from the stored list, as `summary` does, so
        // the two texts start from the same tiers.
        for (const Tier& tier : rule.normalizedTiers())
            tiers << TermsWords::tr("%1 from %2").arg(percent(tier.rate), money(tier.from));
        // Semicolons keep the tiers apart even where the amounts hold commas of their own, as in
        // 1,000.
        const QString list = tiers.join(QStringLiteral("; "));
        // The brackets around the choice matter: without them `arg` would fill only the second
        // template, and the marginal sentence would keep its bare %1.
        sentences << (rule.tierMode == TierMode::marginal
                          ? TermsWords::tr(
                                "Commission, tiered by hammer price, each part of the price at its own rate: %1.")
                          : TermsWords::tr(
                                "Commission, tiered by hammer price, the whole price at the rate of its bracket: %1."))
                         .arg(list);
        break;
    }
    }
    // A default `Decimal` is zero, so a minimum of zero adds no sentence. The cap is mentioned
    // only along with a minimum: with a minimum of 30 and a hammer price of 20, a capped
    // commission is at most 20.
    if (rule.minimumPerLot > Decimal())
        sentences << (rule.capAtHammer
                          ? TermsWords::tr("Minimum commission %1 per sold lot, never more than the hammer price.")
                          : TermsWords::tr("Minimum commission %1 per sold lot."))
                         .arg(money(rule.minimumPerLot));
    if (contract.photoFeePerLot > Decimal())
        sentences << TermsWords::tr("Photography: %1 per lot.").arg(money(contract.photoFeePerLot));
    if (contract.lottingFeePerLot > Decimal())
        sentences << TermsWords::tr("Lotting and cataloging: %1 per lot.").arg(money(contract.lottingFeePerLot));
    if (contract.insuranceRate > Decimal())
        sentences << TermsWords::tr("Insurance: %1 of the hammer price.").arg(percent(contract.insuranceRate));
    // Tests the bare amount whatever the basis, so a fee of 0% is left out just like a flat fee of
    // nothing.
    if (contract.passedFee.amount > Decimal())
        sentences << TermsWords::tr("Unsold (passed) lots: %1 each.").arg(feeText(contract.passedFee));
    if (contract.withdrawnFee.amount > Decimal())
        sentences << TermsWords::tr("Withdrawn lots: %1 each.").arg(feeText(contract.withdrawnFee));
    // Has no test for zero, unlike the fees above: a buy-back rate of 0 is still printed as "0% of
    // the hammer price".
    switch (contract.buyBack.basis) {
    case BuyBackRule::Basis::sameAsCommission:
        sentences << TermsWords::tr("Lots you buy back pay the normal commission on the hammer price.");
        break;
    case BuyBackRule::Basis::percentOfHammer:
        sentences
            << TermsWords::tr("Lots you buy back: %1 of the hammer price.").arg(percent(contract.buyBack.amount));
        break;
    case BuyBackRule::Basis::flat:
        sentences << TermsWords::tr("Lots you buy back: %1 each.").arg(money(contract.buyBack.amount));
        break;
    }
    // Added to each receipt, whether or not any of its lots has a reserve, since only the contract
    // is known here.
    sentences << TermsWords::tr("Lots with a reserve don’t sell below it.");
    return sentences;
}

// Gives the same rule as the receipt in short form, such as "25% · min." and the amount. Only the
// commission is covered; the other fees of the contract are not in `rule`.
QString summary(const CommissionRule& rule, const QString& currency, const QLocale& locale)
{
    const auto money = [&](const Decimal& amount) { return Money::format(amount, currency, locale); };
    QString text;
    switch (rule.kind) {
    case CommissionKind::percent: text = percentText(rule.rate, locale); break;
    case CommissionKind::flat: text = TermsWords::tr("%1 per lot").arg(money(rule.flatAmount)); break;
    case CommissionKind::tiered: {
        QStringList tiers;
        // Skips a tier of 0% from 0, which says nothing in a short line: 0% from 0 and 10% from
        // 1000 shows only the second. A 0% tier that starts higher stays, because it tells where
        // the commission ends. The receipt lists them all.
        for (const Tier& tier : rule.normalizedTiers())
            if (tier.rate > Decimal() || tier.from > Decimal())
                tiers << TermsWords::tr("%1 from %2").arg(percentText(tier.rate, locale), money(tier.from));
        // With no tier left to show, the line reads "0%" rather than being blank.
        text = tiers.isEmpty() ? percentText(Decimal(), locale) : tiers.join(QStringLiteral(", "));
        if (rule.tierMode == TierMode::marginal)
            text += u' ' + TermsWords::tr("(each slice)");
        break;
    }
    }
    // Unlike the receipt, this doesn't say whether the minimum is capped at the hammer price.
    if (rule.minimumPerLot > Decimal())
        text += QStringLiteral(" · ") + TermsWords::tr("min. %1").arg(money(rule.minimumPerLot));
    return text;
}

} // namespace Labels
