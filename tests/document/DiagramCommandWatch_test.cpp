// The session's command watch hears every diagram command: before it
// changes anything and once it is whole, or once it is undone; a command
// the watch runs itself (a question's answer carried out) is not heard
// again, and a failure of the watch after the command leaves the command
// done.
#include "document/DiagramCommandScope.h"
#include "document/DiagramCommandWatch.h"
#include "document/DiagramSession.h"
#include "support/ScriptedUi.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

// Writes down what it hears with the number of persons the store then
// holds; after a command it runs what the case asks of it.
class RecordingWatch : public DiagramCommandWatch {
public:
    QStringList heard;
    std::function<void(DiagramSession&)> afterCommand;

    void CommandStarting(DiagramSession& session) override { note(QStringLiteral("starting"), session); }
    void CommandDone(DiagramSession& session) override {
        note(QStringLiteral("done"), session);
        if (afterCommand)
            afterCommand(session);
    }
    void CommandUndone(DiagramSession& session) noexcept override { note(QStringLiteral("undone"), session); }

private:
    void note(const QString& what, DiagramSession& session) {
        heard << QStringLiteral("%1 %2").arg(what).arg(session.State().gclsPerson.PersonNum());
    }
};

// A command that adds one person and returns its id, failing after the
// addition when asked to.
int32_t AddOne(DiagramSession& session, bool fail = false) {
    return RunDiagramCommand(session, QStringLiteral("AddOne"), int32_t(0), [&] {
        PersonData p;
        p.givenName = QStringLiteral("一");
        const int32_t id = session.State().gclsPerson.AddPersonData(p);
        if (fail)
            throw RuntimeError::overflow();
        return id;
    });
}

TEST(DiagramCommandWatch, HearsEachCommandOnce) {
    struct Case {
        const char* name;
        bool fail;                                    // the command fails after its change
        std::function<void(DiagramSession&)> after;   // what the watch does once the command is whole
        bool done;                                    // the command's result is its own, not the neutral 0
        int persons;                                  // in the store afterwards
        QStringList heard;
        int errorBoxes;
    } cases[] = {
        {"a whole command", false, nullptr, true, 1, {"starting 0", "done 1"}, 0},
        {"a failing command", true, nullptr, false, 0, {"starting 0", "undone 0"}, 1},
        {"a command run by the watch", false, [](DiagramSession& s) { EXPECT_GT(AddOne(s), 0); }, true, 2,
         {"starting 0", "done 1"}, 0},
        {"a failing command run by the watch", false, [](DiagramSession& s) { EXPECT_EQ(AddOne(s, true), 0); }, true,
         1, {"starting 0", "done 1"}, 1},
        {"the watch failing after the command", false, [](DiagramSession&) { throw RuntimeError::overflow(); }, true,
         1, {"starting 0", "done 1"}, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScriptedUi ui;
        for (int i = 0; i < c.errorBoxes; ++i)
            ui.answer(MsgResult::OK);
        DiagramSession session;
        RecordingWatch watch;
        watch.afterCommand = c.after;
        session.SetCommandWatch(&watch);
        const int32_t id = AddOne(session, c.fail);
        EXPECT_EQ(id > 0, c.done);
        EXPECT_EQ(session.State().gclsPerson.PersonNum(), c.persons);
        EXPECT_EQ(watch.heard, c.heard);
        ASSERT_EQ(int(ui.boxes().size()), c.errorBoxes);
        for (const ScriptedUi::Box& box : ui.boxes())
            EXPECT_EQ(box.title, QStringLiteral("AddOne"));

        // Whatever happened, the next command is heard again.
        watch.afterCommand = nullptr;
        watch.heard.clear();
        EXPECT_GT(AddOne(session), 0);
        EXPECT_EQ(watch.heard, QStringList({QStringLiteral("starting %1").arg(c.persons),
                                            QStringLiteral("done %1").arg(c.persons + 1)}));
    }
}

// Without a watch a command runs as before; a watch taken away hears no more.
TEST(DiagramCommandWatch, NoWatchHearsNothing) {
    DiagramSession session;
    RecordingWatch watch;
    session.SetCommandWatch(&watch);
    session.SetCommandWatch(nullptr);
    EXPECT_GT(AddOne(session), 0);
    EXPECT_TRUE(watch.heard.isEmpty());
}

} // namespace
