#pragma once

#include "QuillmarshKit/files/LibraryFile.h"
#include "QuillmarshKit/json/JsonWriter.h"
#include "testsupport/StoredTree.h"

#include <QRegularExpression>

#include <boost/multiprecision/cpp_dec_float.hpp>

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <string_view>

// What reading a library file's bytes comes to: which error, or the library
// as written again and whether the reading lost anything.
struct ReadingOutcome
{
    enum Kind { parseError, decodeError, newer, loads } kind = loads;
    bool lossy = false;
    QByteArray written;

    friend bool operator==(const ReadingOutcome&, const ReadingOutcome&) = default;
};

inline void PrintTo(const ReadingOutcome& o, std::ostream* out)
{
    const char* kinds[] = {"parse error", "decode error", "newer", "loads"};
    *out << kinds[o.kind];
    if (o.kind == ReadingOutcome::loads)
        *out << (o.lossy ? ", lossy: " : ": ") << o.written.left(300).toStdString();
}

// The library as written, with every id the bytes did not hold (one made
// for a record that had none) written alike, so two readings compare.
inline QByteArray writtenWithNewIds(const Library& library, std::string_view bytes)
{
    const QByteArray held = QByteArray(bytes.data(), qsizetype(bytes.size())).toUpper();
    QString written = QString::fromUtf8(LibraryFile::encode(library));
    static const QRegularExpression id("[0-9A-F]{8}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{4}-[0-9A-F]{12}");
    QString out;
    qsizetype last = 0;
    for (auto it = id.globalMatch(written); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        out += QStringView(written).mid(last, match.capturedStart() - last);
        out += held.contains(match.captured().toUtf8()) ? match.captured() : QStringLiteral("new id");
        last = match.capturedEnd();
    }
    out += QStringView(written).mid(last);
    return out.toUtf8();
}

// The library file read through the whole tree first, then its version,
// then the library from the tree: how it was read before the one-pass
// reader, kept here as the measure of that reader. A version is newer when
// it is a number above the current one, and unreadable when it is any other
// number but the current one, compared in 50 digits.
inline ReadingOutcome treeReading(std::string_view bytes)
{
    using Exact = boost::multiprecision::cpp_dec_float_50;
    ReadingOutcome outcome;
    Json::Value tree;
    try {
        tree = Json::parse(bytes);
    } catch (const Json::ParseError&) {
        outcome.kind = ReadingOutcome::parseError;
        return outcome;
    }
    if (const Json::Value* version = tree.find("version"); version && version->isNumber()) {
        const Exact number(std::string(version->text()));
        if (number > Library::currentVersion) {
            outcome.kind = ReadingOutcome::newer;
            return outcome;
        }
        if (number != Library::currentVersion) {
            outcome.kind = ReadingOutcome::decodeError;
            return outcome;
        }
    }
    try {
        ReadReport report;
        const Library library = Stored::decoded<Library>(tree, &report);
        outcome.lossy = report.lossy;
        outcome.written = writtenWithNewIds(library, bytes);
    } catch (const Json::DecodeError&) {
        outcome.kind = ReadingOutcome::decodeError;
    }
    return outcome;
}

inline ReadingOutcome streamedReading(std::string_view bytes)
{
    ReadingOutcome outcome;
    try {
        const LibraryReading reading = LibraryFile::decode(bytes);
        outcome.lossy = reading.lossy;
        outcome.written = writtenWithNewIds(reading.library, bytes);
    } catch (const Json::ParseError&) {
        outcome.kind = ReadingOutcome::parseError;
    } catch (const Json::DecodeError&) {
        outcome.kind = ReadingOutcome::decodeError;
    } catch (const LibraryFileError& e) {
        EXPECT_EQ(e.kind(), LibraryFileError::Case::newerVersion);
        outcome.kind = ReadingOutcome::newer;
    }
    return outcome;
}
