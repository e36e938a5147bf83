/*
 * Holds the wording of the statement and the receipt as plain records whose members start out in
 * English. A caller takes a record, replaces the texts it wants changed and leaves the rest.
 * Inserted values are matched by marker number, so a translation may put %2 before %1.
 */
#pragma once

#include "QuillmarshKit/ledger/Engine.h"
#include "QuillmarshKit/ledger/Records.h"

#include <QString>

#include <functional>

// Every word the documents print comes in through these records; the English
// wording is their default. Texts with inserted values use %1, %2 for the
// values in order.

struct StatementText
{
    // A name also has to read well after lessPrefix: "Less " and "Insurance" give "Less
    // Insurance".
    static QString chargeName(ChargeKind kind);
    static QString methodName(Payment::Method method);

    // The struct is an aggregate, so a member inserted among the others shifts the meaning of any
    // positional initialiser.
    QString title = QStringLiteral("Consignor Statement");
    QString sale = QStringLiteral("Sale");
    QString saleDate = QStringLiteral("Sale date");
    QString statementDate = QStringLiteral("Statement date");
    QString consignor = QStringLiteral("Consignor");
    QString consignorNumber = QStringLiteral("Consignor no.");
    QString lot = QStringLiteral("Lot");
    QString item = QStringLiteral("Item");
    QString result = QStringLiteral("Result");
    QString hammer = QStringLiteral("Hammer");
    // Separate from the name chargeName gives the commission charge; rewording one leaves the
    // other as it was.
    QString commission = QStringLiteral("Commission");
    QString fees = QStringLiteral("Fees");
    QString net = QStringLiteral("Net");
    QString soldLots = QStringLiteral("Sold lots");
    QString boughtBackLots = QStringLiteral("Bought back");
    QString unsoldLots = QStringLiteral("Not sold");
    QString pendingLots = QStringLiteral("Awaiting a result");
    QString noResultYet = QStringLiteral("No result yet");
    // This form takes no value, while the next needs a bid: 450.00 gives "Passed (high bid 450.00,
    // under the reserve)".
    QString passed = QStringLiteral("Passed");
    // %1: the high bid as money text.
    QString passedUnderReserve = QStringLiteral("Passed (high bid %1, under the reserve)");
    QString withdrawn = QStringLiteral("Withdrawn");
    // %1: the hammer price as money text.
    QString boughtBackAt = QStringLiteral("Bought back at %1");
    QString sold = QStringLiteral("Sold");
    QString summary = QStringLiteral("Summary");
    QString grossSales = QStringLiteral("Gross sales (hammer)");
    // Put before a charge name, hence the trailing space.
    QString lessPrefix = QStringLiteral("Less ");
    QString netProceeds = QStringLiteral("Net proceeds");
    QString payments = QStringLiteral("Payments");
    // %1: the payment date; %2: the method name and reference.
    QString paymentLine = QStringLiteral("Paid %1 \u00B7 %2");
    // The balance wording speaks to the consignor: this text is for money the consignor receives,
    // the next for money the consignor has to pay.
    QString balanceDue = QStringLiteral("Balance due to you");
    QString balanceOwed = QStringLiteral("Balance you owe");
    QString settled = QStringLiteral("Settled in full");
    QString draft = QStringLiteral("DRAFT");
    QString draftNote = QStringLiteral("Some lots have no result yet, so this statement is a draft.");
    QString premiumNote =
        QStringLiteral("Buyer's premium is paid by buyers and is not deducted from your proceeds.");
    QString recordsNote = QStringLiteral("This statement records the amounts owed under your consignment agreement.");
    // %1: the page number; %2: the page count.
    QString page = QStringLiteral("Page %1 of %2");
    // Replaceable like the texts, so a translation can supply its own names. std::function has no
    // equality between two functions, so this struct cannot have the defaulted comparison that
    // ReceiptText has.
    std::function<QString(ChargeKind)> charge = chargeName;
    std::function<QString(Payment::Method)> method = methodName;

    static StatementText english() { return {}; }
};

struct ReceiptText
{
    // Labels shared with the statement are kept as separate copies here, so a change of wording
    // has to be made in both records.
    QString title = QStringLiteral("Consignment Receipt");
    QString received = QStringLiteral("Received");
    QString consignor = QStringLiteral("Consignor");
    QString consignorNumber = QStringLiteral("Consignor no.");
    QString lot = QStringLiteral("Lot");
    QString item = QStringLiteral("Item");
    QString condition = QStringLiteral("Condition");
    QString estimate = QStringLiteral("Estimate");
    QString reserve = QStringLiteral("Reserve");
    QString itemsReceived = QStringLiteral("Items received");
    QString terms = QStringLiteral("Terms");
    QString consignorSignature = QStringLiteral("Consignor signature");
    QString houseSignature = QStringLiteral("For the house");
    QString date = QStringLiteral("Date");
    // The text says "above", so it fits only where the terms are printed before it.
    QString acknowledgement = QStringLiteral(
        "The consignor confirms they own these items and may sell them, and agrees to the terms above.");
    // %1: the page number; %2: the page count.
    QString page = QStringLiteral("Page %1 of %2");

    // Comparing a record with this one by == tells whether any wording differs from the default.
    static ReceiptText english() { return {}; }

    friend bool operator==(const ReceiptText&, const ReceiptText&) = default;
};
