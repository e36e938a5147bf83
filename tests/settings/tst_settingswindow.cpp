/*
 * Checks the settings window and its three tabs, from key events in the widgets to the library in
 * the model and the file on disk. The tests work on a SettingsRig, whose clock, undo stack and
 * file panels they control. Saving waits for the model's delay, so a test advances the clock
 * before it looks for a file; labels follow the model through the event loop, so settle() comes
 * before reading them. Edits in the fields are saved but add no undo steps. The first test starts
 * the whole app instead, as it needs the real windows and the modal sheet.
 */
#include "testsupport/widgets/ScreenTestSupport.h"

#include "Quillmarsh/app/MainWindow.h"
#include "Quillmarsh/app/MenuCommands.h"
#include "Quillmarsh/app/QuillmarshApp.h"
#include "Quillmarsh/app/Sidebar.h"
#include "Quillmarsh/model/BackupActions.h"
#include "Quillmarsh/model/ConsignorActions.h"
#include "Quillmarsh/model/SaleActions.h"
#include "Quillmarsh/settings/DataSettings.h"
#include "Quillmarsh/settings/DefaultTermsSettings.h"
#include "Quillmarsh/settings/HouseSettings.h"
#include "Quillmarsh/settings/SettingsView.h"
#include "Quillmarsh/settings/SettingsWindow.h"
#include "Quillmarsh/shell/AmountRow.h"
#include "Quillmarsh/shell/MoneyField.h"
#include "Quillmarsh/shell/PercentField.h"
#include "Quillmarsh/shell/StyledText.h"
#include "Quillmarsh/shell/TermsEditor.h"

#include "QuillmarshKit/files/LibraryFile.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>

namespace {

// The settings window's view over a rig's model, shown and active.
struct SettingsRig
{
    // The order of these three matters. The model reference is bound to what app.make() returns,
    // so app has to exist first, and members are destroyed in reverse, so the view goes before the
    // model it was built on.
    AppRig app;
    AppModel& model;
    // Null until open() has run, so find() and button() may only be called after it.
    std::unique_ptr<SettingsView> view;

    explicit SettingsRig(bool withFile = true)
        : model(app.make(withFile))
    {
        // The time that later checks expect: the backup folder is named 2027-06-11 and the last
        // backup reads 3:00 PM.
        app.fixedNow = at(2027, 6, 11, 15);
    }
    // Tab 0 is House, 1 Default Terms and 2 Data. Returns whether the window became active, since
    // a field only gets the keyboard focus in an active window; callers put the result in QVERIFY.
    bool open(int tab)
    {
        view = std::make_unique<SettingsView>(model);
        // Fixed to US English, so that amounts, dates and digit grouping don't depend on the
        // machine.
        view->setLocale(QLocale(QLocale::English, QLocale::UnitedStates));
        view->setCurrentIndex(tab);
        view->show();
        view->activateWindow();
        return QTest::qWaitForWindowActive(view.get());
    }
    // Searches the whole view, including tabs that aren't in front. Gives null for an unknown name
    // or when the widget isn't a T.
    template <typename T = QWidget>
    T* find(const QString& name) const
    {
        return view->findChild<T*>(name);
    }
    // Finds a button by its text and ignores hidden ones, such as those on another tab or in a
    // list that was replaced. Gives null when nothing matches, and the tests click the result
    // directly, so the titles they pass must be exactly those on screen.
    QPushButton* button(const QString& title) const
    {
        for (QPushButton* button : view->findChildren<QPushButton*>())
            if (button->text() == title && button->isVisible())
                return button;
        return nullptr;
    }
    // Saved after the model's delay?
    bool savesAfterTheDelay()
    {
        // Moves the rig's clock and not real time, so there is no waiting.
        app.clock.advance(AppModel::saveDelay);
        return app.libraryWritten();
    }
    // The refresh runs at the end of the turn; rows it adds show one turn later.
    void settle()
    {
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
    }
};

// Types over the whole text, line by line.
void type(QWidget* field, const QString& text)
{
    field->setFocus(Qt::TabFocusReason);
    if (auto* line = qobject_cast<QLineEdit*>(field))
        line->selectAll();
    else if (auto* editor = qobject_cast<QPlainTextEdit*>(field))
        editor->selectAll();
    // A line break is sent as a press of Return, the way a user makes one. An empty text gives one
    // empty line and no key press at all: the old text is then selected but still there, which is
    // why tests that clear a field press Backspace themselves.
    const QStringList lines = text.split(u'\n');
    for (qsizetype i = 0; i < lines.size(); ++i) {
        if (i > 0)
            QTest::keyClick(field, Qt::Key_Return);
        QTest::keyClicks(field, lines[i]);
    }
}

// A click as the window system delivers it, so a window a modal sheet
// blocks never gets it.
void clickThroughTheWindow(QWidget* widget, QPoint at)
{
    // The event goes to the native window, so the position is mapped from the widget to its
    // window. The window must have been shown before, or there may be no handle to send it to.
    QWidget* window = widget->window();
    QTest::mouseClick(window->windowHandle(), Qt::LeftButton, {}, widget->mapTo(window, at));
}

// Finds the stored text for a widget's object name. An unknown name gives an empty string, just
// like an empty field, so a name missing from the map shows up when the typed text is compared and
// not when the field is cleared.
QString storedHouseField(const AppModel& model, const QString& field)
{
    const HouseProfile& house = model.library().house;
    const QMap<QString, QString> stored{{"house.name", house.name},       {"house.address", house.address},
                                        {"house.phone", house.phone},     {"house.email", house.email},
                                        {"house.website", house.website}, {"house.statementNote", house.statementNote}};
    return stored.value(field);
}

} // namespace

