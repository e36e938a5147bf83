#pragma once

#include <QColor>
#include <QString>
#include <QWidget>

// An application's icon: its symbol in white on a rounded tile of its tint.
class CrosswindleIconTile : public QWidget
{
    Q_OBJECT

public:
    // `symbol` is resolved through the package's own symbols ("app.fill"
    // when it has none of that name).
    CrosswindleIconTile(const QString& symbol, const QColor& tint, QWidget* parent = nullptr);

    const QString& symbol() const { return m_symbol; }
    const QColor& tint() const { return m_tint; }

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_symbol;
    QColor m_tint;
};
