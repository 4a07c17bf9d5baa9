// The page picks.
#include "editing/PagePickModes.h"

namespace {

// The kind of appointment DgAppointPage makes: title, last, not printed.
int16_t appointmentOf(int16_t mode) {
    switch (mode) {
    case CanvasModeCode::PickTitlePage:
        return 0;
    case CanvasModeCode::PickLastPage:
        return 1;
    default:
        return 2;
    }
}

} // namespace

bool PagePickModes::release(double x, double y) {
    const int16_t kind = appointmentOf(mode());
    if (!m_context.completions.DgAppointPage(x, y, kind))
        return true;
    if (kind != 2) {
        edit().Mode = CanvasModeCode::Select;
        m_context.pointerToArrow();
        m_context.window.setNavigation(QString());
    }
    m_context.state.IsModified = true;
    m_context.window.redraw();
    return true;
}
