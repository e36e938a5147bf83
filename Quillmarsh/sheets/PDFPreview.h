#pragma once

#include <QByteArray>
#include <QPdfView>

#include <memory>

class QPdfDocument;
struct LoadedPDF;

// The document of the PDF sheet: its pages one under another, fitted to the
// width. New bytes equal to the ones shown change nothing, so the page and
// zoom the user has scrolled to stay; bytes that are not a PDF show nothing.
class PDFPreview : public QPdfView
{
    Q_OBJECT

public:
    explicit PDFPreview(QWidget* parent = nullptr);
    ~PDFPreview() override;

    void setData(const QByteArray& data);
    // The document on show; null when the bytes are not a PDF.
    QPdfDocument* shownDocument() const;

private:
    std::unique_ptr<LoadedPDF> m_loaded;
};
