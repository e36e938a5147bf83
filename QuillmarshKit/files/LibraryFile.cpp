#include "QuillmarshKit/files/LibraryFile.h"

#include "QuillmarshKit/files/FileErrors.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

#include <algorithm>
#include <charconv>
#include <compare>
#include <string>
#include <limits>
#include <optional>

LibraryFileError LibraryFileError::damaged(const QUrl& movedTo) { return {Case::damaged, movedTo, 0}; }

LibraryFileError LibraryFileError::newerVersion(long long version) { return {Case::newerVersion, QUrl(), version}; }

const char* LibraryFileError::what() const noexcept
{
    return m_case == Case::damaged ? "library file damaged" : "library file of a newer version";
}

namespace {

QUrl folderUrl(const QString& path) { return QUrl::fromLocalFile(QDir::cleanPath(path)); }

// How a JSON number (grammar already checked) stands against `version`:
// below, equal or above, decided on its digits, since a double or a
// 38-digit decimal rounds 1.0000000000000000000000000000000000000001 to
// 1 and 1e309 to no number at all.
std::strong_ordering comparedWithVersion(std::string_view number, long long version)
{
    if (number.starts_with('-'))
        return std::strong_ordering::less;
    // The value as its digits d1 d2 ... without leading or trailing zeros,
    // d1 standing for d1 times ten to the power `scale`.
    std::string digits;
    long long scale = -1;
    bool beforePoint = true;
    std::size_t i = 0;
    for (; i < number.size() && number[i] != 'e' && number[i] != 'E'; ++i) {
        const char c = number[i];
        if (c == '.') {
            beforePoint = false;
        } else if (digits.empty() && c == '0') {
            if (!beforePoint)
                --scale;
        } else {
            if (beforePoint)
                ++scale;
            digits += c;
        }
    }
    if (digits.empty())
        return std::strong_ordering::less; // zero
    if (i < number.size()) {
        const std::string_view exponent = number.substr(i + 1);
        const bool negative = exponent.starts_with('-');
        long long e = 0;
        for (const char c : exponent)
            if (c >= '0' && c <= '9')
                e = std::min<long long>(e * 10 + (c - '0'), 1'000'000'000'000);
        scale += negative ? -e : e;
    }
    while (digits.ends_with('0'))
        digits.pop_back();

    std::string wanted = std::to_string(version);
    const long long wantedScale = static_cast<long long>(wanted.size()) - 1;
    while (wanted.ends_with('0'))
        wanted.pop_back();
    if (scale != wantedScale)
        return scale <=> wantedScale;
    const int order = digits.compare(wanted);
    return order < 0 ? std::strong_ordering::less
                     : order > 0 ? std::strong_ordering::greater : std::strong_ordering::equal;
}

// The version a number above the current one refuses as: whole or not,
// 1.5 refuses as 2, 1e30 and 1e309 as the largest integer.
long long newerVersionIn(std::string_view number)
{
    constexpr long long largest = std::numeric_limits<long long>::max();
    const std::optional<Decimal> value = Decimal::fromText(number);
    if (!value)
        return largest; // beyond the exponents a decimal holds, so huge
    Decimal whole = value->rounded(0);
    if (whole > *value)
        whole -= Decimal(1);
    if (whole > Decimal(largest))
        return largest;
    const std::string digits = whole.toPlain();
    long long n = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), n);
    return std::max<long long>(n, Library::currentVersion + 1);
}

// The whole text checked and read in one pass, the version check last:
// a text the reader refuses fails alike whatever its version says, and
// only a number can be a version (a text, a list passes here and is left
// to the library's own reading).
LibraryReading decodeText(Json::StreamReader& reader)
{
    ReadReport report;
    std::string version;
    std::optional<Library> library;
    reader.read([&](Json::Streamed& root) { library = Library::decode(root, &report, &version); });
    // Only the one version this program writes is read: a file of any other
    // number is never rewritten, whether newer or of no version at all.
    if (!version.empty()) {
        const std::strong_ordering order = comparedWithVersion(version, Library::currentVersion);
        if (order > 0)
            throw LibraryFileError::newerVersion(newerVersionIn(version));
        if (order < 0)
            throw Json::DecodeError("no version this program reads");
    }
    return LibraryReading{std::move(*library), report.lossy, true};
}

