#pragma once

#include "QuillmarshKit/documents/DocumentText.h"
#include "QuillmarshKit/files/CatalogExporter.h"
#include "QuillmarshKit/files/ResultsImport.h"
#include "QuillmarshKit/ledger/ContractTerms.h"
#include "QuillmarshKit/ledger/Engine.h"
#include "QuillmarshKit/ledger/ExportTemplate.h"
#include "QuillmarshKit/ledger/Records.h"

#include <QLocale>
#include <QString>
#include <QStringList>

#include <exception>

// The user-visible wording of the domain's values, in the current language.
namespace Labels {

QString label(Payment::Method method);
QString label(LotStatus status);
QString label(const Outcome& outcome);
QString label(ChargeKind kind);
QString label(CommissionKind kind);
QString label(TierMode mode);
QString label(FeeAmount::Basis basis);
QString label(BuyBackRule::Basis basis);
QString label(Sale::Status status);
QString label(UnsoldAction action);
QString label(LotField field);

// One sentence; only the issue's kind is read.
QString message(const ExportIssue& issue);
QString message(const ResultProblem::Reason& reason);

// The description of a failed operation, for the messages that quote it:
// the one wording of every error type the model can meet, and a plain
// sentence for anything else.
QString errorDescription(const std::exception& error);

// The documents' wording in the current language.
StatementText statementText();
ReceiptText receiptText();

// At most two decimals in the locale, then "%": 25%, 12.5%.
QString percentText(const Decimal& amount, const QLocale& locale);

// The receipt's terms, one sentence each, amounts in `currency`.
QStringList receiptSentences(const ContractTerms& terms, const QString& currency, const QLocale& locale);

// The commission in one short line, as the consignor list shows it.
QString summary(const CommissionRule& rule, const QString& currency, const QLocale& locale);

} // namespace Labels
