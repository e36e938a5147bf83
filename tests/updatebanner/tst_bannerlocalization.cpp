/*
 * Checks how the bar's texts are chosen and filled in: which language is picked, which table is
 * loaded for it, and how values replace the placeholders. English text serves as the lookup key,
 * so a text without a translation can still be shown. Most tests read the tables built in as
 * resources; one writes its own folder to exercise the fallback.
 */
#include "updatebanner/BannerLocalization.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

class BannerLocalizationTest : public QObject
{
    Q_OBJECT

private slots:
    void pickLanguage_data();
    void pickLanguage();
    void tables_data();
    void tables();
    void missingFolderFallsBackToTheRootsChoice();
    void everyEnglishTextIsTranslated();
    void substitutionIsOnePass();
};

// The bar can speak English and Spanish. In an app the app's own localizations decide, and the
// user's languages count only for a tool without real localizations.
void BannerLocalizationTest::pickLanguage_data()
{
    QTest::addColumn<QStringList>("localizations");
    QTest::addColumn<QStringList>("preferred");
    QTest::addColumn<QStringList>("languages");
    QTest::addColumn<bool>("appBundle");
    QTest::addColumn<QString>("language");

    const QStringList both{"en", "es"};
    // The region is dropped, so es-419 matches es.
    QTest::newRow("first preferred es-419") << both << QStringList{"es-419"} << QStringList{} << false << "es";
    // French is what the app uses, but the bar lacks it. The result is English, and the Spanish in
    // the user's list is not consulted.
    QTest::newRow("French") << QStringList{"en", "fr"} << QStringList{"fr"} << QStringList{"es"} << false << "en";
    QTest::newRow("no preferred localization") << both << QStringList{} << QStringList{"es"} << false << "en";
    QTest::newRow("app only in English, user prefers Spanish")
        << QStringList{"en"} << QStringList{"en"} << QStringList{"es-ES"} << true << "en";
    // Base names no language, so the preferred list decides.
    QTest::newRow("app bundle with only Base") << QStringList{"Base"} << QStringList{"es"} << QStringList{} << true << "es";
    // The user's list is walked in order: German is unknown, so Spanish wins before English is
    // reached.
    QTest::newRow("tool: the user's languages") << QStringList{"Base"} << QStringList{"Base"}
                                                << QStringList{"de-DE", "es", "en"} << false << "es";
    QTest::newRow("tool: none known") << QStringList{} << QStringList{} << QStringList{"de", "fr"} << false << "en";
}

void BannerLocalizationTest::pickLanguage()
{
    QFETCH(QStringList, localizations);
    QFETCH(QStringList, preferred);
    QFETCH(QStringList, languages);
    QFETCH(bool, appBundle);
    QFETCH(QString, language);
    QCOMPARE(BannerLocalization::pickLanguage(localizations, preferred, languages, appBundle), language);
}

void BannerLocalizationTest::tables_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("later");
    QTest::addColumn<QString>("title");
    QTest::newRow("en") << "en" << "Later" << "Quillmarsh 1.2 is available";
    QTest::newRow("es") << "es" << "Más tarde" << "Quillmarsh 1.2 está disponible";
}

void BannerLocalizationTest::tables()
{
    QFETCH(QString, language);
    QFETCH(QString, later);
    QFETCH(QString, title);
    // Built from a language and its table, so the lookup is tested apart from the language choice.
    const BannerLocalization localization(language, BannerLocalization::tableFor(language, ":/updatebanner", {}));
    QCOMPARE(localization.text("Later"), later);
    QCOMPARE(localization.text("%@ %@ is available", {"Quillmarsh", "1.2"}), title);
    // A key the table lacks shows in English, with its values.
    QCOMPARE(localization.text("Nothing like this %@", {"here"}), "Nothing like this here");
}

// The root has no Spanish or French folder, so neither the requested language nor the preferences
// can be met and the English table is used.
void BannerLocalizationTest::missingFolderFallsBackToTheRootsChoice()
{
    QTemporaryDir root;
    QDir(root.path()).mkpath("en.lproj");
    QFile english(root.filePath("en.lproj/strings.json"));
    QVERIFY(english.open(QIODevice::WriteOnly));
    // The value differs from its key on purpose, which proves that it was read from this file and
    // is not the key shown as a fallback.
    english.write(R"({"Later": "Later, from the root"})");
    // Closing flushes the text to disk before the table is read.
    english.close();
    const auto table = BannerLocalization::tableFor("es", root.path(), {"es-ES", "fr"});
    QCOMPARE(table.value("Later"), "Later, from the root");
}

void BannerLocalizationTest::everyEnglishTextIsTranslated()
{
    const auto english = BannerLocalization::tableFor("en", ":/updatebanner", {});
    const auto spanish = BannerLocalization::tableFor("es", ":/updatebanner", {});
    // The lower bound keeps an empty table from passing, since the loop below would then check
    // nothing.
    QVERIFY(english.size() >= 17);
    for (auto entry = english.begin(); entry != english.end(); ++entry) {
        QCOMPARE(entry.value(), entry.key());
        QVERIFY2(spanish.contains(entry.key()), qPrintable(entry.key()));
        // A translation with fewer placeholders would lose a value, and one with more would leave
        // a gap.
        QCOMPARE(spanish.value(entry.key()).count("%@"), entry.key().count("%@"));
    }
}

void BannerLocalizationTest::substitutionIsOnePass()
{
    // A value that looks like a placeholder stays as it is. Replacing repeatedly from the start
    // would put 1.2 into the first slot and give "1.2 %@ is available".
    QCOMPARE(BannerLocalization::substitute("%@ %@ is available", {"%@", "1.2"}), "%@ 1.2 is available");
    // A placeholder without a value becomes empty text instead of showing through.
    QCOMPARE(BannerLocalization::substitute("Version %@", {}), "Version ");
}

// No widgets are involved, so this runs without a display.
QTEST_GUILESS_MAIN(BannerLocalizationTest)
#include "tst_bannerlocalization.moc"
