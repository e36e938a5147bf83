/*
 * Holds the state the views share and tells them when it changes. A setter typically compares the
 * new value with the stored one, stores it and then emits, so a slot reading the model back finds
 * the new value. Library changes go through a computed LibraryChange, so views can redraw just
 * what it touched. Moving to another screen or selection also drops the pending typing target,
 * which ties the order of those calls together.
 */
#include "Quillmarsh/model/ModelState.h"

#include "Quillmarsh/model/ThumbnailCache.h"

#include "QuillmarshKit/documents/PDFFormat.h"
#include "QuillmarshKit/files/PhotoStore.h"

#include <QImage>
#include <QUrl>

namespace {

// Two texts that differ only in Unicode normalization are the same text.
bool sameText(const QString& a, const QString& b)
{
    // An é typed as one code point equals an e followed by a combining accent. The plain
    // comparison comes first and spares normalizing texts that are identical.
    return a == b || a.normalized(QString::NormalizationForm_C) == b.normalized(QString::NormalizationForm_C);
}

// An absent text equals another absent one but not an empty one, so going from none to "" counts
// as a change.
bool sameText(const std::optional<QString>& a, const std::optional<QString>& b)
{
    if (!a || !b)
        return !a && !b;
    return sameText(*a, *b);
}

} // namespace

ModelState::ModelState(AppEnvironment environment, QObject* parent)
    : QObject(parent), m_environment(std::move(environment)), m_thumbnails(std::make_unique<ThumbnailCache>())
{
    Q_ASSERT(m_environment.settings);
    // The settings store is dereferenced here and again on each changed setting, so it must be set
    // and outlive the model.
    m_settings = AppSettings::load(*m_environment.settings);
}

// Defined here, where ThumbnailCache is a complete type, as the unique_ptr needs it to delete the
// cache.
ModelState::~ModelState() = default;

// MARK: observed fields

void ModelState::setLibrary(const Library& library, bool replaced)
{
    // The difference must be taken before m_library is overwritten. An equal library sends
    // nothing, even when `replaced` is true.
    LibraryChange change = LibraryChange::between(m_library, library);
    if (change.isEmpty())
        return;
    change.replaced = replaced;
    m_library = library;
    announce(change);
}

// The library must already hold the new state, since directly connected slots read it during these
// signals.
void ModelState::announce(const LibraryChange& change)
{
    emit recordsChanged(change);
    emit libraryChanged();
}

void ModelState::setScreen(const Screen& screen)
{
    if (m_screen == screen)
        return;
    m_screen = screen;
    // Gone elsewhere: a record no form took is named some other way.
    m_typingTarget.reset();
    emit screenChanged();
}

void ModelState::setSaleTab(SaleTab tab)
{
    if (m_saleTab == tab)
        return;
    m_saleTab = tab;
    emit saleTabChanged();
}

void ModelState::setConsignorTab(ConsignorTab tab)
{
    if (m_consignorTab == tab)
        return;
    m_consignorTab = tab;
    emit consignorTabChanged();
}

void ModelState::setSelectedConsignor(const std::optional<QUuid>& id)
{
    if (m_selectedConsignor == id)
        return;
    m_selectedConsignor = id;
    // Cleared before the signal, so a form reacting to the new selection can't take a target meant
    // for the earlier one.
    m_typingTarget.reset();
    emit selectedConsignorChanged();
}

void ModelState::setSelectedLots(const QSet<QUuid>& ids)
{
    if (m_selectedLots == ids)
        return;
    m_selectedLots = ids;
    m_typingTarget.reset();
    emit selectedLotsChanged();
}

// Call this after setting the screen and selection: those setters clear the target when their
// value changes.
void ModelState::setTypingTarget(const QUuid& recordID)
{
    // Announced each time: a second New Lot names a record of its own.
    m_typingTarget = recordID;
    emit typingTargetChanged();
}

bool ModelState::takeTypingTarget(const QUuid& recordID)
{
    // A form asking for another record gets false and leaves the target for the right form. With
    // no target set the comparison also differs, so the answer is false.
    if (m_typingTarget != recordID)
        return false;
    m_typingTarget.reset();
    return true;
}

void ModelState::setConsignorSearch(const QString& text)
{
    const bool changed = !sameText(m_consignorSearch, text);
    // Stored even when just the normalization differs, so the getter returns the exact text last
    // set although no signal is sent.
    m_consignorSearch = text;
    if (changed)
        emit consignorSearchChanged();
}

void ModelState::setLotSearch(const QString& text)
{
    const bool changed = !sameText(m_lotSearch, text);
    m_lotSearch = text;
    if (changed)
        emit lotSearchChanged();
}

void ModelState::setSheet(const std::optional<Sheet>& sheet)
{
    m_sheet = sheet;
    emit sheetChanged();
}

void ModelState::setProblem(const std::optional<QString>& text)
{
    const bool changed = !sameText(m_problem, text);
    m_problem = text;
    if (changed)
        emit problemChanged();
}

void ModelState::setToast(const std::optional<QString>& text)
{
    const bool changed = !sameText(m_toast, text);
    m_toast = text;
    if (changed)
        emit toastChanged();
}

void ModelState::setReadOnly(const QString& reason)
{
    // A later call still replaces the reason, but readOnlyChanged is sent just for the first.
    m_readOnlyReason = reason;
    if (m_readOnly)
        return;
    m_readOnly = true;
    emit readOnlyChanged();
}

void ModelState::setSettings(const AppSettings& settings)
{
    if (m_settings == settings)
        return;
    m_settings = settings;
    // Saved before the signal, so a slot that reads the store finds the new settings.
    AppSettings::save(*m_environment.settings, m_settings);
    emit settingsChanged();
}

ThumbnailCache& ModelState::thumbnails() { return *m_thumbnails; }

QString ModelState::currency(const Library& library)
{
    const QString& code = library.house.currencyCode;
    return code.isEmpty() ? QStringLiteral("USD") : code;
}

PhotoStore ModelState::photos() const { return PhotoStore(QUrl::fromLocalFile(m_photosFolder)); }

QImage ModelState::thumbnail(const QUuid& photoID)
{
    const PhotoStore store = photos();
    // The cache gets the loader as a callback that captures `store` by reference, so it must run
    // within this call.
    return m_thumbnails
        ->imageFor(photoID, [&](const QUuid& id, int maxPixels) { return store.thumbnail(id, maxPixels); })
        .value_or(QImage());
}

// An environment with a clock decides the time, which lets a caller fix it; otherwise the system
// time is used.
Instant ModelState::now() const { return m_environment.clock ? m_environment.clock() : Instant::now(); }

PDFFormat ModelState::documentFormat() const { return PDFFormat::standard(currency(), m_environment.locale); }
