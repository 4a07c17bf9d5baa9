// The paper dialog: the preset shown for both diagram kinds and directions,
// OK's checks with their boundaries and messages, what OK hands back, the
// factory preset of "リセット", and "規定値に設定" storing the defaults of new
// diagrams in one update of the settings file (or saying why it could not).
#include "folders/frmDgPaperSetting.h"

#include "common/AppPaths.h"
#include "document/AppSettings.h"
#include "document/support/DiagramFolderFixture.h"
#include "folders/support/FormDriver.h"
#include "model/CMaterial.h"
#include "platform/core/FileOps.h"
#include "platform/ini/IniFile.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QGroupBox>
#include <QLabel>
#include <functional>

namespace {

// These numbers go straight into SetDefaultPaperSetting and SetData as the diagram kind, so they
// must match what the dialog expects.
constexpr int16_t Explanation = 0, Statutory = 1;
constexpr int16_t Vertical = 0, Horizontal = 1;

// An explanation diagram's paper: A4 portrait, margins 10, title and footer 15.
PaperSettingData explanationPaper() {
    PaperSettingData p;
    SetDefaultPaperSetting(Explanation, p);
    return p;
}
// The tests below pin this preset: margins left 10, top 31, right 10 and bottom 20, with the title
// at 25. The title lies inside the top margin here, so rows for this kind cannot assume the title
// rule of the explanation diagrams.
PaperSettingData statutoryPaper() {
    PaperSettingData p;
    SetDefaultPaperSetting(Statutory, p);
    return p;
}

// Types into a text box or the edit field of a combo box.
void enter(const QWidget& form, const char* name, const QString& text) {
    // Combo boxes are looked up first and set through their edit text, not by picking an item.
    // That lets a row enter values the list need not contain, such as "9e9" or "ab", and have them
    // reach the dialog's own checks.
    if (auto* combo = form.findChild<QComboBox*>(QString::fromLatin1(name))) {
        combo->setEditText(text);
        return;
    }
    type(form, name, text);
}

// Reads back what the user would see, whatever the kind of control: the current text of a combo
// box, the text of a line edit, otherwise a label's caption. A name that is neither of the first
// two is taken to be a label.
QString shown(const QWidget& form, const char* name) {
    if (auto* combo = form.findChild<QComboBox*>(QString::fromLatin1(name)))
        return combo->currentText();
    if (auto* box = form.findChild<QLineEdit*>(QString::fromLatin1(name)))
        return box->text();
    return control<QLabel>(form, name)->text();
}

// The -1 values lie outside anything OK accepts (sheets 1 to 3, scale 0.1 to 2), so an output that
// GetData left untouched would fail the comparison instead of passing by luck.
struct Accepted {
    PaperSettingData paper;
    int16_t down = -1, across = -1;
    double scale = -1;
};

class PaperSettingTest : public DiagramFolderTest {
protected:
    // Shows the dialog without running it modally, so the test body goes on and drives it. The
    // show is needed: Qt reports a child as visible only while its window is, and the tests check
    // isVisible on the frame and on single boxes.
    std::unique_ptr<frmDgPaperSetting> open(int16_t type, int16_t direction, const PaperSettingData& paper,
                                            int16_t across = 1, int16_t down = 1, double scale = 1.0) {
        auto frm = std::make_unique<frmDgPaperSetting>(m_material);
        // SetData takes the sheets as across, down, while GetData in ok() returns them as down,
        // across. All are int16_t, so a swap would compile; tests therefore use unequal counts.
        frm->SetData(type, direction, paper, across, down, scale);
        frm->show();
        return frm;
    }
    // OK as the dialog stands: nothing when it was refused (the box checked
    // against text and title), else what GetData hands back.
    std::optional<Accepted> ok(frmDgPaperSetting& frm, const char* refusal = nullptr, const char* title = nullptr) {
        // Drops boxes recorded by earlier clicks on the same dialog, such as the confirmation of
        // "規定値に設定"; otherwise the count of one below would include them.
        m_ui.clearRecord();
        // The answer has to be queued before the click, because the message box is asked for while
        // the click is being handled.
        if (refusal)
            m_ui.answer(MsgResult::OK);
        click(frm, "cmdOK");
        if (refusal) {
            EXPECT_FALSE(frm.IsOK());
            EXPECT_TRUE(frm.isVisible()) << "a refusal keeps the dialog open";
            EXPECT_EQ(m_ui.boxes().size(), 1u);
            // EXPECT does not stop the function, so this return keeps boxes()[0] from being read
            // on an empty list. ASSERT is no option here, since it needs a function returning
            // void.
            if (m_ui.boxes().empty())
                return std::nullopt;
            EXPECT_EQ(m_ui.boxes()[0].text, QString::fromUtf8(refusal));
            EXPECT_EQ(m_ui.boxes()[0].title, QString::fromUtf8(title));
            EXPECT_EQ(m_ui.boxes()[0].icon, MsgIcon::Exclamation);
            return std::nullopt;
        }
        // Should OK refuse unexpectedly, the text of the box is printed, which tells which of the
        // dialog's checks objected.
        EXPECT_TRUE(m_ui.boxes().empty()) << (m_ui.boxes().empty() ? "" : m_ui.boxes()[0].text.toStdString());
        EXPECT_TRUE(frm.IsOK());
        EXPECT_FALSE(frm.isVisible());
        Accepted a;
        frm.GetData(a.paper, a.down, a.across, a.scale);
        return a;
    }
    void screenshot(QWidget& frm, const QString& name) {
        // Without the variable, or with an empty one, nothing is written, so an ordinary run
        // leaves no pictures behind.
        const QString folder = qEnvironmentVariable("QUORVANE_SCREENSHOTS");
        if (folder.isEmpty())
            return;
        QDir().mkpath(folder);
        frm.show();
        // Lets pending layout and paint events run before the dialog is grabbed.
        QApplication::processEvents();
        frm.grab().save(QDir(folder).filePath(name));
    }

