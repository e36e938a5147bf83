#include "QuillmarshKit/ledger/StoredForm.h"

#include "QuillmarshKit/ledger/Money.h"

#include <QTimeZone>

#include <cctype>
#include <charconv>
#include <limits>
#include <cmath>

Instant Instant::now() { return fromDateTime(QDateTime::currentDateTimeUtc()); }

Instant Instant::fromDateTime(const QDateTime& moment)
{
    const qint64 ms = moment.toMSecsSinceEpoch() - referenceUnixSeconds * 1000;
    return Instant{double(ms) / 1000.0};
}

QDateTime Instant::toDateTime() const
{
    const double ms = std::round(seconds * 1000.0);
    return QDateTime::fromMSecsSinceEpoch(qint64(ms) + referenceUnixSeconds * 1000, QTimeZone::utc());
}

namespace Stored {

QString uuidText(const QUuid& id) { return id.toString(QUuid::WithoutBraces).toUpper(); }

std::optional<QUuid> uuidFromText(std::string_view text)
{
    if (text.size() != 36)
        return std::nullopt;
    for (std::size_t i = 0; i < text.size(); ++i) {
        const char c = text[i];
        const bool dash = i == 8 || i == 13 || i == 18 || i == 23;
        if (dash ? c != '-' : !std::isxdigit(static_cast<unsigned char>(c)))
            return std::nullopt;
    }
    return QUuid::fromString(QLatin1StringView(text.data(), qsizetype(text.size())));
}

Json::Value text(const QString& value) { return Json::Value::fromString(value); }
Json::Value uuid(const QUuid& value) { return Json::Value::fromString(uuidText(value).toStdString()); }

Json::Value date(Instant value)
{
    double seconds = value.seconds == 0 ? 0.0 : value.seconds; // never "-0"
    char buffer[64];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, seconds, std::chars_format::fixed);
    return Json::Value::fromNumberText(std::string(buffer, result.ptr));
}

Json::Value decimal(const Decimal& value) { return Json::Value::fromNumberText(value.toPlain()); }
Json::Value integer(long long value) { return Json::Value::fromInteger(value); }
Json::Value flag(bool value) { return Json::Value::fromBool(value); }

} // namespace Stored

std::optional<Decimal> decimalFromJson(const Json::Value& value)
{
    if (!value.isNumber())
        return std::nullopt;
    return Decimal::fromText(value.text());
}

std::optional<Instant> instantFromJson(const Json::Value& value)
{
    if (!value.isNumber())
        return std::nullopt;
    const std::string& t = value.text();
    double seconds = 0;
    const auto result = std::from_chars(t.data(), t.data() + t.size(), seconds);
    if (result.ec != std::errc() || result.ptr != t.data() + t.size() || !std::isfinite(seconds))
        return std::nullopt;
    return Instant{seconds};
}

std::optional<long long> integerFromJson(const Json::Value& value)
{
    const auto number = decimalFromJson(value);
    if (!number)
        return std::nullopt;
    const Decimal whole = number->rounded(0);
    if (!(whole == *number))
        return std::nullopt; // 3.5 is no whole number; 3.0 is
    const Decimal low = Decimal(std::numeric_limits<long long>::min());
    const Decimal high = Decimal(std::numeric_limits<long long>::max());
    if (whole < low || whole > high)
        return std::nullopt;
    const std::string digits = whole.toPlain();
    long long result = 0;
    std::from_chars(digits.data(), digits.data() + digits.size(), result);
    return result;
}

RecordReader::RecordReader(const Json::Value& value, ReadReport* report)
    : m_object(value), m_report(report)
{
    if (!value.isObject())
        throw Json::DecodeError("expected an object");
}

void RecordReader::noteLossy() const
{
    if (m_report)
        m_report->lossy = true;
}

const Json::Value* RecordReader::value(std::string_view key) const
{
    const Json::Value* v = m_object.find(key);
    return v && !v->isNull() ? v : nullptr;
}

QString RecordReader::text(std::string_view key, const QString& fallback) const
{
    const Json::Value* v = value(key);
    if (!v)
        return fallback;
    if (v->isString())
        return v->toQString();
    noteLossy();
    return fallback;
}

std::optional<QUuid> RecordReader::optionalUuid(std::string_view key) const
{
    const Json::Value* v = value(key);
    if (!v)
        return std::nullopt;
    if (v->isString())
        if (auto id = Stored::uuidFromText(v->text()))
            return id;
    noteLossy();
    return std::nullopt;
}

QUuid RecordReader::uuid(std::string_view key) const
{
    if (auto id = optionalUuid(key))
        return *id;
    return QUuid::createUuid();
}

std::optional<Instant> RecordReader::optionalDate(std::string_view key) const
{
    const Json::Value* v = value(key);
    if (!v)
        return std::nullopt;
    if (auto moment = instantFromJson(*v))
        return moment;
    noteLossy();
    return std::nullopt;
}

Instant RecordReader::date(std::string_view key, Instant fallback) const
{
    return optionalDate(key).value_or(fallback);
}

std::optional<Decimal> RecordReader::money(std::string_view key) const
{
    return decodeMoney(m_object, key, m_report);
}

Decimal RecordReader::money(std::string_view key, const Decimal& fallback) const
{
    return money(key).value_or(fallback);
}

std::optional<long long> RecordReader::integer(std::string_view key) const
{
    const Json::Value* v = value(key);
    if (!v)
        return std::nullopt;
    if (auto n = integerFromJson(*v))
        return n;
    noteLossy();
    return std::nullopt;
}

bool RecordReader::flag(std::string_view key, bool fallback) const
{
    const Json::Value* v = value(key);
    if (!v)
        return fallback;
    if (v->isBool())
        return v->boolean();
    noteLossy();
    return fallback;
}

std::optional<Decimal> decodeMoney(const Json::Value& object, std::string_view key, ReadReport* report)
{
    const Json::Value* v = object.isObject() ? object.find(key) : nullptr;
    if (!v || v->isNull())
        return std::nullopt;
    if (auto number = decimalFromJson(*v))
        return number;
    if (v->isString())
        if (auto amount = Money::parse(v->toQString()))
            return amount;
    if (report)
        report->lossy = true;
    return std::nullopt;
}
