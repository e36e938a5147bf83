#pragma once

#include <QUuid>

class AppModel;
struct ExportTemplate;

// The user's export templates, over the one model:
// `TemplateActions(model).saveTemplate(edited)`.
class TemplateActions
{
public:
    explicit TemplateActions(AppModel& model) : m_model(model) {}

    void saveTemplate(const ExportTemplate& exportTemplate);
    void deleteTemplate(const QUuid& templateID);

private:
    AppModel& m_model;
};
