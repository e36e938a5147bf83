// Reading and writing the library file's bytes for a large generated
// library, against Qt's own JSON document on the same bytes and objects.
#include "QuillmarshKit/files/LibraryFile.h"
#include "testsupport/LibraryGenerator.h"
#include "testsupport/Samples.h"
#include "testsupport/StoredTree.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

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
    return 0;
}
