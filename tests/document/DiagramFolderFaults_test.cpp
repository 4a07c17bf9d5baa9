// A save is all or nothing across the diagram folder: a failure injected at
// every write, sync, rename, unlink and database commit of a save, and a
// crash at every one of them, leave a diagram that opens whole, as it was
// before the save or, only when the save said so or never got to say
// anything, as it was saved. A failure is never reported as success.
#include "document/DiagramFolder.h"
#include "document/support/DiagramFolderFixture.h"

#include "common/AppPaths.h"
#include "platform/canvas/CanvasDocument.h"
#include "platform/core/FileOps.h"
#include "platform/ui/UiServices.h"
#include "support/ChildProcess.h"
#include "support/FailuresSoFar.h"

#include <QDir>

namespace {

// Answers every box with its first button and counts them: a save under a
// fault shows one or two boxes, depending on where it failed.
class CountingUi : public UiServices {
public:
    CountingUi() : m_previous(UiServices::install(this)) {}
    ~CountingUi() override { UiServices::install(m_previous); }
    MsgResult messageBox(const MsgBoxRequest& r) override {
        ++boxes;
        lastTitle = r.title;
        return r.buttons == MsgButtons::YesNo || r.buttons == MsgButtons::YesNoCancel ? MsgResult::Yes
                                                                                       : MsgResult::OK;
    }
    QString saveFileName(const SaveFileRequest&) override { return QString(); }
    QString existingFolder(const FolderRequest&) override { return QString(); }
    bool openWithDesktop(const QString&) override { return false; }
    QString desktopHandler(const QString&) override { return QString(); }
    bool startProgram(const QString&, const QStringList&) override { return false; }
    void runDialog(QDialog&) override { ADD_FAILURE() << "no dialog while saving"; }
    int boxes = 0;
    QString lastTitle;

private:
    UiServices* m_previous;
};

// What a user would see of a diagram: persons, drawing, name, memo.
struct Look {
    QStringList persons;
    int entities = -1;
    QString name;
    QString memo;
    bool operator==(const Look& o) const {
        return persons == o.persons && entities == o.entities && name == o.name && memo == o.memo;
    }
};

std::ostream& operator<<(std::ostream& os, const Look& l) {
    return os << l.persons.join(u',').toStdString() << " / " << l.entities << " entities / "
              << l.name.toStdString() << " / " << l.memo.toStdString();
}

Look lookOf(const DiagramState& s, const DiagramFileData& d) {
    QVector<PersonData> all;
    s.gclsPerson.GetPersonDataAll(all);
    Look look;
    for (const PersonData& p : all)
        look.persons << p.surname + p.givenName;
    look.entities = s.Document.entityCount();
    look.name = d.DiagramName;
    look.memo = d.Memo;
    return look;
}

class DiagramFolderFaults : public DiagramFolderTest {
protected:
    void TearDown() override {
        FileOps::setFaultPlan({});
        DiagramFolderTest::TearDown();
    }
    // The base diagram saved afresh as DATA0001; the group folder holds nothing else.
    QString saveBase() {
        QDir(group()).removeRecursively();
        QDir().mkpath(group());
        DiagramState s;
        DiagramFileData d;
        fill(s, d);
        const QString name = DiagramFolder::SaveToNewFolder(group(), s, d);
        EXPECT_EQ(name, QStringLiteral("DATA0001"));
        return QDir(group()).filePath(name);
    }
    // How the base diagram and the changed one look.
    void expectedLooks(Look& before, Look& after) {
        DiagramState base;
        DiagramFileData baseData;
        fill(base, baseData);
        before = lookOf(base, baseData);
        DiagramState next;
        DiagramFileData nextData;
        changed(next, nextData);
        after = lookOf(next, nextData);
    }
    // The base diagram with a person, a figure, a name and a memo more.
    void changed(DiagramState& s, DiagramFileData& d) {
        fill(s, d);
        PersonData extra;
        extra.surname = QStringLiteral("追加");
        s.gclsPerson.AddPersonData(extra);
        s.Document.addCircle(QPointF(0, 0), 5);
        d.Memo = QStringLiteral("changed");
        d.DiagramName = QStringLiteral("新しい名前");
    }
    // Opens the folder as the program does after a start: interrupted saves
    // first completed or undone.
    Look open(const QString& folder) {
        DiagramFolder::RecoverInterruptedSaves(group());
        DiagramState s;
        DiagramFileData d;
        EXPECT_TRUE(DiagramFolder::LoadFromFolder(folder, s, d)) << "the diagram no longer opens";
        return lookOf(s, d);
    }
    // One save of the changed diagram over `folder` with the fault plan in
    // force: whether the fault fired, what the save said, the boxes it showed
    // and whether the persons are still to be written.
    struct SaveAttempt {
        bool fired = false;
        bool saved = false;
        int boxes = 0;
        bool personsStillEdited = false;
    };
    SaveAttempt saveOver(const QString& folder, const FileOps::FaultPlan& plan) {
        DiagramState s;
        DiagramFileData d;
        changed(s, d);
        CountingUi ui;
        FileOps::resetOperationCount();
        FileOps::setFaultPlan(plan);
        SaveAttempt attempt;
        attempt.saved = DiagramFolder::SaveToFolder(folder, s, d, true);
        attempt.fired = FileOps::operationCount() >= plan.failAt;
        FileOps::setFaultPlan({});
        attempt.boxes = ui.boxes;
        attempt.personsStillEdited = s.gclsPerson.IsEdit();
        return attempt;
    }
    // Nothing but the diagram folders is left beside or in the group folder.
    void expectNoLeftovers(const QStringList& folders) {
        EXPECT_EQ(QDir(group()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), folders);
        EXPECT_EQ(QDir(DataFolderRoot()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden),
                  QStringList{GroupFolderName});
    }
};

// A failure at every point of a save over an existing diagram: reported, and
// the previous diagram opens unchanged; a save that says it succeeded left
// the new one.
TEST_F(DiagramFolderFaults, FailureAtEveryPointOfASaveOverADiagram) {
    Look before, after;
    expectedLooks(before, after);

    int tried = 0, survived = 0, doneDespiteFault = 0;
    for (int point = 1;; ++point) {
        SCOPED_TRACE(point);
        const int failuresBefore = FailuresSoFar();
        const QString folder = saveBase();
        const SaveAttempt attempt = saveOver(folder, {point, false});
        if (!attempt.fired) {
            EXPECT_TRUE(attempt.saved);
            EXPECT_EQ(open(folder), after);
            break;
        }
        ++tried;
        if (attempt.saved) {
            ++doneDespiteFault;
            EXPECT_EQ(attempt.boxes, 0) << "a save that succeeded shows no box";
            EXPECT_EQ(open(folder), after);
        } else {
            EXPECT_GE(attempt.boxes, 1) << "the failure was not reported";
            EXPECT_EQ(open(folder), before);
            EXPECT_TRUE(attempt.personsStillEdited) << "a failed save must leave the persons to be written again";
        }
        expectNoLeftovers({QStringLiteral("DATA0001")});
        if (FailuresSoFar() == failuresBefore)
            ++survived;
    }
    EXPECT_GT(tried, 15) << "the save has fewer fault points than expected; is it still counted?";
    EXPECT_GT(doneDespiteFault, 0) << "a failure of the tidying after the swap is not a failed save";
    RecordProperty("points", tried);
    RecordProperty("survived", survived);
    std::printf("save over a diagram: %d fault points tried, %d survived, %d done with a failed tidying\n", tried,
                survived, doneDespiteFault);
}

// The device failing for good from every point of a save on (nothing can be
// renamed back or removed any more): the save reports exactly what the next
// start shows, the previous diagram after a reported failure, the new one
// after a save reported as done.
TEST_F(DiagramFolderFaults, FailureFromEveryPointOnOfASave) {
    Look before, after;
    expectedLooks(before, after);
    int tried = 0, failed = 0, done = 0;
    for (int point = 1;; ++point) {
        SCOPED_TRACE(point);
        const QString folder = saveBase();
        const SaveAttempt attempt = saveOver(folder, {point, false, true});
        if (!attempt.fired) {
            EXPECT_TRUE(attempt.saved);
            EXPECT_EQ(open(folder), after);
            break;
        }
        ++tried;
        // open() runs the recovery of the next start first.
        if (attempt.saved) {
            ++done;
            EXPECT_EQ(attempt.boxes, 0);
            EXPECT_EQ(open(folder), after) << "reported as done, but the next start shows the old diagram";
        } else {
            ++failed;
            EXPECT_GE(attempt.boxes, 1);
            EXPECT_EQ(open(folder), before) << "reported as failed, but the next start shows the new diagram";
        }
        expectNoLeftovers({QStringLiteral("DATA0001")});
    }
    EXPECT_GT(failed, 10);
    EXPECT_GT(done, 0);
    std::printf("device failing for good: %d points, %d reported failed, %d done\n", tried, failed, done);
}

// A failure at every point of a first save: reported and nothing listed, or
// a whole new diagram.
TEST_F(DiagramFolderFaults, FailureAtEveryPointOfAFirstSave) {
    DiagramState s;
    DiagramFileData d;
    changed(s, d);
    const Look expected = lookOf(s, d);
    int tried = 0, survived = 0;
    for (int point = 1;; ++point) {
        SCOPED_TRACE(point);
        const int failuresBefore = FailuresSoFar();
        QDir(group()).removeRecursively();
        QDir().mkpath(group());
        CountingUi ui;
        FileOps::resetOperationCount();
        FileOps::setFaultPlan({point, false});
        const QString name = DiagramFolder::SaveToNewFolder(group(), s, d);
        const bool fired = FileOps::operationCount() >= point;
        FileOps::setFaultPlan({});
        DiagramFolder::RecoverInterruptedSaves(group());
        if (name.isEmpty()) {
            EXPECT_TRUE(fired);
            EXPECT_GE(ui.boxes, 1) << "the failure was not reported";
            expectNoLeftovers({});
        } else {
            EXPECT_EQ(ui.boxes, 0);
            EXPECT_EQ(open(QDir(group()).filePath(name)), expected);
            expectNoLeftovers({name});
        }
        if (!fired)
            break;
        ++tried;
        if (FailuresSoFar() == failuresBefore)
            ++survived;
    }
    EXPECT_GT(tried, 10);
    std::printf("first save: %d fault points tried, %d survived\n", tried, survived);
}

// The process killed at every point of a save over a diagram: a fresh open
// finds the diagram whole, as before the save or as saved, never a mix.
TEST_F(DiagramFolderFaults, CrashAtEveryPointOfASave) {
    Look before, after;
    expectedLooks(before, after);
    int tried = 0, asBefore = 0, asAfter = 0;
    for (int point = 1;; ++point) {
        SCOPED_TRACE(point);
        const QString folder = saveBase();
        const int code = exitCodeOfChild([&] {
            CountingUi quiet;
            DiagramState s;
            DiagramFileData d;
            changed(s, d);
            FileOps::resetOperationCount();
            FileOps::setFaultPlan({point, true});
            if (!DiagramFolder::SaveToFolder(folder, s, d, true))
                _exit(1);
        });
        if (code == 0) {
            EXPECT_EQ(open(folder), after);
            break; // the save ran to its end before the point came
        }
        ASSERT_EQ(code, 86) << "the save failed on its own instead of being killed";
        ++tried;
        const Look found = open(folder);
        EXPECT_TRUE(found == before || found == after) << found;
        (found == before ? asBefore : asAfter) += 1;
        expectNoLeftovers({QStringLiteral("DATA0001")});
    }
    EXPECT_GT(tried, 15);
    EXPECT_GT(asBefore, 0);
    EXPECT_GT(asAfter, 0) << "a crash after the swap must keep the new diagram";
    std::printf("crash during a save: %d kill points, %d opened as before, %d as saved\n", tried, asBefore, asAfter);
}

} // namespace
