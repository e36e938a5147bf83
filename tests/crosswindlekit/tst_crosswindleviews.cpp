/*
 * Builds CrosswindleListView widgets over small feeds and checks what a user meets: the rows with
 * their titles, details, spoken labels and footer, the address a click opens, and the icon tiles.
 * Each view gets its model from the list() helper, which feeds the loader from memory and forbids
 * the network, so nothing arrives later and the widgets can be read at once. Tests find rows by
 * object name, which is the entry's id, or "seeAll" for the closing row. The address, language and
 * wording functions are static and are tested without a view.
 */
#include "testsupport/crosswindle/FeedFixtures.h"

#include "CrosswindleKit/CrosswindleIconTile.h"
#include "CrosswindleKit/CrosswindleLanguage.h"
#include "CrosswindleKit/CrosswindleList.h"
#include "CrosswindleKit/CrosswindleListView.h"
#include "CrosswindleKit/CrosswindleRow.h"
#include "CrosswindleKit/CrosswindleSymbols.h"
#include "CrosswindleKit/SeeAllMacAppsRow.h"

#include <QLabel>
#include <QTemporaryDir>
#include <QtTest>

using namespace FeedFixtures;

// Qt Test runs the private slots in the order of their declaration and calls a slot with a
// matching _data function once for each data row. All of them run on one object, so they share
// m_folder.
class CrosswindleViewsTest : public QObject
{
    Q_OBJECT

private slots:
    void rows_data();
    void rows();
    void directHostWithoutEntriesShowsSeeAllAndFooter();
    void pressingARowOpensItsLink();
    void feedTextsArePlainText();
    void iconTiles();
    void seeAllAddress_data();
    void seeAllAddress();
    void chooseLanguage_data();
    void chooseLanguage();
    void hostTexts();

private:
    // A list over a feed given as the built-in copy, with an empty cache.
    CrosswindleList* list(const QByteArray& feed, bool isDirect, QObject* parent)
    {
        // The feed is captured by value because the loader keeps the lambda after the caller's
        // array may be gone. The host id "quillmarsh" both hides the host's own entry and appears
        // as utm_source in the links.
        CrosswindleLoader loader{.cacheDirectory = m_folder.filePath("cache"),
                                 .bundled = [feed]() -> std::optional<QByteArray> { return feed; },
                                 .now = [] { return QDateTime::currentDateTimeUtc(); },
                                 .transport = [](const CrosswindleLoader::Request&, auto done) { done(std::nullopt); }};
        // The parent owns the list. Tests pass the window, which outlives the view that reads the
        // list.
        return new CrosswindleList(CrosswindleConfig("quillmarsh", std::nullopt, isDirect, std::nullopt, false),
                                   std::move(loader), false, parent);
    }

    // findChildren lists children in the order they were added, so the result also checks the
    // order of the rows. The closing "seeAll" row is found too, because it is a CrosswindleRow as
    // well.
    static QStringList rowNames(const CrosswindleListView& view)
    {
        QStringList names;
        for (const CrosswindleRow* row : view.findChildren<CrosswindleRow*>())
            names.append(row->objectName());
        return names;
    }

    static QString labelText(const QWidget* row, const char* name)
    {
        const auto* label = row->findChild<QLabel*>(name);
        // A missing label gives a null string, which compares equal to "". The expected detail ""
        // therefore fits a row with no detail label as well as one whose label is blank.
        return label ? label->text() : QString();
    }

    QTemporaryDir m_folder;
};

// The entries are translated only in part: "site" has a Spanish name but no Spanish detail, and
// "store" the reverse. This shows that the fallback works field by field, not entry by entry.
// "quillmarsh" is the host and must not appear in any view.
const QByteArray sample = feedOf({
    entry("quillmarsh"),
    entry("site", {{"name", "Tallowick"},
                   {"detail", "Shop stock"},
                   {"localized", QJsonObject{{"es", QJsonObject{{"name", "Tallowick ES"}}}}}}),
    entry("store", {{"name", "Reedbook"},
                    {"detail", "Appraisal notes"},
                    {"url", "https://apps.apple.com/app/reedbook/id1"},
                    {"localized", QJsonObject{{"es", QJsonObject{{"detail", "Notas de tasación"}}}}}}),
    entry("shop", {{"name", "Fenlight"}, {"detail", "Photographs"}, {"url", "https://shop.quillmarsh.store/buy/f"}}),
});

