// Steps after which person boxes grow or move — the conversion to a
// statutory list, the change of writing direction, the renewals after
// 相続情報入力, 環境設定 and 人物編集 — leave the relation lines joined to the
// boxes as they now lie (seen on a print without frames: nothing joins under
// a box) and no two boxes overlapping or touching; the conversion brings free
// figures off the paper back onto it. Without a window.
#include "document/DiagramCommands.h"
#include "document/DiagramCommands_form.h"
#include "document/DiagramCommands_inheritance.h"
#include "document/DiagramCommands_person.h"
#include "document/DiagramSession.h"
#include "document/support/DiagramFolderFixture.h"
#include "document/support/HeirRecord.h"
#include "document/support/NewRelations.h"
#include "document/support/SessionDiagram.h"

#include "common/modQuorvane_canvas.h"
#include "drawing/DgCanvasNames.h"
#include "drawing/modDgAutoLayout.h"
#include "drawing/modDgCoveredBoxes.h"
#include "drawing/modDgFiguresOnPaper.h"
#include "drawing/modDgPageFit.h"
#include "drawing/modDgRenew.h"
#include "drawing/support/RelLineChecks.h"
#include "platform/canvas/CanvasEntity.h"

#include <QMap>
#include <algorithm>
#include <functional>
#include <optional>

namespace {

using DiagramCommands::NewRelation;

// The family: the decedent 太郎 with his last address, his wife 花子, their
// son 一郎 who died before him and daughter 春子, and 一郎's children 健 and
// 愛, who take their father's place.
struct Family {
    int32_t taro = 0, hanako = 0, ichiro = 0, haruko = 0, ken = 0, ai = 0;
};

PersonData person(const QString& given, uint8_t sex, int32_t born) {
    PersonData p;
    p.surname = QStringLiteral("山田");
    p.givenName = given;
    p.sex = sex;
    p.birth.adDate = born;
    return p;
}

// A living heir's address, which a list shows.
PersonData livingAt(PersonData p, const QString& address) {
    p.address = address;
    return p;
}

PersonData died(PersonData p, int32_t on) {
    p.deceased = 1;
    p.death.adDate = on;
    return p;
}

// How a diagram of the family starts.
enum class Start { Vertical, Horizontal, NewList };

const char* startName(Start start) {
    switch (start) {
    case Start::Vertical:
        return "explanation diagram, vertical writing";
    case Start::Horizontal:
        return "explanation diagram, horizontal writing";
    default:
        return "new statutory list";
    }
}

class BoxesGrowingInAStep : public DiagramFolderTest {
protected:
    // The family entered into a new diagram and laid out (人物整列); no heir
    // is set yet.
    void enterFamily(DiagramSession& session, Start start) {
        session.ReadSettings();
        NewDiagramChoice choice;
        choice.FigureType = start == Start::NewList ? DiagramKind::StatutoryList : DiagramKind::Explanation;
        choice.Direction = start == Start::Vertical ? WritingDirection::Vertical : WritingDirection::Horizontal;
        choice.PaperCode = 14;
        choice.PaperOrientation = 1;
        ASSERT_TRUE(session.New(choice));
        PersonData taro = died(person(QStringLiteral("太郎"), Sex::Male, 19400404), 20230301);
        taro.isDecedent = 1;
        taro.address = QStringLiteral("東京都千代田区千代田一丁目一番一号");
        f.taro = DiagramCommands::AddPerson(session, taro, NewRelation());
        f.hanako = DiagramCommands::AddPerson(
            session, livingAt(person(QStringLiteral("花子"), Sex::Female, 19420505), taro.address),
            WifeRelation(f.taro));
        f.ichiro =
            DiagramCommands::AddPerson(session, died(person(QStringLiteral("一郎"), Sex::Male, 19650606), 20150707),
                                       ChildRelation(f.taro, f.hanako, 31, QStringLiteral("長男")));
        f.haruko = DiagramCommands::AddPerson(session,
                                              livingAt(person(QStringLiteral("春子"), Sex::Female, 19680808),
                                                       QStringLiteral("神奈川県横浜市中区山下町一番地")),
                                              ChildRelation(f.taro, f.hanako, 51, QStringLiteral("長女")));
        f.ken = DiagramCommands::AddPerson(session,
                                           livingAt(person(QStringLiteral("健"), Sex::Male, 19920909),
                                                    QStringLiteral("埼玉県さいたま市浦和区高砂三丁目十五番一号")),
                                           ChildRelation(f.ichiro, 0, 31, QStringLiteral("長男")));
        f.ai = DiagramCommands::AddPerson(session,
                                          livingAt(person(QStringLiteral("愛"), Sex::Female, 19951010),
                                                   QStringLiteral("千葉県千葉市中央区市場町一番一号")),
                                          ChildRelation(f.ichiro, 0, 51, QStringLiteral("長女")));
        ASSERT_GT(f.ai, 0);
        m_ui.answer(MsgResult::Yes); // 人物整列's question
        mnuMapAutoLayout_Click(session.State());
        ASSERT_TRUE(BoxesOverlappingOrTouching(session.State()).isEmpty());
    }

