/*
 * Turns the relationships of one archive part into a list whose targets are ready to use as part
 * names. Reading derives the name of the ".rels" part from the source part, streams it through a
 * handler, and resolves each target against the source part's folder as it is stored. Lookups by
 * id or type then scan that list in file order and hand out pointers into it, which hold only
 * while the list is unchanged.
 */
#include "Relationships.h"

#include "ParsePart.h"
#include "XlsxLimits.h"
#include "XmlHandler.h"
#include "ZipArchive.h"

namespace quillmere::workbook {

namespace {

int Hex(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Decodes in one pass, so "%2541" gives "%41" and no further. A "%" without two hex digits after
// it stays as written; "%20" gives 2 * 16 + 0 = 32, a blank.
std::string PercentDecoded(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '%' && i + 2 < text.size() && Hex(text[i + 1]) >= 0 && Hex(text[i + 2]) >= 0) {
            out.push_back(static_cast<char>(Hex(text[i + 1]) * 16 + Hex(text[i + 2])));
            i += 2;
        } else {
            out.push_back(text[i]);
        }
    }
    return out;
}

class RelationshipsHandler : public XmlHandler {
public:
    explicit RelationshipsHandler(std::string_view sourcePart, Relationships& result)
        : sourcePart_(sourcePart), result_(result) {}

    void StartElement(std::string_view name, const XmlAttributes& attributes) override {
        if (name != "Relationship") return;
        // Checked before the element is stored, so the list never grows past the bound.
        if (result_.Items.size() >= kMaxRelationships) {
            Fail("too many relationships");
            return;
        }
        Relationship r;
        r.Id = attributes.Get("Id");
        r.Type = attributes.Get("Type");
        if (attributes.Get("TargetMode") != "External")
            r.Target = ResolveTarget(sourcePart_, attributes.Get("Target"));
        result_.Items.push_back(std::move(r));
    }
    void EndElement(std::string_view) override {}

private:
    std::string_view sourcePart_;
    Relationships& result_;
};

}  // namespace

const Relationship* Relationships::Find(std::string_view id) const {
    // Of several relationships with one id the first counts.
    for (const Relationship& r : Items)
        if (r.Id == id) return &r;
    return nullptr;
}

bool IsRelationshipType(std::string_view typeUri, std::string_view typeName) {
    // The strict size comparison leaves room for the slash, so the index on the next line cannot
    // wrap below zero.
    return typeUri.size() > typeName.size() && typeUri.substr(typeUri.size() - typeName.size()) == typeName &&
           typeUri[typeUri.size() - typeName.size() - 1] == '/';
}

const Relationship* Relationships::FindType(std::string_view typeName) const {
    for (const Relationship& r : Items)
        if (IsRelationshipType(r.Type, typeName)) return &r;
    return nullptr;
}

std::string RelationshipsPartName(std::string_view sourcePart) {
    const std::size_t slash = sourcePart.rfind('/');
    const std::string_view folder =
        slash == std::string_view::npos ? std::string_view() : sourcePart.substr(0, slash + 1);
    const std::string_view file = slash == std::string_view::npos ? sourcePart : sourcePart.substr(slash + 1);
    return std::string(folder) + "_rels/" + std::string(file) + ".rels";
}

std::string ResolveTarget(std::string_view sourcePart, std::string_view target) {
    const std::string decoded = PercentDecoded(target);
    std::string path;
    if (decoded.empty() || decoded.front() != '/') {
        const std::size_t slash = sourcePart.rfind('/');
        if (slash != std::string_view::npos) path = std::string(sourcePart.substr(0, slash + 1));
    }
    // Already decoded here, so an escaped slash or dot counts in the split below like a written
    // one.
    path += decoded;

    // These views point into path, which must stay unchanged until resolved is built.
    std::vector<std::string_view> segments;
    std::string_view rest = path;
    while (!rest.empty()) {
        const std::size_t slash = rest.find('/');
        const std::string_view segment = rest.substr(0, slash);
        rest = slash == std::string_view::npos ? std::string_view() : rest.substr(slash + 1);
        if (segment.empty() || segment == ".") continue;
        if (segment == "..") {
            // A ".." at the root is dropped: from xl/workbook.xml, "../../a.xml" gives "a.xml".
            if (!segments.empty()) segments.pop_back();
            continue;
        }
        segments.push_back(segment);
    }
    std::string resolved;
    for (std::string_view s : segments) {
        if (!resolved.empty()) resolved.push_back('/');
        resolved.append(s);
    }
    return resolved;
}

bool ReadRelationships(const ZipArchive& archive, std::string_view sourcePart, Relationships& result,
                       std::string& error) {
    // Cleared first, so nothing of an earlier read remains; after a failure the list may hold the
    // relationships read before it.
    result.Items.clear();
    const std::string name = RelationshipsPartName(sourcePart);
    if (!archive.Has(name)) return true;
    RelationshipsHandler handler(sourcePart, result);
    return ParsePart(archive, name, handler, error);
}

}  // namespace quillmere::workbook
