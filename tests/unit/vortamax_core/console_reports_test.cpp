// Console lines that report a message with its atoms.
#include "host_capture.h"

#include "vortamax/ConsoleReports.h"

namespace {

using ConsoleReports = HostCapture;

// Checks the console lines made by post_message and post_error_message, with the capture fixture
// recording their level, object and text. A table covers the layout for full, shortened, empty and
// null atom lists, and a second test checks that a line carries the object it was posted for. The
// sample list holds a long, a float and a symbol, so each line shows how different kinds are
// rendered.
std::vector<t_atom> threeAtoms() {
    std::vector<t_atom> atoms(3);
    atom_setlong(&atoms[0], 3);
    atom_setfloat(&atoms[1], 7.5);
    atom_setsym(&atoms[2], gensym("foo"));
    return atoms;
}

TEST_F(ConsoleReports, LinesHaveTheirLevelAndLayout) {
    std::vector<t_atom> atoms = threeAtoms();
    // The ordinary form puts " : " between text and atoms, the error form a single space, so an
    // error text that itself ends in a space shows two. A null atom pointer counts as no atoms
    // whatever argc says: argc 2 still gives "values : ".
    const struct {
        bool error;
        unsigned long argc;
        t_atom *argv;
        const char *text;
        int level;
        const char *line;
    } cases[] = {
        {false, 3, atoms.data(), "values", MAXHOST_POST, "values : 3 7.5 foo "},
        {false, 0, atoms.data(), "values", MAXHOST_POST, "values : "},
        {false, 2, nullptr, "values", MAXHOST_POST, "values : "},
        {true, 2, atoms.data(), "invalid rename message : ", MAXHOST_ERROR,
         "invalid rename message :  3 7.5 "},
        {true, 0, atoms.data(), "invalid rename message : ", MAXHOST_ERROR,
         "invalid rename message :  "},
        {true, 3, nullptr, "invalid message : dump", MAXHOST_ERROR, "invalid message : dump "},
    };
    for (const auto &c : cases) {
        // Emptied for each case so that the count of one and lines[0] refer to this call alone.
        lines.clear();
        if (c.error)
            vortamax::post_error_message(nullptr, c.argc, c.argv, c.text);
        else
            vortamax::post_message(nullptr, c.argc, c.argv, c.text);
        ASSERT_EQ(lines.size(), 1u) << c.line;
        EXPECT_EQ(lines[0].level, c.level) << c.line;
        EXPECT_EQ(lines[0].object, nullptr);
        EXPECT_EQ(lines[0].text, c.line);
    }
}

TEST_F(ConsoleReports, LinesAreAttributedToTheObject) {
    static t_class *c = class_new("vortamax_core.reporter", nullptr, nullptr,
                                  (long)sizeof(t_object), nullptr, A_GIMME, 0);
    t_object *x = static_cast<t_object *>(object_alloc(c));
    ASSERT_NE(x, nullptr);
    std::vector<t_atom> atoms = threeAtoms();
    vortamax::post_message(x, 1, atoms.data(), "info");
    vortamax::post_error_message(x, 1, atoms.data(), "refused");
    ASSERT_EQ(lines.size(), 2u);
    EXPECT_EQ(lines[0].object, x);
    EXPECT_EQ(lines[0].text, "info : 3 ");
    EXPECT_EQ(lines[1].object, x);
    EXPECT_EQ(lines[1].text, "refused 3 ");
    object_free(x);
}

} // namespace
