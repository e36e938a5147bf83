/*
 * Builds a pseudo-random library from a seed, mixing ordinary records with awkward ones:
 * references to ids that no record has, repeated ids, and sold lots without a price. Consignors
 * and sales come first because lots and payments pick from their ids. Everything is drawn from one
 * random engine, so adding, dropping or moving a single draw changes all that follows it. A second
 * function reshapes a finished library so that one sale holds a chosen number of lots.
 */
#include "testsupport/LibraryGenerator.h"

#include <array>
#include <random>

namespace {

class Generator
{
public:
    explicit Generator(std::uint64_t seed) : m_random(seed) {}

    // Gives 0 to n - 1, so n must be at least 1. The standard fixes the engine's output but not
    // the distribution's, so a seed may give other values under another standard library.
    int below(int n) { return std::uniform_int_distribution<int>(0, n - 1)(m_random); }
    bool chance(int percent) { return below(100) < percent; }
    template <typename T, std::size_t N>
    const T& pick(const std::array<T, N>& items) { return items[std::size_t(below(int(N)))]; }

    // Each draw has its own statement because the order in which call arguments are evaluated is
    // unspecified; drawing inside the constructor call could shuffle the parts between compilers.
    QUuid id()
    {
        // Deterministic ids: the same seed gives the same library.
        const auto a = std::uint32_t(m_random());
        const auto b = std::uint16_t(m_random());
        // The masks set the version and variant bits of a random (version 4) UUID. Low bits of
        // 0xABC, for instance, become 0x4ABC.
        const auto c = std::uint16_t((m_random() & 0x0FFF) | 0x4000);
        const auto d = std::uint8_t((m_random() & 0x3F) | 0x80);
        std::array<std::uint8_t, 7> rest{};
        for (auto& byte : rest)
            byte = std::uint8_t(m_random());
        return QUuid(a, b, c, d, rest[0], rest[1], rest[2], rest[3], rest[4], rest[5], rest[6]);
    }

