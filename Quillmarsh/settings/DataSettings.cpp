/*
 * Shows the library's counts, the last backup and the daily copies, with buttons that start the
 * backup and restore actions. Library and settings changes, and each showing of the tab,
 * invalidate a ViewRefresh whose callback is refresh(). That works out a plain
 * DataSettingsContent, compares it with the one on display and touches the widgets only if they
 * differ. The copy rows are the costly part, so they are rebuilt only when their own list changed.
 */
#include "Quillmarsh/settings/DataSettings.h"

#include "Quillmarsh/model/BackupActions.h"
#include "Quillmarsh/model/ModelState.h"
#include "Quillmarsh/model/WindowOpener.h"
#include "Quillmarsh/shell/Buttons.h"
#include "Quillmarsh/shell/GroupedForm.h"
#include "Quillmarsh/shell/StyledText.h"
#include "Quillmarsh/shell/ViewRefresh.h"

#include "QuillmarshKit/ledger/Icu.h"

#include <QFontDatabase>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <unicode/datefmt.h>

#include <memory>

// Turns the model's data into display text without touching a widget. The list of copies is passed
// in, so nothing here has to look for them. Without a recorded backup, lastBackup stays unset and
// refresh() shows "Never" instead.
DataSettingsContent DataSettingsContent::make(const Library& library, const AppSettings& settings,
                                              QList<BackupActions::DailyCopy> dailyCopies, const QLocale& locale)
{
    DataSettingsContent content;
    // Numbers follow the locale's grouping and digits: 1234 reads "1,234" in US English. The cast
    // settles which toString overload is used, whatever integer type size() returns.
    content.consignors = locale.toString(qlonglong(library.consignors.size()));
    content.sales = locale.toString(qlonglong(library.sales.size()));
    content.lots = locale.toString(qlonglong(library.lots.size()));
    content.photos = locale.toString(qlonglong(library.allPhotoIDs().size()));
    if (settings.lastBackup)
        content.lastBackup = backupTime(*settings.lastBackup, locale);
    content.dailyCopies = std::move(dailyCopies);
    return content;
}

// Formats a moment in local time with a year, a short month name, a day, hours and minutes, in the
// order the locale uses. If ICU cannot make such a format, Qt's short format stands in, so the row
// still gets a text.
QString DataSettingsContent::backupTime(Instant moment, const QLocale& locale)
{
    UErrorCode status = U_ZERO_ERROR;
    // "j" is the locale's own hour: with a day period where it uses a 12-hour clock.
    const std::unique_ptr<icu::DateFormat> format(
        icu::DateFormat::createInstanceForSkeleton(icu::UnicodeString(u"yMMMdjmm"), Icu::locale(locale), status));
    if (U_FAILURE(status) || !format)
        return locale.toString(moment.toDateTime().toLocalTime(), QLocale::ShortFormat);
    icu::UnicodeString text;
    // ICU counts milliseconds from the start of 1970, while Instant counts seconds from its own
    // reference point. The reference is added first and the sum then multiplied: 0 seconds gives
    // referenceUnixSeconds times 1000. Both parts become double beforehand, so the arithmetic
    // cannot overflow an integer.
    format->format((double(moment.seconds) + double(Instant::referenceUnixSeconds)) * 1000.0, text);
    return Icu::toQString(text);
}

namespace {

QLabel* countLabel(const QString& name)
{
    auto* label = new QLabel;
    label->setObjectName(name);
    label->setAlignment(Qt::AlignTrailing | Qt::AlignVCenter);
    // The figure stands at the row's far end.
    label->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    return label;
}

} // namespace

DataSettings::DataSettings(ModelState& model, QWidget* parent)
    : QWidget(parent)
    , m_model(model)
{
    QVBoxLayout* sections = GroupedForm::scrollingPage(this);

    QGroupBox* library = GroupedForm::section(tr("Your library"));
    QFormLayout* rows = GroupedForm::addRows(library);
    m_consignors = countLabel(QStringLiteral("consignors"));
    rows->addRow(tr("Consignors"), m_consignors);
    m_sales = countLabel(QStringLiteral("sales"));
    rows->addRow(tr("Sales"), m_sales);
    m_lots = countLabel(QStringLiteral("lots"));
    rows->addRow(tr("Lots"), m_lots);
    m_photos = countLabel(QStringLiteral("photos"));
    rows->addRow(tr("Photos"), m_photos);
    // BackupActions is made afresh for each click and lives only for that call; the button keeps
    // just the pointer to this widget.
    QPushButton* folder = Buttons::standard(tr("Show Data Folder in the file manager"),
                                            [this] { BackupActions(m_model).showDataFolder(); });
    folder->setObjectName(QStringLiteral("showDataFolder"));
    rows->addRow(folder);
    GroupedForm::addNote(library, tr("Quillmarsh keeps everything in one folder on this computer and saves as you "
                                     "work. None of it is uploaded."));
    sections->addWidget(library);

    QGroupBox* backups = GroupedForm::section(tr("Backups"));
    // The variable is reused: from here on, rows added go to the Backups form and no longer to the
    // library's.
    rows = GroupedForm::addRows(backups);
    m_lastBackup = countLabel(QStringLiteral("lastBackup"));
    rows->addRow(tr("Last backup"), m_lastBackup);
    auto* buttons = new QHBoxLayout;
    QPushButton* backUp = Buttons::standard(tr("Back Up Now…"), [this] { BackupActions(m_model).backupNow(); });
    backUp->setObjectName(QStringLiteral("backUpNow"));
    QPushButton* restore =
        Buttons::standard(tr("Restore from Backup…"), [this] { BackupActions(m_model).restoreFromBackup(); });
    restore->setObjectName(QStringLiteral("restoreFromBackup"));
    buttons->addWidget(backUp);
    buttons->addWidget(restore);
    buttons->addStretch();
    rows->addRow(buttons);
    GroupedForm::addNote(backups,
                         tr("A backup is a folder with your library and photos. Keep one on another drive after each "
                            "sale."));
    sections->addWidget(backups);

    QGroupBox* copies = GroupedForm::section(tr("Daily copies"));
    m_noCopies = new StyledText(tr("Quillmarsh keeps a copy of your library (without photos) each day you use it, for "
                                   "the last 14 days."),
                                Style::font(Style::TextStyle::callout), Tone::secondary());
    m_noCopies->setObjectName(QStringLiteral("noDailyCopies"));
    GroupedForm::column(copies)->addWidget(m_noCopies);
    // The copies have a layout of their own, so showDailyCopies() can empty it completely without
    // removing the note above it.
    m_copyRows = new QVBoxLayout;
    m_copyRows->setSpacing(4);
    GroupedForm::column(copies)->addLayout(m_copyRows);
    sections->addWidget(copies);

    QGroupBox* start = GroupedForm::section(tr("Getting started"));
    QPushButton* welcome = Buttons::standard(tr("Show the Welcome Screen Again"), [this] { showWelcomeAgain(); });
    welcome->setObjectName(QStringLiteral("showWelcome"));
    GroupedForm::column(start)->addWidget(welcome);
    sections->addWidget(start);
    sections->addStretch();

    // This must exist before the connections below, which use it as their receiver. Both signals
    // only mark the content as out of date; the callback does the work.
    m_refresh = new ViewRefresh(this, [this] { refresh(); });
    connect(&m_model, &ModelState::libraryChanged, m_refresh, &ViewRefresh::invalidate);
    connect(&m_model, &ModelState::settingsChanged, m_refresh, &ViewRefresh::invalidate);
    // Fills the labels before the widget is first shown; until then they are empty.
    refresh();
}

