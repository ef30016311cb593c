/*
 * Picks the patcher to draw out of a loaded file. The tabs are gathered from the root's direct
 * boxes by a saved flag, then either matched by title against the view's tab or used to find the
 * default. The results point into the root, so they hold only while it lives unchanged.
 */
#include "draw/draw_view.h"

namespace maxhost_tool {

bool savedFlag(const Json &saved, const char *key) {
    const auto found = saved.find(key);
    // The number test comes first, so a JSON true or a string counts as not set.
    return found != saved.end() && found->is_number() && found->get<double>() != 0;
}

std::vector<const PatchBox *> patcherTabs(const Patcher &root) {
    std::vector<const PatchBox *> tabs;
    for (const PatchBox &b : root.boxes)
        if (b.patcher && b.maxclass == "newobj" && savedFlag(*b.patcher->saved, "showontab"))
            tabs.push_back(&b);
    return tabs;
}

std::string tabTitle(const PatchBox &box) {
    for (const char *prefix : {"p ", "patcher "}) {
        const std::string p = prefix;
        // "p drums" and "patcher drums" both give "drums".
        if (box.text.compare(0, p.size(), p) == 0)
            return box.text.substr(p.size());
    }
    return box.text;
}

const Patcher *shownPatcher(const Patcher &root, const DrawView &view, std::string &problem) {
    const std::vector<const PatchBox *> tabs = patcherTabs(root);
    if (!view.tab.empty()) {
        // Of tabs with equal titles, the first in file order wins.
        for (const PatchBox *tab : tabs)
            if (tabTitle(*tab) == view.tab)
                return tab->patcher.get();
        std::string titles;
        for (const PatchBox *tab : tabs)
            titles += (titles.empty() ? "" : ", ") + tabTitle(*tab);
        problem =
            "no tab \"" + view.tab + "\"" +
            (tabs.empty() ? std::string(": the patcher has no tabs") : "; its tabs are " + titles);
        return nullptr;
    }
    if (tabs.empty() || savedFlag(*root.saved, "showrootpatcherontab"))
        return &root;
    return tabs.front()->patcher.get();
}

} // namespace maxhost_tool
