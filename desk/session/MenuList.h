#pragma once

// The menu lists that the session fills from the server's listings (Connect
// Show, Helmboard): item 0 exists from the design, the others are added as
// entries arrive.

#include "platform/forms/ControlArray.h"
#include "platform/forms/Menu.h"

#include <QString>

// Item 0 unchecked with an empty caption, every other item removed.
void emptyMenuList(forms::ControlArray<forms::Menu>& items);

// The item at index, made (after the last one) when it does not exist yet.
forms::Menu& menuListItem(forms::ControlArray<forms::Menu>& items, int index);

// The index of the checked item, -1 when none is.
int checkedMenuListItem(const forms::ControlArray<forms::Menu>& items);