class SettingsWindowTest : public QObject
{
    Q_OBJECT

private slots:
    void openedOnceFromTheEditMenuEvenAboveASheet();
    void houseFieldsAreStoredAsTyped_data();
    void houseFieldsAreStoredAsTyped();
    void writesThatChangeNothingSaveNothing();
    void currencyPicker_data();
    void currencyPicker();
    void defaultTermsAndPremium();
    void undoOfAnEarlierChangeTakesSettingsBack();
    void readOnlyLibraryIsNeverWritten();
    void dataTabCounts();
    void backUpAndRestoreWithUndo();
    void restoreFromWhatIsNoBackup_data();
    void restoreFromWhatIsNoBackup();
    void dailyCopiesNewestFirstAndRestored();
    void withoutALibraryFile();
    void welcomeScreenAgain();
    void textsAreInTheTable();
};

// The settings window has no parent, which keeps it free of the sheet on the main window. The test
// follows that one window through opening, clicking, closing and opening again while the sheet is
// up.
void SettingsWindowTest::openedOnceFromTheEditMenuEvenAboveASheet()
{
    QuillmarshApp app;
    app.start();
    MainWindow* main = app.mainWindow();
    QVERIFY(main);
    // A first start: the welcome sheet is up, window-modal on the main window.
    QTRY_VERIFY(main->sheetDialog() && main->sheetDialog()->isVisible());

    QAction* item = main->commands()->action(MenuCommands::Item::settings);
    QCOMPARE(item->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_Comma));
    QVERIFY(item->isEnabled());
    item->trigger();
    auto* window = qobject_cast<SettingsWindow*>(app.windows().window(WindowID::settings));
    QVERIFY(window && window->isVisible());
    QVERIFY(window->isWindow());
    QCOMPARE(window->parentWidget(), nullptr);
    QCOMPARE(window->view()->width(), 620);
    QVERIFY(window->view()->minimumHeight() >= 520);
    QStringList tabs;
    for (int i = 0; i < window->view()->count(); ++i)
        tabs << window->view()->tabText(i);
    QCOMPARE(tabs, QStringList({"House", "Default Terms", "Data"}));

    // The sheet blocks its own window only: a click on the settings window's
    // tabs goes through, one on the main window's sidebar does not.
    QVERIFY(QTest::qWaitForWindowExposed(window));
    // Tab 2 is Data. The click travels through the native window, which is why the test first
    // waits for that window to be on screen.
    QTabBar* bar = window->view()->tabBar();
    clickThroughTheWindow(bar, bar->tabRect(2).center());
    QCOMPARE(window->view()->currentIndex(), 2);
    const Screen before = app.model().screen();
    Sidebar* sidebar = main->sidebar();
    // Row 1 under the workspace entry is the consignors screen, as the click shows once it gets
    // through.
    const QModelIndex consignors = sidebar->model()->index(1, 0, sidebar->workspaceIndex());
    clickThroughTheWindow(sidebar->viewport(), sidebar->visualRect(consignors).center());
    // Nothing has moved. The same click is made again with the sheet hidden and works, which
    // proves that the position was right and that the sheet held the first one back.
    QCOMPARE(app.model().screen(), before);
    main->sheetDialog()->hide();
    clickThroughTheWindow(sidebar->viewport(), sidebar->visualRect(consignors).center());
    QCOMPARE(app.model().screen(), Screen::consignors());
    // Back up again, so that reopening the settings is also tried above the sheet.
    main->sheetDialog()->show();

    // Opened again, closed and opened again: the one window, its tab kept.
    item->trigger();
    QCOMPARE(app.windows().window(WindowID::settings), window);
    // Closing has to hide the window and not delete it: the same pointer is compared and used
    // below, and the Data tab chosen earlier is still the current one.
    window->close();
    QVERIFY(!window->isVisible());
    item->trigger();
    QCOMPARE(app.windows().window(WindowID::settings), window);
    QVERIFY(window->isVisible());
    QCOMPARE(window->view()->currentIndex(), 2);
    // Covers hidden top-level widgets as well, so a second settings window that was made but not
    // shown would be counted too.
    const QWidgetList windows = QApplication::topLevelWidgets();
    QCOMPARE(std::count_if(windows.begin(), windows.end(), [](QWidget* w) { return qobject_cast<SettingsWindow*>(w); }),
             1);
    // The sheet is still there, untouched.
    QVERIFY(main->sheetDialog() && main->sheetDialog()->isVisible());
}

