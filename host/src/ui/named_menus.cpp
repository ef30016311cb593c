// The menus of named colours and of named styles, as pop-up menus the `menu` answers pick
// from. The host has no colour scheme and no style library: the colours offered are the names
// the host's objects follow, the styles only the one in use; "none" comes first in both.
#include "graphics/dynamic_colours.h"

#include "ext.h"
#include "ext_boxstyle.h"
#include "ext_dynamiccolor.h"
#include "jgraphics.h"

#include <new>
#include <vector>

namespace {

// The names in the order of the menu's items: item id i + 1 is names[i] (null for "none").
std::vector<t_symbol *> colourItems() {
    std::vector<t_symbol *> items = {nullptr};
    for (t_symbol *name : maxhost::followedColourNames())
        items.push_back(name);
    return items;
}

std::vector<t_symbol *> styleItems(t_symbol *current) {
    std::vector<t_symbol *> items = {nullptr};
    if (current && current->s_name[0] && current != gensym("none"))
        items.push_back(current);
    return items;
}

// A menu of the names, the current one checked; *selecteditem its id (1, "none", when the
// current name is none of them), *headercount 0 (the menu has no headers).
t_jpopupmenu *menuOf(const std::vector<t_symbol *> &items, t_symbol *current, long *selecteditem,
                     long *headercount) {
    t_jpopupmenu *menu = jpopupmenu_create();
    if (!menu)
        return nullptr;
    long selected = 1;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const bool isCurrent = items[i]
                                   ? items[i] == current
                                   : !current || !current->s_name[0] || current == gensym("none");
        if (isCurrent)
            selected = static_cast<long>(i) + 1;
        jpopupmenu_additem(menu, static_cast<int>(i) + 1, items[i] ? items[i]->s_name : "none",
                           nullptr, isCurrent, 0, nullptr);
    }
    if (selecteditem)
        *selecteditem = selected;
    if (headercount)
        *headercount = 0;
    return menu;
}

// itemindex is the id the menu's popup answered; 0 (dismissed) or one past the items leaves
// *current as it was; "none" sets it to the empty symbol, which follows nothing.
void pick(const std::vector<t_symbol *> &items, long itemindex, t_symbol **current) {
    if (!current || itemindex < 1 || itemindex > static_cast<long>(items.size()))
        return;
    t_symbol *name = items[static_cast<std::size_t>(itemindex - 1)];
    *current = name ? name : gensym("");
}

} // namespace

extern "C" {

// The mask and the filtering choose among the scheme's colours, which the host does not have:
// every name it knows is offered.
t_jpopupmenu *dynamiccolor_getmenu(t_object *, t_symbol *current, long, long *selecteditem,
                                   long *headercount, t_bool) {
    try {
        return menuOf(colourItems(), current, selecteditem, headercount);
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
}

void dynamiccolor_handlemenu(t_object *, long itemindex, t_symbol **current, t_bool) {
    try {
        pick(colourItems(), itemindex, current);
    } catch (const std::bad_alloc &) {
        error("dynamiccolor_handlemenu: out of memory: the colour was not picked");
    }
}

t_jpopupmenu *style_getmenu(t_object *, t_symbol *current, long, long *selecteditem,
                            long *headercount) {
    try {
        return menuOf(styleItems(current), current, selecteditem, headercount);
    } catch (const std::bad_alloc &) {
        return nullptr;
    }
}

// The items are "none" and the current style, as style_getmenu made them for that style.
void style_handlemenu(t_object *, long itemindex, t_symbol **current) {
    try {
        pick(styleItems(current ? *current : nullptr), itemindex, current);
    } catch (const std::bad_alloc &) {
        error("style_handlemenu: out of memory: the style was not picked");
    }
}

} // extern "C"
