#pragma once

#include <QObject>
#include <QString>

#include <optional>

// The application's badge: one label, kept in this process (the desktop
// has no dock tile to hold it) and mirrored as a count onto the launcher
// entry where the session's desktop offers one. The only writer of the
// badge in the application.
class DockBadge : public QObject
{
    Q_OBJECT

public:
    static DockBadge& shared();

    explicit DockBadge(QObject* parent = nullptr);

    std::optional<QString> label() const { return m_label; }
    // None or an empty text takes the badge down.
    void setLabel(const std::optional<QString>& label);

signals:
    void labelChanged();

private:
    void mirror() const;

    std::optional<QString> m_label;
};
