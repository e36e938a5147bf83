/*
 * Checks how AppInfo picks languages and names from the values set on it, and how UpdateInstaller
 * decides whether a program file can be replaced. The language tests run from tables of rows; the
 * installer test works on real paths in a temporary folder.
 */
#include "selfupdate/AppInfo.h"
#include "selfupdate/UpdateInstaller.h"

#include <QTemporaryDir>
#include <QtTest>

class AppInfoTest : public QObject
{
    Q_OBJECT

private slots:
    void preferredLocalizations_data();
    void preferredLocalizations();
    void languageCode_data();
    void languageCode();
    void displayNameOrName();
    void programInAFolderThatIsNotThereCannotBeReplaced();
};

void AppInfoTest::preferredLocalizations_data()
{
    QTest::addColumn<QStringList>("localizations");
    QTest::addColumn<QStringList>("userLanguages");
    QTest::addColumn<QStringList>("preferred");

    // The result follows the user's order, not the order of the localizations: es-MX finds es
    // first, then en-US finds en.
    QTest::newRow("the user's order") << QStringList{"en", "es"} << QStringList{"es-MX", "en-US"} << QStringList{"es", "en"};
    // An exact match takes only es-419 and does not add the plain es. The underscore in the user's
    // tag matches the hyphen.
    QTest::newRow("exact region first") << QStringList{"es", "es-419"} << QStringList{"es_419"} << QStringList{"es-419"};
    QTest::newRow("none read: the first") << QStringList{"en"} << QStringList{"es-ES", "fr"} << QStringList{"en"};
    QTest::newRow("no localizations") << QStringList{} << QStringList{"es"} << QStringList{};
}

void AppInfoTest::preferredLocalizations()
{
    QFETCH(QStringList, localizations);
    QFETCH(QStringList, userLanguages);
    QFETCH(QStringList, preferred);
    AppInfo info;
    info.localizations = localizations;
    QCOMPARE(info.preferredLocalizations(userLanguages), preferred);
}

void AppInfoTest::languageCode_data()
{
    QTest::addColumn<QString>("identifier");
    QTest::addColumn<QString>("code");
    QTest::newRow("es-MX") << "es-MX" << "es";
    QTest::newRow("en_GB") << "en_GB" << "en";
    QTest::newRow("es-419") << "es-419" << "es";
    // Without a hyphen or underscore there is nothing to cut off, and the case is kept.
    QTest::newRow("Base") << "Base" << "Base";
}

void AppInfoTest::languageCode()
{
    QFETCH(QString, identifier);
    QFETCH(QString, code);
    QCOMPARE(AppInfo::languageCode(identifier), code);
}

void AppInfoTest::displayNameOrName()
{
    AppInfo info;
    // Each step adds one value that outranks the last: nothing at all, the plain name, the
    // localized name, then the display name, which wins even though it is not localized.
    QVERIFY(!info.displayNameOrName());
    info.names.name = "quillmarsh";
    QCOMPARE(info.displayNameOrName(), QString("quillmarsh"));
    info.localizedNames = AppInfo::Names{std::nullopt, QString("pantano")};
    QCOMPARE(info.displayNameOrName(), QString("pantano"));
    info.names.displayName = "Quillmarsh";
    QCOMPARE(info.displayNameOrName(), QString("Quillmarsh"));
}

void AppInfoTest::programInAFolderThatIsNotThereCannotBeReplaced()
{
    QTemporaryDir folder;
    // The file's folder is missing, not just the file. Below, the folder exists and so does the
    // file.
    QVERIFY(!UpdateInstaller::canReplace(folder.filePath("missing/Quillmarsh")));
    QFile program(folder.filePath("Quillmarsh"));
    QVERIFY(program.open(QIODevice::WriteOnly));
    program.close();
    QVERIFY(UpdateInstaller::canReplace(program.fileName()));
}

QTEST_GUILESS_MAIN(AppInfoTest)
#include "tst_appinfo.moc"
