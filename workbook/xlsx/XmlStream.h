#pragma once

#include <cstddef>
#include <string>
#include <string_view>

namespace quillmere::workbook {

// The attributes of one start tag, as expat hands them over: name, value,
// name, value, ..., null.
class XmlAttributes {
public:
    explicit XmlAttributes(const char** pairs) : pairs_(pairs) {}
    // The value of the attribute whose local name (the part after any
    // namespace prefix) is localName; found false when there is none.
    std::string_view Get(std::string_view localName, bool* found = nullptr) const;

private:
    const char** pairs_;
};

class XmlStream;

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

protected:
    // The stream this handler is attached to, for Fail; set by XmlStream.
    XmlStream* stream_ = nullptr;
    friend class XmlStream;
};

// A streaming XML parser (expat) for one part: no tree is built. External
// entities are never resolved and expat's entity-expansion protection stays
// on. A handler that finds bad content calls Fail; parsing then stops.
//
// Markup compatibility (ECMA-376 Part 3, 10.2): mc:AlternateContent and
// mc:Fallback are transparent and mc:Choice is skipped with its content, as
// a reader that understands none of the extensions a Choice requires.
class XmlStream {
public:
    XmlStream(std::string partName, XmlHandler& handler);
    ~XmlStream();
    XmlStream(const XmlStream&) = delete;
    XmlStream& operator=(const XmlStream&) = delete;

    // Parses the next piece of the part; size 0 marks its end. False once
    // the part is malformed or a handler failed; Error() then tells why and
    // where.
    bool Feed(const char* data, std::size_t size);

    // Stops parsing with a message; the part name, line and column are added.
    void Fail(const std::string& message);

    const std::string& Error() const { return error_; }

    // For the expat callbacks.
    void OnStart(const char* name, const char** attributes);
    void OnEnd(const char* name);
    void OnText(const char* text, int length);

private:
    std::string Where() const;

    std::string partName_;
    XmlHandler& handler_;
    int skipDepth_ = 0;  // > 0 inside an mc:Choice
    void* parser_;       // XML_Parser
    std::string error_;
};

}  // namespace quillmere::workbook
