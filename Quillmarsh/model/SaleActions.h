#pragma once

#include "QuillmarshKit/ledger/Decimal.h"
#include "QuillmarshKit/ledger/Records.h"

#include <QByteArray>
#include <QList>
#include <QSet>
#include <QString>
#include <QUrl>
#include <QUuid>

#include <functional>
#include <optional>

class AppModel;
class ModelState;

// The actions on sales, lots and photos, over the one model:
// `SaleActions(model).newLot(saleID)`. Kept apart from AppModel so that a
// view that never touches a lot does not build against them.
class SaleActions
{
public:
    explicit SaleActions(ModelState& model);

    void newSale();
    void deleteSale(const QUuid& saleID);
    // No consignor given: defaultLotConsignor().
    void newLot(const std::optional<QUuid>& saleID, const std::optional<QUuid>& consignorID = std::nullopt);
    std::optional<QUuid> defaultLotConsignor() const;
    void insertLot(const QUuid& afterLotID);
    void deleteLots(const QSet<QUuid>& lotIDs);
    void updateLot(const QUuid& lotID, const std::function<void(Lot&)>& edit);
    // Typing in the sale header: no undo step; a sale no record has is left alone.
    void updateSale(const QUuid& saleID, const std::function<void(Sale&)>& edit);
    void recordLotResult(const QUuid& lotID, LotStatus status, const std::optional<Decimal>& price);
    std::optional<Lot> recordResultByNumber(const QUuid& saleID, const QString& lotNumber, LotStatus status,
                                            const std::optional<Decimal>& price);
    void renumberLots(const QUuid& saleID, long long start, long long step, const QString& prefix);
    // No target: into intake.
    void moveLots(const QList<QUuid>& lotIDs, const std::optional<QUuid>& targetSaleID);
    void relistLots(const QList<QUuid>& lotIDs, const QUuid& targetSaleID);
    void setUnsoldAction(const QString& undoName, const QList<QUuid>& lotIDs, UnsoldAction action);
    void chooseAndAddPhotos(const QUuid& lotID);
    void addPhotos(const QList<QUrl>& files, const QUuid& lotID);
    // Images dropped on a lot, their bytes read beforehand (empty when a file
    // could not be): each readable one its own "Add Photos" step, in order.
    // A lot gone meanwhile takes none, and no photo file is left for it.
    void addDroppedImages(const QUuid& lotID, const QList<QByteArray>& images);
    void removePhoto(const QUuid& lotID, const QUuid& photoID);
    void movePhoto(const QUuid& lotID, const QUuid& photoID, int offset);

private:
    AppModel& m_model;
};
