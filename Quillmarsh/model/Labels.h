#pragma once

#include "QuillmarshKit/files/CatalogExporter.h"
#include "QuillmarshKit/files/ResultsImport.h"
#include "QuillmarshKit/ledger/ContractTerms.h"
#include "QuillmarshKit/ledger/Engine.h"
#include "QuillmarshKit/ledger/ExportTemplate.h"
#include "QuillmarshKit/ledger/Records.h"

#include <QString>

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

// The description of a failed file operation, for the messages that quote it.
QString errorDescription(const std::exception& error);

} // namespace Labels
