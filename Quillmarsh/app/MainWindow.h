#pragma once

#include <QDialog>
#include <QMainWindow>
#include <QMessageBox>
#include <QPointer>
#include <QString>
#include <QUndoStack>

#include <functional>
#include <optional>

class AppModel;
class Banner;
class MenuCommands;
class QDialog;
class QMessageBox;
class QSplitter;
class QStackedLayout;
class Sidebar;
class ToastOverlay;

// The window "main": the sidebar and the current screen side by side, and
// the model's one sheet, its problem alert and its toast.
class MainWindow : public QMainWindow
{
    Q_OBJECT

public:
    static constexpr QSize minimumContentSize{980, 600};
    static constexpr QSize defaultSize{1280, 800};

    explicit MainWindow(AppModel& model, QWidget* parent = nullptr);
    ~MainWindow() override;

    AppModel& model() const { return m_model; }
    QUndoStack* undoStack() { return &m_undoStack; }
    Sidebar* sidebar() const { return m_sidebar; }
    QSplitter* splitter() const { return m_splitter; }
    // The current screen's view.
    QWidget* detail() const { return m_detail; }
    QDialog* sheetDialog() const { return m_sheetDialog; }
    QMessageBox* problemAlert() const { return m_alert; }
    // Under the menus while the library is read-only: nothing is saved, and why.
    Banner* readOnlyBanner() const { return m_readOnlyBanner; }
    // The toast on show, or null.
    ToastOverlay* toast() const;

    // The menu bar's commands.
    MenuCommands* commands() const { return m_commands; }
    // What Help › "Check for Updates…" runs.
    void setCheckForUpdates(std::function<void()> check) { m_checkForUpdates = std::move(check); }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void changeEvent(QEvent* event) override;

private:
    void buildMenus();
    void syncReadOnly();
    void syncDetail();
    void syncTitle();
    void syncSheet();
    void syncProblem();
    // The alert stands above the sheet while one is open.
    QWidget* topModal() const;
    void openAlert(const QString& text);
    void dropAlert();
    void rehomeAlert();
    void newSale();
    void deleteSale(const QUuid& saleID);

    AppModel& m_model;
    QUndoStack m_undoStack;
    Banner* m_readOnlyBanner = nullptr;
    QWidget* m_bannerArea = nullptr;
    Sidebar* m_sidebar = nullptr;
    QSplitter* m_splitter = nullptr;
    QStackedLayout* m_detailArea = nullptr;
    QWidget* m_detail = nullptr;
    QString m_detailKey;
    ToastOverlay* m_toast = nullptr;

    QPointer<QDialog> m_sheetDialog;
    std::optional<QString> m_sheetID;
    QPointer<QMessageBox> m_alert;

    MenuCommands* m_commands = nullptr;
    std::function<void()> m_checkForUpdates;
};
