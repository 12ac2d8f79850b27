#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "XmlHandler.h"

namespace quillmere::workbook {

// A small, fast XML reader for the worksheet part, which is nearly all of an
// .xlsx and where a general parser's bookkeeping costs most of the time. It
// reads the XML 1.0 that parts are made of: elements, attributes, character
// and the five predefined entity references, CDATA sections, comments and
// processing instructions, in UTF-8. It refuses a document type declaration
// (so no entity is ever declared or expanded), mismatched or unclosed tags,
// text outside the root element, and markup longer than kMaxMarkupLength.
// Like expat it refuses UTF-8 that is not well-formed, wherever it stands,
// so that a part reads the same whichever of the two reads it. Unlike expat
// it does not check every character: names are checked only as far as
// reading needs.
class XmlScanner : public XmlParser {
public:
    // offerMarkup: whether the handler may take plain markup (TakeMarkup).
    XmlScanner(std::string partName, XmlHandler& handler, bool offerMarkup = true);
    ~XmlScanner() override;
    XmlScanner(const XmlScanner&) = delete;
    XmlScanner& operator=(const XmlScanner&) = delete;

    // True when the scanner can read a part that begins with these bytes:
    // UTF-8 (no UTF-16 byte order mark, no other encoding declared) and no
    // document type declaration among them. Other parts go to expat.
    static bool Accepts(std::string_view start);

    bool Feed(const char* data, std::size_t size) override;
    void Fail(const std::string& message) override;
    void FailAtMarkup(const char* where, const std::string& message) override;
    const std::string& Error() const override { return error_; }

private:
    enum class Step { Done, NeedMore, Failed };

    std::size_t Scan(bool final);
    Step StartTag(std::size_t pos, std::size_t& next);
    Step EndTag(std::size_t pos, std::size_t& next);
    Step Special(std::size_t pos, std::size_t& next);
    bool OffersMarkup() const;
    bool CheckUtf8(std::string_view piece, bool final);
    bool Characters(std::size_t begin, std::size_t end);
    void EmitText(std::string_view text);
    bool Reference(std::string_view text, std::string& out);
    void FailAt(std::size_t pos, const std::string& message);

    std::string partName_;
    XmlHandler& handler_;
    ElementFilter filter_;
    std::string error_;

    std::string buffer_;        // input not yet consumed
    std::string utf8Carry_;     // a UTF-8 sequence the end of the last piece cut off
    std::size_t pending_ = 0;   // an incomplete token's length at the last scan
    std::uint64_t lines_ = 1;   // line of the first byte of buffer_
    std::uint64_t column_ = 1;  // its column
    std::size_t current_ = 0;   // where in buffer_ the token being read starts
    bool started_ = false;
    bool offerMarkup_;

    std::string names_;                   // names of the open elements, one after the other
    std::vector<std::size_t> openNames_;  // where in names_ each begins
    std::size_t depth_ = 0;
    bool rootSeen_ = false;

    std::vector<std::string_view> attributes_;  // name, value, ... of the current tag
    std::string decoded_;                       // attribute values with references replaced
    std::string reference_;                     // one decoded reference
    std::string lineText_;                      // text with its line ends made LF
};

}  // namespace quillmere::workbook
