#pragma once
// The three style panels of free figures, which the main window places
// beside the canvas: the line panel fraLineStyle (free lines, arrows,
// strike-out marks), the paint panel fraPaintStyle (rectangles, circles) and
// the text panel fraTextStyle. A panel shows the style of the next figure
// while a drawing tool is armed, or the style of a picked figure with its 更新
// button, which restyles it.
//
// Contract:
// - Each colour of a panel is a palette index (PanelLineColorNo …) shown as
//   the back colour of its label; the RGB fields hold that colour as the
//   platform value 0x00BBGGRR of the palette given by SetColorPalette (the
//   default palette until then).
// - A click on a colour label runs the picker (SetColorPickerMaker); without
//   a picker it does nothing. A colour chosen changes the panel only.
// - The 更新 buttons run the commands given by SetRenewCommands.
// - The widget is hidden while none of its panels shows.
#include "editing/FreeStylePanel.h"
#include "editing/widgets/ColorPicker.h"

#include <QWidget>
#include <cstdint>
#include <functional>

class CanvasPalette;
class QComboBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;

class FreeStylePanels : public QWidget, public FreeStylePanel {
    Q_OBJECT
public:
    // Builds the panels in their start state: 実線, 0.1 mm, fill なし, ＭＳ
    // ゴシック, colours 7 (black) and fill colour 255 (white), all hidden.
    explicit FreeStylePanels(QWidget* parent = nullptr);

    LineStyle GetLineStyle() const override;
    PaintStyle GetPaintStyle() const override;
    TextStyle GetTextStyle() const override;
    void SetLineStyle(const LineStyle& style) override;
    void SetPaintStyle(const PaintStyle& style) override;
    void SetTextStyle(const TextStyle& style) override;
    void showStylePanel(FreePanel panel, bool withLineType, bool withRenew) override;
    void hideStylePanels() override;

    // The palette the labels show (not owned; it outlives the panels).
    void SetColorPalette(const CanvasPalette* palette);
    void SetColorPickerMaker(ColorPickerMaker maker) { m_pickerMaker = std::move(maker); }
    void SetRenewCommands(std::function<void()> line, std::function<void()> paint, std::function<void()> text);

    // Line panel (線スタイル).
    QGroupBox* fraLineStyle;
    QLabel* lblLineStyle;
    QComboBox* cmbLineStyle;
    QComboBox* cmbLineWidth;
    QLabel* lblLineColor;
    QPushButton* cmdRenewLineStyle;
    // Paint panel: outline (線スタイル) and fill (面スタイル).
    QGroupBox* fraPaintStyle;
    QComboBox* cmbPaintLineStyle;
    QComboBox* cmbPaintLineWidth;
    QLabel* lblPaintLineColor;
    QComboBox* cmbPaintStyle;
    QLabel* lblPaintColor;
    QPushButton* cmdRenewPaintStyle;
    // Text panel (文字スタイル).
    QGroupBox* fraTextStyle;
    QLineEdit* txtFreeText;
    QPushButton* cmdClearFreeText;
    QRadioButton* optFreeTextHorizontal;
    QRadioButton* optFreeTextVertical;
    QComboBox* cmbTextFont;
    QComboBox* cmbTextSize;
    QLabel* lblTextColor;
    QPushButton* cmdRenewTextStyle;

    // The panel colours.
    int16_t PanelLineColorNo = 7;
    int32_t PanelLineColorRGB = 0;
    int16_t PanelPaintLineColorNo = 7;
    int32_t PanelPaintLineColorRGB = 0;
    int16_t PanelFillColorNo = 255;
    int32_t PanelFillColorRGB = 0xFFFFFF;
    int16_t PanelTextColorNo = 7;
    int32_t PanelTextColorRGB = 0;

public slots:
    void cmdRenewLineStyle_Click();
    void cmdRenewPaintStyle_Click();
    void cmdRenewTextStyle_Click();
    void lblLineColor_Click();
    void lblPaintLineColor_Click();
    void lblPaintColor_Click();
    void lblTextColor_Click();
    void cmdClearFreeText_Click();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void buildLinePanel();
    void buildPaintPanel();
    void buildTextPanel();
    // Shows the palette entry on the label and keeps index and RGB value.
    void showColor(int16_t intColorNo, int16_t& index, int32_t& rgb, QLabel* label);
    // The picker on the label's colour; true when a colour was chosen.
    bool pickColor(int16_t& index, int32_t& rgb, QLabel* label);

    const CanvasPalette* m_palette = nullptr;
    ColorPickerMaker m_pickerMaker;
    std::function<void()> m_renewLine;
    std::function<void()> m_renewPaint;
    std::function<void()> m_renewText;
};
