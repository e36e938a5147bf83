// The one translation table against the sources of every folder of the
// application: every text the translation tool finds is in the table under
// its context, every counted text has its English singular and plural, and
// no folder's sources are left out of the table's list.
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcess>
#include <QSet>
#include <QTemporaryDir>
#include <QXmlStreamReader>
#include <QtTest>

namespace {

// One message element of a .ts file. Only numerusform elements fill forms, so it stays empty for a
// plain text, whose translation is not kept.
struct Message
{
    QString context;
    QString source;
    bool numerus = false;
    bool unfinished = false;
    QStringList forms;
};

// Streams through the file, carrying the latest context name into the messages that follow it. A
// file that can't be opened gives an empty list, and a parse error ends the loop with the messages
// read so far.
QList<Message> readTable(const QString& path)
{
    QList<Message> messages;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return messages;
    QXmlStreamReader xml(&file);
    QString context;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        if (xml.name() == u"name") {
            context = xml.readElementText();
        } else if (xml.name() == u"message") {
            Message message{context, {}, xml.attributes().value(QStringLiteral("numerus")) == u"yes", false, {}};
            // Runs to the message's own end tag; atEnd() stops it in a truncated file, where that
            // tag never comes.
            while (!(xml.readNext() == QXmlStreamReader::EndElement && xml.name() == u"message") && !xml.atEnd()) {
                if (!xml.isStartElement())
                    continue;
                // Only the attribute of translation is read, since readElementText() would raise
                // an error on the numerusform children of a counted text.
                if (xml.name() == u"source")
                    message.source = xml.readElementText();
                else if (xml.name() == u"translation")
                    message.unfinished = xml.attributes().value(QStringLiteral("type")) == u"unfinished";
                else if (xml.name() == u"numerusform")
                    message.forms << xml.readElementText();
            }
            messages << message;
        }
    }
    return messages;
}

// The same source in two contexts needs two entries, and a plain entry doesn't stand in for a
// counted one. Context "Lots" with the counted source "%n left" gives "Lots: %n left (%n)".
QString keyOf(const Message& message)
{
    return message.context + QStringLiteral(": ") + message.source + (message.numerus ? QStringLiteral(" (%n)") : QString());
}

// Expects one path per line. An unreadable list comes back empty, which everyFolderIsListed()
// rejects.
QStringList listedSources()
{
    QFile list(QStringLiteral(QUILL_TRANSLATED_SOURCES));
    if (!list.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(list.readAll()).split(u'\n', Qt::SkipEmptyParts);
}

} // namespace

class TranslationsTest : public QObject
{
    Q_OBJECT

private slots:
    void everyFolderIsListed()
    {
        const QStringList sources = listedSources();
        const QSet<QString> listed(sources.begin(), sources.end());
        QVERIFY(!listed.isEmpty());
        QStringList missing;
        QDirIterator files(QStringLiteral(QUILL_APPLICATION_FOLDER), {QStringLiteral("*.cpp"), QStringLiteral("*.h")},
                           QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            // Paths are compared as exact strings, so the list must spell them in this cleaned
            // form, without doubled slashes or dot segments.
            const QString path = QDir::cleanPath(files.next());
            if (!listed.contains(path))
                missing << path;
        }
        QCOMPARE(missing, QStringList());
    }

    void everyTextIsInTheTable()
    {
        QTemporaryDir scratch;
        const QString extracted = scratch.filePath(QStringLiteral("extracted.ts"));
        QProcess lupdate;
        // The @ makes lupdate take its file names from the list that everyFolderIsListed() checks.
        // Writing to a new file leaves only texts present in the sources now, with no older
        // entries mixed in.
        lupdate.start(QStringLiteral(QUILL_LUPDATE),
                      {QStringLiteral("@") + QStringLiteral(QUILL_TRANSLATED_SOURCES), QStringLiteral("-ts"), extracted,
                       QStringLiteral("-locations"), QStringLiteral("none"), QStringLiteral("-silent")});
        // Also false when the tool can't start, so the exit code is read only after the process
        // has ended.
        QVERIFY(lupdate.waitForFinished(120'000));
        QCOMPARE(lupdate.exitCode(), 0);

        QSet<QString> table;
        for (const Message& message : readTable(QStringLiteral(QUILL_TRANSLATION_TABLE)))
            table.insert(keyOf(message));
        QStringList missing;
        const QList<Message> found = readTable(extracted);
        // An empty or cut-off extraction would have little to miss and pass, so a plausible number
        // of texts is required first.
        QVERIFY(found.size() > 100);
        // Checked in one direction only: entries in the table that the sources no longer use are
        // not reported.
        for (const Message& message : found)
            if (!table.contains(keyOf(message)))
                missing << keyOf(message);
        // Run the update_translations target, and word any new counted text.
        QCOMPARE(missing, QStringList());
    }

    // English reads "1 lot": the table gives every counted text both forms.
    void countedTextsHaveTheirEnglishForms()
    {
        QStringList unworded;
        for (const Message& message : readTable(QStringLiteral(QUILL_TRANSLATION_TABLE))) {
            if (!message.numerus)
                continue;
            // The forms "%n lot" and "%n lots" pass; a single form, a form spelled "1 lot" without
            // the placeholder, or an entry still marked unfinished is reported.
            const bool worded = !message.unfinished && message.forms.size() == 2
                && std::all_of(message.forms.begin(), message.forms.end(),
                               [](const QString& form) { return form.contains(QStringLiteral("%n")); });
            if (!worded)
                unworded << keyOf(message);
        }
        QCOMPARE(unworded, QStringList());
    }
};

// No widgets are used here, so a QCoreApplication is enough and the test needs no display.
QTEST_GUILESS_MAIN(TranslationsTest)
#include "tst_translations.moc"
