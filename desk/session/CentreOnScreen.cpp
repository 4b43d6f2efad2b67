/*
 * Halves the screen space left over on each axis; a form wider than the screen gets a negative
 * left.
 */
#include "desk/session/CentreOnScreen.h"

#include "platform/forms/Form.h"
#include "platform/forms/Screen.h"

void centreOnScreen(forms::Form& form) {
    form.move((forms::Screen::width() - form.width()) / 2,
              (forms::Screen::height() - form.height()) / 2);
}
