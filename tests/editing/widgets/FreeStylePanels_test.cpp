// The style panels as a widget: their start state, styles loaded and read
// back (values the lists lack, sizes typed free, fonts and directions), which
// parts show for a tool or a picked figure, the colour labels over a picker
// double, the 更新 and クリア buttons, and each panel as a picture shows it.
#include "editing/widgets/FreeStylePanels.h"

#include "platform/canvas/CanvasPalette.h"
#include "support/Screenshot.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>
#include <gtest/gtest.h>

namespace {

// Answers like a user who picks `choice` (or cancels), and records the
// index it was preset with.
struct PickerScript {
    bool ok = true;
    int16_t choice = 0;
    std::vector<int16_t> presets;
    int shown = 0;
};

class PickerDouble : public ColorPicker {
public:
    explicit PickerDouble(PickerScript& script) : m_script(script) {}
    void SetDefault(int16_t intColorNo) override { m_script.presets.push_back(intColorNo); }
    void Show() override { ++m_script.shown; }
    bool IsOK() const override { return m_script.ok; }
    int16_t SelColorNo() const override { return m_script.choice; }

private:
    PickerScript& m_script;
};

class FreeStylePanelsTest : public ::testing::Test {
protected:
    FreeStylePanelsTest() {
        panels.SetColorPalette(&palette);
        panels.SetColorPickerMaker([this](QWidget*) { return std::make_unique<PickerDouble>(script); });
    }
    QColor labelColour(const QLabel* label) const { return label->palette().color(QPalette::Window); }

