/*
 * Copies a key tree into a RegTree depth first. Each key that opens adds an entry under its path
 * relative to the start, with every value that could be queried, and then its subkeys follow.
 */
#include "tests/support/registry_snapshot.h"

#include <vector>

#include "foundation/registry_key.h"

namespace
{

void SnapshotInto(HKEY root, const std::string& key, const std::string& relative, RegTree& tree, int depth)
{
    RegKey k;
    // Walking stops 32 levels down; a key that cannot be opened is left out together with
    // everything below it.
    if (depth > 32 || k.Open(root, key, KEY_READ) != ERROR_SUCCESS)
        return;
    // Indexing adds the entry even when the key has no values, so an empty key still shows.
    RegValues& values = tree[relative];
    std::string name;
    for (DWORD i = 0; k.EnumValueName(i, name); ++i)
    {
        DWORD type = 0;
        std::string bytes;
        if (k.QueryValue(name, type, bytes))
            values[name] = {type, bytes};
    }
    // Names are gathered before recursing, so this key's enumeration finishes before its children
    // are opened.
    std::vector<std::string> children;
    for (DWORD i = 0; k.EnumKey(i, name); ++i)
        children.push_back(name);
    for (const std::string& child : children)
        SnapshotInto(root, key + "\\" + child, relative.empty() ? child : relative + "\\" + child, tree, depth + 1);
}

} // namespace

RegTree SnapshotKey(HKEY root, const std::string& key)
{
    RegTree tree;
    SnapshotInto(root, key, "", tree, 0);
    return tree;
}
