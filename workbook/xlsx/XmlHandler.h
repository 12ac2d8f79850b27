#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quillmere::workbook {

// The local name of an XML name: the part after any namespace prefix.
inline std::string_view LocalName(std::string_view name) {
    for (std::size_t i = name.size(); i > 0; --i)
        if (name[i - 1] == ':') return name.substr(i);
    return name;
}

// Equality of two short names without a library call: names in parts are a
// few bytes long, and this runs several times per cell.
inline bool SameName(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (a[i] != b[i]) return false;
    return true;
}

// The attributes of one start tag: either as expat hands them over (name,
// value, ..., null) or as local-name and value views from XmlScanner.
class XmlAttributes {
public:
    explicit XmlAttributes(const char** pairs) : pairs_(pairs) {}
    XmlAttributes(const std::string_view* views, std::size_t count) : views_(views), count_(count) {}

    // The value of the attribute whose local name is localName; found false
    // when there is none. Inline for the scanner's views: with a literal
    // name the comparison folds to a few instructions, several times a cell.
    std::string_view Get(std::string_view localName, bool* found = nullptr) const {
        if (pairs_) return GetFromPairs(localName, found);
        for (std::size_t i = 0; i < count_; ++i) {
            if (SameName(views_[2 * i], localName)) {
                if (found) *found = true;
                return views_[2 * i + 1];
            }
        }
        if (found) *found = false;
        return {};
    }

private:
    std::string_view GetFromPairs(std::string_view localName, bool* found) const;

    const char** pairs_ = nullptr;
    const std::string_view* views_ = nullptr;  // local name, value, local name, value, ...
    std::size_t count_ = 0;                    // attributes in views_
};

// A streaming parser of one part, fed piece by piece.
class XmlParser {
public:
    virtual ~XmlParser() = default;
    // Parses the next piece of the part; size 0 marks its end. False once
    // the part is malformed or a handler failed; Error() then tells why and
    // where.
    virtual bool Feed(const char* data, std::size_t size) = 0;
    // Stops parsing with a message; the part name, line and column are added.
    // Handlers call it through XmlHandler::Fail.
    virtual void Fail(const std::string& message) = 0;
    // The same, at a byte of the markup a handler read itself (TakeMarkup).
    virtual void FailAtMarkup(const char* where, const std::string& message) = 0;
    virtual const std::string& Error() const = 0;
};

// What a part's reader does with the elements of the part. Element names
// arrive as local names, without prefix: SpreadsheetML is read by local name
// so that Strict OOXML (other namespace URIs) and unusual prefixes read alike.
class XmlHandler {
public:
    virtual ~XmlHandler() = default;
    virtual void StartElement(std::string_view localName, const XmlAttributes& attributes) = 0;
    virtual void EndElement(std::string_view localName) = 0;
    // Character data; may arrive in several pieces.
    virtual void Text(std::string_view) {}

    // Reads elements straight from the markup where they stand in the one
    // plain form the handler expects, instead of as events: the cells of a
    // sheet are most of a workbook, and most cells are written alike. While
    // MarkupDepth is above 0, a parser that can (XmlScanner) offers the
    // markup at each start tag met inside an element, unless an element
    // around it is skipped (ElementFilter) or the elements taken, nested
    // MarkupDepth deep, would pass the depth the parser allows. The handler
    // answers how many bytes it read: whole elements only, each with the
    // events it would have received for them, and its failures placed with
    // FailAt; 0 leaves the markup to the parser. The markup offered is
    // well-formed UTF-8 to its end.
    virtual std::size_t TakeMarkup(std::string_view /*markup*/) { return 0; }
    int MarkupDepth = 0;

    // Set by the parser that feeds this handler, for Fail.
    XmlParser* Parser = nullptr;

protected:
    // Stops the parsing with message, the first time only: the first
    // failure is the one reported. Placed at MarkupAt while the handler
    // reads markup itself (TakeMarkup), else where the parser stands.
    void Fail(const std::string& message) {
        if (failed_) return;
        failed_ = true;
        if (!Parser) return;
        if (MarkupAt)
            Parser->FailAtMarkup(MarkupAt, message);
        else
            Parser->Fail(message);
    }
    bool Failed() const { return failed_; }

    // The byte of the markup a handler reading it itself has reached, for
    // its failures; null while the parser hands over events.
    const char* MarkupAt = nullptr;

private:
    bool failed_ = false;
};

// Markup compatibility (ECMA-376 Part 3, 10.2) between a parser and its
// handler: mc:AlternateContent and mc:Fallback are transparent and mc:Choice
// is skipped with its content, as by a reader that understands none of the
// extensions a Choice requires.
class ElementFilter {
public:
    explicit ElementFilter(XmlHandler& handler) : handler_(handler) {}

    void Start(std::string_view localName, const XmlAttributes& attributes) {
        if (skipDepth_ > 0 || SameName(localName, "Choice")) {
            ++skipDepth_;
            return;
        }
        if (!IsTransparent(localName)) handler_.StartElement(localName, attributes);
    }
    void End(std::string_view localName) {
        if (skipDepth_ > 0) {
            --skipDepth_;
            return;
        }
        if (!IsTransparent(localName)) handler_.EndElement(localName);
    }
    void Text(std::string_view text) {
        if (skipDepth_ == 0) handler_.Text(text);
    }
    // Whether the handler sees the elements met now.
    bool Passing() const { return skipDepth_ == 0; }

private:
    static bool IsTransparent(std::string_view local) {
        return SameName(local, "AlternateContent") || SameName(local, "Fallback");
    }

    XmlHandler& handler_;
    int skipDepth_ = 0;
};

}  // namespace quillmere::workbook
