// Reading and writing the library file's bytes for a large generated
// library, against Qt's own JSON document on the same bytes and objects;
// and at the size of the largest houses, a save after one change against
// writing the same bytes, and loading against simdjson's own parse.
#include "QuillmarshKit/files/LibraryFile.h"
#include "testsupport/LibraryGenerator.h"
#include "testsupport/Samples.h"
#include "testsupport/StoredTree.h"

#include <QDir>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QTemporaryDir>

#include <simdjson.h>

#include <fcntl.h>
#include <unistd.h>

#include <malloc.h>

#include <charconv>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <vector>

namespace {

volatile std::size_t sink = 0;

struct Comparison
{
    double ours = 0;   // median milliseconds
    double theirs = 0; // median milliseconds
    double ratio = 0;  // median of the runs' ratios
};

// glibc merges small freed blocks only when a large block is next asked
// for; asking for one here does that merging now.
void mergeFreedBlocks() { std::free(std::malloc(std::size_t(1) << 20)); }

// Our work against Qt's, taking turns so that a busy moment of the machine
// falls on both. The figure is the making of the value: what a work makes is
// freed after its time is taken and the allocator is left settled, so no run
// pays for the frees of the run before. `cold` also hands the freed memory
// back to the system, so each run starts on fresh pages, as at start-up.
template <typename Ours, typename Theirs>
Comparison compare(Ours ours, Theirs theirs, bool cold = false, int runs = 11)
{
    const auto time = [cold](auto& work) {
        double elapsed = 0;
        {
            const auto start = std::chrono::steady_clock::now();
            const auto made = work();
            elapsed = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            sink = sink + sizeof(made);
        }
        if (cold)
            malloc_trim(0);
        else
            mergeFreedBlocks();
        return elapsed;
    };
    time(ours); // warm-up
    time(theirs);
    std::vector<double> a, b, ratios;
    for (int i = 0; i < runs; ++i) {
        a.push_back(time(ours));
        b.push_back(time(theirs));
        ratios.push_back(a.back() / b.back());
    }
    return {median(a), median(b), median(ratios)};
}

QJsonValue toQt(const Json::Value& value)
{
    switch (value.kind()) {
    case Json::Value::Kind::null: return QJsonValue();
    case Json::Value::Kind::boolean: return value.boolean();
    case Json::Value::Kind::number: {
        double number = 0;
        std::from_chars(value.text().data(), value.text().data() + value.text().size(), number);
        return number;
    }
    case Json::Value::Kind::string: return value.toQString();
    case Json::Value::Kind::array: {
        QJsonArray array;
        for (const Json::Value& item : value.items())
            array.append(toQt(item));
        return array;
    }
    case Json::Value::Kind::object: {
        QJsonObject object;
        for (const auto& member : value.members())
            object.insert(QString::fromStdString(member.key), toQt(member.value));
        return object;
    }
    }
    return QJsonValue();
}

// Heap in use, small blocks and large ones alike.
long long heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return static_cast<long long>(info.uordblks + info.hblkhd);
}

// The bytes written to a new file and synced, as plainly as it can be done.
void writeAndSync(const QString& path, const QByteArray& bytes)
{
    const int fd = ::open(QFile::encodeName(path).constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0) {
        std::perror("open");
        std::exit(1);
    }
    const char* data = bytes.constData();
    std::size_t left = std::size_t(bytes.size());
    while (left > 0) {
        const ssize_t written = ::write(fd, data, left);
        if (written <= 0) {
            std::perror("write");
            std::exit(1);
        }
        data += written;
        left -= std::size_t(written);
    }
    if (::fsync(fd) != 0 || ::close(fd) != 0) {
        std::perror("fsync");
        std::exit(1);
    }
}

