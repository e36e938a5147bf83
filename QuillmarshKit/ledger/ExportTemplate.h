#pragma once

#include "QuillmarshKit/json/Json.h"
#include "QuillmarshKit/ledger/StoredForm.h"

#include <QString>
#include <QUuid>

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <string_view>
#include <vector>

// The lot value a column carries; also labels the columns of an imported catalog.
enum class LotField {
    lotNumber,
    title,
    description,
    condition,
    category,
    quantity,
    lowEstimate,
    highEstimate,
    startPrice,
    reserve,
    height,
    width,
    depth,
    dimensionUnit,
    weight,
    weightUnit,
    consignorCode,
    consignorName,
    imageFile,
    empty,
};

template <>
struct CaseNames<LotField>
{
    static constexpr std::array<std::string_view, 20> names = {
        "lotNumber", "title", "description", "condition", "category",
        "quantity", "lowEstimate", "highEstimate", "startPrice", "reserve",
        "height", "width", "depth", "dimensionUnit", "weight",
        "weightUnit", "consignorCode", "consignorName", "imageFile", "empty",
    };
};

struct ExportColumn
{
    QUuid id;
    QString header;
    LotField field = LotField::empty;
    int imageIndex = 1; // 1-based photo position, only for imageFile columns
    std::optional<int> maxLength; // in user-perceived characters; none means no limit
    bool required = false;

    // Every key; "maxLength" only when there is one.
    void write(Json::Writer& out) const;
    // Lenient, key by key. Throws Json::DecodeError when the value is not an object.
    static ExportColumn decode(Json::Streamed& value, ReadReport* report = nullptr);

    friend bool operator==(const ExportColumn&, const ExportColumn&) = default;
};

struct ExportTemplate
{
    enum class Platform { liveAuctioneers, proxibid, generic, custom };
    enum class Delimiter { comma, tab };

    QUuid id;
    QString name;
    Platform platform = Platform::custom;
    Delimiter delimiter = Delimiter::comma;
    std::vector<ExportColumn> columns;
    std::optional<QString> lineBreak; // none: a description's line breaks stay as they are

    // The largest imageIndex among the imageFile columns; 0 without any.
    int imageSlots() const;
    // A custom copy under a fresh id, every column with a fresh id too.
    ExportTemplate duplicated(const QString& newName) const;
    bool isBuiltIn() const { return platform != Platform::custom; }
    // "txt" for tab, "csv" for comma.
    QString fileExtension() const;

    static QUuid liveAuctioneersID();
    static QUuid proxibidID();
    static QUuid genericID();

    // Built once per run; every call hands out a copy.
    static ExportTemplate liveAuctioneers();
    static ExportTemplate proxibid();
    static ExportTemplate generic();
    static std::vector<ExportTemplate> builtIns();

    // Every key; "lineBreak" only when there is one.
    void write(Json::Writer& out) const;
    // Lenient, key by key; a column that cannot be read is skipped and the
    // rest are kept. Throws Json::DecodeError when the value is not an object.
    static ExportTemplate decode(Json::Streamed& value, ReadReport* report = nullptr);

    friend bool operator==(const ExportTemplate&, const ExportTemplate&) = default;
};

template <>
struct CaseNames<ExportTemplate::Platform>
{
    static constexpr std::array<std::string_view, 4> names = {"liveAuctioneers", "proxibid", "generic", "custom"};
};

template <>
struct CaseNames<ExportTemplate::Delimiter>
{
    static constexpr std::array<std::string_view, 2> names = {"comma", "tab"};
};

template <>
struct std::hash<ExportColumn>
{
    std::size_t operator()(const ExportColumn& column) const noexcept;
};

template <>
struct std::hash<ExportTemplate>
{
    std::size_t operator()(const ExportTemplate& exportTemplate) const noexcept;
};
