#pragma once

#include <QUuid>

class AppModel;
class ModelState;
struct ExportTemplate;

// The user's export templates, over the one model:
// `TemplateActions(model).saveTemplate(edited)`.
class TemplateActions
{
public:
    explicit TemplateActions(ModelState& model);

    void saveTemplate(const ExportTemplate& exportTemplate);
    void deleteTemplate(const QUuid& templateID);

private:
    AppModel& m_model;
};
