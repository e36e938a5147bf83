#include "Quillmarsh/shell/Fields.h"

#include "Quillmarsh/shell/Style.h"
#include "QuillmarshKit/ledger/Money.h"

#include <QFocusEvent>
#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>

#include "QuillmarshKit/ledger/Icu.h"
#include "QuillmarshKit/ledger/Text.h"

#include <unicode/numberformatter.h>

namespace {

QStringView trimmedSpacesAndTabs(QStringView text) { return Text::trimSpacesAndTabs(text); }

} // namespace

// MoneyField

MoneyField::MoneyField(const QString& title, const QString& prompt, QWidget* parent)
    : QLineEdit(parent)
{
    setAccessibleName(title);
    setPlaceholderText(prompt);
    setAlignment(Qt::AlignRight | Qt::AlignVCenter);
    // Only the user's edits write the amount: showing a rounded amount must not store it.
    connect(this, &QLineEdit::textEdited, this, &MoneyField::edited);
}

void MoneyField::setValue(const std::optional<Decimal>& value)
{
    if (value == m_value)
        return;
    m_value = value;
    if (!hasFocus())
        showAmount();
}

QString MoneyField::amountText(const std::optional<Decimal>& amount, const QLocale& locale)
{
    if (!amount)
        return {};
    struct Cached {
        QString locale;
        std::optional<icu::number::LocalizedNumberFormatter> formatter;
    };
    thread_local Cached cache;
    if (!cache.formatter || cache.locale != locale.name()) {
        cache.formatter = icu::number::NumberFormatter::withLocale(Icu::locale(locale))
                              .precision(icu::number::Precision::minMaxFraction(0, 2))
                              .roundingMode(UNUM_ROUND_HALFUP);
        cache.locale = locale.name();
    }
    UErrorCode status = U_ZERO_ERROR;
    const std::string digits = amount->toPlain();
    const icu::UnicodeString text = cache.formatter->formatDecimal(icu::StringPiece(digits), status).toString(status);
    if (U_FAILURE(status))
        return Money::plain(*amount);
    return Icu::toQString(text);
}

bool MoneyField::isInvalid(QStringView text)
{
    const QStringView trimmed = trimmedSpacesAndTabs(text);
    if (trimmed.isEmpty())
        return false;
    const std::optional<Decimal> amount = Money::parse(trimmed);
    return !amount || amount->isNegative();
}

void MoneyField::edited(const QString& text)
{
    const QStringView trimmed = trimmedSpacesAndTabs(text);
    if (trimmed.isEmpty()) {
        if (m_value) {
            m_value.reset();
            emit valueEdited(m_value);
        }
    } else if (const std::optional<Decimal> amount = Money::parse(trimmed);
               amount && !amount->isNegative() && amount != m_value) {
        m_value = amount;
        emit valueEdited(m_value);
    }
    markInvalid();
}

void MoneyField::showAmount()
{
    setText(amountText(m_value));
    markInvalid();
}

void MoneyField::markInvalid()
{
    const bool invalid = isInvalid();
    if (invalid == !toolTip().isEmpty())
        return;
    if (invalid) {
        QPalette red = palette();
        red.setColor(QPalette::Text, Palette::red());
        setPalette(red);
        setToolTip(tr("This isn’t a number, so it wasn’t saved."));
    } else {
        setPalette(QPalette());
        setToolTip(QString());
    }
}

void MoneyField::focusOutEvent(QFocusEvent* event)
{
    QLineEdit::focusOutEvent(event);
    // A context menu opening is not the user leaving the field.
    if (event->reason() != Qt::PopupFocusReason)
        showAmount();
}

void MoneyField::showEvent(QShowEvent* event)
{
    QLineEdit::showEvent(event);
    if (!event->spontaneous() && !hasFocus())
        showAmount();
}

// ZeroAsEmptyRow

