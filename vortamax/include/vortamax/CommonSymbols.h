/*
 * The support library's table of common symbols: the package's vocabulary (attribute, message,
 * type and parameter names), interned once so that selectors and attribute values can be
 * compared with a known word by pointer identity.
 *
 * Each field holds gensym() of its text; the fields and their texts are the rows of
 * CommonSymbols.def, which also says how a field is named.
 *
 * Read the table only through vortamax::_vortamax_common_symbols, after
 * vortamax::InitCommonSymbols() has run (the entry function does that before creating its class).
 */
#ifndef VORTAMAX_COMMONSYMBOLS_H
#define VORTAMAX_COMMONSYMBOLS_H

#include "ext.h"
#include "commonsyms.h"

/* 398 fields, one per row of CommonSymbols.def, in its order (field position = index in the
 * record). */
typedef struct _vortamax_common_symbols_table {
#define VORTAMAX_COMMON_SYMBOL(field, text) t_symbol *field;
#include "vortamax/CommonSymbols.def"
} t_vortamax_common_symbols_table;

namespace vortamax {

/* The library-wide table: null until InitCommonSymbols() has run, then constant. */
extern t_vortamax_common_symbols_table *_vortamax_common_symbols;

/* Fills the host's table (common_symbols_init) and the library's own, then publishes the latter
 * through _vortamax_common_symbols. Safe to call again: it interns the same texts, so the table
 * and the pointer stay as they were. */
void InitCommonSymbols();

/* Interns every text into the library's table and answers its address (it does not publish it). */
t_vortamax_common_symbols_table *vortamax_common_symbols_gettable();

} // namespace vortamax

#endif
