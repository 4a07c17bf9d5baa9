#pragma once
// The composition of the print drawing: which builders run for the diagram's
// kind, in which order and with which of the gathered values. The builders
// are reached through PrintBuilders, so that a test can watch the calls the
// print command makes.
#include "drawing/DiagramState.h"
#include "drawing/PrintSettingData.h"
#include "output/PrintPreviewState.h"

#include <QString>
#include <QStringList>
#include <cstdint>
#include <vector>

// Everything the builders receive, as the print command gathered it.
struct PrintComposition {
    int16_t figureType = DiagramKind::Explanation;
    int16_t direction = WritingDirection::Vertical;
    int16_t titlePage = 0;      // index into the page list; -1 none
    int16_t footerPage = 0;     // index into the page list; -1 none
    int16_t titlePosition = 0;  // paper mm (表題位置)
    int16_t footerPosition = 0; // paper mm (奥書位置, or 作成者位置 of a statutory list)
    // Explanation diagram: the texts as the dialog showed them.
    QString title;
    QString note;
    QString footer;
    QStringList addressLines;
    // Statutory list: the creator box's offsets from its page's left and top
    // edges (drawing mm), the dialog's answer and the block's height (paper mm).
    double creatorX = 0;
    double creatorY = 0;
    PrintSettingInfoData info;
    int16_t creatorHeight = 0;
    // Options of the settings file.
    uint8_t crossArc = 0;    // 交差円弧表現
    uint8_t frameMode = 0;   // 人物枠線印刷
    uint8_t paintFlag = 0;   // 人物背景印刷
    double nameHeight = 2.5; // 氏名サイズ as a text height
    uint8_t legendPos = 0;   // the diagram's legend corner
    // Statutory list: the person boxes the print is checked by, and the
    // persons who would be heirs but are not in the inheritance records.
    std::vector<PrintPersonBox> personBoxes;
    QStringList unrecordedHeirs;
};

// The builders of the print drawing, in the order of their arguments as the
// free functions take them after the preview state: the print drawing's own,
// which a test may override to watch the calls.
class PrintBuilders {
public:
    virtual ~PrintBuilders() = default;
    virtual void DgSetDecoration(PrintPreviewState& state, int16_t intHeaderPageID, int16_t intHeaderPos,
                                 const QString& strPersonName, const QString& strDocumentName,
                                 const QString& strCreateDate, const QStringList& strAddressData,
                                 int16_t intAddressDataNum, int16_t intFooterPageID, int16_t intFooterPos,
                                 const QString& strFooter);
    virtual void DgSetDecorationH(PrintPreviewState& state, int16_t intHeaderPageID, int16_t intHeaderPos,
                                  const QString& strPersonName, const QString& strDocumentName,
                                  const QString& strCreateDate, const QStringList& strAddressData,
                                  int16_t intAddressDataNum, int16_t intFooterPageID, int16_t intFooterPos,
                                  const QString& strFooter);
    virtual void DgSetDecorationInfo(PrintPreviewState& state, int16_t intTitlePos, int16_t intFooterPageID,
                                     double dblCreatorX, double dblCreatorY, const PrintSettingInfoData& settings,
                                     int16_t intCreatorHeight);
    virtual bool DgAddRelLine(PrintPreviewState& state, int16_t intFigureType, int16_t intWriteDirection,
                              const CanvasDocument& source, uint8_t bytCrossArc);
    virtual bool DgAddPerson(PrintPreviewState& state, const CanvasDocument& source, uint8_t frameMode,
                             uint8_t paintFlag, double nameHeight);
    virtual bool DgAddFreeFigure(PrintPreviewState& state, const CanvasDocument& source);
    virtual void DgAddLegend(PrintPreviewState& state, int16_t intWriteDirection, uint8_t bytLegendPos,
                             int16_t intPageID);
};

// The values of the composition that come from the diagram itself: kind,
// direction, the title and footer pages as list indexes, the positions, the
// creator box, the options, the legend corner and a statutory list's person
// boxes. The texts, the address
// lines and the statutory settings are the caller's.
PrintComposition MakePrintComposition(const DiagramState& state);

// The composition of one output of the diagram (print, preview, images,
// .docx): the diagram's own values as MakePrintComposition takes them, the
// texts the print settings dialog of its kind settled (title, note and
// footer, or a statutory list's settings in info, and the heirs missing
// from its inheritance records) from texts, and an
// explanation diagram's decedent address block from the store. Every output
// is composed by it, so that each shows what the print shows.
PrintComposition MakeOutputComposition(const DiagramState& state, const PrintComposition& texts);

// Composes the print drawing of the diagram whose entities are source:
// a statutory list gets its decorations, the relation lines, the person
// boxes (no frame, no fill) and the free figures; an explanation diagram its
// decorations in its writing direction, the relation lines, the person boxes
// and the free figures, and the legend when the fills print and a corner is
// chosen, once, on the page the paper settings give it (LegendPageIndex).
// A statutory list's print state records the person boxes. Any other kind
// gets nothing. Errors of the builders pass to the caller.
void ComposePrintDrawing(PrintBuilders& builders, PrintPreviewState& state, const PrintComposition& c,
                         const CanvasDocument& source);
