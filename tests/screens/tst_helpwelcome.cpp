/*
 * Checks the help window, the welcome dialog and the about panel. The help tests build a HelpView
 * directly, select a topic in the view or its list and read the texts and buttons of the detail
 * area; one goes through WindowRouter to see that closing and reopening keeps the window. The
 * welcome tests run on an AppRig and follow the onboardingDone setting from the button to the
 * stored preferences. The last test builds these screens once more to look for texts that have no
 * entry in the translation source.
 */
#include "testsupport/widgets/ScreenTestSupport.h"

#include "Quillmarsh/model/AppSettings.h"
#include "Quillmarsh/screens/AboutPanel.h"
#include "Quillmarsh/screens/HelpView.h"
#include "Quillmarsh/screens/WelcomeView.h"
#include "Quillmarsh/shell/StyledText.h"
#include "Quillmarsh/shell/WindowRouter.h"

#include <QListWidget>
#include <QPushButton>

namespace {

// Goes by object name because the topic's title is a StyledText too. Without a detail area the
// list is empty.
QStringList shownParagraphs(const HelpView& view)
{
    QStringList texts;
    if (view.detail())
        for (const StyledText* text : view.detail()->findChildren<StyledText*>())
            if (text->objectName() == QLatin1String("paragraph"))
                texts << text->text();
    return texts;
}

// Takes each push button in the detail as a link, so a button of another kind there would make the
// comparison fail.
QStringList linkTitles(const HelpView& view)
{
    QStringList titles;
    if (view.detail())
        for (const QPushButton* button : view.detail()->findChildren<QPushButton*>())
            titles << button->text();
    return titles;
}

} // namespace

class HelpWelcomeTest : public QObject
{
    Q_OBJECT

private slots:
    void topicsInOrder();
    void opensOnGettingStarted();
    void topicLinks_data();
    void topicLinks();
    void deselectingEmptiesTheDetail();
    void oneHelpWindow();
    void getStartedRecordsTheWelcome_data();
    void getStartedRecordsTheWelcome();
    void welcomeHelpKeepsTheSheet();
    void aboutCredits();
    void textsAreInTheTable();
};

void HelpWelcomeTest::topicsInOrder()
{
    QStringList ids;
    for (const HelpView::Topic& topic : HelpView::topics())
        ids << topic.id;
    // The order counts beyond this test: deselectingEmptiesTheDetail picks a topic by its row in
    // the list.
    QCOMPARE(ids, QStringList({"start", "terms", "lots", "export", "results", "statements", "unsold", "data",
                               "privacy", "support"}));
    // The Linux wording, and nothing left of the other platform's.
    const QString all = [] {
        QStringList texts;
        // Joined into one text, so that a single search covers the paragraphs of every topic.
        for (const HelpView::Topic& topic : HelpView::topics())
            texts << topic.paragraphs;
        return texts.join('\n');
    }();
    QVERIFY(all.contains("(File › New Lot, Ctrl+N)"));
    QVERIFY(all.contains("on this computer (Settings › Data › Show Data Folder in the file manager)"));
    QVERIFY(all.contains("Drag photos from the file manager or Photos onto a lot"));
    // The last sign is not ASCII, so the bytes are decoded as UTF-8. The word itself is the
    // failure message, which tells which of the three was found.
    for (const char* gone : {"Mac", "Finder", "⌘"})
        QVERIFY2(!all.contains(QString::fromUtf8(gone)), gone);
}

void HelpWelcomeTest::opensOnGettingStarted()
{
    HelpView view;
    QCOMPARE(view.selection(), std::optional<QString>("start"));
    const QStringList paragraphs = shownParagraphs(view);
    QCOMPARE(paragraphs.size(), 4);
    QVERIFY(paragraphs.first().startsWith("Quillmarsh keeps the consignor side of your auctions"));
    QCOMPARE(dynamic_cast<StyledText*>(view.detail()->findChild<QWidget*>("topicTitle"))->text(),
             QString("Getting started"));
    auto* list = view.findChild<QListWidget*>();
    // The list must agree with the view's own selection from the start, not only after a click.
    QCOMPARE(list->selectedItems().size(), 1);
    QCOMPARE(list->selectedItems().first()->text(), QString("Getting started"));
}

void HelpWelcomeTest::topicLinks_data()
{
    QTest::addColumn<QString>("topic");
    QTest::addColumn<QStringList>("links");
    QTest::newRow("support") << "support" << QStringList{"Email Support", "Quillmarsh on quillmarsh.app"};
    QTest::newRow("start") << "start" << QStringList{};
    QTest::newRow("privacy") << "privacy" << QStringList{};
}

void HelpWelcomeTest::topicLinks()
{
    QFETCH(QString, topic);
    QFETCH(QStringList, links);
    HelpView view;
    view.setSelection(topic);
    // Compares order and number as well. For a topic without links the expected list is empty, so
    // a stray button fails.
    QCOMPARE(linkTitles(view), links);
    if (topic == "support")
        QCOMPARE(shownParagraphs(view),
                 QStringList{"Questions, ideas or a problem? Email support@quillmarsh.app; a person reads every "
                             "message. If your platform’s upload sheet doesn’t match a template, send its header row "
                             "and we’ll update it."});
}

