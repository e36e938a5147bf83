#pragma once

#include "Quillmarsh/model/AppSettings.h"
#include "Quillmarsh/model/AppState.h"
#include "Quillmarsh/model/LibraryChange.h"
#include "Quillmarsh/model/ModelTimer.h"

#include "QuillmarshKit/ledger/Library.h"

#include <QLocale>
#include <QObject>
#include <QPointer>
#include <QSet>
#include <QString>
#include <QUuid>

#include <functional>
#include <memory>
#include <optional>

class QImage;
class QSettings;
class QUndoStack;

class LibraryFile;
class PhotoStore;
class ThumbnailCache;
class UiServices;
class WindowOpener;
struct PDFFormat;

// Where the model finds the user's folders and the platform's services.
struct AppEnvironment
{
    std::optional<QString> dataRoot; // the per-user data folder; none: no library file
    QString tempRoot;                // a per-user temporary folder, for photos without a library file
    QSettings* settings = nullptr;   // the preferences store; required
    TimerFactory timers;             // empty: real timers
    UiServices* ui = nullptr;
    WindowOpener* windows = nullptr; // for the views; none: no window opens
    QLocale locale;
    std::function<Instant()> clock; // empty: the system clock

    // The platform's folders: GenericDataLocation (created when missing;
    // none when it cannot be had) and XDG_RUNTIME_DIR or the temporary folder.
    static AppEnvironment standard(QSettings* settings, UiServices* ui);

    // "Quillmarsh" in the data folder: where the library file lies.
    std::optional<QString> libraryFolder() const;
};

// The one application model: the library and the interface state that
// several views share. Every observed field has its own change signal, sent
// only when a write changes the value (a named change and `sheet` always
// send). A library that differs also sends what the change touched.
class AppModel : public QObject
{
    Q_OBJECT

public:
    explicit AppModel(AppEnvironment environment, QObject* parent = nullptr);
    ~AppModel() override;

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
    QUndoStack* undoStack() const;
    void setUndoStack(QUndoStack* stack);
    ThumbnailCache& thumbnails();
    // A photo's thumbnail, decoded once at the cache's size and kept there;
    // a null image when the photo has no readable file.
    QImage thumbnail(const QUuid& photoID);
    // Null without a library file.
    const LibraryFile* file() const { return m_file.get(); }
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
    void mutate(const QString& name, const std::function<void(Library&)>& change);
    // A named change that replaces the whole library (a restore): views
    // start afresh.
    void replaceLibrary(const QString& name, const Library& library);
    // A change without an undo step (typing in a form): applied in place,
    // then announced and saved when it changed anything. Returns whether it did.
    bool editWithoutUndo(const std::function<void(Library&)>& change);

    // Starts or restarts the 0.6-second save timer.
    void scheduleSave();
    // Writes the library now, unless read-only or without a library file.
    void saveNow();
    // saveNow at quit: a failure's message is returned, not set as the
    // problem, since the window that would show it is going.
    std::optional<QString> saveAtQuit();
    // Shows a confirmation that clears itself after 2.6 seconds.
    void showToast(const QString& text);

    // Reads the library file once at start-up.
    void loadLibrary();

    // Run by an undo or redo step; `replaced` when its change replaced the
    // whole library.
    void applyUndoStep(const Library& library, bool replaced = false);
    void pruneSelection();

    static constexpr std::chrono::milliseconds saveDelay{600};
    static constexpr std::chrono::milliseconds toastDuration{2600};
    static constexpr int dailyCopiesKept = 14;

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

private:
    // The actions over the model, each subsystem's in a header of its own.
    friend class SaleActions;
    friend class ConsignorActions;
    friend class BackupActions;

    void setLibrary(const Library& library, bool replaced = false);
    void namedChange(const QString& name, const std::function<void(Library&)>& change, bool replaced);
    // Applies `change` in place and announces what it changed from `before`
    // (the library as it was), if anything.
    LibraryChange apply(const Library& before, const std::function<void(Library&)>& change, bool replaced);
    void announce(const LibraryChange& change);
    void setToast(const std::optional<QString>& text);
    void setReadOnly(const QString& reason);
    void setTypingTarget(const QUuid& recordID);
    // Writes the library as saveNow does; the failure's description, if any.
    std::optional<QString> writeLibrary();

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

    QPointer<QUndoStack> m_undoStack;
    std::unique_ptr<ModelTimer> m_saveTimer;
    std::unique_ptr<ModelTimer> m_toastTimer;
    std::unique_ptr<ThumbnailCache> m_thumbnails;
    std::unique_ptr<LibraryFile> m_file;
    QString m_photosFolder;
};