// Copies can come or go without any signal from the model, hence the extra invalidation. When
// nothing differs, the comparison in refresh() keeps the page as it is.
void DataSettings::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    // The daily copies are not watched: they are listed again each time the tab shows.
    m_refresh->invalidate();
}

// On the first call m_shown is empty and equals nothing, so everything is filled in, including the
// copy rows. Later calls return early when the new content is the same.
void DataSettings::refresh()
{
    m_content = DataSettingsContent::make(m_model.library(), m_model.settings(), BackupActions(m_model).dailyCopies(),
                                          m_model.locale());
    if (m_shown == m_content)
        return;
    m_consignors->setText(m_content.consignors);
    m_sales->setText(m_content.sales);
    m_lots->setText(m_content.lots);
    m_photos->setText(m_content.photos);
    if (m_content.lastBackup) {
        m_lastBackup->setText(*m_content.lastBackup);
        // An empty palette removes the amber set in the other branch, and the label inherits its
        // colours again. Without it, a first backup's time would stay amber.
        m_lastBackup->setPalette(QPalette());
    } else {
        m_lastBackup->setText(tr("Never"));
        QPalette amber = m_lastBackup->palette();
        amber.setColor(QPalette::WindowText, Palette::amber());
        m_lastBackup->setPalette(amber);
    }
    if (!m_shown || m_shown->dailyCopies != m_content.dailyCopies)
        showDailyCopies();
    // Stored last, because the check above still needs the previous content to see whether the
    // list of copies changed.
    m_shown = m_content;
}

// Replaces all the copy rows with new ones from m_content, which refresh() must have assigned
// already, and keeps that list's order.
void DataSettings::showDailyCopies()
{
    // A row's button may be the one whose restore brought this change.
    while (QLayoutItem* item = m_copyRows->takeAt(0)) {
        if (QWidget* row = item->widget()) {
            // Deletion waits for the event loop, so a click handler still running in this row can
            // finish. Until then the row remains a child of the page, and hiding it keeps it from
            // showing among the new rows.
            row->hide();
            row->deleteLater();
        }
        // takeAt() gave up the layout's ownership of the item. Deleting it frees only the item,
        // not the row widget.
        delete item;
    }
    // Equal-width characters line the days up from row to row; the size is taken from this
    // widget's font to match the text around them.
    QFont digits = QFontDatabase::systemFont(QFontDatabase::FixedFont);
    digits.setPointSizeF(font().pointSizeF());
    for (const BackupActions::DailyCopy& copy : std::as_const(m_content.dailyCopies)) {
        auto* row = new QWidget;
        row->setObjectName(QStringLiteral("dailyCopy"));
        auto* line = new QHBoxLayout(row);
        line->setContentsMargins(0, 0, 0, 0);
        auto* day = new QLabel(copy.day);
        day->setFont(digits);
        line->addWidget(day);
        line->addStretch();
        // The copy is captured by value: the restore may lead to a refresh that replaces
        // m_content, and a reference into its list would then dangle.
        QPushButton* restore = Buttons::standard(tr("Restore This Copy…"), [this, copy] {
            BackupActions(m_model).restoreDailyCopy(copy.url, copy.day);
        });
        line->addWidget(restore);
        m_copyRows->addWidget(row);
    }
    // The note explains the empty list and gives way as soon as there is one copy. The first
    // refresh always comes through here, so its visibility is right from the start.
    m_noCopies->setVisible(m_content.dailyCopies.isEmpty());
}

void DataSettings::showWelcomeAgain()
{
    // The welcome screen is a sheet of the main window: that window comes
    // to the front (opened again when it was closed), then shows it.
    if (WindowOpener* windows = m_model.windows())
        windows->open(WindowID::main);
    // Set after the window was asked to open, and also when the model has no window opener, so the
    // request is recorded in the model either way.
    m_model.setSheet(Sheet::welcome());
}
