#pragma once

#include "testsupport/widgets/Items.h"
#include "testsupport/widgets/ScreenTestSupport.h"

#include "Quillmarsh/lots/LotEditor.h"
#include "Quillmarsh/shell/InlineWarning.h"
#include "testsupport/widgets/Typing.h"

#include <QComboBox>
#include <QVBoxLayout>

// A model with one sale and one lot in it, and that lot's editor in a
// shown, active window as wide as the inspector.
struct EditorRig : AppRig
{
    AppModel& model = make();
    Sale sale = books().sale(QStringLiteral("Spring Sale"), at(2026, 5, 2));
    Lot lot;
    QWidget window;
    LotEditor* editor = nullptr;

    explicit EditorRig(const std::function<void(Lot&)>& edit = {})
        : lot(books().lot(sale.id, QStringLiteral("12"), LotStatus::pending, std::nullopt, std::nullopt, edit))
    {
    }

    // Opens the editor (for `lotID`, the rig's lot when none).
    bool open(const std::optional<QUuid>& lotID = std::nullopt)
    {
        editor = new LotEditor(model, lotID.value_or(lot.id));
        auto* layout = new QVBoxLayout(&window);
        layout->setContentsMargins(0, 0, 0, 0);
        layout->addWidget(editor);
        window.setLocale(model.locale());
        window.resize(400, 1400);
        window.show();
        window.activateWindow();
        settle();
        return QTest::qWaitForWindowActive(&window);
    }

    // The editor refreshes once per turn of the event loop.
    static void settle() { settleEvents(); }

    const Lot* stored() const { return model.library().lot(lot.id); }

    template <typename Input>
    Input* input(const QString& name) const
    {
        for (Input* candidate : editor->findChildren<Input*>())
            if (candidate->accessibleName() == name)
                return candidate;
        return nullptr;
    }

    bool shows(QWidget* widget) const { return widget && widget->isVisibleTo(&window); }

    InlineWarning* warning(const QString& text) const
    {
        for (InlineWarning* candidate : editor->findChildren<InlineWarning*>())
            if (candidate->text() == text)
                return candidate;
        return nullptr;
    }
    bool warns(const QString& text) const { return shows(warning(text)); }
};

// Types over the whole text, then lets the editor follow.
template <typename Field>
void typeOver(Field* field, const QString& text)
{
    retype(field, text);
    EditorRig::settle();
}
