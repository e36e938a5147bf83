/*
 * Supplies the English names for charge kinds and payment methods, which StatementText uses as the
 * defaults of its replaceable charge and method functions.
 */
#include "QuillmarshKit/documents/DocumentText.h"

QString StatementText::chargeName(ChargeKind kind)
{
    switch (kind) {
    case ChargeKind::commission: return QStringLiteral("Commission");
    case ChargeKind::buyBack: return QStringLiteral("Buy-back fee");
    case ChargeKind::photo: return QStringLiteral("Photography");
    case ChargeKind::lotting: return QStringLiteral("Lotting");
    case ChargeKind::insurance: return QStringLiteral("Insurance");
    case ChargeKind::passed: return QStringLiteral("Passed-lot fee");
    case ChargeKind::withdrawn: return QStringLiteral("Withdrawal fee");
    case ChargeKind::shipping: return QStringLiteral("Shipping");
    case ChargeKind::other: return QStringLiteral("Other charges");
    }
    // Reached only by a value outside the listed kinds. The switch has no default label, so a
    // compiler that warns about unhandled enumerators can point out a newly added kind.
    return QStringLiteral("Other charges");
}

QString StatementText::methodName(Payment::Method method)
{
    switch (method) {
    case Payment::Method::check: return QStringLiteral("Check");
    case Payment::Method::cash: return QStringLiteral("Cash");
    case Payment::Method::bankTransfer: return QStringLiteral("Bank transfer");
    case Payment::Method::other: return QStringLiteral("Other");
    }
    return QStringLiteral("Other");
}
