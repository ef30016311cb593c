// Binbufs as text: text read into atoms (semicolons, commas, $N, quotes, escapes) and written
// back, readatom, atom_string and mayquote, the messages binbuf_eval sends, and text files.
// binbuf_read and binbuf_write are marked deprecated by the platform; they are tested here.
#define C74_NO_DEPRECATION
#include "host_data_support.h"
#include "scratch_folder.h"

#include "ext_path.h"
#include "vortamax/HostMethod.h"

#include <cstring>
#include <fstream>
#include <string>
#include <vector>

namespace {

// Each message it is sent, as text: "selector atoms...".
struct Listener {
    t_object ob;
    // Points to a vector of the test's, which must be set before a message is sent. It is not a
    // vector by value, because object_alloc runs no C++ constructor.
    std::vector<std::string> *heard;
};

// Each atom is led by a space, so the result can follow a selector directly: "set" and " 7 seven"
// make "set 7 seven". No atoms give an empty string.
std::string atomsText(long ac, const t_atom *av) {
    std::string out;
    for (long i = 0; i < ac; ++i) {
        out += " ";
        // atom_string takes a pointer that is not const, so it is given a copy.
        t_atom a = av[i];
        out += atom_string(&a);
    }
    return out;
}

void listener_anything(Listener *x, t_symbol *s, long ac, t_atom *av) {
    x->heard->push_back(s->s_name + atomsText(ac, av));
}
void listener_int(Listener *x, long n) {
    x->heard->push_back("int " + std::to_string(n));
}
void listener_list(Listener *x, t_symbol *, long ac, t_atom *av) {
    x->heard->push_back("list" + atomsText(ac, av));
}

t_class *listenerClass() {
    static t_class *c = [] {
        t_class *k =
            class_new("binbuftext.listener", nullptr, nullptr, sizeof(Listener), nullptr, 0);
        // With methods of their own for int and list, those two do not fall to "anything", and the
        // heard text shows which way a message came.
        class_addmethod(k, vortamax::HostMethod(listener_anything), "anything", A_GIMME, 0);
        class_addmethod(k, vortamax::HostMethod(listener_int), "int", A_LONG, 0);
        class_addmethod(k, vortamax::HostMethod(listener_list), "list", A_GIMME, 0);
        class_register(CLASS_NOBOX, k);
        return k;
    }();
    return c;
}

class BinbufText : public HostDataTest {
protected:
    // The class is made before the base SetUp and the binbuf after it. TearDown goes the other way
    // and frees the binbuf before the base looks at what is left.
    void SetUp() override {
        listenerClass();
        HostDataTest::SetUp();
        b = static_cast<t_binbuf *>(binbuf_new());
    }
    void TearDown() override {
        binbuf_free(b);
        HostDataTest::TearDown();
    }
    void setText(const std::string &text) {
        // binbuf_text wants a handle, a pointer to a pointer, so the address of p stands in for
        // one. The length is given, and the old contents are replaced.
        char *p = const_cast<char *>(text.data());
        ASSERT_EQ(binbuf_text(b, &p, static_cast<long>(text.size())), 0);
    }
    std::string toText() {
        t_handle h = sysmem_newhandle(0);
        t_ptr_size size = 0;
        EXPECT_EQ(binbuf_totext(b, h, &size), 0);
        std::string text(*h, size);
        // The size leaves out the terminating zero, which must still be there just after the text.
        EXPECT_EQ((*h)[size], '\0');
        sysmem_freehandle(h);
        return text;
    }
    // The kinds of the binbuf's atoms: l long, f float, s symbol, ; , and $N.
    std::string kinds() {
        long ac = 0;
        t_atom *av = nullptr;
        maxhost_binbuf_getatoms(b, &ac, &av);
        std::string out;
        for (long i = 0; i < ac; ++i) {
            switch (av[i].a_type) {
            case A_LONG: out += 'l'; break;
            case A_FLOAT: out += 'f'; break;
            case A_SYM: out += 's'; break;
            case A_SEMI: out += ';'; break;
            case A_COMMA: out += ','; break;
            // The number is written after the sign, so $1 and $2 can be told apart: "a, b $1 $2;"
            // gives "s,s$1$2;".
            case A_DOLLAR: out += '$' + std::to_string(av[i].a_w.w_long); break;
            default: out += '?';
            }
        }
        return out;
    }

