/*
 * Makes the three settings pages over one shared model and puts them in tabs. The pages are made
 * without a parent; addTab hands each to the tab widget, which then owns and deletes it.
 */
#include "Quillmarsh/settings/SettingsView.h"

#include "Quillmarsh/settings/DataSettings.h"
#include "Quillmarsh/settings/DefaultTermsSettings.h"
#include "Quillmarsh/settings/HouseSettings.h"
#include "Quillmarsh/shell/Symbols.h"

SettingsView::SettingsView(ModelState& model, QWidget* parent)
    : QTabWidget(parent)
    , m_house(new HouseSettings(model))
    , m_defaultTerms(new DefaultTermsSettings(model))
    , m_data(new DataSettings(model))
{
    setDocumentMode(true);
    addTab(m_house, Symbols::toolIcon(QStringLiteral("building.columns"), this), tr("House"));
    addTab(m_defaultTerms, Symbols::toolIcon(QStringLiteral("percent"), this), tr("Default Terms"));
    addTab(m_data, Symbols::toolIcon(QStringLiteral("externaldrive"), this), tr("Data"));
    setFixedWidth(fixedWidth);
    setMinimumHeight(leastHeight);
}
