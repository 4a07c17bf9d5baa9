// The new-diagram format dialog: the preset, the statutory list's fixed
// choices and the way back from them, the missing-paper refusal.
#include "folders/frmDgFormat.h"
#include "folders/support/FormDriver.h"
#include "model/CMaterial.h"
#include "support/ScriptedUi.h"
#include "support/Screenshot.h"

#include <QComboBox>
#include <QFrame>
#include <QLabel>

namespace {

struct Format {
    int16_t figure = -9, direction = -9, paper = -9, orientation = -9;
    bool operator==(const Format& o) const {
        return figure == o.figure && direction == o.direction && paper == o.paper && orientation == o.orientation;
    }
};
void PrintTo(const Format& f, std::ostream* os) {
    *os << "{" << f.figure << ", " << f.direction << ", " << f.paper << ", " << f.orientation << "}";
}

Format accepted(const frmDgFormat& frm) {
    Format f;
    frm.GetData(f.figure, f.direction, f.paper, f.orientation);
    return f;
}

bool checked(const frmDgFormat& frm, const char* name) {
    return control<QRadioButton>(frm, name)->isChecked();
}

QString paperShown(const frmDgFormat& frm) {
    return control<QComboBox>(frm, "cmbPaperSize")->currentText();
}

class frmDgFormatTest : public ::testing::Test {
protected:
    ScriptedUi ui;
    CMaterial material;
};

// The preset shown and accepted as it stands; the list holds every paper.
TEST_F(frmDgFormatTest, OkTakesThePresetOfAnExplanationDiagram) {
    struct Case {
        int16_t direction, paper, orientation;
        Format result;
    } cases[] = {
        {0, 14, 1, {0, 0, 14, 1}},
        {1, 24, 2, {0, 1, 24, 2}},
        {5, 10, 0, {0, 1, 10, 2}}, // any direction but 0 is horizontal, any orientation but 1 landscape
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.paper);
        frmDgFormat frm(material);
        EXPECT_EQ(control<QComboBox>(frm, "cmbPaperSize")->count(), 12);
        EXPECT_EQ(paperShown(frm), QStringLiteral("A4")) << "a new dialog shows A4";
        frm.SetData(c.direction, c.paper, c.orientation);
        frm.show();
        EXPECT_TRUE(checked(frm, "optFigureTypeExplan"));
        click(frm, "cmdOK");
        EXPECT_TRUE(frm.IsOK());
        EXPECT_FALSE(frm.isVisible());
        EXPECT_EQ(accepted(frm), c.result);
    }
    EXPECT_TRUE(ui.boxes().empty());
}

// The statutory list shows its fixed choices greyed and returns them whatever
// was shown; going back shows the earlier choices again, an empty paper too.
TEST_F(frmDgFormatTest, StatutoryListFixesTheFormatAndTheWayBackRestoresIt) {
    struct Case {
        int16_t paper;
        QString paperBack;
    } cases[] = {{25, QStringLiteral("B5")}, {99, QString()}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.paper);
        frmDgFormat frm(material);
        frm.SetData(0, c.paper, 2);
        frm.show();
        click(frm, "optFigureTypeInfo");
        EXPECT_TRUE(checked(frm, "optHorizontal"));
        EXPECT_TRUE(checked(frm, "optPaperOrP"));
        EXPECT_EQ(paperShown(frm), QStringLiteral("A4"));
        for (const char* name : {"fraDir", "fraPaper", "lblDir", "lblPaper"})
            EXPECT_FALSE(control<QWidget>(frm, name)->isEnabled()) << name;
        if (c.paper == 25)
            KeepPicture(frm.grab().toImage(), QStringLiteral("frmDgFormat_info"));

        click(frm, "optFigureTypeInfo"); // choosing it again changes nothing
        click(frm, "optFigureTypeExplan");
        EXPECT_TRUE(checked(frm, "optVertical"));
        EXPECT_TRUE(checked(frm, "optPaperOrL"));
        EXPECT_EQ(paperShown(frm), c.paperBack);
        EXPECT_TRUE(control<QWidget>(frm, "fraPaper")->isEnabled());

        click(frm, "optFigureTypeInfo");
        click(frm, "cmdOK");
        EXPECT_TRUE(frm.IsOK());
        EXPECT_EQ(accepted(frm), (Format{1, 1, 14, 1}));
    }
}

// Without a paper the explanation diagram is refused and the dialog stays as
// chosen; picking a paper then lets OK through.
TEST_F(frmDgFormatTest, MissingPaperIsAskedFor) {
    frmDgFormat frm(material);
    frm.SetData(1, 0, 1);
    frm.show();
    ui.answer(MsgResult::OK);
    click(frm, "cmdOK");
    ASSERT_EQ(ui.boxes().size(), 1u);
    EXPECT_EQ(ui.boxes()[0].text, QStringLiteral("用紙サイズを選択してください。"));
    EXPECT_EQ(ui.boxes()[0].title, QStringLiteral("用紙サイズ"));
    EXPECT_EQ(ui.boxes()[0].icon, MsgIcon::Exclamation);
    EXPECT_FALSE(frm.IsOK());
    EXPECT_TRUE(frm.isVisible());
    EXPECT_TRUE(checked(frm, "optHorizontal"));
    control<QComboBox>(frm, "cmbPaperSize")->setCurrentIndex(3);
    click(frm, "cmdOK");
    EXPECT_EQ(accepted(frm), (Format{0, 1, 13, 1}));
    SaveScreenshot(frm, QStringLiteral("frmDgFormat"));
}

TEST_F(frmDgFormatTest, CancelAndTheCloseBoxCreateNothing) {
    for (bool closeBox : {false, true}) {
        SCOPED_TRACE(closeBox);
        frmDgFormat frm(material);
        frm.SetData(0, 14, 1);
        frm.show();
        if (closeBox)
            frm.close();
        else
            click(frm, "cmdCancel");
        EXPECT_FALSE(frm.IsOK());
        EXPECT_FALSE(frm.isVisible());
    }
}

} // namespace
