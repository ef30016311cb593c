// Text fields of UI boxes: objects of the nobox class "textfield" holding the text, its colours,
// margins and editing switches (textfield_*), the methods settext and gettextptr, the editing a
// key gesture does, and the drawing of the text over the box.
#include "ui/text_fields.h"

#include "ext.h"
#include "ext_obex.h"
#include "jgraphics.h"

#include <new>
#include <string>

namespace maxhost {

namespace {

// The t_object comes first so that a pointer to the field and a pointer to its header are the same
// address: asTextField and makeTextField cast between the two, and the object functions of the
// platform work on that header.
struct TextFieldObject {
    t_object ob;
    // Kept as it was given and answered by textfield_get_owner; freeing the field leaves the owner
    // alone.
    t_object *owner;
    std::string *text; // made with the object (object_alloc runs no constructor)
    // Not null once makeTextField has returned the field, as the setter turns null into the empty
    // symbol: painting reads its s_name without a check.
    t_symbol *emptytext;
    t_jrgba textcolor, bgcolor;
    double margins[4]; // left, top, right, bottom
    // Key handling reads readonly, wantsreturn and wantstab; painting reads wordwrap, useellipsis
    // and justification, the last a number (1 centred, 2 right, else left) rather than a switch.
    char editonclick, selectallonedit, noactivate, readonly, wordwrap, useellipsis, autoscroll,
        wantsreturn, wantstab, underline, justification, autofixwidth;
};

// Declared ahead because asTextField compares against the class, while the definition below needs
// the free function and the methods.
t_class *textFieldClass();

// The one gate from a t_object to a field: null or an object of another class answers null, which
// the callers turn into an error or a default. The class is read from the object itself, so tf
// must be null or a live object.
TextFieldObject *asTextField(t_object *tf) {
    return tf && object_class(tf) == textFieldClass() ? reinterpret_cast<TextFieldObject *>(tf)
                                                      : nullptr;
}

// Runs through object_free, also for a field whose string could not be made: the text is then
// null, which delete accepts.
void textfield_free(TextFieldObject *x) {
    delete x->text;
    x->text = nullptr;
}

// Copies the text in; null empties the field. It asks for no redraw, unlike a key typed in
// textFieldKey.
void textfield_settext(TextFieldObject *x, const char *text) {
    if (x->text)
        x->text->assign(text ? text : "");
}

// Points at the field's own text, which stays the field's: valid until the text changes.
void textfield_gettextptr(TextFieldObject *x, char **text, long *size) {
    // An empty text still gives a pointer, to its terminating zero; only a field without a string
    // gives null.
    if (text)
        *text = x->text ? &(*x->text)[0] : nullptr;
    // The size counts bytes, not characters, and leaves out the terminating zero.
    if (size)
        *size = x->text ? static_cast<long>(x->text->size()) : 0;
}

t_class *textFieldClass() {
    // The class is made at the first call and kept. If class_new fails, the null is kept too, so
    // makeTextField answers null from then on.
    static t_class *c = [] {
        t_class *made = class_new("textfield", nullptr, reinterpret_cast<method>(textfield_free),
                                  sizeof(TextFieldObject), nullptr, 0, 0);
        if (!made)
            return made;
        // A_CANT marks methods with raw C arguments: they are reached from code, not by a message
        // typed in a patch.
        class_addmethod(made, reinterpret_cast<method>(textfield_settext), "settext", A_CANT, 0);
        class_addmethod(made, reinterpret_cast<method>(textfield_gettextptr), "gettextptr", A_CANT,
                        0);
        class_register(CLASS_NOBOX, made);
        return made;
    }();
    return c;
}

// Adds one code point as one to four bytes, the lead byte telling how many follow with six bits
// each. So 0xe9 becomes 0xc3 (0xc0 | 3) and 0xa9 (0x80 | 0x29). A value of 0x110000 or more adds
// nothing, and so does a negative one, which the cast to unsigned makes huge.
void appendUtf8(std::string &s, long c) {
    const auto u = static_cast<unsigned long>(c);
    if (u < 0x80) {
        s += static_cast<char>(u);
    } else if (u < 0x800) {
        s += static_cast<char>(0xc0 | (u >> 6));
        s += static_cast<char>(0x80 | (u & 0x3f));
    } else if (u < 0x10000) {
        s += static_cast<char>(0xe0 | (u >> 12));
        s += static_cast<char>(0x80 | ((u >> 6) & 0x3f));
        s += static_cast<char>(0x80 | (u & 0x3f));
    } else if (u < 0x110000) {
        s += static_cast<char>(0xf0 | (u >> 18));
        s += static_cast<char>(0x80 | ((u >> 12) & 0x3f));
        s += static_cast<char>(0x80 | ((u >> 6) & 0x3f));
        s += static_cast<char>(0x80 | (u & 0x3f));
    }
}

// Takes bytes off the end until one that is no continuation byte (10xxxxxx) has gone. With "a"
// 0xc3 0xa9, 0xa9 goes and the loop runs on, 0xc3 goes and it stops, leaving "a". It removes one
// code point, so an accent stored as a combining mark goes before its letter. An empty text stays
// empty.
void eraseLastCharacter(std::string &s) {
    while (!s.empty()) {
        const auto last = static_cast<unsigned char>(s.back());
        s.pop_back();
        if ((last & 0xc0) != 0x80)
            return;
    }
}

} // namespace

// Answers a field with its defaults, or null when the class, the object or the string cannot be
// made. The field is not attached here: textFieldKey and paintTextField find it through the box's
// b_textfield.
t_object *makeTextField(t_object *owner) {
    t_class *c = textFieldClass();
    auto *x = c ? static_cast<TextFieldObject *>(object_alloc(c)) : nullptr;
    if (!x)
        return nullptr;
    x->owner = owner;
    x->text = new (std::nothrow) std::string();
    if (!x->text) {
        // The text is already null here, so the free function that this runs has nothing to
        // delete.
        object_free(&x->ob);
        return nullptr;
    }
    x->emptytext = gensym("");
    x->textcolor = {0., 0., 0., 1.};
    x->bgcolor = {0., 0., 0., 0.}; // the box paints its own background
    x->margins[0] = TEXTFIELD_DEF_LEFTMARGIN;
    x->margins[1] = TEXTFIELD_DEF_TOPMARGIN;
    x->margins[2] = TEXTFIELD_DEF_RIGHTMARGIN;
    x->margins[3] = TEXTFIELD_DEF_BOTTOMMARGIN;
    x->wordwrap = 1;
    x->editonclick = 1;
    return &x->ob;
}

// The cursor of a headless field stays at the end of its text: a key types there, backspace
// and delete take the character before it. Return (and tab) end the editing when the field does
// not want them: the owner hears "enter", as when a user leaves the field. The owner's
// keyfilter, if it has one, sees each key first and may change it or take it (answering 1).
bool textFieldKey(t_object *box, t_object *view, long keycode, long modifiers, long character) {
    const auto *header = reinterpret_cast<t_jbox *>(box);
    TextFieldObject *x = asTextField(header->b_textfield);
    // False means that the box has no text field to take the key; every later return answers true,
    // even when the text did not change.
    if (!x || !x->text)
        return false;
    // The filter gets the addresses of the key's three values, so what it changes is what the code
    // below acts on. It comes before the readonly test, so the owner of a read-only field hears
    // keys too.
    if (method filter = zgetfn(box, gensym("keyfilter"))) {
        using Filter = long (*)(t_object *, t_object *, long *, long *, long *);
        if (reinterpret_cast<Filter>(filter)(box, view, &keycode, &modifiers, &character))
            return true;
    }
    // A read-only field swallows the key: even Return or Escape sends no "enter" from here.
    if (x->readonly)
        return true;
    // Escape ends the editing whatever the switches say; Return and Tab go on to be typed when
    // their switch is set.
    const bool ends = (keycode == JKEY_RETURN && !x->wantsreturn) ||
                      (keycode == JKEY_TAB && !x->wantstab) || keycode == JKEY_ESC;
    if (ends) {
        // An owner without an "enter" method is simply not told. The text is left as it stands in
        // either case.
        if (method enter = zgetfn(box, gensym("enter")))
            reinterpret_cast<void (*)(t_object *)>(enter)(box);
        return true;
    }
    // The key codes are tested before the character, so a Return or Backspace that also carries a
    // character code does not add it to the text. A character with Command or Control held is a
    // shortcut and is not typed.
    if (keycode == JKEY_BACKSPACE || keycode == JKEY_DELETE)
        eraseLastCharacter(*x->text);
    else if (keycode == JKEY_RETURN)
        *x->text += '\n';
    else if (keycode == JKEY_TAB)
        *x->text += '\t';
    else if (character > 0 && !(modifiers & (eCommandKey | eControlKey)))
        appendUtf8(*x->text, character);
    jbox_redraw(reinterpret_cast<t_jbox *>(box));
    return true;
}

// Draws in the box's own coordinates: only the width and height of r are read, so g must have its
// origin at the box's top left corner.
void paintTextField(t_object *box, t_jgraphics *g, const t_rect &r) {
    const auto *header = reinterpret_cast<t_jbox *>(box);
    TextFieldObject *x = asTextField(header->b_textfield);
    if (!x || !x->text || !g)
        return;
    // The room left between the margins: a box 100 wide with margins of 5 left and 7 right leaves
    // 88.
    const double w = r.width - x->margins[0] - x->margins[2];
    const double h = r.height - x->margins[1] - x->margins[3];
    // Filled across the whole box, margins included, and before the tests below, so a field with
    // no text to show still gets its background.
    if (x->bgcolor.alpha > 0) {
        jgraphics_set_source_jrgba(g, &x->bgcolor);
        jgraphics_rectangle(g, 0, 0, r.width, r.height);
        jgraphics_fill(g);
    }
    const bool empty = x->text->empty();
    const char *text = empty ? x->emptytext->s_name : x->text->c_str();
    // Returns before the font is made, so there is nothing to release.
    if (!*text || w <= 0 || h <= 0)
        return;
    // Bit 1 of the face is bold and bit 2 italic, so a face of 3 is both. A box with no font name
    // or no positive size falls back to Arial and 12.
    t_jfont *font = jfont_create(
        header->b_fontname ? header->b_fontname->s_name : "Arial",
        (header->b_fontface & 2) ? JGRAPHICS_FONT_SLANT_ITALIC : JGRAPHICS_FONT_SLANT_NORMAL,
        (header->b_fontface & 1) ? JGRAPHICS_FONT_WEIGHT_BOLD : JGRAPHICS_FONT_WEIGHT_NORMAL,
        header->b_fontsize > 0 ? header->b_fontsize : 12.);
    // Without a font no layout is made, and the text is skipped.
    t_jtextlayout *layout = font ? jtextlayout_create() : nullptr;
    if (layout) {
        const long justification = x->justification == 1   ? JGRAPHICS_TEXT_JUSTIFICATION_HCENTERED
                                   : x->justification == 2 ? JGRAPHICS_TEXT_JUSTIFICATION_RIGHT
                                                           : JGRAPHICS_TEXT_JUSTIFICATION_LEFT;
        // An ellipsis cuts a line that does not fit, so it never wraps either.
        const long flags = x->useellipsis ? JGRAPHICS_TEXTLAYOUT_USEELLIPSIS
                           : x->wordwrap  ? 0
                                          : JGRAPHICS_TEXTLAYOUT_NOWRAP;
        // The layout area starts at the left and top margins and is w by h; the text hangs from
        // its top whatever the horizontal justification.
        jtextlayout_set(layout, text, font, x->margins[0], x->margins[1], w, h,
                        static_cast<t_jgraphics_text_justification>(
                            justification | JGRAPHICS_TEXT_JUSTIFICATION_TOP),
                        static_cast<t_jgraphics_textlayout_flags>(flags));
        // The empty text is shown greyed, as a hint rather than a value.
        t_jrgba colour = x->textcolor;
        // Halves the alpha of a local copy, so the field's own colour stays as set: an alpha of
        // 0.8 draws the hint at 0.4.
        if (empty)
            colour.alpha *= 0.5;
        jtextlayout_settextcolor(layout, &colour);
        jtextlayout_draw(layout, g);
        jtextlayout_destroy(layout);
    }
    // Stands outside the layout's block so that the font is released even when the layout could
    // not be made.
    if (font)
        jfont_destroy(font);
}

} // namespace maxhost