    // An amount with cents, below `max` whole units.
    Decimal amount(int max) { return Decimal::fromParts(below(max * 100) + 1, -2); }
    Decimal wholeAmount(int max) { return Decimal(below(max) + 1); }
    // Days are whole steps of 86,400 seconds, so all results share one time of day. The sum is
    // made in int before it is converted, which limits spreadDays to 16,754.
    Instant day(int spreadDays) { return Instant{double(700'000'000 + below(spreadDays) * 86'400)}; }

    ContractTerms terms()
    {
        // Each case starts from the standard terms and changes only some of them; case 0 leaves
        // them as they are.
        ContractTerms t = ContractTerms::standard();
        switch (below(5)) {
        case 0: break;
        case 1:
            // Rates run from 5.0 to 34.9 in tenths, and the minimum is 0, 5 or 10.
            t.commission.rate = Decimal::fromParts(below(300) + 50, -1);
            t.commission.minimumPerLot = Decimal(below(3) * 5);
            break;
        case 2:
            t.commission.kind = CommissionKind::tiered;
            t.commission.tierMode = chance(50) ? TierMode::marginal : TierMode::wholeAmount;
            // The thresholds are out of order, 1000 then 0 then 5000, so code that reads the tiers
            // meets an unsorted list.
            t.commission.tiers = {Tier{Decimal(1000), Decimal(15)}, Tier{Decimal(0), Decimal(25)},
                                  Tier{Decimal(5000), Decimal::fromParts(125, -1)}};
            break;
        case 3:
            t.commission.kind = CommissionKind::flat;
            // Between 0.01 and 40.00, which can be more than a lot's hammer, as that also starts
            // at 0.01.
            t.commission.flatAmount = amount(40);
            t.commission.capAtHammer = true;
            break;
        case 4:
            t.commission.rate = Decimal(20);
            t.photoFeePerLot = Decimal::fromParts(250, -2);
            t.lottingFeePerLot = Decimal(1);
            t.insuranceRate = Decimal::fromParts(15, -1);
            t.passedFee = FeeAmount{FeeAmount::Basis::percentOfReserve, Decimal(5)};
            t.withdrawnFee = FeeAmount{FeeAmount::Basis::percentOfLowEstimate, Decimal(10)};
            t.buyBack = chance(50) ? BuyBackRule{BuyBackRule::Basis::percentOfHammer, Decimal(10)}
                                   : BuyBackRule{BuyBackRule::Basis::flat, Decimal(35)};
            break;
        }
        return t;
    }

private:
    std::mt19937_64 m_random;
};

constexpr std::array<const char*, 16> objects = {
    "Mahogany side table", "Pair of brass candlesticks", "Oil on canvas, harbour view", "Sterling silver teapot",
    "Victorian writing slope", "Art deco mantel clock", "Chinese export porcelain bowl", "Set of six dining chairs",
    "Persian wool rug", "Bronze figure of a hound", "Gilt wood mirror", "First edition, cloth bound",
    "Walnut bureau bookcase", "Cameo brooch in gold mount", "Pocket watch, key wound", "Stoneware crock"};
constexpr std::array<const char*, 8> conditions = {
    "Good", "Minor wear consistent with age", "Chip to rim", "Restored", "Excellent", "Some foxing",
    "Surface scratches", ""};
constexpr std::array<const char*, 12> surnames = {
    "Smith", "Okafor", "Lindqvist", "García", "Nguyen", "Brennan", "Côté", "Schäfer", "Haddad", "Kowalski",
    "Moreau", "Tanaka"};
constexpr std::array<const char*, 6> suffixes = {"", "", "", "A", "B", "a"};

} // namespace

// When the scale asks for lots or payments it must also ask for at least one sale and one
// consignor, since picking from an empty id list has no valid range.
Library generateLibrary(const GeneratorScale& scale, std::uint64_t seed)
{
    Generator g(seed);
    Library library;
    library.house.name = QStringLiteral("Harbour Street Auctions");

    QList<QUuid> consignorIDs;
    for (int i = 0; i < scale.consignors; ++i) {
        Consignor c;
        c.id = g.id();
        c.code = QStringLiteral("C-%1").arg(101 + i);
        c.name = QStringLiteral("%1 %2").arg(QChar(u'A' + g.below(26))).arg(QString::fromUtf8(g.pick(surnames)));
        if (g.chance(10))
            c.company = QStringLiteral("Estate of %1").arg(c.name);
        c.email = QStringLiteral("c%1@example.com").arg(i);
        c.terms = g.terms();
        c.created = g.day(2000);
        library.consignors.append(c);
        consignorIDs.append(c.id);
    }
    // A duplicated id: look-ups take the first.
    if (scale.consignors > 2) {
        // Only the name differs, so a test can tell which of the two records a look-up returned.
        // The id is not added to consignorIDs again, which keeps the odds of picking each
        // consignor even.
        Consignor twin = library.consignors[1];
        twin.name = QStringLiteral("Second record with the same id");
        library.consignors.append(twin);
    }

    QList<QUuid> saleIDs;
    for (int i = 0; i < scale.sales; ++i) {
        Sale s;
        s.id = g.id();
        s.name = QStringLiteral("Sale %1").arg(i + 1);
        s.date = g.day(2000);
        s.created = s.date;
        s.premiumRate = g.chance(80) ? Decimal(20) : Decimal::fromParts(225, -1);
        s.status = static_cast<Sale::Status>(g.below(4));
        library.sales.append(s);
        saleIDs.append(s.id);
    }
    // These two ids get no record; lots and payments use them as references that lead nowhere.
    const QUuid goneSale = g.id();
    const QUuid goneConsignor = g.id();

    QHash<QUuid, int> numberInSale;
    for (int i = 0; i < scale.lots; ++i) {
        Lot lot = Lot::made(g.day(2000));
        lot.id = g.id();
        // Of 100 lots, about 85 go to a real sale, 2 to the absent one and 13 to none.
        const int where = g.below(100);
        if (where < 85)
            lot.saleID = saleIDs[g.below(int(saleIDs.size()))];
        else if (where < 87)
            lot.saleID = goneSale;
        // else intake
        const int who = g.below(100);
        if (who < 94)
            lot.consignorID = consignorIDs[g.below(int(consignorIDs.size()))];
        else if (who < 96)
            lot.consignorID = goneConsignor;
        if (lot.saleID) {
            // A sale not yet in the hash starts at zero, so its first lot is number 1. The absent
            // sale has its own count.
            const int n = ++numberInSale[*lot.saleID];
            lot.lotNumber = QString::number(n) + QString::fromUtf8(g.pick(suffixes));
        }
        lot.title = QString::fromUtf8(g.pick(objects));
        lot.description = QStringLiteral("%1. Height %2 in.").arg(lot.title).arg(g.below(40) + 2);
        lot.condition = QString::fromUtf8(g.pick(conditions));
        lot.quantity = g.chance(90) ? 1 : g.below(6) + 1;
        const Decimal low = g.wholeAmount(2000);
        lot.lowEstimate = low;
        lot.highEstimate = low + low;
        if (g.chance(40))
            lot.reserve = low;
        for (int p = g.below(4); p > 0; --p)
            lot.photos.append(g.id());
        // Drawn even for a lot without a sale, which then ignores it. For the others the bands are
        // 55 sold, 15 passed, 7 bought back, 5 withdrawn and 3 sold without a hammer; from 85 up
        // the lot keeps the status it was made with. A draw of 83, for example, gives a sold lot
        // with no price.
        const int result = g.below(100);
        if (lot.saleID && result < 85) {
            if (result < 55) {
                lot.status = LotStatus::sold;
                lot.hammer = g.amount(5000);
            } else if (result < 70) {
                lot.status = LotStatus::passed;
                if (g.chance(50))
                    lot.hammer = g.wholeAmount(800);
            } else if (result < 77) {
                lot.status = LotStatus::boughtBack;
                lot.hammer = g.amount(3000);
            } else if (result < 82) {
                lot.status = LotStatus::withdrawn;
            } else {
                lot.status = LotStatus::sold; // sold without a price: no result yet
            }
        }
        if (g.chance(5)) {
            lot.shippingCharge = g.amount(60);
            // Negative, from -0.01 to -20.00, so that charges which lower a total occur too.
            lot.otherCharge = -g.amount(20);
            lot.otherChargeLabel = QStringLiteral("Credit");
        }
        if (g.chance(3))
            lot.commissionOverride = Decimal(g.below(20) + 5);
        if (g.chance(4))
            lot.unsoldAction = static_cast<UnsoldAction>(g.below(4));
        library.lots.append(lot);
    }
    // The copy keeps the first lot's sale, number and result, and only its title tells the two
    // apart.
    if (scale.lots > 2) {
        Lot twin = library.lots[0];
        twin.title = QStringLiteral("Second lot with the same id");
        library.lots.append(twin);
    }

    for (int i = 0; i < scale.payments; ++i) {
        Payment p;
        p.id = g.id();
        p.consignorID = g.chance(98) ? consignorIDs[g.below(int(consignorIDs.size()))] : goneConsignor;
        // About 80 in 100 payments name a real sale, 3 the absent one, and 17 no sale at all.
        const int against = g.below(100);
        if (against < 80)
            p.saleID = saleIDs[g.below(int(saleIDs.size()))];
        else if (against < 83)
            p.saleID = goneSale;
        p.date = g.day(2000);
        p.amount = g.amount(1500);
        p.method = static_cast<Payment::Method>(g.below(4));
        library.payments.append(p);
    }
    return library;
}

// Needs two sales, and a consignors value from 1 up to the number of consignor records. The first
// saleLots lots move into the first sale, and later lots already there move to the second, so the
// first ends with exactly saleLots lots, or with all of them if there are fewer.
Library withOneLargeSale(Library library, int saleLots, int consignors)
{
    const QUuid big = library.sales[0].id;
    const QUuid other = library.sales[1].id;
    RecordList<Lot> lots;
    int n = 0;
    for (Lot lot : library.lots) {
        if (n < saleLots) {
            lot.saleID = big;
            // Deals the lots out in turn: with 7 consignors, n = 10 goes to the one at index 3.
            lot.consignorID = library.consignors[n % consignors].id;
            // One lot in 40 gets a suffix, so n = 39 becomes "40A" and n = 40 becomes "41".
            lot.lotNumber = QString::number(n + 1) + (n % 40 == 39 ? QStringLiteral("A") : QString());
            ++n;
        } else if (lot.saleID == big) {
            lot.saleID = other;
        }
        // The loop works on copies, so a changed lot counts only once it is appended here; the
        // order of lots stays the same.
        lots.append(lot);
    }
    library.lots = lots;
    return library;
}
