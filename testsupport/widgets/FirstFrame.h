#pragma once

#include <QObject>
#include <QSet>
#include <QWidget>

#include <chrono>

class MainWindow;

// What the main window shows the first time any part of it is drawn; watch
// the application with it (qApp->installEventFilter) before the start.
class FirstFrame : public QObject
{
    Q_OBJECT

public:
    bool painted = false;
    bool startScreen = false; // the Overview's start screen of an empty library
    int saleRows = -1;
    std::chrono::steady_clock::time_point at;
    QSet<const QWidget*> others; // windows open before, whose frames do not count

    bool eventFilter(QObject* watched, QEvent* event) override;

    // The sidebar's sale rows, "New Sale" not counted.
    static int shownSales(const MainWindow& main);
};