    CanvasPalette palette;
    FreeStylePanels panels;
    PickerScript script;
};

TEST_F(FreeStylePanelsTest, StartState) {
    EXPECT_EQ(panels.cmbLineStyle->currentText(), QStringLiteral("実線"));
    EXPECT_EQ(panels.cmbLineWidth->currentText(), QStringLiteral("0.1"));
    EXPECT_EQ(panels.cmbPaintLineStyle->currentText(), QStringLiteral("実線"));
    EXPECT_EQ(panels.cmbPaintLineWidth->currentText(), QStringLiteral("0.1"));
    EXPECT_EQ(panels.cmbPaintStyle->currentText(), QStringLiteral("なし"));
    EXPECT_EQ(panels.cmbTextFont->currentText(), QStringLiteral("ＭＳ ゴシック"));
    EXPECT_EQ(panels.GetLineStyle(), (LineStyle{0, 9, 7}));
    EXPECT_EQ(panels.GetPaintStyle(), (PaintStyle{0, 9, 7, 0, 255}));
    EXPECT_EQ(panels.PanelFillColorRGB, 0xFFFFFF);
    EXPECT_EQ(panels.PanelLineColorRGB, 0);
    EXPECT_EQ(labelColour(panels.lblPaintColor), QColor(Qt::white));
    EXPECT_EQ(labelColour(panels.lblTextColor), QColor(Qt::black));
    EXPECT_TRUE(panels.isHidden());
    EXPECT_TRUE(panels.fraLineStyle->isHidden());
}

// What is loaded reads back the same; a value the list lacks chooses the
// first entry; the colour label follows the palette.
TEST_F(FreeStylePanelsTest, LineAndPaintRoundTrips) {
    palette.setColor(5, 10, 20, 30);
    for (const LineStyle& style : {LineStyle{1, 100, 5}, LineStyle{3, 200, 1}, LineStyle{2, 20, 255}}) {
        SCOPED_TRACE(style.Weight);
        panels.SetLineStyle(style);
        EXPECT_EQ(panels.GetLineStyle(), style);
        EXPECT_EQ(labelColour(panels.lblLineColor), palette.color(style.ColorNo));
        EXPECT_EQ(panels.PanelLineColorRGB, palette.colorValue(style.ColorNo));
    }
    panels.SetLineStyle({117, 33, 7});
    EXPECT_EQ(panels.GetLineStyle(), (LineStyle{0, 9, 7})) << "not listed: the first entries";

    for (const PaintStyle& style :
         {PaintStyle{5, 50, 1, 6, 3}, PaintStyle{3, 140, 2, 4, 5}, PaintStyle{0, 9, 7, 5, 0}}) {
        SCOPED_TRACE(style.FillMode);
        panels.SetPaintStyle(style);
        EXPECT_EQ(panels.GetPaintStyle(), style);
        EXPECT_EQ(labelColour(panels.lblPaintColor), palette.color(style.FillColorNo));
    }
    panels.SetPaintStyle({102, 9, 7, 9, 1});
    EXPECT_EQ(panels.cmbPaintLineStyle->currentText(), QStringLiteral("なし"));
    EXPECT_EQ(panels.cmbPaintStyle->currentText(), QStringLiteral("なし"));

    // Nothing chosen reads 0, and the fill べた塗り.
    panels.cmbLineStyle->setCurrentIndex(-1);
    panels.cmbLineWidth->setCurrentIndex(-1);
    panels.cmbPaintStyle->setCurrentIndex(-1);
    EXPECT_EQ(panels.GetLineStyle().LineType, 0);
    EXPECT_EQ(panels.GetLineStyle().Weight, 0);
    EXPECT_EQ(panels.GetPaintStyle().FillMode, PanelFillMode::Solid);
}

// Font and direction make the style name; the size is typed free.
TEST_F(FreeStylePanelsTest, TextStyleRoundTrips) {
    struct Case {
        const char* styleName;
        uint8_t vertical;
        const char* font;
        const char* readBack;
    } cases[] = {
        {"VMSMincho", 1, "ＭＳ 明朝", "VMSMincho"},     {"MSMincho", 0, "ＭＳ 明朝", "MSMincho"},
        {"VMSGothic", 1, "ＭＳ ゴシック", "VMSGothic"}, {"MSGothic", 0, "ＭＳ ゴシック", "MSGothic"},
        {"Arial", 0, "ＭＳ ゴシック", "MSGothic"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.styleName);
        panels.SetTextStyle({QStringLiteral("注記"), QString::fromLatin1(c.styleName), 2.5, 3, c.vertical});
        EXPECT_EQ(panels.cmbTextFont->currentText(), QString::fromUtf8(c.font));
        EXPECT_EQ(panels.optFreeTextVertical->isChecked(), c.vertical == 1);
        EXPECT_EQ(panels.GetTextStyle(),
                  (TextStyle{QStringLiteral("注記"), QString::fromLatin1(c.readBack), 2.5, 3, c.vertical}));
    }
    panels.SetTextStyle({QString(), QStringLiteral("MSGothic"), 2.0, 7, 0});
    EXPECT_EQ(panels.cmbTextSize->currentText(), QStringLiteral("2"));
    struct Size {
        const char* typed;
        double height;
    } sizes[] = {{"abc", 1.0}, {"0", 1.0}, {"-2", 1.0}, {"12.5", 12.5}, {"15", 15}};
    for (const Size& s : sizes) {
        SCOPED_TRACE(s.typed);
        panels.cmbTextSize->setEditText(QString::fromLatin1(s.typed));
        EXPECT_EQ(panels.GetTextStyle().Height, s.height);
    }
}

// A tool's panel without 更新, the mark's also without line type; a picked
// figure's with 更新; the others hidden.
TEST_F(FreeStylePanelsTest, PartsShownForToolsAndPicks) {
    struct Case {
        FreePanel panel;
        bool lineType, renew;
        QGroupBox* frame;
        QPushButton* button;
    } cases[] = {
        {FreePanel::Line, true, false, panels.fraLineStyle, panels.cmdRenewLineStyle},
        {FreePanel::Line, false, false, panels.fraLineStyle, panels.cmdRenewLineStyle},
        {FreePanel::Line, false, true, panels.fraLineStyle, panels.cmdRenewLineStyle},
        {FreePanel::Paint, false, true, panels.fraPaintStyle, panels.cmdRenewPaintStyle},
        {FreePanel::Text, false, false, panels.fraTextStyle, panels.cmdRenewTextStyle},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.frame->objectName().toStdString());
        panels.showStylePanel(c.panel, c.lineType, c.renew);
        EXPECT_FALSE(panels.isHidden());
        for (QGroupBox* frame : {panels.fraLineStyle, panels.fraPaintStyle, panels.fraTextStyle})
            EXPECT_EQ(frame->isHidden(), frame != c.frame) << frame->objectName().toStdString();
        EXPECT_EQ(c.button->isHidden(), !c.renew);
        if (c.panel == FreePanel::Line) {
            EXPECT_EQ(panels.cmbLineStyle->isHidden(), !c.lineType);
            EXPECT_EQ(panels.lblLineStyle->isHidden(), !c.lineType);
            EXPECT_FALSE(panels.cmbLineWidth->isHidden()) << "the weight stays editable";
        }
    }
    panels.hideStylePanels();
    EXPECT_TRUE(panels.isHidden());
    EXPECT_TRUE(panels.fraLineStyle->isHidden());
}

