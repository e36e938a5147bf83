// The actions on sales, lots and photos.

#include "Quillmarsh/model/SaleActions.h"

#include "Quillmarsh/model/AppModel.h"
#include "Quillmarsh/model/UiServices.h"

#include "QuillmarshKit/files/FileErrors.h"
#include "QuillmarshKit/files/FileSystem.h"
#include "QuillmarshKit/files/PhotoStore.h"
#include "QuillmarshKit/files/ResultsImport.h"
#include "QuillmarshKit/ledger/Money.h"

#include <QDateTime>

namespace {

// The price a result keeps: none for lots without a price, else to the cent.
std::optional<Decimal> resultPrice(LotStatus status, const std::optional<Decimal>& price)
{
    // A pending or withdrawn lot keeps no price even when the caller passes one, so setting a sold
    // lot back to pending also clears its hammer. For other statuses an unset price stays unset
    // rather than becoming zero.
    if (status == LotStatus::pending || status == LotStatus::withdrawn || !price)
        return std::nullopt;
    return Money::round(*price);
}

} // namespace

// Holds a reference to the model and nothing else, so an instance can be made for a single call;
// the model has to outlive it.
SaleActions::SaleActions(ModelState& model) : m_model(AppModel::of(model)) {}

void SaleActions::newSale()
{
    // The clock is read once, so the creation time and the date counted from it start from the
    // same instant.
    const Instant created = m_model.now();
    // Three weeks on in the user's calendar, at the same time of day.
    const QDateTime later = created.toDateTime().toLocalTime().addDays(21);

    Sale sale;
    sale.name = AppModel::tr("New Sale");
    // When the calendar sum gives no valid date, the sale is dated at its creation instead.
    sale.date = later.isValid() ? Instant::fromDateTime(later) : created;
    sale.premiumRate = m_model.library().defaultPremiumRate;
    sale.status = Sale::Status::cataloging;
    sale.created = created;
    // The id comes with the default-constructed Sale. The library takes a copy, so the local
    // sale.id still names the stored record in the calls below.
    m_model.mutate(AppModel::tr("New Sale"), [&](Library& library) { library.sales.append(sale); });

    // Navigation follows the mutation, because the new screen refers to a sale the library must
    // already hold. The lot selection is emptied so that lots picked elsewhere don't stay selected
    // beside the new sale.
    m_model.setScreen(Screen::sale(sale.id));
    m_model.setSaleTab(SaleTab::catalog);
    m_model.setSelectedLots({});
    m_model.setTypingTarget(sale.id);
}

void SaleActions::deleteSale(const QUuid& saleID)
{
    // An unknown sale, or a model without a UI to ask through, ends here: nothing is deleted
    // without a confirmation.
    const Sale* sale = m_model.library().sale(saleID);
    if (!sale || !m_model.ui())
        return;
    // Counted before the deletion, while the lots still belong to the sale. The number fills %n
    // and picks the plural form in the message.
    const int lots = int(m_model.library().lotsInSale(saleID, m_model.locale()).size());
    if (!m_model.ui()->confirm(
            AppModel::tr("Delete “%1”?").arg(sale->name),
            AppModel::tr("Its %n lots go back to Intake without lot numbers or results, and payments for it stay on "
                         "each consignor’s account. Edit › Undo brings the sale back.",
                         nullptr, lots),
            AppModel::tr("Delete Sale")))
        return;
    // Goes through mutate, not editWithoutUndo, because the dialog has just promised that Undo
    // brings the sale back.
    m_model.mutate(AppModel::tr("Delete Sale"), [&](Library& library) { library.deleteSale(saleID); });
    m_model.setScreen(Screen::overview());
}

std::optional<QUuid> SaleActions::defaultLotConsignor() const
{
    // Guesses from the screen being shown, not from the sale a new lot goes into. In a sale the
    // consignor of its last lot carries on, so with lots from A, A and B the next one defaults to
    // B. Other screens give none.
    switch (m_model.screen().kind) {
    case Screen::Kind::consignors: return m_model.selectedConsignor();
    case Screen::Kind::sale: {
        const QList<Lot> lots = m_model.library().lotsInSale(m_model.screen().saleID, m_model.locale());
        // last() needs a non-empty list, so a sale without lots answers none first.
        return lots.isEmpty() ? std::nullopt : lots.last().consignorID;
    }
    default: return std::nullopt;
    }
}

void SaleActions::newLot(const std::optional<QUuid>& saleID, const std::optional<QUuid>& consignorID)
{
    std::optional<QUuid> made;
    m_model.mutate(AppModel::tr("New Lot"), [&](Library& library) {
        // Worked out before library.newLot runs. Afterwards the new lot could itself be the last
        // one in the sale, and its own consignor would be taken as the default.
        const std::optional<QUuid> consignor = consignorID ? consignorID : defaultLotConsignor();
        made = library.newLot(saleID, consignor, m_model.now()).id;
    });
    // The id is carried out of the edit so that the new lot can be selected, replacing the old
    // selection, and made ready for typing once the mutation is done.
    if (made) {
        m_model.setSelectedLots({*made});
        m_model.setTypingTarget(*made);
    }
}

