/*
 * Checks the choice of language for the menu titles, the titles themselves, and what installing
 * the commands does to a file menu and a help menu. The language choice gets its input as plain
 * lists, so it does not depend on the machine. The installation uses the machine's own language,
 * and therefore compares titles with what MenuHelp returns for it.
 */
#include "MacLintelframe/Lintelframe.h"

#include <QAction>
#include <QMenu>
#include <QtTest>

class LintelframeTest : public QObject
{
    Q_OBJECT

private slots:
    void chooseLocalization_data();
    void chooseLocalization();
    void titles_data();
    void titles();
    void installsCloseWindowAndHelp();
    void withoutHelpOnlyCloseWindow();
    void helpFromAddressHasNoShortcut();
};

void LintelframeTest::chooseLocalization_data()
{
    // The first four columns go into the argument of chooseLocalization() in this order.
    QTest::addColumn<QStringList>("localizations");
    QTest::addColumn<QStringList>("preferred");
    QTest::addColumn<QStringList>("languages");
    QTest::addColumn<bool>("bundle");
    QTest::addColumn<QString>("chosen");

    const QStringList appLocalizations{"en", "es", "fr"};
    // The region is dropped: es-MX finds the titles for es.
    QTest::newRow("Mexican Spanish") << appLocalizations << QStringList{"es-MX"} << QStringList{} << false << "es";
    // The app has French but there are no French titles, so English is used; the user's Spanish is
    // not consulted.
    QTest::newRow("French") << appLocalizations << QStringList{"fr"} << QStringList{"es"} << false << "en";
    QTest::newRow("no preferred localization") << appLocalizations << QStringList{} << QStringList{"es"} << false << "en";
    QTest::newRow("no language code, kept") << appLocalizations << QStringList{"Base"} << QStringList{} << false << "en";
    QTest::newRow("only Base, in a bundle") << QStringList{"Base"} << QStringList{"es"} << QStringList{} << true << "es";
    // Outside a bundle and with only Base, the user's languages are tried in order. de-DE has no
    // titles, es is the first that has, and en comes too late.
    QTest::newRow("tool, German Spanish English")
        << QStringList{"Base"} << QStringList{"de"} << QStringList{"de-DE", "es", "en"} << false << "es";
    // When no language in the list has titles, English is the last resort.
    QTest::newRow("tool, none known") << QStringList{} << QStringList{} << QStringList{"de", "fr"} << false << "en";
}

void LintelframeTest::chooseLocalization()
{
    QFETCH(QStringList, localizations);
    QFETCH(QStringList, preferred);
    QFETCH(QStringList, languages);
    QFETCH(bool, bundle);
    QFETCH(QString, chosen);
    QCOMPARE(MenuHelp::chooseLocalization({localizations, preferred, languages, bundle}), chosen);
}

void LintelframeTest::titles_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("help");
    QTest::addColumn<QString>("closeWindow");
    QTest::newRow("en") << "en" << "Quillmarsh Help" << "Close Window";
    QTest::newRow("es") << "es" << "Ayuda de Quillmarsh" << "Cerrar ventana";
    // A language without its own titles gets the English ones.
    QTest::newRow("no table") << "fr" << "Quillmarsh Help" << "Close Window";
}

void LintelframeTest::titles()
{
    QFETCH(QString, language);
    QFETCH(QString, help);
    QFETCH(QString, closeWindow);
    QCOMPARE(MenuHelp::helpTitle("Quillmarsh", language), help);
    QCOMPARE(MenuHelp::closeWindowTitle(language), closeWindow);
}

void LintelframeTest::installsCloseWindowAndHelp()
{
    QMenu file, help;
    QAction* save = file.addAction("Save");
    QAction* about = help.addAction("About");
    int helped = 0;
    auto* extra = new QAction("Extra");
    const Lintelframe commands(CloseWindowAction::standard(),
                               MenuHelp("Quillmarsh", QKeySequence("Ctrl+?"), [&] { ++helped; }),
                               [&] { return QList<QAction*>{extra}; });
    // The second argument is the action that the new one goes in front of, so Close Window ends up
    // before Save. The action is returned.
    QAction* closeWindow = commands.install(&file, save, &help);

    // Depends on the machine running the test, so the expected titles are worked out from it and
    // not written down.
    const QString language = MenuHelp::helpLocalization();
    QCOMPARE(file.actions().first(), closeWindow);
    QCOMPARE(closeWindow->text(), MenuHelp::closeWindowTitle(language));
    QCOMPARE(closeWindow->shortcut(), QKeySequence(Qt::CTRL | Qt::Key_W));

    const QList<QAction*> items = help.actions();
    // Help and the extra item go ahead of what the menu already held.
    QCOMPARE(items.size(), 3);
    QCOMPARE(items[0]->text(), MenuHelp::helpTitle("Quillmarsh", language));
    QCOMPARE(items[0]->shortcut(), QKeySequence("Ctrl+?"));
    QCOMPARE(items[1], extra);
    QCOMPARE(items[2], about);
    items[0]->trigger();
    QCOMPARE(helped, 1);

    // The standard action closes the active window, so there has to be one before the trigger.
    QWidget window;
    window.show();
    window.activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(&window));
    closeWindow->trigger();
    QVERIFY(!window.isVisible());
}

void LintelframeTest::withoutHelpOnlyCloseWindow()
{
    QMenu file, help;
    help.addAction("About");
    // Without an action to go in front of, the item is still added; without help, the help menu
    // keeps just its About.
    Lintelframe(CloseWindowAction::standard()).install(&file, nullptr, &help);
    QCOMPARE(file.actions().size(), 1);
    QCOMPARE(help.actions().size(), 1);
}

void LintelframeTest::helpFromAddressHasNoShortcut()
{
    const MenuHelp help("Quillmarsh", QUrl("https://example.org/help"));
    QVERIFY(!help.shortcut);
    // Only checked for being set; the test does not run it.
    QVERIFY(help.action);
}

QTEST_MAIN(LintelframeTest)
#include "tst_lintelframe.moc"
