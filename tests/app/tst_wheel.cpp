/*
 * Opens the main window on the forms that hold value controls, turns the mouse wheel over them and
 * checks that the form scrolls and the data stays put, unless the control under the wheel has the
 * focus. open() builds the rig, its library and the window and returns the form; turnWheel() and
 * then settle() play each turn. Changes are found by comparing the encoded library before and
 * after. cleanup() takes everything down after each test and data row, so open() starts from
 * nothing.
 */
#include "testsupport/widgets/AppTestSupport.h"

#include "testsupport/widgets/Wheel.h"

#include "Quillmarsh/app/MainWindow.h"
#include "Quillmarsh/consignors/ConsignorDetail.h"
#include "Quillmarsh/lots/LotEditor.h"
#include "Quillmarsh/lots/QuantityStepper.h"
#include "Quillmarsh/model/Navigation.h"
#include "Quillmarsh/sale/ExportTab.h"
#include "Quillmarsh/shell/WheelGuard.h"

#include "QuillmarshKit/files/LibraryFile.h"

#include <QAbstractScrollArea>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QScrollArea>
#include <QScrollBar>

namespace {

// The screens whose forms hold value controls, as a user reaches them.
enum class Form { lotEditor, consignorDetails, consignorContract, exportTab };

// valueControl() may name another widget than the one asked about, so comparing the two keeps just
// the control itself. isVisibleTo() the window drops controls on a page that is not showing.
QList<QWidget*> shownValueControls(QWidget* form)
{
    QList<QWidget*> controls;
    for (QWidget* widget : form->findChildren<QWidget*>())
        if (WheelGuard::valueControl(widget) == widget && widget->isVisibleTo(form->window()))
            controls << widget;
    return controls;
}

// Finds the nearest scroll area around a widget. The search starts at the parent, so a scroll area
// is never its own answer, and a widget outside any scroll area gives null.
QScrollArea* scrollAreaOf(QWidget* widget)
{
    for (QWidget* parent = widget->parentWidget(); parent; parent = parent->parentWidget())
        if (auto* area = qobject_cast<QScrollArea*>(parent))
            return area;
    return nullptr;
}

} // namespace

class WheelTest : public QObject
{
    Q_OBJECT

private:
    // The window is built over the rig's model, so it must be destroyed first. Declaring it second
    // gives that order, and cleanup() keeps to it.
    std::unique_ptr<AppRig> rig;
    std::unique_ptr<MainWindow> window;
    // Copies taken while open() fills the library. The tests use their ids and read current values
    // from the model.
    Sale sale;
    Lot lot;
    Consignor first, second;

    AppModel& model() { return *rig->model; }
    QByteArray stored() const { return LibraryFile::encode(rig->model->library()); }

    void settle()
    {
        // Handling one event can post others, so several passes let such chains run on.
        for (int i = 0; i < 4; ++i)
            QCoreApplication::processEvents();
    }

    // The main window over a sale with one lot, two consignors and a
    // template of the user's own, on the form asked for.
    QWidget* open(Form form)
    {
        rig = std::make_unique<AppRig>();
        rig->make(false);
        LibraryBuilder& books = rig->books();
        first = books.consignor(QStringLiteral("Ada Byron"), QStringLiteral("C-1"));
        second = books.consignor(QStringLiteral("Zeno Park"), QStringLiteral("C-2"));
        sale = books.sale(QStringLiteral("Spring Sale"), at(2026, 5, 2));
        lot = books.lot(sale.id, QStringLiteral("12"), LotStatus::pending, std::nullopt, first.id);
        model().mutate(QStringLiteral("setup"), [](Library& library) {
            ExportTemplate own;
            own.id = QUuid::createUuid();
            own.name = QStringLiteral("House template");
            library.templates.append(own);
        });
        window = std::make_unique<MainWindow>(model());
        window->show();
        window->activateWindow();
        // A widget has the focus only in an active window, so the focus checks would mean nothing
        // without this. The null fails the caller's QVERIFY.
        if (!QTest::qWaitForWindowActive(window.get()))
            return nullptr;
        switch (form) {
        case Form::lotEditor:
            Navigation(model()).openSale(sale.id, SaleTab::catalog);
            model().setSelectedLots({lot.id});
            settle();
            return window->findChild<LotEditor*>();
        case Form::consignorDetails:
        case Form::consignorContract:
            // Both forms are the same widget on different tabs, and shownValueControls() then
            // keeps to the tab in view.
            Navigation(model()).openConsignor(first.id,
                                  form == Form::consignorDetails ? ConsignorTab::details : ConsignorTab::contract);
            settle();
            return window->findChild<ConsignorDetail*>();
        case Form::exportTab:
            Navigation(model()).openSale(sale.id, SaleTab::export_);
            settle();
            return window->findChild<ExportTab*>();
        }
        return nullptr;
    }

private slots:
    void cleanup()
    {
        window.reset();
        rig.reset();
    }

