#pragma once

#include <QTabWidget>

class ModelState;
class DataSettings;
class DefaultTermsSettings;
class HouseSettings;

// What applies to the whole library rather than to one sale or consignor:
// the tabs House, Default Terms and Data, over the one model the main
// window shows too, so an edit here shows there at once.
class SettingsView : public QTabWidget
{
    Q_OBJECT

public:
    static constexpr int fixedWidth = 620;
    static constexpr int leastHeight = 520;

    explicit SettingsView(ModelState& model, QWidget* parent = nullptr);

    HouseSettings* house() const { return m_house; }
    DefaultTermsSettings* defaultTerms() const { return m_defaultTerms; }
    DataSettings* data() const { return m_data; }

private:
    HouseSettings* m_house;
    DefaultTermsSettings* m_defaultTerms;
    DataSettings* m_data;
};