// Some values have spaces at the start or end, or a line break in the middle. They must be stored
// exactly like that, without trimming.
void SettingsWindowTest::houseFieldsAreStoredAsTyped_data()
{
    QTest::addColumn<QString>("field");
    QTest::addColumn<QString>("typed");
    QTest::newRow("name") << "house.name" << "  Harbour Street Auctions ";
    QTest::newRow("address") << "house.address" << "12 Quay Lane\nPortsmouth  ";
    QTest::newRow("phone") << "house.phone" << "+44 23 9200 0000";
    QTest::newRow("email") << "house.email" << "desk@harbour.example";
    QTest::newRow("website") << "house.website" << "harbour.example";
    QTest::newRow("statement note") << "house.statementNote" << "Checks are mailed\nwithin 30 days.";
}

void SettingsWindowTest::houseFieldsAreStoredAsTyped()
{
    QFETCH(QString, field);
    QFETCH(QString, typed);
    SettingsRig rig;
    QVERIFY(rig.open(0));
    const HouseProfile before = rig.model.library().house;
    QWidget* control = rig.find(field);
    QVERIFY(control);
    type(control, typed);

    QCOMPARE(storedHouseField(rig.model, field), typed);
    // With the six texts set back to what they were, the comparison covers the rest of the
    // profile, such as the currency code, which typing must leave alone.
    HouseProfile others = rig.model.library().house;
    others.name = before.name, others.address = before.address, others.phone = before.phone;
    others.email = before.email, others.website = before.website, others.statementNote = before.statementNote;
    QCOMPARE(others, before);
    // Saved, but no undo step of its own. What an undo of some other change does to such an edit
    // is shown in undoOfAnEarlierChangeTakesSettingsBack.
    QCOMPARE(rig.app.undo.count(), 0);
    QVERIFY(rig.savesAfterTheDelay());

    // Cleared, it stores the empty text: no default comes back.
    if (auto* line = qobject_cast<QLineEdit*>(control))
        line->selectAll();
    else
        qobject_cast<QPlainTextEdit*>(control)->selectAll();
    QTest::keyClick(control, Qt::Key_Backspace);
    QCOMPARE(storedHouseField(rig.model, field), QString());
}

// Choosing or typing a value that is already stored must have no effect at all: no change signal,
// no save and no undo step. Otherwise just looking through the settings could rewrite the file.
void SettingsWindowTest::writesThatChangeNothingSaveNothing()
{
    SettingsRig rig;
    Library library;
    // A code the picker lists, so that there is a current entry to choose again.
    library.house.currencyCode = QStringLiteral("GBP");
    rig.app.setLibrary(library);
    QVERIFY(rig.open(0));
    QVERIFY(rig.savesAfterTheDelay()); // the setup itself
    // Takes away the file from the setup's save, so that it can't be mistaken for one caused by
    // the writes below.
    QFile::remove(rig.app.libraryPath());

    // The currency already stored, the premium typed again, the fee's basis
    // it already has.
    QSignalSpy changes(&rig.model, &AppModel::recordsChanged);
    auto* currency = rig.find<QComboBox>("house.currencyCode");
    QCOMPARE(currency->currentText(), QString("GBP · British Pound"));
    // This signal stands for a user's choice, which a combo box reports even when the entry stays
    // the same. Calling setCurrentIndex would not send it.
    emit currency->activated(currency->currentIndex());
    rig.view->setCurrentIndex(1);
    QLineEdit* premium = rig.find<PercentField>("defaultPremiumRate")->field();
    QCOMPARE(premium->text(), QString("20"));
    premium->setFocus(Qt::TabFocusReason);
    // Puts the cursor at the end with nothing selected, so the keys are added to the "20". The
    // text passes through "20." and "20.0" to "20.00", and each of these is still the value 20.
    premium->end(false);
    QTest::keyClicks(premium, ".00");
    // The basis is passed as the number of the enum, so the entries of the combo box have to stand
    // in the order of the enum.
    emit rig.find<QComboBox>("passedFee.basis")->activated(int(FeeAmount::Basis::flat));
    QCOMPARE(changes.count(), 0);
    QVERIFY(!rig.savesAfterTheDelay());
    QCOMPARE(rig.app.undo.count(), 0);
}