// A house of 200,000 lots: saving after one change and loading.
int largestHouse()
{
    constexpr int lots = 200'000;
    Library library = generateLibrary({lots, lots / 15, lots / 100, lots / 5});
    QByteArray bytes = LibraryFile::encode(library);
    bytes.reserve(bytes.size() + qsizetype(Json::StreamReader::room));
    std::printf("library file at %d lots: %.1f MB\n", lots, double(bytes.size()) / 1e6);

    // The heap a loaded library keeps.
    {
        const long long before = heapInUse();
        const LibraryReading reading = LibraryFile::decode(bytes);
        const double ratio = double(heapInUse() - before) / double(bytes.size());
        std::printf("heap after load vs file bytes: %.2f× (target ≤ 2.5×)\n", ratio);
    }

    // The parser alone: a tape of the whole text, nothing of it kept. Like
    // a load, which makes its reader for the file and lets it go, each parse
    // has a parser of its own. One kept from the parse before works in
    // memory it already holds, several times the file's bytes and more than
    // the heap a loaded library may keep, so that figure is shown beside.
    const auto parseWith = [&](simdjson::dom::parser& parser) {
        simdjson::dom::element root;
        if (parser.parse(bytes.constData(), std::size_t(bytes.size()), false).get(root) != simdjson::SUCCESS) {
            std::fprintf(stderr, "simdjson refuses the text\n");
            std::exit(1);
        }
        sink = sink + std::size_t(root.type());
    };
    const auto parse = [&] {
        simdjson::dom::parser parser;
        parseWith(parser);
        return 0;
    };
    const Comparison load = compare([&] { return LibraryFile::decode(bytes); }, parse, false, 7);
    std::printf("load %.0f ms, simdjson DOM parse %.0f ms\n", load.ours, load.theirs);
    std::printf("load vs simdjson DOM parse of the same bytes: %.2f× (target ≤ 3×)\n", load.ratio);
    simdjson::dom::parser kept; // warmed by the comparison's first turn
    const Comparison warm = compare([&] { return LibraryFile::decode(bytes); },
                                    [&] { parseWith(kept); return 0; }, false, 7);
    std::printf("  against a parser kept from the parse before: %.0f ms, %.2f×\n", warm.theirs, warm.ratio);

    // The model's save after one lot edit, the last save's text kept as it
    // is between saves, against a plain write of as many bytes beside it.
    QTemporaryDir folder;
    const LibraryFile file(QUrl::fromLocalFile(folder.filePath(QStringLiteral("library.json"))));
    const QString plain = folder.filePath(QStringLiteral("plain.json"));
    const long long beforeSave = heapInUse();
    file.save(library);
    std::printf("  heap the save keeps for the next one: %.2f× the file's bytes\n",
                double(heapInUse() - beforeSave) / double(bytes.size()));
    qsizetype edited = 0;
    const auto editOneLot = [&] {
        edited = (edited + 997) % library.lots.size();
        library.updateLot(library.lots[edited].id, Instant{1e9}, [](Lot& lot) { lot.title += QLatin1Char('.'); });
    };
    std::vector<double> saves, writes;
    // Between turns, untimed: the edit, and the plain file of the turn
    // before removed.
    const double ratio = medianRatio(
        11,
        [&] {
            editOneLot();
            QFile::remove(plain);
        },
        [&] { saves.push_back(millisecondsOf([&] { file.save(library); })); },
        [&] { writes.push_back(millisecondsOf([&] { writeAndSync(plain, bytes); })); });
    std::printf("save after one change %.0f ms, plain write and fsync %.0f ms\n", median(saves), median(writes));
    std::printf("save after one change vs plain write and fsync of the bytes: %.2f× (target ≤ 1.3×)\n", ratio);
    std::vector<double> wholes;
    for (int i = 0; i < 3; ++i) {
        QFile::remove(plain);
        wholes.push_back(millisecondsOf([&] { writeAndSync(plain, LibraryFile::encode(library)); }));
    }
    std::printf("  a whole encoding, written and synced: %.0f ms\n", median(wholes));

    QFile saved(folder.filePath(QStringLiteral("library.json")));
    if (!saved.open(QIODevice::ReadOnly) || saved.readAll() != LibraryFile::encode(library)) {
        std::fprintf(stderr, "the saved file differs from a whole encoding\n");
        return 1;
    }
    return 0;
}

} // namespace

int main()
{
    const Library library = generateLibrary(GeneratorScale::large());
    QByteArray bytes = LibraryFile::encode(library);
    // As LibraryFile::load holds a file's bytes: with room after them, so
    // they are read where they lie.
    bytes.reserve(bytes.size() + qsizetype(Json::StreamReader::room));
    if (!(LibraryFile::decode(bytes).library == library)) {
        std::fprintf(stderr, "round trip differs\n");
        return 1;
    }
    std::printf("library file: %.1f MB, %lld lots\n", double(bytes.size()) / 1e6, (long long)library.lots.size());

    const Comparison load = compare([&] { return LibraryFile::decode(bytes); },
                                    [&] { return QJsonDocument::fromJson(bytes); });
    std::printf("load %.0f ms, QJsonDocument::fromJson %.0f ms\n", load.ours, load.theirs);
    std::printf("load vs QJsonDocument::fromJson: %.2f× (target ≤ 0.5×)\n", load.ratio);
    const Comparison cold = compare([&] { return LibraryFile::decode(bytes); },
                                    [&] { return QJsonDocument::fromJson(bytes); }, true);
    std::printf("  on fresh memory each run: %.0f ms against %.0f ms, %.2f×\n", cold.ours, cold.theirs, cold.ratio);

    const QJsonDocument document(toQt(Stored::encoded(library)).toObject());
    const Comparison save = compare([&] { return LibraryFile::encode(library); },
                                    [&] { return document.toJson(QJsonDocument::Indented); });
    std::printf("save encoding %.0f ms, QJsonDocument::toJson %.0f ms\n", save.ours, save.theirs);
    std::printf("save encoding vs QJsonDocument::toJson: %.2f× (target ≤ 0.3×)\n", save.ratio);
    return largestHouse();
}