// The picker opens on the current colour; OK with another index changes
// index, RGB value and label; cancel changes nothing; a fill colour turns
// なし into べた塗り, an outline colour never touches the fill.
TEST_F(FreeStylePanelsTest, ColourLabels) {
    struct Case {
        void (FreeStylePanels::*click)();
        int16_t FreeStylePanels::*index;
        int32_t FreeStylePanels::*rgb;
        QLabel* label;
    } cases[] = {
        {&FreeStylePanels::lblLineColor_Click, &FreeStylePanels::PanelLineColorNo, &FreeStylePanels::PanelLineColorRGB,
         panels.lblLineColor},
        {&FreeStylePanels::lblPaintLineColor_Click, &FreeStylePanels::PanelPaintLineColorNo,
         &FreeStylePanels::PanelPaintLineColorRGB, panels.lblPaintLineColor},
        {&FreeStylePanels::lblPaintColor_Click, &FreeStylePanels::PanelFillColorNo, &FreeStylePanels::PanelFillColorRGB,
         panels.lblPaintColor},
        {&FreeStylePanels::lblTextColor_Click, &FreeStylePanels::PanelTextColorNo, &FreeStylePanels::PanelTextColorRGB,
         panels.lblTextColor},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label->objectName().toStdString());
        panels.cmbPaintStyle->setCurrentIndex(0);
        const int16_t before = panels.*c.index;
        script = PickerScript();
        script.ok = false;
        script.choice = 3;
        (panels.*c.click)();
        EXPECT_EQ(script.presets, std::vector<int16_t>{before});
        EXPECT_EQ(panels.*c.index, before) << "cancelled";
        EXPECT_EQ(labelColour(c.label), palette.color(before));
        EXPECT_EQ(panels.cmbPaintStyle->currentIndex(), 0);

        script.ok = true;
        (panels.*c.click)();
        EXPECT_EQ(panels.*c.index, 3);
        EXPECT_EQ(panels.*c.rgb, palette.colorValue(3));
        EXPECT_EQ(labelColour(c.label), palette.color(3));
        const bool fill = c.label == panels.lblPaintColor;
        EXPECT_EQ(panels.cmbPaintStyle->currentText(), fill ? QStringLiteral("べた塗り") : QStringLiteral("なし"));
    }
    // A fill already chosen stays.
    panels.cmbPaintStyle->setCurrentIndex(5);
    script.choice = 4;
    panels.lblPaintColor_Click();
    EXPECT_EQ(panels.cmbPaintStyle->currentText(), QStringLiteral("左上ハッチング"));
    // A click on the label runs the picker.
    const int shown = script.shown;
    panels.showStylePanel(FreePanel::Text, false, false);
    QTest::mouseClick(panels.lblTextColor, Qt::LeftButton);
    EXPECT_EQ(script.shown, shown + 1);
}

