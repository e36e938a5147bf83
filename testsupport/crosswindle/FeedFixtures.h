/*
 * Builds feed documents as compact JSON, from single entries up to whole feeds, and prints feed
 * errors readably for test output. The entry builder supplies objects that the feed builders
 * gather into an array, and they share one function that wraps it with the schema number.
 */
#pragma once

#include "CrosswindleKit/CrosswindleFeed.h"

#include <QByteArray>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QString>

#include <initializer_list>
#include <ostream>

// Feed documents for the package's tests.
namespace FeedFixtures {

// A valid entry object; `changes` replace or add keys.
inline QJsonObject entry(const QString& id, const QJsonObject& changes = {})
{
    QJsonObject object{{"id", id},
                       {"name", "App " + id},
                       {"detail", "What " + id + " does"},
                       {"symbol", "hammer.fill"},
                       {"tint", "blue"},
                       {"url", "https://quillmarsh.app/" + id + "/"}};
    // Inserting an existing key replaces its value. Changing "id" this way leaves the name, detail
    // and url made from the id argument.
    for (auto it = changes.begin(); it != changes.end(); ++it)
        object.insert(it.key(), it.value());
    return object;
}

// The entries go in as given, so a test can pass broken ones or another schema number.
inline QByteArray feed(const QJsonArray& apps, qint64 schema = 1)
{
    return QJsonDocument(QJsonObject{{"schema", schema}, {"apps", apps}}).toJson(QJsonDocument::Compact);
}

inline QByteArray feedOf(std::initializer_list<QJsonObject> entries)
{
    QJsonArray apps;
    for (const QJsonObject& e : entries)
        apps.append(e);
    return feed(apps);
}

// A feed of `count` valid entries.
inline QByteArray feedOfSize(int count)
{
    // A count of 3 gives the ids app-0, app-1 and app-2, so no two entries share one; 0 gives an
    // empty array.
    QJsonArray apps;
    for (int i = 0; i < count; ++i)
        apps.append(entry(QStringLiteral("app-%1").arg(i)));
    return feed(apps);
}

} // namespace FeedFixtures

inline std::ostream& operator<<(std::ostream& out, const CrosswindleError& error)
{
    // Indexed by the kind's numeric value, so the names must stay in the order of the enum.
    static const char* const names[] = {"schema", "count", "invalid", "tooLarge", "notJSON"};
    out << names[int(error.kind())];
    if (error.kind() == CrosswindleError::Case::invalid)
        out << " \"" << error.message().toStdString() << '"';
    else if (error.kind() == CrosswindleError::Case::schema || error.kind() == CrosswindleError::Case::count)
        out << ' ' << error.number();
    return out;
}
