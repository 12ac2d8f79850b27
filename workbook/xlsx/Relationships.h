#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quillmere::workbook {

class ZipArchive;

struct Relationship {
    std::string Id;
    std::string Type;    // the full type URI, transitional or Strict
    std::string Target;  // part name in the archive, resolved; empty for external targets
};

// The relationships of one part (OPC, ECMA-376 Part 2, 9.3).
struct Relationships {
    std::vector<Relationship> Items;

    // The relationship with that id, or nullptr.
    const Relationship* Find(std::string_view id) const;
    // The first relationship whose type URI ends in "/" + typeName (so the
    // transitional and the Strict URI match alike), or nullptr.
    const Relationship* FindType(std::string_view typeName) const;
};

// The name of the relationships part of a part: xl/workbook.xml has
// xl/_rels/workbook.xml.rels; the package itself ("") has _rels/.rels.
std::string RelationshipsPartName(std::string_view sourcePart);

// Resolves a relationship target against the part it belongs to: a target
// starting with "/" is taken from the package root, any other relative to
// the source part's folder; "." and ".." segments and %XX escapes resolved.
std::string ResolveTarget(std::string_view sourcePart, std::string_view target);

// True when the type URI names that relationship type (see FindType).
bool IsRelationshipType(std::string_view typeUri, std::string_view typeName);

// Reads the relationships of sourcePart. A missing relationships part gives
// an empty set and true; false with error for a damaged or malformed one.
bool ReadRelationships(const ZipArchive& archive, std::string_view sourcePart, Relationships& result,
                       std::string& error);

}  // namespace quillmere::workbook
