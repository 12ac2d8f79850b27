#pragma once

#include <cstddef>
#include <string>

#include "XmlHandler.h"

namespace quillmere::workbook {

// A streaming XML parser (expat) for one part: no tree is built. External
// entities are never resolved and expat's entity-expansion protection stays
// on. A handler that finds bad content calls Fail; parsing then stops.
class XmlStream : public XmlParser {
public:
    XmlStream(std::string partName, XmlHandler& handler);
    ~XmlStream() override;
    XmlStream(const XmlStream&) = delete;
    XmlStream& operator=(const XmlStream&) = delete;

    bool Feed(const char* data, std::size_t size) override;
    void Fail(const std::string& message) override;
    // expat never offers markup to take: the current place stands.
    void FailAtMarkup(const char*, const std::string& message) override { Fail(message); }
    const std::string& Error() const override { return error_; }

    // For the expat callbacks.
    void OnStart(const char* name, const char** attributes);
    void OnEnd(const char* name);
    void OnText(const char* text, int length);

private:
    std::string Where() const;

    std::string partName_;
    XmlHandler& handler_;
    ElementFilter filter_;
    void* parser_;  // XML_Parser
    int depth_ = 0;
    std::string error_;
};

}  // namespace quillmere::workbook
