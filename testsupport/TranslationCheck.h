#pragma once

#include <QString>
#include <QStringList>

#include <functional>

// The texts `work` looks up through the application's translators that the
// translation source at `tsPath` does not list under the same context, each
// as "context: source"; Qt's own texts (contexts such as QPlatformTheme)
// are not the application's. A source that cannot be read, or work that
// looks nothing up, is reported as such in the list.
QStringList textsMissingFromTranslationSource(const QString& tsPath, const std::function<void()>& work);