void SaleActions::insertLot(const QUuid& afterLotID)
{
    std::optional<Lot> made;
    m_model.mutate(AppModel::tr("Insert Lot"),
                   [&](Library& library) { made = library.insertLot(afterLotID, m_model.now()); });
    // The selection and the typing target stay as they were when no lot came back.
    if (made) {
        m_model.setSelectedLots({made->id});
        m_model.setTypingTarget(made->id);
    }
}

void SaleActions::deleteLots(const QSet<QUuid>& lotIDs)
{
    // An empty set never reaches mutate, so it can't ask for an undo step that does nothing.
    if (lotIDs.isEmpty())
        return;
    m_model.mutate(lotIDs.size() == 1 ? AppModel::tr("Delete Lot") : AppModel::tr("Delete Lots"),
                   [&](Library& library) { library.deleteLots(lotIDs); });
    // Takes away just the deleted ids: with A, B and C selected, deleting B leaves A and C
    // selected.
    m_model.setSelectedLots(m_model.selectedLots() - lotIDs);
}

void SaleActions::updateLot(const QUuid& lotID, const std::function<void(Lot&)>& edit)
{
    // Leaves no undo step, so an edit the user should be able to take back has to go through a
    // method that uses mutate. The current time is handed to the library with the edit.
    m_model.editWithoutUndo([&](Library& library) { library.updateLot(lotID, m_model.now(), edit); });
}

void SaleActions::updateSale(const QUuid& saleID, const std::function<void(Sale&)>& edit)
{
    m_model.editWithoutUndo([&](Library& library) { library.updateSale(saleID, edit); });
}

void SaleActions::recordLotResult(const QUuid& lotID, LotStatus status, const std::optional<Decimal>& price)
{
    // Status and hammer change in one edit and one undo step. The hammer is written each time, so
    // recording withdrawn with a price of 500 stores no price and also wipes an earlier one.
    m_model.mutate(AppModel::tr("Record Result"), [&](Library& library) {
        library.updateLot(lotID, m_model.now(), [&](Lot& lot) {
            lot.status = status;
            lot.hammer = resultPrice(status, price);
        });
    });
}

std::optional<Lot> SaleActions::recordResultByNumber(const QUuid& saleID, const QString& lotNumber, LotStatus status,
                                                     const std::optional<Decimal>& price)
{
    // Uses the same undo name as recordLotResult, but finds the lot by its number within the sale.
    // The recorded lot is handed back so the caller can show what the number led to.
    std::optional<Lot> recorded;
    m_model.mutate(AppModel::tr("Record Result"), [&](Library& library) {
        recorded =
            ResultsImport::recordResult(lotNumber, saleID, status, price, m_model.now(), library, m_model.locale());
    });
    return recorded;
}

void SaleActions::renumberLots(const QUuid& saleID, long long start, long long step, const QString& prefix)
{
    // The whole renumbering is a single undo step, however many lots it touches.
    m_model.mutate(AppModel::tr("Renumber Lots"), [&](Library& library) {
        library.renumber(saleID, std::nullopt, start, step, prefix, m_model.now(), m_model.locale());
    });
}

void SaleActions::moveLots(const QList<QUuid>& lotIDs, const std::optional<QUuid>& targetSaleID)
{
    m_model.mutate(AppModel::tr("Move Lots"),
                   [&](Library& library) { library.moveLots(lotIDs, targetSaleID, m_model.now()); });
    // A move into intake has no sale to name, so it ends without a toast.
    if (!targetSaleID)
        return;
    // Looked up after the mutation, so the pointer refers to the library as it now stands. The
    // count is the number of ids passed in; an unknown sale shows no toast.
    if (const Sale* sale = m_model.library().sale(targetSaleID))
        m_model.showToast(AppModel::tr("%n lots moved to %1", nullptr, int(lotIDs.size())).arg(sale->name));
}

void SaleActions::relistLots(const QList<QUuid>& lotIDs, const QUuid& targetSaleID)
{
    // Counts the lots the library agreed to relist, not the ids asked for: five ids with one
    // refused make the toast say 4. The loop sits inside one mutate, so a single undo takes them
    // all back.
    int relisted = 0;
    m_model.mutate(AppModel::tr("Relist Lots"), [&](Library& library) {
        for (const QUuid& id : lotIDs)
            if (library.relist(id, targetSaleID, m_model.now()))
                ++relisted;
    });
    if (const Sale* sale = m_model.library().sale(targetSaleID))
        m_model.showToast(AppModel::tr("%n lots relisted in %1", nullptr, relisted).arg(sale->name));
}

void SaleActions::setUnsoldAction(const QString& undoName, const QList<QUuid>& lotIDs, UnsoldAction action)
{
    // The caller names the undo step, since the same change can be offered under different
    // commands. All the lots change in one step.
    m_model.mutate(undoName, [&](Library& library) {
        for (const QUuid& id : lotIDs)
            library.updateLot(id, m_model.now(), [&](Lot& lot) { lot.unsoldAction = action; });
    });
}

