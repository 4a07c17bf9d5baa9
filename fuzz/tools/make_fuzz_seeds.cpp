// Writes the program-made seeds of the fuzz corpus: drawing files saved by
// CanvasFile::save, person databases saved by CPerson::SaveToDB and Data.ini
// files written by WriteDataIni, so that the seeds are exactly what the
// program writes and the fuzzers start from deep inside each reader.
//
//   make_fuzz_seeds <material/Person11.sql> <fuzz/corpus>
//
// Run again after a change of any of these formats and commit the result.
#include "support/FuzzSupport.h"

#include "document/DiagramFolder.h"
#include "drawing/DgCanvasNames.h"
#include "model/CPerson.h"
#include "platform/canvas/CanvasDocument.h"
#include "platform/canvas/CanvasEntity.h"
#include "platform/canvas/CanvasFile.h"
#include "platform/core/RuntimeError.h"
#include "platform/db/Database.h"

#include <QDir>
#include <QFile>
#include <cstdio>
#include <cstdlib>

namespace {

// Ends the tool with status 1, while wrong arguments end it with 2.
[[noreturn]] void fail(const QString& message) {
    std::fprintf(stderr, "make_fuzz_seeds: %s\n", qPrintable(message));
    std::exit(1);
}

// Saves three drawings: one with nothing added, one with layers, a text style and attached data,
// and one with the remaining shapes. Each starts from a new CanvasDocument, so nothing carries
// over between the files.
void drawings(const QString& dir) {
    CanvasDocument empty;
    CanvasFile::save(empty, dir + QStringLiteral("/empty.vdf"));

    CanvasDocument family;
    family.addLayer(DgLayer::RelationLineDblBG);
    family.addLayer(DgLayer::AttrText);
    family.setLayerLocked(DgLayer::AttrText, true);
    family.addTextStyle(QStringLiteral("IPAMincho")).fontFace = QStringLiteral("IPAMincho");
    CanvasEntity* line = family.addLine(QPointF(1.5, 2.25), QPointF(-10, 40));
    line->setLayer(DgLayer::RelationLineDblBG);
    // Together the line and the text below use three codes, 1071 and 1070 with a number and 1000
    // with a string, so a reader meets both kinds of value.
    line->addExtData(QStringLiteral("PersonID"), 1071, 3);
    line->addExtData(QStringLiteral("Kind"), 1070, 2);
    CanvasEntity* text = family.addText(QStringLiteral("山田　太郎"), QPointF(3, 4), 2.5);
    text->setStyleName(QStringLiteral("IPAMincho"));
    text->addExtData(QStringLiteral("Type"), 1000, QStringLiteral("氏名"));
    family.addText(QStringLiteral("昭和10年1月1日生"), QPointF(3, 8), 2.0)->setLayer(DgLayer::AttrText);
    CanvasFile::save(family, dir + QStringLiteral("/family.vdf"));

    CanvasDocument shapes;
    shapes.addPolyline({QPointF(0, 0), QPointF(10, 0), QPointF(10, -5), QPointF(20, -5)})->setLineWeight(3);
    // The last size is negative, which gives readers a rectangle with sizes of opposite sign.
    CanvasEntity* rect = shapes.addRect(QPointF(-4, 4), 30, -12);
    rect->setFillMode(1);
    rect->setFillColor(8);
    shapes.addCircle(QPointF(5, 5), 2.5)->setColorIndex(1);
    CanvasEntity* gone = shapes.addLine(QPointF(0, 0), QPointF(1, 1));
    gone->deleteEntity(); // a deleted entity's handle stays used
    shapes.addText(QStringLiteral("（以下余白）"), QPointF(0, -20), 3)->setRotation(1.5707963267948966);
    // Entry 8 is also the rectangle's fill colour above, so the file holds a palette change that
    // an entity depends on.
    shapes.palette().setColor(8, 0x80, 0x80, 0x80);
    CanvasFile::save(shapes, dir + QStringLiteral("/shapes.vdf"));
}

// The schema with small pages, so that a database seed stays a few KB.
QString smallSchema(const QString& schemaPath) {
    // A schema that cannot be opened ends the tool here, before any seed is written.
    QFile f(schemaPath);
    if (!f.open(QIODevice::ReadOnly))
        fail(QStringLiteral("cannot read %1").arg(schemaPath));
    return QStringLiteral("PRAGMA page_size = 512;\n") + QString::fromUtf8(f.readAll());
}

// VACUUM rebuilds the file without unused pages, which keeps the seed small.
void compact(const QString& path) {
    Database db = Database::openReadWrite(path);
    db.execute(QStringLiteral("VACUUM"));
}

// Builds one family in a CPerson store, a father who has died, the mother and two children, and
// saves it into a database made from the schema. Persons are added first, because the relation,
// couple and inheritance records refer to them by the ids that AddPersonData returns.
void databases(const QString& dir, const QString& schema) {
    const QString family = dir + QStringLiteral("/family.mdb");
    // A rerun finds the file of the run before; removing it lets the schema start from nothing.
    QFile::remove(family);
    Database::create(family, schema);
    CPerson store;
    PersonData a;
    a.surname = QStringLiteral("山田");
    a.surnameKana = QStringLiteral("ﾔﾏﾀﾞ");
    a.givenName = QStringLiteral("太郎");
    a.givenNameKana = QStringLiteral("ﾀﾛｳ");
    a.sex = Sex::Male;
    a.isDecedent = 1;
    a.deceased = 1;
    // The number reads as year, month and day, and the era year agrees with it: 昭和10 is 1935, as
    // 令和2 in the next line is 2020.
    a.birth = DateData{19350101, QStringLiteral("昭和"), 10};
    a.death = DateData{20200401, QStringLiteral("令和"), 2};
    // The line break inside the value gives readers a field of more than one line.
    a.address = QStringLiteral("東京都\n千代田区");
    // The count goes with the single element of extra filled in below; keep the two in step.
    a.extraCount = 1;
    a.extra[0].printFlag = 1;
    a.extra[0].heading = QStringLiteral("最後の住所");
    a.extra[0].content = QStringLiteral("東京都千代田区一丁目");
    const int32_t father = store.AddPersonData(a);
    PersonData b;
    b.surname = QStringLiteral("山田");
    b.givenName = QStringLiteral("花子");
    b.sex = Sex::Female;
    const int32_t mother = store.AddPersonData(b);
    // b is used again, so fields not set anew carry over: both children keep the surname, and the
    // daughter also keeps the son's birth date.
    b.givenName = QStringLiteral("一郎");
    b.sex = Sex::Male;
    b.birth = DateData{19600505, QStringLiteral("昭和"), 35};
    const int32_t son = store.AddPersonData(b);
    b.givenName = QStringLiteral("和子");
    b.sex = Sex::Female;
    const int32_t daughter = store.AddPersonData(b);
    RelationData r;
    r.fatherId = father;
    r.motherId = mother;
    r.childId = son;
    r.relationCode = 31;
    store.AddRelationData(r);
    // Only the child and the code change; the parents stay as set for the son.
    r.childId = daughter;
    r.relationCode = 51;
    store.AddRelationData(r);
    CoupleRelData c;
    c.husbandId = father;
    c.wifeId = mother;
    store.AddCoupleRelData(c);
    // The shares add up to one, 1/2 + 1/4 + 1/4, and the date set in the loop is the father's date
    // of death.
    for (const auto& [heir, share] : {std::pair{mother, "1/2"}, std::pair{son, "1/4"}, std::pair{daughter, "1/4"}}) {
        InheritanceData inh;
        inh.decedentId = father;
        inh.heirId = heir;
        inh.condition = 1;
        inh.inheritanceDate = 20200401;
        inh.share = QString::fromLatin1(share);
        if (!store.SetInheritanceData(inh))
            fail(QStringLiteral("cannot add an inheritance record"));
    }
    // Up to here the records are only in the store, which learns the path of the database with
    // this call.
    if (!store.SaveToDB(family))
        fail(QStringLiteral("cannot save %1").arg(family));
    // Comes after the save, so that pages freed by it are dropped as well.
    compact(family);
}

// Writes three settings files: the defaults, a horizontal diagram on several sheets, and a
// statutory list.
void dataInis(const QString& dir) {
    DiagramState s;
    DiagramFileData d;
    DiagramFolder::WriteDataIni(dir + QStringLiteral("/vertical.ini"), s, d);

    s.Direction = WritingDirection::Horizontal;
    s.DrawScale = 0.75;
    s.PaperSetting.paperCode = 14;
    s.PaperSetting.orientation = 2;
    s.Pages.SheetsDown = 2;
    s.Pages.SheetsAcross = 3;
    // Two sheets down and three across make six pages, with one flag for each. The second and
    // sixth flags are set, matching the numbers 2 and 6 given to the title and footer pages below.
    s.Pages.PrintFlags = {0, 1, 0, 0, 0, 1};
    s.Pages.TitlePageNo = 2;
    s.Pages.FooterPageNo = 6;
    d.DiagramName = QStringLiteral("山田家");
    d.DiagramKana = QStringLiteral("ﾔﾏﾀﾞｹ");
    d.DiagramStatus = 3;
    d.PrintSetting.TitleEdited = 1;
    d.PrintSetting.Title = QStringLiteral("相続関係説明図（山田）");
    DiagramFolder::WriteDataIni(dir + QStringLiteral("/horizontal.ini"), s, d);

    // New objects keep the values set for the horizontal file out of this one; ld is written with
    // its defaults.
    DiagramState l;
    DiagramFileData ld;
    l.DiagramType = DiagramKind::StatutoryList;
    l.Direction = WritingDirection::Horizontal;
    l.Pages.CreatorBoxOffset = QPointF(12.5, -3.25);
    l.PaperSetting.creatorHeight = 30;
    // The address has a line break in it, which the writer must fit into the value of one key.
    l.PrintSettingInfo.CreatorAddr = QStringLiteral("東京都千代田区\n一丁目");
    l.PrintSettingInfo.CreatorName = QStringLiteral("佐藤");
    DiagramFolder::WriteDataIni(dir + QStringLiteral("/statutory.ini"), l, ld);
}

} // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fprintf(stderr, "usage: make_fuzz_seeds <Person11.sql> <corpus folder>\n");
        return 2;
    }
    // Comes before any program code runs, so that a message box is answered at once and does not
    // wait for a user.
    fuzz::installSilentUi();
    const QString schema = smallSchema(QString::fromLocal8Bit(argv[1]));
    const QDir corpus(QString::fromLocal8Bit(argv[2]));
    try {
        // mkpath also makes missing parent folders and succeeds when the folder is already there,
        // so the tool can be run over an existing corpus.
        for (const char* sub : {"canvas_file", "person_db", "data_ini"})
            if (!corpus.mkpath(QLatin1String(sub)))
                fail(QStringLiteral("cannot make %1").arg(corpus.filePath(QLatin1String(sub))));
        drawings(corpus.filePath(QStringLiteral("canvas_file")));
        databases(corpus.filePath(QStringLiteral("person_db")), schema);
        dataInis(corpus.filePath(QStringLiteral("data_ini")));
    } catch (const RuntimeError& e) {
        fail(e.description());
    }
    return 0;
}
