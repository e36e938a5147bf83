#pragma once

#include "QuillmarshKit/json/JsonStream.h"
#include "QuillmarshKit/json/JsonWriter.h"
#include "QuillmarshKit/ledger/StoredForm.h"
#include "testsupport/JsonTree.h"

#include <optional>
#include <string_view>
#include <utility>

// A record's stored form as a general tree, for tests that look at single
// keys or build a stored form by hand. The program itself only writes and
// streams its records; this goes through the same writer and reader.
namespace Stored {

// A record's stored form as a general tree, from its one writer.
template <typename T>
Json::Value encoded(const T& record)
{
    Json::Writer out;
    record.write(out);
    const QByteArray bytes = out.take();
    return Json::parse(std::string_view(bytes.constData(), std::size_t(bytes.size())));
}

// A record read from a general tree, by the reader of its stored text.
template <typename T>
T decoded(const Json::Value& value, ReadReport* report = nullptr)
{
    const QByteArray bytes = Json::print(value);
    Json::StreamReader reader(bytes);
    std::optional<T> record;
    reader.read([&](Json::Streamed& root) { record = T::decode(root, report); });
    return std::move(*record);
}

} // namespace Stored
