#pragma once
// A diagram observer that writes down every notice, for tests of the drawing
// and document layers that run without a window.
#include "drawing/DiagramObserver.h"
#include "model/FamilyRecords.h"

#include <QString>
#include <QStringList>
#include <QVector>

class RecordingObserver : public DiagramObserver {
public:
    // One line per notice: "added <id>", "changed <id>,<id>…", "removed <id>", "reordered",
    // "redraw", "mode cleared".
    QStringList notices;
    // The persons of every "changed" notice, in order.
    QVector<PersonData> changed;

    void personAdded(const PersonData& person) override {
        notices << QStringLiteral("added %1").arg(person.id);
    }
    void personsChanged(const QVector<PersonData>& persons) override {
        QStringList ids;
        for (const PersonData& p : persons)
            ids << QString::number(p.id);
        notices << QStringLiteral("changed ") + ids.join(u',');
        changed += persons;
    }
    void personRemoved(int32_t lngPersonID) override { notices << QStringLiteral("removed %1").arg(lngPersonID); }
    void personsReordered() override { notices << QStringLiteral("reordered"); }
    void redrawNeeded() override { notices << QStringLiteral("redraw"); }
    void canvasModeCleared() override { notices << QStringLiteral("mode cleared"); }
};
