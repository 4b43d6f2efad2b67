#pragma once

// The caller grid's phone column as wide as its heading and a phone number
// need in the fonts they are shown in: a font or a heading wider than the
// design's (a translation, 12-point bold rows) would otherwise cut them.
// Never makes the column narrower.
//
// Thread: the GUI thread.

class ScoraWindow;

void FitPhoneColumn(ScoraWindow& window);
