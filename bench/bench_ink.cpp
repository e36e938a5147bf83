// Fitting and wrapping cost for a long statement: 2,000 lot titles cut to
// their column and 2,000 notes wrapped to it, and two very long titles that
// do not only widen (emoji, Arabic) cut to the same column.
#include "QuillmarshKit/documents/Ink.h"

#include <QElapsedTimer>
#include <QGuiApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);

    const QString title = QStringLiteral(
        "Victorian mahogany writing slope with brass fittings, fitted interior and a later leather writing surface");
    const QString note = QStringLiteral(
        "Small chip to the rim, professionally restored; old collection label to the base; accompanied by the "
        "original fitted case and key.");
    Ink::fit(title, 194, 8.5, false); // warm the font cache

    QElapsedTimer timer;
    timer.start();
    int kept = 0;
    for (int i = 0; i < 2000; ++i)
        kept += int(Ink::fit(title + QString::number(i), 194, 8.5, false).text.size());
    const double fitMs = double(timer.nsecsElapsed()) / 1e6;

    timer.restart();
    int lines = 0;
    for (int i = 0; i < 2000; ++i)
        lines += int(Ink::wrap(note + QString::number(i), false, 194, 7.5).size());
    const double wrapMs = double(timer.nsecsElapsed()) / 1e6;

    // Titles that do not only widen, as a hostile or careless file gives them.
    QString emoji;
    while (emoji.size() < 44'000)
        emoji += QStringLiteral("\U0001F3FA\U0001F338\U0001F469\u200D\U0001F469\u200D\U0001F467");
    const QString arabic = QStringLiteral("لوحة زيتية على قماش موقعة ومؤرخة ").repeated(200).left(6'000);
    timer.restart();
    int longKept = int(Ink::fit(emoji, 194, 8.5, false).text.size());
    const double emojiMs = double(timer.nsecsElapsed()) / 1e6;
    timer.restart();
    longKept += int(Ink::fit(arabic, 194, 8.5, false).text.size());
    const double arabicMs = double(timer.nsecsElapsed()) / 1e6;

    std::printf("fit 2000 titles: %.1f ms (%d characters kept)\n", fitMs, kept);
    std::printf("fit a 44,000-unit emoji title: %.1f ms; a 6,000-character Arabic name: %.1f ms (%d kept)\n", emojiMs,
                arabicMs, longKept);
    std::printf("wrap 2000 notes: %.1f ms (%d lines)\n", wrapMs, lines);
    return 0;
}