    // 相続情報入力 OK: 花子 1/2, 春子 1/4, 健 and 愛 1/8 each in their
    // father's place.
    void setHeirs(DiagramSession& session) {
        const QVector<InheritanceData> records{
            HeirRecord(f.taro, f.hanako, "1/2", HeirCategory::Spouse),
            HeirRecord(f.taro, f.haruko, "1/4", HeirCategory::Descendant),
            HeirRecord(f.taro, f.ken, "1/8", HeirCategory::Descendant, f.ichiro),
            HeirRecord(f.taro, f.ai, "1/8", HeirCategory::Descendant, f.ichiro),
        };
        ASSERT_TRUE(DiagramCommands::StoreInheritanceData(session, f.taro, records, int16_t(records.size()), false));
    }

    Family f;
};

// Some box is larger than it was: the step really grew boxes, so the checks
// after it are not met by a drawing nothing happened to.
bool someBoxGrew(const QHash<int32_t, CanvasBox>& before, const QHash<int32_t, CanvasBox>& after) {
    for (auto i = before.constBegin(); i != before.constEnd(); ++i) {
        const CanvasBox was = i.value(), now = after.value(i.key());
        const double wasArea = (was.maxX - was.minX) * (was.maxY - was.minY);
        const double nowArea = (now.maxX - now.minX) * (now.maxY - now.minY);
        if (nowArea > wasArea + 1e-6)
            return true;
    }
    return false;
}

TEST_F(BoxesGrowingInAStep, LinesJoinOutsideEveryBoxAndBoxesStayApart) {
    using Step = std::function<void(DiagramSession&)>;
    const Step convert = [this](DiagramSession& s) {
        setHeirs(s);
        ASSERT_TRUE(DiagramCommands::ConvertToStatutoryList(s));
        EXPECT_TRUE(s.State().IsStatutoryList());
    };
    const Step changeDirection = [this](DiagramSession& s) {
        setHeirs(s);
        const int16_t was = s.State().Direction;
        ASSERT_TRUE(DiagramCommands::ChangeDirection(s));
        EXPECT_NE(s.State().Direction, was);
    };
    const Step inheritance = [this](DiagramSession& s) { setHeirs(s); };
    // 環境設定: longer names and the addresses, dates and share totals of all.
    const Step settings = [this](DiagramSession& s) {
        setHeirs(s);
        ConfigData& config = s.State().Config;
        config.氏名サイズ = 2;
        config.住所記載 = 3;
        config.相続日記載 = 1;
        config.相続分合計記載 = 1;
        mnuMapRenewAttr_Click(s.State());
    };
    // 人物編集: the person's last address on two long lines.
    const auto editAddressOf = [this](int32_t Family::*person) -> Step {
        return [this, person](DiagramSession& s) {
            setHeirs(s);
            s.State().Config.住所記載 = 3;
            PersonData old;
            ASSERT_TRUE(s.State().gclsPerson.GetPersonData(f.*person, old));
            PersonData edited = old;
            edited.address = QStringLiteral("東京都千代田区千代田一丁目一番一号\n千代田マンション一〇一号室");
            ASSERT_TRUE(DiagramCommands::UpdatePerson(s, edited, old));
        };
    };
    const Step editPerson = editAddressOf(&Family::taro);
    // The wife's: her box grows into the children's column.
    const Step editWife = editAddressOf(&Family::hanako);
    const struct {
        const char* step;
        Start start;
        const Step* run;
    } cases[] = {
        {"法定相続情報一覧図に変換", Start::Vertical, &convert},
        {"法定相続情報一覧図に変換", Start::Horizontal, &convert},
        {"縦書き・横書き 変更", Start::Vertical, &changeDirection},
        {"縦書き・横書き 変更", Start::Horizontal, &changeDirection},
        {"相続情報入力 OK", Start::Vertical, &inheritance},
        {"相続情報入力 OK", Start::Horizontal, &inheritance},
        {"相続情報入力 OK", Start::NewList, &inheritance},
        {"環境設定", Start::Vertical, &settings},
        {"環境設定", Start::Horizontal, &settings},
        {"環境設定", Start::NewList, &settings},
        {"人物編集", Start::Vertical, &editPerson},
        {"人物編集", Start::Horizontal, &editPerson},
        {"人物編集", Start::NewList, &editPerson},
        {"人物編集 (妻)", Start::Vertical, &editWife},
        {"人物編集 (妻)", Start::Horizontal, &editWife},
        {"人物編集 (妻)", Start::NewList, &editWife},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.step << ", " << startName(c.start));
        DiagramSession session;
        enterFamily(session, c.start);
        if (HasFatalFailure())
            return;
        const QHash<int32_t, CanvasBox> before = PersonBoxExtents(session.State());
        (*c.run)(session);
        if (HasFatalFailure())
            return;
        const DiagramState& state = session.State();
        // A direction change turns every box: compare sizes across the turn.
        QHash<int32_t, CanvasBox> after = PersonBoxExtents(state);
        if (state.Direction != (c.start == Start::Vertical ? WritingDirection::Vertical : WritingDirection::Horizontal))
            for (CanvasBox& box : after)
                box = CanvasBox{box.minY, box.minX, box.maxY, box.maxX};
        EXPECT_TRUE(someBoxGrew(before, after)) << "the step grew no box";
        EXPECT_EQ(RelLineFaults(state), QStringList());
        EXPECT_EQ(BoxesOverlappingOrTouching(state), QStringList());
    }
}