    // Being a member of the fixture, it outlives every dialog opened in a test body.
    CMaterial m_material;
};

// The boxes as SetData fills them, for each kind and direction.
TEST_F(PaperSettingTest, SetDataShowsThePaperForEachKindAndDirection) {
    // legend1, legend2 and legend3 are the captions of optLegendLB, optLegendRB and optLegendLT.
    // The control names stay fixed while the captions turn with the direction: optLegendLB reads
    // "左下" for a vertical diagram but "右下" for a horizontal one.
    struct Case {
        const char* name;
        int16_t type, direction;
        const char *headerPos, *footerPos, *legend1, *legend2, *legend3, *header, *footer;
    } cases[] = {
        {"explanation_vertical", Explanation, Vertical, "用紙右から", "用紙左から", "左下", "右下", "左上", "表題位置",
         "奥書位置"},
        {"explanation_horizontal", Explanation, Horizontal, "用紙上から", "用紙下から", "右下", "右上", "左下",
         "表題位置", "奥書位置"},
        {"statutory", Statutory, Horizontal, "用紙上から", "用紙下から", "右下", "右上", "左下", "タイトル位置",
         "作成者欄位置"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        PaperSettingData paper = c.type == Statutory ? statutoryPaper() : explanationPaper();
        // Code 14 is shown as A4 and 24 as B4. The explanation preset already holds 14, so only a
        // different code proves that the box follows the record.
        paper.paperCode = c.type == Statutory ? 14 : 24; // B4 for the explanation diagrams
        // Orientation 2 is landscape. It is set for the statutory list too, whose option must show
        // it although the user cannot change it there.
        paper.orientation = 2;
        paper.legendPos = 2;
        // Corner 2 is optLegendRB. The two sizes below differ from the statutory preset (50 and
        // 22), so boxes left at their defaults would be noticed.
        paper.certifyWidth = 60;
        paper.creatorHeight = 30;
        // Across 3 and down 2 must appear as cmbPaperNumH 3 and cmbPaperNumV 2. The scale 1.13 is
        // chosen because 1.13 * 100 is slightly below 113 in a double, so cutting off the fraction
        // would give 112 where rounding gives 113.
        auto frm = open(c.type, c.direction, paper, 3, 2, 1.13);
        EXPECT_EQ(shown(*frm, "cmbPaperSize"), c.type == Statutory ? QStringLiteral("A4") : QStringLiteral("B4"));
        EXPECT_TRUE(control<QRadioButton>(*frm, "optPaperOrL")->isChecked());
        EXPECT_EQ(shown(*frm, "cmbPaperNumV"), QStringLiteral("2"));
        EXPECT_EQ(shown(*frm, "cmbPaperNumH"), QStringLiteral("3"));
        EXPECT_EQ(shown(*frm, "cmbScale"), QStringLiteral("113")) << "1.13 is not shown as 112";
        EXPECT_EQ(shown(*frm, "txtMarginT"), QString::number(paper.topMargin));
        EXPECT_EQ(shown(*frm, "txtHeaderPos"), QString::number(paper.titlePos));
        EXPECT_EQ(shown(*frm, "txtFooterPos"), QString::number(paper.footerPos));
        EXPECT_EQ(shown(*frm, "lblHeaderPos"), QString::fromUtf8(c.headerPos));
        EXPECT_EQ(shown(*frm, "lblFooterPos"), QString::fromUtf8(c.footerPos));
        EXPECT_EQ(shown(*frm, "lblHeader"), QString::fromUtf8(c.header));
        EXPECT_EQ(shown(*frm, "lblFooter"), QString::fromUtf8(c.footer));
        EXPECT_EQ(control<QRadioButton>(*frm, "optLegendLB")->text(), QString::fromUtf8(c.legend1));
        EXPECT_EQ(control<QRadioButton>(*frm, "optLegendRB")->text(), QString::fromUtf8(c.legend2));
        EXPECT_EQ(control<QRadioButton>(*frm, "optLegendLT")->text(), QString::fromUtf8(c.legend3));
        // The statutory list has a fixed paper, so size and orientation are disabled, and it has
        // no legend. In return it alone shows the certification margin and the creator height.
        const bool list = c.type == Statutory;
        EXPECT_EQ(control<QWidget>(*frm, "cmbPaperSize")->isEnabled(), !list);
        EXPECT_EQ(control<QWidget>(*frm, "optPaperOrP")->isEnabled(), !list);
        EXPECT_EQ(control<QWidget>(*frm, "fraLegend")->isVisible(), !list);
        for (const char* name : {"lblMarginP", "txtMarginP", "lblCreatorSize", "cmbCreatorSizeH"})
            EXPECT_EQ(control<QWidget>(*frm, name)->isVisible(), list) << name;
        if (list) {
            EXPECT_EQ(shown(*frm, "txtMarginP"), QStringLiteral("60"));
            EXPECT_EQ(shown(*frm, "cmbCreatorSizeH"), QStringLiteral("30"));
        } else {
            EXPECT_TRUE(control<QRadioButton>(*frm, "optLegendRB")->isChecked());
        }
        screenshot(*frm, QStringLiteral("frmDgPaperSetting_%1.png").arg(QString::fromUtf8(c.name)));
    }
}

// OK's checks in turn, each at its boundary: the text and title of the
// refusal, or the value taken when the box passes.
TEST_F(PaperSettingTest, OkChecksEachBoxAtItsLimits) {
    // Each row opens a fresh dialog on the preset of its kind and types its entries over it, so
    // every box not named keeps the preset value and must pass by itself.
    struct Case {
        const char* what;
        int16_t type, direction;
        std::vector<std::pair<const char*, const char*>> typed;
        const char* refusal; // nullptr: accepted
        const char* title;
        // A row without a refusal must set this, because it is called for every accepted dialog
        // and an empty std::function throws. Refusal rows can leave it and expected out.
        std::function<int(const Accepted&)> field = {}; // the value taken, when accepted
        // An int, so the scale rows multiply by 1000 before comparing: "10" is handed back as 0.1
        // and compared as 100, "200" as 2.0 and compared as 2000.
        int expected = 0;
    };
    // Turns a pointer to a PaperSettingData member into a getter for the field column; it serves
    // the title, footer, certification and creator values as well as the margins. The member
    // pointer is captured by value because m is gone once margin returns.
    auto margin = [](int16_t PaperSettingData::*m) { return [m](const Accepted& a) { return int(a.paper.*m); }; };
    const char* range = "余白は0～50の範囲で入力してください。";
    const char* certRange = "余白は50～80の範囲で入力してください。";
    const char* scaleRange = "縮尺は、10～200の範囲で入力してください。";
    const char* creatorRange = "作成者欄サイズは15～50の範囲で入力してください。";
    // Some rows type a second box so that only the check under test decides. "left 50" also sets
    // the footer to 50, since a vertical footer below the left margin is refused and the preset is
    // 15. Positions may equal their margin: a vertical title of 10 passes on a right margin of 10,
    // while 9 does not. An empty title takes the right margin and an empty footer the left one in
    // either direction; bottom 5 against left 13 shows which was used. "9e9" is numeric but beyond
    // a 32-bit int, so it must get the range message.
    const Case cases[] = {
        {"left 50", Explanation, Vertical, {{"txtMarginL", "50"}, {"txtFooterPos", "50"}}, nullptr, nullptr,
         margin(&PaperSettingData::leftMargin), 50},
        {"left 51", Explanation, Vertical, {{"txtMarginL", "51"}}, range, "余白"},
        {"bottom 51", Explanation, Vertical, {{"txtMarginB", "51"}}, range, "余白"},
        {"top not numeric", Explanation, Vertical, {{"txtMarginT", "x"}}, "余白は数字で入力してください。", "余白"},
        {"empty top is 0", Explanation, Vertical, {{"txtMarginT", ""}}, nullptr, nullptr,
         margin(&PaperSettingData::topMargin), 0},
        {"certification empty", Statutory, Horizontal, {{"txtMarginP", ""}}, certRange, "余白"},
        {"certification 49", Statutory, Horizontal, {{"txtMarginP", "49"}}, certRange, "余白"},
        {"certification 50", Statutory, Horizontal, {{"txtMarginP", "50"}}, nullptr, nullptr,
         margin(&PaperSettingData::certifyWidth), 50},
        {"certification 80", Statutory, Horizontal, {{"txtMarginP", "80"}}, nullptr, nullptr,
         margin(&PaperSettingData::certifyWidth), 80},
        {"certification 81", Statutory, Horizontal, {{"txtMarginP", "81"}}, certRange, "余白"},
        {"vertical title on the right margin", Explanation, Vertical, {{"txtMarginR", "10"}, {"txtHeaderPos", "10"}},
         nullptr, nullptr, margin(&PaperSettingData::titlePos), 10},
        {"vertical title inside the right margin", Explanation, Vertical,
         {{"txtMarginR", "10"}, {"txtHeaderPos", "9"}}, "表題位置は、右の余白より大きい値で入力してください。",
         "表題位置"},
        {"horizontal title inside the top margin", Explanation, Horizontal,
         {{"txtMarginT", "15"}, {"txtHeaderPos", "14"}}, "表題位置は、上の余白より大きい値で入力してください。",
         "表題位置"},
        {"statutory title above the top margin", Statutory, Horizontal, {{"txtMarginT", "31"}, {"txtHeaderPos", "25"}},
         nullptr, nullptr, margin(&PaperSettingData::titlePos), 25},
        {"title not numeric", Explanation, Vertical, {{"txtHeaderPos", "a"}}, "表題位置は数字で入力してください。",
         "表題位置"},
        {"empty title is the right margin (vertical)", Explanation, Vertical,
         {{"txtMarginR", "12"}, {"txtHeaderPos", ""}}, nullptr, nullptr, margin(&PaperSettingData::titlePos), 12},
        {"empty title is the right margin (horizontal)", Explanation, Horizontal,
         {{"txtMarginR", "12"}, {"txtHeaderPos", ""}}, nullptr, nullptr, margin(&PaperSettingData::titlePos), 12},
        {"vertical footer inside the left margin", Explanation, Vertical,
         {{"txtMarginL", "10"}, {"txtFooterPos", "9"}}, "奥書位置は、左の余白以上の値で入力してください。",
         "奥書位置"},
        {"horizontal footer below the bottom margin", Explanation, Horizontal,
         {{"txtMarginB", "20"}, {"txtFooterPos", "19"}}, "奥書位置は、下の余白以上の値で入力してください。",
         "奥書位置"},
        {"statutory creator below the bottom margin", Statutory, Horizontal,
         {{"txtMarginB", "20"}, {"txtFooterPos", "19"}}, "奥書位置は、下の余白以上の値で入力してください。",
         "奥書位置"},
        {"empty footer is the left margin (horizontal)", Explanation, Horizontal,
         {{"txtMarginL", "13"}, {"txtMarginB", "5"}, {"txtFooterPos", ""}}, nullptr, nullptr,
         margin(&PaperSettingData::footerPos), 13},
        {"scale 9", Explanation, Vertical, {{"cmbScale", "9"}}, scaleRange, "縮尺"},
        {"scale 10", Explanation, Vertical, {{"cmbScale", "10"}}, nullptr, nullptr,
         [](const Accepted& a) { return int(a.scale * 1000); }, 100},
        {"scale 200", Explanation, Vertical, {{"cmbScale", "200"}}, nullptr, nullptr,
         [](const Accepted& a) { return int(a.scale * 1000); }, 2000},
        {"scale 201", Explanation, Vertical, {{"cmbScale", "201"}}, scaleRange, "縮尺"},
        {"scale 9e9", Explanation, Vertical, {{"cmbScale", "9e9"}}, scaleRange, "縮尺"},
        {"scale empty", Explanation, Vertical, {{"cmbScale", ""}}, "縮尺を入力してください。", "縮尺"},
        {"scale not numeric", Explanation, Vertical, {{"cmbScale", "ab"}}, "縮尺は数字で入力してください。", "縮尺"},
        {"sheets down 0", Explanation, Vertical, {{"cmbPaperNumV", "0"}}, "用紙縦枚数は1～3の範囲で入力してください。",
         "用紙枚数"},
        {"sheets across 4", Explanation, Vertical, {{"cmbPaperNumH", "4"}},
         "用紙横枚数は1～3の範囲で入力してください。", "用紙枚数"},
        {"sheets across empty", Explanation, Vertical, {{"cmbPaperNumH", ""}}, "用紙横枚数を入力してください。",
         "用紙枚数"},
        {"sheets down not numeric", Explanation, Vertical, {{"cmbPaperNumV", "x"}},
         "用紙縦枚数は数字で入力してください。", "用紙枚数"},
        {"creator height 14", Statutory, Horizontal, {{"cmbCreatorSizeH", "14"}}, creatorRange, "作成者欄サイズ"},
        {"creator height 15", Statutory, Horizontal, {{"cmbCreatorSizeH", "15"}}, nullptr, nullptr,
         margin(&PaperSettingData::creatorHeight), 15},
        {"creator height 50", Statutory, Horizontal, {{"cmbCreatorSizeH", "50"}}, nullptr, nullptr,
         margin(&PaperSettingData::creatorHeight), 50},
        {"creator height 51", Statutory, Horizontal, {{"cmbCreatorSizeH", "51"}}, creatorRange, "作成者欄サイズ"},
        {"creator height empty", Statutory, Horizontal, {{"cmbCreatorSizeH", ""}},
         "作成者欄サイズを入力してください。", "作成者欄サイズ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto frm = open(c.type, c.direction, c.type == Statutory ? statutoryPaper() : explanationPaper());
        for (const auto& [name, text] : c.typed)
            enter(*frm, name, QString::fromUtf8(text));
        const std::optional<Accepted> a = ok(*frm, c.refusal, c.title);
        // The value is compared only for accepted rows; for a refusal ok() has already checked
        // text, title and icon.
        if (!c.refusal && a) {
            EXPECT_EQ(c.field(*a), c.expected);
        }
    }
}

// What OK hands back: the paper's sides by orientation, the sheets each in
// its own variable, the legend corner (1 when no option is set, 0 for a
// statutory list); no paper is refused.
TEST_F(PaperSettingTest, OkHandsBackPaperSheetsScaleAndLegend) {
    PaperSettingData paper = explanationPaper();
    paper.legendPos = 9; // no option set
    auto frm = open(Explanation, Vertical, paper, 1, 1, 1.0);
    control<QRadioButton>(*frm, "optPaperOrL")->setChecked(true);
    // Down 2 and across 3 differ so that exchanged outputs are caught further down.
    enter(*frm, "cmbPaperNumV", QStringLiteral("2"));
    enter(*frm, "cmbPaperNumH", QStringLiteral("3"));
    enter(*frm, "cmbScale", QStringLiteral("50"));
    std::optional<Accepted> a = ok(*frm);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->paper.paperCode, 14);
    EXPECT_EQ(a->paper.orientation, 2);
    EXPECT_EQ(a->paper.paperHeight, 210) << "landscape A4 lies on its long side";
    EXPECT_EQ(a->paper.paperWidth, 297);
    EXPECT_EQ(a->down, 2);
    EXPECT_EQ(a->across, 3);
    EXPECT_DOUBLE_EQ(a->scale, 0.5);
    EXPECT_EQ(a->paper.legendPos, 1);

    // Corner 2 goes in and 0 must come out, which tells the statutory rule apart both from passing
    // the value through and from the fallback 1.
    paper = statutoryPaper();
    paper.legendPos = 2;
    // The new dialog is built before the assignment destroys the old one, so two exist for a
    // moment.
    frm = open(Statutory, Horizontal, paper);
    a = ok(*frm);
    ASSERT_TRUE(a);
    EXPECT_EQ(a->paper.legendPos, 0);
    EXPECT_EQ(a->paper.paperHeight, 297);
    EXPECT_EQ(a->paper.paperWidth, 210);

    paper = explanationPaper();
    // A code without a list entry leaves no size selected, and OK refuses instead of falling back
    // to A4.
    paper.paperCode = 99; // not in the list
    frm = open(Explanation, Vertical, paper);
    ok(*frm, "用紙サイズを選択してください。", "用紙サイズ");
}

TEST_F(PaperSettingTest, CancelAndTheCloseBoxTakeNothing) {
    // The lambda states its return type so that the pointer to the dialog is converted to one to
    // its base OkForm. Each call builds a new dialog on the preset.
    expectCancelAndCloseBoxEndWithoutOk(
        [this]() -> std::unique_ptr<OkForm> { return open(Explanation, Vertical, explanationPaper()); });
}

// リセット asks first; Yes puts the kind's factory preset in the boxes
// (portrait A4 included) and leaves sheets, scale and legend; nothing is
// stored either way.
TEST_F(PaperSettingTest, ResetFillsTheFactoryPresetAfterYes) {
    // The expected column lists the preset values after Yes and the values put in by SetData after
    // No.
    struct Case {
        int16_t type;
        MsgResult answer;
        std::vector<std::pair<const char*, const char*>> expected;
    } cases[] = {
        {Explanation, MsgResult::Yes,
         {{"txtMarginL", "10"}, {"txtMarginT", "10"}, {"txtMarginR", "10"}, {"txtMarginB", "10"},
          {"txtHeaderPos", "15"}, {"txtFooterPos", "15"}, {"cmbPaperSize", "A4"}}},
        {Statutory, MsgResult::Yes,
         {{"txtMarginL", "10"}, {"txtMarginT", "31"}, {"txtMarginR", "10"}, {"txtMarginB", "20"},
          {"txtMarginP", "50"}, {"txtHeaderPos", "25"}, {"txtFooterPos", "51"}, {"cmbCreatorSizeH", "22"}}},
        {Explanation, MsgResult::No, {{"txtMarginL", "7"}, {"txtHeaderPos", "40"}, {"cmbPaperSize", "B5"}}},
        {Statutory, MsgResult::No, {{"txtMarginT", "7"}, {"txtMarginP", "70"}, {"cmbCreatorSizeH", "40"}}},
    };
    for (const Case& c : cases) {
        // The trace number joins kind and answer: 1 is explanation with Yes, 0 explanation with
        // No, 11 statutory with Yes, 10 statutory with No.
        SCOPED_TRACE(c.type * 10 + (c.answer == MsgResult::Yes));
        // Every value below differs from both presets (margins 7 against 10, 20 and 31, positions
        // 40 against 15, 25 and 51, B5 against A4, landscape against portrait). A box that Yes
        // failed to reset and one that No changed would both be noticed.
        PaperSettingData paper;
        paper.paperCode = 25; // B5
        paper.orientation = 2;
        paper.leftMargin = paper.topMargin = paper.rightMargin = paper.bottomMargin = 7;
        paper.titlePos = paper.footerPos = 40;
        paper.certifyWidth = 70;
        paper.creatorHeight = 40;
        paper.legendPos = 3;
        // Across 2, down 3 and 80 percent are not part of the preset, so they must read the same
        // after either answer.
        auto frm = open(c.type, c.type == Statutory ? Horizontal : Vertical, paper, 2, 3, 0.8);
        m_ui.clearRecord();
        m_ui.answer(c.answer);
        click(*frm, "cmdReset");
        // Exactly one box: the question is the only one, and a reset is not confirmed afterwards.
        // ASSERT stops the test here because the next lines index the list.
        ASSERT_EQ(m_ui.boxes().size(), 1u);
        EXPECT_EQ(m_ui.boxes()[0].text, QStringLiteral("初期値に戻します。よろしいですか？"));
        EXPECT_EQ(m_ui.boxes()[0].title, QStringLiteral("リセット"));
        EXPECT_EQ(m_ui.boxes()[0].buttons, MsgButtons::YesNo);
        EXPECT_EQ(m_ui.boxes()[0].icon, MsgIcon::Question);
        for (const auto& [name, text] : c.expected)
            EXPECT_EQ(shown(*frm, name), QString::fromUtf8(text)) << name;
        // The preset is portrait, so the option is on after Yes, while No leaves the landscape set
        // above.
        EXPECT_EQ(control<QRadioButton>(*frm, "optPaperOrP")->isChecked(), c.answer == MsgResult::Yes);
        EXPECT_EQ(shown(*frm, "cmbPaperNumV"), QStringLiteral("3"));
        EXPECT_EQ(shown(*frm, "cmbPaperNumH"), QStringLiteral("2"));
        EXPECT_EQ(shown(*frm, "cmbScale"), QStringLiteral("80"));
        if (c.type == Explanation) {
            EXPECT_TRUE(control<QRadioButton>(*frm, "optLegendLT")->isChecked());
        }
        EXPECT_TRUE(frm->isVisible());
        EXPECT_FALSE(QFile::exists(SettingsFilePath())) << "nothing is stored";
    }
}

// The key lines of a section of the settings file, in file order.
QStringList sectionLines(const QString& section) {
    QFile f(SettingsFilePath());
    // A file that is missing or cannot be opened gives an empty list, which the callers'
    // comparisons then report as a difference.
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList lines;
    bool inside = false;
    for (const QString& line : QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'))) {
        // Every header line switches the flag on or off, and the whole line must match.
        // "PaperSetting" therefore does not pick up the keys of "PaperSetting_InfoMap", although
        // that name begins the same way.
        if (line.startsWith(QLatin1Char('[')))
            inside = line == QLatin1Char('[') + section + QLatin1Char(']');
        else if (inside && !line.isEmpty())
            lines << line;
    }
    return lines;
}

// 規定値に設定 on a horizontal explanation diagram stores a title that OK
// refuses (only the right margin counts), keeps the dialog open and IsOK
// false; a statutory list writes its own section; sheets, scale and legend
// are neither checked nor stored; No stores nothing.
TEST_F(PaperSettingTest, SetDefaultStoresTheSectionOfTheKind) {
    auto frm = open(Explanation, Horizontal, explanationPaper());
    // The title 12 lies between the right margin 10 and the top margin 15. This button accepts it
    // because 12 is not below 10; OK refuses it for a horizontal diagram because 12 is below 15.
    enter(*frm, "txtMarginT", QStringLiteral("15"));
    enter(*frm, "txtMarginR", QStringLiteral("10"));
    enter(*frm, "txtHeaderPos", QStringLiteral("12"));
    enter(*frm, "cmbScale", QStringLiteral("5")); // OK would refuse it too
    // The list index is not what gets stored: the entry at index 3 is written as paper code 13, as
    // the expected lines below show.
    control<QComboBox>(*frm, "cmbPaperSize")->setCurrentIndex(3);
    control<QRadioButton>(*frm, "optPaperOrL")->setChecked(true);

    // No comes first, while there is no settings file yet, so its mere existence would give a
    // write away.
    m_ui.answer(MsgResult::No);
    click(*frm, "cmdSetDefault");
    EXPECT_FALSE(QFile::exists(SettingsFilePath()));

    // Seeds an unrelated section, to show that storing updates the file rather than replacing it.
    writeBytes(SettingsFilePath(), "[Config]\nDebugMode=1\n");
    m_ui.clearRecord();
    m_ui.answer(MsgResult::Yes);
    click(*frm, "cmdSetDefault");
    ASSERT_EQ(m_ui.boxes().size(), 1u) << "success is silent";
    EXPECT_EQ(m_ui.boxes()[0].text, QStringLiteral("規定値に設定します。よろしいですか？"));
    EXPECT_EQ(m_ui.boxes()[0].title, QStringLiteral("規定値に設定"));
    EXPECT_EQ(m_ui.boxes()[0].icon, MsgIcon::Question);
    // The comparison covers names, values and order of the keys, and an extra line such as a scale
    // or legend would fail it too.
    EXPECT_EQ(sectionLines(QStringLiteral("PaperSetting")),
              (QStringList{"用紙サイズ=13", "用紙方向=2", "用紙余白左=10", "用紙余白上=15", "用紙余白右=10",
                           "用紙余白下=10", "表題位置=12", "奥書位置=15"}));
    EXPECT_EQ(sectionLines(QStringLiteral("Config")), QStringList{"DebugMode=1"}) << "other lines stay";
    EXPECT_TRUE(frm->isVisible());
    EXPECT_FALSE(frm->IsOK());
    // The scale 5 is still in its box and invalid as well, yet only the title message may appear:
    // OK checks the title before the scale and stops at the first refusal.
    ok(*frm, "表題位置は、上の余白より大きい値で入力してください。", "表題位置");

    // Only these three values leave the preset; the margins and the title in the expected lines
    // are the preset's own.
    PaperSettingData list = statutoryPaper();
    list.certifyWidth = 60;
    list.creatorHeight = 30;
    list.footerPos = 45;
    frm = open(Statutory, Horizontal, list);
    m_ui.clearRecord();
    m_ui.answer(MsgResult::Yes);
    click(*frm, "cmdSetDefault");
    // The section of the statutory list has no size or orientation line, and its footer goes under
    // a key of its own, "作成者位置".
    EXPECT_EQ(sectionLines(QStringLiteral("PaperSetting_InfoMap")),
              (QStringList{"用紙余白左=10", "用紙余白上=31", "用紙余白右=10", "用紙余白下=20", "表題位置=25",
                           "作成者位置=45", "認証文貼付欄=60", "作成者欄高さ=30"}));
    EXPECT_EQ(sectionLines(QStringLiteral("PaperSetting")).size(), 8) << "the other kind's section stays";
}

// Its own checks, looser than OK's where the title is concerned; a refusal
// writes nothing.
TEST_F(PaperSettingTest, SetDefaultRefusesWithItsOwnMessages) {
    // Here the title is compared with the right margin and the footer with the left one even for
    // horizontal diagrams, where OK uses top and bottom. For the statutory row, title 25 against
    // right margin 30 is refused.
    struct Case {
        const char* what;
        int16_t type, direction;
        std::vector<std::pair<const char*, const char*>> typed;
        const char* refusal;
        const char* title;
    } cases[] = {
        {"left 51", Explanation, Vertical, {{"txtMarginL", "51"}}, "余白は0～50の範囲で入力してください。", "余白"},
        {"title inside the right margin, horizontal", Explanation, Horizontal,
         {{"txtMarginR", "10"}, {"txtHeaderPos", "9"}}, "表題位置は、右の余白以上の値で入力してください。",
         "表題位置"},
        {"statutory title inside the right margin", Statutory, Horizontal,
         {{"txtMarginR", "30"}, {"txtHeaderPos", "25"}}, "表題位置は、右の余白以上の値で入力してください。",
         "表題位置"},
        {"footer inside the left margin, horizontal", Explanation, Horizontal,
         {{"txtMarginL", "10"}, {"txtFooterPos", "9"}}, "奥書位置は、左の余白以上の値で入力してください。",
         "奥書位置"},
        {"certification 81", Statutory, Horizontal, {{"txtMarginP", "81"}}, "余白は50～80の範囲で入力してください。",
         "余白"},
        {"creator height 14", Statutory, Horizontal, {{"cmbCreatorSizeH", "14"}},
         "作成者欄サイズは15～50の範囲で入力してください。", "作成者欄サイズ"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        auto frm = open(c.type, c.direction, c.type == Statutory ? statutoryPaper() : explanationPaper());
        for (const auto& [name, text] : c.typed)
            enter(*frm, name, QString::fromUtf8(text));
        m_ui.clearRecord();
        // The answers are used in the order of the boxes: Yes for the confirmation, then OK for
        // the refusal.
        m_ui.answer(MsgResult::Yes);
        m_ui.answer(MsgResult::OK);
        click(*frm, "cmdSetDefault");
        // Box 0 is the question and box 1 the refusal, so the entries are checked only after the
        // user has said Yes.
        ASSERT_EQ(m_ui.boxes().size(), 2u);
        EXPECT_EQ(m_ui.boxes()[1].text, QString::fromUtf8(c.refusal));
        EXPECT_EQ(m_ui.boxes()[1].title, QString::fromUtf8(c.title));
        EXPECT_EQ(m_ui.boxes()[1].icon, MsgIcon::Exclamation);
        EXPECT_FALSE(QFile::exists(SettingsFilePath()));
    }
}

// A settings file that cannot be rewritten (the device fails at the write):
// the error box titled "規定値に設定", the dialog open, the file unchanged.
TEST_F(PaperSettingTest, SetDefaultSaysWhenTheFileCannotBeWritten) {
    // The stored left margin 10 differs from the 20 typed below, so a write that did get through
    // would change the bytes.
    const QByteArray before = "[PaperSetting]\n用紙サイズ=14\n用紙余白左=10\n";
    writeBytes(SettingsFilePath(), before);
    auto frm = open(Explanation, Vertical, explanationPaper());
    enter(*frm, "txtMarginL", QStringLiteral("20"));
    // The footer has to rise with the left margin. With the preset 15 the check against margin 20
    // would refuse first, and the write would never be tried.
    enter(*frm, "txtFooterPos", QStringLiteral("20"));
    m_ui.answer(MsgResult::Yes);
    m_ui.answer(MsgResult::OK);
    // The count restarts right before the click, so file operations made earlier do not shift the
    // point at which the fault strikes.
    FileOps::resetOperationCount();
    FileOps::setFaultPlan({1, false});
    click(*frm, "cmdSetDefault");
    // The plan is cleared before the first ASSERT, which could leave the test early and carry the
    // fault into later tests.
    FileOps::setFaultPlan({});
    ASSERT_EQ(m_ui.boxes().size(), 2u);
    EXPECT_EQ(m_ui.boxes()[1].title, QStringLiteral("規定値に設定"));
    EXPECT_EQ(m_ui.boxes()[1].icon, MsgIcon::Critical);
    EXPECT_TRUE(m_ui.boxes()[1].text.startsWith(QStringLiteral("75 "))) << m_ui.boxes()[1].text.toStdString();
    EXPECT_TRUE(frm->isVisible());
    // Compared byte for byte: a failed update must leave neither a partly written nor an emptied
    // file.
    EXPECT_EQ(readBytes(SettingsFilePath()), before);
}

} // namespace