// The shown column is an index counted from 0, so NZD, the sixth entry, is 5. -1 means no entry is
// selected: a code the list doesn't have is shown as no choice rather than as a wrong one.
void SettingsWindowTest::currencyPicker_data()
{
    QTest::addColumn<QString>("stored");
    QTest::addColumn<int>("shown");
    QTest::newRow("one of the seven") << "NZD" << 5;
    QTest::newRow("empty") << "" << -1;
    QTest::newRow("another code") << "CHF" << -1;
}

void SettingsWindowTest::currencyPicker()
{
    QFETCH(QString, stored);
    QFETCH(int, shown);
    QCOMPARE(HouseSettings::currencyChoices(QLocale(QLocale::English, QLocale::UnitedStates)),
             (QList<HouseSettings::CurrencyChoice>{{"USD", "USD · US Dollar"},
                                                   {"CAD", "CAD · Canadian Dollar"},
                                                   {"GBP", "GBP · British Pound"},
                                                   {"EUR", "EUR · Euro"},
                                                   {"AUD", "AUD · Australian Dollar"},
                                                   {"NZD", "NZD · New Zealand Dollar"},
                                                   {"MXN", "MXN · Mexican Peso"}}));
    // The name is in the language of the locale passed in, while the code in front stays the same.
    QCOMPARE(HouseSettings::currencyChoices(QLocale(QLocale::German, QLocale::Germany))[0].label,
             QString("USD · US-Dollar"));

    SettingsRig rig;
    Library library;
    library.house.currencyCode = stored;
    rig.app.setLibrary(library);
    QVERIFY(rig.open(0));
    auto* currency = rig.find<QComboBox>("house.currencyCode");
    QCOMPARE(currency->currentIndex(), shown);

    // Other edits keep a code the picker lacks: only a choice writes one.
    type(rig.find("house.name"), "Harbour");
    // The edit brings a refresh of the view, and that refresh must neither select an entry nor
    // write one.
    rig.settle();
    QCOMPARE(rig.model.library().house.currencyCode, stored);
    QCOMPARE(currency->currentIndex(), shown);
    // Without a stored code the model works in USD, but the check above shows that it doesn't
    // write this into the library.
    QCOMPARE(rig.model.currency(), stored.isEmpty() ? QString("USD") : stored);

    // This changes only what the picker shows. The signal sent next is what stores the choice;
    // index 3 is EUR.
    currency->setCurrentIndex(3);
    emit currency->activated(3);
    QCOMPARE(rig.model.library().house.currencyCode, QString("EUR"));
    rig.view->setCurrentIndex(1);
    rig.settle();
    // The example amounts on the terms tab have to follow a currency chosen on another tab.
    QCOMPARE(rig.view->defaultTerms()->terms()->exampleTexts()[0][0], QString("€40.00"));
}