// The four lists of a data row run in parallel: position i in rows, titles, details and labels
// describes the same row on screen.
void CrosswindleViewsTest::rows_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<bool>("direct");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QStringList>("details");
    QTest::addColumn<QStringList>("labels");
    QTest::addColumn<QString>("footer");

    QTest::newRow("English, direct")
        << "en" << true << QStringList{"site", "store", "shop", "seeAll"}
        << QStringList{"Tallowick", "Reedbook", "Fenlight", "See all Mac apps on quillmarsh.app"}
        << QStringList{"Shop stock", "Appraisal notes", "Photographs", ""}
        << QStringList{"Opens Tallowick on quillmarsh.app", "Opens Reedbook in the App Store",
                       "Opens Fenlight in your browser", "See all Mac apps on quillmarsh.app"}
        << "App Store apps open in the App Store; the others open on quillmarsh.app.";
    // "site" shows its Spanish name with the English "Shop stock", and "store" keeps "Reedbook"
    // with a Spanish detail. The spoken label is built from the name as shown, hence "Abre
    // Tallowick ES".
    QTest::newRow("Spanish, direct")
        << "es" << true << QStringList{"site", "store", "shop", "seeAll"}
        << QStringList{"Tallowick ES", "Reedbook", "Fenlight", "Ver todas las apps para Mac en quillmarsh.app"}
        << QStringList{"Shop stock", "Notas de tasación", "Photographs", ""}
        << QStringList{"Abre Tallowick ES en quillmarsh.app", "Abre Reedbook en la App Store",
                       "Abre Fenlight en tu navegador", "Ver todas las apps para Mac en quillmarsh.app"}
        << "Las apps de la App Store se abren en la App Store; las demás, en quillmarsh.app.";
    // A host from the App Store shows App Store entries only, so "site", "shop" and the closing
    // row all disappear and the footer changes its wording.
    QTest::newRow("English, from the App Store")
        << "en" << false << QStringList{"store"} << QStringList{"Reedbook"} << QStringList{"Appraisal notes"}
        << QStringList{"Opens Reedbook in the App Store"} << "Each one opens in the App Store.";
    QTest::newRow("Spanish, from the App Store")
        << "es" << false << QStringList{"store"} << QStringList{"Reedbook"} << QStringList{"Notas de tasación"}
        << QStringList{"Abre Reedbook en la App Store"} << "Cada una se abre en la App Store.";
}

void CrosswindleViewsTest::rows()
{
    QFETCH(QString, language);
    QFETCH(bool, direct);
    QFETCH(QStringList, rows);
    QFETCH(QStringList, titles);
    QFETCH(QStringList, details);
    QFETCH(QStringList, labels);
    QFETCH(QString, footer);

    QWidget window;
    // The view is on the stack although it has a parent. That works because it is declared after
    // the window: it is destroyed first and takes itself off the window's child list, so the
    // window does not delete it again.
    CrosswindleListView view(list(sample, direct, &window), language, &window);
    view.resize(440, 400);
    view.show();
    // QCOMPARE leaves the function on a mismatch. The number of rows is therefore settled here,
    // and the indexes into the expected lists below stay in range.
    QCOMPARE(rowNames(view), rows);
    const QList<CrosswindleRow*> shown = view.findChildren<CrosswindleRow*>();
    for (int i = 0; i < shown.size(); ++i) {
        QCOMPARE(labelText(shown[i], "title"), titles[i]);
        QCOMPARE(labelText(shown[i], "detail"), details[i]);
        QCOMPARE(shown[i]->accessibleName(), labels[i]);
    }
    QCOMPARE(view.findChild<QLabel*>("footer")->text(), footer);
}

// The only entry is the host itself, so no app row is left, but a direct host still gets the
// closing row and a footer.
void CrosswindleViewsTest::directHostWithoutEntriesShowsSeeAllAndFooter()
{
    QWidget window;
    CrosswindleListView view(list(feedOf({entry("quillmarsh")}), true, &window), "en", &window);
    QCOMPARE(rowNames(view), QStringList{"seeAll"});
    QVERIFY(!view.findChild<QLabel*>("footer")->text().isEmpty());
}