void SaleActions::chooseAndAddPhotos(const QUuid& lotID)
{
    if (!m_model.ui())
        return;
    // A cancelled dialog gives an empty list, which addPhotos passes through without an edit or a
    // message.
    const QList<QUrl> files =
        m_model.ui()->chooseFiles({UiServices::ContentType::image}, true, AppModel::tr("Choose photos for this lot."));
    addPhotos(files, lotID);
}

void SaleActions::addPhotos(const QList<QUrl>& files, const QUuid& lotID)
{
    // Works in two stages: each file is read and imported into the photo store first, then the ids
    // that came out are added to the lot together. A file that fails is noted by name and the rest
    // go on.
    const PhotoStore store = m_model.photos();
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
            // Handlers are tried in order, so a storage failure has to be caught ahead of the
            // general handler, which blames the image.
            added << store.importImage(bytes, PhotoStore::maxPixel);
        } catch (const FileSystemError& error) {
            unsaved << file.fileName();
            // A later failure overwrites the reason, so the message lists each unsaved file but
            // gives the last reason.
            unsavedReason = error.reason();
        } catch (const std::exception&) {
            unreadable << file.fileName();
        }
    }
    // One undo step for the batch, and none when nothing was imported. Of three files with the
    // second unreadable, the first and third are appended in that order and the message names the
    // second.
    if (!added.isEmpty())
        m_model.mutate(AppModel::tr("Add Photos"), [&](Library& library) {
            library.updateLot(lotID, m_model.now(), [&](Lot& lot) { lot.photos << added; });
        });
    QStringList problems;
    if (!unreadable.isEmpty())
        problems << AppModel::tr("These files aren’t images Quillmarsh can read: %1")
                        .arg(unreadable.join(QStringLiteral(", ")));
    // A full disk is not the image's fault.
    if (!unsaved.isEmpty())
        problems << AppModel::tr("These photos couldn’t be saved: %1 (%2)")
                        .arg(unsaved.join(QStringLiteral(", ")), unsavedReason);
    // Both kinds of failure go out in one setProblem call, joined by a space.
    if (!problems.isEmpty())
        m_model.setProblem(problems.join(u' '));
}

void SaleActions::addDroppedImages(const QUuid& lotID, const QList<QByteArray>& images)
{
    const PhotoStore store = m_model.photos();
    // A flag is enough here: the images arrive as bytes without file names, so the message has
    // nothing to list.
    bool unreadable = false;
    // Optional rather than a plain string, so that a failure with an empty reason still counts as
    // one.
    std::optional<QString> unsavedReason;
    for (const QByteArray& bytes : images) {
        // The lot may have gone while the files were read.
        if (!m_model.library().lot(lotID))
            break;
        // The import comes before the edit because the lot stores the id it returns. A failed
        // import skips the edit and goes on to the next image.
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
        // Unlike addPhotos, the edit is inside the loop: after three dropped images one undo takes
        // back just the third.
        m_model.mutate(AppModel::tr("Add Photos"), [&](Library& library) {
            library.updateLot(lotID, m_model.now(), [&](Lot& lot) { lot.photos << added; });
        });
    }
    QStringList problems;
    if (unreadable)
        problems << AppModel::tr("That image couldn’t be read.");
    if (unsavedReason)
        problems << AppModel::tr("The photo couldn’t be saved: %1").arg(*unsavedReason);
    if (!problems.isEmpty())
        m_model.setProblem(problems.join(u' '));
}

void SaleActions::removePhoto(const QUuid& lotID, const QUuid& photoID)
{
    m_model.mutate(AppModel::tr("Remove Photo"), [&](Library& library) {
        // Takes out each occurrence of the id and does nothing to the list when it is absent. The
        // photo store is not touched here.
        library.updateLot(lotID, m_model.now(), [&](Lot& lot) { lot.photos.removeAll(photoID); });
    });
}

void SaleActions::movePhoto(const QUuid& lotID, const QUuid& photoID, int offset)
{
    m_model.mutate(AppModel::tr("Move Photo"), [&](Library& library) {
        library.updateLot(lotID, m_model.now(), [&](Lot& lot) {
            // The check for a missing photo also guards the clamp below: a found photo means at
            // least one entry, so the upper bound can't fall under zero.
            const qsizetype i = lot.photos.indexOf(photoID);
            if (i < 0)
                return;
            // A swap with the clamped position, not a move: +5 on the first of three swaps it with the last.
            const qsizetype j = std::clamp<qsizetype>(i + offset, 0, lot.photos.size() - 1);
            // With A, B, C, D, moving C by -1 swaps places 2 and 1 and gives A, C, B, D. Moving A
            // by -1 clamps back to 0, so nothing changes.
            if (j != i)
                lot.photos.swapItemsAt(i, j);
        });
    });
}
