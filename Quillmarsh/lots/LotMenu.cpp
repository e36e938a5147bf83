/*
 * Fills the menu once, from the library as it stands at construction. The items capture ids rather
 * than records, so a later click looks the lots up afresh. Each choice reaches the model through a
 * short-lived SaleActions or a single mutate() call. Moves first pass through inLotNumberOrder(),
 * because the ids sit in an unordered set; deleting and changing the consignor use the set as it
 * is.
 */
#include "Quillmarsh/lots/LotMenu.h"

#include "Quillmarsh/model/ModelState.h"
#include "Quillmarsh/model/SaleActions.h"

#include "QuillmarshKit/ledger/LotNumbers.h"

namespace {

// Qt takes a lone "&" in an action's text as the mark of a shortcut letter, so "Smith & Sons" is
// passed on as "Smith && Sons" and drawn with one ampersand.
QString asMenuText(QString text) { return text.replace(u'&', QStringLiteral("&&")); }

} // namespace

void LotMenu::addSales(QMenu* menu, const QList<Sale>& sales, const std::function<void(const QUuid&)>& chosen)
{
    for (const Sale& sale : sales) {
        // Copied because the lambda outlives the loop and its reference to the sale.
        const QUuid saleID = sale.id;
        menu->addAction(asMenuText(sale.name), menu, [chosen, saleID] { chosen(saleID); });
    }
}

LotMenu::LotMenu(ModelState& model, const QSet<QUuid>& ids, QWidget* parent)
    : QMenu(parent)
    , m_model(model)
    , m_ids(ids)
{
    setObjectName(QStringLiteral("lotMenu"));
    const Library& library = model.library();

    // Only a single lot that is in a sale gets this item. For several lots, an intake lot or an id
    // no longer in the library, m_insertAfter stays null.
    if (ids.size() == 1) {
        const QUuid id = *ids.begin();
        if (const Lot* lot = library.lot(id); lot && lot->saleID) {
            m_insertAfter = addAction(tr("Insert Lot After"), this, [this, id] { SaleActions(m_model).insertLot(id); });
            m_insertAfter->setObjectName(QStringLiteral("insertLotAfter"));
        }
    }

    m_move = addMenu(tr("Move to Sale"));
    m_move->setObjectName(QStringLiteral("moveToSale"));
    m_move->setEnabled(!ids.isEmpty());
    addSales(m_move, library.sortedSales(),
             [this](const QUuid& saleID) { SaleActions(m_model).moveLots(inLotNumberOrder(), saleID); });
    m_move->addSeparator();
    m_move->addAction(tr("Intake (No Sale)"), this,
                      [this] { SaleActions(m_model).moveLots(inLotNumberOrder(), std::nullopt); })
        ->setObjectName(QStringLiteral("intake"));

    const QList<Consignor> consignors = library.sortedConsignors(model.locale());
    m_consignor = addMenu(tr("Consignor"));
    m_consignor->setObjectName(QStringLiteral("consignor"));
    m_consignor->setEnabled(!ids.isEmpty() && !consignors.isEmpty());
    for (const Consignor& consignor : consignors) {
        const QString name = consignor.displayName();
        const QUuid consignorID = consignor.id;
        // A consignor without a display name is listed by its code, so that its item isn't blank.
        m_consignor->addAction(asMenuText(name.isEmpty() ? consignor.code : name), this,
                               [this, consignorID] { changeConsignor(consignorID); });
    }

    addSeparator();
    m_delete = addAction(tr("Delete"), this, [this] { SaleActions(m_model).deleteLots(m_ids); });
    m_delete->setObjectName(QStringLiteral("delete"));
    m_delete->setEnabled(!ids.isEmpty());
}

QList<QUuid> LotMenu::inLotNumberOrder() const
{
    QList<Lot> lots;
    QList<QUuid> result;
    for (const QUuid& id : m_ids) {
        // An id whose lot has gone since the menu was built is dropped here.
        if (const Lot* lot = m_model.library().lot(id))
            lots.append(*lot);
    }
    LotNumbers::sortLots(lots, m_model.locale());
    for (const Lot& lot : lots)
        result.append(lot.id);
    return result;
}

void LotMenu::changeConsignor(const QUuid& consignorID)
{
    const QSet<QUuid> ids = m_ids;
    // One mutate() around the whole loop, so several lots make one step rather than one each.
    m_model.mutate(tr("Change Consignor"), [&](Library& library) {
        for (const QUuid& id : ids)
            library.updateLot(id, m_model.now(), [&](Lot& lot) { lot.consignorID = consignorID; });
    });
}
