/*
 * Collects the context and source pairs listed in a translation source, then runs the given work
 * with a recording translator installed and returns the pairs it asked for that are not listed.
 * The recorder sits in the application's translators only while the work runs, and its list is
 * read after it is removed.
 */
#include "TranslationCheck.h"

#include <QCoreApplication>
#include <QFile>
#include <QList>
#include <QSet>
#include <QTranslator>
#include <QXmlStreamReader>

#include <utility>

namespace {

using Message = std::pair<QString, QString>; // context, source

// Answers nothing and notes every text asked for.
class RecordingTranslator final : public QTranslator
{
    Q_OBJECT

public:
    mutable QList<Message> asked;

    // The null string tells Qt to go on to the next translator, so the work still sees its usual
    // texts while they are recorded.
    QString translate(const char* context, const char* source, const char*, int) const override
    {
        asked.append({QString::fromUtf8(context), QString::fromUtf8(source)});
        return {};
    }
    // No translations are loaded, so the base class would call this translator empty, and Qt does
    // not announce a language change for an empty one.
    bool isEmpty() const override { return false; }
};

} // namespace

QStringList textsMissingFromTranslationSource(const QString& tsPath, const std::function<void()>& work)
{
    QFile file(tsPath);
    if (!file.open(QIODevice::ReadOnly))
        return {QStringLiteral("unreadable: ") + tsPath};
    QSet<Message> listed;
    QXmlStreamReader xml(&file);
    QString context;
    while (!xml.atEnd()) {
        if (xml.readNext() != QXmlStreamReader::StartElement)
            continue;
        // A context's name comes before its messages, so it holds for each source text until the
        // next name.
        if (xml.name() == u"name")
            context = xml.readElementText();
        else if (xml.name() == u"source")
            listed.insert({context, xml.readElementText()});
    }

    RecordingTranslator recorder;
    QCoreApplication::installTranslator(&recorder);
    recorder.asked.clear(); // the application's own questions on installing
    work();
    QCoreApplication::removeTranslator(&recorder);

    if (recorder.asked.isEmpty())
        return {QStringLiteral("nothing was looked up")};
    // Qt's own widgets look up their texts under their class names; Qt's
    // tables hold those.
    const auto isQts = [](const QString& context) {
        // QPlatformTheme counts as Qt's because a second capital follows the Q; a context starting
        // with "Qu" is still checked.
        return context.size() > 1 && context[0] == u'Q' && context[1].isUpper();
    };
    QStringList missing;
    for (const Message& message : std::as_const(recorder.asked))
        if (!listed.contains(message) && !isQts(message.first))
            missing.append(message.first + QStringLiteral(": ") + message.second);
    missing.removeDuplicates();
    return missing;
}

#include "TranslationCheck.moc"
