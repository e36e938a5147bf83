#pragma once

#include "Quillmarsh/shell/Style.h"

#include <QString>
#include <QWidget>

// A symbol drawn `size` square, centred in the widget.
class SymbolView : public QWidget
{
    Q_OBJECT

public:
    SymbolView(QString name, int size, Tone tone, QWidget* parent = nullptr);
    void setTone(const Tone& tone);

    QSize sizeHint() const override;

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QString m_name;
    int m_size;
    Tone m_tone;
};
