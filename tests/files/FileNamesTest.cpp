/*
 * Holds the fitting of file names to a byte limit against a table of stems, suffixes and expected
 * results. Each result is compared as text, measured in UTF-8 and then used to create a real file,
 * so the rules are tested on the file system as well as on paper. A second test calls the byte cut
 * directly, with limits small enough to count by hand.
 */
#include "QuillmarshKit/files/FileNames.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

// The suffix is kept whole and the stem gets the bytes left over. With ".pdf" that is 255 - 4 =
// 251, so 125 two-byte letters (250 bytes) fit and a 126th would not.
TEST(FileNames, FitAFileNameOnWholeCharacters)
{
    const QString e = QString(QChar(0x00E9));              // two bytes
    const QString thumb = QString::fromUtf8("\xF0\x9F\x91\x8D\xF0\x9F\x8F\xBD"); // one character of eight bytes
    const QString decomposed = QStringLiteral("e\u0301");  // one character of three bytes
    // In this order the two make one valid pair; alone, or low before high, each is a lone
    // surrogate.
    const QString high(QChar(0xD83D)), low(QChar(0xDC4D));
    const struct
    {
        const char* name;
        QString stem, suffix, fitted;
    } cases[] = {
        {"short names stay", QStringLiteral("Ann Lee"), QStringLiteral(".pdf"), QStringLiteral("Ann Lee.pdf")},
        {"exactly 255 bytes stay", QString(251, u'a'), QStringLiteral(".pdf"), QString(251, u'a') + ".pdf"},
        {"one byte more is cut", QString(252, u'a'), QStringLiteral(".pdf"), QString(251, u'a') + ".pdf"},
        {"the number stays with the extension", QString(300, u'a'), QStringLiteral(" 2.pdf"),
         QString(249, u'a') + " 2.pdf"},
        {"two-byte characters whole", e.repeated(200), QStringLiteral(".pdf"), e.repeated(125) + ".pdf"},
        {"a cluster is never split", QString(244, u'a') + thumb, QStringLiteral(".pdf"), QString(244, u'a') + ".pdf"},
        {"a mark stays on its letter", QString(250, u'a') + decomposed, QStringLiteral(".pdf"),
         QString(250, u'a') + ".pdf"},
        {"a cut ending in spaces loses them", QString(248, u'a') + "   b", QStringLiteral(".pdf"),
         QString(248, u'a') + ".pdf"},
        {"spaces of a name that fits stay", QStringLiteral("a  "), QStringLiteral(".pdf"), QStringLiteral("a  .pdf")},
        {"no NUL", QStringLiteral("Ann") + QChar(u'\0') + QStringLiteral("Lee"), QStringLiteral(".pdf"),
         QStringLiteral("Ann-Lee.pdf")},
        {"no slash", QStringLiteral("A/B"), QStringLiteral("/x"), QStringLiteral("A-B-x")},
        // As the system writes it: U+FFFD, three bytes.
        {"a lone surrogate", u'A' + high + u'B', QStringLiteral(".pdf"), QStringLiteral("A\uFFFDB.pdf")},
        {"lone surrogates in the suffix and in the wrong order", low + high, low + QStringLiteral(".pdf"),
         QStringLiteral("\uFFFD\uFFFD\uFFFD.pdf")},
        {"lone surrogates counted as written", high.repeated(100), QStringLiteral(".pdf"),
         QStringLiteral("\uFFFD").repeated(83) + ".pdf"},
        {"a pair stays", QString(250, u'a') + thumb.left(2), QStringLiteral(".pdf"), QString(250, u'a') + ".pdf"},
    };
    // One folder serves all cases. Some come to the same name, which WriteOnly simply opens again
    // and truncates.
    QTemporaryDir temp;
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const QString fitted = FileNames::fitted(c.stem, c.suffix);
        EXPECT_EQ(fitted.toStdString(), c.fitted.toStdString());
        // The UTF-8 conversion above turns a lone surrogate into U+FFFD, so only comparing the
        // QStrings shows that the replacement was made in the name itself.
        EXPECT_TRUE(fitted == c.fitted);
        EXPECT_LE(fitted.toUtf8().size(), FileNames::maxBytes);
        EXPECT_EQ(fitted.toUtf8(), QFile::encodeName(fitted)) << "one encoding for the name and the file";
        // The system takes every one of them.
        QFile file(temp.filePath(fitted));
        EXPECT_TRUE(file.open(QIODevice::WriteOnly)) << file.errorString().toStdString();
    }
}

// Photo names are cut without a stem and suffix of their own.
TEST(FileNames, CutToBytesCountsLoneSurrogatesAsTheSystemWritesThem)
{
    const QString lone(QChar(0xDC00));
    // One byte for the digit and three for each surrogate: 1 + 3 + 3 = 7, so the third is dropped.
    EXPECT_TRUE(FileNames::cutToBytes(u'7' + lone.repeated(3), 7) == QStringLiteral("7\uFFFD\uFFFD"));
    // The replacement is made even when nothing has to be cut.
    EXPECT_TRUE(FileNames::cutToBytes(u'7' + lone, 255) == QStringLiteral("7\uFFFD"));
    EXPECT_TRUE(FileNames::cutToBytes(QStringLiteral("27A"), 2) == QStringLiteral("27"));
}

} // namespace
