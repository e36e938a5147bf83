#include "Quillmarsh/settings/SettingsView.h"

#include "Quillmarsh/settings/DataSettings.h"
#include "Quillmarsh/settings/DefaultTermsSettings.h"
#include "Quillmarsh/settings/HouseSettings.h"
#include "Quillmarsh/shell/Style.h"
#include "Quillmarsh/shell/Symbols.h"

namespace {

QIcon symbol(const QString& name, const QWidget* widget)
{
    return QIcon(Symbols::pixmap(name, 16, Style::primary(widget->palette()), widget->devicePixelRatioF()));
}

} // namespace

SettingsView::SettingsView(AppModel& model, QWidget* parent)
    : QTabWidget(parent)
    , m_house(new HouseSettings(model))
    , m_defaultTerms(new DefaultTermsSettings(model))
    , m_data(new DataSettings(model))
{
    setDocumentMode(true);
    addTab(m_house, symbol(QStringLiteral("building.columns"), this), tr("House"));
    addTab(m_defaultTerms, symbol(QStringLiteral("percent"), this), tr("Default Terms"));
    addTab(m_data, symbol(QStringLiteral("externaldrive"), this), tr("Data"));
    setFixedWidth(fixedWidth);
    setMinimumHeight(leastHeight);
}
