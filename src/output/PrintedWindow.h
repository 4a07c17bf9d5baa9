#pragma once
// The part of a page that the print puts on paper: the page less its
// margins, a statutory list's title kept inside; drawing millimetres. The
// print clips every kind of entity at it, and the .docx cuts its shapes at
// it, so that both show a page edge alike.
#include "output/PrintPreviewState.h"

CanvasBox PrintedWindow(const PrintPreviewState& print, const PageArea& page);
