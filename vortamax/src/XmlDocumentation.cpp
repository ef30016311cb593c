// The reference page generator: settings, version text and writing the page file.
#include "vortamax/XmlDocumentation.h"

#include "vortamax/AtomicFileWriter.h"
#include "vortamax/CommonSymbols.h"
#include "vortamax/DocumentationSettings.h"
#include "vortamax/HostOwned.h"
#include "vortamax/StateReadFaults.h"

namespace vortamax {

MaxXmlDocumentation::MaxXmlDocumentation(t_object *x)
    : object(x), sorting(MaxAttribute::Alphabetical), stylesheet("./_c74_ref.xsl"),
      copyright(DocumentationCopyright()) {}

std::string MaxXmlDocumentation::GetObjectVersion() const {
    std::string version = "unknown version";
    t_object *attribute =
        static_cast<t_object *>(object_attr_get(object, gensym("externalversion")));
    if (!attribute)
        return version;
    long ac = 0;
    t_atom *av = nullptr;
    const t_max_err err =
        object_attr_getvalueof(attribute, _vortamax_common_symbols->s_label, &ac, &av);
    const HostMemory<t_atom> held(av);
    if (err == MAX_ERR_NONE && ac >= 1 && av && av[0].a_type == A_SYM && atom_getsym(&av[0]))
        version = atom_getsym(&av[0])->s_name;
    // A label that is there but cannot be read (for want of memory, say) would put "unknown
    // version" on the page of a class that has one.
    if (err != MAX_ERR_NONE && err != MAX_ERR_GENERIC)
        NoteStateReadFault();
    return version;
}

void MaxXmlDocumentation::GenerateXmlDocumentation() const {
    const t_symbol *classname = object_classname(object);
    const std::string pageName = std::string(classname ? classname->s_name : "") + ".maxref.xml";
    const std::string home = HomeFolderFromEnvironment();
    if (home.empty()) {
        // No folder to write into: the page's own name tells the user what was not made.
        object_error(object, "could not create %s", pageName.c_str());
        return;
    }
    const std::string path = home + "/" + pageName;
    const unsigned long faultsBefore = StateReadFaultCount();
    AtomicFileWriter file(path);
    if (!file.IsOpen()) {
        object_error(object, "could not create %s", path.c_str());
        return;
    }
    std::ostream &out = file.Stream();
    printXmlHeader(out);
    out << "<c74object name=\"" << (classname ? classname->s_name : "") << "\">\n";
    printDigestAndDescription(out);
    printMetadata(out);
    printInlets(out);
    printOutlets(out);
    printArguments(out);
    printAttributes(out);
    printMethods(out);
    printSeeAlso(out);
    printMenuItemList(out);
    printExample(out);
    out << "\n</c74object>\n\n";
    // A page missing what could not be read (reported where it failed) is not written: the
    // page in place, if any, stays. A page that did not reach the disk whole is not reported
    // as generated either.
    if (StateReadFaultCount() != faultsBefore) {
        file.Discard();
        object_error(object, "could not create %s", path.c_str());
        return;
    }
    if (!file.Commit()) {
        object_error(object, "could not create %s", path.c_str());
        return;
    }
    object_post(object, "documentation generated in %s", path.c_str());
}

void GenerateXmlDocumentation(t_object *x, const char *stylesheet,
                              const MaxAttribute::AttrSortingType &sorting, const char *copyright) {
    InitCommonSymbols();
    MaxXmlDocumentation page(x);
    page.sorting = sorting;
    page.stylesheet = stylesheet ? stylesheet : "";
    page.copyright = copyright ? copyright : "";
    page.GenerateXmlDocumentation();
}

void generatexml(t_object *x) {
    GenerateXmlDocumentation(x, "./_c74_ref.xsl", MaxAttribute::Alphabetical,
                             DocumentationCopyright());
}

} // namespace vortamax
