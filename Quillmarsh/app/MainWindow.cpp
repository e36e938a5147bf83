#include "Quillmarsh/app/MainWindow.h"

#include "AppNames.h"
#include "Quillmarsh/app/MenuCommands.h"
#include "Quillmarsh/app/Routes.h"
#include "Quillmarsh/app/Sidebar.h"
#include "Quillmarsh/app/ToastOverlay.h"
#include "Quillmarsh/crosswindle/Crosswindle.h"
#include "Quillmarsh/model/AppModel.h"
#include "Quillmarsh/model/SaleActions.h"
#include "Quillmarsh/screens/AboutPanel.h"
#include "Quillmarsh/shell/Banner.h"
#include "Quillmarsh/shell/Palette.h"
#include "Quillmarsh/shell/UndoKeys.h"
#include "Quillmarsh/shell/WheelGuard.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QMenuBar>
#include <QMessageBox>
#include <QPushButton>
#include <QSplitter>
#include <QStackedLayout>
#include <QVBoxLayout>

MainWindow::MainWindow(AppModel& model, QWidget* parent)
    : QMainWindow(parent), m_model(model)
{
    setObjectName(QStringLiteral("main"));
    // The product name, never translated.
    setWindowTitle(AppNames::displayName());
    setMinimumSize(minimumContentSize);
    resize(defaultSize);
    // Once for the application: every window's controls from here on.
    WheelGuard::install();
    UndoKeys::install();

    auto* content = new QWidget;
    auto* contentLayout = new QVBoxLayout(content);
    contentLayout->setContentsMargins(0, 0, 0, 0);
    contentLayout->setSpacing(0);

    // While nothing is saved, the window says so above everything else.
    m_readOnlyBanner = new Banner(QStringLiteral("lock"), QString(), Palette::amber());
    m_readOnlyBanner->setObjectName(QStringLiteral("readOnlyBanner"));
    m_bannerArea = new QWidget;
    auto* bannerLayout = new QVBoxLayout(m_bannerArea);
    bannerLayout->setContentsMargins(12, 8, 12, 8);
    bannerLayout->addWidget(m_readOnlyBanner);
    contentLayout->addWidget(m_bannerArea);

    m_splitter = new QSplitter(Qt::Horizontal);
    m_splitter->setChildrenCollapsible(false);
    m_splitter->setHandleWidth(1);
    contentLayout->addWidget(m_splitter, 1);

    m_sidebar = new Sidebar(model);
    m_sidebar->setMinimumWidth(220);
    m_sidebar->setMaximumWidth(340);
    // The sidebar takes the window's own colour, the screen the content colour.
    QPalette sidebarPalette = m_sidebar->palette();
    sidebarPalette.setColor(QPalette::Base, palette().color(QPalette::Window));
    m_sidebar->setPalette(sidebarPalette);
    m_splitter->addWidget(m_sidebar);

    auto* detailHost = new QWidget;
    detailHost->setAutoFillBackground(true);
    detailHost->setBackgroundRole(QPalette::Base);
    m_detailArea = new QStackedLayout(detailHost);
    m_splitter->addWidget(detailHost);
    m_splitter->setStretchFactor(0, 0);
    m_splitter->setStretchFactor(1, 1);
    m_splitter->setSizes({250, defaultSize.width() - 250});

    m_toast = new ToastOverlay(content);
    setCentralWidget(content);

    // The model's undo steps go on this window's stack.
    m_model.setUndoStack(&m_undoStack);

    buildMenus();

    connect(m_sidebar, &Sidebar::newSaleRequested, this, &MainWindow::newSale);
    connect(m_sidebar, &Sidebar::deleteSaleRequested, this, &MainWindow::deleteSale);
    connect(&m_model, &AppModel::screenChanged, this, &MainWindow::syncDetail);
    connect(&m_model, &AppModel::libraryChanged, this, &MainWindow::syncDetail);
    connect(&m_model, &AppModel::sheetChanged, this, &MainWindow::syncSheet);
    connect(&m_model, &AppModel::problemChanged, this, &MainWindow::syncProblem);
    connect(&m_model, &AppModel::toastChanged, this, [this] { m_toast->show(m_model.toast()); });
    connect(&m_model, &AppModel::readOnlyChanged, this, &MainWindow::syncReadOnly);

    syncReadOnly();
    syncDetail();
    syncSheet();
    syncProblem();
    m_toast->show(m_model.toast());
}

MainWindow::~MainWindow()
{
    if (m_model.undoStack() == &m_undoStack)
        m_model.setUndoStack(nullptr);
}

ToastOverlay* MainWindow::toast() const { return m_toast->isShowing() ? m_toast : nullptr; }

void MainWindow::buildMenus()
{
    MenuCommands::Hooks hooks;
    hooks.showAbout = [this] {
        // The panel is one per process and may outlive this window and its
        // opener, so its footer is made anew with this model's opener.
        AboutPanel::present()->setFooter(new CrosswindleFooter(m_model.windows()));
    };
    // Queued, so the menu is done before the windows close.
    hooks.quit = [] { QMetaObject::invokeMethod(qApp, &QCoreApplication::quit, Qt::QueuedConnection); };
    hooks.checkForUpdates = [this] {
        if (m_checkForUpdates)
            m_checkForUpdates();
    };

    m_commands = new MenuCommands(m_model, std::move(hooks), this);
    m_commands->install(menuBar());
    m_commands->setUndoStack(&m_undoStack);
}

// MARK: read-only banner

