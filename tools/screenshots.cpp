// Starts the application's windows on a generated sample library in a
// temporary data folder and saves a PNG of each window and screen, for
// looking at by eye. Run under a virtual X server: ./quill screenshots
#include "AppNames.h"
#include "Quillmarsh/app/AppInformation.h"
#include "Quillmarsh/app/MainWindow.h"
#include "Quillmarsh/app/MenuCommands.h"
#include "Quillmarsh/app/QuillmarshApp.h"
#include "Quillmarsh/crosswindle/Crosswindle.h"
#include "Quillmarsh/lots/LotEditor.h"
#include "Quillmarsh/lots/LotResultSection.h"
#include "Quillmarsh/model/AppModel.h"
#include "Quillmarsh/model/Navigation.h"
#include "Quillmarsh/model/PaymentActions.h"
#include "Quillmarsh/model/SaleActions.h"
#include "Quillmarsh/sale/ResultsTab.h"
#include "Quillmarsh/screens/AboutPanel.h"
#include "Quillmarsh/screens/HelpView.h"
#include "Quillmarsh/settings/SettingsView.h"
#include "Quillmarsh/settings/SettingsWindow.h"
#include "Quillmarsh/settings/TemplateEditor.h"
#include "Quillmarsh/settings/TemplatesView.h"
#include "Quillmarsh/shell/Banner.h"
#include "Quillmarsh/shell/Card.h"
#include "Quillmarsh/shell/Chip.h"
#include "Quillmarsh/shell/EmptyState.h"
#include "Quillmarsh/shell/MoneyField.h"
#include "Quillmarsh/shell/ScreenHeader.h"
#include "Quillmarsh/shell/Style.h"
#include "Quillmarsh/shell/StyledText.h"
#include "Quillmarsh/shell/SummaryCard.h"
#include "Quillmarsh/shell/Toast.h"
#include "testsupport/LibraryGenerator.h"
#include "testsupport/TemporaryHome.h"
#include "testsupport/widgets/DarkPalette.h"

#include "CrosswindleKit/CrosswindleListView.h"
#include "QuillmarshKit/files/CatalogImport.h"
#include "QuillmarshKit/files/LibraryFile.h"
#include "selfupdate/StandardUpdateUI.h"
#include "updatebanner/BannerLocalization.h"
#include "updatebanner/UpdateBanner.h"
#include "updatebanner/UpdateBannerHost.h"
#include "updatebanner/UpdateBannerView.h"

#include <QApplication>
#include <QBuffer>
#include <QCursor>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QGroupBox>
#include <QHash>
#include <QPainter>
#include <QPushButton>
#include <QScrollArea>
#include <QScrollBar>
#include <QScreen>
#include <QThread>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>

