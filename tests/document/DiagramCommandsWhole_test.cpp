// Every diagram command is whole or not at all: a failure injected at each
// notice to the views, each question and each change of the drawing, one
// at a time, leaves the store and the drawing exactly as they were, shows
// the error box, the drawing file saved then is byte for byte the one the
// drawing from before the command gives, and the diagram opened again is
// the one from before the command.
#include "document/DiagramCommands.h"
#include "document/DiagramCommands_form.h"
#include "document/DiagramCommands_inheritance.h"
#include "document/DiagramCommands_person.h"
#include "document/DiagramFolder.h"
#include "document/DiagramSession.h"
#include "document/RelationCommands.h"
#include "document/support/DiagramFolderFixture.h"
#include "document/support/NewRelations.h"
#include "document/support/SessionDiagram.h"

#include "common/AppPaths.h"

#include "drawing/DgCanvasNames.h"
#include "drawing/modDgRenew.h"
#include "platform/canvas/CanvasEntity.h"
#include "platform/canvas/CanvasFile.h"
#include "platform/core/RuntimeError.h"
#include "platform/ui/UiServices.h"
#include "support/RecordingObserver.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <functional>
#include <memory>
#include <new>

namespace {

using DiagramCommands::NewRelation;

// Counts every call that may fail and fails the one numbered failAt.
struct FaultCounter {
    int failAt = 0;
    int calls = 0;
    void tick() {
        if (++calls == failAt)
            throw RuntimeError(ErrorNumber::InvalidProcedureCall, QStringLiteral("注入された障害"));
    }
    bool fired() const { return failAt >= 1 && calls >= failAt; }
};

class FailingObserver : public DiagramObserver {
public:
    explicit FailingObserver(FaultCounter& counter) : m_counter(counter) {}
    void personAdded(const PersonData&) override { m_counter.tick(); }
    void personsChanged(const QVector<PersonData>&) override { m_counter.tick(); }
    void personRemoved(int32_t) override { m_counter.tick(); }
    void personsReordered() override { m_counter.tick(); }
    void redrawNeeded() override { m_counter.tick(); }
    void canvasModeCleared() override { m_counter.tick(); }

private:
    FaultCounter& m_counter;
};

// Answers every question Yes and every message OK; fails the counted one.
class FailingUi : public UiServices {
public:
    explicit FailingUi(FaultCounter& counter) : m_counter(counter), m_previous(UiServices::install(this)) {}
    ~FailingUi() override { UiServices::install(m_previous); }
    MsgResult messageBox(const MsgBoxRequest& r) override {
        boxes << r.title;
        if (r.icon == MsgIcon::Critical)
            errorBoxes << r.title;
        m_counter.tick();
        return r.buttons == MsgButtons::YesNo || r.buttons == MsgButtons::YesNoCancel ? MsgResult::Yes : MsgResult::OK;
    }
    QString saveFileName(const SaveFileRequest&) override { return QString(); }
    QString existingFolder(const FolderRequest&) override { return QString(); }
    bool openWithDesktop(const QString&) override { return false; }
    QString desktopHandler(const QString&) override { return QString(); }
    bool startProgram(const QString&, const QStringList&) override { return false; }
    void runDialog(QDialog&) override { ADD_FAILURE() << "no dialog in a diagram command"; }
    QStringList boxes;
    QStringList errorBoxes;

private:
    FaultCounter& m_counter;
    UiServices* m_previous;
};

PersonData person(const QString& given, uint8_t sex, bool decedent = false) {
    PersonData p;
    p.surname = QStringLiteral("山田");
    p.givenName = given;
    p.sex = sex;
    p.isDecedent = decedent ? 1 : 0;
    return p;
}

// The store and the drawing as text, for comparing whole diagrams.
struct Picture {
    QStringList store;
    QStringList drawing;
    int32_t offerPersonID = 0;
    bool operator==(const Picture& o) const {
        return store == o.store && drawing == o.drawing && offerPersonID == o.offerPersonID;
    }
};

std::ostream& operator<<(std::ostream& os, const Picture& p) {
    return os << p.store.join(u'\n').toStdString() << "\n--\n" << p.drawing.join(u'\n').toStdString();
}

// withOrder false: a reload numbers the drawing order afresh, so only the
// sequence of the lines tells it.
QString entityLine(const CanvasEntity& e, bool withOrder) {
    const CanvasEntityData& d = e.data();
    QStringList parts{e.handle(),
                      e.typeName(),
                      d.layer,
                      QString::number(d.colorIndex),
                      QString::number(d.fillColor),
                      d.text,
                      QString::number(d.height),
                      QString::number(d.width)};
    if (withOrder)
        parts << QString::number(d.order);
    for (const QPointF& p : d.points)
        parts << QStringLiteral("(%1,%2)").arg(p.x()).arg(p.y());
    for (const CanvasXDataItem& x : d.xdata)
        parts << x.name + u'=' + (x.isText() ? x.text : QString::number(x.number));
    return parts.join(u'|');
}

Picture pictureOf(const DiagramState& s, bool withOrder = true) {
    Picture p;
    const CPerson& store = s.gclsPerson;
    QVector<PersonData> persons;
    QVector<RelationData> relations;
    QVector<CoupleRelData> couples;
    QVector<InheritanceData> records;
    const int n = store.GetPersonDataAll(persons);
    for (int i = 0; i < n; ++i)
        p.store << QStringLiteral("person %1 %2%3 %4 %5")
                       .arg(persons[i].id)
                       .arg(persons[i].surname, persons[i].givenName, persons[i].relationName)
                       .arg(persons[i].isDecedent);
    const int r = store.GetRelationDataAll(relations);
    for (int i = 0; i < r; ++i)
        p.store << QStringLiteral("relation %1: %2 of %3+%4")
                       .arg(relations[i].id)
                       .arg(relations[i].childId)
                       .arg(relations[i].fatherId)
                       .arg(relations[i].motherId);
    const int c = store.GetCoupleRelDataAll(couples);
    for (int i = 0; i < c; ++i)
        p.store
            << QStringLiteral("couple %1: %2+%3").arg(couples[i].id).arg(couples[i].husbandId).arg(couples[i].wifeId);
    const int k = store.GetInheritanceDataByInheriteeID(0, records);
    for (int i = 0; i < k; ++i)
        p.store << QStringLiteral("record %1: %2 to %3 %4")
                       .arg(records[i].id)
                       .arg(records[i].decedentId)
                       .arg(records[i].heirId)
                       .arg(records[i].share);
    for (const CanvasEntity* e : s.Document.entities())
        p.drawing << entityLine(*e, withOrder);
    p.offerPersonID = s.OfferPersonID;
    return p;
}

// The bytes of the drawing file of the session's saved diagram (empty when
// it cannot be read).
QByteArray savedDrawing(const DiagramSession& session) {
    QFile file(QDir(QDir(GroupFolder()).filePath(session.DataFolder)).filePath(DiagramFolder::DrawingFileName));
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// The family every command works on: 太郎 (the decedent) and 花子 with their
// sons 一郎 and 二郎; 健太, 一郎's child recorded with him alone; the
// estate shared among 花子, 一郎 and 二郎, and 一郎's passed on to 健太.
struct Family {
    int32_t taro = 0, hanako = 0, ichiro = 0, jiro = 0, kenta = 0;
};

class DiagramCommandsWhole : public DiagramFolderTest {
protected:
    // Builds the family and saves it; its folder is then the starting point
    // of every run.
    void SetUp() override {
        DiagramFolderTest::SetUp();
        // Each point of a walk saves the diagram again: on a memory file
        // system, where the machine has one, the syncs of those saves cost
        // nothing.
        if (QFileInfo(QStringLiteral("/dev/shm")).isWritable()) {
            m_memory = std::make_unique<QTemporaryDir>(QStringLiteral("/dev/shm/commands-XXXXXX"));
            if (m_memory->isValid() && QDir(m_memory->path()).mkpath(QStringLiteral("Data/GROUP001")))
                SetAppDataFolder(m_memory->path());
        }
        DiagramSession session;
        ASSERT_TRUE(NewSessionDiagram(session, WritingDirection::Vertical));
        family.taro =
            DiagramCommands::AddPerson(session, person(QStringLiteral("太郎"), Sex::Male, true), NewRelation());
        family.hanako =
            DiagramCommands::AddPerson(session, person(QStringLiteral("花子"), Sex::Female), WifeRelation(family.taro));
        family.ichiro = DiagramCommands::AddPerson(session, person(QStringLiteral("一郎"), Sex::Male),
                                                   ChildRelation(family.taro, family.hanako, 31));
        family.jiro = DiagramCommands::AddPerson(session, person(QStringLiteral("二郎"), Sex::Male),
                                                 ChildRelation(family.taro, family.hanako, 32));
        family.kenta = DiagramCommands::AddPerson(session, person(QStringLiteral("健太"), Sex::Male),
                                                  ChildRelation(family.ichiro, 0, 31));
        ASSERT_GT(family.kenta, 0);
        CPerson& store = session.State().gclsPerson;
        auto record = [&store](int32_t from, int32_t to, const char* share) {
            InheritanceData r;
            r.decedentId = from;
            r.heirId = to;
            r.condition = InheritanceCondition::Accepted;
            r.share = QString::fromLatin1(share);
            store.SetInheritanceData(r);
        };
        record(family.taro, family.hanako, "1/2");
        record(family.taro, family.ichiro, "1/4");
        record(family.taro, family.jiro, "1/4");
        record(family.ichiro, family.kenta, "1/1");
        ::mnuMapRenewAttr_Click(session.State());
        ASSERT_TRUE(SaveSessionDiagram(session, QStringLiteral("山田家"), QStringLiteral("ﾔﾏﾀﾞｹ")));
        m_folder = session.DataFolder;
        m_ui.clearRecord();
    }

    // Opens the saved family in session.
    void open(DiagramSession& session) {
        session.ReadSettings();
        ASSERT_TRUE(session.Open(m_folder));
    }

    // Runs command with a failure at every call in turn until it runs
    // through without reaching the failing call.
    // prepare, when given, sets the diagram up first, without faults.
    void walk(const char* name, bool expectChange, const std::function<bool(DiagramSession&)>& command,
              const std::function<void(DiagramSession&)>& prepare = {}) {
        SCOPED_TRACE(name);
        for (int k = 1;; ++k) {
            SCOPED_TRACE(k);
            FaultCounter counter;
            DiagramSession session;
            open(session);
            if (prepare)
                prepare(session);
            const Picture before = pictureOf(session.State());
            const QByteArray drawingBefore = CanvasFile::encode(session.State().Document);
            const bool modifiedBefore = session.State().IsModified;
            FailingObserver observer(counter);
            FailingUi ui(counter);
            session.SetObserver(&observer);
            counter.failAt = k;
            session.State().Document.undoHistory().setChangeProbe([&counter] { counter.tick(); });
            const bool result = command(session);
            session.State().Document.undoHistory().setChangeProbe({});
            session.SetObserver(nullptr);
            if (!counter.fired()) {
                // The command ran through: it did something, so the walk above
                // really cut it short at each point.
                EXPECT_TRUE(result);
                if (expectChange) {
                    EXPECT_FALSE(pictureOf(session.State()) == before);
                }
                ASSERT_GT(k, 1) << "the command never reached a notice, question or drawing change";
                return;
            }
            EXPECT_FALSE(result);
            ASSERT_FALSE(ui.boxes.isEmpty());
            ASSERT_FALSE(ui.errorBoxes.isEmpty());
            EXPECT_EQ(ui.errorBoxes.last(), QString::fromLatin1(name)) << "the error box, titled with the command";
            ASSERT_EQ(pictureOf(session.State()), before);
            EXPECT_EQ(session.State().IsModified, modifiedBefore);
            if (HasFailure())
                return;
            // What a save writes and an open reads is the family as it was.
            ASSERT_TRUE(SaveSessionDiagram(session, QStringLiteral("山田家"), QStringLiteral("ﾔﾏﾀﾞｹ")));
            ASSERT_TRUE(savedDrawing(session) == drawingBefore) << "the drawing file differs from before the command";
            DiagramSession reopened;
            open(reopened);
            // An explanation diagram does not keep an applicant in its files.
            Picture kept = pictureOf(session.State(), false);
            kept.offerPersonID = 0;
            ASSERT_EQ(pictureOf(reopened.State(), false), kept);
        }
    }

    Family family;
    QString m_folder;
    std::unique_ptr<QTemporaryDir> m_memory;
};

TEST_F(DiagramCommandsWhole, AddPersonAtEveryFailure) {
    walk("AddPerson", true, [this](DiagramSession& s) {
        return DiagramCommands::AddPerson(s, person(QStringLiteral("三郎"), Sex::Male),
                                          ChildRelation(family.taro, family.hanako, 33)) > 0;
    });
    // 一郎's wife: 健太 is offered to the new couple (Yes), 良子 becomes 母.
    walk("AddPerson", true, [this](DiagramSession& s) {
        return DiagramCommands::AddPerson(s, person(QStringLiteral("良子"), Sex::Female), WifeRelation(family.ichiro)) > 0;
    });
}

TEST_F(DiagramCommandsWhole, UpdatePersonAtEveryFailure) {
    const struct {
        const char* what;
        std::function<void(PersonData&)> edit;
    } cases[] = {
        {"renamed decedent: the heirs' boxes name it", [](PersonData& p) { p.givenName = QStringLiteral("太一"); }},
        {"no longer the decedent: every record goes", [](PersonData& p) { p.isDecedent = 0; }},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        walk("UpdatePerson", true, [&](DiagramSession& s) {
            PersonData old;
            EXPECT_TRUE(s.State().gclsPerson.GetPersonData(family.taro, old));
            PersonData edited = old;
            c.edit(edited);
            return DiagramCommands::UpdatePerson(s, edited, old);
        });
    }
}

TEST_F(DiagramCommandsWhole, DeletePersonAtEveryFailure) {
    // 太郎: a man with a wife and two children; 一郎: an heir who passed on.
    for (const int32_t* id : {&family.taro, &family.ichiro}) {
        walk("DeletePerson", true, [id](DiagramSession& s) { return DiagramCommands::DeletePerson(s, *id); });
    }
}

TEST_F(DiagramCommandsWhole, ApplicantCommandsAtEveryFailure) {
    walk("SetOfferPerson", true, [this](DiagramSession& s) { return DiagramCommands::SetOfferPerson(s, family.jiro); });
    walk(
        "RemoveOfferPerson", true, [](DiagramSession& s) { return DiagramCommands::RemoveOfferPerson(s); },
        [this](DiagramSession& s) { ASSERT_TRUE(DiagramCommands::SetOfferPerson(s, family.jiro)); });
}

TEST_F(DiagramCommandsWhole, RelationCommandsAtEveryFailure) {
    walk("ApplyRelationEdit", true, [this](DiagramSession& s) {
        DiagramCommands::RelationEditCopies copies;
        EXPECT_TRUE(DiagramCommands::TakeRelationEditCopies(s, family.taro, copies));
        DiagramCommands::RelationEditResult result;
        result.coupleEdited = true; // the marriage to 花子 removed
        result.relationDisp = QStringLiteral("本人");
        return DiagramCommands::ApplyRelationEdit(s, copies, result);
    });
    walk("RenewRelationNames", false, [](DiagramSession& s) { return DiagramCommands::RenewRelationNames(s); });
}

TEST_F(DiagramCommandsWhole, StoreInheritanceDataAtEveryFailure) {
    const struct {
        const char* what;
        int32_t Family::*dropped;
    } cases[] = {
        // 二郎's record dropped, 一郎's share raised: 健太's chain stays.
        {"an heir without records of his own", &Family::jiro},
        // 一郎 no longer inherits: the question whether his gift to 健太 goes.
        {"an heir who passed on", &Family::ichiro},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const int32_t dropped = family.*c.dropped;
        walk("StoreInheritanceData", true, [this, dropped](DiagramSession& s) {
            QVector<InheritanceData> records;
            const int16_t n = s.State().gclsPerson.GetInheritanceDataByDecedentIDExact(family.taro, records);
            QVector<InheritanceData> kept;
            for (int i = 0; i < n; ++i) {
                if (records[i].heirId == dropped)
                    continue;
                records[i].share = QStringLiteral("1/2");
                kept << records[i];
            }
            return DiagramCommands::StoreInheritanceData(s, family.taro, kept, int16_t(kept.size()), false);
        });
    }
}

// The conversion to a statutory list and the change of writing direction put
// back the kind, direction, paper and pages with the store and the drawing.
TEST_F(DiagramCommandsWhole, FormCommandsAtEveryFailure) {
    const struct {
        const char* name;
        std::function<bool(DiagramSession&)> command;
    } cases[] = {
        {"mnuMapConvInfo_Click", [](DiagramSession& s) { return DiagramCommands::ConvertToStatutoryList(s); }},
        {"mnuMapDirection_Click", [](DiagramSession& s) { return DiagramCommands::ChangeDirection(s); }},
    };
    for (const auto& c : cases) {
        QString form;
        walk(c.name, true, [&](DiagramSession& s) {
            const DiagramState& state = s.State();
            form = QStringLiteral("%1 %2 %3x%4 %5 %6")
                       .arg(state.DiagramType)
                       .arg(state.Direction)
                       .arg(state.PaperSetting.paperWidth)
                       .arg(state.PaperSetting.paperHeight)
                       .arg(state.Pages.Extents.maxX)
                       .arg(s.IsConverted);
            const bool done = c.command(s);
            if (!done) {
                EXPECT_EQ(QStringLiteral("%1 %2 %3x%4 %5 %6")
                              .arg(state.DiagramType)
                              .arg(state.Direction)
                              .arg(state.PaperSetting.paperWidth)
                              .arg(state.PaperSetting.paperHeight)
                              .arg(state.Pages.Extents.maxX)
                              .arg(s.IsConverted),
                          form);
            }
            return done;
        });
    }
}

// The conversion cut short by a lack of memory (an allocation failing at the
// first or the last change of the drawing, when the list's entities are
// drawn): the failure passes on, and the diagram and the drawing file saved
// then are as before the command.
TEST_F(DiagramCommandsWhole, ConversionOutOfMemoryLeavesTheDrawingFileAsItWas) {
    FaultCounter never;
    FailingUi ui(never);
    int changes = 0;
    {
        DiagramSession dry;
        open(dry);
        dry.State().Document.undoHistory().setChangeProbe([&changes] { ++changes; });
        ASSERT_TRUE(DiagramCommands::ConvertToStatutoryList(dry));
        dry.State().Document.undoHistory().setChangeProbe({});
    }
    ASSERT_GT(changes, 1);
    for (const int failAt : {1, changes}) {
        SCOPED_TRACE(failAt);
        DiagramSession session;
        open(session);
        const Picture before = pictureOf(session.State());
        const QByteArray drawingBefore = CanvasFile::encode(session.State().Document);
        int calls = 0;
        session.State().Document.undoHistory().setChangeProbe([&] {
            if (++calls == failAt)
                throw std::bad_alloc();
        });
        EXPECT_THROW(DiagramCommands::ConvertToStatutoryList(session), std::bad_alloc);
        session.State().Document.undoHistory().setChangeProbe({});
        EXPECT_EQ(session.State().DiagramType, DiagramKind::Explanation);
        ASSERT_EQ(pictureOf(session.State()), before);
        ASSERT_TRUE(SaveSessionDiagram(session, QStringLiteral("山田家"), QStringLiteral("ﾔﾏﾀﾞｹ")));
        EXPECT_TRUE(savedDrawing(session) == drawingBefore) << "the drawing file differs from before the command";
    }
}

// A view told of a new person finds it whole: its box and its line are on
// the canvas when the notice comes, and the notices come in their order.
TEST_F(DiagramCommandsWhole, NoticesComeOnceTheChangeIsWhole) {
    class Looking : public RecordingObserver {
    public:
        explicit Looking(DiagramState& state) : m_state(state) {}
        void personAdded(const PersonData& person) override {
            RecordingObserver::personAdded(person);
            boxFound = m_state.Document.indexes().findLastByExtData(QStringLiteral("VDRECT"), DgLayer::AttrRect,
                                                                    DgXData::PersonID, person.id) != nullptr;
            stored = m_state.gclsPerson.GetPersonData(person.id, copy);
        }
        bool boxFound = false;
        bool stored = false;
        PersonData copy;

    private:
        DiagramState& m_state;
    };
    DiagramSession session;
    open(session);
    Looking observer(session.State());
    session.SetObserver(&observer);
    const int32_t id = DiagramCommands::AddPerson(session, person(QStringLiteral("三郎"), Sex::Male),
                                                  ChildRelation(family.taro, family.hanako, 33));
    ASSERT_GT(id, 0);
    EXPECT_TRUE(observer.stored);
    EXPECT_TRUE(observer.boxFound) << "the view heard of the person before its box was drawn";
    ASSERT_FALSE(observer.notices.isEmpty());
    EXPECT_EQ(observer.notices.first(), QStringLiteral("added %1").arg(id));
    EXPECT_EQ(observer.notices.last(), QStringLiteral("redraw"));
}

// Records naming persons who do not exist (a damaged database) stay
// loadable; every command runs beside them without a crash and without
// damaging anything further: they are all still there afterwards, save a
// couple record that named the person deleted, and the data check lists them.
TEST_F(DiagramCommandsWhole, RecordsNamingMissingPersonsSurviveEveryCommand) {
    DiagramSession session;
    open(session);
    CPerson& store = session.State().gclsPerson;
    RelationData ghostFather;
    ghostFather.childId = family.jiro;
    ghostFather.fatherId = 901;
    ASSERT_GT(store.AddRelationData(ghostFather), 0);
    RelationData ghostChild;
    ghostChild.childId = 902;
    ghostChild.fatherId = family.taro;
    ASSERT_GT(store.AddRelationData(ghostChild), 0);
    CoupleRelData self;
    self.husbandId = self.wifeId = family.hanako;
    ASSERT_GT(store.AddCoupleRelData(self), 0);
    CoupleRelData ghostWife;
    ghostWife.husbandId = family.jiro;
    ghostWife.wifeId = 903;
    ASSERT_GT(store.AddCoupleRelData(ghostWife), 0);
    InheritanceData ghostRecord;
    ghostRecord.decedentId = 904;
    ghostRecord.heirId = family.jiro;
    store.SetInheritanceData(ghostRecord);
    ASSERT_TRUE(SaveSessionDiagram(session, QStringLiteral("山田家"), QStringLiteral("ﾔﾏﾀﾞｹ")));

    // withRecordIds false: a load numbers the inheritance records afresh.
    auto dangling = [](const DiagramSession& s, bool withRecordIds = true) {
        QVector<CheckResultData> rows;
        const int16_t n = s.State().gclsPerson.CheckData(0, 0, rows, s.State().gclsCalendar);
        QStringList found;
        static const QRegularExpression recordId(QStringLiteral("相続ID [0-9]+"));
        for (int i = 0; i < n; ++i) {
            QString message = rows[i].message;
            if (!withRecordIds)
                message.replace(recordId, QStringLiteral("相続ID #"));
            if (message.contains(QStringLiteral("関係ID")) || message.contains(QStringLiteral("相続ID")))
                found << message;
        }
        return found;
    };
    DiagramSession loaded;
    open(loaded);
    const QStringList listed = dangling(loaded);
    ASSERT_EQ(listed.size(), 5) << listed.join(u'\n').toStdString();

    FaultCounter never;
    FailingUi yes(never);
    RecordingObserver observer;
    loaded.SetObserver(&observer);
    EXPECT_GT(DiagramCommands::AddPerson(loaded, person(QStringLiteral("三郎"), Sex::Male),
                                         ChildRelation(family.taro, family.hanako, 33)),
              0);
    PersonData jiro;
    ASSERT_TRUE(loaded.State().gclsPerson.GetPersonData(family.jiro, jiro));
    PersonData renamed = jiro;
    renamed.givenName = QStringLiteral("次郎");
    EXPECT_TRUE(DiagramCommands::UpdatePerson(loaded, renamed, jiro));
    EXPECT_TRUE(DiagramCommands::SetOfferPerson(loaded, family.jiro));
    EXPECT_TRUE(DiagramCommands::RenewRelationNames(loaded));
    DiagramCommands::RelationEditCopies copies;
    ASSERT_TRUE(DiagramCommands::TakeRelationEditCopies(loaded, family.hanako, copies));
    DiagramCommands::RelationEditResult unchanged;
    unchanged.couples = copies.couples;
    unchanged.parents = copies.parents;
    unchanged.coupleEdited = unchanged.relationEdited = true;
    EXPECT_TRUE(DiagramCommands::ApplyRelationEdit(loaded, copies, unchanged));
    // A couple of one person with itself counts as a loop of the family: the
    // inheritance input refuses with its message rather than work on it.
    bool oldRecords = false;
    yes.boxes.clear();
    EXPECT_EQ(DiagramCommands::ChooseInheritanceDecedent(loaded, 0, oldRecords), 0);
    EXPECT_EQ(yes.boxes, QStringList{QStringLiteral("相続情報入力")});
    QVector<InheritanceData> records;
    const int16_t n = loaded.State().gclsPerson.GetInheritanceDataByDecedentIDExact(family.taro, records);
    EXPECT_TRUE(DiagramCommands::StoreInheritanceData(loaded, family.taro, records, n, false));
    EXPECT_EQ(dangling(loaded), listed) << "a command changed or removed a record it had no business with";
    EXPECT_TRUE(DiagramCommands::DeletePerson(loaded, family.hanako));
    const QStringList left = dangling(loaded);
    EXPECT_EQ(left.size(), 4) << left.join(u'\n').toStdString();
    EXPECT_TRUE(yes.errorBoxes.isEmpty()) << yes.errorBoxes.join(u',').toStdString();

    ASSERT_TRUE(SaveSessionDiagram(loaded, QStringLiteral("山田家"), QStringLiteral("ﾔﾏﾀﾞｹ")));
    DiagramSession reopened;
    open(reopened);
    EXPECT_EQ(dangling(reopened, false), dangling(loaded, false));
}

} // namespace
