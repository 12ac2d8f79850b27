/*
 * Runs one part through expat and passes its elements and text on to a handler. Feed pushes bytes
 * into expat, which calls back through the free functions into OnStart, OnEnd and OnText, and
 * these go through the element filter. Errors from expat, the filter or the handler all end in one
 * message, error_, which makes each later Feed return false. The caller ends the part with a Feed
 * of size 0.
 */
#include "XmlStream.h"

#include <expat.h>

#include <cstring>
#include <exception>
#include <limits>

#include "XlsxLimits.h"

namespace quillmere::workbook {

namespace {

XML_Parser Parser(void* p) { return static_cast<XML_Parser>(p); }

void XMLCALL Start(void* user, const XML_Char* name, const XML_Char** attributes) {
    static_cast<XmlStream*>(user)->OnStart(name, attributes);
}

void XMLCALL End(void* user, const XML_Char* name) { static_cast<XmlStream*>(user)->OnEnd(name); }

void XMLCALL Chars(void* user, const XML_Char* text, int length) {
    static_cast<XmlStream*>(user)->OnText(text, length);
}

}  // namespace

XmlStream::XmlStream(std::string partName, XmlHandler& handler)
    : partName_(std::move(partName)),
      handler_(handler),
      filter_(handler),
      parser_(XML_ParserCreate(nullptr)) {
    handler_.Parser = this;
    XML_Parser p = Parser(parser_);
    // Without a parser the object still exists; Feed then reports the lack of memory.
    if (!p) return;
    XML_SetUserData(p, this);
    XML_SetElementHandler(p, Start, End);
    XML_SetCharacterDataHandler(p, Chars);
    // Never read anything outside the part: no external DTD subset, no
    // external parameter entities. Without an external-entity handler expat
    // does not fetch external general entities either.
    XML_SetParamEntityParsing(p, XML_PARAM_ENTITY_PARSING_NEVER);
}

// A handler's exception (out of memory) must not unwind through expat's C
// frames: it becomes the part's failure.
void XmlStream::OnStart(const char* name, const char** attributes) {
    // Counted before the test, so an element at depth kMaxXmlDepth still passes and the next one
    // down fails.
    if (++depth_ > kMaxXmlDepth) return Fail("elements nested too deeply");
    try {
        filter_.Start(LocalName(name), XmlAttributes(attributes));
    } catch (const std::exception& e) {
        Fail(e.what());
    }
}

void XmlStream::OnEnd(const char* name) {
    --depth_;
    try {
        filter_.End(LocalName(name));
    } catch (const std::exception& e) {
        Fail(e.what());
    }
}

void XmlStream::OnText(const char* text, int length) {
    try {
        // expat's text has no terminating zero, and one run of text may arrive over several calls.
        filter_.Text(std::string_view(text, static_cast<std::size_t>(length)));
    } catch (const std::exception& e) {
        Fail(e.what());
    }
}

XmlStream::~XmlStream() {
    handler_.Parser = nullptr;
    if (parser_) XML_ParserFree(Parser(parser_));
}

// Needs a live parser. expat counts lines from 1 but columns from 0, hence the + 1.
std::string XmlStream::Where() const {
    XML_Parser p = Parser(parser_);
    return partName_ + ": line " + std::to_string(XML_GetCurrentLineNumber(p)) + ", column " +
           std::to_string(XML_GetCurrentColumnNumber(p) + 1);
}

bool XmlStream::Feed(const char* data, std::size_t size) {
    if (!parser_) {
        if (error_.empty()) error_ = partName_ + ": out of memory for the XML parser";
        return false;
    }
    if (!error_.empty()) return false;
    XML_Parser p = Parser(parser_);
    // XML_Parse takes its length as an int, so larger input goes in several pieces.
    constexpr std::size_t kMaxPiece = static_cast<std::size_t>(std::numeric_limits<int>::max());
    do {
        const std::size_t piece = size < kMaxPiece ? size : kMaxPiece;
        const bool last = piece == size;
        // Only a call with size 0 is final; the do loop runs once for it.
        if (XML_Parse(p, data, static_cast<int>(piece), last && size == 0 ? 1 : 0) == XML_STATUS_ERROR) {
            // After Fail has stopped the parser, expat reports an abort here; the message already
            // set is kept.
            if (error_.empty()) error_ = Where() + ": " + XML_ErrorString(XML_GetErrorCode(p));
            return false;
        }
        data += piece;
        size -= piece;
    } while (size > 0);
    return true;
}

void XmlStream::Fail(const std::string& message) {
    // The first failure wins.
    if (!error_.empty() || !parser_) return;
    error_ = Where() + ": " + message;
    // XML_FALSE makes the stop final, not a pause to resume from.
    XML_StopParser(Parser(parser_), XML_FALSE);
}

}  // namespace quillmere::workbook
