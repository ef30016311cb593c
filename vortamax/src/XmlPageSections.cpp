// The sections of the reference page. Texts are written as they are: documentation texts carry
// the reference format's inline markup ("<br/>", "<m>...</m>") and it must reach the page.
#include "vortamax/XmlDocumentation.h"

#include "vortamax/DocumentationSettings.h"

namespace vortamax {

namespace {

// Every occurrence of the class name wrapped as "<o>name</o>", each exactly once.
std::string WrapClassName(std::string text, const std::string &classname) {
    // An empty name matches at every position, and each pass would add seven characters while
    // moving on by seven, so the loop would never end.
    if (classname.empty())
        return text;
    const std::string open = "<o>";
    const std::string close = "</o>";
    std::string::size_type at = text.find(classname);
    while (at != std::string::npos) {
        // The closing tag goes in first: it lies behind the name, so the position of the name's
        // start still holds for the opening tag.
        text.insert(at + classname.size(), close);
        text.insert(at, open);
        // The search resumes behind the closing tag, or it would find the name just wrapped and
        // wrap it again. With "gain~ and gain~" and the class gain~, the first match at 0 resumes
        // at 0 + 3 + 5 + 4 = 12, and the second is found at 17.
        at = text.find(classname, at + open.size() + classname.size() + close.size());
    }
    return text;
}

// The inlet and outlet sections differ only in their words.
void PrintPorts(std::ostream &out, const char *comment, const char *element,
                const std::vector<std::string> &texts) {
    out << "\t<!--" << comment << "-->\n";
    out << "\t<" << element << "list>\n";
    // Ids count from 0 in the order of the texts, and each text serves as both name and
    // description. With no texts the list element is still written, but empty.
    for (std::size_t i = 0; i < texts.size(); ++i) {
        out << "\t\t<" << element << " id=\"" << i << "\" name=\"" << texts[i] << "\">\n";
        out << "\t\t\t<digest>\n";
        out << "\t\t\t</digest>\n";
        out << "\t\t\t<description>\n";
        out << "\t\t\t\t" << texts[i] << "\n";
        out << "\t\t\t</description>\n";
        out << "\t\t</" << element << ">\n";
    }
    out << "\t</" << element << "list>\n";
    out << "\n";
}

} // namespace

// Must be the first section written, since XML allows nothing, not even a blank, before its
// declaration.
void MaxXmlDocumentation::printXmlHeader(std::ostream &out) const {
    out << "<?xml version=\"1.0\" encoding=\"utf-8\" standalone=\"yes\"?>\n";
    out << "\n";
    out << "<?xml-stylesheet href=\"" << stylesheet << "\" type=\"text/xsl\"?>\n";
    out << "\n";
}

void MaxXmlDocumentation::printDigestAndDescription(std::ostream &out) const {
    const t_symbol *classname = object_classname(object);
    out << "\t<digest>\n";
    out << "\t\t" << MaxAttribute(object, "classdigest").GetLabel("") << "\n";
    out << "\t</digest>\n";
    out << "\t<description>\n";
    // A null class name becomes an empty one, for which WrapClassName returns the text unchanged.
    // Only the description is wrapped, not the digest.
    out << "\t\t"
        << WrapClassName(MaxAttribute(object, "classdescription").GetLabel(""),
                         classname ? classname->s_name : "")
        << "\n";
    out << "\t</description>\n";
    out << "\n";
}

void MaxXmlDocumentation::printMetadata(std::ostream &out) const {
    out << "\t<!--METADATA-->\n";
    out << "\t<metadatalist>\n";
    out << "\t\t<metadata name=\"author\">\n";
    out << "\t\t" << DocumentationAuthor() << "\n";
    out << "\t\t</metadata>\n";
    out << "\t\t<metadata name=\"copyright\">\n";
    out << "\t\t" << copyright << "\n";
    out << "\t\t</metadata>\n";
    out << "\t\t<metadata name=\"version\">\n";
    // Without a readable label this prints "unknown version". An error other than MAX_ERR_GENERIC
    // also raises the fault count, which makes GenerateXmlDocumentation discard the finished page.
    out << "\t\t" << GetObjectVersion() << "\n";
    out << "\t\t</metadata>\n";
    out << "\t</metadatalist>\n";
    out << "\n";
}

void MaxXmlDocumentation::printInlets(std::ostream &out) const {
    std::vector<std::string> texts;
    GetObjectListOfInletsDescription(texts);
    PrintPorts(out, "INLETS", "inlet", texts);
}

void MaxXmlDocumentation::printOutlets(std::ostream &out) const {
    std::vector<std::string> texts;
    GetObjectListOfOutletsDescription(texts);
    PrintPorts(out, "OUTLETS", "outlet", texts);
}

void MaxXmlDocumentation::printArguments(std::ostream &out) const {
    std::vector<std::string> names, descriptions, types;
    GetObjectListOfArguments(names, descriptions, types);
    out << "\t<!--ARGUMENTS-->\n";
    out << "\t<objarglist>\n";
    // The three vectors grow together, one element each per whole triple of atoms, so one index
    // fits them all. Seven atoms give two arguments, and the seventh is ignored.
    for (std::size_t i = 0; i < names.size(); ++i) {
        // The element start ends with a space, and the description has three tabs, not four.
        out << "\t\t<objarg name=\"" << names[i] << "\" type=\"" << types[i]
            << "\" optional=\"1\"> \n";
        out << "\t\t\t<digest>\n";
        out << "\t\t\t</digest>\n";
        out << "\t\t\t<description>\n";
        out << "\t\t\t" << descriptions[i] << "\n";
        out << "\t\t\t</description>\n";
        out << "\t\t</objarg>\n";
    }
    out << "\t</objarglist>\n";
    out << "\n";
}

void MaxXmlDocumentation::printAttributes(std::ostream &out) const {
    std::vector<std::string> names;
    // The list is filled in the chosen sorting first and then filtered in place, so the two calls
    // cannot change places.
    MaxAttribute::GetListOfAttributesName(object, names, sorting);
    MaxAttribute::RemoveInvisibleAndOpaqueAttributes(object, names);
    out << "\t<!--ATTRIBUTES-->\n";
    out << "\t<attributelist>\n";
    for (const std::string &name : names) {
        MaxAttribute(object, name.c_str()).Print(out);
        out << "\n";
    }
    out << "\t</attributelist>\n";
    out << "\n";
}

void MaxXmlDocumentation::printMethods(std::ostream &out) const {
    std::vector<MethodDescription> methods;
    // When the keys cannot be read, the list comes back empty and a fault is counted: the empty
    // section below is still written, but the page is later discarded.
    getObjectMethodsDescription(methods);
    out << "\t<!--MESSAGES-->\n";
    out << "\t<methodlist>\n";
    for (const MethodDescription &m : methods) {
        out << "\t\t<method name=\"" << m.name << "\">\n";
        out << "\t\t\t<arglist>\n";
        // Descriptions and types are pushed in pairs, so the index is valid for both. Unlike the
        // ids of inlets and outlets, the id here stays 0 for every argument, and their order alone
        // tells them apart.
        for (std::size_t i = 0; i < m.argumentsDescription.size(); ++i)
            out << "\t\t\t\t<arg name=\"" << m.argumentsDescription[i] << "\" type=\""
                << m.argumentsType[i] << "\" optional=\"0\" id=\"0\" />\n";
        out << "\t\t\t</arglist>\n";
        out << "\t\t\t<digest>\n";
        out << "\t\t\t</digest>\n";
        out << "\t\t\t<description>\n";
        out << "\t\t\t\t" << m.description << "\n";
        out << "\t\t\t</description>\n";
        out << "\t\t</method>\n";
    }
    out << "\t</methodlist>\n";
    out << "\n";
}

void MaxXmlDocumentation::printSeeAlso(std::ostream &out) const {
    std::vector<std::string> names;
    // The names come from splitting one comma-separated text after all spaces are taken out. "a,
    // b,,c" gives a, b, an empty name and c, so four elements are written; an empty text still
    // gives one element with an empty name.
    GetObjectSeeAlsoList(names);
    out << "\t<!--SEEALSO-->\n";
    out << "\t<seealsolist>\n";
    for (const std::string &name : names)
        out << "\t\t<seealso name=\"" << name << "\" />\n";
    out << "\t</seealsolist>\n";
    out << "\n";
}

// Reads nothing from the object: the list is written empty on every page.
void MaxXmlDocumentation::printMenuItemList(std::ostream &out) const {
    out << "\t<!--MENU ITEMS-->\n";
    out << "\t<menuitemlist>\n";
    out << "\t</menuitemlist>\n";
    out << "\n";
}

// Also fixed and empty. It is the last section, after which GenerateXmlDocumentation closes the
// c74object element that it opened itself.
void MaxXmlDocumentation::printExample(std::ostream &out) const {
    out << "\t<!--EXAMPLE-->\n";
    out << "\t<examplelist>\n";
    out << "\t</examplelist>\n";
    out << "\n";
}

} // namespace vortamax
