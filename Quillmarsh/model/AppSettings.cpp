/*
 * Turns the preferences into a single JSON value in the settings store and back. save() goes
 * through encode() and load() through decode(), so a key added to one of that pair must be added
 * to the other under the same name. decode() starts from the defaults and overwrites only what it
 * can read.
 */
#include "Quillmarsh/model/AppSettings.h"

#include "QuillmarshKit/ledger/Library.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSettings>

namespace {
const QString settingsKey = QStringLiteral("settings");
}

ExportTemplate AppSettings::exportTemplateIn(const Library& library) const
{
    for (const ExportTemplate& candidate : library.allTemplates())
        if (candidate.id == exportTemplate)
            return candidate;
    return ExportTemplate::liveAuctioneers();
}

QByteArray AppSettings::encode() const
{
    QJsonObject object;
    object.insert(QStringLiteral("onboardingDone"), onboardingDone);
    object.insert(QStringLiteral("exportTemplate"), Stored::uuidText(exportTemplate));
    // No key is written while there is no backup date, and decode() then leaves the optional
    // empty.
    if (lastBackup)
        object.insert(QStringLiteral("lastBackup"), lastBackup->seconds);
    return QJsonDocument(object).toJson(QJsonDocument::Compact);
}

AppSettings AppSettings::decode(const QByteArray& bytes)
{
    AppSettings settings;
    const QJsonDocument document = QJsonDocument::fromJson(bytes);
    // Text that doesn't parse gives a null document, which fails this test just as an array does.
    if (!document.isObject())
        return settings;
    const QJsonObject object = document.object();

    if (const QJsonValue v = object.value(QStringLiteral("onboardingDone")); v.isBool())
        settings.onboardingDone = v.toBool();
    if (const QJsonValue v = object.value(QStringLiteral("exportTemplate")); v.isString())
        if (const auto id = Stored::uuidFromText(v.toString().toStdString()))
            settings.exportTemplate = *id;
    if (const QJsonValue v = object.value(QStringLiteral("lastBackup")); v.isDouble())
        settings.lastBackup = Instant{v.toDouble()};
    return settings;
}

AppSettings AppSettings::load(QSettings& store)
{
    const QVariant value = store.value(settingsKey);
    if (!value.isValid())
        return {};
    return decode(value.toByteArray());
}

void AppSettings::save(QSettings& store, const AppSettings& settings)
{
    store.setValue(settingsKey, settings.encode());
    // setValue() may hold the change in memory for a while; sync() writes it out now.
    store.sync();
}
