#pragma once

#include "Quillmarsh/model/AppEnvironment.h"
#include "Quillmarsh/model/AppSettings.h"
#include "Quillmarsh/model/AppState.h"
#include "Quillmarsh/model/LibraryChange.h"

#include "QuillmarshKit/ledger/Library.h"

#include <QLocale>
#include <QObject>
#include <QSet>
#include <QString>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>

class QImage;

class PhotoStore;
class ThumbnailCache;
class UiServices;
class WindowOpener;
struct PDFFormat;

// What the views see of the one application model: the library and the
// interface state that several views share. Every observed field has its
// own change signal, sent only when a write changes the value (a named
// change and `sheet` always send). A library that differs also sends what
// the change touched.
//
// Views hold this, not AppModel, so that how the model saves, loads and
// keeps its undo steps can change without rebuilding them. AppModel is the
// only kind there is: the constructor is its alone.
class ModelState : public QObject
{
    Q_OBJECT

public:
    ~ModelState() override;

    // Observed fields.
    const Library& library() const { return m_library; }
    Screen screen() const { return m_screen; }
    SaleTab saleTab() const { return m_saleTab; }
    ConsignorTab consignorTab() const { return m_consignorTab; }
    std::optional<QUuid> selectedConsignor() const { return m_selectedConsignor; }
    const QSet<QUuid>& selectedLots() const { return m_selectedLots; }
    QString consignorSearch() const { return m_consignorSearch; }
    QString lotSearch() const { return m_lotSearch; }
    const std::optional<Sheet>& sheet() const { return m_sheet; }
    std::optional<QString> problem() const { return m_problem; }
    std::optional<QString> toast() const { return m_toast; }
    bool readOnly() const { return m_readOnly; }
    // Why the library is read-only, in the start-up alert's words; empty
    // while it is not. Set before readOnlyChanged is sent.
    QString readOnlyReason() const { return m_readOnlyReason; }
    const AppSettings& settings() const { return m_settings; }
    // The record New Lot, Insert Lot After, New Consignor or New Sale has
    // just made: the form that shows it puts the keyboard focus in its first
    // field, so what the user types next names it.
    std::optional<QUuid> typingTarget() const { return m_typingTarget; }
    // True once, for the form of `recordID`, which then takes the focus.
    bool takeTypingTarget(const QUuid& recordID);

    void setScreen(const Screen& screen);
    void setSaleTab(SaleTab tab);
    void setConsignorTab(ConsignorTab tab);
    void setSelectedConsignor(const std::optional<QUuid>& id);
    void setSelectedLots(const QSet<QUuid>& ids);
    void setConsignorSearch(const QString& text);
    void setLotSearch(const QString& text);
    void setSheet(const std::optional<Sheet>& sheet);
    void setProblem(const std::optional<QString>& text);
    // Writes the preferences store only when the record changed.
    void setSettings(const AppSettings& settings);

    // Unobserved.
    ThumbnailCache& thumbnails();
    // A photo's thumbnail, decoded once at the cache's size and kept there;
    // a null image when the photo has no readable file.
    QImage thumbnail(const QUuid& photoID);
    QString photosFolder() const { return m_photosFolder; }
    UiServices* ui() const { return m_environment.ui; }
    // Opens windows by id for the views; may be null.
    WindowOpener* windows() const { return m_environment.windows; }
    const QLocale& locale() const { return m_environment.locale; }
    // The folder the lots' photo files go into.
    PhotoStore photos() const;
    Instant now() const;

    // The house's currency code, "USD" when it has none.
    QString currency() const { return currency(m_library); }
    static QString currency(const Library& library);
    // Money and date texts for documents, in the current currency and locale.
    PDFFormat documentFormat() const;

    // A named change: applied in place, then saved and made undoable under
    // `name` when it changed the library.
    virtual void mutate(const QString& name, const std::function<void(Library&)>& change) = 0;
    // A change without an undo step (typing in a form): applied in place,
    // then announced and saved when it changed anything. Returns whether it did.
    virtual bool editWithoutUndo(const std::function<void(Library&)>& change) = 0;
    // Shows a confirmation that clears itself after 2.6 seconds.
    virtual void showToast(const QString& text) = 0;

signals:
    void libraryChanged();
    // Whenever the library differs, just before libraryChanged: what the
    // change touched, for views that redraw only that.
    void recordsChanged(const LibraryChange& change);
    void screenChanged();
    void saleTabChanged();
    void consignorTabChanged();
    void selectedConsignorChanged();
    void selectedLotsChanged();
    void consignorSearchChanged();
    void lotSearchChanged();
    void sheetChanged();
    void problemChanged();
    void toastChanged();
    void readOnlyChanged();
    void settingsChanged();
    void typingTargetChanged();

protected:
    // For AppModel and the actions it lets in.
    void setLibrary(const Library& library, bool replaced = false);
    void announce(const LibraryChange& change);
    void setToast(const std::optional<QString>& text);
    void setReadOnly(const QString& reason);
    void setTypingTarget(const QUuid& recordID);

private:
    friend class AppModel;
    // Reads the settings from the environment's preferences store.
    ModelState(AppEnvironment environment, QObject* parent);

    AppEnvironment m_environment;

    Library m_library;
    Screen m_screen;
    SaleTab m_saleTab = SaleTab::catalog;
    ConsignorTab m_consignorTab = ConsignorTab::details;
    std::optional<QUuid> m_selectedConsignor;
    QSet<QUuid> m_selectedLots;
    QString m_consignorSearch;
    QString m_lotSearch;
    std::optional<Sheet> m_sheet;
    std::optional<QString> m_problem;
    std::optional<QString> m_toast;
    bool m_readOnly = false;
    QString m_readOnlyReason;
    AppSettings m_settings;
    std::optional<QUuid> m_typingTarget;

    std::unique_ptr<ThumbnailCache> m_thumbnails;
    QString m_photosFolder;
};