void CrosswindleViewsTest::pressingARowOpensItsLink()
{
    QWidget window;
    CrosswindleListView view(list(sample, true, &window), "en", &window);
    QList<QUrl> opened;
    // Replaces the real opener, so the test records the addresses and no browser starts. Returning
    // true reports that the address was opened.
    view.openURL = [&](const QUrl& address) {
        opened.append(address);
        return true;
    };
    view.resize(440, 400);
    window.resize(440, 400);
    window.show();
    // Clicks are sent to the middle of a widget, so the window has to be on screen and its layout
    // done before the rows have their final positions.
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    for (const char* name : {"site", "store", "seeAll"})
        QTest::mouseClick(view.findChild<CrosswindleRow*>(name), Qt::LeftButton);
    // The link to the host's own site gains the campaign values, the App Store link stays exactly
    // as in the feed, and the closing row adds utm_content to tell its clicks apart.
    QCOMPARE(opened,
             (QList<QUrl>{QUrl("https://quillmarsh.app/site/?utm_source=quillmarsh&utm_medium=mac-app&utm_campaign=crosswindle"),
                          QUrl("https://apps.apple.com/app/reedbook/id1"),
                          QUrl("https://quillmarsh.app/mac?utm_source=quillmarsh&utm_medium=mac-app&utm_campaign=crosswindle"
                               "&utm_content=all")}));
}

// QLabel guesses the format by default and would render these strings as rich text. Feed texts
// come from outside the program, so both labels must be fixed to plain text.
void CrosswindleViewsTest::feedTextsArePlainText()
{
    QWidget window;
    CrosswindleListView view(list(feedOf({entry("markup", {{"name", "<b>Bold</b>"}, {"detail", "<img src=x>"}})}),
                                  true, &window),
                             "en", &window);
    const auto* row = view.findChild<CrosswindleRow*>("markup");
    QVERIFY(row);
    for (const char* name : {"title", "detail"})
        QCOMPARE(row->findChild<QLabel*>(name)->textFormat(), Qt::PlainText);
    // The tags stay in the text as ordinary characters; they are neither stripped nor escaped.
    QCOMPARE(labelText(row, "title"), QString("<b>Bold</b>"));
}

void CrosswindleViewsTest::iconTiles()
{
    QWidget window;
    CrosswindleListView view(
        list(feedOf({entry("known", {{"symbol", "camera.fill"}, {"tint", "green"}}),
                     entry("unknown", {{"symbol", "no.such.symbol"}}), entry("dots", {{"symbol", ".."}})}),
             true, &window),
        "en", &window);
    // Goes through the row first, because each row has a tile and a search from the view could
    // return another row's.
    const auto tileOf = [&](const char* name) { return view.findChild<CrosswindleRow*>(name)->findChild<CrosswindleIconTile*>(); };
    QCOMPARE(tileOf("known")->symbol(), QString("camera.fill"));
    QCOMPARE(tileOf("known")->tint(), CrosswindleSymbols::tint("green"));
    // A symbol name that is not known falls back to the general app icon instead of leaving the
    // tile blank.
    QCOMPARE(tileOf("unknown")->symbol(), QString("app.fill"));
    // A name never becomes a path.
    QCOMPARE(tileOf("dots")->symbol(), QString("app.fill"));
    QCOMPARE(tileOf("known")->size(), QSize(36, 36));

    // Tint names are matched with their case, so "Red" is as unknown as "nonsense" and both fall
    // back to blue.
    QCOMPARE(CrosswindleSymbols::tint("Red"), CrosswindleSymbols::tint("blue"));
    QCOMPARE(CrosswindleSymbols::tint("nonsense"), CrosswindleSymbols::tint("blue"));
    // Shows that "red" is a known tint of its own; without this the check on "Red" would also pass
    // if all names gave blue.
    QVERIFY(CrosswindleSymbols::tint("red") != CrosswindleSymbols::tint("blue"));
    // The symbol is passed as the failure message, so a missing picture is reported by name.
    for (const char* symbol : {"app.fill", "arrow.up.forward.app", "square.grid.2x2.fill", "calendar"})
        QVERIFY2(!CrosswindleSymbols::pixmap(symbol, 20, Qt::white).isNull(), symbol);
}

