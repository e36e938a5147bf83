#include "QuillmarshKit/files/FileNames.h"

#include "QuillmarshKit/ledger/Text.h"

#include <algorithm>

namespace FileNames {

QString cutToBytes(QStringView text, qsizetype bytes)
{
    if (text.toUtf8().size() <= bytes)
        return text.toString();
    qsizetype used = 0;
    qsizetype end = 0;
    Text::Graphemes characters(text);
    while (!characters.atEnd()) {
        const QStringView character = characters.next();
        used += character.toUtf8().size();
        if (used > bytes)
            break;
        end = character.data() + character.size() - text.data();
    }
    return text.first(end).toString();
}

QString fitted(QStringView stem, QStringView suffix)
{
    QString name = stem.toString();
    name.replace(QChar(u'\0'), u'-').replace(u'/', u'-');
    QString ending = suffix.toString();
    ending.replace(QChar(u'\0'), u'-').replace(u'/', u'-');
    const qsizetype room = std::max<qsizetype>(0, maxBytes - ending.toUtf8().size());
    if (name.toUtf8().size() > room) {
        name = cutToBytes(name, room);
        // A cut mid-sentence should not leave "Ann Lee  2.pdf".
        qsizetype end = 0;
        Text::Graphemes characters(name);
        while (!characters.atEnd()) {
            const QStringView character = characters.next();
            if (Text::trimSpacesAndTabs(character).size() == character.size())
                end = character.data() + character.size() - name.constData();
        }
        name.truncate(end);
    }
    return name + ending;
}

} // namespace FileNames