// The list in the order people work: entered and arranged, then given its
// heirs (the renewal adds their addresses), as a new list or as a diagram
// converted without a new 人物整列. Every box lies whole inside a printed
// page's room (its printable area, clear of the title band and the creator
// block), as the check before printing wants it, and no line joins under a
// box.
TEST_F(BoxesGrowingInAStep, ListBoxesStayWholeOnThePages) {
    for (const Start start : {Start::NewList, Start::Horizontal, Start::Vertical}) {
        SCOPED_TRACE(startName(start));
        DiagramSession session;
        enterFamily(session, start);
        if (HasFatalFailure())
            return;
        const QHash<int32_t, CanvasBox> before = PersonBoxExtents(session.State());
        setHeirs(session);
        if (start != Start::NewList) {
            ASSERT_TRUE(DiagramCommands::ConvertToStatutoryList(session));
        }
        const DiagramState& state = session.State();
        ASSERT_TRUE(state.IsStatutoryList());
        if (start != Start::Vertical) {
            EXPECT_TRUE(someBoxGrew(before, PersonBoxExtents(state))) << "the step grew no box";
        }
        const std::vector<PageRoom> rooms =
            ListPageRooms(state.Pages, state.PaperSetting, state.DrawScale, ListPrintTitle(state));
        ASSERT_FALSE(rooms.empty());
        for (const PersonOutline& p : PersonOutlines(state.Document)) {
            const CanvasBox& b = p.outline;
            const bool whole = std::any_of(rooms.begin(), rooms.end(), [&](const PageRoom& room) {
                const CanvasBox& a = room.printable;
                return b.minX >= a.minX - 1e-6 && b.maxX <= a.maxX + 1e-6 && b.minY >= a.minY - 1e-6 &&
                       b.maxY <= a.maxY + 1e-6 &&
                       std::none_of(room.blocked.begin(), room.blocked.end(), [&](const CanvasBox& band) {
                           return b.minX < band.maxX && band.minX < b.maxX && b.minY < band.maxY && band.minY < b.maxY;
                       });
            });
            EXPECT_TRUE(whole) << "person " << p.personId << " at " << b.minX << ", " << b.minY << " - " << b.maxX
                               << ", " << b.maxY;
        }
        EXPECT_EQ(RelLineFaults(state), QStringList());
        EXPECT_EQ(BoxesOverlappingOrTouching(state), QStringList());
    }
}