void HelpWelcomeTest::deselectingEmptiesTheDetail()
{
    HelpView view;
    auto* list = view.findChild<QListWidget*>();
    // Cleared in the list and not through setSelection, to show that the widget's change reaches
    // the view.
    list->clearSelection();
    QCOMPARE(view.selection(), std::nullopt);
    QCOMPARE(view.detail(), nullptr);
    // Rows count from 0, so 6 is the seventh topic, "unsold".
    list->item(6)->setSelected(true);
    QCOMPARE(view.selection(), std::optional<QString>("unsold"));
    QCOMPARE(shownParagraphs(view).size(), 1);
}

void HelpWelcomeTest::oneHelpWindow()
{
    WindowRouter router;
    // The router needs to know how to make the window before it can open it.
    router.provide(WindowID::help, HelpWindow::make);
    QVERIFY(router.open(WindowID::help));
    QWidget* first = router.window(WindowID::help);
    QCOMPARE(first->size(), QSize(HelpWindow::defaultWidth, HelpWindow::defaultHeight));
    QCOMPARE(first->windowTitle(), QString("Quillmarsh Help"));
    // Moves away from "start", where a new view opens. A window built anew would therefore fail
    // the check on the selection below.
    first->findChild<HelpView*>()->setSelection(QStringLiteral("data"));
    first->close();
    QVERIFY(router.open(WindowID::help));
    QWidget* second = router.window(WindowID::help);
    // Closing only hides the window; the router shows the same one again.
    QCOMPARE(second, first);
    QVERIFY(second->isVisible());
    // Where the reader left it.
    QCOMPARE(second->findChild<HelpView*>()->selection(), std::optional<QString>("data"));
    const QWidgetList windows = QApplication::topLevelWidgets();
    // topLevelWidgets() lists hidden windows too, so a second help window would be counted even
    // when it is closed.
    QCOMPARE(std::count_if(windows.begin(), windows.end(), [](QWidget* w) { return w->findChild<HelpView*>(); }), 1);
    second->close();
}

void HelpWelcomeTest::getStartedRecordsTheWelcome_data()
{
    QTest::addColumn<bool>("byReturn");
    QTest::newRow("button") << false;
    QTest::newRow("Return") << true;
}

void HelpWelcomeTest::getStartedRecordsTheWelcome()
{
    QFETCH(bool, byReturn);
    AppRig rig;
    rig.make(false);
    // The starting point has to be false, or the check after the click would prove nothing.
    QVERIFY(!rig.model->settings().onboardingDone);
    WelcomeView welcome(*rig.model);
    welcome.show();
    // Key events are sent only once the window is really on the screen.
    QVERIFY(QTest::qWaitForWindowExposed(&welcome));
    QCOMPARE(welcome.width(), WelcomeView::fixedWidth);

    // A QDialog closes on Escape by default, so staying visible shows that the welcome handles the
    // key in its own way.
    QTest::keyClick(&welcome, Qt::Key_Escape);
    QVERIFY(welcome.isVisible()); // no cancel

    if (byReturn)
        QTest::keyClick(&welcome, Qt::Key_Return);
    else
        welcome.getStartedButton()->click();
    QVERIFY(!welcome.isVisible());
    QCOMPARE(welcome.result(), int(QDialog::Accepted));
    QVERIFY(rig.model->settings().onboardingDone);
    // Written out and loaded again, so the check covers the stored value and not just the one in
    // the model.
    rig.settings.sync();
    QVERIFY(AppSettings::load(rig.settings).onboardingDone);

    // Shown again on request, it only closes: nothing is written.
    QSignalSpy written(rig.model.get(), &AppModel::settingsChanged);
    WelcomeView again(*rig.model, {});
    again.show();
    again.getStartedButton()->click();
    QCOMPARE(written.count(), 0);
}

void HelpWelcomeTest::welcomeHelpKeepsTheSheet()
{
    AppRig rig;
    rig.make(false);
    WelcomeView welcome(*rig.model);
    welcome.show();
    welcome.helpButton()->click();
    welcome.helpButton()->click();
    // Two requests are passed on, one per click. Whether they end in one window is the router's
    // concern, tested in oneHelpWindow.
    QCOMPARE(rig.windows.opened, QStringList({"help", "help"}));
    QVERIFY(welcome.isVisible());
    // Reading the help is not the same as getting started, so the welcome would still be due.
    QVERIFY(!rig.model->settings().onboardingDone);
}

void HelpWelcomeTest::aboutCredits()
{
    QCOMPARE(AboutPanel::credits(),
             QString("Consignor books, lot catalogs and settlement statements for auction houses\n"
                     "Your consignors and amounts stay on this computer. Questions: support@quillmarsh.app"));
    AboutPanel* panel = AboutPanel::present();
    // A second call while the panel is open returns the same one and builds no other.
    QCOMPARE(AboutPanel::present(), panel);
    panel->close();
}

void HelpWelcomeTest::textsAreInTheTable()
{
    AppRig rig;
    rig.make(false);
    const QStringList missing = textsMissingFromTranslationSource(translationTable(), [&] {
        HelpWindow::make()->deleteLater();
        // A view shows the detail of one topic at a time, so each topic is selected in turn to
        // bring up its texts.
        for (const HelpView::Topic& topic : HelpView::topics()) {
            HelpView view;
            view.setSelection(topic.id);
        }
        WelcomeView welcome(*rig.model);
        AboutPanel about;
    });
    // Joined, so that a failure prints the missing texts themselves.
    QCOMPARE(missing.join(" / "), QString());
}

SCREENS_TEST_MAIN(HelpWelcomeTest)
#include "tst_helpwelcome.moc"
