// The XML reference page: exact pages for three kinds of class, accepted by a real XML parser;
// where the page goes; what is reported when it cannot be written.
#include "documented_classes.h"

#include <map>
#include <optional>

namespace {

// Generates reference pages for instances of the test classes and compares them with expected
// files or fragments. The target folder comes from the process environment, so the fixture saves
// these five variables, clears them and points HOME at the scratch folder, then restores them
// afterwards; a test may therefore change them freely. Pages are requested by message through
// GenerateXml or by calling the library directly. Well-formedness is judged by the external
// xmllint tool, which has to be on the search path.
const char *const kHomeVariables[] = {"home", "HOME", "HOMESHARE", "HOMEDRIVE", "HOMEPATH"};

// Isolates the home variables for each test and owns the objects made through New.
class XmlDocumentation : public StateTest {
protected:
    std::map<std::string, std::optional<std::string>> savedEnvironment;
    std::vector<t_object *> objects;

    void SetUp() override {
        StateTest::SetUp();
        for (const char *name : kHomeVariables) {
            const char *value = std::getenv(name);
            // An unset variable is kept apart from one set to empty text, because TearDown has to
            // unset the first and set the second.
            savedEnvironment[name] = value ? std::optional<std::string>(value) : std::nullopt;
            unsetenv(name);
        }
        // This has to follow the base SetUp, which creates the folder.
        setenv("HOME", folder.c_str(), 1);
    }
    void TearDown() override {
        for (t_object *o : objects)
            object_free(o);
        for (const auto &v : savedEnvironment) {
            if (v.second)
                setenv(v.first.c_str(), v.second->c_str(), 1);
            else
                unsetenv(v.first.c_str());
        }
        StateTest::TearDown();
    }
    // The fixture frees the object in TearDown, so a test must not free it itself.
    t_object *New(t_class *c) {
        objects.push_back(static_cast<t_object *>(object_alloc(c)));
        return objects.back();
    }
    void GenerateXml(t_object *x) { maxhost_send(x, 0, gensym("generatexml"), 0, nullptr); }
    // True only when xmllint exits with 0, so a missing tool counts as a failure as well. The
    // quotes keep a path with spaces in one piece.
    static bool XmlParses(const std::string &path) {
        return std::system(("xmllint --noout '" + path + "'").c_str()) == 0;
    }
};

// Takes the message route, and success posts exactly one line, naming the full path.
TEST_F(XmlDocumentation, RenameLikePageIsExact) {
    GenerateXml(New(TestRenameClass()));
    const std::string path = folder + "/test.rename.maxref.xml";
    EXPECT_EQ(ReadFile(path), ReadFile(VMSTATE_EXPECTED_DIR "/test.rename.maxref.xml"));
    EXPECT_TRUE(XmlParses(path));
    EXPECT_EQ(allTexts(), std::vector<std::string>{"documentation generated in " + path});
}

// Inlets, outlets, a whole argument triple (the fourth atom ignored), a method entry of five
// atoms (one argument), entries that are no atom array (skipped), see-also "a, ,b".
TEST_F(XmlDocumentation, DocumentedPageIsExact) {
    t_object *x = New(TestDocumentedClass());
    // Called directly so that the test can pass its own style sheet path and attribute order.
    vortamax::GenerateXmlDocumentation(x, "../style.xsl", vortamax::MaxAttribute::Alphabetical,
                                       "(c) tests");
    const std::string path = folder + "/test.documented.maxref.xml";
    EXPECT_EQ(ReadFile(path), ReadFile(VMSTATE_EXPECTED_DIR "/test.documented.maxref.xml"));
    EXPECT_TRUE(XmlParses(path));
    EXPECT_EQ(allTexts(), std::vector<std::string>{"documentation generated in " + path});
}

// Each of four sections reports its missing description, yet the page is still written and
// announced last. The empty parts keep their elements, such as one see-also entry with an empty
// name, so the page still parses.
TEST_F(XmlDocumentation, ClassWithoutDocumentationStillGetsAPage) {
    vortamax::generatexml(New(TestBareClass()));
    const std::string path = folder + "/test.bare.maxref.xml";
    EXPECT_EQ(
        allTexts(),
        (std::vector<std::string>{
            "MaxXmlDocumentation::GetObjectListOfInletsDescription no classdescription class attribute",
            "MaxXmlDocumentation::GetObjectListOfOutletsDescription no classdescription class attribute",
            "MaxXmlDocumentation::GetObjectListOfArguments no classdescription class attribute",
            "MaxXmlDocumentation::getObjectMethodsDescription no classdescription class attribute",
            "documentation generated in " + path}));
    const std::string page = ReadFile(path);
    EXPECT_NE(page.find("\t<description>\n\t\t\n\t</description>\n"), std::string::npos);
    EXPECT_NE(page.find("\t\t<metadata name=\"version\">\n\t\tunknown version\n"),
              std::string::npos);
    EXPECT_NE(page.find("\t<seealsolist>\n\t\t<seealso name=\"\" />\n\t</seealsolist>\n"),
              std::string::npos);
    EXPECT_TRUE(XmlParses(path));
}

TEST_F(XmlDocumentation, SecondPageReplacesTheFirst) {
    const std::string path = folder + "/test.rename.maxref.xml";
    // Leftovers of this longer text, or a second page appended to the first, would break the
    // comparison.
    WriteFile(path, std::string(20000, 'x'));
    t_object *x = New(TestRenameClass());
    GenerateXml(x);
    GenerateXml(x);
    EXPECT_EQ(ReadFile(path), ReadFile(VMSTATE_EXPECTED_DIR "/test.rename.maxref.xml"));
}

// The order is home, HOME, HOMESHARE, then HOMEDRIVE. HOMEPATH is appended only to the last two:
// "//server/share" and "/users/me" give "//server/share/users/me", while HOMEPATH alone gives
// nothing.
TEST_F(XmlDocumentation, HomeFolderLookupOrder) {
    struct Case {
        std::map<std::string, std::string> environment;
        std::string home;
    };
    const std::vector<Case> cases = {
        {{{"home", "/h1"}, {"HOME", "/h2"}, {"HOMESHARE", "/h3"}}, "/h1"},
        {{{"HOME", "/h2"}, {"HOMESHARE", "/h3"}}, "/h2"},
        {{{"HOMESHARE", "//server/share"}, {"HOMEDRIVE", "C:"}, {"HOMEPATH", "/users/me"}},
         "//server/share/users/me"},
        {{{"HOMEDRIVE", "C:"}, {"HOMEPATH", "/users/me"}}, "C:/users/me"},
        {{{"HOMEDRIVE", "C:"}}, "C:"},
        {{{"HOMEPATH", "/users/me"}}, ""},
        {{{"home", ""}, {"HOME", "/h2"}}, "/h2"}, // set but empty names no folder
        {{}, ""},
    };
    for (const Case &c : cases) {
        // Clears the HOME set by the fixture and what the previous case left behind.
        for (const char *name : kHomeVariables)
            unsetenv(name);
        for (const auto &v : c.environment)
            setenv(v.first.c_str(), v.second.c_str(), 1);
        EXPECT_EQ(vortamax::HomeFolderFromEnvironment(), c.home);
    }
}

// Both variables name existing folders here, so the page's location shows which one was used.
TEST_F(XmlDocumentation, LowerCaseHomeWins) {
    const std::string preferred = folder + "/preferred";
    ASSERT_EQ(mkdir(preferred.c_str(), 0700), 0);
    setenv("home", preferred.c_str(), 1);
    GenerateXml(New(TestRenameClass()));
    EXPECT_TRUE(FileExists(preferred + "/test.rename.maxref.xml"));
    EXPECT_FALSE(FileExists(folder + "/test.rename.maxref.xml"));
}

TEST_F(XmlDocumentation, PageThatCannotBeWritten) {
    t_object *x = New(TestRenameClass());
    // The generator does not create a missing home folder; the write fails and the error names the
    // full path.
    setenv("HOME", (folder + "/missing").c_str(), 1);
    GenerateXml(x);
    // Without a home folder the page name is used with no folder in front, as the second error
    // shows.
    unsetenv("HOME");
    GenerateXml(x);
    EXPECT_EQ(
        textsAt(MAXHOST_ERROR),
        (std::vector<std::string>{"could not create " + folder + "/missing/test.rename.maxref.xml",
                                  "could not create test.rename.maxref.xml"}));
    // Two lines in total means that no success message follows either error.
    EXPECT_EQ(lines.size(), 2u);
    EXPECT_FALSE(FileExists(folder + "/missing"));
}

} // namespace
