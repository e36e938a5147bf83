#pragma once

#include "QuillmarshKit/files/ResultsImport.h"

#include <QAbstractItemModel>
#include <QList>
#include <QLocale>
#include <QString>

// The results import's preview as a list of sections: "Skipped rows" (only
// with problems), "Changes" (always; "Nothing to change." when empty) and
// "Lots not in the file" (only with missing lots, as one text). Built once
// per plan by keeping the plan's lists; a row's texts are worded only when
// the view asks for them, so a file of thousands of rows costs no more
// than the rows on screen.
class ResultsPreviewModel : public QAbstractItemModel
{
    Q_OBJECT

public:
    enum class Section { skipped, changes, missing };
    enum class RowKind { section, problem, change, nothingToChange, missing };
    enum Role {
        kindRole = Qt::UserRole + 1, // a RowKind
        partsRole,                   // the row's texts, one per frame, as a QStringList
    };

    explicit ResultsPreviewModel(QObject* parent = nullptr);

    void setPlan(const ResultsPlan& plan, const QString& currency, const QLocale& locale);

    QList<Section> sections() const { return m_sections; }
    QModelIndex sectionIndex(Section section) const;
    // The row of "Lots not in the file"; invalid without missing lots.
    QModelIndex missingIndex() const;

    // A result as a change row words it: the status, then the price as currency when there is one.
    static QString resultText(LotStatus status, const std::optional<Decimal>& hammer, const QString& currency,
                              const QLocale& locale);

    QModelIndex index(int row, int column, const QModelIndex& parent = {}) const override;
    QModelIndex parent(const QModelIndex& child) const override;
    int rowCount(const QModelIndex& parent = {}) const override;
    int columnCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
    Qt::ItemFlags flags(const QModelIndex& index) const override;

private:
    QStringList parts(Section section, int row) const;
    RowKind kind(Section section) const;

    QList<Section> m_sections;
    QList<ResultProblem> m_problems;
    QList<ResultMatch> m_changes;
    QString m_missing;
    QString m_currency;
    QLocale m_locale;
};
