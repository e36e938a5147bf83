#pragma once

#include <QList>
#include <QLocale>
#include <QString>
#include <QWidget>

#include <functional>

class ModelState;
class QComboBox;
class QLineEdit;
class QPlainTextEdit;
class ViewRefresh;
struct Library;

// The settings window's House tab: the house's name and contact details
// that statements and receipts print at their top, the note under a
// statement's totals, and the currency of every amount. Each field writes
// the library in place as it changes, without an undo step; the model saves
// only when the library really changed.
class HouseSettings : public QWidget
{
    Q_OBJECT

public:
    explicit HouseSettings(ModelState& model, QWidget* parent = nullptr);

    struct CurrencyChoice
    {
        QString code;
        QString label; // the code, " · " and its name in the locale

        friend bool operator==(const CurrencyChoice&, const CurrencyChoice&) = default;
    };
    // The seven currencies offered, in order.
    static QList<CurrencyChoice> currencyChoices(const QLocale& locale);

    // Shows the library's values; a field keeps what the user typed when
    // that is what is stored.
    void refresh();

private:
    QLineEdit* textField(const QString& name, const std::function<void(Library&, const QString&)>& store);
    QPlainTextEdit* textEditor(const QString& name, const std::function<void(Library&, const QString&)>& store);
    void showText(QPlainTextEdit* editor, const QString& text);

    ModelState& m_model;
    ViewRefresh* m_refresh = nullptr;
    QList<CurrencyChoice> m_choices;
    QLineEdit* m_name = nullptr;
    QPlainTextEdit* m_address = nullptr;
    QLineEdit* m_phone = nullptr;
    QLineEdit* m_email = nullptr;
    QLineEdit* m_website = nullptr;
    QPlainTextEdit* m_statementNote = nullptr;
    QComboBox* m_currency = nullptr;
    bool m_showing = false;
};
