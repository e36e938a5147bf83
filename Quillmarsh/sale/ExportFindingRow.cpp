/*
 * Turns one issue from the catalog exporter into text ready to show and puts it in a list row.
 * make() works out the wording, and setFinding() fills the widgets that the constructor built
 * without a finding. A row can be given another finding at any time, because its button looks up
 * the lot in the finding held at the moment of the click.
 */
#include "Quillmarsh/sale/ExportFindingRow.h"

#include "Quillmarsh/model/Labels.h"
#include "Quillmarsh/shell/Buttons.h"
#include "Quillmarsh/shell/Palette.h"
#include "Quillmarsh/shell/StyledText.h"
#include "Quillmarsh/shell/Symbols.h"

#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

ExportFinding ExportFinding::make(const ExportIssue& issue)
{
    ExportFinding finding;
    finding.id = issue.id();
    finding.severity = issue.severity;
    // A lot number of spaces is none to the checks, and no place to name.
    finding.place = issue.lotNumber.trimmed().isEmpty() ? ExportFindingRow::tr("Sale")
                                              : ExportFindingRow::tr("Lot %1").arg(issue.lotNumber);
    finding.message = Labels::message(issue);
    // Copied whatever the place says: an issue whose lot number is only spaces reads "Sale" but,
    // if it carries a lot ID, still gets its "Show Lot" button.
    finding.lotID = issue.lotID;
    return finding;
}

ExportFindingRow::ExportFindingRow(std::function<void(const QUuid&)> showLot, QWidget* parent)
    : QWidget(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    auto* row = new QHBoxLayout;
    row->setContentsMargins(0, 5, 0, 5);
    row->setSpacing(10);

    m_icon = new QLabel;
    m_icon->setObjectName(QStringLiteral("severity"));
    row->addWidget(m_icon, 0, Qt::AlignVCenter);
    m_place = new StyledText({}, Style::font(Style::TextStyle::body, QFont::DemiBold));
    m_place->setObjectName(QStringLiteral("place"));
    m_place->setMaxLines(1);
    // A fixed width makes the messages of all rows start at the same position, however long the
    // place is.
    m_place->setFixedWidth(80);
    row->addWidget(m_place, 0, Qt::AlignVCenter);
    m_message = new StyledText;
    m_message->setObjectName(QStringLiteral("message"));
    row->addWidget(m_message, 1, Qt::AlignVCenter);
    m_showLot = Buttons::standard(tr("Show Lot"), [this, showLot = std::move(showLot)] {
        if (m_finding.lotID)
            showLot(*m_finding.lotID);
    });
    m_showLot->setObjectName(QStringLiteral("showLot"));
    QFont small = m_showLot->font();
    small.setPointSizeF(Style::font(Style::TextStyle::caption).pointSizeF());
    m_showLot->setFont(small);
    row->addWidget(m_showLot, 0, Qt::AlignVCenter);
    column->addLayout(row);

    auto* divider = new QFrame;
    divider->setFrameShape(QFrame::HLine);
    divider->setFrameShadow(QFrame::Plain);
    divider->setForegroundRole(QPalette::Mid);
    column->addWidget(divider);
}

void ExportFindingRow::setFinding(const ExportFinding& finding)
{
    // m_first lets the first call through even for a finding equal to a default one; otherwise the
    // icon and the button's visibility would never be set.
    if (!m_first && finding == m_finding)
        return;
    const bool error = finding.severity == ExportIssue::Severity::error;
    // The icon is drawn again only when the row passes between error and not error, so one error
    // replacing another keeps its pixmap.
    if (m_first || error != (m_finding.severity == ExportIssue::Severity::error)) {
        const QString symbol = error ? QStringLiteral("xmark.octagon.fill") : QStringLiteral("exclamationmark.triangle.fill");
        m_icon->setPixmap(Symbols::pixmap(symbol, 14, error ? Palette::red() : Palette::amber(), devicePixelRatioF()));
        m_icon->setAccessibleName(error ? tr("Must fix") : tr("Warning"));
    }
    m_place->setText(finding.place);
    m_message->setText(finding.message);
    m_showLot->setVisible(finding.lotID.has_value());
    // Stored last, because the severity test above needs the finding shown before.
    m_finding = finding;
    m_first = false;
}
