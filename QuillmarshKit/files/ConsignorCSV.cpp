/*
 * Turns consignors into CSV text, and spreadsheet rows back into consignors. Export writes a
 * header and one line per consignor, asking the caller's callbacks for commission and balance.
 * Import first maps header words to columns, then takes the rows in order: each gets a name, is
 * checked against a pool of known consignors, and is skipped, counted as matched or turned into a
 * new record. The pool starts with the existing consignors and grows with each new one, so the
 * outcome for a row depends on the rows above it.
 */
#include "QuillmarshKit/files/ConsignorCSV.h"

#include "QuillmarshKit/files/CSV.h"
#include "QuillmarshKit/files/ImportSupport.h"
#include "QuillmarshKit/ledger/Money.h"
#include "QuillmarshKit/ledger/Text.h"

#include <QHash>
#include <QSet>

#include <array>
#include <utility>
#include <vector>

namespace ConsignorCSV {

namespace {

using ImportSupport::foldCase;

const QString lineEnd = QStringLiteral("\r\n");

// Every line break, CR LF included, so no address line is left behind in one cell.
QString oneLineAddress(QString address)
{
    // CR LF has to go first: replaced singly, its two characters would turn "12 Elm\r\nYork" into
    // "12 Elm, , York".
    const QString separator = QStringLiteral(", ");
    address.replace(QStringLiteral("\r\n"), separator);
    address.replace(u'\r', separator);
    address.replace(u'\n', separator);
    return address;
}

// The values index the column array in importRows, and fieldCount is its size, so it must stay
// last.
enum Field { code, name, firstName, lastName, company, email, phone, address, fieldCount };

// Lookup is exact, so each word must be spelled as ImportSupport::headerKey returns it. A word
// listed under two fields would go to the later one, since insert replaces.
const QHash<QString, Field>& synonyms()
{
    static const QHash<QString, Field> table = [] {
        const std::pair<Field, std::vector<const char*>> words[] = {
            {code, {"code", "consignorcode", "consignornumber", "number", "id", "consignorno"}},
            {name, {"name", "fullname", "consignor", "consignorname", "contact"}},
            {firstName, {"first", "firstname", "given"}},
            {lastName, {"last", "lastname", "surname", "family"}},
            {company, {"company", "business", "organization", "organisation"}},
            {email, {"email", "emailaddress", "mail"}},
            {phone, {"phone", "telephone", "mobile", "cell", "phonenumber"}},
            {address, {"address", "streetaddress", "mailingaddress", "street"}},
        };
        QHash<QString, Field> byWord;
        for (const auto& [field, list] : words)
            for (const char* word : list)
                byWord.insert(QString::fromLatin1(word), field);
        return byWord;
    }();
    return table;
}

// Whether a row names a consignor already in the pool: by code, or by display
// name together with email.
class Pool
{
public:
    explicit Pool(const QList<Consignor>& consignors)
    {
        for (const Consignor& consignor : consignors)
            add(consignor);
    }

    void add(const Consignor& consignor)
    {
        m_codes.insert(foldCase(consignor.code));
        m_nameAndEmail.insert({foldCase(consignor.displayName()), foldCase(consignor.email)});
    }

    // An empty code matches nothing, but an empty email still takes part: two rows with the same
    // name and no email count as one consignor. Name with email is enough for a match even if the
    // codes differ.
    bool contains(const QString& code, const QString& keyName, const QString& email) const
    {
        return (!code.isEmpty() && m_codes.contains(foldCase(code)))
            || m_nameAndEmail.contains({foldCase(keyName), foldCase(email)});
    }

private:
    QSet<QString> m_codes;
    QSet<std::pair<QString, QString>> m_nameAndEmail;
};

} // namespace

QString exportText(const QList<Consignor>& consignors, const std::function<QString(const Consignor&)>& commissionText,
                   const std::function<Decimal(const Consignor&)>& balance)
{
    // The cells written in the loop below must keep this order.
    QString text = CSV::commaLine({QStringLiteral("Code"), QStringLiteral("Name"), QStringLiteral("Company"),
                                   QStringLiteral("Email"), QStringLiteral("Phone"), QStringLiteral("Address"),
                                   QStringLiteral("Commission"), QStringLiteral("Balance")});
    text += lineEnd;
    for (const Consignor& c : consignors) {
        text += CSV::commaLine({c.code, c.name, c.company, c.email, c.phone, oneLineAddress(c.address),
                                commissionText(c), Money::plain(balance(c))});
        text += lineEnd;
    }
    return text;
}

Imported importRows(const QList<QStringList>& rows, const QList<Consignor>& existing,
                    const ContractTerms& defaultTerms, const QString& nextConsignorCode, Instant date)
{
    Imported result;
    // A header alone, or no rows at all, gives an empty result; past this point rows.front() is
    // valid.
    if (rows.size() < 2)
        return result;

    // -1 marks a field without a column. Only an unset entry is filled, so with "phone" in column
    // 3 and "mobile" in column 4, phone stays at 3.
    std::array<qsizetype, fieldCount> columnOf;
    columnOf.fill(-1);
    const QStringList& header = rows.front();
    for (qsizetype column = 0; column < header.size(); ++column) {
        const auto it = synonyms().constFind(ImportSupport::headerKey(header[column], false));
        if (it != synonyms().constEnd() && columnOf[*it] < 0)
            columnOf[*it] = column;
    }

    ImportSupport::GeneratedCodes codes(nextConsignorCode);
    Pool pool(existing);

    for (qsizetype index = 1; index < rows.size(); ++index) {
        const QStringList& row = rows[index];
        // A missing column and a row too short to reach it both read as empty, so the code below
        // need not tell them apart.
        const auto cell = [&](Field field) -> QString {
            const qsizetype column = columnOf[field];
            if (column < 0 || column >= row.size())
                return {};
            return Text::trimSpacesAndTabs(row[column]).toString();
        };

        QString fullName = cell(name);
        // First and last name serve only when the name cell is empty; joining just the non-empty
        // parts leaves no stray space when one is missing.
        if (fullName.isEmpty()) {
            QStringList parts;
            for (Field part : {firstName, lastName})
                if (QString text = cell(part); !text.isEmpty())
                    parts.append(text);
            fullName = parts.join(u' ');
        }
        const QString companyCell = cell(company);
        if (fullName.isEmpty() && companyCell.isEmpty())
            continue;

        const QString codeCell = cell(code);
        const QString emailCell = cell(email);
        // A row without a personal name is looked up by its company instead.
        if (pool.contains(codeCell, fullName.isEmpty() ? companyCell : fullName, emailCell)) {
            ++result.matched;
            continue;
        }

        Consignor consignor;
        // A code is taken only here, after the skips above, so blank and matched rows use none up.
        consignor.code = codeCell.isEmpty() ? codes.take() : codeCell;
        consignor.name = fullName;
        consignor.company = companyCell;
        consignor.email = emailCell;
        consignor.phone = cell(phone);
        consignor.address = cell(address);
        consignor.terms = defaultTerms;
        consignor.created = date;
        // Must come before the move below, which empties the record. A repeat of this row further
        // down then counts as matched.
        pool.add(consignor);
        result.newConsignors.append(std::move(consignor));
    }
    return result;
}

} // namespace ConsignorCSV
