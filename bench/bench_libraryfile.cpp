// Reading and writing the library file's bytes for a large generated
// library, against Qt's own JSON document on the same bytes and objects.
#include "QuillmarshKit/files/LibraryFile.h"
#include "testsupport/LibraryGenerator.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdio>
#include <vector>

namespace {

template <typename Work>
double medianMilliseconds(Work work, int runs = 7)
{
    work(); // warm-up
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        const auto start = std::chrono::steady_clock::now();
        work();
        const auto end = std::chrono::steady_clock::now();
        times.push_back(std::chrono::duration<double, std::milli>(end - start).count());
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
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

volatile std::size_t sink = 0;

} // namespace

int main()
{
    const Library library = generateLibrary(GeneratorScale::large());
    const QByteArray bytes = LibraryFile::encode(library);
    const std::string_view view(bytes.constData(), std::size_t(bytes.size()));
    if (!(LibraryFile::decode(view).library == library)) {
        std::fprintf(stderr, "round trip differs\n");
        return 1;
    }
    std::printf("library file: %.1f MB, %lld lots\n", double(bytes.size()) / 1e6, (long long)library.lots.size());

    const double load = medianMilliseconds([&] { sink = std::size_t(LibraryFile::decode(view).library.lots.size()); });
    const double qtLoad = medianMilliseconds([&] { sink = std::size_t(QJsonDocument::fromJson(bytes).object().size()); });
    std::printf("load %.0f ms, QJsonDocument::fromJson %.0f ms\n", load, qtLoad);
    std::printf("load vs QJsonDocument::fromJson: %.2f× (target ≤ 1.2×)\n", load / qtLoad);

    const QJsonDocument document(toQt(library.encode()).toObject());
    const double save = medianMilliseconds([&] { sink = std::size_t(LibraryFile::encode(library).size()); });
    const double qtSave = medianMilliseconds([&] { sink = std::size_t(document.toJson(QJsonDocument::Indented).size()); });
    std::printf("save encoding %.0f ms, QJsonDocument::toJson %.0f ms\n", save, qtSave);
    std::printf("save encoding vs QJsonDocument::toJson: %.2f× (target ≤ 0.5×)\n", save / qtSave);
    return 0;
}