// A new consignor gets a copy of the default terms, so changing the defaults affects those made
// later and not those that exist. Ann is made first, with the old defaults, and compared again
// after each change.
void SettingsWindowTest::defaultTermsAndPremium()
{
    SettingsRig rig;
    const Consignor existing = rig.app.books().consignor(QStringLiteral("Ann"));
    // Drops whatever step making Ann left, so that the count of 0 further down speaks for the
    // settings alone.
    rig.app.undo.clear();
    QVERIFY(rig.open(1));
    DefaultTermsSettings* tab = rig.view->defaultTerms();
    QCOMPARE(tab->premium()->field()->text(), QString("20"));

    type(tab->premium()->field(), "17.5");
    QCOMPARE(rig.model.library().defaultPremiumRate, *Decimal::fromText("17.5"));
    type(rig.find<AmountRow>("commission.minimumPerLot")->field(), "12");
    QCOMPARE(rig.model.library().defaultTerms.commission.minimumPerLot, Decimal(12));
    QCOMPARE(rig.model.library().consignors.at(0).terms, existing.terms);
    QCOMPARE(rig.app.undo.count(), 0);
    QVERIFY(rig.savesAfterTheDelay());
    // Read back from disk, so this covers writing and reading the terms and not just the value in
    // memory.
    QCOMPARE(LibraryFile(QUrl::fromLocalFile(rig.app.libraryPath())).read().library.defaultTerms.commission.minimumPerLot,
             Decimal(12));
    // Emptied, the premium stores 0 and shows its placeholder.
    type(tab->premium()->field(), QString());
    tab->premium()->field()->selectAll();
    QTest::keyClick(tab->premium()->field(), Qt::Key_Backspace);
    QCOMPARE(rig.model.library().defaultPremiumRate, Decimal(0));

    // What new records start with.
    ConsignorActions(rig.model).newConsignor();
    // Entry 1 is the new consignor and has the 12 set above. Ann, at 0, still has the terms she
    // was made with.
    QCOMPARE(rig.model.library().consignors.at(1).terms.commission.minimumPerLot, Decimal(12));
    QCOMPARE(rig.model.library().consignors.at(0).terms, existing.terms);
}

// An undo step puts back a whole library, so a settings edit made after the step goes away with it
// and returns on redo.
void SettingsWindowTest::undoOfAnEarlierChangeTakesSettingsBack()
{
    SettingsRig rig;
    QVERIFY(rig.open(0));
    // The only undoable change in this test. The name is typed after it, so the library this step
    // goes back to has no name yet.
    SaleActions(rig.model).newSale();
    type(rig.find("house.name"), "Harbour");
    QCOMPARE(rig.app.undo.count(), 1);
    // The step holds the whole library from before it, settings and all.
    rig.app.undo.undo();
    rig.settle();
    // Undoing the new sale takes the typed name along, in the model and in the field.
    QCOMPARE(rig.model.library().house.name, QString());
    QCOMPARE(rig.find<QLineEdit>("house.name")->text(), QString());
    rig.app.undo.redo();
    rig.settle();
    // The name was typed after the sale was made, so redo can only bring it back if undo kept the
    // library as it stood at that moment, not as it was right after the step.
    QCOMPARE(rig.model.library().house.name, QString("Harbour"));
    QCOMPARE(rig.find<QLineEdit>("house.name")->text(), QString("Harbour"));
}

// A library file with version 2 opens read-only. Edits still change the model in memory, so the
// fields keep working, but the file must keep its bytes.
void SettingsWindowTest::readOnlyLibraryIsNeverWritten()
{
    SettingsRig rig;
    const QByteArray newer = R"({"version": 2, "house": {"name": "Elsewhere"}})";
    AppRig::writeFile(rig.app.libraryPath(), newer);
    rig.model.loadLibrary();
    QVERIFY(rig.model.readOnly());
    QVERIFY(rig.open(0));
    type(rig.find("house.name"), "Harbour");
    QCOMPARE(rig.model.library().house.name, QString("Harbour"));
    rig.view->setCurrentIndex(1);
    type(rig.find<AmountRow>("commission.minimumPerLot")->field(), "12");
    // Gives a pending save the time to run; unchanged bytes then mean that none was made.
    rig.app.clock.advance(5s);
    QCOMPARE(AppRig::readFile(rig.app.libraryPath()), newer);
}