namespace {
std::optional<Decimal> zeroAsEmpty(const Decimal& value)
{
    return value.isZero() ? std::nullopt : std::optional<Decimal>(value);
}
} // namespace

ZeroAsEmptyRow::ZeroAsEmptyRow(const QString& title, int fieldWidth, StyledText* unit, QWidget* parent)
    : QWidget(parent)
    , m_field(new MoneyField(title, tr("0")))
    , m_unit(unit)
{
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(0, 0, 0, 0);
    row->setSpacing(4);
    m_field->setMaximumWidth(fieldWidth);
    row->addWidget(m_field, 0, Qt::AlignVCenter);
    row->addWidget(unit, 0, Qt::AlignVCenter);
    row->addStretch();
    setFocusProxy(m_field);
    connect(m_field, &MoneyField::valueEdited, this, [this](const std::optional<Decimal>& typed) {
        const Decimal stored = typed.value_or(Decimal());
        // The field reads the stored amount back through the binding, so a
        // typed 0 becomes no amount and shows the placeholder once left.
        m_field->setValue(zeroAsEmpty(stored));
        if (stored == m_value)
            return;
        m_value = stored;
        emit valueEdited(m_value);
    });
}

void ZeroAsEmptyRow::setValue(const Decimal& value)
{
    m_value = value;
    m_field->setValue(zeroAsEmpty(value));
}

PercentField::PercentField(const QString& title, QWidget* parent)
    : ZeroAsEmptyRow(title, 90, new StyledText(tr("%"), Style::font(Style::TextStyle::body), Tone::secondary()), parent)
{
}

AmountRow::AmountRow(const QString& title, const QString& currency, QWidget* parent)
    : ZeroAsEmptyRow(title, 110, new StyledText(currency, Style::font(Style::TextStyle::caption), Tone::secondary()),
                     parent)
{
}

void AmountRow::setCurrency(const QString& currency) { unit()->setText(currency); }

// LotThumb

LotThumb::LotThumb(Thumbnails thumbnails, const std::optional<QUuid>& photo, int size, QWidget* parent)
    : QWidget(parent)
    , m_thumbnails(std::move(thumbnails))
    , m_photo(photo)
{
    setFixedSize(size, size);
}

void LotThumb::setPhoto(const std::optional<QUuid>& photo)
{
    if (photo == m_photo)
        return;
    m_photo = photo;
    update();
}

void LotThumb::paintEvent(QPaintEvent*)
{
    QPainter painter(this);
    painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
    QPainterPath clip;
    clip.addRoundedRect(QRectF(rect()), 5, 5);
    painter.setClipPath(clip);

    const QImage image = m_photo && m_thumbnails ? m_thumbnails(*m_photo) : QImage();
    if (!image.isNull()) {
        // Scaled to fill: the shorter side fits, the longer one is cropped.
        const QSizeF scaled = QSizeF(image.size()).scaled(QSizeF(size()), Qt::KeepAspectRatioByExpanding);
        const QRectF target(QPointF((width() - scaled.width()) / 2, (height() - scaled.height()) / 2), scaled);
        painter.drawImage(target, image);
        return;
    }
    painter.fillRect(rect(), Style::withAlpha(Style::secondary(palette()), 0.08));
    const int symbol = qBound(10, width() / 3, Style::pixelSize(font()) * 2);
    const QPixmap placeholder = Symbols::pixmap(QStringLiteral("photo"), symbol, Style::tertiary(palette()),
                                                devicePixelRatioF());
    painter.drawPixmap(QPoint((width() - symbol) / 2, (height() - symbol) / 2), placeholder);
}

namespace Fields {

void fillHeight(QWidget* view, int minimumHeight)
{
    view->setMinimumHeight(minimumHeight);
    QSizePolicy policy = view->sizePolicy();
    policy.setVerticalPolicy(QSizePolicy::Expanding);
    view->setSizePolicy(policy);
}

} // namespace Fields
