#include "platform/forms/WindowFrameHints.h"

namespace forms {

// Built without X11: the toolkit's own window flags are all the frame gets.
void applyFrameDesign(QWidget&, const FrameDesign&) {}

} // namespace forms
