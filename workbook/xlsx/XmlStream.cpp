#include "XmlStream.h"

#include <expat.h>

#include <cstring>
#include <limits>

namespace quillmere::workbook {

namespace {

std::string_view LocalName(const char* name) {
    const char* colon = std::strrchr(name, ':');
    return colon ? std::string_view(colon + 1) : std::string_view(name);
}

XML_Parser Parser(void* p) { return static_cast<XML_Parser>(p); }

void XMLCALL Start(void* user, const XML_Char* name, const XML_Char** attributes) {
    static_cast<XmlStream*>(user)->OnStart(name, attributes);
}

void XMLCALL End(void* user, const XML_Char* name) { static_cast<XmlStream*>(user)->OnEnd(name); }

void XMLCALL Chars(void* user, const XML_Char* text, int length) {
    static_cast<XmlStream*>(user)->OnText(text, length);
}

bool IsTransparent(std::string_view local) { return local == "AlternateContent" || local == "Fallback"; }

}  // namespace

std::string_view XmlAttributes::Get(std::string_view localName, bool* found) const {
    for (const char** p = pairs_; p && *p; p += 2) {
        if (LocalName(p[0]) == localName) {
            if (found) *found = true;
            return p[1];
        }
    }
    if (found) *found = false;
    return {};
}

XmlStream::XmlStream(std::string partName, XmlHandler& handler)
    : partName_(std::move(partName)), handler_(handler), parser_(XML_ParserCreate(nullptr)) {
    handler_.stream_ = this;
    XML_Parser p = Parser(parser_);
    if (!p) return;
    XML_SetUserData(p, this);
    XML_SetElementHandler(p, Start, End);
    XML_SetCharacterDataHandler(p, Chars);
    // Never read anything outside the part: no external DTD subset, no
    // external parameter entities. Without an external-entity handler expat
    // does not fetch external general entities either.
    XML_SetParamEntityParsing(p, XML_PARAM_ENTITY_PARSING_NEVER);
}

void XmlStream::OnStart(const char* name, const char** attributes) {
    const std::string_view local = LocalName(name);
    if (skipDepth_ > 0 || local == "Choice") {
        ++skipDepth_;
        return;
    }
    if (IsTransparent(local)) return;
    handler_.StartElement(local, XmlAttributes(attributes));
}

void XmlStream::OnEnd(const char* name) {
    if (skipDepth_ > 0) {
        --skipDepth_;
        return;
    }
    const std::string_view local = LocalName(name);
    if (IsTransparent(local)) return;
    handler_.EndElement(local);
}

void XmlStream::OnText(const char* text, int length) {
    if (skipDepth_ == 0) handler_.Text(std::string_view(text, static_cast<std::size_t>(length)));
}

XmlStream::~XmlStream() {
    handler_.stream_ = nullptr;
    if (parser_) XML_ParserFree(Parser(parser_));
}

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
    constexpr std::size_t kMaxPiece = static_cast<std::size_t>(std::numeric_limits<int>::max());
    do {
        const std::size_t piece = size < kMaxPiece ? size : kMaxPiece;
        const bool last = piece == size;
        if (XML_Parse(p, data, static_cast<int>(piece), last && size == 0 ? 1 : 0) == XML_STATUS_ERROR) {
            if (error_.empty()) error_ = Where() + ": " + XML_ErrorString(XML_GetErrorCode(p));
            return false;
        }
        data += piece;
        size -= piece;
    } while (size > 0);
    return true;
}

void XmlStream::Fail(const std::string& message) {
    if (!error_.empty() || !parser_) return;
    error_ = Where() + ": " + message;
    XML_StopParser(Parser(parser_), XML_FALSE);
}

}  // namespace quillmere::workbook