// 相続情報入力 OK without a representation record renews only the boxes of
// the persons whose records or share changed: every box, its texts and where
// it lies, then reads as a renewal of every box leaves it.
TEST_F(BoxesGrowingInAStep, StoredRecordsLeaveTheBoxesAsRenewingEveryBox) {
    DiagramSession session;
    enterFamily(session, Start::NewList);
    if (HasFatalFailure())
        return;
    // Each box's texts and outline, by person.
    auto boxes = [&session] {
        QMap<int, QStringList> texts;
        for (CanvasEntity* e : session.State().Document.entities())
            if (e->typeName() == QLatin1String("VDTEXT") && e->layer() == DgLayer::AttrText)
                texts[GetEntityExtData(*e, DgXData::PersonID, 0).toInt()] << e->text();
        for (const PersonOutline& p : PersonOutlines(session.State().Document))
            texts[p.personId] << QStringLiteral("%1,%2,%3,%4")
                                     .arg(p.outline.minX)
                                     .arg(p.outline.minY)
                                     .arg(p.outline.maxX)
                                     .arg(p.outline.maxY);
        return texts;
    };
    const QMap<int, QStringList> before = boxes();
    const std::vector<QVector<InheritanceData>> stores = {
        {HeirRecord(f.taro, f.hanako, "1/2", HeirCategory::Spouse),
         HeirRecord(f.taro, f.haruko, "1/2", HeirCategory::Descendant)},
        {HeirRecord(f.taro, f.hanako, "1/1", HeirCategory::Spouse)},
    };
    for (const QVector<InheritanceData>& records : stores) {
        SCOPED_TRACE(records.size());
        ASSERT_TRUE(DiagramCommands::StoreInheritanceData(session, f.taro, records, int16_t(records.size()), false));
        const QMap<int, QStringList> stored = boxes();
        RenewAllPersonBoxes(session.State());
        EXPECT_EQ(stored, boxes());
    }
    EXPECT_NE(boxes()[f.hanako], before[f.hanako]) << "the widow's box reads as before: the records changed nothing";
}

// Ten children of the decedent and his wife added one by one (人物追加) to
// the converted list: each new box lies clear of the others and whole on a
// page, and no line runs under a box between its ends.
TEST_F(BoxesGrowingInAStep, ChildrenAddedToAListRunTheirLinesThroughNoBox) {
    DiagramSession session;
    enterFamily(session, Start::Horizontal);
    if (HasFatalFailure())
        return;
    setHeirs(session);
    ASSERT_TRUE(DiagramCommands::ConvertToStatutoryList(session));
    ASSERT_EQ(RelLineFaults(session.State()), QStringList()) << "sound before the children are added";
    const char* given[] = {"三郎", "四郎", "五郎", "六郎", "七郎", "八郎", "九郎", "十郎", "十一郎", "十二郎"};
    int born = 19700101;
    for (const char* name : given) {
        SCOPED_TRACE(name);
        PersonData child = livingAt(person(QString::fromUtf8(name), Sex::Male, born),
                                    QStringLiteral("東京都新宿区西新宿二丁目八番一号"));
        born += 10000;
        ASSERT_GT(DiagramCommands::AddPerson(session, child, ChildRelation(f.taro, f.hanako, 31, QStringLiteral("子"))),
                  0);
        EXPECT_EQ(RelLineFaults(session.State()), QStringList());
        EXPECT_EQ(BoxesOverlappingOrTouching(session.State()), QStringList());
    }
}

