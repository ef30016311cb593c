// Dictionary entries handed to a function (dictionary_funall) and read through the entry
// (key, value, values), and the transaction lock a caller holds across several calls.
#include "dictionaries/dictionary_record.h"
#include "ext_obex.h"

#include <condition_variable>
#include <map>
#include <mutex>
#include <thread>
#include <vector>

namespace {

// One holder at a time, any number of times over from its own thread.
struct TransactionLock {
    std::thread::id holder;
    long depth = 0;
};

std::mutex &transactionsLock() {
    static std::mutex m;
    return m;
}

std::condition_variable &transactionFreed() {
    static std::condition_variable c;
    return c;
}

// Kept beside the dictionaries, not in their records: dictionary_clone_to_existing trades
// records, and a lock must stay with the dictionary that was locked.
std::map<const t_dictionary *, TransactionLock> &transactions() {
    static std::map<const t_dictionary *, TransactionLock> all;
    return all;
}

} // namespace

namespace maxhost {

void forgetTransactionLock(const t_dictionary *d) {
    std::lock_guard<std::mutex> hold(transactionsLock());
    if (transactions().erase(d))
        transactionFreed().notify_all();
}

} // namespace maxhost

extern "C" {

// fun(entry, arg) for each entry in order, on a copy of the entries taken first: fun may
// change the dictionary. The entry is a view that lives for the call.
void dictionary_funall(t_dictionary *d, method fun, void *arg) {
    if (!maxhost::isDictionary(d) || !d->record || !fun)
        return;
    std::vector<maxhost::Entry> entries;
    for (const maxhost::Entry &e : d->record->entries)
        if (e.key)
            entries.push_back(e);
    for (const maxhost::Entry &e : entries) {
        t_dictionary_entry view{};
        view.e_key = e.key;
        view.e_value = e.value;
        view.e_flags = 0;
        reinterpret_cast<void (*)(t_dictionary_entry *, void *)>(fun)(&view, arg);
    }
}

t_symbol *dictionary_entry_getkey(t_dictionary_entry *x) {
    return x ? x->e_key : nullptr;
}

// An atom array, a dictionary or an object comes as an object atom.
void dictionary_entry_getvalue(t_dictionary_entry *x, t_atom *value) {
    if (x && value)
        *value = x->e_value;
}

// An atom array's atoms, any other entry its one atom, copied into *argv as atom_alloc_array
// does (the caller's block when it is large enough, else a new one it frees).
void dictionary_entry_getvalues(t_dictionary_entry *x, long *argc, t_atom **argv) {
    if (!x || !argc || !argv)
        return;
    long n = 1;
    t_atom *from = &x->e_value;
    if (atom_gettype(&x->e_value) == A_OBJ &&
        object_classname(atom_getobj(&x->e_value)) == gensym("atomarray"))
        atomarray_getatoms(reinterpret_cast<t_atomarray *>(atom_getobj(&x->e_value)), &n, &from);
    char alloc = 0;
    if (atom_alloc_array(n, argc, argv, &alloc) != MAX_ERR_NONE) {
        *argc = 0;
        return;
    }
    for (long i = 0; i < n; ++i)
        (*argv)[i] = from[i];
    *argc = n;
}

// Waits while another thread holds it; MAX_ERR_NONE once held.
long dictionary_transaction_lock(t_dictionary *d) {
    if (!maxhost::isDictionary(d))
        return MAX_ERR_INVALID_PTR;
    std::unique_lock<std::mutex> hold(transactionsLock());
    const std::thread::id me = std::this_thread::get_id();
    transactionFreed().wait(hold, [d, me] {
        auto found = transactions().find(d);
        return found == transactions().end() || found->second.holder == me;
    });
    TransactionLock &lock = transactions()[d];
    lock.holder = me;
    ++lock.depth;
    return MAX_ERR_NONE;
}

// Only the holder unlocks; anyone else is told, and the lock stays held.
long dictionary_transaction_unlock(t_dictionary *d) {
    if (!maxhost::isDictionary(d))
        return MAX_ERR_INVALID_PTR;
    std::lock_guard<std::mutex> hold(transactionsLock());
    auto found = transactions().find(d);
    if (found == transactions().end() || found->second.holder != std::this_thread::get_id()) {
        error("dictionary_transaction_unlock: this thread does not hold the dictionary's lock");
        return MAX_ERR_GENERIC;
    }
    if (--found->second.depth == 0) {
        transactions().erase(found);
        transactionFreed().notify_all();
    }
    return MAX_ERR_NONE;
}

} // extern "C"
