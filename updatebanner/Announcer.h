#pragma once

#include <QObject>
#include <QString>

class QLabel;

// Announcements for assistive technologies: the text is posted as an alert
// (Qt has no announcement of its own yet), and told to listeners.
class Announcer : public QObject
{
    Q_OBJECT

public:
    static Announcer& shared();

    explicit Announcer(QObject* parent = nullptr);
    ~Announcer() override;

    // High priority: it interrupts what is being read.
    void announce(const QString& text);

signals:
    void announced(const QString& text);

private:
    QLabel* m_speaker = nullptr;
};
