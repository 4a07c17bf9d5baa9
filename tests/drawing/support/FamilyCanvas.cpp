/*
 * Puts small families on the canvas in two steps: Draw, Couple and Child store the records, and
 * CoupleLine and ChildLine then draw the lines for the stored relations by their ids. Both
 * persons' boxes should be drawn before a line between them. The readers look the results up in
 * the document afresh on each call, so they show where boxes and lines stand after the code under
 * test has moved them.
 */
#include "drawing/support/FamilyCanvas.h"

#include "common/modQuorvane_canvas.h"
#include "drawing/DgCanvasNames.h"
#include "drawing/modDgPerson.h"
#include "drawing/modDgRelLine.h"

#include <gtest/gtest.h>

PersonData FamilyCanvas::Draw(const QString& givenName, uint8_t sex, double x, double y, bool blnBirth) {
    PersonData person = Person(QStringLiteral("山田"), givenName, sex);
    if (blnBirth)
        person.birth = EraDate(19600101, QStringLiteral("昭和"), 35);
    // The copy that comes back holds the new id, and it is this copy that is drawn and returned,
    // so callers can pass its id to Couple, Child and Frame.
    person = Add(person);
    EXPECT_TRUE(DgAddPerson(state(), person, x, y));
    return person;
}

int32_t FamilyCanvas::Couple(int32_t husbandId, int32_t wifeId, int16_t coupleCode) {
    CoupleRelData couple;
    couple.husbandId = husbandId;
    couple.wifeId = wifeId;
    couple.coupleRelCode = coupleCode;
    const int32_t id = state().gclsPerson.AddCoupleRelData(couple);
    EXPECT_NE(id, 0);
    return id;
}

int32_t FamilyCanvas::Child(int32_t childId, int32_t fatherId, int32_t motherId, int16_t familyType) {
    RelationData relation;
    relation.childId = childId;
    relation.fatherId = fatherId;
    relation.motherId = motherId;
    relation.familyType = familyType;
    const int32_t id = state().gclsPerson.AddRelationData(relation);
    EXPECT_NE(id, 0);
    return id;
}

CanvasEntity* FamilyCanvas::CoupleLine(int32_t coupleId) {
    // The relation is looked up by going through all the stored ones, and the line style follows
    // from its stored code. An unknown id fails the test and gives null.
    QVector<CoupleRelData> all;
    const int16_t n = state().gclsPerson.GetCoupleRelDataAll(all);
    for (int i = 0; i < n; ++i) {
        if (all[i].id != coupleId)
            continue;
        return DgAddRelLineInDirection(state(), coupleId, all[i].husbandId, all[i].wifeId, 0, DgRelationType::Couple,
                                       CoupleLineStyle(all[i].coupleRelCode));
    }
    ADD_FAILURE() << "no couple " << coupleId;
    return nullptr;
}

CanvasEntity* FamilyCanvas::ChildLine(int32_t relationId) {
    QVector<RelationData> all;
    const int16_t n = state().gclsPerson.GetRelationDataAll(all);
    for (int i = 0; i < n; ++i) {
        const RelationData& r = all[i];
        if (r.id != relationId)
            continue;
        // The child comes first and the parents after it, so the line runs from the child's box
        // towards the parents. A couple has no third person and passes 0 there.
        return DgAddRelLineInDirection(state(), r.id, r.childId, r.fatherId, r.motherId, DgRelationType::ParentChild,
                                       ChildLineStyle(r.familyType));
    }
    ADD_FAILURE() << "no relation " << relationId;
    return nullptr;
}

CanvasBox FamilyCanvas::Edges(int32_t personId) const {
    const CanvasEntity* frame = Frame(personId);
    EXPECT_NE(frame, nullptr);
    // A missing frame fails the test but still yields a default box, so the caller does not run
    // into a null pointer. Handle returns an empty text in that case without a failure.
    return frame ? frame->boundingBox() : CanvasBox();
}

QString FamilyCanvas::Handle(int32_t personId) const {
    const CanvasEntity* frame = Frame(personId);
    return frame ? frame->handle() : QString();
}

std::vector<CanvasEntity*> FamilyCanvas::Lines() const {
    std::vector<CanvasEntity*> lines;
    // The cast is needed because state() is not const; nothing is changed through it. Polylines on
    // RelationLineDblBG count as entries of their own here, while RelLineFaults passes over that
    // layer.
    for (CanvasEntity* e : const_cast<FamilyCanvas*>(this)->state().Document.entities())
        if (e->typeName() == QLatin1String("VDPOLYLINE") &&
            (e->layer() == DgLayer::RelationLine || e->layer() == DgLayer::RelationLineDbl ||
             e->layer() == DgLayer::RelationLineDblBG))
            lines.push_back(e);
    return lines;
}

std::vector<QPointF> Vertices(const CanvasEntity& polyline) {
    return polyline.vertices();
}

QStringList XData(const CanvasEntity& entity) {
    QStringList out;
    for (const CanvasXDataItem& item : entity.extData())
        out << QStringLiteral("%1:%2=%3").arg(item.name).arg(item.code).arg(item.value().toString());
    return out;
}

QString TextItem(const CanvasEntity& entity, const QString& name) {
    return GetEntityExtData(entity, name, QString()).toString();
}
