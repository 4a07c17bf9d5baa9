// Empty until the decorations are written: the print drawing gets nothing
// from them yet.
#include "output/PrintBuildersPending.h"

void DgSetDecoration(PrintPreviewState&, int16_t, int16_t, const QString&, const QString&, const QString&,
                     const QStringList&, int16_t, int16_t, int16_t, const QString&) {}

void DgSetDecorationH(PrintPreviewState&, int16_t, int16_t, const QString&, const QString&, const QString&,
                      const QStringList&, int16_t, int16_t, int16_t, const QString&) {}

void DgSetDecorationInfo(PrintPreviewState&, int16_t, int16_t, double, double, const PrintSettingInfoData&, int16_t) {}
