// Release notes come from a feed the program does not control: a description
// that opens script elements and never closes them costs no more to read than
// ordinary notes of the same length.
#include "selfupdate/ReleaseNotes.h"
#include "testsupport/Samples.h"

#include <QCoreApplication>

#include <cstdio>

int main(int argc, char** argv)
{
    QCoreApplication app(argc, argv);
    constexpr qsizetype length = 262'144;
    const QString unclosed = QStringLiteral("<script>").repeated(length / 8);
    const QString ordinary = QStringLiteral("<p>Fixes &amp; more</p>").repeated(length / 23 + 1).left(length);
    const std::optional<QString> html = QStringLiteral("html");

    qsizetype characters = 0;
    const auto read = [&](const QString& notes) {
        return [&] { characters += ReleaseNotes::plainText(notes, html).size(); };
    };
    read(ordinary)(); // warm-up: the patterns are compiled once
    const double ratio = medianRatio(5, read(unclosed), read(ordinary));
    std::printf("release notes, 262,144 characters of unclosed <script> vs ordinary notes: %.2fx (target <= 3x)\n",
                ratio);
    std::printf("(%lld characters)\n", static_cast<long long>(characters));
    return 0;
}
