#pragma once

#include "Quillmarsh/model/AppState.h"

#include <QDialog>

class ModelState;
class PDFPreview;
class QPushButton;
class StyledText;

// One generated document (a statement or a receipt) with its title, to be
// printed, saved as a file or closed. It never changes the library.
class PDFSheet : public QDialog
{
    Q_OBJECT

public:
    PDFSheet(PDFItem item, ModelState& model, QWidget* parent = nullptr);

    const PDFItem& item() const { return m_item; }
    PDFPreview* preview() const { return m_preview; }
    StyledText* titleText() const { return m_title; }
    QPushButton* printButton() const { return m_print; }
    QPushButton* saveButton() const { return m_save; }
    QPushButton* doneButton() const { return m_done; }

private:
    PDFItem m_item;
    ModelState& m_model;
    StyledText* m_title;
    QPushButton* m_print;
    QPushButton* m_save;
    QPushButton* m_done;
    PDFPreview* m_preview;
};
