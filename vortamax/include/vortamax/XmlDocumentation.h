// "generatexml": the XML reference page of an object's class ("<class>.maxref.xml" in the
// user's home folder, root element "c74object"), assembled from what the class says about
// itself: the labels of "classdigest", "classdescription", "classseealso" and
// "externalversion", the inlet, outlet, argument and method documentation hung on the
// "classdescription" class attribute, and the block of every storable attribute.
#ifndef VORTAMAX_XML_DOCUMENTATION_H
#define VORTAMAX_XML_DOCUMENTATION_H

#include "ext.h"
#include "ext_obex.h"
#include "vortamax/MaxAttribute.h"

#include <ostream>
#include <string>
#include <vector>

namespace vortamax {

// The page generator for one object, used for one page and dropped.
class MaxXmlDocumentation {
public:
    // One documented message; the two argument lists have equal length.
    struct MethodDescription {
        std::string name;
        std::string description;
        std::vector<std::string> argumentsDescription;
        std::vector<std::string> argumentsType;
    };

    // Alphabetical attributes, the stylesheet "./_c74_ref.xsl" and the build's copyright notice.
    explicit MaxXmlDocumentation(t_object *object);

    // Writes the page file and reports where ("documentation generated in %s"), or reports
    // "could not create %s" and leaves any existing page as it was.
    void GenerateXmlDocumentation() const;

    // The first atom of the "externalversion" label, or "unknown version".
    std::string GetObjectVersion() const;

    // The sections of the page, in page order.
    void printXmlHeader(std::ostream &out) const;
    void printDigestAndDescription(std::ostream &out) const;
    void printMetadata(std::ostream &out) const;
    void printInlets(std::ostream &out) const;
    void printOutlets(std::ostream &out) const;
    void printArguments(std::ostream &out) const;
    void printAttributes(std::ostream &out) const;
    void printMethods(std::ostream &out) const;
    void printSeeAlso(std::ostream &out) const;
    void printMenuItemList(std::ostream &out) const;
    void printExample(std::ostream &out) const;

    // The documentation sources; every list is cleared first.
    void GetObjectListOfInletsDescription(std::vector<std::string> &texts) const;
    void GetObjectListOfOutletsDescription(std::vector<std::string> &texts) const;
    void GetObjectListOfArguments(std::vector<std::string> &names,
                                  std::vector<std::string> &descriptions,
                                  std::vector<std::string> &types) const;
    void GetObjectSeeAlsoList(std::vector<std::string> &names) const;
    void getObjectMethodsDescription(std::vector<MethodDescription> &methods) const;

    t_object *object;
    MaxAttribute::AttrSortingType sorting;
    std::string stylesheet;
    std::string copyright;
};

// Refills the common symbols and writes the page of x's class with these settings.
void GenerateXmlDocumentation(t_object *x, const char *stylesheet,
                              const MaxAttribute::AttrSortingType &sorting, const char *copyright);

// Handler of "generatexml".
void generatexml(t_object *x);

// The home folder from the environment: "home", else "HOME", else "HOMESHARE" or "HOMEDRIVE"
// followed by "HOMEPATH" when that is set. Empty when none is set.
std::string HomeFolderFromEnvironment();

} // namespace vortamax

#endif
