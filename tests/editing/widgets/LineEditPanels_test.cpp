// The line panels as a widget: one panel at a time with its move option
// marked, marking from code emitting no click while a user's click does;
// each panel as a picture shows it.
#include "editing/widgets/LineEditPanels.h"

#include "support/Screenshot.h"

#include <QGroupBox>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

class LineEditPanelsTest : public ::testing::Test {
public:
    LineEditPanels panels;
    QStringList clicked;

    LineEditPanelsTest() {
        for (QRadioButton* option : {panels.optFreeLineMove, panels.optFreeLineAddPoint, panels.optFreeLineDelPoint,
                                     panels.optRelLineMove, panels.optRelLineAddPoint, panels.optRelLineDelPoint})
            QObject::connect(option, &QRadioButton::clicked, [this, option] { clicked << option->objectName(); });
    }
};

TEST_F(LineEditPanelsTest, OnePanelAtATimeMarkedFromCodeWithoutAClick) {
    EXPECT_TRUE(panels.isHidden());
    EXPECT_EQ(panels.fraFreeLine->title(), QStringLiteral("線編集"));
    EXPECT_EQ(panels.fraRelLine->title(), QStringLiteral("関係線編集"));
    EXPECT_EQ(panels.optFreeLineMove->text(), QStringLiteral("移動・編集"));
    EXPECT_EQ(panels.optRelLineMove->text(), QStringLiteral("移動"));
    EXPECT_EQ(panels.optRelLineDelPoint->text(), QStringLiteral("節点削除"));

    panels.optFreeLineDelPoint->setChecked(true);
    panels.showFreeLinePanel();
    EXPECT_FALSE(panels.isHidden());
    EXPECT_FALSE(panels.fraFreeLine->isHidden());
    EXPECT_TRUE(panels.fraRelLine->isHidden());
    EXPECT_TRUE(panels.optFreeLineMove->isChecked());

    panels.optRelLineAddPoint->setChecked(true);
    panels.showRelLinePanel();
    EXPECT_TRUE(panels.fraFreeLine->isHidden());
    EXPECT_FALSE(panels.fraRelLine->isHidden());
    EXPECT_TRUE(panels.optRelLineMove->isChecked());
    panels.optRelLineAddPoint->setChecked(true);
    panels.markRelLineMove();
    EXPECT_TRUE(panels.optRelLineMove->isChecked());
    EXPECT_TRUE(clicked.isEmpty()) << clicked.join(QLatin1Char(' ')).toStdString();

    panels.hideFreeLinePanel();
    EXPECT_FALSE(panels.isHidden()) << "the relation-line panel still shows";
    panels.hideLinePanels();
    EXPECT_TRUE(panels.isHidden());
    panels.showFreeLinePanel();
    panels.hideFreeLinePanel();
    EXPECT_TRUE(panels.isHidden());
}

TEST_F(LineEditPanelsTest, AUsersClickReachesTheCommand) {
    panels.show();
    panels.showRelLinePanel();
    QTest::mouseClick(panels.optRelLineDelPoint, Qt::LeftButton);
    EXPECT_EQ(clicked, QStringList{QStringLiteral("optRelLineDelPoint")});
    EXPECT_TRUE(panels.optRelLineDelPoint->isChecked());
}

// Each panel as a picture shows it: the free-line panel with its move option,
// then the relation-line panel with the add option the user chose; the
// picture changes with the panel. With QUORVANE_SCREENSHOTS each is kept.
TEST_F(LineEditPanelsTest, EachPanelAsShown) {
    panels.setFixedWidth(200);
    panels.show();
    panels.showFreeLinePanel();
    panels.adjustSize();
    const QImage freeLine = TakeScreenshot(panels, QStringLiteral("panel_free_line"));
    EXPECT_TRUE(panels.fraFreeLine->isVisibleTo(&panels));
    EXPECT_FALSE(panels.fraRelLine->isVisibleTo(&panels));
    EXPECT_TRUE(panels.optFreeLineMove->isChecked());

    panels.showRelLinePanel();
    panels.optRelLineAddPoint->setChecked(true);
    panels.adjustSize();
    const QImage relLine = TakeScreenshot(panels, QStringLiteral("panel_rel_line"));
    EXPECT_FALSE(panels.fraFreeLine->isVisibleTo(&panels));
    EXPECT_TRUE(panels.fraRelLine->isVisibleTo(&panels));
    EXPECT_TRUE(panels.optRelLineAddPoint->isChecked());
    EXPECT_FALSE(freeLine.isNull());
    EXPECT_NE(freeLine, relLine) << "the picture shows the other panel";
}

} // namespace
