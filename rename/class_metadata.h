// The four documentation attributes of the lumo.rename class: version, digest, description and
// see-also list, carried as labels of hidden symbol attributes.
#ifndef LUMO_RENAME_CLASS_METADATA_H
#define LUMO_RENAME_CLASS_METADATA_H

#include "ext.h"
#include "ext_obex.h"

#include <string>

// The version label, such as "4.7.6 (Build Oct 11 2014) (64 bits float)".
std::string lumo_rename_version_text();

void lumo_rename_add_class_metadata(t_class *c);

#endif
