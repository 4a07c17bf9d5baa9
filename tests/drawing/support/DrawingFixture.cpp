/*
 * Builds the diagram state the drawing tests share and gives them short ways to store persons,
 * relations and inheritance records and to find the drawn boxes again. Records go into the person
 * store of the state and entities onto its document; the two are tied together by the PersonID
 * item in an entity's extended data. The fixed date is set before the settings are loaded and
 * stays until the fixture is destroyed.
 */
#include "drawing/support/DrawingFixture.h"

#include "common/modQuorvane_canvas.h"
#include "drawing/DgCanvasNames.h"
#include "drawing/modDgLoadSetting.h"
#include "platform/core/Clock.h"

#include <gtest/gtest.h>

DateData EraDate(ADDate adDate, const QString& era, int16_t eraYear) {
    DateData date;
    date.adDate = adDate;
    date.era = era;
    date.eraYear = eraYear;
    return date;
}

DrawingFixture::DrawingFixture() : m_state(std::make_unique<DiagramState>()) {
    Clock::setFixedToday(QDate(2024, 4, 1));
    EXPECT_TRUE(DgLoadSetting(m_state->Document));
}

DrawingFixture::~DrawingFixture() {
    // The null date ends the fixed today, which would otherwise stay in force for the tests that
    // run after this one.
    Clock::setFixedToday(QDate());
}

PersonData DrawingFixture::Person(const QString& surname, const QString& givenName, uint8_t sex,
                                  const QString& relationName) {
    PersonData person;
    person.surname = surname;
    person.givenName = givenName;
    person.sex = sex;
    person.relationName = relationName;
    return person;
}

PersonData DrawingFixture::Add(const PersonData& person) {
    return Get(m_state->gclsPerson.AddPersonData(person));
}

PersonData DrawingFixture::Get(int32_t id) const {
    PersonData person;
    // An unknown id marks the test as failed but does not stop it; the caller then goes on with
    // the record as the store left it.
    EXPECT_TRUE(m_state->gclsPerson.GetPersonData(id, person)) << "no person " << id;
    return person;
}

int32_t DrawingFixture::AddInheritance(int32_t decedentId, int32_t heirId, int16_t kind, int16_t condition, ADDate date,
                                       const QString& share) {
    InheritanceData record;
    record.decedentId = decedentId;
    record.heirId = heirId;
    record.inheritanceKind = kind;
    record.condition = condition;
    record.inheritanceDate = date;
    record.share = share;
    m_state->gclsPerson.SetInheritanceData(record);
    // The id is read from the record handed to the store, so the record must be a variable here
    // and not a temporary.
    return record.id;
}

void DrawingFixture::AddChild(int32_t childId, int32_t fatherId, int32_t motherId) {
    RelationData relation;
    relation.childId = childId;
    relation.fatherId = fatherId;
    relation.motherId = motherId;
    EXPECT_NE(m_state->gclsPerson.AddRelationData(relation), 0);
}

CanvasEntity* DrawingFixture::Frame(int32_t personId) const {
    return m_state->Document.indexes().findByExtData(QStringLiteral("VDRECT"), DgLayer::AttrRect, DgXData::PersonID,
                                                     personId);
}

std::vector<CanvasEntity*> DrawingFixture::Texts(int32_t personId) const {
    std::vector<CanvasEntity*> texts;
    // The frame carries the same PersonID as the texts, so the type name has to sort them apart.
    for (CanvasEntity* e : m_state->Document.indexes().entitiesWithExtData(DgXData::PersonID, personId))
        if (e->typeName() == QLatin1String("VDTEXT"))
            texts.push_back(e);
    return texts;
}

CanvasEntity* AddPersonFrame(DiagramState& state, int32_t personId, const CanvasBox& box) {
    // The rectangle starts at the top left corner and has a negative height, because y runs
    // upwards: a box with y from 0 to 30 starts at 30 with height -30.
    CanvasEntity* frame = state.Document.addRect({box.minX, box.maxY}, box.maxX - box.minX, box.minY - box.maxY);
    // Frame searches by this layer and the PersonID item together; without either it would not
    // find the box.
    frame->setLayer(DgLayer::AttrRect);
    SetEntityExtData(*frame, DgXData::PersonID, CanvasXDataCode::Int32, personId);
    return frame;
}

QStringList RowTexts(const std::vector<PersonAttrDrawData>& rows) {
    QStringList out;
    for (const PersonAttrDrawData& row : rows)
        out << QStringLiteral("%1|%2|%3|%4").arg(row.strHed, row.strAttr).arg(row.intType).arg(row.intPrintType);
    return out;
}

void PrintTo(const QString& text, std::ostream* os) {
    *os << '"' << text.toStdString() << '"';
}

QString U(const char* text) {
    return QString::fromUtf8(text);
}

QStringList U(const std::vector<const char*>& texts) {
    QStringList out;
    for (const char* t : texts)
        out << QString::fromUtf8(t);
    return out;
}
