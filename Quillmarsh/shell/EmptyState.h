#pragma once

#include <QList>
#include <QString>
#include <QWidget>

// The message of an empty screen, centred in all the room it is given.
class EmptyState : public QWidget
{
    Q_OBJECT

public:
    EmptyState(const QString& symbol, const QString& title, const QString& message,
               const QList<QWidget*>& actions = {}, QWidget* parent = nullptr);
};
