#pragma once

#include <QByteArray>
#include <QString>
#include <QUrl>

#include <exception>
#include <map>
#include <optional>
#include <vector>

// One application of the maker's in the cross-promotion feed.
struct CrosswindleEntry
{
    // The texts of one entry in one language.
    struct Localized
    {
        std::optional<QString> name;
        std::optional<QString> detail;

        friend bool operator==(const Localized&, const Localized&) = default;
    };

    QString id;
    QString name;
    QString detail;
    QString symbol;
    QString tint;
    QString url;
    std::optional<QString> bundleId;
    // Keyed by a two-letter language code; kept sorted, so equality and
    // iteration never depend on the order the feed gave.
    std::optional<std::map<QString, Localized>> localized;

    friend bool operator==(const CrosswindleEntry&, const CrosswindleEntry&) = default;

    // The name or detail in `language` (matched exactly), else the entry's own.
    QString localizedName(const QString& language) const;
    QString localizedDetail(const QString& language) const;

    bool isAppStoreLink() const;
    bool isMakerSiteLink() const;
    // The address a row opens: links to the maker's site carry the campaign
    // parameters when `utmSource` is a slug. Nothing when `url` does not parse.
    std::optional<QUrl> link(const QString& utmSource) const;
};

// The whole feed.
struct CrosswindleFeed
{
    qint64 schema = 1;
    std::vector<CrosswindleEntry> apps;

    friend bool operator==(const CrosswindleFeed&, const CrosswindleFeed&) = default;

    // The JSON form, read strictly: a missing required key or a value of the
    // wrong type throws CrosswindleError::notJSON; unknown keys are ignored.
    // No rule beyond the form is checked here (CrosswindleValidator::decode).
    static CrosswindleFeed fromJson(const QByteArray& bytes);
    // Compact JSON with the same keys; absent optional values are left out.
    QByteArray toJson() const;
};

// Why feed bytes were refused. It carries no user-facing wording: the
// loader and the list fall back to what they have and never show it.
class CrosswindleError : public std::exception
{
public:
    enum class Case { schema, count, invalid, tooLarge, notJSON };

    static CrosswindleError schema(qint64 found);
    static CrosswindleError count(qint64 found);
    static CrosswindleError invalid(QString message);
    static CrosswindleError tooLarge();
    static CrosswindleError notJSON();

    Case kind() const { return m_case; }
    qint64 number() const { return m_number; }            // schema and count only
    const QString& message() const { return m_message; }  // invalid only

    const char* what() const noexcept override;

    friend bool operator==(const CrosswindleError& a, const CrosswindleError& b)
    {
        return a.m_case == b.m_case && a.m_number == b.m_number && a.m_message == b.m_message;
    }

private:
    CrosswindleError(Case kind, qint64 number, QString message)
        : m_case(kind), m_number(number), m_message(std::move(message)) {}

    Case m_case;
    qint64 m_number;
    QString m_message;
};
