/*
 * Gives each test a data folder of its own and points the application's folder settings at it, so
 * code under test that asks for those folders works on temporary files. SetUp builds the tree and
 * an empty person database from the SQL schema before it switches the settings, and TearDown
 * clears them again. fill is separate: a test calls it for a diagram whose values can be compared
 * after saving and loading.
 */
#include "document/support/DiagramFolderFixture.h"

#include "common/AppPaths.h"
#include "drawing/DgCanvasNames.h"
#include "platform/db/Database.h"

#include <QDir>
#include <QFile>

namespace {
// cleanPath resolves the two parent steps in the text, so /src/tests/data leads to
// /src/material/Person11.sql. A value-returning function can't use ASSERT, so a schema that won't
// open is recorded as a failure and an empty text is returned.
QString personDbSchema() {
    QFile file(QDir::cleanPath(qEnvironmentVariable("QUORVANE_TEST_DATA") +
                               QStringLiteral("/../../material/Person11.sql")));
    EXPECT_TRUE(file.open(QIODevice::ReadOnly)) << file.fileName().toStdString();
    return QString::fromUtf8(file.readAll());
}

} // namespace

// A failed open ends only this function; the calling test runs on with the failure recorded.
void writeBytes(const QString& path, const QByteArray& bytes) {
    QFile f(path);
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(bytes);
}

// A missing file and an empty one both give an empty array.
QByteArray readBytes(const QString& path) {
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

void DiagramFolderTest::SetUp() {
    ASSERT_TRUE(m_tmp.isValid());
    const QDir root(m_tmp.path());
    ASSERT_TRUE(root.mkpath(QStringLiteral("Material")));
    ASSERT_TRUE(root.mkpath(QStringLiteral("app/Data/GROUP001")));
    Database::create(root.filePath(QStringLiteral("Material/Person11.mdb")), personDbSchema());
    SetMaterialFolder(root.filePath(QStringLiteral("Material")));
    SetAppDataFolder(root.filePath(QStringLiteral("app")));
}
// The settings outlive the fixture object, while m_tmp deletes its folder on destruction.
void DiagramFolderTest::TearDown() {
    SetMaterialFolder(QString());
    SetAppDataFolder(QString());
}

void DiagramFolderTest::fill(DiagramState& s, DiagramFileData& d) {
    CPerson& p = s.gclsPerson;
    PersonData a;
    a.surname = QStringLiteral("山田");
    a.givenName = QStringLiteral("太郎");
    a.surnameKana = QStringLiteral("ﾔﾏﾀﾞ");
    a.givenNameKana = QStringLiteral("ﾀﾛｳ");
    a.isDecedent = 1;
    a.address = QStringLiteral("東京都\n千代田区");
    // The ids returned here link the records below, so persons come first. The same record is
    // reused: surname and both kana carry over to mother and child.
    const int32_t father = p.AddPersonData(a);
    a.givenName = QStringLiteral("花子");
    a.address.clear();
    a.isDecedent = 0;
    const int32_t mother = p.AddPersonData(a);
    a.givenName = QStringLiteral("一郎");
    const int32_t child = p.AddPersonData(a);
    RelationData r;
    r.childId = child;
    r.fatherId = father;
    r.motherId = mother;
    r.relationCode = 31;
    p.AddRelationData(r);
    CoupleRelData c;
    c.husbandId = father;
    c.wifeId = mother;
    p.AddCoupleRelData(c);
    InheritanceData inh;
    inh.decedentId = father;
    inh.heirId = child;
    ASSERT_TRUE(p.SetInheritanceData(inh));

    s.Document.addLayer(DgLayer::RelationLineDblBG);
    s.Document.addLayer(DgLayer::AttrText);
    s.Document.setLayerLocked(DgLayer::RelationLineDblBG, true);
    s.Document.setLayerLocked(DgLayer::AttrText, true);
    CanvasEntity* line = s.Document.addLine(QPointF(1.5, 2.25), QPointF(-10, 40));
    line->addExtData(QStringLiteral("PersonID"), 1071, child);
    s.Document.addText(QStringLiteral("山田　太郎"), QPointF(3, 4), 2.5);

    s.PaperSetting.paperCode = 14;
    s.PaperSetting.orientation = 2;
    s.PaperSetting.leftMargin = 12;
    // The four margins differ, so two swapped on the way to disk or back would show.
    s.PaperSetting.topMargin = 13;
    s.PaperSetting.rightMargin = 14;
    s.PaperSetting.bottomMargin = 16;
    s.PaperSetting.titlePos = 20;
    s.PaperSetting.footerPos = 21;
    s.PaperSetting.legendPos = 2;
    s.Direction = WritingDirection::Horizontal;
    s.Pages.SheetsDown = 2;
    s.Pages.SheetsAcross = 3;
    // One flag for each of the 2 x 3 = 6 pages. Page numbers count from 1, so indexes 1 and 5 are
    // pages 2 and 6, which also carry title and footer.
    s.Pages.PrintFlags = {0, 1, 0, 0, 0, 1}; // pages 2 and 6
    s.Pages.TitlePageNo = 2;
    s.Pages.FooterPageNo = 6;

    d.DiagramName = QStringLiteral("山田家");
    d.DiagramKana = QStringLiteral("ﾔﾏﾀﾞｹ");
    d.DiagramStatus = 3;
    s.DrawScale = 0.75;
    d.PrintSetting.TitleEdited = 1;
    d.PrintSetting.Title = QStringLiteral("相続関係説明図（山田）");
    d.PrintSetting.Footer = QStringLiteral("not edited, not written");
    d.Memo = QStringLiteral("一行目\n二行目\n三行目");
}

QString DiagramFolderTest::group() const { return GroupFolder(); }
