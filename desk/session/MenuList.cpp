/*
 * Empties, extends and searches a menu list whose item 0 is never unloaded, only blanked.
 */
#include "desk/session/MenuList.h"

#include <vector>

void emptyMenuList(forms::ControlArray<forms::Menu>& items) {
    // The indices are collected first, because unloading inside forEach would change the array
    // while it is being walked.
    std::vector<int> runTime;
    int index = 0;
    items.forEach([&](forms::Menu& item) {
        if (index++ > 0)
            runTime.push_back(item.index());
    });
    for (int item : runTime)
        items.unload(item);
    items[0].setChecked(false);
    items[0].setCaption(QString());
}

forms::Menu& menuListItem(forms::ControlArray<forms::Menu>& items, int index) {
    if (!items.exists(index))
        items.load(index);
    return items[index];
}

int checkedMenuListItem(const forms::ControlArray<forms::Menu>& items) {
    int checked = -1;
    items.forEach([&](forms::Menu& item) {
        if (checked < 0 && item.isChecked())
            checked = item.index();
    });
    return checked;
}
