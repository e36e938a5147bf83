// The actions on sales, lots and photos.

#include "Quillmarsh/model/AppModel.h"
#include "Quillmarsh/model/UiServices.h"

#include "QuillmarshKit/files/FileErrors.h"
#include "QuillmarshKit/files/FileSystem.h"
#include "QuillmarshKit/files/ResultsImport.h"
#include "QuillmarshKit/ledger/Money.h"

#include <QDateTime>

namespace {

// The price a result keeps: none for lots without a price, else to the cent.
std::optional<Decimal> resultPrice(LotStatus status, const std::optional<Decimal>& price)
{
    if (status == LotStatus::pending || status == LotStatus::withdrawn || !price)
        return std::nullopt;
    return Money::round(*price);
}

} // namespace

void AppModel::newSale()
{
    const Instant created = now();
    // Three weeks on in the user's calendar, at the same time of day.
    const QDateTime later = created.toDateTime().toLocalTime().addDays(21);

    Sale sale;
    sale.name = tr("New Sale");
    sale.date = later.isValid() ? Instant::fromDateTime(later) : created;
    sale.premiumRate = m_library.defaultPremiumRate;
    sale.status = Sale::Status::cataloging;
    sale.created = created;
    mutate(tr("New Sale"), [&](Library& library) { library.sales.append(sale); });

    setScreen(Screen::sale(sale.id));
    setSaleTab(SaleTab::catalog);
    setSelectedLots({});
    setTypingTarget(sale.id);
}

void AppModel::deleteSale(const QUuid& saleID)
{
    const Sale* sale = m_library.sale(saleID);
    if (!sale || !ui())
        return;
    const int lots = int(m_library.lotsInSale(saleID, locale()).size());
    if (!ui()->confirm(tr("Delete “%1”?").arg(sale->name),
                       tr("Its %n lots go back to Intake without lot numbers or results, and payments for it stay on "
                          "each consignor’s account. Edit › Undo brings the sale back.",
                          nullptr, lots),
                       tr("Delete Sale")))
        return;
    mutate(tr("Delete Sale"), [&](Library& library) { library.deleteSale(saleID); });
    setScreen(Screen::overview());
}

std::optional<QUuid> AppModel::defaultLotConsignor() const
{
    switch (m_screen.kind) {
    case Screen::Kind::consignors: return m_selectedConsignor;
    case Screen::Kind::sale: {
        const QList<Lot> lots = m_library.lotsInSale(m_screen.saleID, locale());
        return lots.isEmpty() ? std::nullopt : lots.last().consignorID;
    }
    default: return std::nullopt;
    }
}

void AppModel::newLot(const std::optional<QUuid>& saleID, const std::optional<QUuid>& consignorID)
{
    std::optional<QUuid> made;
    mutate(tr("New Lot"), [&](Library& library) {
        const std::optional<QUuid> consignor = consignorID ? consignorID : defaultLotConsignor();
        made = library.newLot(saleID, consignor, now()).id;
    });
    if (made) {
        setSelectedLots({*made});
        setTypingTarget(*made);
    }
}

void AppModel::insertLot(const QUuid& afterLotID)
{
    std::optional<Lot> made;
    mutate(tr("Insert Lot"), [&](Library& library) { made = library.insertLot(afterLotID, now()); });
    if (made) {
        setSelectedLots({made->id});
        setTypingTarget(made->id);
    }
}

void AppModel::deleteLots(const QSet<QUuid>& lotIDs)
{
    if (lotIDs.isEmpty())
        return;
    mutate(lotIDs.size() == 1 ? tr("Delete Lot") : tr("Delete Lots"),
           [&](Library& library) { library.deleteLots(lotIDs); });
    setSelectedLots(m_selectedLots - lotIDs);
}

void AppModel::updateLot(const QUuid& lotID, const std::function<void(Lot&)>& edit)
{
    editWithoutUndo([&](Library& library) { library.updateLot(lotID, now(), edit); });
}

void AppModel::updateSale(const QUuid& saleID, const std::function<void(Sale&)>& edit)
{
    editWithoutUndo([&](Library& library) { library.updateSale(saleID, edit); });
}

void AppModel::recordLotResult(const QUuid& lotID, LotStatus status, const std::optional<Decimal>& price)
{
    mutate(tr("Record Result"), [&](Library& library) {
        library.updateLot(lotID, now(), [&](Lot& lot) {
            lot.status = status;
            lot.hammer = resultPrice(status, price);
        });
    });
}

std::optional<Lot> AppModel::recordResultByNumber(const QUuid& saleID, const QString& lotNumber, LotStatus status,
                                                  const std::optional<Decimal>& price)
{
    std::optional<Lot> recorded;
    mutate(tr("Record Result"), [&](Library& library) {
        recorded = ResultsImport::recordResult(lotNumber, saleID, status, price, now(), library, locale());
    });
    return recorded;
}

void AppModel::renumberLots(const QUuid& saleID, long long start, long long step, const QString& prefix)
{
    mutate(tr("Renumber Lots"),
           [&](Library& library) { library.renumber(saleID, std::nullopt, start, step, prefix, now(), locale()); });
}

