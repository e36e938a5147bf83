#include "CrosswindleKit/CrosswindleLanguage.h"
#include "CrosswindleKit/CrosswindleListView.h"
#include "Quillmarsh/crosswindle/Crosswindle.h"
#include "selfupdate/AppInfo.h"

#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QtTest>

// The language is picked once per process, so this test has a process of
// its own: a desktop in Spanish, and an application translated into English
// only, as this one is.
class CrosswindleLanguageTest : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void listSpeaksTheApplicationsLanguage();
};

void CrosswindleLanguageTest::initTestCase()
{
    QLocale::setDefault(QLocale(QLocale::Spanish, QLocale::Spain));
    AppInfo app;
    app.localizations = {QStringLiteral("en")};
    app.isAppBundle = true;
    CrosswindleView::useLanguagesOf(app);
}

void CrosswindleLanguageTest::listSpeaksTheApplicationsLanguage()
{
    QCOMPARE(CrosswindleLanguage::current(), QString("en"));
    QCOMPARE(CrosswindleListView::title(), QString("More Mac Apps"));
    QCOMPARE(CrosswindleListView::menuTitle(), QString("More Mac Apps…"));

    CrosswindleFooter footer(nullptr);
    QCOMPARE(footer.findChild<QLabel*>("madeBy")->text(),
             QString("Quillmarsh is made by Quillmarsh Software, who also make other small Mac apps."));
    QCOMPARE(footer.findChild<QPushButton*>("moreApps")->text(), QString("More Mac Apps…"));
}

QTEST_MAIN(CrosswindleLanguageTest)
#include "tst_crosswindlelanguage.moc"