// A source that is not a plain lower-case slug is replaced as a whole by "mac-app", not repaired:
// "Quillmarsh" does not become "quillmarsh".
void CrosswindleViewsTest::seeAllAddress_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("used");
    QTest::newRow("slug") << "quillmarsh" << "quillmarsh";
    QTest::newRow("leading hyphen") << "-quillmarsh" << "mac-app";
    // Length counts as well as spelling: these are all allowed letters, but 61 of them are too
    // many.
    QTest::newRow("61 characters") << QString(61, u'q') << "mac-app";
    QTest::newRow("capital") << "Quillmarsh" << "mac-app";
    QTest::newRow("empty") << "" << "mac-app";
}

void CrosswindleViewsTest::seeAllAddress()
{
    QFETCH(QString, source);
    QFETCH(QString, used);
    QCOMPARE(SeeAllMacAppsRow::addressFor(source).toString(),
             "https://quillmarsh.app/mac?utm_source=" + used + "&utm_medium=mac-app&utm_campaign=crosswindle&utm_content=all");
}

// The first two lists describe the host and its preferred localizations, the third the user's
// languages, and the flag whether the host has a bundle. The result is one of the two languages
// the views have texts for.
void CrosswindleViewsTest::chooseLanguage_data()
{
    QTest::addColumn<QStringList>("localizations");
    QTest::addColumn<QStringList>("preferred");
    QTest::addColumn<QStringList>("languages");
    QTest::addColumn<bool>("bundle");
    QTest::addColumn<QString>("chosen");

    // The user also reads Spanish, but the host itself runs in German, so the views take English
    // and do not pick a language the host is not using.
    QTest::newRow("German only, in German") << QStringList{"de"} << QStringList{"de"} << QStringList{"de", "es"} << false
                                            << "en";
    // "es-MX" is matched by its language part and stands before "en", so the order of preference
    // decides.
    QTest::newRow("Mexican Spanish first") << QStringList{"en", "es"} << QStringList{"es-MX", "en"} << QStringList{}
                                           << false << "es";
    // "Base" is not a language. With a bundle the user's Spanish is not consulted and English is
    // used; the next row has no bundle, and there the user's languages count.
    QTest::newRow("bundle without localizations") << QStringList{"Base"} << QStringList{} << QStringList{"es"} << true
                                                  << "en";
    // "fr-FR" has no texts and is passed over, then "es-ES" gives "es" before "en" is reached.
    QTest::newRow("no bundle: the user's languages")
        << QStringList{"Base"} << QStringList{} << QStringList{"fr-FR", "es-ES", "en"} << false << "es";
    QTest::newRow("nothing known") << QStringList{} << QStringList{} << QStringList{"fr", "de"} << false << "en";
}

void CrosswindleViewsTest::chooseLanguage()
{
    QFETCH(QStringList, localizations);
    QFETCH(QStringList, preferred);
    QFETCH(QStringList, languages);
    QFETCH(bool, bundle);
    QFETCH(QString, chosen);
    QCOMPARE(CrosswindleLanguage::choose({localizations, preferred, languages, bundle}), chosen);
    // The current language depends on the machine, so the test only demands one of the two
    // supported codes.
    const QString current = CrosswindleLanguage::current();
    QVERIFY(current == "en" || current == "es");
}

void CrosswindleViewsTest::hostTexts()
{
    QCOMPARE(CrosswindleListView::title("en"), QString("More Mac Apps"));
    // The menu title differs from the plain title by the single ellipsis character, not three full
    // stops.
    QCOMPARE(CrosswindleListView::menuTitle("en"), QString("More Mac Apps…"));
    QCOMPARE(CrosswindleListView::madeBy("Quillmarsh", "en"),
             QString("Quillmarsh is made by Quillmarsh Software, who also make other small Mac apps."));
    QCOMPARE(CrosswindleListView::title("es"), QString("Más apps para Mac"));
    QCOMPARE(CrosswindleListView::menuTitle("es"), QString("Más apps para Mac…"));
    QCOMPARE(CrosswindleListView::madeBy("Quillmarsh", "es"),
             QString("Quillmarsh es obra de Quillmarsh Software, que también hace otras pequeñas apps para Mac."));
    // A language without a table shows the English wording.
    QCOMPARE(CrosswindleListView::title("fr"), QString("More Mac Apps"));
}

// Supplies main() with the application object that widgets need. The moc include after it is
// required because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(CrosswindleViewsTest)
#include "tst_crosswindleviews.moc"
