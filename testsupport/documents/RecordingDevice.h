/*
 * Records painting instead of rendering it: a painter on the device drives its engine, which
 * remembers the latest pen, brush and transform and stores a copy of them with each text, line or
 * rectangle. The helpers at the end run a drawing function or a document page through a fresh
 * device and return the recorded lists. Lines and fills are stored already mapped to the page,
 * while texts keep their own position beside the transform.
 */
#pragma once

#include "QuillmarshKit/documents/PDFDoc.h"

#include <QColor>
#include <QFont>
#include <QLineF>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QRectF>
#include <QTransform>

#include <memory>
#include <vector>

// A 72-dpi page that keeps what was drawn on it, in page coordinates, so
// tests can check where texts, lines and fills land.
class RecordingEngine : public QPaintEngine
{
public:
    struct Text
    {
        QString text;
        QPointF baseline; // where the line starts, in the painter's own frame
        // To place a text on the page, map its baseline through this. After a translation by 100
        // down, a text drawn at y 20 keeps y 20 here, while a line drawn at y 20 is recorded at
        // 120.
        QTransform transform;
        double width = 0;
        double ascent = 0;
        double size = 0;
        bool bold = false;
        QColor colour;

        // Measured in the same untransformed frame as the baseline: a baseline at 100 with an
        // ascent of 12 gives 88.
        double top() const { return baseline.y() - ascent; }
        double left() const { return baseline.x(); }
        double right() const { return baseline.x() + width; }
    };
    struct Line
    {
        QLineF line;
        double width = 0;
        QColor colour;
    };
    struct Fill
    {
        QRectF rect;
        QColor colour;
    };

    std::vector<Text> texts;
    std::vector<Line> lines;
    std::vector<Fill> fills;

    // Claiming all features makes the painter pass its transform on to the engine instead of
    // emulating what is missing.
    RecordingEngine() : QPaintEngine(QPaintEngine::AllFeatures) {}

    bool begin(QPaintDevice*) override { return true; }
    bool end() override { return true; }
    Type type() const override { return QPaintEngine::User; }

    // The painter flags only what changed since the last call, so the members must keep the other
    // values.
    void updateState(const QPaintEngineState& state) override
    {
        if (state.state() & DirtyPen)
            m_pen = state.pen();
        if (state.state() & DirtyBrush)
            m_brush = state.brush();
        if (state.state() & DirtyTransform)
            m_transform = state.transform();
    }

    void drawTextItem(const QPointF& p, const QTextItem& item) override
    {
        const QFont font = item.font();
        texts.push_back({item.text(), p, m_transform, item.width(), item.ascent(), font.pointSizeF(), font.bold(),
                         m_pen.color()});
    }
    void drawLines(const QLineF* list, int count) override
    {
        // The end points are mapped but the pen width is not, so it stays as set under a scaling.
        for (int i = 0; i < count; ++i)
            lines.push_back({m_transform.map(list[i]), m_pen.widthF(), m_pen.color()});
    }
    void drawRects(const QRectF* rects, int count) override
    {
        // Under a rotation, mapRect gives the upright bounding box of the turned rectangle.
        for (int i = 0; i < count; ++i)
            fills.push_back({m_transform.mapRect(rects[i]), m_brush.color()});
    }
    // Pictures and polygons leave no record.
    void drawPixmap(const QRectF&, const QPixmap&, const QRectF&) override {}
    void drawPolygon(const QPointF*, int, PolygonDrawMode) override {}

private:
    QPen m_pen;
    QBrush m_brush;
    QTransform m_transform;
};

class RecordingDevice : public QPaintDevice
{
public:
    QPaintEngine* paintEngine() const override { return &m_engine; }
    RecordingEngine& recorded() { return m_engine; }

protected:
    // The sizes must agree with each other: 612 by 792 dots at 72 dpi is 8.5 by 11 inches, or
    // about 216 by 279 mm.
    int metric(PaintDeviceMetric metric) const override
    {
        switch (metric) {
        case PdmWidth: return 612;
        case PdmHeight: return 792;
        case PdmWidthMM: return 216;
        case PdmHeightMM: return 279;
        case PdmDpiX:
        case PdmDpiY:
        case PdmPhysicalDpiX:
        case PdmPhysicalDpiY: return 72;
        case PdmDepth: return 32;
        case PdmNumColors: return 1 << 24;
        case PdmDevicePixelRatio: return 1;
        case PdmDevicePixelRatioScaled: return int(devicePixelRatioFScale());
        }
        return 0;
    }

private:
    // Mutable because paintEngine() is const but must hand out an engine that can be written to.
    mutable RecordingEngine m_engine;
};

// What one page of the document draws, page-end step included when given.
struct RecordedPage
{
    std::vector<RecordingEngine::Text> texts;
    std::vector<RecordingEngine::Line> lines;
    std::vector<RecordingEngine::Fill> fills;

    // Matches the whole text exactly and returns the first in drawing order, or null. The pointer
    // is good only while this page and its list stay unchanged.
    const RecordingEngine::Text* find(const QString& text) const
    {
        for (const auto& t : texts)
            if (t.text == text)
                return &t;
        return nullptr;
    }
};

template <typename Draw>
RecordedPage recordDrawing(Draw&& draw)
{
    RecordingDevice device;
    {
        // The inner scope ends the painter, and with it the painting, before the engine's lists
        // are read and the device goes.
        QPainter painter(&device);
        draw(painter);
    }
    RecordingEngine& e = device.recorded();
    return {e.texts, e.lines, e.fills};
}

// The index counts from 0, but the page-end step gets a number from 1: index 0 of 3 pages passes 1
// and 3. It runs last, on the same painter, so it inherits any state the page's operations left.
inline RecordedPage recordPage(const PDFDoc& doc, size_t index, const PDFDoc::PageEnd& pageEnd = {})
{
    return recordDrawing([&](QPainter& painter) {
        for (const auto& operation : doc.pages().at(index))
            operation(painter);
        if (pageEnd)
            pageEnd(painter, int(index) + 1, int(doc.pages().size()));
    });
}
