// The user's export templates.

#include "Quillmarsh/model/TemplateActions.h"

#include "Quillmarsh/model/AppModel.h"

TemplateActions::TemplateActions(ModelState& model) : m_model(AppModel::of(model)) {}

void TemplateActions::saveTemplate(const ExportTemplate& exportTemplate)
{
    // Templates of any other platform are ignored without a message.
    if (exportTemplate.platform != ExportTemplate::Platform::custom)
        return;
    // A known id is replaced in place, so the template keeps its position in the list; a new id
    // goes to the end. The return leaves just the lambda and is what stops a second copy being
    // appended.
    m_model.editWithoutUndo([&](Library& library) {
        for (qsizetype i = 0; i < library.templates.size(); ++i)
            if (library.templates[i].id == exportTemplate.id) {
                library.templates.replace(i, exportTemplate);
                return;
            }
        library.templates.append(exportTemplate);
    });
}

void TemplateActions::deleteTemplate(const QUuid& templateID)
{
    m_model.mutate(AppModel::tr("Delete Template"), [&](Library& library) {
        library.templates.removeIf([&](const ExportTemplate& t) { return t.id == templateID; });
    });
    // The choice is a preference, outside the undo step.
    if (m_model.settings().exportTemplate == templateID) {
        // Settings are copied, changed and set as a whole, so the choice doesn't keep pointing at
        // the deleted template.
        AppSettings settings = m_model.settings();
        settings.exportTemplate = ExportTemplate::liveAuctioneersID();
        m_model.setSettings(settings);
    }
}
