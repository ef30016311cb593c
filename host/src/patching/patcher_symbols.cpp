// The symbols of jpatcher_syms.h: one variable each, filled once by jpatcher_syms_init.
#include "jpatcher_syms.h"

#include "ext.h"

extern "C" {

// These are the definitions behind the header's names, with C linkage so that C and C++ code link
// to the same unmangled variables. Each starts null and stays null until jpatcher_syms_init has
// run, so code that reads one earlier, such as a static initialiser that copies it, gets a null
// pointer and keeps it. After the call each holds the interned symbol of its text, and a
// comparison with another symbol is one pointer comparison instead of a string comparison.
t_symbol *ps_patcher = nullptr;
t_symbol *ps_jpatchline = nullptr;
t_symbol *ps_jpatcher = nullptr;
t_symbol *ps_patcherview = nullptr;
t_symbol *ps_juiobject = nullptr;
// The double underscore is not a slip: the usual ps_ prefix is followed by the text "_set", whose
// own first character is an underscore. It is a different symbol from "set".
t_symbol *ps__set = nullptr;
t_symbol *ps_patchernotify = nullptr;
t_symbol *ps_boxnotify = nullptr;
t_symbol *ps_linenotify = nullptr;
t_symbol *ps_user = nullptr;
t_symbol *ps_defaultname = nullptr;
t_symbol *ps_rect = nullptr;
// The prefix matters for texts like this one: a global with C linkage called plain free would
// collide with the C library's function.
t_symbol *ps_free = nullptr;
t_symbol *ps_imbed = nullptr;
t_symbol *ps_unimbed = nullptr;
t_symbol *ps_snaptogrid = nullptr;
t_symbol *ps_invis = nullptr;
t_symbol *ps_toolbarvisible = nullptr;
// The same text as the message addScriptingMethods registers for patcherNewobject, so this pointer
// equals gensym("newobject") and can serve as the selector for that message.
t_symbol *ps_newobject = nullptr;
t_symbol *ps_redraw = nullptr;
t_symbol *ps_redrawcontents = nullptr;
t_symbol *ps_textchanged = nullptr;
t_symbol *ps_textcolor = nullptr;
t_symbol *ps_color = nullptr;
t_symbol *ps_grabfocus = nullptr;
t_symbol *ps_inletoutlet = nullptr;
t_symbol *ps_fontchanged = nullptr;
t_symbol *ps_fontcolor = nullptr;
t_symbol *ps_bfixwidth = nullptr;
t_symbol *ps_showcaption = nullptr;
t_symbol *ps_hidecaption = nullptr;
t_symbol *ps_freecontainedview = nullptr;
t_symbol *ps_rebuildcontainedview = nullptr;
// Symbols match on their whole text, never on a prefix: "viewvisibility" and
// "viewvisibilitychanged" are two unrelated pointers, and a test for one does not catch the other.
t_symbol *ps_viewvisibility = nullptr;
t_symbol *ps_viewvisibilitychanged = nullptr;
t_symbol *ps_linechanged = nullptr;
t_symbol *ps_box = nullptr;
t_symbol *ps_count = nullptr;
t_symbol *ps_locked = nullptr;
t_symbol *ps_firstobject = nullptr;
t_symbol *ps_lastobject = nullptr;
t_symbol *ps_firstline = nullptr;
t_symbol *ps_firstview = nullptr;
t_symbol *ps_title = nullptr;
t_symbol *ps_name = nullptr;
t_symbol *ps_filepath = nullptr;
t_symbol *ps_savefilepath = nullptr;
t_symbol *ps_filename = nullptr;
t_symbol *ps_dirty = nullptr;
t_symbol *ps_bglocked = nullptr;
t_symbol *ps_bghidden = nullptr;
t_symbol *ps_fghidden = nullptr;
t_symbol *ps_font = nullptr;
t_symbol *ps_bgcolor = nullptr;
t_symbol *ps_editing_bgcolor = nullptr;
t_symbol *ps_locked_bgcolor = nullptr;
t_symbol *ps_gridsize = nullptr;
t_symbol *ps_controller = nullptr;
t_symbol *ps_parentpatcher = nullptr;
t_symbol *ps_toppatcher = nullptr;
// The dictionary key under which the box class travels: dictionaryFromBoxText stores "newobj"
// there, and patcherNewobject stores the first word of its message.
t_symbol *ps_maxclass = nullptr;
t_symbol *ps_parentclass = nullptr;
t_symbol *ps_scrolloffset = nullptr;
t_symbol *ps_scrollorigin = nullptr;
t_symbol *ps_wind = nullptr;
t_symbol *ps_noedit = nullptr;
t_symbol *ps_collective = nullptr;
t_symbol *ps_cansave = nullptr;
t_symbol *ps_presentation = nullptr;
// This text has two uses in the scripting code. It is the name of the message patcherNewdefault
// answers, and also the maxclass value that method puts in its dictionary, so a box maker receives
// "newdefault" as the class and finds the wanted class as the first word of the "text" entry.
t_symbol *ps_newdefault = nullptr;
t_symbol *ps_connect = nullptr;
// patcherConnect serves connect, hiddenconnect and disconnect, and tells them apart by comparing
// its selector with gensym of the text. Interning makes that equal to comparing with this variable
// once it is filled, so changing the text in the table would break the match.
t_symbol *ps_hiddenconnect = nullptr;
t_symbol *ps_disconnect = nullptr;
t_symbol *ps_apply = nullptr;
t_symbol *ps_applydeep = nullptr;
t_symbol *ps_applyif = nullptr;
t_symbol *ps_applydeepif = nullptr;
t_symbol *ps_remove = nullptr;
// Registered with A_CANT in addScriptingMethods, so the method behind this name is called from C
// code with a symbol argument and returns the box pointer; it is not reached by a message typed in
// a patch.
t_symbol *ps_getnamed = nullptr;
t_symbol *ps_getlogical = nullptr;
t_symbol *ps_bringtofront = nullptr;
t_symbol *ps_sendtoback = nullptr;
// A # cannot appear in a C identifier, so the name spells it out as pound while the table gives
// the text "#PD". The text cannot be derived from the variable's name here.
t_symbol *ps_pound_PD = nullptr;
t_symbol *ps_appversion = nullptr;
t_symbol *ps_major = nullptr;
t_symbol *ps_minor = nullptr;
t_symbol *ps_revision = nullptr;
t_symbol *ps_architecture = nullptr;
t_symbol *ps_x86 = nullptr;
t_symbol *ps_x64 = nullptr;
t_symbol *ps_modernui = nullptr;
t_symbol *ps_dynamiccolor = nullptr;
t_symbol *ps_presentation_rect = nullptr;
t_symbol *ps_patching_rect = nullptr;
// The other name that does not follow the pattern: the text is "position", without the jp_.
// Looking up "jp_position" would give a different symbol. It is also distinct from
// "presentation_position" and "patching_position" below, which are separate keys.
t_symbol *ps_jp_position = nullptr;
t_symbol *ps_presentation_position = nullptr;
// The key patcherNewdefault fills with a two-atom array, x then y, taken from the second and third
// arguments of its message.
t_symbol *ps_patching_position = nullptr;
t_symbol *ps_size = nullptr;
t_symbol *ps_presentation_size = nullptr;
t_symbol *ps_patching_size = nullptr;
t_symbol *ps_object = nullptr;
t_symbol *ps_hint = nullptr;
t_symbol *ps_hidden = nullptr;
t_symbol *ps_fontname = nullptr;
t_symbol *ps_fontsize = nullptr;
t_symbol *ps_fontface = nullptr;
t_symbol *ps_nextobject = nullptr;
t_symbol *ps_prevobject = nullptr;
// The attribute that carries a box's scripting name. namedObject reads it from each object in the
// patcher and compares the value by pointer, and patcherNewdefault writes it into the dictionary
// only when a non-empty name was given.
t_symbol *ps_varname = nullptr;
t_symbol *ps_id = nullptr;
t_symbol *ps_canhilite = nullptr;
t_symbol *ps_zorder = nullptr;
t_symbol *ps_background = nullptr;
t_symbol *ps_ignoreclick = nullptr;
t_symbol *ps_drawfirstin = nullptr;
t_symbol *ps_outline = nullptr;
t_symbol *ps_growy = nullptr;
t_symbol *ps_growboth = nullptr;
t_symbol *ps_nogrow = nullptr;
t_symbol *ps_drawinlast = nullptr;
t_symbol *ps_transparent = nullptr;
t_symbol *ps_mousedragdelta = nullptr;
t_symbol *ps_textfield = nullptr;
t_symbol *ps_opaque = nullptr;
t_symbol *ps_useimagebuffer = nullptr;
t_symbol *ps_hide = nullptr;
t_symbol *ps_show = nullptr;
t_symbol *ps_move = nullptr;
t_symbol *ps_offset = nullptr;
t_symbol *ps_respondtoclick = nullptr;
t_symbol *ps_message = nullptr;
t_symbol *ps_help = nullptr;
t_symbol *ps_subpatcher = nullptr;
t_symbol *ps_understands = nullptr;
t_symbol *ps_startpoint = nullptr;
t_symbol *ps_endpoint = nullptr;
t_symbol *ps_pending = nullptr;
t_symbol *ps_nummidpoints = nullptr;
t_symbol *ps_midpoints = nullptr;
t_symbol *ps_box1 = nullptr;
t_symbol *ps_outletnum = nullptr;
t_symbol *ps_box2 = nullptr;
t_symbol *ps_inletnum = nullptr;
t_symbol *ps_boundingbox = nullptr;
t_symbol *ps_straightthresh = nullptr;
t_symbol *ps_straightstart = nullptr;
t_symbol *ps_straightend = nullptr;
t_symbol *ps_nextline = nullptr;
t_symbol *ps_visible = nullptr;
t_symbol *ps_unlockedinteraction = nullptr;
t_symbol *ps_zoomfactor = nullptr;
t_symbol *ps_nextview = nullptr;
t_symbol *ps_jgraphics = nullptr;
t_symbol *ps_topview = nullptr;
t_symbol *ps_insertsegment = nullptr;
t_symbol *ps_removesegment = nullptr;
t_symbol *ps_setmidpoint = nullptr;
t_symbol *ps_completeconnection = nullptr;
t_symbol *ps_focusgained = nullptr;
t_symbol *ps_focuslost = nullptr;
t_symbol *ps_key = nullptr;
t_symbol *ps_keyfilter = nullptr;
t_symbol *ps_mouseenter = nullptr;
t_symbol *ps_mousemove = nullptr;
t_symbol *ps_mousedown = nullptr;
t_symbol *ps_mousedrag = nullptr;
t_symbol *ps_mouseup = nullptr;
t_symbol *ps_mousedoubleclick = nullptr;
t_symbol *ps_mousewheel = nullptr;
t_symbol *ps_mouseleave = nullptr;
t_symbol *ps_dropfiles = nullptr;
t_symbol *ps_moved = nullptr;
t_symbol *ps_resized = nullptr;
t_symbol *ps_vis = nullptr;
t_symbol *ps_bcut = nullptr;
t_symbol *ps_bcopy = nullptr;
t_symbol *ps_bpaste = nullptr;
t_symbol *ps_bpastepic = nullptr;
t_symbol *ps_bclear = nullptr;
t_symbol *ps_bundo = nullptr;
t_symbol *ps_bredo = nullptr;
t_symbol *ps_owner = nullptr;
t_symbol *ps_textmargins = nullptr;
t_symbol *ps_editonclick = nullptr;
t_symbol *ps_selectallonedit = nullptr;
t_symbol *ps_noactivate = nullptr;
t_symbol *ps_readonly = nullptr;
t_symbol *ps_wordwrap = nullptr;
t_symbol *ps_useellipsis = nullptr;
t_symbol *ps_autoscroll = nullptr;
t_symbol *ps_wantsreturn = nullptr;
t_symbol *ps_wantstab = nullptr;
t_symbol *ps_underline = nullptr;
t_symbol *ps_autofixwidth = nullptr;
t_symbol *ps_emptytext = nullptr;
t_symbol *ps_justification = nullptr;
t_symbol *ps_red = nullptr;
t_symbol *ps_green = nullptr;
t_symbol *ps_blue = nullptr;
t_symbol *ps_alpha = nullptr;
t_symbol *ps_rgba = nullptr;
// A symbol of its own, with no link to "varname" or "_set" beyond the spelling; the same goes for
// "varname_unset".
t_symbol *ps_varname_set = nullptr;
t_symbol *ps_varname_unset = nullptr;

// Fills every variable above by interning its text. Call it before any code that uses them, and
// before other threads read them, since the writes are plain assignments with no lock. Calling it
// again does no harm: gensym returns the same pointer for the same text, so each variable is
// overwritten with the value it already had.
void jpatcher_syms_init(void) {
    // Pairs a variable with its text, so that one loop can do the work of some two hundred
    // assignments. The type is local to the function because nothing else needs it.
    struct Entry {
        // The address of the global, not its value: at the time the table is set up the value is
        // still null, and the loop has to write through to the variable itself.
        t_symbol **slot;
        // A string literal, which lives as long as the program, so the table holds only a pointer
        // to it and nothing has to be freed.
        const char *text;
    };
    // Addresses of globals and literals are constants, so the table needs no run-time set-up and
    // is not rebuilt on the stack at each call. The order of the rows has no effect on the result;
    // they follow the definitions above to make the two lists easy to compare. A new symbol needs
    // both a definition and a row: without the row it still compiles and links, but the variable
    // stays null. With two rows for one variable, the later would win.
    static const Entry entries[] = {
        {&ps_patcher, "patcher"},
        {&ps_jpatchline, "jpatchline"},
        {&ps_jpatcher, "jpatcher"},
        {&ps_patcherview, "patcherview"},
        {&ps_juiobject, "juiobject"},
        {&ps__set, "_set"},
        {&ps_patchernotify, "patchernotify"},
        {&ps_boxnotify, "boxnotify"},
        {&ps_linenotify, "linenotify"},
        {&ps_user, "user"},
        {&ps_defaultname, "defaultname"},
        {&ps_rect, "rect"},
        {&ps_free, "free"},
        {&ps_imbed, "imbed"},
        {&ps_unimbed, "unimbed"},
        {&ps_snaptogrid, "snaptogrid"},
        {&ps_invis, "invis"},
        {&ps_toolbarvisible, "toolbarvisible"},
        {&ps_newobject, "newobject"},
        {&ps_redraw, "redraw"},
        {&ps_redrawcontents, "redrawcontents"},
        {&ps_textchanged, "textchanged"},
        {&ps_textcolor, "textcolor"},
        {&ps_color, "color"},
        {&ps_grabfocus, "grabfocus"},
        {&ps_inletoutlet, "inletoutlet"},
        {&ps_fontchanged, "fontchanged"},
        {&ps_fontcolor, "fontcolor"},
        {&ps_bfixwidth, "bfixwidth"},
        {&ps_showcaption, "showcaption"},
        {&ps_hidecaption, "hidecaption"},
        {&ps_freecontainedview, "freecontainedview"},
        {&ps_rebuildcontainedview, "rebuildcontainedview"},
        {&ps_viewvisibility, "viewvisibility"},
        {&ps_viewvisibilitychanged, "viewvisibilitychanged"},
        {&ps_linechanged, "linechanged"},
        {&ps_box, "box"},
        {&ps_count, "count"},
        {&ps_locked, "locked"},
        {&ps_firstobject, "firstobject"},
        {&ps_lastobject, "lastobject"},
        {&ps_firstline, "firstline"},
        {&ps_firstview, "firstview"},
        {&ps_title, "title"},
        {&ps_name, "name"},
        {&ps_filepath, "filepath"},
        {&ps_savefilepath, "savefilepath"},
        {&ps_filename, "filename"},
        {&ps_dirty, "dirty"},
        {&ps_bglocked, "bglocked"},
        {&ps_bghidden, "bghidden"},
        {&ps_fghidden, "fghidden"},
        {&ps_font, "font"},
        {&ps_bgcolor, "bgcolor"},
        {&ps_editing_bgcolor, "editing_bgcolor"},
        {&ps_locked_bgcolor, "locked_bgcolor"},
        {&ps_gridsize, "gridsize"},
        {&ps_controller, "controller"},
        {&ps_parentpatcher, "parentpatcher"},
        {&ps_toppatcher, "toppatcher"},
        {&ps_maxclass, "maxclass"},
        {&ps_parentclass, "parentclass"},
        {&ps_scrolloffset, "scrolloffset"},
        {&ps_scrollorigin, "scrollorigin"},
        {&ps_wind, "wind"},
        {&ps_noedit, "noedit"},
        {&ps_collective, "collective"},
        {&ps_cansave, "cansave"},
        {&ps_presentation, "presentation"},
        {&ps_newdefault, "newdefault"},
        {&ps_connect, "connect"},
        {&ps_hiddenconnect, "hiddenconnect"},
        {&ps_disconnect, "disconnect"},
        {&ps_apply, "apply"},
        {&ps_applydeep, "applydeep"},
        {&ps_applyif, "applyif"},
        {&ps_applydeepif, "applydeepif"},
        {&ps_remove, "remove"},
        {&ps_getnamed, "getnamed"},
        {&ps_getlogical, "getlogical"},
        {&ps_bringtofront, "bringtofront"},
        {&ps_sendtoback, "sendtoback"},
        {&ps_pound_PD, "#PD"},
        {&ps_appversion, "appversion"},
        {&ps_major, "major"},
        {&ps_minor, "minor"},
        {&ps_revision, "revision"},
        {&ps_architecture, "architecture"},
        {&ps_x86, "x86"},
        {&ps_x64, "x64"},
        {&ps_modernui, "modernui"},
        {&ps_dynamiccolor, "dynamiccolor"},
        {&ps_presentation_rect, "presentation_rect"},
        {&ps_patching_rect, "patching_rect"},
        {&ps_jp_position, "position"},
        {&ps_presentation_position, "presentation_position"},
        {&ps_patching_position, "patching_position"},
        {&ps_size, "size"},
        {&ps_presentation_size, "presentation_size"},
        {&ps_patching_size, "patching_size"},
        {&ps_object, "object"},
        {&ps_hint, "hint"},
        {&ps_hidden, "hidden"},
        {&ps_fontname, "fontname"},
        {&ps_fontsize, "fontsize"},
        {&ps_fontface, "fontface"},
        {&ps_nextobject, "nextobject"},
        {&ps_prevobject, "prevobject"},
        {&ps_varname, "varname"},
        {&ps_id, "id"},
        {&ps_canhilite, "canhilite"},
        {&ps_zorder, "zorder"},
        {&ps_background, "background"},
        {&ps_ignoreclick, "ignoreclick"},
        {&ps_drawfirstin, "drawfirstin"},
        {&ps_outline, "outline"},
        {&ps_growy, "growy"},
        {&ps_growboth, "growboth"},
        {&ps_nogrow, "nogrow"},
        {&ps_drawinlast, "drawinlast"},
        {&ps_transparent, "transparent"},
        {&ps_mousedragdelta, "mousedragdelta"},
        {&ps_textfield, "textfield"},
        {&ps_opaque, "opaque"},
        {&ps_useimagebuffer, "useimagebuffer"},
        {&ps_hide, "hide"},
        {&ps_show, "show"},
        {&ps_move, "move"},
        {&ps_offset, "offset"},
        {&ps_respondtoclick, "respondtoclick"},
        {&ps_message, "message"},
        {&ps_help, "help"},
        {&ps_subpatcher, "subpatcher"},
        {&ps_understands, "understands"},
        {&ps_startpoint, "startpoint"},
        {&ps_endpoint, "endpoint"},
        {&ps_pending, "pending"},
        {&ps_nummidpoints, "nummidpoints"},
        {&ps_midpoints, "midpoints"},
        {&ps_box1, "box1"},
        {&ps_outletnum, "outletnum"},
        {&ps_box2, "box2"},
        {&ps_inletnum, "inletnum"},
        {&ps_boundingbox, "boundingbox"},
        {&ps_straightthresh, "straightthresh"},
        {&ps_straightstart, "straightstart"},
        {&ps_straightend, "straightend"},
        {&ps_nextline, "nextline"},
        {&ps_visible, "visible"},
        {&ps_unlockedinteraction, "unlockedinteraction"},
        {&ps_zoomfactor, "zoomfactor"},
        {&ps_nextview, "nextview"},
        {&ps_jgraphics, "jgraphics"},
        {&ps_topview, "topview"},
        {&ps_insertsegment, "insertsegment"},
        {&ps_removesegment, "removesegment"},
        {&ps_setmidpoint, "setmidpoint"},
        {&ps_completeconnection, "completeconnection"},
        {&ps_focusgained, "focusgained"},
        {&ps_focuslost, "focuslost"},
        {&ps_key, "key"},
        {&ps_keyfilter, "keyfilter"},
        {&ps_mouseenter, "mouseenter"},
        {&ps_mousemove, "mousemove"},
        {&ps_mousedown, "mousedown"},
        {&ps_mousedrag, "mousedrag"},
        {&ps_mouseup, "mouseup"},
        {&ps_mousedoubleclick, "mousedoubleclick"},
        {&ps_mousewheel, "mousewheel"},
        {&ps_mouseleave, "mouseleave"},
        {&ps_dropfiles, "dropfiles"},
        {&ps_moved, "moved"},
        {&ps_resized, "resized"},
        {&ps_vis, "vis"},
        {&ps_bcut, "bcut"},
        {&ps_bcopy, "bcopy"},
        {&ps_bpaste, "bpaste"},
        {&ps_bpastepic, "bpastepic"},
        {&ps_bclear, "bclear"},
        {&ps_bundo, "bundo"},
        {&ps_bredo, "bredo"},
        {&ps_owner, "owner"},
        {&ps_textmargins, "textmargins"},
        {&ps_editonclick, "editonclick"},
        {&ps_selectallonedit, "selectallonedit"},
        {&ps_noactivate, "noactivate"},
        {&ps_readonly, "readonly"},
        {&ps_wordwrap, "wordwrap"},
        {&ps_useellipsis, "useellipsis"},
        {&ps_autoscroll, "autoscroll"},
        {&ps_wantsreturn, "wantsreturn"},
        {&ps_wantstab, "wantstab"},
        {&ps_underline, "underline"},
        {&ps_autofixwidth, "autofixwidth"},
        {&ps_emptytext, "emptytext"},
        {&ps_justification, "justification"},
        {&ps_red, "red"},
        {&ps_green, "green"},
        {&ps_blue, "blue"},
        {&ps_alpha, "alpha"},
        {&ps_rgba, "rgba"},
        {&ps_varname_set, "varname_set"},
        {&ps_varname_unset, "varname_unset"},
    };
    // The range covers the whole array whatever its length, so a new row needs no count to be
    // updated. For the row {&ps_jp_position, "position"}, gensym("position") is stored in
    // ps_jp_position, and from then on it equals the result of gensym("position") anywhere else in
    // the program.
    for (const Entry &e : entries)
        *e.slot = gensym(e.text);
}

} // extern "C"
