/*
 * Publishes the version and documentation texts of the box as hidden attributes of its Max class.
 * lumo_rename_add_class_metadata collects the version line and three registry texts, then
 * registers one attribute for each at the offset of a lumo_rename_t field. The text itself travels
 * as the attribute's label, not as a value written to that field.
 */
#include "class_metadata.h"

#include "lumo_rename.h"
#include "lumo_version.h"

#include "registry/MaxMspExternalDocumentation.h"
#include "vortadsp/ApiInfos.h"
#include "vortadsp/String.h"

#include <cstddef>
#include <cstdio>

namespace {

constexpr int kVersionMajor = LUMO_VERSION_MAJOR;
constexpr int kVersionMinor = LUMO_VERSION_MINOR;
constexpr int kVersionRevision = LUMO_VERSION_PATCH;
// The release's build date, part of the version every patch and reference page shows.
constexpr const char *kBuildDate = "Oct 11 2014";

// Each attribute is complete (created, hidden, labelled, categorised) before the next one.
void addDocumentationAttribute(t_class *c, const char *name, long offset, const char *label) {
    // Null accessors select Max's default ones, and the opaque flags keep patches from reading or
    // setting the attribute.
    t_object *attr =
        attr_offset_new(name, gensym("symbol"), ATTR_GET_OPAQUE_USER | ATTR_SET_OPAQUE_USER,
                        (method) nullptr, (method) nullptr, offset);
    // The attribute must be on the class before the calls below can find it by name.
    class_addattr(c, attr);
    class_attr_addattr_parse(c, name, "invisible", gensym("long"), 0, "1");
    // The "s" format passes the whole text as one symbol, where parsing would split it at the
    // blanks.
    class_attr_addattr_format(c, name, "label", gensym("symbol"), 0, "s", gensym(label));
    class_attr_addattr_parse(c, name, "category", gensym("symbol"), 0, "documentation");
}

} // namespace

std::string lumo_rename_version_text() {
    char text[128];
    // snprintf cuts the text at 127 characters. The returned string is a copy, so it outlives the
    // local buffer.
    std::snprintf(text, sizeof text, "%d.%d.%d (Build %s) (%d bits float)", kVersionMajor,
                  kVersionMinor, kVersionRevision, kBuildDate,
                  vortadsp::ApiInfos::GetFloatingPointPrecision());
    return text;
}

void lumo_rename_add_class_metadata(t_class *c) {
    const std::string version = lumo_rename_version_text();
    const vortadsp::String boxName("lumo.rename");
    // Each registry text is interned at once: the registry keeps it only until its next call.
    t_symbol *digest = gensym(Lumo::MaxMspExternalDocumentation::GetClassDigest(boxName));
    t_symbol *description = gensym(Lumo::MaxMspExternalDocumentation::GetClassDescription(boxName));
    t_symbol *seealso = gensym(Lumo::MaxMspExternalDocumentation::GetClassSeeAlso(boxName));

    addDocumentationAttribute(c, "externalversion", (long)offsetof(lumo_rename_t, externalversion),
                              version.c_str());
    addDocumentationAttribute(c, "classdigest", (long)offsetof(lumo_rename_t, classdigest),
                              digest->s_name);
    addDocumentationAttribute(c, "classdescription",
                              (long)offsetof(lumo_rename_t, classdescription), description->s_name);
    addDocumentationAttribute(c, "classseealso", (long)offsetof(lumo_rename_t, classseealso),
                              seealso->s_name);
}
