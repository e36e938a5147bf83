/*
 * Posts a text as an accessibility alert while accessibility is active, and emits announced() in
 * either case. The alerts share one label, created on first need and never shown.
 */
#include "updatebanner/Announcer.h"

#include <QAccessible>
#include <QCoreApplication>
#include <QLabel>

Announcer& Announcer::shared()
{
    static Announcer* announcer = new Announcer(QCoreApplication::instance());
    return *announcer;
}

Announcer::Announcer(QObject* parent)
    : QObject(parent)
{
}

// No parent is given to the label, so it is freed here.
Announcer::~Announcer() { delete m_speaker; }

void Announcer::announce(const QString& text)
{
    if (QAccessible::isActive()) {
        // The alert is read from the object it is posted on.
        if (!m_speaker)
            m_speaker = new QLabel;
        m_speaker->setText(text);
        m_speaker->setAccessibleName(text);
        QAccessibleEvent alert(m_speaker, QAccessible::Alert);
        QAccessible::updateAccessibility(&alert);
    }
    emit announced(text);
}