void MainWindow::syncReadOnly()
{
    m_readOnlyBanner->setText(m_model.readOnly() ? tr("Changes you make aren’t saved. %1").arg(m_model.readOnlyReason())
                                                 : QString());
    m_bannerArea->setVisible(m_model.readOnly());
}

// MARK: detail

void MainWindow::syncDetail()
{
    const QString key = Routes::detailKey(m_model.screen(), m_model);
    if (m_detail && key == m_detailKey)
        return;
    QWidget* next = Routes::detail(m_model.screen(), m_model);
    m_detailArea->addWidget(next);
    m_detailArea->setCurrentWidget(next);
    if (m_detail) {
        m_detail->removeEventFilter(this);
        m_detailArea->removeWidget(m_detail);
        m_detail->deleteLater();
    }
    m_detail = next;
    m_detailKey = key;
    m_detail->installEventFilter(this);
    syncTitle();
}

void MainWindow::syncTitle()
{
    // A screen that names itself gives the window its title.
    const QString title = m_detail ? m_detail->windowTitle() : QString();
    setWindowTitle(title.isEmpty() ? AppNames::displayName() : title);
}

void MainWindow::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    // The sheet and the alert the launch asked for, in that order, over the window.
    if (m_sheetDialog && !m_sheetDialog->isVisible())
        m_sheetDialog->open();
    if (m_alert && !m_alert->isVisible())
        m_alert->open();
}

void MainWindow::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    // A window manager may activate the window after the sheet that opened
    // with it; the keys belong to the sheet, which blocks the window anyway.
    if (event->type() == QEvent::ActivationChange && isActiveWindow()) {
        if (m_alert && m_alert->isVisible())
            m_alert->activateWindow();
        else if (m_sheetDialog && m_sheetDialog->isVisible())
            m_sheetDialog->activateWindow();
    }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_detail && event->type() == QEvent::WindowTitleChange)
        syncTitle();
    return QMainWindow::eventFilter(watched, event);
}

// MARK: sheet

void MainWindow::syncSheet()
{
    const std::optional<Sheet>& sheet = m_model.sheet();
    const std::optional<QString> id = sheet ? std::optional(sheet->id()) : std::nullopt;
    // Writing the same sheet again keeps the dialog on show.
    if (id == m_sheetID && (m_sheetDialog || !id))
        return;

    if (QPointer<QDialog> old = m_sheetDialog) {
        m_sheetDialog = nullptr;
        m_sheetID.reset();
        rehomeAlert();
        if (old) {
            old->close();
            old->deleteLater();
        }
    }
    if (!sheet)
        return;

    QDialog* dialog = Routes::sheet(*sheet, m_model, this);
    dialog->setWindowModality(Qt::WindowModal);
    m_sheetDialog = dialog;
    m_sheetID = id;
    connect(dialog, &QDialog::finished, this, [this, dialog, id = *id] {
        // A sheet closes the model's sheet only while it is still the current one.
        if (m_sheetDialog == dialog && m_sheetID == id) {
            m_sheetDialog = nullptr;
            m_sheetID.reset();
            rehomeAlert();
            m_model.setSheet(std::nullopt);
        }
        dialog->deleteLater();
    });
    // Made before the window is on screen (at launch), it opens with the window.
    if (isVisible())
        dialog->open();
    rehomeAlert();
}

// MARK: alert

QWidget* MainWindow::topModal() const
{
    if (m_sheetDialog)
        return m_sheetDialog;
    return const_cast<MainWindow*>(this);
}

void MainWindow::syncProblem()
{
    const std::optional<QString> problem = m_model.problem();
    if (!problem) {
        dropAlert();
        return;
    }
    if (m_alert) {
        // One problem at a time: a newer text replaces the one on show.
        m_alert->setInformativeText(*problem);
        return;
    }
    openAlert(*problem);
}

void MainWindow::openAlert(const QString& text)
{
    // The heading once; the title bar names the application.
    auto* box = new QMessageBox(QMessageBox::Warning, QString(), tr("Something went wrong"), QMessageBox::Ok, topModal());
    box->setInformativeText(text);
    // Without a width of its own the box wraps a sentence every few words.
    box->setStyleSheet(QStringLiteral("QLabel#qt_msgbox_informativelabel { min-width: 340px; }"));
    box->button(QMessageBox::Ok)->setText(tr("OK"));
    box->setWindowModality(Qt::WindowModal);
    m_alert = box;
    connect(box, &QDialog::finished, this, [this, box] {
        // OK, Escape and the window manager's close all clear the problem.
        if (m_alert == box) {
            m_alert = nullptr;
            m_model.setProblem(std::nullopt);
        }
        box->deleteLater();
    });
    if (isVisible())
        box->open();
}

void MainWindow::dropAlert()
{
    if (QPointer<QMessageBox> box = m_alert) {
        m_alert = nullptr;
        box->close();
        if (box)
            box->deleteLater();
    }
}

void MainWindow::rehomeAlert()
{
    // A window-modal alert sits on its parent: move it to the top-most modal
    // window, so it is never hidden behind a sheet nor closed with one.
    if (!m_alert || m_alert->parentWidget() == topModal())
        return;
    const QString text = m_alert->informativeText();
    dropAlert();
    openAlert(text);
}

// MARK: sidebar actions

void MainWindow::newSale() { SaleActions(m_model).newSale(); }

void MainWindow::deleteSale(const QUuid& saleID) { SaleActions(m_model).deleteSale(saleID); }
