// Pop-up menus, headless: a menu keeps its items, and popping it up takes the next answer the
// embedding program queued (a script's `menu ITEM`) in place of a user's pick. Where a menu
// would show, what it offers goes to the menu sink, so a script's output says what was asked.
#include "objects/objects.h"

#include "ext.h"
#include "ext_obex.h"
#include "jgraphics.h"
#include "maxhost/ui_view.h"

#include <cstdlib>
#include <deque>
#include <new>
#include <optional>
#include <string>
#include <vector>

struct t_jpopupmenu {
    struct Item {
        enum Kind { kItem, kSeparator, kHeader, kSubmenu } kind = kItem;
        int id = 0;
        std::string text;
        bool checked = false, disabled = false;
        std::vector<Item> submenu; // a copy, as the platform's submenus are
    };
    std::vector<Item> items;
    // The look a menu is given: kept, though a headless menu is never drawn.
    t_jrgba text = {0, 0, 0, 1}, bg = {1, 1, 1, 1}, hitext = {1, 1, 1, 1}, hibg = {0, 0, 1, 1};
    t_jrgba header = {0.5, 0.5, 0.5, 1};
    double fontsize = 12.;
    int fixedwidth = 0;
};

namespace {

struct MenuState {
    std::deque<std::optional<std::string>> answers; // nullopt: the menu is dismissed
    maxhost_menu_fn sink = nullptr;
    void *ctx = nullptr;
};

MenuState &menus() {
    static auto *s = new MenuState; // lives as long as the host
    return *s;
}

using Item = t_jpopupmenu::Item;

void describe(const std::vector<Item> &items, const std::string &prefix, std::string &out) {
    for (const Item &i : items) {
        if (i.kind == Item::kSeparator)
            continue;
        if (i.kind == Item::kSubmenu) {
            describe(i.submenu, prefix + i.text + " > ", out);
            continue;
        }
        if (!out.empty())
            out += " | ";
        out += prefix + (i.text.empty() ? std::to_string(i.id) : i.text);
        if (i.kind == Item::kItem && i.disabled)
            out += " (disabled)";
    }
}

// The item an answer names: its text, its text under its submenus' ("Sub > Item"), or its id.
const Item *find(const std::vector<Item> &items, const std::string &answer,
                 const std::string &prefix) {
    char *end = nullptr;
    const long id = std::strtol(answer.c_str(), &end, 10);
    const bool number = !answer.empty() && end && *end == '\0';
    for (const Item &i : items) {
        if (i.kind == Item::kSubmenu) {
            if (const Item *found = find(i.submenu, answer, prefix + i.text + " > "))
                return found;
            continue;
        }
        if (i.kind != Item::kItem)
            continue;
        if ((number && i.id == id) || (!i.text.empty() && answer == i.text) ||
            (!prefix.empty() && answer == prefix + i.text))
            return &i;
    }
    return nullptr;
}

// What a user picks: the next answer queued. No answer, `menu cancel`, an item that is not there
// or is disabled dismiss the menu (0, the id of no item), the last two said on the console.
int popup(t_jpopupmenu *menu) {
    if (!menu)
        return 0;
    MenuState &s = menus();
    if (s.sink) {
        std::string offered;
        describe(menu->items, "", offered);
        s.sink(s.ctx, offered.c_str());
    }
    if (s.answers.empty())
        return 0;
    const std::optional<std::string> answer = std::move(s.answers.front());
    s.answers.pop_front();
    if (!answer)
        return 0;
    const Item *item = find(menu->items, *answer, "");
    if (!item) {
        error("menu: no item \"%s\" in the pop-up menu", answer->c_str());
        return 0;
    }
    if (item->disabled) {
        error("menu: the item \"%s\" is disabled", answer->c_str());
        return 0;
    }
    return item->id;
}

void add(t_jpopupmenu *menu, Item item) {
    if (!menu)
        return;
    try {
        menu->items.push_back(std::move(item));
    } catch (const std::bad_alloc &) {
        error("jpopupmenu: out of memory: an item was not added");
    }
}

} // namespace

