#pragma once
// The print drawing's builders that are not written yet: the decorations of
// both diagram kinds. Each takes the preview state and then its arguments in
// the order the print command hands them over, and for now leaves the print
// drawing as it is.
#include "drawing/PrintSettingData.h"
#include "output/PrintPreviewState.h"

#include <QString>
#include <QStringList>
#include <cstdint>

// The explanation diagram's title block, address rows and footer, in
// vertical (DgSetDecoration) or horizontal writing (DgSetDecorationH). Page
// ids are indexes into the preview's page list; positions are paper mm.
void DgSetDecoration(PrintPreviewState& state, int16_t intHeaderPageID, int16_t intHeaderPos,
                     const QString& strPersonName, const QString& strDocumentName, const QString& strCreateDate,
                     const QStringList& strAddressData, int16_t intAddressDataNum, int16_t intFooterPageID,
                     int16_t intFooterPos, const QString& strFooter);
void DgSetDecorationH(PrintPreviewState& state, int16_t intHeaderPageID, int16_t intHeaderPos,
                      const QString& strPersonName, const QString& strDocumentName, const QString& strCreateDate,
                      const QStringList& strAddressData, int16_t intAddressDataNum, int16_t intFooterPageID,
                      int16_t intFooterPos, const QString& strFooter);

// The statutory list's titles and creator block: title position (paper mm),
// the footer page's index, the creator box's offsets from its page's left
// and top edges (drawing mm), the settings, the creator-block height (paper mm).
void DgSetDecorationInfo(PrintPreviewState& state, int16_t intTitlePos, int16_t intFooterPageID, double dblCreatorX,
                         double dblCreatorY, const PrintSettingInfoData& settings, int16_t intCreatorHeight);
