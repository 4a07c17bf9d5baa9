#pragma once
// Small families on a canvas for the relation-line, renewal and placement
// tests: persons stored and drawn through DgAddPerson, couples and
// parent-child relations stored and drawn as the main window draws them, and
// readers of a line's vertices and extended data.
#include "drawing/support/DrawingFixture.h"

#include <QPointF>
#include <QString>
#include <QStringList>
#include <vector>

class CanvasEntity;

class FamilyCanvas : public DrawingFixture {
public:
    explicit FamilyCanvas(int16_t intDirection) { state().Direction = intDirection; }
    bool vertical() const { return const_cast<FamilyCanvas*>(this)->state().IsVertical(); }

    // Stores a person (optionally with a birth date, which adds a row and so
    // deepens the box) and draws its box with the corner point at (x, y).
    PersonData Draw(const QString& givenName, uint8_t sex, double x, double y, bool blnBirth = false);
    // Stores a couple relation; returns its id.
    int32_t Couple(int32_t husbandId, int32_t wifeId, int16_t coupleCode = 1);
    // Stores a parent-child relation; returns its id.
    int32_t Child(int32_t childId, int32_t fatherId, int32_t motherId, int16_t familyType = 0);
    // Draws a line with the procedure of the writing direction and the style
    // the relation editing would choose.
    CanvasEntity* CoupleLine(int32_t coupleId);
    CanvasEntity* ChildLine(int32_t relationId);

    // The box's frame edges (left, right, bottom, top) and handle.
    CanvasBox Edges(int32_t personId) const;
    QString Handle(int32_t personId) const;

    // Live polylines on the relation-line layers, in drawing order.
    std::vector<CanvasEntity*> Lines() const;
};

std::vector<QPointF> Vertices(const CanvasEntity& polyline);
// The extended data as "name:code=value" in item order.
QStringList XData(const CanvasEntity& entity);
// A text item's value, "" when absent.
QString TextItem(const CanvasEntity& entity, const QString& name);
