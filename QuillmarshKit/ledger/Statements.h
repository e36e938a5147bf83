#pragma once

#include "QuillmarshKit/ledger/Decimal.h"
#include "QuillmarshKit/ledger/Engine.h"
#include "QuillmarshKit/ledger/Library.h"
#include "QuillmarshKit/ledger/Records.h"

#include <QList>

#include <utility>

// The money views of the books, computed afresh from a library on every
// call and never stored. Nothing here rounds: the lines are rounded where
// the engine works them out, and payments add as stored. Balances are
// positive when the house still owes the consignor.

// One consignor in one sale.
struct Statement
{
    Consignor consignor;
    Sale sale;
    QList<LotLine> lines;     // lot-number order, pending lots included
    QList<Payment> payments;  // against this sale, oldest first

    Decimal gross() const;        // proceeds of the lines
    Decimal totalCharges() const;
    Decimal net() const;          // gross less charges
    Decimal paid() const;
    Decimal balance() const;      // net less paid
    qsizetype pendingCount() const;
    bool isDraft() const { return pendingCount() != 0; }
    qsizetype soldCount() const;  // bought-back lots not counted

    // Per kind, in charge order; kinds that total 0 are left out.
    QList<std::pair<ChargeKind, Decimal>> chargeTotals() const;

    QList<LotLine> soldLines() const;
    QList<LotLine> boughtBackLines() const;
    QList<LotLine> unsoldLines() const; // passed (sold under reserve included) or withdrawn
    QList<LotLine> pendingLines() const;

    friend bool operator==(const Statement&, const Statement&) = default;
};

// One consignor across every existing sale.
struct Account
{
    Consignor consignor;
    QList<Statement> statements;     // by sale date, oldest first
    QList<Payment> unassignedPayments; // on account or for a sale that is gone; oldest first

    Decimal gross() const;
    Decimal totalCharges() const;
    Decimal net() const;
    Decimal paid() const;    // statements' payments plus those on account
    Decimal balance() const; // net less paid

    friend bool operator==(const Account&, const Account&) = default;
};

// Counts and totals of one sale.
struct SaleSummary
{
    qsizetype lotCount = 0;
    qsizetype soldCount = 0;
    qsizetype passedCount = 0; // sold under reserve included
    qsizetype boughtBackCount = 0;
    qsizetype withdrawnCount = 0;
    qsizetype pendingCount = 0;
    Decimal hammerTotal;      // sold and bought-back lots
    Decimal premiumTotal;
    Decimal commissionTotal;  // commission and buy-back
    Decimal feeTotal;         // every other charge
    Decimal netToConsignors;  // may be negative
    Decimal paidToConsignors; // every payment against the sale

    Decimal outstanding() const { return netToConsignors - paidToConsignors; }
    // A ratio for display, not money; 0 when no lot has a result.
    double sellThrough() const;

    friend bool operator==(const SaleSummary&, const SaleSummary&) = default;
};

// A sale's consignor statements and its totals.
struct SaleSettlement
{
    QList<Statement> statements;
    SaleSummary summary;

    friend bool operator==(const SaleSettlement&, const SaleSettlement&) = default;
};