// Photos are counted by their distinct ids and not per lot, since several lots can refer to the
// same one.
void SettingsWindowTest::dataTabCounts()
{
    SettingsRig rig;
    const QUuid photo = QUuid::createUuid();
    LibraryBuilder& books = rig.app.books();
    const Sale sale = books.sale(QStringLiteral("Spring"));
    books.consignor(QStringLiteral("Ann"));
    // A relisted lot keeps its photos: two lots, one photo.
    books.lot(sale.id, QStringLiteral("1"), LotStatus::passed, std::nullopt, std::nullopt,
              [&](Lot& lot) { lot.photos = {photo}; });
    // The two lots name three photos between them, but one id is in both, so the count is 2.
    books.lot(std::nullopt, QString(), LotStatus::pending, std::nullopt, std::nullopt,
              [&](Lot& lot) { lot.photos = {photo, QUuid::createUuid()}; });
    QVERIFY(rig.open(2));
    DataSettings* data = rig.view->data();
    const auto shown = [&](const char* name) { return rig.find<QLabel>(name)->text(); };
    QCOMPARE(shown("consignors"), QString("1"));
    QCOMPARE(shown("sales"), QString("1"));
    QCOMPARE(shown("lots"), QString("2"));
    QCOMPARE(shown("photos"), QString("2"));
    QCOMPARE(shown("lastBackup"), QString("Never"));
    // Amber marks that there is no backup yet. Once one exists the label has the normal text
    // colour, which backUpAndRestoreWithUndo checks.
    QCOMPARE(rig.find<QLabel>("lastBackup")->palette().color(QPalette::WindowText), Palette::amber());

    // Counts follow the library and the locale's digit grouping.
    Library many;
    for (int i = 0; i < 1234; ++i)
        many.consignors.append(Consignor{});
    // Made without a view, because the rig's view is fixed to US English and the locale has to
    // vary here. 1234 is grouped with a comma in one and a point in the other.
    QCOMPARE(DataSettingsContent::make(many, {}, {}, QLocale(QLocale::English, QLocale::UnitedStates)).consignors,
             QString("1,234"));
    QCOMPARE(DataSettingsContent::make(many, {}, {}, QLocale(QLocale::German, QLocale::Germany)).consignors,
             QString("1.234"));
    rig.model.replaceLibrary(QStringLiteral("Empty"), Library{});
    rig.settle();
    QCOMPARE(shown("lots"), QString("0"));
    QCOMPARE(shown("photos"), QString("0"));
    QCOMPARE(data->content().consignors, QString("0"));
}

// Backs up a library with Ann, adds Ben, restores the backup and undoes the restore. Whole
// libraries are compared, so anything lost on the way to the folder and back would show, not just
// a wrong count.
void SettingsWindowTest::backUpAndRestoreWithUndo()
{
    SettingsRig rig;
    rig.app.books().consignor(QStringLiteral("Ann"));
    const Library first = rig.model.library();
    QVERIFY(rig.open(2));
    QTemporaryDir drive;

    // Cancelled: nothing changes.
    rig.button("Back Up Now…")->click();
    // The rig's UI has no folder to give yet, so the panel ends as if the user had cancelled it.
    QCOMPARE(rig.app.ui.panelMessages.last(),
             QString("Choose where to save the backup folder (an external drive is a good place)."));
    rig.settle();
    QCOMPARE(rig.find<QLabel>("lastBackup")->text(), QString("Never"));

    rig.app.ui.folder = QUrl::fromLocalFile(drive.path());
    rig.button("Back Up Now…")->click();
    // The backup makes its own folder inside the chosen one, named after the day on the rig's
    // fixed clock.
    const QString folder = drive.filePath(QStringLiteral("Quillmarsh Backup 2027-06-11"));
    QVERIFY(QFileInfo::exists(folder + QStringLiteral("/library.json")));
    QCOMPARE(rig.model.toast(), QString("Backup saved"));
    rig.settle();
    // The space before PM is U+202F, a narrow no-break space, which is what the locale data has
    // for US English. An ordinary space would not match.
    QCOMPARE(rig.find<QLabel>("lastBackup")->text(), QString::fromUtf8("Jun 11, 2027, 3:00\u202fPM"));
    QCOMPARE(rig.find<QLabel>("lastBackup")->palette().color(QPalette::WindowText),
             rig.view->palette().color(QPalette::WindowText));

    // The library changes, then the backup comes back, with its confirmation.
    rig.app.books().consignor(QStringLiteral("Ben"));
    const Library second = rig.model.library();
    rig.settle();
    QCOMPARE(rig.find<QLabel>("consignors")->text(), QString("2"));
    // Restoring needs the backup folder itself and not the drive that holds it.
    rig.app.ui.folder = QUrl::fromLocalFile(folder);
    // The rig declines questions until this is set, which dailyCopiesNewestFirstAndRestored uses
    // for its first try.
    rig.app.ui.confirms = true;
    rig.button("Restore from Backup…")->click();
    QCOMPARE(rig.app.ui.questions.last().title, QString("Replace your library with “Quillmarsh Backup 2027-06-11”?"));
    QCOMPARE(rig.model.library(), first);
    QCOMPARE(rig.model.toast(), QString("Library restored"));
    rig.settle();
    QCOMPARE(rig.find<QLabel>("consignors")->text(), QString("1"));
    // The restore is a single step with a name of its own. Undoing it returns the library it
    // replaced, Ben included.
    QCOMPARE(rig.app.undo.undoText(), QString("Restore Backup"));
    rig.app.undo.undo();
    rig.settle();
    QCOMPARE(rig.model.library(), second);
    QCOMPARE(rig.find<QLabel>("consignors")->text(), QString("2"));
}