    t_binbuf *b = nullptr;
};

TEST_F(BinbufText, TextIsReadIntoAtomsAndWrittenBackTheSame) {
    struct Case {
        const char *text;
        const char *kinds;
        const char *written;
    };
    // A backslash keeps a character from its special meaning, so "\\12" is a symbol where 12 is a
    // long, and "\\;semi" is a single symbol. $10 is read as a symbol too, not as an argument. A
    // semicolon with more after it is written with a line break, so that row's text differs from
    // what was read.
    const Case cases[] = {
        {"a 1 2.5", "slf", "a 1 2.5"},
        {"set 1; go", "sl;s", "set 1;\ngo"},
        {"a, b $1 $2;", "s,s$1$2;", "a, b $1 $2;"},
        {"\"two words\" \\;semi", "ss", "\"two words\" \\;semi"},
        {"\\12 12 $10", "sls", "\\12 12 $10"},
        {"  \n\t ", "", ""},
        {"\"\"", "s", "\"\""},
    };
    for (const Case &c : cases) {
        setText(c.text);
        EXPECT_EQ(kinds(), c.kinds) << c.text;
        const std::string written = toText();
        EXPECT_EQ(written, c.written) << c.text;
        // What was written is read again and must give the same kinds, which fails if a quote or
        // backslash is lost: \12 would come back as a long.
        setText(written);
        EXPECT_EQ(kinds(), c.kinds) << "read back: " << written;
    }
    setText("one");
    // Unlike setText, binbuf_addtext keeps what is there. "two;" joins the open line and its
    // semicolon ends it.
    char *more = const_cast<char *>("two;");
    EXPECT_EQ(binbuf_addtext(b, &more, 4), 0);
    EXPECT_EQ(toText(), "one two;");
}

TEST_F(BinbufText, ReadatomReadsOneAtomAtATime) {
    char text[] = "go 3, \"a b\";";
    char *h = text;
    long at = 0;
    t_atom a;
    char word[256];
    std::vector<std::string> words;
    // Each call moves at past one atom and puts its text in word, without the quotes for "a b".
    // The comma and semicolon count as atoms, and the end of the text answers 0.
    while (readatom(word, &h, &at, static_cast<long>(std::strlen(text)), &a))
        words.push_back(word);
    EXPECT_EQ(words, (std::vector<std::string>{"go", "3", ",", "a b", ";"}));
    EXPECT_EQ(at, static_cast<long>(std::strlen(text)));
}

TEST_F(BinbufText, OneAtomAndOneWordAsText) {
    t_atom a;
    atom_setsym(&a, gensym("two words"));
    EXPECT_STREQ(atom_string(&a), "\"two words\"");
    atom_setlong(&a, -4);
    EXPECT_STREQ(atom_string(&a), "-4");
    char plain[] = "plain";
    // The pointers are compared, not the words: the very same string must come back.
    EXPECT_EQ(mayquote(plain), plain) << "a word that reads back as it is is not copied";
    char spaced[] = "a b";
    EXPECT_STREQ(mayquote(spaced), "\"a b\"");
}

TEST_F(BinbufText, EvalSendsEachMessageWithItsArguments) {
    std::vector<std::string> heard;
    auto *x = static_cast<Listener *>(object_alloc(listenerClass()));
    x->heard = &heard;
    t_atom args[2];
    atom_setlong(args, 7);
    atom_setsym(args + 1, gensym("seven"));
    // The commas part three messages. "set" takes both arguments; a lone 5 is sent as an int; a
    // message that starts with a number and has more atoms is a list, with 0 for $3, which has no
    // argument.
    setText("set $1 $2, 5, 1 $3 2.5");
    binbuf_eval(b, 2, args, x);
    EXPECT_EQ(heard, (std::vector<std::string>{"set 7 seven", "int 5", "list 1 0 2.5"}));

    heard.clear();
    gensym("binbuftext.there")->s_thing = &x->ob;
    setText("binbuftext.there hello; binbuftext.nobody lost; binbuftext.there 9");
    // Without a target the first word of each message names its receiver. "hello" and 9 reach x
    // through the bound symbol, and the message in the middle has nobody to go to.
    binbuf_eval(b, 0, nullptr, nullptr);
    // Unbound before x is freed, so the symbol is not left with a dead pointer.
    gensym("binbuftext.there")->s_thing = nullptr;
    EXPECT_EQ(heard, (std::vector<std::string>{"hello", "int 9"}));
    EXPECT_EQ(textsAt(MAXHOST_ERROR).size(), 1u) << "the receiver that is not there is reported";
    object_free(x);
}

TEST_F(BinbufText, TextFilesKeepTheAtomsAndTheOldBinaryFormIsRefused) {
    ScratchFolder scratch("lumo-binbuf-text");
    short folder = 0;
    char file[MAX_FILENAME_CHARS];
    // The file calls take a folder number and a name, so the scratch path is turned into that
    // number first.
    ASSERT_EQ(path_frompathname((scratch.path() + "/").c_str(), &folder, file), 0);
    setText("a 1; b 2.5;");
    char name[] = "saved.txt";
    EXPECT_EQ(binbuf_write(b, name, folder, 0), 0);
    // Other contents go in between, so the kinds below can come only from the file.
    setText("other");
    EXPECT_EQ(binbuf_read(b, "saved.txt", folder, 0), 0);
    EXPECT_EQ(kinds(), "sl;sf;");
    // The last argument asks for the binary form. Writing and reading it each fail and each post
    // one error; the count is taken before the absent file is tried.
    EXPECT_NE(binbuf_write(b, name, folder, 1), 0);
    EXPECT_NE(binbuf_read(b, "saved.txt", folder, 1), 0);
    EXPECT_EQ(textsAt(MAXHOST_ERROR).size(), 2u);
    EXPECT_NE(binbuf_read(b, "absent.txt", folder, 0), 0);
}

} // namespace
