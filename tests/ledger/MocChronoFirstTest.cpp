// <chrono> as the first header of a file moc reads: moc, left without the
// compiler's macros, has to have read the standard library's configuration
// first. This file building at all is most of the test.
#include <chrono>

#include <QObject>

#include <gtest/gtest.h>

namespace {

class DelaySource : public QObject
{
    Q_OBJECT

signals:
    void delayChanged(std::chrono::milliseconds delay);
};

TEST(MocOrder, ClassAfterChronoHasItsMetaObject)
{
    DelaySource source;
    EXPECT_STREQ(source.metaObject()->className(), "DelaySource");
    std::chrono::milliseconds received{0};
    QObject::connect(&source, &DelaySource::delayChanged, [&](std::chrono::milliseconds delay) { received = delay; });
    emit source.delayChanged(std::chrono::milliseconds(600));
    EXPECT_EQ(received, std::chrono::milliseconds(600));
}

} // namespace

#include "MocChronoFirstTest.moc"
