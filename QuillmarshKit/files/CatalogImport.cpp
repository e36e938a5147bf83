/*
 * Turns the rows of a table into lots, together with the new consignors those rows name.
 * guessFields proposes a field for each header cell, and run takes such a mapping, the guessed one
 * or another, and walks the rows once from top to bottom. The highest lot number, the generated
 * codes and the consignor pool carry over from row to row, so the order of the rows shapes the
 * result. Cells that cannot be used do not stop the run: skipped rows and unreadable amounts are
 * listed in the result beside the lots.
 */
#include "QuillmarshKit/files/CatalogImport.h"

#include "QuillmarshKit/files/ImportSupport.h"
#include "QuillmarshKit/ledger/LotNumbers.h"
#include "QuillmarshKit/ledger/Money.h"
#include "QuillmarshKit/ledger/Text.h"

#include <QHash>

#include <array>
#include <limits>
#include <utility>
#include <vector>

namespace CatalogImport {

namespace {

using ImportSupport::FirstByFoldedText;

// Arrays below are indexed by a field's enum value, which needs the fields to be numbered from 0
// without gaps.
constexpr std::size_t fieldCount = allCases<LotField>().size();

// Look-up is exact, so a word has to be listed in the form ImportSupport::headerKey gives. A word
// listed under two fields would go to the later one, because QHash::insert replaces the value.
const QHash<QString, LotField>& synonyms()
{
    static const QHash<QString, LotField> table = [] {
        const std::pair<LotField, std::vector<const char*>> words[] = {
            {LotField::lotNumber, {"lot", "lotnum", "lotnumber", "lotno", "lot#", "#", "number"}},
            {LotField::title, {"title", "name", "itemname", "item", "headline", "shortdescription"}},
            {LotField::description, {"description", "desc", "details", "longdescription", "fulldescription"}},
            {LotField::condition, {"condition", "conditionreport", "cond"}},
            {LotField::category, {"category", "cat", "type", "department"}},
            {LotField::quantity, {"quantity", "qty", "count"}},
            {LotField::lowEstimate, {"lowest", "low", "lowestimate", "estimatelow", "estlow", "minestimate"}},
            {LotField::highEstimate, {"highest", "high", "highestimate", "estimatehigh", "esthigh", "maxestimate"}},
            {LotField::startPrice, {"startprice", "start", "startingbid", "openingbid", "startbid", "opening"}},
            {LotField::reserve, {"reserve", "reserveprice", "reserveamount"}},
            {LotField::height, {"height", "h"}},
            {LotField::width, {"width", "w"}},
            {LotField::depth, {"depth", "d", "length"}},
            {LotField::dimensionUnit, {"dimensionunit", "dimunit", "units", "unit"}},
            {LotField::weight, {"weight", "wt"}},
            {LotField::weightUnit, {"weightunit"}},
            {LotField::consignorCode,
             {"consignor", "consignorcode", "consignornumber", "consignorno", "consignorid", "seller", "sellercode"}},
            {LotField::consignorName, {"consignorname", "sellername", "owner"}},
        };
        QHash<QString, LotField> byWord;
        for (const auto& [field, list] : words)
            for (const char* word : list)
                byWord.insert(QString::fromLatin1(word), field);
        return byWord;
    }();
    return table;
}

bool isImportable(LotField field) { return field != LotField::imageFile && field != LotField::empty; }

// "+4" and "3" read; "2.5", "3 pcs", "0" and anything out of range do not.
std::optional<long long> positiveWholeNumber(QStringView cell)
{
    QStringView digits = cell;
    bool negative = false;
    if (!digits.isEmpty() && (digits.front() == u'+' || digits.front() == u'-')) {
        negative = digits.front() == u'-';
        digits = digits.sliced(1);
    }
    if (digits.isEmpty())
        return std::nullopt;
    long long value = 0;
    for (QChar c : digits) {
        if (c < u'0' || c > u'9')
            return std::nullopt;
        const int digit = c.unicode() - u'0';
        // Tested before multiplying, so that value cannot overflow. With 922337203685477580 read
        // so far, a next digit 7 gives the maximum and passes, while 8 lowers the bound to
        // 922337203685477579 and is refused.
        if (value > (std::numeric_limits<long long>::max() - digit) / 10)
            return std::nullopt; // beyond the range, and a negative one is refused anyway
        value = value * 10 + digit;
    }
    if (negative || value == 0)
        return std::nullopt;
    return value;
}

// The consignors rows can name: the given ones, then those created by earlier
// rows. Look-ups answer the first match in that order, as a scan would.
class ConsignorPool
{
public:
    explicit ConsignorPool(const QList<Consignor>& consignors)
    {
        m_ids.reserve(consignors.size());
        for (const Consignor& consignor : consignors)
            add(consignor);
    }