// On a list no frame is printed: a line is seen up to the edge of the box it
// enters. 一郎's box prints only 「被代襲者」 and his death date, so the lines
// of his children 健 and 愛 must come out of it at one point, on the side
// facing them and by those rows, or on paper they start apart in blank
// space. After the conversion from either writing direction, after renewals
// on the list that grow the boxes, and for a child added to him on the list.
TEST_F(BoxesGrowingInAStep, LinesOfARepresentedFathersChildrenLeaveHisBoxAtOnePoint) {
    using Step = std::function<void(DiagramSession&)>;
    const Step converted = [](DiagramSession&) {};
    const Step renewedWithLongerNames = [](DiagramSession& s) {
        ConfigData& config = s.State().Config;
        config.氏名サイズ = 2;
        config.相続日記載 = 1;
        mnuMapRenewAttr_Click(s.State());
    };
    const Step sonAdded = [this](DiagramSession& s) {
        ASSERT_GT(DiagramCommands::AddPerson(s,
                                             livingAt(person(QStringLiteral("翔"), Sex::Male, 19990303),
                                                      QStringLiteral("東京都新宿区西新宿二丁目八番一号")),
                                             ChildRelation(f.ichiro, 0, 32, QStringLiteral("二男"))),
                  0);
    };
    const struct {
        const char* step;
        Start start;
        const Step* run;
    } cases[] = {
        {"法定相続情報一覧図に変換", Start::Vertical, &converted},
        {"法定相続情報一覧図に変換", Start::Horizontal, &converted},
        {"環境設定 on the list", Start::Vertical, &renewedWithLongerNames},
        {"環境設定 on the list", Start::Horizontal, &renewedWithLongerNames},
        {"人物追加 on the list", Start::Vertical, &sonAdded},
        {"人物追加 on the list", Start::Horizontal, &sonAdded},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.step << ", " << startName(c.start));
        DiagramSession session;
        enterFamily(session, c.start);
        if (HasFatalFailure())
            return;
        setHeirs(session);
        ASSERT_TRUE(DiagramCommands::ConvertToStatutoryList(session));
        (*c.run)(session);
        if (HasFatalFailure())
            return;
        const DiagramState& state = session.State();
        const CanvasEntity* frame = state.Document.indexes().findLastByExtData(
            QStringLiteral("VDRECT"), DgLayer::AttrRect, DgXData::PersonID, f.ichiro);
        ASSERT_NE(frame, nullptr);
        // The rows his box prints: all but his name.
        std::optional<CanvasBox> printed;
        for (const CanvasEntity* e : state.Document.indexes().entitiesWithExtData(DgXData::PersonID, f.ichiro))
            if (e->kind() == CanvasEntityKind::Text && GetEntityExtData(*e, DgXData::PrintType, 0).toInt() != 1) {
                const CanvasBox b = e->boundingBox();
                printed = printed ? CanvasBox{std::min(printed->minX, b.minX), std::min(printed->minY, b.minY),
                                              std::max(printed->maxX, b.maxX), std::max(printed->maxY, b.maxY)}
                                  : b;
            }
        ASSERT_TRUE(printed.has_value());
        const CanvasBox box = frame->boundingBox();
        const std::vector<QPointF> exits = ChildLineExits(state, f.ichiro);
        ASSERT_GE(exits.size(), c.run == &sonAdded ? 3u : 2u);
        constexpr double Slack = 0.01;
        constexpr double RowHeight = 2.5;
        for (const QPointF& exit : exits) {
            SCOPED_TRACE(testing::Message() << "a line leaves at (" << exit.x() << ", " << exit.y() << ")");
            EXPECT_NEAR(exit.x(), exits.front().x(), Slack) << "the lines leave apart";
            EXPECT_NEAR(exit.y(), exits.front().y(), Slack) << "the lines leave apart";
            EXPECT_NEAR(exit.x(), box.maxX, Slack) << "not on the side facing the children";
            EXPECT_GE(exit.y(), printed->minY - RowHeight) << "below the printed rows, in blank space";
            EXPECT_LE(exit.y(), printed->maxY) << "above the printed rows";
        }
        EXPECT_EQ(RelLineFaults(state), QStringList());
    }
}

