// Reading a person database of the older layout (Person.mdb) of 1000, 3000
// and 9000 persons, and placing 1000 imported persons with their couple and
// child lines into drawn families of 1000, 3000 and 8000 persons.
#include "BenchFamily.h"
#include "BenchSupport.h"
#include "drawing/DgCanvasNames.h"
#include "drawing/modDgCanvasServices.h"
#include "drawing/modDgImport.h"
#include "drawing/modDgLoadSetting.h"
#include "platform/canvas/CanvasEntity.h"
#include "platform/db/Database.h"
#include "platform/db/Transaction.h"

#include <QDir>
#include <QTemporaryDir>
#include <benchmark/benchmark.h>
#include <memory>
#include <stdexcept>

namespace {

// The older layout's tables, as an earlier version of the program wrote them.
const char* const OlderSchema = R"(
CREATE TABLE "人物情報" ("ID" INTEGER, "順番" INTEGER, "姓ｶﾅ" TEXT, "名ｶﾅ" TEXT, "姓漢字" TEXT, "名漢字" TEXT,
    "住所" TEXT, "ｺｰﾄﾞ" TEXT, "郵便番号" TEXT, "電話番号" TEXT, "登記住所" TEXT, "本籍地" TEXT,
    "性別ｺｰﾄﾞ" INTEGER, "生年月日" INTEGER, "故人ﾌﾗｸﾞ" INTEGER, "没年月日" INTEGER, "隠居ﾌﾗｸﾞ" INTEGER,
    "隠居年月日" INTEGER, "相続種類ｺｰﾄﾞ" INTEGER, "相続状態ｺｰﾄﾞ" INTEGER, "相続年月日" INTEGER, "相続分" TEXT,
    "代表者ﾌﾗｸﾞ" INTEGER, "続柄" TEXT, "ﾒﾓ" TEXT, "備考" TEXT);
CREATE TABLE "親子情報" ("ID" INTEGER, "子ID" INTEGER, "父親ID" INTEGER, "母親ID" INTEGER, "関係ｺｰﾄﾞ" INTEGER,
    "家系種別ｺｰﾄﾞ" INTEGER);
CREATE TABLE "配偶者情報" ("ID" INTEGER, "夫ID" INTEGER, "妻ID" INTEGER, "関係ｺｰﾄﾞ" INTEGER);
)";

// persons rows (every seventh with an inheritance record, every third with
// a memo), couples of neighbours and a child relation for the rest.
QString writeOlderFile(const QString& folder, int persons) {
    const QString path = QDir(folder).filePath(QStringLiteral("Person%1.mdb").arg(persons));
    Database db = Database::create(path, QString::fromUtf8(OlderSchema));
    // One transaction spans all three groups of inserts, so the file gets its rows together at the
    // commit. It is declared after the database and before the commands, so on return the commands
    // go first, then the transaction, then the database.
    Transaction tx(db);
    // Seven of the 26 columns are bound, in this order: ID, 順番, 名漢字, 性別ｺｰﾄﾞ, 故人ﾌﾗｸﾞ, 相続種類ｺｰﾄﾞ and
    // ﾒﾓ. The rest are the same in every row, so 没年月日 is filled even where 故人ﾌﾗｸﾞ is 0.
    Command person = db.prepare(QStringLiteral(
        "INSERT INTO \"人物情報\" VALUES (?, ?, 'ﾔﾏﾀﾞ', 'ﾀﾛｳ', '山田', ?, '東京都千代田区', NULL, '100-0001', NULL, "
        "NULL, '京都府', ?, 19500101, ?, 20100505, 0, NULL, ?, 14, 20100505, '1/6', 0, NULL, ?, NULL)"));
    // Person 1 gets 相続種類ｺｰﾄﾞ 2, multiples of 7 get 11 and the others 0. Person 21 is a multiple of
    // both 3 and 7, so that row has the 故人ﾌﾗｸﾞ, code 11 and a memo.
    for (int i = 1; i <= persons; ++i)
        person.execute({i, i, QStringLiteral("太郎%1").arg(i), 1 + i % 2, i % 3 == 0 ? 1 : 0,
                        i == 1 ? 2 : (i % 7 == 0 ? 11 : 0), i % 3 == 0 ? DbValue(QStringLiteral("メモ")) : DbValue()});
    Command couple = db.prepare(QStringLiteral("INSERT INTO \"配偶者情報\" VALUES (?, ?, ?, 1)"));
    Command child = db.prepare(QStringLiteral("INSERT INTO \"親子情報\" VALUES (?, ?, ?, ?, 31, 0)"));
    // The counter runs on from the couples into the child relations, so no ID occurs in both
    // tables.
    int id = 0;
    // Pairs 1-2, 3-4 and so on within the first third: 1000 persons give 333 / 2 = 166 couples,
    // ending with 331-332, and person 333 stays single.
    for (int c = 1; 2 * c <= persons / 3; ++c)
        couple.execute({++id, 2 * c - 1, 2 * c});
    // persons / 6 equals the number of couples, so the remainder picks an existing couple: with
    // 1000 persons, child 334 gives 334 % 166 = 2, hence father 5 and mother 6. The divisor
    // requires at least 6 persons.
    for (int k = persons / 3 + 1; k <= persons; ++k)
        child.execute({++id, k, 1 + 2 * (k % (persons / 6)), 2 + 2 * (k % (persons / 6))});
    tx.commit();
    return path;
}