    void add(const Consignor& consignor)
    {
        // Both look-ups answer with this position in m_ids, so a consignor has to enter all three
        // together.
        const qsizetype position = m_ids.size();
        m_ids.append(consignor.id);
        m_byCode.add(consignor.code, position);
        m_byDisplayName.add(consignor.displayName(), position);
    }

    // The code first; then the name, or, without a name, the code taken for a display name.
    std::optional<QUuid> find(const QString& code, const QString& name) const
    {
        std::optional<qsizetype> position;
        if (!code.isEmpty())
            position = m_byCode.find(code);
        // An unknown code does not end the search: if the name beside it is known, that consignor
        // is answered although its code differs.
        if (!position)
            position = m_byDisplayName.find(name.isEmpty() ? code : name);
        if (!position)
            return std::nullopt;
        return m_ids[*position];
    }

private:
    QList<QUuid> m_ids;
    FirstByFoldedText m_byCode;
    FirstByFoldedText m_byDisplayName;
};

} // namespace

QList<LotField> importableFields()
{
    static const QList<LotField> fields = [] {
        QList<LotField> list;
        for (LotField field : allCases<LotField>())
            if (isImportable(field))
                list.append(field);
        return list;
    }();
    return fields;
}

// Gives one entry per header cell in the same order, as run expects. A field goes to the first
// column that claims it: the header keys lot, title and name give lotNumber, title and nothing,
// since name also stands for title.
QList<std::optional<LotField>> guessFields(const QStringList& header)
{
    QList<std::optional<LotField>> fields;
    fields.reserve(header.size());
    std::array<bool, fieldCount> taken{};
    for (const QString& cell : header) {
        const auto it = synonyms().constFind(ImportSupport::headerKey(cell, true));
        if (it == synonyms().constEnd() || taken[std::size_t(*it)]) {
            fields.append(std::nullopt);
            continue;
        }
        taken[std::size_t(*it)] = true;
        fields.append(*it);
    }
    return fields;
}

Result run(const QList<QStringList>& rows, const QList<std::optional<LotField>>& fields, bool hasHeader,
           const std::optional<QUuid>& sale, const QStringList& existingLotNumbers, const QList<Consignor>& consignors,
           const std::optional<QUuid>& defaultConsignor, const ContractTerms& defaultTerms,
           const QString& nextConsignorCode, Instant date)
{
    // The leftmost column of each field.
    std::array<qsizetype, fieldCount> columnOf;
    columnOf.fill(-1);
    for (qsizetype column = 0; column < fields.size(); ++column)
        if (const auto& field = fields[column]; field && isImportable(*field) && columnOf[std::size_t(*field)] < 0)
            columnOf[std::size_t(*field)] = column;

    const QStringList* headerRow = hasHeader && !rows.isEmpty() ? &rows.front() : nullptr;
    ImportSupport::GeneratedCodes codes(nextConsignorCode);
    ConsignorPool pool(consignors);

    // The highest number among the used lot numbers stands in for running
    // LotNumbers::next over the growing list, which gives the same numbers.
    std::optional<int> highestNumber;
    // Has to see each lot number as soon as it is settled, since a blank one is filled from the
    // existing numbers and the rows above. In a sale whose highest number is 12, rows with a
    // blank, 20 and a blank get 13, 20 and 21.
    const auto use = [&highestNumber](const QString& lotNumber) {
        if (const std::optional<int> n = LotNumbers::parse(lotNumber).number; n && (!highestNumber || *n > *highestNumber))
            highestNumber = n;
    };
    for (const QString& lotNumber : existingLotNumbers)
        use(lotNumber);

    Result result;
    for (qsizetype index = headerRow ? 1 : 0; index < rows.size(); ++index) {
        const QStringList& row = rows[index];
        // Counts from 1 with the header included, so under a header the first data row is row 2.
        const int rowNumber = int(index + 1);
        const auto cell = [&](LotField field) -> QString {
            const qsizetype column = columnOf[std::size_t(field)];
            if (column < 0 || column >= row.size())
                return {};
            return Text::trimWhiteSpace(row[column]).toString();
        };

        const QString lotNumberCell = cell(LotField::lotNumber);
        const QString title = cell(LotField::title);
        // Skipped before anything is taken from the row, so a row with only a consignor creates
        // none and uses up no code.
        if (title.isEmpty() && lotNumberCell.isEmpty()) {
            result.skippedRows.append(rowNumber);
            continue;
        }

        Lot lot = Lot::made(date);
        lot.saleID = sale;
        lot.title = title;
        lot.description = cell(LotField::description);
        lot.condition = cell(LotField::condition);
        lot.category = cell(LotField::category);
        lot.receivedDate = date;

        lot.lotNumber = lotNumberCell;
        // A lot outside a sale keeps its blank number. The sum is made in 64 bits because the
        // highest number can already be the largest int.
        if (lot.lotNumber.isEmpty() && sale)
            lot.lotNumber = highestNumber ? QString::number(qint64(*highestNumber) + 1) : QStringLiteral("1");
        use(lot.lotNumber);

        // A quantity that does not read leaves the value from Lot::made and is not listed in
        // badNumbers, unlike the amounts below.
        if (const auto quantity = positiveWholeNumber(cell(LotField::quantity)))
            lot.quantity = *quantity;

        const std::pair<LotField, std::optional<Decimal> Lot::*> amounts[] = {
            {LotField::lowEstimate, &Lot::lowEstimate}, {LotField::highEstimate, &Lot::highEstimate},
            {LotField::startPrice, &Lot::startPrice},   {LotField::reserve, &Lot::reserve},
            {LotField::height, &Lot::height},           {LotField::width, &Lot::width},
            {LotField::depth, &Lot::depth},             {LotField::weight, &Lot::weight},
        };
        for (const auto& [field, member] : amounts) {
            const QString text = cell(field);
            if (text.isEmpty())
                continue;
            if (std::optional<Decimal> value = Money::parse(text)) {
                lot.*member = *value;
                continue;
            }
            // An amount that does not parse leaves its member as it was, and the row still becomes
            // a lot. The column is 0 or more here, as the text was not empty. Where no header cell
            // covers it, its number from 1 stands in, so index 3 is reported as 4.
            const qsizetype column = columnOf[std::size_t(field)];
            const QString header =
                headerRow && column < headerRow->size() ? headerRow->at(column) : QString::number(column + 1);
            result.badNumbers.append({rowNumber, header, text});
        }

        if (const QString unit = cell(LotField::dimensionUnit); !unit.isEmpty())
            lot.dimensionUnit = unit;
        if (const QString unit = cell(LotField::weightUnit); !unit.isEmpty())
            lot.weightUnit = unit;

        const QString code = cell(LotField::consignorCode);
        const QString name = cell(LotField::consignorName);
        if (code.isEmpty() && name.isEmpty()) {
            lot.consignorID = defaultConsignor;
        } else if (const std::optional<QUuid> found = pool.find(code, name)) {
            lot.consignorID = found;
        } else {
            // Neither cell matched the pool. A name keeps the code beside it or takes a generated
            // one. Without a name, Oak Barn in the code cell becomes the name with a generated
            // code, while B12 becomes the code and no name is set.
            Consignor consignor;
            if (!name.isEmpty()) {
                consignor.name = name;
                consignor.code = code.isEmpty() ? codes.take() : code;
            } else if (code.contains(u' ')) {
                // A code cell with a space holds a name.
                consignor.name = code;
                consignor.code = codes.take();
            } else {
                consignor.code = code;
            }
            consignor.terms = defaultTerms;
            consignor.created = date;
            // Added to the pool at once, so a later row with the same code gets this consignor
            // instead of another new one. The pool and the lot have to read from it before the
            // move below.
            pool.add(consignor);
            lot.consignorID = consignor.id;
            result.newConsignors.append(std::move(consignor));
        }

        result.lots.append(std::move(lot));
    }
    return result;
}

} // namespace CatalogImport