extern "C" {

t_object *textfield_get_owner(t_object *tf) {
    maxhost::TextFieldObject *x = maxhost::asTextField(tf);
    return x ? x->owner : nullptr;
}

t_max_err textfield_get_textcolor(t_object *tf, t_jrgba *prgba) {
    maxhost::TextFieldObject *x = maxhost::asTextField(tf);
    if (!x || !prgba)
        return MAX_ERR_INVALID_PTR;
    *prgba = x->textcolor;
    return MAX_ERR_NONE;
}
// Stores a copy and asks for no redraw: the colour is used the next time the field is painted.
t_max_err textfield_set_textcolor(t_object *tf, t_jrgba *prgba) {
    maxhost::TextFieldObject *x = maxhost::asTextField(tf);
    if (!x || !prgba)
        return MAX_ERR_INVALID_PTR;
    x->textcolor = *prgba;
    return MAX_ERR_NONE;
}
t_max_err textfield_get_bgcolor(t_object *tf, t_jrgba *prgba) {
    maxhost::TextFieldObject *x = maxhost::asTextField(tf);
    if (!x || !prgba)
        return MAX_ERR_INVALID_PTR;
    *prgba = x->bgcolor;
    return MAX_ERR_NONE;
}
// An alpha above 0 makes paintTextField fill the box with this colour; at 0 the fill is skipped.
t_max_err textfield_set_bgcolor(t_object *tf, t_jrgba *prgba) {
    maxhost::TextFieldObject *x = maxhost::asTextField(tf);
    if (!x || !prgba)
        return MAX_ERR_INVALID_PTR;
    x->bgcolor = *prgba;
    return MAX_ERR_NONE;
}

t_max_err textfield_get_textmargins(t_object *tf, double *pleft, double *ptop, double *pright,
                                    double *pbottom) {
    maxhost::TextFieldObject *x = maxhost::asTextField(tf);
    if (!x)
        return MAX_ERR_INVALID_PTR;
    // Each pointer may be null on its own, so a caller can ask for just the margins it wants; the
    // order matches margins[].
    double *out[4] = {pleft, ptop, pright, pbottom};
    for (int i = 0; i < 4; ++i)
        if (out[i])
            *out[i] = x->margins[i];
    return MAX_ERR_NONE;
}
// Takes the margins without a range check. If they use up the box, as 30 left and 30 right do in
// one 50 wide, painting finds no room and draws no text.
t_max_err textfield_set_textmargins(t_object *tf, double left, double top, double right,
                                    double bottom) {
    maxhost::TextFieldObject *x = maxhost::asTextField(tf);
    if (!x)
        return MAX_ERR_INVALID_PTR;
    x->margins[0] = left;
    x->margins[1] = top;
    x->margins[2] = right;
    x->margins[3] = bottom;
    return MAX_ERR_NONE;
}

t_max_err textfield_set_emptytext(t_object *tf, t_symbol *txt) {
    maxhost::TextFieldObject *x = maxhost::asTextField(tf);
    if (!x)
        return MAX_ERR_INVALID_PTR;
    // Null becomes the empty symbol, which keeps the field's hint readable for painting.
    x->emptytext = txt ? txt : gensym("");
    return MAX_ERR_NONE;
}
t_symbol *textfield_get_emptytext(t_object *tf) {
    maxhost::TextFieldObject *x = maxhost::asTextField(tf);
    return x ? x->emptytext : gensym("");
}

// The switches of a field: each a char answered as it was set (0 for what is no text field).
#define MAXHOST_TEXTFIELD_SWITCH(name)                                                             \
    char textfield_get_##name(t_object *tf) {                                                      \
        maxhost::TextFieldObject *x = maxhost::asTextField(tf);                                    \
        return x ? x->name : 0;                                                                    \
    }                                                                                              \
    t_max_err textfield_set_##name(t_object *tf, char c) {                                         \
        maxhost::TextFieldObject *x = maxhost::asTextField(tf);                                    \
        if (!x)                                                                                    \
            return MAX_ERR_INVALID_PTR;                                                            \
        x->name = c;                                                                               \
        return MAX_ERR_NONE;                                                                       \
    }
// Each line makes a getter and a setter, so its name must be that of a char member of
// TextFieldObject. The value is stored as given, not reduced to 0 or 1: justification needs its 2.
MAXHOST_TEXTFIELD_SWITCH(editonclick)
MAXHOST_TEXTFIELD_SWITCH(selectallonedit)
MAXHOST_TEXTFIELD_SWITCH(noactivate)
MAXHOST_TEXTFIELD_SWITCH(readonly)
MAXHOST_TEXTFIELD_SWITCH(wordwrap)
MAXHOST_TEXTFIELD_SWITCH(useellipsis)
MAXHOST_TEXTFIELD_SWITCH(autoscroll)
MAXHOST_TEXTFIELD_SWITCH(wantsreturn)
MAXHOST_TEXTFIELD_SWITCH(wantstab)
MAXHOST_TEXTFIELD_SWITCH(underline)
MAXHOST_TEXTFIELD_SWITCH(justification)
MAXHOST_TEXTFIELD_SWITCH(autofixwidth)
#undef MAXHOST_TEXTFIELD_SWITCH

} // extern "C"