    // One notch over a label, a section title, a field or the scroll bar
    // scrolls the form and never loops back into it.
    void wheelOverAnyPartOfTheLotEditorScrollsIt()
    {
        auto* editor = qobject_cast<LotEditor*>(open(Form::lotEditor));
        QVERIFY(editor);
        // With nothing to scroll, the comparison in the loop could not hold.
        QVERIFY(editor->verticalScrollBar()->maximum() > 0);
        const QByteArray before = stored();
        QList<QWidget*> parts{editor->verticalScrollBar(), editor->viewport()};
        // findChild() gives the first widget of each kind or null, which the QVERIFY in the loop
        // catches before use.
        for (QWidget* kind : {static_cast<QWidget*>(editor->findChild<QLabel*>()),
                              static_cast<QWidget*>(editor->findChild<QGroupBox*>()),
                              static_cast<QWidget*>(editor->findChild<QLineEdit*>()),
                              static_cast<QWidget*>(editor->findChild<QPlainTextEdit*>())})
            parts << kind;
        for (QWidget* part : std::as_const(parts)) {
            QVERIFY(part);
            editor->verticalScrollBar()->setValue(0);
            if (part != editor->verticalScrollBar() && part != editor->viewport())
                editor->ensureWidgetVisible(part);
            // Bringing the part into view may itself scroll, so top is read after that and only
            // the wheel's own movement counts.
            const int top = editor->verticalScrollBar()->value();
            turnWheel(part, -1);
            settle();
            QVERIFY2(editor->verticalScrollBar()->value() > top, qPrintable(part->metaObject()->className()));
            // At the end: the wheel has nowhere to go and stops there.
            editor->verticalScrollBar()->setValue(editor->verticalScrollBar()->maximum());
            // No position is compared after this turn; it is enough that the call comes back.
            turnWheel(part, -1);
            settle();
        }
        QCOMPARE(stored(), before);
    }

    void wheelOverAnUnfocusedControlChangesNothing_data()
    {
        QTest::addColumn<Form>("form");
        QTest::newRow("lot editor") << Form::lotEditor;
        QTest::newRow("consignor details") << Form::consignorDetails;
        QTest::newRow("consignor contract") << Form::consignorContract;
        QTest::newRow("export tab") << Form::exportTab;
    }

    void wheelOverAnUnfocusedControlChangesNothing()
    {
        QFETCH(Form, form);
        QWidget* screen = open(form);
        QVERIFY(screen);
        const QList<QWidget*> controls = shownValueControls(screen);
        // An empty list would let the loop pass without testing anything.
        QVERIFY(!controls.isEmpty());
        // Nothing of the form has the focus: a wheel must not hand it out.
        window->setFocus();
        const QByteArray before = stored();
        // A control may write to the settings instead of the library, so both are kept for
        // comparison.
        const AppSettings settings = model().settings();
        QSet<QString> kinds;
        for (QWidget* control : controls) {
            kinds << QString::fromLatin1(control->metaObject()->className());
            QScrollArea* area = scrollAreaOf(control);
            // A control at one end of its range can move only the other way, so the wheel is
            // turned in both directions.
            for (const int notches : {-1, 1, 1, -1}) {
                if (area)
                    area->ensureWidgetVisible(control);
                const int top = area ? area->verticalScrollBar()->value() : 0;
                turnWheel(control, notches);
                settle();
                // Qt can give a widget the focus on a wheel turn if its focus policy allows it,
                // and a focused control would then take the next notch as a change of value.
                QVERIFY2(!control->hasFocus(), control->metaObject()->className());
                // The view around it moves where it can.
                if (area && notches < 0 && top < area->verticalScrollBar()->maximum())
                    QVERIFY2(area->verticalScrollBar()->value() > top, control->metaObject()->className());
            }
        }
        QCOMPARE(stored(), before);
        QVERIFY(model().settings() == settings);
        qDebug() << "value controls:" << kinds.values();
    }

    // A control the user chose by click or Tab takes the wheel as ever.
    void focusedControlStillTakesTheWheel()
    {
        auto* editor = qobject_cast<LotEditor*>(open(Form::lotEditor));
        QVERIFY(editor);
        auto* quantity = editor->findChild<QuantityStepper*>();
        QVERIFY(quantity);
        editor->ensureWidgetVisible(quantity);
        quantity->setFocus(Qt::TabFocusReason);
        turnWheel(quantity, 1);
        settle();
        // One notch up must reach the library and not just the widget.
        QCOMPARE(model().library().lot(lot.id)->quantity, 2);

        QComboBox* consignor = nullptr;
        // The editor may hold several combo boxes, so this one is picked by its accessible name.
        for (auto* picker : editor->findChildren<QComboBox*>())
            if (picker->accessibleName() == QStringLiteral("Consignor"))
                consignor = picker;
        QVERIFY(consignor);
        editor->ensureWidgetVisible(consignor);
        consignor->setFocus(Qt::TabFocusReason);
        turnWheel(consignor, -1);
        settle();
        // The lot was made with the first consignor, and one notch down moves on to the second.
        QCOMPARE(model().library().lot(lot.id)->consignorID, std::optional(second.id));
    }
};

QUILL_ISOLATED_MAIN(WheelTest)
#include "tst_wheel.moc"
