#pragma once
// The colour picker "色選択": the 256 entries of a canvas palette as swatches
// in their fixed arrangement; a click on one picks its index and closes. The
// current entry carries a red frame once SetDefault names it.
//
// The caller's protocol: construct with the palette of the moment, SetDefault
// with the current index, show modally, read IsOK and SelColorNo, destroy.
// PickPaletteColor does all of it.
#include "platform/ui/widgets/ModalForm.h"

#include <QPoint>
#include <array>
#include <cstdint>

class CanvasPalette;
class QFrame;
class QLabel;
class QPushButton;

class frmDgSelColor : public ModalForm {
    Q_OBJECT
public:
    static constexpr int SwatchCount = 256;

    explicit frmDgSelColor(const CanvasPalette& palette, QWidget* parent = nullptr);

    // Frames swatch intColorNo (0-255); any other value shows no frame.
    // SelColorNo stays as it is.
    void SetDefault(int16_t intColorNo);
    bool IsOK() const { return m_isOK; }
    int16_t SelColorNo() const { return m_selColorNo; }

    // The upper-left corner of swatch i, in twips of the dialog's design.
    static QPoint SwatchTwips(int i);

    std::array<QLabel*, SwatchCount> lblColor{};
    QFrame* shCurrent;
    QPushButton* cmdCancel;

    // Keeps the window on the screen (not above its top, not past its right
    // edge) and forgets any press before it.
    void Form_Activate();

public slots:
    void cmdCancel_Click();

protected:
    void closeBoxClicked() override { cmdCancel_Click(); }
    bool eventFilter(QObject* watched, QEvent* event) override;
    bool event(QEvent* event) override;

private:
    void lblColor_MouseDown(int intIndex);
    void lblColor_MouseUp(int intIndex);
    void showFrameAt(int intIndex);

    bool m_isOK = false;
    int16_t m_selColorNo = 0;
    bool m_pressed = false;
};

// Shows the picker for that palette with intCurrent framed; true with the
// picked index in intPicked, false (intPicked untouched) when cancelled.
bool PickPaletteColor(const CanvasPalette& palette, int16_t intCurrent, int16_t& intPicked, QWidget* parent);