void AppModel::moveLots(const QList<QUuid>& lotIDs, const std::optional<QUuid>& targetSaleID)
{
    mutate(tr("Move Lots"), [&](Library& library) { library.moveLots(lotIDs, targetSaleID, now()); });
    if (!targetSaleID)
        return;
    if (const Sale* sale = m_library.sale(targetSaleID))
        showToast(tr("%n lots moved to %1", nullptr, int(lotIDs.size())).arg(sale->name));
}

void AppModel::relistLots(const QList<QUuid>& lotIDs, const QUuid& targetSaleID)
{
    int relisted = 0;
    mutate(tr("Relist Lots"), [&](Library& library) {
        for (const QUuid& id : lotIDs)
            if (library.relist(id, targetSaleID, now()))
                ++relisted;
    });
    if (const Sale* sale = m_library.sale(targetSaleID))
        showToast(tr("%n lots relisted in %1", nullptr, relisted).arg(sale->name));
}

void AppModel::setUnsoldAction(const QString& undoName, const QList<QUuid>& lotIDs, UnsoldAction action)
{
    mutate(undoName, [&](Library& library) {
        for (const QUuid& id : lotIDs)
            library.updateLot(id, now(), [&](Lot& lot) { lot.unsoldAction = action; });
    });
}

void AppModel::chooseAndAddPhotos(const QUuid& lotID)
{
    if (!ui())
        return;
    const QList<QUrl> files =
        ui()->chooseFiles({UiServices::ContentType::image}, true, tr("Choose photos for this lot."));
    addPhotos(files, lotID);
}

void AppModel::addPhotos(const QList<QUrl>& files, const QUuid& lotID)
{
    const PhotoStore store = photos();
    QList<QUuid> added;
    QStringList unreadable;
    QStringList unsaved; // read, but the photo folder could not take them
    QString unsavedReason;
    for (const QUrl& file : files) {
        QByteArray bytes;
        try {
            bytes = FileSystem::platform().readAll(file.toLocalFile());
        } catch (const FileSystemError&) {
            unreadable << file.fileName();
            continue;
        }
        try {
            added << store.importImage(bytes, PhotoStore::maxPixel);
        } catch (const FileSystemError& error) {
            unsaved << file.fileName();
            unsavedReason = error.reason();
        } catch (const std::exception&) {
            unreadable << file.fileName();
        }
    }
    if (!added.isEmpty())
        mutate(tr("Add Photos"), [&](Library& library) {
            library.updateLot(lotID, now(), [&](Lot& lot) { lot.photos << added; });
        });
    QStringList problems;
    if (!unreadable.isEmpty())
        problems << tr("These files aren’t images Quillmarsh can read: %1").arg(unreadable.join(QStringLiteral(", ")));
    // A full disk is not the image's fault.
    if (!unsaved.isEmpty())
        problems << tr("These photos couldn’t be saved: %1 (%2)").arg(unsaved.join(QStringLiteral(", ")), unsavedReason);
    if (!problems.isEmpty())
        setProblem(problems.join(u' '));
}

void AppModel::addDroppedImages(const QUuid& lotID, const QList<QByteArray>& images)
{
    const PhotoStore store = photos();
    bool unreadable = false;
    std::optional<QString> unsavedReason;
    for (const QByteArray& bytes : images) {
        // The lot may have gone while the files were read.
        if (!m_library.lot(lotID))
            break;
        QUuid added;
        try {
            added = store.importImage(bytes, PhotoStore::maxPixel);
        } catch (const FileSystemError& error) {
            // A full disk is not the image's fault.
            unsavedReason = error.reason();
            continue;
        } catch (const std::exception&) {
            unreadable = true;
            continue;
        }
        mutate(tr("Add Photos"), [&](Library& library) {
            library.updateLot(lotID, now(), [&](Lot& lot) { lot.photos << added; });
        });
    }
    QStringList problems;
    if (unreadable)
        problems << tr("That image couldn’t be read.");
    if (unsavedReason)
        problems << tr("The photo couldn’t be saved: %1").arg(*unsavedReason);
    if (!problems.isEmpty())
        setProblem(problems.join(u' '));
}

void AppModel::removePhoto(const QUuid& lotID, const QUuid& photoID)
{
    mutate(tr("Remove Photo"), [&](Library& library) {
        library.updateLot(lotID, now(), [&](Lot& lot) { lot.photos.removeAll(photoID); });
    });
}

void AppModel::movePhoto(const QUuid& lotID, const QUuid& photoID, int offset)
{
    mutate(tr("Move Photo"), [&](Library& library) {
        library.updateLot(lotID, now(), [&](Lot& lot) {
            const qsizetype i = lot.photos.indexOf(photoID);
            if (i < 0)
                return;
            // A swap with the clamped position, not a move: +5 on the first of three swaps it with the last.
            const qsizetype j = std::clamp<qsizetype>(i + offset, 0, lot.photos.size() - 1);
            if (j != i)
                lot.photos.swapItemsAt(i, j);
        });
    });
}
