/*
 * Makes file names that fit a byte limit by cutting the stem and keeping the suffix. Lone
 * surrogates are replaced before anything is measured, so the bytes counted are those the name
 * will have. Limits count UTF-8 bytes, while cut positions are UTF-16 offsets.
 */
#include "QuillmarshKit/files/FileNames.h"

#include "QuillmarshKit/ledger/Text.h"

#include <algorithm>

namespace FileNames {

namespace {

// The platform writes a lone surrogate in a file name as U+FFFD while
// QString::toUtf8 writes "?"; with none left, both give the same bytes.
QString withoutLoneSurrogates(QStringView text)
{
    QString result = text.toString();
    for (qsizetype i = 0; i < result.size(); ++i) {
        // A valid pair is stepped over whole, or its low half would be taken for a lone one.
        if (result[i].isHighSurrogate() && i + 1 < result.size() && result[i + 1].isLowSurrogate())
            ++i;
        else if (result[i].isSurrogate())
            result[i] = QChar::ReplacementCharacter;
    }
    return result;
}

} // namespace

QString cutToBytes(QStringView original, qsizetype bytes)
{
    const QString whole = withoutLoneSurrogates(original);
    const QStringView text(whole);
    if (text.toUtf8().size() <= bytes)
        return whole;
    qsizetype used = 0;
    qsizetype end = 0;
    Text::Graphemes characters(text);
    while (!characters.atEnd()) {
        const QStringView character = characters.next();
        // Stops before the first character that overruns: "aéb" cut to 2 bytes gives "a", as "é"
        // would bring the total to 3.
        used += character.toUtf8().size();
        if (used > bytes)
            break;
        end = character.data() + character.size() - text.data();
    }
    return text.first(end).toString();
}

QString fitted(QStringView stem, QStringView suffix)
{
    QString name = withoutLoneSurrogates(stem);
    name.replace(QChar(u'\0'), u'-').replace(u'/', u'-');
    QString ending = withoutLoneSurrogates(suffix);
    ending.replace(QChar(u'\0'), u'-').replace(u'/', u'-');
    // ".pdf" leaves 251 bytes for the stem; a suffix of 255 bytes or more leaves none.
    const qsizetype room = std::max<qsizetype>(0, maxBytes - ending.toUtf8().size());
    if (name.toUtf8().size() > room) {
        name = cutToBytes(name, room);
        // A cut mid-sentence should not leave "Ann Lee  2.pdf".
        qsizetype end = 0;
        Text::Graphemes characters(name);
        while (!characters.atEnd()) {
            const QStringView character = characters.next();
            // Moves the end only past characters that are not blank, so inner spaces stay and
            // trailing ones fall away.
            if (Text::trimSpacesAndTabs(character).size() == character.size())
                end = character.data() + character.size() - name.constData();
        }
        name.truncate(end);
    }
    return name + ending;
}

} // namespace FileNames