// The file is written once, outside the timed loop, and read again in each pass into the same
// store.
void BM_LoadOlderLayout(benchmark::State& bench) {
    QTemporaryDir dir;
    const QString file = writeOlderFile(dir.path(), int(bench.range(0)));
    CCalendar calendar;
    CPerson store;
    for (auto _ : bench)
        if (!store.LoadFromDB_old(file, calendar))
            bench.SkipWithError("load failed");
    bench.counters["persons"] = store.PersonNum();
}
BENCHMARK(BM_LoadOlderLayout)->Unit(benchmark::kMillisecond)->Arg(1000)->Arg(3000)->Arg(9000);

// An import window holding 1000 persons of another drawn family with their
// boxes' corners, relations, couples and line vertices.
class DrawnSource : public ImportSource {
public:
    // Draws the other family in a local state and copies out what an import asks for. That state
    // ends with the constructor, so the members hold values and no pointers into its drawing.
    explicit DrawnSource(int persons) {
        DiagramState other;
        if (!DgLoadSetting(other.Document))
            throw std::runtime_error("DgLoadSetting failed");
        DrawBenchFamily(other, persons);
        QVector<PersonData> all;
        other.gclsPerson.GetPersonDataAll(all);
        // An inside-out box, so that the first frame replaces all four bounds.
        m_area = {1e9, 1e9, -1e9, -1e9};
        for (const PersonData& p : all) {
            const CanvasEntity* frame =
                DgFindEntity(other.Document, QStringLiteral("VDRECT"), DgLayer::AttrRect, DgXData::PersonID, p.id);
            const CanvasBox box = frame->boundingBox();
            m_persons.push_back(p);
            // The corner with the least x and the greatest y, stored at the same index as its
            // person.
            m_positions.push_back({box.minX, box.maxY});
            m_area = {std::min(m_area.minX, box.minX), std::min(m_area.minY, box.minY), std::max(m_area.maxX, box.maxX),
                      std::max(m_area.maxY, box.maxY)};
        }
        QVector<RelationData> relations;
        other.gclsPerson.GetRelationDataAll(relations);
        m_relations.assign(relations.cbegin(), relations.cend());
        QVector<CoupleRelData> couples;
        other.gclsPerson.GetCoupleRelDataAll(couples);
        m_couples.assign(couples.cbegin(), couples.cend());
        // Couples and relations are both looked up by RelationID, on the RelationLine layer first
        // and then on RelationLineDbl. The first match is taken; an id with no line on either adds
        // nothing, so there may be fewer lines than relations.
        auto addLine = [&](int32_t id) {
            for (const QString& layer : {DgLayer::RelationLine, DgLayer::RelationLineDbl}) {
                if (const CanvasEntity* line =
                        DgFindEntity(other.Document, QStringLiteral("VDPOLYLINE"), layer, DgXData::RelationID, id)) {
                    ImportLineData data;
                    data.id = id;
                    data.count = DgGetLinePoints(*line, data.points);
                    m_lines.push_back(data);
                    return;
                }
            }
        };
        for (const CoupleRelData& c : m_couples)
            addLine(c.id);
        for (const RelationData& r : m_relations)
            addLine(r.id);
    }
    // The constructor has already gathered the data, so the path is ignored, nothing is shown and
    // the import counts as accepted.
    bool OpenData(const QString&) override { return true; }
    void Show() override {}
    bool IsOK() const override { return true; }
    void GetImportArea(ImportArea& area) const override { area = m_area; }
    // Like the getters below, this overwrites the caller's vectors with copies, which lets one
    // source serve every pass. The count is returned in 16 bits, so a list must stay within 32767
    // entries.
    int16_t GetImportPerson(std::vector<PersonData>& persons, std::vector<ImportPersonPos>& positions) const override {
        persons = m_persons;
        positions = m_positions;
        return int16_t(persons.size());
    }
    int16_t GetImportRelation(std::vector<RelationData>& relations) const override {
        relations = m_relations;
        return int16_t(relations.size());
    }
    int16_t GetImportCoupleRel(std::vector<CoupleRelData>& couples) const override {
        couples = m_couples;
        return int16_t(couples.size());
    }
    int16_t GetImportLine(std::vector<ImportLineData>& lines) const override {
        lines = m_lines;
        return int16_t(lines.size());
    }

private:
    ImportArea m_area;
    std::vector<PersonData> m_persons;
    std::vector<ImportPersonPos> m_positions;
    std::vector<RelationData> m_relations;
    std::vector<CoupleRelData> m_couples;
    std::vector<ImportLineData> m_lines;
};

// The source is built once, but each pass needs a newly drawn target because the import adds to
// it. Only ImportPerson is meant to be timed.
void BM_ImportPerson(benchmark::State& bench) {
    const DrawnSource source(1000);
    for (auto _ : bench) {
        bench.PauseTiming();
        auto state = std::make_unique<DiagramState>();
        if (!DgLoadSetting(state->Document))
            throw std::runtime_error("DgLoadSetting failed");
        DrawBenchFamily(*state, int(bench.range(0)));
        bench.ResumeTiming();
        if (!ImportPerson(*state, source, 0, 200, false))
            bench.SkipWithError("import failed");
        bench.PauseTiming();
        bench.counters["persons"] = state->gclsPerson.PersonNum();
        // Freed while the clock is stopped; left to the end of the loop body, the destruction of
        // the whole drawing would be timed.
        state.reset();
        bench.ResumeTiming();
    }
}
// The pass count is fixed because the untimed redrawing comes with every pass, and the library's
// own choice of count goes by the timed part.
BENCHMARK(BM_ImportPerson)->Unit(benchmark::kMillisecond)->Iterations(2)->Arg(1000)->Arg(3000)->Arg(8000);

} // namespace

int main(int argc, char** argv) {
    return RunBenchmarks(argc, argv);
}
