#pragma once
// A stand-in for the import window: it hands over what the test put in it,
// records the folders it was asked to open, answers Show with the scripted
// choice, and can fail the way a run-time error half-way would.
#include "drawing/modDgImport.h"
#include "platform/core/RuntimeError.h"

#include <QStringList>

class ImportSourceDouble : public ImportSource {
public:
    ImportArea area;
    std::vector<PersonData> persons;
    std::vector<ImportPersonPos> positions;
    std::vector<RelationData> relations;
    std::vector<CoupleRelData> couples;
    std::vector<ImportLineData> lines;
    // Show leaves IsOK as this says.
    bool confirm = true;
    // The line getter throws, after persons, relations, boxes and lines are in.
    bool failAtLines = false;

    QStringList opened;
    int shown = 0;

    bool OpenData(const QString& strDataFolder) override {
        opened << strDataFolder;
        return true;
    }
    void Show() override {
        ++shown;
        m_ok = confirm;
    }
    bool IsOK() const override { return m_ok; }
    void GetImportArea(ImportArea& out) const override { out = area; }
    int16_t GetImportPerson(std::vector<PersonData>& outPersons,
                            std::vector<ImportPersonPos>& outPositions) const override {
        if (!persons.empty()) {
            outPersons = persons;
            outPositions = positions;
        }
        return int16_t(persons.size());
    }
    int16_t GetImportRelation(std::vector<RelationData>& out) const override {
        out = relations;
        return int16_t(relations.size());
    }
    int16_t GetImportCoupleRel(std::vector<CoupleRelData>& out) const override {
        out = couples;
        return int16_t(couples.size());
    }
    int16_t GetImportLine(std::vector<ImportLineData>& out) const override {
        if (failAtLines)
            throw RuntimeError::overflow();
        out = lines;
        return int16_t(lines.size());
    }

    // A person of the other diagram with its box corner.
    void addPerson(int32_t id, const QString& givenName, uint8_t sex, double x, double y) {
        PersonData p;
        p.id = id;
        p.surname = QStringLiteral("佐藤");
        p.givenName = givenName;
        p.sex = sex;
        persons.push_back(p);
        positions.push_back({x, y});
    }
    void addLine(int32_t id, std::vector<PointData> points) {
        ImportLineData line;
        line.id = id;
        line.count = int16_t(points.size());
        line.points = std::move(points);
        lines.push_back(line);
    }

private:
    bool m_ok = false;
};
