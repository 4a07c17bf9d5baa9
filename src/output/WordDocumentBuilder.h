#pragma once
// The Word export's document: the open diagram composed as its print is
// composed (decorations, relation lines with their hops, person boxes, free
// figures, legend) and written page by page as a .docx (WordPageShapes.h).
// Composing once for both outputs keeps what the print shows and what a word
// processor shows of the document from drifting apart.
#include "output/PrintComposition.h"
#include "output/PrintPreviewState.h"

class QWidget;

// The diagram's print drawing composed from c (MakeOutputComposition), as
// the print command composes it; false (print half made) when the paper is
// not in the code tables or the page set is refused. Run-time errors pass to
// the caller.
bool ComposeWordPrint(const DiagramState& state, const PrintComposition& c, PrintPreviewState& print);

// The box refusing a paper the export cannot take (title "Word出力").
void ShowWordPaperRefused(QWidget* owner);

// Builds the document and saves it as a .docx at strFilePath, replacing a
// file there whole or not at all. A paper not in the code tables shows
// ShowWordPaperRefused's box and a run-time error the error box titled
// "ExportWord", each giving false with no file written; a page set that
// cannot be composed gives false without a box.
bool ExportWord(const DiagramState& state, const QString& strFilePath, const PrintComposition& c,
                QWidget* owner = nullptr);