// A file that can't be parsed gets the same message as no file at all. A newer version gets its
// own, because there the backup is fine and it is the app that has to change.
void SettingsWindowTest::restoreFromWhatIsNoBackup_data()
{
    QTest::addColumn<QByteArray>("libraryFile"); // empty: none in the folder
    QTest::addColumn<QString>("problem");
    const QString notABackup = QStringLiteral("That folder isn’t a Quillmarsh backup (it needs a library.json).");
    QTest::newRow("no library.json") << QByteArray() << notABackup;
    QTest::newRow("damaged library.json") << QByteArray("{\"consignors\": [") << notABackup;
    QTest::newRow("not JSON at all") << QByteArray("\x89PNG\r\n") << notABackup;
    QTest::newRow("newer version") << QByteArray(R"({"version": 3})")
                                   << QStringLiteral("That backup was made by a newer version of Quillmarsh. Update "
                                                     "Quillmarsh first.");
}

// The folder is examined before the question is put, so nobody is asked to confirm a restore that
// can't happen. The library and the undo stack stay as they were.
void SettingsWindowTest::restoreFromWhatIsNoBackup()
{
    QFETCH(QByteArray, libraryFile);
    QFETCH(QString, problem);
    SettingsRig rig;
    rig.app.books().consignor(QStringLiteral("Ann"));
    const Library before = rig.model.library();
    // Making Ann may have left a step, so the later count is compared with this one and not with
    // 0.
    const int steps = rig.app.undo.count();
    QVERIFY(rig.open(2));
    QTemporaryDir folder;
    // Writing an empty file would test a damaged library.json instead of a folder without one.
    if (!libraryFile.isEmpty())
        AppRig::writeFile(folder.filePath(QStringLiteral("library.json")), libraryFile);
    rig.app.ui.folder = QUrl::fromLocalFile(folder.path());
    // With confirmation on, a question asked by mistake would be accepted and the restore would go
    // ahead, so the checks below would notice.
    rig.app.ui.confirms = true;
    rig.button("Restore from Backup…")->click();
    QCOMPARE(rig.model.problem(), problem);
    QCOMPARE(rig.app.ui.questions.size(), 0);
    QCOMPARE(rig.model.library(), before);
    QCOMPARE(rig.app.undo.count(), steps);
}

void SettingsWindowTest::dailyCopiesNewestFirstAndRestored()
{
    SettingsRig rig;
    rig.app.books().consignor(QStringLiteral("Ann"));
    QVERIFY(rig.open(2));
    QVERIFY(rig.find<StyledText>("noDailyCopies")->isVisible());

    Library older;
    LibraryBuilder(older).consignor(QStringLiteral("Old"));
    Library newer = older;
    LibraryBuilder(newer).consignor(QStringLiteral("New"));
    const QString copies = rig.app.backupsPath();
    // The files are written in the order 9, 10, 8, so neither that order nor its reverse gives the
    // expected list. The rows have to be sorted by day.
    LibraryFile(QUrl::fromLocalFile(copies + QStringLiteral("/library-2027-06-09.json"))).save(older);
    LibraryFile(QUrl::fromLocalFile(copies + QStringLiteral("/library-2027-06-10.json"))).save(newer);
    // Listing goes by the file name alone and doesn't open the files, so this one gets a row too.
    // Its content matters only when someone restores it.
    AppRig::writeFile(copies + QStringLiteral("/library-2027-06-08.json"), "not a library");

    // Listed again when the tab is shown next, newest first.
    rig.view->setCurrentIndex(0);
    // Leaving the tab and coming back makes it read the folder again. The files were written
    // directly to disk, so nothing else has told the view about them.
    rig.view->setCurrentIndex(2);
    rig.settle();
    QVERIFY(!rig.find<StyledText>("noDailyCopies")->isVisible());
    QStringList days;
    // The rows of a list shown before were hidden when it was listed again.
    for (const QWidget* row : rig.view->findChildren<QWidget*>("dailyCopy"))
        if (row->isVisible())
            days << row->findChild<QLabel*>()->text();
    QCOMPARE(days, QStringList({"2027-06-10", "2027-06-09", "2027-06-08"}));

    // Counts among the visible rows and looks them up anew on each call, since a new listing puts
    // new widgets in place of the old. Row 0 is the newest day.
    const auto restoreRow = [&](int row) {
        QList<QPushButton*> buttons;
        for (QWidget* line : rig.view->findChildren<QWidget*>("dailyCopy"))
            if (line->isVisible())
                buttons << line->findChild<QPushButton*>();
        // A failed check here returns from the lambda only, before the click, and the test goes on
        // to the checks after the call.
        QCOMPARE(buttons.at(row)->text(), QString("Restore This Copy…"));
        buttons.at(row)->click();
    };
    // Declined: nothing changes.
    restoreRow(1);
    QCOMPARE(rig.app.ui.questions.last().title, QString("Replace your library with “2027-06-09”?"));
    QCOMPARE(rig.model.library().consignors.at(0).name, QString("Ann"));
    rig.app.ui.confirms = true;
    restoreRow(1);
    QCOMPARE(rig.model.library(), older);
    rig.settle();
    // The restore kept the library it replaced as the day's copy.
    QCOMPARE(BackupActions(rig.model).dailyCopies().first().day, QString("2027-06-11"));
    // Three files and the copy the restore made of the replaced library are four. The new one
    // carries the rig's date and stands at the top.
    QCOMPARE(rig.view->data()->content().dailyCopies.size(), 4);

    // A copy that can't be read says so and changes nothing.
    const int steps = rig.app.undo.count();
    // Row 3 is the file that is no library: the new copy has moved it down from row 2.
    restoreRow(3);
    // Compares just the beginning, because the reason after the colon comes from the failed read.
    QCOMPARE(rig.model.problem()->startsWith(QString("That copy couldn’t be read: ")), true);
    QCOMPARE(rig.model.library(), older);
    QCOMPARE(rig.app.undo.count(), steps);
    // The failed restore added no step, so one undo takes back the good restore and Ann returns.
    rig.app.undo.undo();
    QCOMPARE(rig.model.library().consignors.at(0).name, QString("Ann"));
}