TEST_F(FreeStylePanelsTest, RenewAndClearButtons) {
    QStringList ran;
    panels.SetRenewCommands([&] { ran << QStringLiteral("line"); }, [&] { ran << QStringLiteral("paint"); },
                            [&] { ran << QStringLiteral("text"); });
    panels.showStylePanel(FreePanel::Line, true, true);
    QTest::mouseClick(panels.cmdRenewLineStyle, Qt::LeftButton);
    panels.showStylePanel(FreePanel::Paint, false, true);
    QTest::mouseClick(panels.cmdRenewPaintStyle, Qt::LeftButton);
    panels.showStylePanel(FreePanel::Text, false, true);
    QTest::mouseClick(panels.cmdRenewTextStyle, Qt::LeftButton);
    EXPECT_EQ(ran, (QStringList{"line", "paint", "text"}));

    panels.txtFreeText->setText(QStringLiteral("以下余白"));
    QTest::mouseClick(panels.cmdClearFreeText, Qt::LeftButton);
    EXPECT_TRUE(panels.GetTextStyle().Text.isEmpty());
}

// Each panel as a user sees it: the line panel of the line tool (line type,
// no 更新) and of a picked mark (更新, no line type), the paint panel of a
// picked rectangle, the text panel of the text tool. Only that panel shows,
// with the loaded values in its boxes and its colour label painted in the
// loaded colour. With QUORVANE_SCREENSHOTS each picture is kept.
TEST_F(FreeStylePanelsTest, EachPanelShowsItsLoadedStyle) {
    palette.setColor(1, 200, 0, 0);
    palette.setColor(5, 0, 0, 200);
    palette.setColor(3, 0, 160, 0);
    panels.SetColorPalette(&palette);
    panels.setFixedWidth(300);
    panels.show();
    auto shoot = [&](const char* name) {
        panels.adjustSize();
        return TakeScreenshot(panels, QString::fromLatin1(name));
    };
    auto shows = [&](const QWidget* part) { return part->isVisibleTo(&panels); };
    auto onlyShown = [&](const QGroupBox* frame) {
        for (const QGroupBox* each : {panels.fraLineStyle, panels.fraPaintStyle, panels.fraTextStyle})
            EXPECT_EQ(shows(each), each == frame) << each->objectName().toStdString();
    };

    panels.SetLineStyle({2, 30, 1});
    panels.showStylePanel(FreePanel::Line, true, false);
    QImage shot = shoot("panel_line_tool");
    onlyShown(panels.fraLineStyle);
    EXPECT_TRUE(shows(panels.cmbLineStyle));
    EXPECT_FALSE(shows(panels.cmdRenewLineStyle));
    EXPECT_EQ(panels.cmbLineWidth->currentText(), QStringLiteral("0.3"));
    EXPECT_EQ(ColourShownAt(shot, panels, *panels.lblLineColor), QColor(200, 0, 0));

    panels.SetLineStyle({0, 140, 5});
    panels.showStylePanel(FreePanel::Line, false, true);
    shot = shoot("panel_line_mark");
    onlyShown(panels.fraLineStyle);
    EXPECT_FALSE(shows(panels.cmbLineStyle));
    EXPECT_TRUE(shows(panels.cmdRenewLineStyle));
    EXPECT_EQ(ColourShownAt(shot, panels, *panels.lblLineColor), QColor(0, 0, 200));

    panels.SetPaintStyle({1, 50, 7, 6, 3});
    panels.showStylePanel(FreePanel::Paint, false, true);
    shot = shoot("panel_paint");
    onlyShown(panels.fraPaintStyle);
    EXPECT_TRUE(shows(panels.cmdRenewPaintStyle));
    EXPECT_EQ(ColourShownAt(shot, panels, *panels.lblPaintColor), QColor(0, 160, 0));

    panels.SetTextStyle({QStringLiteral("相続放棄"), QStringLiteral("VMSMincho"), 5, 1, 1});
    panels.showStylePanel(FreePanel::Text, false, false);
    shot = shoot("panel_text");
    onlyShown(panels.fraTextStyle);
    EXPECT_FALSE(shows(panels.cmdRenewTextStyle));
    EXPECT_EQ(panels.txtFreeText->text(), QStringLiteral("相続放棄"));
    EXPECT_TRUE(panels.optFreeTextVertical->isChecked());
    EXPECT_EQ(ColourShownAt(shot, panels, *panels.lblTextColor), QColor(200, 0, 0));
}

} // namespace
