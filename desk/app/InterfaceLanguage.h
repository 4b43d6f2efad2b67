#pragma once

// The interface language of this build. Each of the four desk programs links
// the same code and one language library; the library of a translated build
// carries its texts as the resource ":/i18n/desk.qm", the English build none,
// so English stays the language of the source texts.
//
// Thread: the GUI thread, once, after the QApplication is made.

// Installs the build's texts for every later tr(); false when the build has
// none (the English build).
bool installInterfaceLanguage();