// A rectangle and a text wholly right of the page and a line across its
// edge, as a drawing made beside the paper leaves them, and a circle well
// inside: after the conversion (from either writing direction) every free
// figure lies inside the printable area of a page, the three that were off
// it moved by one shift (their arrangement kept), the circle stayed, and one
// message said so.
TEST_F(BoxesGrowingInAStep, ConversionBringsFreeFiguresOntoThePaper) {
    for (const Start start : {Start::Vertical, Start::Horizontal}) {
        SCOPED_TRACE(startName(start));
        DiagramSession session;
        enterFamily(session, start);
        if (HasFatalFailure())
            return;
        setHeirs(session);
        DiagramState& state = session.State();
        CanvasDocument& doc = state.Document;
        const auto freeFigure = [](CanvasEntity* e, int16_t type) {
            e->setLayer(DgLayer::FreeFigure);
            SetEntityExtData(*e, DgXData::DataType, CanvasXDataCode::Int16, type);
            e->update();
            return e;
        };
        // Page 1 of the list runs right and down from the origin. From
        // vertical writing the conversion first turns the drawing a quarter,
        // (x, y) to (-y, x): the figures are drawn where the turn takes them
        // to those places, and their boxes turn with them.
        const bool vertical = start == Start::Vertical;
        const auto place = [vertical](double x, double y) { return vertical ? QPointF(y, -x) : QPointF(x, y); };
        const auto turned = [vertical](const CanvasBox& b) {
            return vertical ? CanvasBox{-b.maxY, b.minX, -b.minY, b.maxX} : b;
        };
        CanvasEntity* rect =
            freeFigure(doc.addRect(place(260, -40), vertical ? -30 : 40, vertical ? -40 : -30), DgDataType::FreeRect);
        CanvasEntity* text =
            freeFigure(doc.addText(QStringLiteral("備考"), place(265, -50), 4.0), DgDataType::FreeText);
        if (vertical) {
            text->setRotation(DgVerticalTextRotation);
            text->update();
        }
        CanvasEntity* line = freeFigure(doc.addPolyline({place(150, -100), place(240, -100)}), DgDataType::FreeLine);
        CanvasEntity* circle = freeFigure(doc.addCircle(place(60, -150), 5), DgDataType::FreeCircle);
        const std::vector<CanvasEntity*> off{rect, text, line};
        std::vector<CanvasBox> wouldBe;
        for (const CanvasEntity* e : off)
            wouldBe.push_back(turned(e->boundingBox()));
        const CanvasBox circleWouldBe = turned(circle->boundingBox());
        m_ui.clearRecord();
        m_ui.answer(MsgResult::OK);

        ASSERT_TRUE(DiagramCommands::ConvertToStatutoryList(session));
        const std::vector<CanvasBox> areas = DgPrintableAreas(state);
        ASSERT_FALSE(areas.empty());
        for (const CanvasEntity* e : doc.entities()) {
            if (e->isDeleted() || e->layer() != DgLayer::FreeFigure)
                continue;
            const CanvasBox b = e->boundingBox();
            const bool inside = std::any_of(areas.begin(), areas.end(), [&](const CanvasBox& a) {
                return b.minX >= a.minX - 1e-6 && b.maxX <= a.maxX + 1e-6 && b.minY >= a.minY - 1e-6 &&
                       b.maxY <= a.maxY + 1e-6;
            });
            EXPECT_TRUE(inside) << e->typeName().toStdString() << " " << e->text().toStdString() << " at " << b.minX
                                << ", " << b.minY << " - " << b.maxX << ", " << b.maxY;
        }
        const double dx = rect->boundingBox().minX - wouldBe[0].minX;
        const double dy = rect->boundingBox().minY - wouldBe[0].minY;
        EXPECT_LT(dx, 0) << "the rectangle lay right of the page";
        for (size_t i = 0; i < off.size(); ++i) {
            SCOPED_TRACE(off[i]->typeName().toStdString());
            const CanvasBox b = off[i]->boundingBox();
            EXPECT_NEAR(b.minX - wouldBe[i].minX, dx, 1e-6);
            EXPECT_NEAR(b.maxX - wouldBe[i].maxX, dx, 1e-6);
            EXPECT_NEAR(b.minY - wouldBe[i].minY, dy, 1e-6);
            EXPECT_NEAR(b.maxY - wouldBe[i].maxY, dy, 1e-6);
        }
        EXPECT_EQ(circle->boundingBox(), circleWouldBe);
        ASSERT_EQ(m_ui.boxes().size(), 1u);
        EXPECT_EQ(m_ui.boxes()[0].title, QStringLiteral("法定相続情報一覧図"));
        EXPECT_EQ(m_ui.boxes()[0].text,
                  QStringLiteral("用紙の印刷範囲の外にあった図形を、配置を保ったまま印刷範囲の中へ移動しました。"));
    }
}

} // namespace
