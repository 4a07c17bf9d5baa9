#pragma once
// A diagram state as the main window sets it up (the canvas document through
// the program's own DgLoadSetting: all its layers, text styles and palette
// colours), a fixed today for age texts, and small builders for persons and
// inheritance records. Shared by the drawing tests.
#include "common/CPersonAttrDrawList.h"
#include "drawing/DiagramState.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <ostream>
#include <vector>

// A date written with its era (as the date dialog stores it).
DateData EraDate(ADDate adDate, const QString& era, int16_t eraYear);

class DrawingFixture {
public:
    // Today is fixed at 2024-04-01 while the fixture lives.
    DrawingFixture();
    ~DrawingFixture();
    DrawingFixture(const DrawingFixture&) = delete;
    DrawingFixture& operator=(const DrawingFixture&) = delete;

    DiagramState& state() { return *m_state; }

    // A person record (not yet stored): kanji names, sex, relation name.
    static PersonData Person(const QString& surname, const QString& givenName, uint8_t sex = Sex::Male,
                             const QString& relationName = QString());
    // Stores the person and returns the stored copy (with its new id).
    PersonData Add(const PersonData& person);
    // The stored copy of a person.
    PersonData Get(int32_t id) const;
    // Stores an inheritance record; returns its id.
    int32_t AddInheritance(int32_t decedentId, int32_t heirId, int16_t kind, int16_t condition, ADDate date = 0,
                           const QString& share = QString());
    // A parent-child relation (0 for a missing parent).
    void AddChild(int32_t childId, int32_t fatherId, int32_t motherId);

    // The entities of the person's box on the canvas, in drawing order.
    CanvasEntity* Frame(int32_t personId) const;
    std::vector<CanvasEntity*> Texts(int32_t personId) const;

private:
    std::unique_ptr<DiagramState> m_state;
};

// A bare person box on the canvas: a frame of the person on the person
// layer, no texts (drawing units, y upwards).
CanvasEntity* AddPersonFrame(DiagramState& state, int32_t personId, const CanvasBox& box);

// Rows written one per line as "heading|text|type|printType", for tables.
QStringList RowTexts(const std::vector<PersonAttrDrawData>& rows);
// UTF-8 literals as texts.
QString U(const char* text);
QStringList U(const std::vector<const char*>& texts);

// Readable test failures for texts.
void PrintTo(const QString& text, std::ostream* os);
