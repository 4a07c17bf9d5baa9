#pragma once
// The palette colour picker as the style panels use it, in the design's
// protocol: made for one choice, SetDefault with the current index, Show
// (modal), IsOK, SelColorNo, then dropped. The main window makes it from
// the program's picker; tests make a double.
#include <cstdint>
#include <functional>
#include <memory>

class QWidget;

class ColorPicker {
public:
    virtual ~ColorPicker() = default;
    virtual void SetDefault(int16_t intColorNo) = 0;
    virtual void Show() = 0;
    virtual bool IsOK() const = 0;
    virtual int16_t SelColorNo() const = 0;
};

// Makes a picker over the palette of the moment, owned by the caller.
using ColorPickerMaker = std::function<std::unique_ptr<ColorPicker>(QWidget* owner)>;