// With no library file behind the model, the window still opens and edits still reach the library
// in memory. The list of daily copies is empty.
void SettingsWindowTest::withoutALibraryFile()
{
    SettingsRig rig(false);
    QVERIFY(rig.open(2));
    QVERIFY(rig.find<StyledText>("noDailyCopies")->isVisible());
    QCOMPARE(rig.view->data()->content().dailyCopies.size(), 0);
    rig.button("Show Data Folder in the file manager")->click();
    // The button is there, but with no file or folder to show, nothing is revealed or opened.
    QCOMPARE(rig.app.ui.revealed.size() + rig.app.ui.opened.size(), 0);
    // The field is on the House tab while Data is in front. The view's search finds it all the
    // same, and the key events go straight to the widget.
    type(rig.view->findChild<QLineEdit*>("house.name"), "Harbour");
    QCOMPARE(rig.model.library().house.name, QString("Harbour"));
}

// Covers the two buttons that lead out of the settings: one to the file manager and one to the
// welcome sheet of the main window.
void SettingsWindowTest::welcomeScreenAgain()
{
    SettingsRig rig;
    QVERIFY(rig.open(2));
    // The data folder: opened while the library was never saved, revealed once it is.
    rig.button("Show Data Folder in the file manager")->click();
    QCOMPARE(rig.app.ui.opened.size(), 1);
    // Saves at once, without the delay, so that there is a file to point at inside the folder.
    rig.model.saveNow();
    rig.button("Show Data Folder in the file manager")->click();
    QCOMPARE(rig.app.ui.revealed, QList<QUrl>({QUrl::fromLocalFile(rig.app.libraryPath())}));

    const AppSettings before = rig.model.settings();
    rig.button("Show the Welcome Screen Again")->click();
    // The sheet belongs to the main window, so the button has to open that window as well as set
    // the sheet. The settings compared below show that nothing is stored for it.
    QCOMPARE(rig.app.windows.opened, QStringList({QString(WindowID::main)}));
    QVERIFY(rig.model.sheet().has_value());
    QCOMPARE(rig.model.sheet()->id(), Sheet::welcome().id());
    QCOMPARE(rig.model.settings(), before);
}

// Everything that puts up text has to happen inside the function handed over: it opens the House
// tab, steps through the other two and builds the window around the view. What comes back are the
// texts with no entry in the table, so a failure names them.
void SettingsWindowTest::textsAreInTheTable()
{
    const QStringList missing = textsMissingFromTranslationSource(translationTable(), [] {
        SettingsRig rig;
        QVERIFY(rig.open(0));
        for (int tab = 1; tab < 3; ++tab) {
            rig.view->setCurrentIndex(tab);
            rig.settle();
        }
        SettingsWindow window(rig.model);
    });
    QCOMPARE(missing, QStringList());
}

SCREENS_TEST_MAIN(SettingsWindowTest)
#include "tst_settingswindow.moc"