// The file's bytes with room after them, so the reader reads them in place.
QByteArray readWithRoom(const FileSystem& fileSystem, const QString& file)
{
    return fileSystem.readRegularFile(file, qsizetype(Json::StreamReader::room));
}

} // namespace

LibraryFile::LibraryFile(QUrl url, const FileSystem& fileSystem)
    : m_url(std::move(url)), m_fileSystem(&fileSystem)
{
}

LibraryFile LibraryFile::atStandardLocation(const QString& folderName, const FileSystem& fileSystem)
{
    const QString data = QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation);
    if (data.isEmpty())
        throw FileSystemError(QString(), QStringLiteral("No per-user data folder is known"));
    fileSystem.makeFolder(data, FileAccess::userOnly);
    return LibraryFile(QUrl::fromLocalFile(QDir(data).filePath(folderName + QLatin1Char('/') + QLatin1String(fileName))),
                       fileSystem);
}

QUrl LibraryFile::folder() const { return folderUrl(QFileInfo(path()).path()); }
QUrl LibraryFile::photosFolder() const { return folderUrl(QFileInfo(path()).path() + QStringLiteral("/Photos")); }
QUrl LibraryFile::backupsFolder() const { return folderUrl(QFileInfo(path()).path() + QStringLiteral("/Backups")); }

LibraryReading LibraryFile::decode(std::string_view bytes)
{
    Json::StreamReader reader(bytes);
    return decodeText(reader);
}

LibraryReading LibraryFile::decode(const QByteArray& bytes)
{
    Json::StreamReader reader(bytes);
    return decodeText(reader);
}

QByteArray LibraryFile::encode(const Library& library)
{
    // About a kilobyte a lot, so a large library seldom regrows the buffer.
    Json::Writer out(4096 + std::size_t(library.lots.size()) * 1024);
    library.write(out);
    return out.take();
}

LibraryReading LibraryFile::load() const
{
    const QString file = path();
    if (!m_fileSystem->anythingAt(file))
        return LibraryReading{Library(), false, false};
    const QByteArray bytes = readWithRoom(*m_fileSystem, file);
    try {
        return decode(bytes);
    } catch (const Json::ParseError&) {
    } catch (const Json::DecodeError&) {
    }
    throw LibraryFileError::damaged(moveAside());
}

LibraryReading LibraryFile::read() const
{
    return decode(readWithRoom(*m_fileSystem, path()));
}

void LibraryFile::save(const Library& library) const
{
    const QString file = path();
    m_fileSystem->makeFolder(QFileInfo(file).path(), FileAccess::userOnly);
    library.write(*m_lastSaved);
    m_fileSystem->writeAtomically(file, m_lastSaved->pieces(), FileAccess::userOnly);
}

QUrl LibraryFile::moveAside() const
{
    // The internet date-time in UTC to the second, with "-" for ":".
    const QDateTime now = m_fileSystem->currentDateTimeUtc().toUTC();
    const QDate day = now.date();
    const QTime time = now.time();
    const QString stamp = QString::asprintf("%04d-%02d-%02dT%02d-%02d-%02dZ", day.year(), day.month(), day.day(),
                                            time.hour(), time.minute(), time.second());
    const QDir folder = QFileInfo(path()).dir();
    const QString base = QStringLiteral("library (damaged ") + stamp;
    QString target = folder.filePath(base + QStringLiteral(").json"));
    for (int n = 2; m_fileSystem->anythingAt(target); ++n)
        target = folder.filePath(base + QLatin1Char(' ') + QString::number(n) + QStringLiteral(").json"));
    m_fileSystem->rename(path(), target);
    return QUrl::fromLocalFile(target);
}