namespace {

// Takes at least 300 ms, 20 rounds with 15 ms of sleep in each, so that short timers run out and
// work posted by one round is done in a later one.
void settle()
{
    for (int i = 0; i < 20; ++i) {
        QApplication::processEvents();
        QThread::msleep(15);
    }
}

// Writes `name`.png into the folder and prints its path.
bool save(const QPixmap& picture, const QDir& folder, const QString& name)
{
    const QString path = folder.filePath(name + QStringLiteral(".png"));
    // A null pixmap, as a failed grab gives, makes save return false too, so it is reported here
    // like a file that cannot be written.
    if (!picture.save(path)) {
        std::fprintf(stderr, "could not write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}

// Grabs the whole primary screen, not one window, so whatever is open gets into the picture.
// Callers therefore close or clear what an earlier step left up before they shoot the next. The
// settle lets changes made just before the call be drawn.
bool shoot(const QDir& folder, const QString& name)
{
    settle();
    return save(QGuiApplication::primaryScreen()->grabWindow(0), folder, name);
}

// Follows XDG_DATA_HOME, which must point into the temporary home before this is called. With the
// variable unset the path would start at the current folder.
QString libraryPath()
{
    return QDir(qEnvironmentVariable("XDG_DATA_HOME")).filePath(AppNames::name() + QStringLiteral("/library.json"));
}

// The settings window's tabs, the terms editor from its top to its worked
// examples, with tiers that warn, and the Data tab's daily copies.
bool shootSettings(QuillmarshApp& quillmarsh, const QDir& out)
{
    AppModel& model = quillmarsh.model();
    quillmarsh.windows().open(WindowID::settings);
    // The cast gives null for no window as well as for one of another kind; without the settings
    // window there is nothing to shoot and the step fails.
    auto* window = qobject_cast<SettingsWindow*>(quillmarsh.windows().window(WindowID::settings));
    if (!window)
        return false;
    SettingsView* view = window->view();
    // Works on the tab in front, so the tab must be chosen first. The settle comes before the
    // maximum is read because the scroll range depends on a layout that is done as events are
    // handled. A tab without a scroll area is left as it is.
    const auto scrollTo = [view](bool end) {
        if (auto* scroll = view->currentWidget()->findChild<QScrollArea*>()) {
            settle();
            scroll->verticalScrollBar()->setValue(end ? scroll->verticalScrollBar()->maximum() : 0);
        }
    };
    view->setCurrentIndex(0);
    bool ok = shoot(out, QStringLiteral("settings-house"));
    view->setCurrentIndex(1);
    scrollTo(false);
    // The picture is taken before ok is looked at, so one failure does not keep the later pictures
    // from being taken; the other steps are chained in the same order.
    ok = shoot(out, QStringLiteral("settings-default-terms")) && ok;
    scrollTo(true);
    ok = shoot(out, QStringLiteral("settings-default-terms-examples")) && ok;

    // A full copy of the library, from which the default terms are put back after the two tiered
    // pictures.
    const Library before = model.library();
    // Tiers at 500 and 5000, a percentage fee for passed lots and a flat buy-back fill parts of
    // the editor that the sample terms may leave plain. The edit is made without an undo step, so
    // it leaves none behind for the later pictures.
    model.editWithoutUndo([](Library& library) {
        CommissionRule& rule = library.defaultTerms.commission;
        rule.kind = CommissionKind::tiered;
        rule.tierMode = TierMode::marginal;
        rule.tiers = {Tier{Decimal(500), Decimal(20)}, Tier{Decimal(5000), Decimal(12)}};
        library.defaultTerms.passedFee = FeeAmount{FeeAmount::Basis::percentOfReserve, Decimal(3)};
        library.defaultTerms.buyBack = BuyBackRule{BuyBackRule::Basis::flat, Decimal(25)};
    });
    scrollTo(false);
    ok = shoot(out, QStringLiteral("terms-editor-tiered")) && ok;
    if (auto* scroll = view->currentWidget()->findChild<QScrollArea*>()) {
        // Halfway down the range: a maximum of 900 scrolls to 450. No settle is needed first, as
        // the picture just taken has already given the layout its time.
        scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum() / 2);
        ok = shoot(out, QStringLiteral("terms-editor-tiered-fees")) && ok;
    }
    // Puts back the terms alone, not the whole library, as nothing else was changed. This comes
    // before the Data tab's picture, so the sample terms are in force again from there on.
    model.editWithoutUndo([&before](Library& library) { library.defaultTerms = before.defaultTerms; });

    view->setCurrentIndex(2);
    ok = shoot(out, QStringLiteral("settings-data")) && ok;
    // Closed here, or it would stand in front of the main window in whole-screen pictures taken
    // later.
    window->close();
    return ok;
}

// Each sheet of the main window on the sample library, as its buttons open it.
bool shootSheets(const QDir& out, AppModel& model)
{
    const QList<Sale> sales = model.library().sortedSales();
    if (sales.isEmpty())
        return false;
    // The sale whose consignors have the most lots, for a statement of some pages.
    const Sale sale = *std::max_element(sales.begin(), sales.end(), [&](const Sale& a, const Sale& b) {
        // Counts the lots of each sale. When two sales have the same count, max_element keeps the
        // one that comes first in the sorted list.
        return model.library().lotsInSale(a.id, model.locale()).size()
            < model.library().lotsInSale(b.id, model.locale()).size();
    });
    const QList<Lot> lots = model.library().lotsInSale(sale.id, model.locale());
    // Taken from the sale's first lot. When the sale is empty or that lot has no consignor, the
    // statement and payment pictures are left out, which does not count as a failure.
    const std::optional<QUuid> consignor = lots.isEmpty() ? std::nullopt : lots.first().consignorID;
    bool ok = true;
    // Given a sheet, sets it and shoots it; given none, shoots the one the caller has already
    // opened. Either way the sheet is cleared afterwards and has time to go before the next one
    // comes up.
    const auto sheet = [&](const QString& name, const std::optional<Sheet>& shown) {
        if (shown)
            model.setSheet(shown);
        ok = shoot(out, name) && ok;
        model.setSheet(std::nullopt);
        settle();
    };

    if (consignor) {
        // Opened through the same actions the application uses, so the sheet call after it passes
        // none and just takes the picture.
        PaymentActions(model).showStatement(*consignor, sale.id);
        sheet(QStringLiteral("sheet-pdf"), std::nullopt);
        PaymentActions(model).startPayment(*consignor, sale.id);
        sheet(QStringLiteral("sheet-payment"), std::nullopt);
    }

    // A results file with a few rows it cannot use.
    ResultsImportDraft results;
    results.saleID = sale.id;
    results.fileName = QStringLiteral("results.csv");
    results.rows = {{"Lot #", "Title", "Hammer Price", "Status"}};
    // Row 3 gets the number 999 in place of its lot's own, and row 5 a price that is no number.
    // Rows 6, 13 and so on are passed, the others sold. Prices rise by 25, so row 2 has 150.
    for (qsizetype i = 0; i < lots.size(); ++i) {
        const QString number = i == 3 ? QStringLiteral("999") : lots[i].lotNumber;
        const QString price = i == 5 ? QStringLiteral("n/a") : QString::number(100 + 25 * i);
        results.rows.append({number, lots[i].title, price, i % 7 == 6 ? QStringLiteral("Passed") : QStringLiteral("Sold")});
    }
    // Drops the last lot's row, so one lot of the sale has no line in the file.
    results.rows.removeAt(results.rows.size() - 1);
    // Guessed from the heading row, which is the first one, so the rows must be filled in before
    // this.
    results.mapping = ResultsMapping::guess(results.rows.first());
    sheet(QStringLiteral("sheet-results"), Sheet::results(results));

    CatalogImportDraft catalog;
    catalog.saleID = sale.id;
    catalog.fileName = QStringLiteral("spring-catalog.csv");
    catalog.rows = {{"Lot", "Title", "Description", "Low Est", "High Est", "Consignor", "Photo"},
                    {"1", "Pair of Georgian silver candlesticks", "Loaded bases, 10 in.", "400", "600", "C-12", "a.jpg"},
                    {"2", "Oak blanket chest", "Early 19th century", "300", "500", "C-3", "b.jpg"}};
    // The headings differ from the field names on purpose of the picture: the guess has to match
    // words such as "Low Est" to a field. It reads the first row, so the rows come before it.
    catalog.fields = CatalogImport::guessFields(catalog.rows.first());
    sheet(QStringLiteral("sheet-catalog"), Sheet::catalog(catalog));

    sheet(QStringLiteral("sheet-templates"), Sheet::templates());
    // An own template, open in the editor.
    model.setSheet(Sheet::templates());
    // Gives the sheet time to open. Before that, activeModalWidget would not yet find the
    // templates view, and the picture would show the sheet without an own template.
    settle();
    if (auto* templates = qobject_cast<TemplatesView*>(QApplication::activeModalWidget()))
        if (templates->editor()) {
            // The copy is made first, so that the column is added to it and the picture shows an
            // own template with a change in it.
            templates->editor()->duplicate();
            templates->editor()->addColumn();
        }
    // None is passed, as the sheet with the edited template is already up; it is shot as it stands
    // and then cleared.
    sheet(QStringLiteral("sheet-templates-own"), std::nullopt);

    sheet(QStringLiteral("sheet-renumber"), Sheet::renumber(sale.id));
    return ok;
}

// The consignor with the most lots and payments, to show a full account.
std::optional<QUuid> busiestConsignor(const Library& library)
{
    // A lot counts one and a payment three, so four lots and two payments make 10 and come before
    // nine lots with no payment. Lots without a consignor are passed over.
    QHash<QUuid, int> records;
    for (const Lot& lot : library.lots)
        if (lot.consignorID)
            ++records[*lot.consignorID];
    for (const Payment& payment : library.payments)
        records[payment.consignorID] += 3;
    std::optional<QUuid> busiest;
    // Goes through the consignors in the library's order and replaces the choice for a higher
    // score alone, so a tie keeps the earlier one. With no records at all the first consignor is
    // chosen, and with no consignors the result is empty.
    for (const Consignor& consignor : library.consignors)
        if (!busiest || records.value(consignor.id) > records.value(*busiest))
            busiest = consignor.id;
    return busiest;
}

// A photo to look at: a lamp-coloured gradient with a shape on it.
QByteArray samplePhoto(const QColor& colour, int shape)
{
    // A new QImage holds undefined pixels until they are painted, so the gradient has to fill the
    // whole rectangle before the shape is drawn.
    QImage image(800, 600, QImage::Format_RGB32);
    QPainter painter(&image);
    QLinearGradient gradient(0, 0, 800, 600);
    // From half as bright again in one corner to the brightness divided by 1.8 in the opposite
    // one.
    gradient.setColorAt(0, colour.lighter(150));
    gradient.setColorAt(1, colour.darker(180));
    painter.fillRect(image.rect(), gradient);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setBrush(QColor(255, 244, 214));
    painter.setPen(Qt::NoPen);
    if (shape == 0)
        painter.drawEllipse(QPoint(400, 300), 170, 170);
    else if (shape == 1)
        painter.drawRoundedRect(QRect(250, 120, 300, 360), 40, 40);
    else
        painter.drawPolygon(QPolygon({QPoint(400, 90), QPoint(640, 500), QPoint(160, 500)}));
    // Ends the painting before the image is read for saving.
    painter.end();
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    // The buffer writes straight into bytes, so the JPEG data is there as soon as save returns.
    image.save(&buffer, "JPEG", 88);
    return bytes;
}

// The lot editor in the catalog's inspector: a lot with photos and a
// result, at the top and scrolled to its result.
bool shootLotEditor(AppModel& model, QWidget* window, const QUuid& saleID, const QDir& out)
{
    const QList<Lot> lots = model.library().lotsInSale(saleID, model.locale());
    // The first lot with a consignor, so the editor has one to show.
    const auto withConsignor = std::find_if(lots.begin(), lots.end(), [](const Lot& lot) { return lot.consignorID; });
    // A sale without such a lot has no picture to take here, which is not a failure.
    if (withConsignor == lots.end())
        return true;
    // From here on the lot is named by its id. The list is a copy made before the changes below
    // and does not follow them.
    const QUuid lotID = withConsignor->id;
    SaleActions(model).updateLot(lotID, [](Lot& lot) {
        lot.title = QStringLiteral("Tiffany-style dragonfly table lamp");
        lot.condition = QStringLiteral("Minor wear to the base");
        lot.lowEstimate = Decimal(400);
        lot.highEstimate = Decimal(600);
        lot.reserve = Decimal(350);
        // Emptied first, so the three photos added next are the only ones on the lot.
        lot.photos.clear();
    });
    SaleActions(model).addDroppedImages(lotID, {samplePhoto(QColor(40, 90, 60), 0), samplePhoto(QColor(120, 60, 30), 1),
                                                samplePhoto(QColor(40, 60, 120), 2)});
    // 520 lies within the estimate of 400 to 600 and above the reserve of 350, so the figures
    // agree with a sold lot.
    SaleActions(model).recordLotResult(lotID, LotStatus::sold, Decimal(520));
    Navigation(model).openSale(saleID, SaleTab::catalog);
    model.setSelectedLots({lotID});
    bool ok = shoot(out, QStringLiteral("lot-editor"));
    // Looked up after the first picture, whose settle has given the inspector time to build the
    // editor for the selected lot. Without a window or an editor the two scrolled pictures are
    // skipped and the result stays that of the first.
    auto* editor = window ? window->findChild<LotEditor*>() : nullptr;
    // Its size and weight, each dimension under its title.
    for (QGroupBox* box : editor ? editor->findChildren<QGroupBox*>() : QList<QGroupBox*>())
        if (box->title() == LotEditor::tr("Size and weight")) {
            // mapTo gives the top of the box within the scrolled content, and 12 less leaves a
            // little room above it: a box at 640 scrolls to 628. The bar keeps the value within
            // its range. The box is found by the translated title, so the search works in whatever
            // language is installed.
            editor->verticalScrollBar()->setValue(box->mapTo(editor->widget(), QPoint()).y() - 12);
            ok = shoot(out, QStringLiteral("lot-editor-size")) && ok;
        }
    if (auto* result = editor ? editor->findChild<LotResultSection*>() : nullptr) {
        editor->verticalScrollBar()->setValue(result->mapTo(editor->widget(), QPoint()).y() - 12);
        ok = shoot(out, QStringLiteral("lot-editor-result")) && ok;
    }
    // Clears the selection but not the edits: the lamp with its photos and result stays in the
    // library and can turn up in later pictures.
    model.setSelectedLots({});
    return ok;
}

// The windows and screens of a sample library, then the start screen.
bool shootEverything(const QDir& out)
{
    const Library library = generateLibrary(GeneratorScale::tiny());
    // The sample has to be in the file before the application is made and started, since the
    // application loads its library from there.
    LibraryFile(QUrl::fromLocalFile(libraryPath())).save(library);

    QuillmarshApp quillmarsh;
    AppModel& model = quillmarsh.model();
    quillmarsh.start();
    settle();

    bool ok = shoot(out, QStringLiteral("welcome"));
    // Takes the sheet of the first picture away, so the screens after it are seen uncovered.
    model.setSheet(std::nullopt);

    const QList<Sale> sales = model.library().sortedSales();
    // The names become the picture files' names. Without a sale the last entry falls back to the
    // overview, so the list can be built for an empty library too.
    const std::pair<const char*, Screen> screens[] = {
        {"overview", Screen::overview()},
        {"consignors", Screen::consignors()},
        {"intake", Screen::intake()},
        {"unsold", Screen::unsold()},
        {"sale", sales.isEmpty() ? Screen::overview() : Screen::sale(sales.first().id)},
    };
    for (const auto& [name, screen] : screens) {
        model.setScreen(screen);
        ok = shoot(out, QString::fromLatin1(name)) && ok;
    }

    // The sale's catalog with one lot in the inspector, then with several.
    if (!sales.isEmpty()) {
        const QList<Lot> lots = model.library().lotsInSale(sales.first().id, model.locale());
        Navigation(model).openSale(sales.first().id, SaleTab::catalog);
        if (!lots.isEmpty()) {
            model.setSelectedLots({lots.first().id});
            ok = shoot(out, QStringLiteral("sale-catalog-lot")) && ok;
        }
        // The three-lot picture needs three lots to index; a smaller sale goes without it.
        if (lots.size() >= 3) {
            model.setSelectedLots({lots[0].id, lots[1].id, lots[2].id});
            ok = shoot(out, QStringLiteral("sale-catalog-lots")) && ok;
        }
        // Passes the main window on, as the lot editor is looked for among its children.
        ok = shootLotEditor(model, quillmarsh.mainWindow(), sales.first().id, out) && ok;
        model.setSelectedLots({});
        model.setLotSearch(QStringLiteral("no such lot"));
        ok = shoot(out, QStringLiteral("sale-catalog-no-results")) && ok;
        // Emptied again, or the search would go on hiding the lots in the pictures that follow.
        model.setLotSearch(QString());

        // Its results, the first lot just recorded by quick entry (and the
        // step taken back, so the pictures after it show the sample as made).
        Navigation(model).openSale(sales.first().id, SaleTab::results);
        // Lets the Results tab be built before it is looked up among the main window's children.
        settle();
        auto* results = quillmarsh.mainWindow()->findChild<ResultsTab*>();
        if (results && !lots.isEmpty()) {
            results->numberField()->setText(lots.first().lotNumber);
            results->hammerField()->setValue(Decimal(1250));
            // The count before recording tells afterwards whether record() added a step.
            const int steps = model.undoStack()->count();
            results->record();
            ok = shoot(out, QStringLiteral("sale-results")) && ok;
            // Undoes only when a step was added. If the entry was refused, an undo would take back
            // an earlier change instead, such as one of those made for the lot editor's pictures.
            if (model.undoStack()->count() > steps)
                model.undoStack()->undo();
        }
    }

    // A consignor's Details and Account tabs, and a search that finds nobody.
    Navigation(model).openConsignor(busiestConsignor(model.library()), ConsignorTab::details);
    ok = shoot(out, QStringLiteral("consignor-details")) && ok;
    model.setConsignorTab(ConsignorTab::account);
    ok = shoot(out, QStringLiteral("consignor-account")) && ok;
    model.setConsignorTab(ConsignorTab::contract);
    ok = shoot(out, QStringLiteral("consignor-contract")) && ok;
    model.setConsignorTab(ConsignorTab::lots);
    ok = shoot(out, QStringLiteral("consignor-lots")) && ok;
    // Back to the first tab before the search, so the tab from the last picture does not carry
    // over.
    model.setConsignorTab(ConsignorTab::details);
    model.setConsignorSearch(QStringLiteral("Nobody by this name"));
    ok = shoot(out, QStringLiteral("consignors-no-results")) && ok;
    model.setConsignorSearch(QString());

    // An intake lot in the inspector, and unsold lots chosen for a decision.
    if (const QList<Lot> intake = model.library().intakeLots(); !intake.isEmpty()) {
        // The condition above holds a copy of the intake lots, so the first one's id can be used
        // once the screen has changed. An empty intake skips the picture.
        model.setScreen(Screen::intake());
        model.setSelectedLots({intake.first().id});
        ok = shoot(out, QStringLiteral("intake-lot")) && ok;
    }
    if (const QList<Lot> unsold = model.library().unsoldLots(model.locale()); unsold.size() >= 2) {
        model.setScreen(Screen::unsold());
        // Two lots are chosen, which is why the condition asks for at least two.
        model.setSelectedLots({unsold[0].id, unsold[1].id});
        ok = shoot(out, QStringLiteral("unsold-selected")) && ok;
    }
    // Cleared whether or not the two pictures above were taken, so no chosen lot carries over to
    // the sale.
    model.setSelectedLots({});

    // The sale's settlement in the wide table, then in a narrower window
    // with the compact one.
    if (!sales.isEmpty()) {
        Navigation(model).openSale(sales.first().id, SaleTab::settlement);
        ok = shoot(out, QStringLiteral("sale-settlement")) && ok;
        if (MainWindow* main = quillmarsh.mainWindow()) {
            // Kept so the window can go back to it: the pictures between are narrower, with the
            // height unchanged.
            const QSize size = main->size();
            main->resize(1100, size.height());
            ok = shoot(out, QStringLiteral("sale-settlement-compact")) && ok;
            main->resize(size);
        }
        // The four tabs and a consignor's account at the window's least size.
        if (MainWindow* main = quillmarsh.mainWindow()) {
            const QSize size = main->size();
            main->resize(MainWindow::minimumContentSize);
            const std::pair<const char*, SaleTab> tabs[] = {{"catalog", SaleTab::catalog},
                                                            {"results", SaleTab::results},
                                                            {"settlement", SaleTab::settlement},
                                                            {"export", SaleTab::export_}};
            for (const auto& [name, tab] : tabs) {
                // The sale is opened anew with each tab, which gives files such as
                // least-sale-catalog and least-sale-export.
                Navigation(model).openSale(sales.first().id, tab);
                ok = shoot(out, QStringLiteral("least-sale-") + QString::fromLatin1(name)) && ok;
            }
            // The settlement's statements, below its cards.
            Navigation(model).openSale(sales.first().id, SaleTab::settlement);
            // The settlement tab has just been opened in place of the export tab. Without this the
            // scroll area found next could be the old tab's, or have no range yet.
            settle();
            if (auto* scroll = main->detail()->findChild<QScrollArea*>()) {
                scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
                ok = shoot(out, QStringLiteral("least-sale-settlement-statements")) && ok;
                // Back to the top, so the scroll position does not show in a later picture.
                scroll->verticalScrollBar()->setValue(0);
            }
            Navigation(model).openConsignor(busiestConsignor(model.library()), ConsignorTab::account);
            ok = shoot(out, QStringLiteral("least-consignor-account")) && ok;
            model.setConsignorTab(ConsignorTab::details);
            ok = shoot(out, QStringLiteral("least-consignor-details")) && ok;
            main->resize(size);
            // Leaves the consignor for the sale again, as the setSaleTab call that follows chooses
            // a tab without naming a sale.
            Navigation(model).openSale(sales.first().id, SaleTab::settlement);
        }
        // Its catalog checked for export, under the template in use.
        model.setSaleTab(SaleTab::export_);
        ok = shoot(out, QStringLiteral("sale-export")) && ok;
        if (MainWindow* main = quillmarsh.mainWindow()) {
            // Looked up by its object name, so that another scroll area in the detail pane is not
            // taken for it.
            if (auto* scroll = main->detail()->findChild<QScrollArea*>(QStringLiteral("exportScroll"))) {
                scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
                ok = shoot(out, QStringLiteral("sale-export-buttons")) && ok;
            }
        }
        // Under Proxibid, with one lot's title emptied: an error blocks the export.
        const AppSettings settings = model.settings();
        // A copy to change; the settings as they were stay in the other one and are put back after
        // the picture.
        AppSettings proxibid = settings;
        proxibid.exportTemplate = ExportTemplate::proxibidID();
        model.setSettings(proxibid);
        // Taken before the title is emptied, so that restoring it brings the title back.
        const Library before = model.library();
        if (const QList<Lot> lots = before.lotsInSale(sales.first().id, model.locale()); !lots.isEmpty())
            SaleActions(model).updateLot(lots.first().id, [](Lot& lot) { lot.title.clear(); });
        ok = shoot(out, QStringLiteral("sale-export-error")) && ok;
        // Puts the whole library back, title included, before the settings and the tab, so the
        // overview and the later pictures show the sample without the error.
        model.editWithoutUndo([&before](Library& library) { library = before; });
        model.setSettings(settings);
        model.setSaleTab(SaleTab::catalog);
    }

    // The end of the overview: the sales grid.
    model.setScreen(Screen::overview());
    // The overview has to be laid out before its scroll range is read, or the maximum could still
    // be that of an unfinished page.
    settle();
    if (MainWindow* main = quillmarsh.mainWindow()) {
        if (auto* scroll = main->detail()->findChild<QScrollArea*>()) {
            scroll->verticalScrollBar()->setValue(scroll->verticalScrollBar()->maximum());
            ok = shoot(out, QStringLiteral("overview-sales")) && ok;
            scroll->verticalScrollBar()->setValue(0);
        }
    }

    model.showToast(QStringLiteral("Library restored"));
    ok = shoot(out, QStringLiteral("toast")) && ok;
    // The later pictures without it.
    QElapsedTimer waited;
    waited.start();
    // Waits for the toast to go by itself. A settle takes at least 300 ms, so the toast is looked
    // at about three times a second, and after 5 seconds the run goes on even if it is still up.
    while (model.toast() && waited.elapsed() < 5000)
        settle();

    model.setProblem(QStringLiteral("Quillmarsh couldn’t save your library: “library.json”: Permission denied"));
    ok = shoot(out, QStringLiteral("alert")) && ok;
    // The alert has to be gone before the sheets are shown, or it would be in their pictures too.
    model.setProblem(std::nullopt);

    ok = shootSheets(out, model) && ok;

    quillmarsh.windows().open(WindowID::help);
    ok = shoot(out, QStringLiteral("help")) && ok;
    if (auto* help = quillmarsh.windows().window(WindowID::help)->findChild<HelpView*>()) {
        // Chooses the support page in the window already open, so the second picture differs from
        // the first by its page alone.
        help->setSelection(QStringLiteral("support"));
        ok = shoot(out, QStringLiteral("help-support")) && ok;
    }
    quillmarsh.windows().window(WindowID::help)->close();

    MenuCommands* commands = quillmarsh.mainWindow()->commands();
    // Triggered through the menu's own action, so the panel opens the way it does for a user.
    commands->action(MenuCommands::Item::about)->trigger();
    ok = shoot(out, QStringLiteral("about")) && ok;
    // Called here for the panel it returns, which is then closed.
    AboutPanel::present()->close();

    // More Mac Apps from the built-in feed, and the same list in Spanish,
    // with the pointer out of the way of the rows.
    QCursor::setPos(0, 0);
    commands->action(MenuCommands::Item::moreApps)->trigger();
    ok = shoot(out, QStringLiteral("crosswindle")) && ok;
    quillmarsh.windows().window(WindowID::crosswindle)->close();
    {
        // The block ends the window's life as soon as its picture is taken, and the list, its
        // child, goes with it. The settings pictures that follow are clear of it.
        QWidget spanish;
        spanish.setWindowTitle(CrosswindleListView::title(QStringLiteral("es")));
        spanish.setFixedSize(CrosswindleWindow::width, CrosswindleWindow::height);
        auto* layout = new QVBoxLayout(&spanish);
        layout->setContentsMargins(0, 0, 0, 0);
        // The language is handed to the list directly, so the application's own language stays as
        // it is.
        layout->addWidget(new CrosswindleListView(CrosswindleView::config(), QStringLiteral("es")));
        // Half the window's size is taken from the middle of the available screen, which puts the
        // window's middle there: for a middle at 640 and a width of 400, the left edge is at 440.
        spanish.move(QGuiApplication::primaryScreen()->availableGeometry().center()
                     - QPoint(CrosswindleWindow::width, CrosswindleWindow::height) / 2);
        spanish.show();
        ok = shoot(out, QStringLiteral("crosswindle-es")) && ok;
    }

    ok = shootSettings(quillmarsh, out) && ok;

    // A sale without lots yet.
    SaleActions(model).newSale();
    ok = shoot(out, QStringLiteral("sale-new")) && ok;
    // The new sale is still the one on show, so changing the tab is enough.
    model.setSaleTab(SaleTab::results);
    ok = shoot(out, QStringLiteral("sale-results-new")) && ok;

    // The start screen of an empty library.
    model.replaceLibrary(QStringLiteral("Empty"), Library{});
    // From here the library is empty, so the pictures that need the sample must all come before
    // this point.
    model.setScreen(Screen::overview());
    ok = shoot(out, QStringLiteral("start")) && ok;
    model.setScreen(Screen::consignors());
    ok = shoot(out, QStringLiteral("consignors-empty")) && ok;
    model.setScreen(Screen::intake());
    ok = shoot(out, QStringLiteral("intake-empty")) && ok;
    model.setScreen(Screen::unsold());
    ok = shoot(out, QStringLiteral("unsold-empty")) && ok;
    return ok;
}

// A library saved by a newer version: read-only for the whole session, with
// the banner under the menus once the start-up alert is dismissed.
bool shootReadOnly(const QDir& out)
{
    // Replaces the sample that shootEverything left in this place. That function's application has
    // gone out of scope by then, so this one starts afresh on the new file.
    QFile file(libraryPath());
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(R"({"version": 2, "lots": []})") < 0)
        return false;
    // Closing writes out what is still buffered, so the file is complete when the application
    // reads it.
    file.close();

    QuillmarshApp quillmarsh;
    AppModel& model = quillmarsh.model();
    quillmarsh.start();
    settle();
    bool ok = shoot(out, QStringLiteral("read-only-alert"));
    // Takes the alert down, and the next line any sheet, so that the second picture shows the
    // banner uncovered.
    model.setProblem(std::nullopt);
    model.setSheet(std::nullopt);
    return shoot(out, QStringLiteral("read-only")) && ok;
}

// The update bar in the main window, in English and Spanish, with its
// release notes; then each of the updater's own windows.
bool shootUpdates(const QDir& out)
{
    // Removes the version 2 file that shootReadOnly wrote, so the sample is saved to a place with
    // no library in it and the application starts from a library it can edit.
    QFile::remove(libraryPath());
    LibraryFile(QUrl::fromLocalFile(libraryPath())).save(generateLibrary(GeneratorScale::tiny()));
    QuillmarshApp quillmarsh;
    quillmarsh.start();
    settle();
    quillmarsh.model().setSheet(std::nullopt);

    UpdateBanner& banner = UpdateBanner::shared();
    const QString notes = QStringLiteral("• Statements print the buyer's premium on their own line\n"
                                         "• Catalog export keeps photo order\n• Faster search in large libraries");
    banner.preview(QStringLiteral("1.2"), notes);
    bool ok = shoot(out, QStringLiteral("update-bar"));
    // The notes are opened from the bar itself, so without a view this picture is skipped.
    if (UpdateBannerView* view = banner.host().view()) {
        view->openWhatsNew();
        ok = shoot(out, QStringLiteral("update-bar-notes")) && ok;
    }
    // The banner is given a pointer to this local object. It must therefore get nullptr back
    // before the function returns, as it does below, because the banner is shared and outlives the
    // function.
    const BannerLocalization spanish(QStringLiteral("es"), BannerLocalization::tableFor(QStringLiteral("es"), QStringLiteral(":/updatebanner"), {}));
    banner.setLocalization(&spanish);
    // Previewed again after the change of language, so the bar is set up with the Spanish texts.
    banner.preview(QStringLiteral("1.2"), notes);
    ok = shoot(out, QStringLiteral("update-bar-es")) && ok;
    // Answers the bar before the language is put back, so it is out of the way of the updater's
    // windows.
    banner.finish(UpdateBannerChoice::later);
    banner.setLocalization(nullptr);

    // The calls below follow the order of an update: checking, found, downloading, verifying,
    // ready. The empty callbacks leave the answers unused, since the pictures need the windows and
    // not what their buttons do.
    StandardUpdateUI ui(AppInfo::main());
    FeedItem item;
    item.version = QStringLiteral("1.2.0");
    item.displayVersion = QStringLiteral("1.2");
    item.description = QStringLiteral("<h3>New</h3><ul><li>Statements print the buyer&rsquo;s premium on their own line</li>"
                                      "<li>Catalog export keeps photo order</li></ul><p>Faster search in large libraries.</p>");
    item.releaseNotesURL = QUrl(QStringLiteral("https://quillmarsh.app/notes/1.2"));
    item.downloadPage = QUrl(QStringLiteral("https://quillmarsh.app/download"));
    ui.userCheckStarted([] {});
    ok = shoot(out, QStringLiteral("update-checking")) && ok;
    ui.updateFound(item, {true, UpdateStage::NotDownloaded}, [](UpdateAnswer) {});
    ok = shoot(out, QStringLiteral("update-found")) && ok;
    ui.downloadStarted([] {});
    // The full length comes before the part received, so that progress can be worked out: 19 of 48
    // megabytes is about 40 percent.
    ui.downloadExpectedLength(48 * 1024 * 1024);
    ui.downloadReceived(19 * 1024 * 1024);
    ok = shoot(out, QStringLiteral("update-downloading")) && ok;
    ui.extractionStarted();
    ui.extractionProgress(0.5);
    ok = shoot(out, QStringLiteral("update-verifying")) && ok;
    ui.readyToInstall([](UpdateAnswer) {});
    ok = shoot(out, QStringLiteral("update-ready")) && ok;
    // Ends the run of an update. The windows after this are separate outcomes, none of which
    // follows from the one before.
    ui.dismissInstallation();
    ui.updateNotFound(UpdateError::of(UpdateError::Kind::noUpdate, AppNames::displayName()), [] {});
    ok = shoot(out, QStringLiteral("update-up-to-date")) && ok;
    ui.updaterError(UpdateError::of(UpdateError::Kind::notVerified, AppNames::displayName()), [] {});
    ok = shoot(out, QStringLiteral("update-error")) && ok;
    ui.installedAndRelaunched(true, [] {});
    ok = shoot(out, QStringLiteral("update-installed")) && ok;
    ui.askAutomaticChecks([](bool) {});
    ok = shoot(out, QStringLiteral("update-permission")) && ok;
    // The last alert is closed so that it does not stay open when the function is done.
    ui.alertWindow()->close();
    return ok;
}

// One picture of each of the shell's pieces, alone on a light or a dark
// window: style-summarycard.png, style-chips-dark.png and so on.
bool shootStylePieces(const QDir& out, bool dark)
{
    // Set on the frame below and inherited by the piece as its child, so the application's own
    // palette is left alone.
    const QPalette palette = dark ? darkPalette() : QApplication::palette();
    bool ok = true;
    // Borrows the piece for one picture: puts it into a frame of its own, sizes the frame, saves
    // it and takes the piece out again. The width includes the margins of 16, so a width of 260
    // leaves 228 for the piece.
    const auto show = [&](QWidget& piece, const QString& name, int width) {
        QWidget frame;
        frame.setPalette(palette);
        frame.setAutoFillBackground(true);
        auto* layout = new QVBoxLayout(&frame);
        layout->setContentsMargins(16, 16, 16, 16);
        // Only the picture's own size counts, not the minimum a window would keep.
        layout->setSizeConstraint(QLayout::SetNoConstraint);
        layout->addWidget(&piece);
        // A layout whose height does not depend on its width gives -1 here, and the height then
        // comes from the size hint. Otherwise wrapped text gets the height it needs at this width.
        frame.resize(width, frame.heightForWidth(width) > 0 ? frame.heightForWidth(width) : frame.sizeHint().height());
        frame.show();
        settle();
        // Grabs the frame itself and not the screen, so other windows cannot show in the picture.
        ok = save(frame.grab(), out, QStringLiteral("style-") + name + (dark ? QStringLiteral("-dark") : QString()))
            && ok;
        // The piece is a local object of the caller, and adding it to the layout made it the
        // frame's child. Without its parent taken away, the frame would delete it on leaving this
        // function.
        layout->removeWidget(&piece);
        piece.setParent(nullptr);
    };

    SummaryCard tile(QStringLiteral("Owed to consignors, including everything not yet paid out"), QStringLiteral("$4,310.00"),
                     QStringLiteral("banknote"), Palette::green(), QStringLiteral("12 consignors"), [] {});
    show(tile, QStringLiteral("summarycard"), 260);
    // Without the last two arguments, to show the tile at its barest.
    SummaryCard bare(QStringLiteral("Lots"), QStringLiteral("128"), QStringLiteral("hammer"), Palette::blue());
    show(bare, QStringLiteral("summarycard-bare"), 200);

    QWidget chips;
    auto* row = new QHBoxLayout(&chips);
    row->setContentsMargins(0, 0, 0, 0);
    row->addWidget(new Chip(QStringLiteral("Sold"), QStringLiteral("checkmark.seal"), Palette::green()));
    row->addWidget(new Chip(QStringLiteral("Unsold"), std::nullopt, Palette::amber()));
    row->addWidget(new Chip(QStringLiteral("Withdrawn"), QStringLiteral("trash"), Palette::red()));
    row->addWidget(new Chip(QStringLiteral("Cataloging"), QStringLiteral("clock"), Palette::blue()));
    // Takes up the spare width, so the chips keep their own size at the left.
    row->addStretch();
    show(chips, QStringLiteral("chips"), 360);

    EmptyState empty(QStringLiteral("tray.and.arrow.down"), QStringLiteral("No lots yet"),
                     QStringLiteral("Add the lots a consignor brings in, or import a catalog from a spreadsheet."),
                     {new QPushButton(QStringLiteral("Add Lot")), new QPushButton(QStringLiteral("Import…"))});
    show(empty, QStringLiteral("emptystate"), 520);

    ScreenHeader header(QStringLiteral("Spring Sale"), QStringLiteral("March 14, 2026 · 128 lots"),
                        new QPushButton(QStringLiteral("New Lot")));
    show(header, QStringLiteral("screenheader"), 420);

    Banner banner(QStringLiteral("exclamationmark.triangle"),
                  QStringLiteral("Three lots have no estimate. The catalog can be exported once every lot has one."),
                  Palette::amber(), QStringLiteral("Show Lots"), [] {});
    show(banner, QStringLiteral("banner"), 420);

    auto* content = new StyledText(QStringLiteral("Statements are made from the sale’s results."));
    Card card(QStringLiteral("Statements"), QStringLiteral("doc.text"), QStringLiteral("Send each consignor what they are owed."),
              content);
    show(card, QStringLiteral("card"), 360);
    Card plainCard(QStringLiteral("Notes"), std::nullopt, std::nullopt, new StyledText(QStringLiteral("Nothing else here.")));
    show(plainCard, QStringLiteral("card-plain"), 300);

    Toast toast(QStringLiteral("Statement saved."));
    show(toast, QStringLiteral("toast"), 200);
    return ok;
}

} // namespace

// screenshots FOLDER [--locale NAME]: US English unless a locale is named
// (C.UTF-8, say, as a terminal or a minimal install runs it).
int main(int argc, char** argv)
{
    // Never the user's own folders: everything lives in a temporary home.
    TemporaryHome home;
    // Stops before the application is made: without a temporary home it could read and write the
    // user's own folders.
    if (!home.isValid())
        return 1;

    // The pictures show what a user in the United States sees, whatever the
    // machine that takes them is set to, unless told otherwise.
    QByteArray locale = "en_US.UTF-8";
    // Ends one before the last argument, so a --locale with no name after it is ignored and argv[i
    // + 1] exists. When it is given twice, the later one counts.
    for (int i = 1; i + 1 < argc; ++i)
        if (qstrcmp(argv[i], "--locale") == 0)
            locale = argv[i + 1];
    // Set before the QApplication, which takes up the locale from the environment as it starts.
    // LC_ALL comes before LANG and the other LC_ variables, so the machine's own settings do not
    // show through.
    qputenv("LC_ALL", locale);
    QApplication application(argc, argv);
    // The application's details, name and version are set before the first QuillmarshApp is made
    // in the steps below.
    AppInfo::setMain(AppInformation::current());
    QApplication::setApplicationName(AppNames::name());
    QApplication::setApplicationVersion(QStringLiteral(QUILLMARSH_VERSION));
    QuillmarshApp::installTranslations();
    // A first argument that begins with a dash is an option, so "--locale C.UTF-8" alone saves
    // into the current folder. The folder has to come first to be seen.
    const QDir out(argc > 1 && argv[1][0] != '-' ? QString::fromLocal8Bit(argv[1]) : QDir::currentPath());
    QDir().mkpath(out.path());

    // The order matters for the library file: this writes the sample, shootReadOnly replaces it
    // with a version 2 file, and shootUpdates removes that and saves a sample again. The style
    // pieces do not use the file.
    bool ok = shootEverything(out);
    ok = shootStylePieces(out, false) && ok;
    ok = shootStylePieces(out, true) && ok;
    ok = shootReadOnly(out) && ok;
    ok = shootUpdates(out) && ok;
    // A failure in any step gives exit code 1, after the remaining steps have had their turn.
    return ok ? 0 : 1;
}
