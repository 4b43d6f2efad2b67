#pragma once

// Where the desk's dialogs stand when they load: in the middle of the screen,
// whatever the main window's place.

namespace forms {
class Form;
}

// Left = (screen width - form width) / 2, top likewise; the size stays.
void centreOnScreen(forms::Form& form);
