/*
 * Picks the patcher to draw from flags saved in the root and its direct subpatcher boxes,
 * comparing tab titles when the view names one. The pointers returned lead into the root, so it
 * must outlive them unchanged.
 */
#include "draw/draw_view.h"

namespace maxhost_tool {

// A missing key or a non-number, such as the string "1", counts as unset.
bool saved_flag(const Json &saved, const char *key) {
    const auto found = saved.find(key);
    return found != saved.end() && found->is_number() && found->get<double>() != 0;
}

std::vector<const PatchBox *> patcher_tabs(const Patcher &root) {
    std::vector<const PatchBox *> tabs;
    for (const PatchBox &b : root.boxes)
        if (b.patcher && b.maxclass == "newobj" && saved_flag(*b.patcher->saved, "showontab"))
            tabs.push_back(&b);
    return tabs;
}

std::string tab_title(const PatchBox &box) {
    // "patcher drums" fails the first prefix, since "a" follows its "p", and gives "drums" by the
    // second.
    for (const char *prefix : {"p ", "patcher "}) {
        const std::string p = prefix;
        if (box.text.compare(0, p.size(), p) == 0)
            return box.text.substr(p.size());
    }
    return box.text;
}

const Patcher *shown_patcher(const Patcher &root, const DrawView &view, std::string &problem) {
    const std::vector<const PatchBox *> tabs = patcher_tabs(root);
    if (!view.tab.empty()) {
        // Of tabs with equal titles, the first in the file wins.
        for (const PatchBox *tab : tabs)
            if (tab_title(*tab) == view.tab)
                return tab->patcher.get();
        std::string titles;
        for (const PatchBox *tab : tabs)
            titles += (titles.empty() ? "" : ", ") + tab_title(*tab);
        problem = "no tab \"" + view.tab + "\"" +
                  (tabs.empty() ? std::string(": the patcher has no tabs")
                                : "; its tabs are " + titles);
        return nullptr;
    }
    if (tabs.empty() || saved_flag(*root.saved, "showrootpatcherontab"))
        return &root;
    return tabs.front()->patcher.get();
}

} // namespace maxhost_tool