extern "C" {

void maxhost_set_menu_sink(maxhost_menu_fn fn, void *ctx) {
    menus().sink = fn;
    menus().ctx = ctx;
}

void maxhost_queue_menu_answer(const char *item) {
    try {
        if (item)
            menus().answers.emplace_back(std::string(item));
        else
            menus().answers.emplace_back(std::nullopt);
    } catch (const std::bad_alloc &) {
        error("menu: out of memory: the answer was not queued");
    }
}

void maxhost_clear_menu_answers(void) {
    menus().answers.clear();
}

t_jpopupmenu *jpopupmenu_create(void) {
    return new (std::nothrow) t_jpopupmenu();
}

void jpopupmenu_destroy(t_jpopupmenu *menu) {
    delete menu;
}

void jpopupmenu_clear(t_jpopupmenu *menu) {
    if (menu)
        menu->items.clear();
}

t_jpopupmenu_options jpopupmenu_default_options(void) {
    t_jpopupmenu_options o;
    o.zoomwithview = true;
    o.defitemid = 0;
    return o;
}

void jpopupmenu_setcolors(t_jpopupmenu *menu, t_jrgba text, t_jrgba bg, t_jrgba highlightedtext,
                          t_jrgba highlightedbg) {
    if (!menu)
        return;
    menu->text = text;
    menu->bg = bg;
    menu->hitext = highlightedtext;
    menu->hibg = highlightedbg;
}

void jpopupmenu_setheadercolor(t_jpopupmenu *menu, t_jrgba *hc) {
    if (menu && hc)
        menu->header = *hc;
}

void jpopupmenu_setfont(t_jpopupmenu *menu, t_jfont *font) {
    if (menu && font)
        menu->fontsize = jfont_get_font_size(font);
}

void jpopupmenu_setfixedwidth(t_jpopupmenu *menu, int width) {
    if (menu)
        menu->fixedwidth = width;
}

void jpopupmenu_setstandardstyle(t_jpopupmenu *menu, long, double fontsize, int) {
    if (menu && fontsize > 0)
        menu->fontsize = fontsize;
}

// The icon is not kept: a headless menu is never drawn.
void jpopupmenu_additem(t_jpopupmenu *menu, int itemid, const char *utf8Text, t_jrgba *,
                        int checked, int disabled, t_jsurface *) {
    Item i;
    i.id = itemid;
    i.text = utf8Text ? utf8Text : "";
    i.checked = checked != 0;
    i.disabled = disabled != 0;
    add(menu, std::move(i));
}

void jpopupmenu_additemwithshortcut(t_jpopupmenu *menu, int itemid, const char *utf8Text,
                                    t_jrgba *textColor, int checked, int disabled, t_jsurface *icon,
                                    t_jsvg *, char *) {
    jpopupmenu_additem(menu, itemid, utf8Text, textColor, checked, disabled, icon);
}

// An item the owner paints: chosen by its id, as it has no text.
void jpopupmenu_addownerdrawitem(t_jpopupmenu *menu, int itemid, t_object *) {
    jpopupmenu_additem(menu, itemid, nullptr, nullptr, 0, 0, nullptr);
}

void jpopupmenu_addsubmenu(t_jpopupmenu *menu, const char *utf8Name, t_jpopupmenu *submenu,
                           int disabled) {
    if (!menu || !submenu)
        return;
    Item i;
    i.kind = Item::kSubmenu;
    i.text = utf8Name ? utf8Name : "";
    i.disabled = disabled != 0;
    try {
        if (!i.disabled)
            i.submenu = submenu->items;
    } catch (const std::bad_alloc &) {
        error("jpopupmenu: out of memory: a submenu was not added");
        return;
    }
    add(menu, std::move(i));
}

void jpopupmenu_addseparator(t_jpopupmenu *menu) {
    Item i;
    i.kind = Item::kSeparator;
    add(menu, std::move(i));
}

void jpopupmenu_addseperator(t_jpopupmenu *menu) {
    jpopupmenu_addseparator(menu);
}

// A header names the items under it and is never chosen.
void jpopupmenu_addheader(t_jpopupmenu *menu, const char *utf8Text) {
    Item i;
    i.kind = Item::kHeader;
    i.text = utf8Text ? utf8Text : "";
    add(menu, std::move(i));
}

// Where a menu shows changes nothing headless: each form picks the same way. The initial item
// is where a user's pick would start; dismissed, the menu still answers 0.
int jpopupmenu_popup(t_jpopupmenu *menu, t_pt, int) {
    return popup(menu);
}
int jpopupmenu_popup_abovebox(t_jpopupmenu *menu, t_object *, t_object *, int, int) {
    return popup(menu);
}
int jpopupmenu_popup_nearbox(t_jpopupmenu *menu, t_object *, t_object *, int) {
    return popup(menu);
}
int jpopupmenu_popup_nearbox_with_options(t_jpopupmenu *menu, t_object *, t_object *,
                                          t_jpopupmenu_options) {
    return popup(menu);
}
int jpopupmenu_popup_belowrect(t_jpopupmenu *menu, t_rect, int) {
    return popup(menu);
}
int jpopupmenu_popup_aboverect(t_jpopupmenu *menu, t_rect, int) {
    return popup(menu);
}
int jpopupmenu_popup_leftofpt(t_jpopupmenu *menu, t_pt, int, int) {
    return popup(menu);
}
int jpopupmenu_popup_centered(t_jpopupmenu *menu, t_pt, int) {
    return popup(menu);
}

// A headless pop-up answers before it returns: none is ever left open.
void jpopupmenu_closeall(void) {}

// An estimate, as the name says: a line of 1.5 times the font size per item (half that per
// separator), and the widest text measured in the host's font with room for a check mark and a
// submenu's arrow; a fixed width wins.
void jpopupmenu_estimatesize(t_jpopupmenu *menu, int *width, int *height) {
    double w = 0, h = 0;
    if (menu) {
        t_jfont *font = jfont_create(systemfontname(), JGRAPHICS_FONT_SLANT_NORMAL,
                                     JGRAPHICS_FONT_WEIGHT_NORMAL, menu->fontsize);
        for (const Item &i : menu->items) {
            h += menu->fontsize * (i.kind == Item::kSeparator ? 0.5 : 1.5);
            double textWidth = 0, textHeight = 0;
            if (font && !i.text.empty())
                jfont_text_measure(font, i.text.c_str(), &textWidth, &textHeight);
            if (textWidth > w)
                w = textWidth;
        }
        if (font)
            jfont_destroy(font);
        w = menu->fixedwidth > 0 ? menu->fixedwidth : w + 3 * menu->fontsize;
    }
    if (width)
        *width = static_cast<int>(w + 0.5);
    if (height)
        *height = static_cast<int>(h + 0.5);
}

} // extern "C"
