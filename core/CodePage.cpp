#include "CodePage.h"

#include <stdexcept>
#include <string_view>

#include "platform/Cp932Encoder.h"

namespace quillmere {

std::string EncodeInCodePage(const Text& text, const char* codePage) {
    if (std::string_view(codePage) != "CP932")
        throw std::runtime_error(std::string("unknown code page ") + codePage);
    std::string bytes;
    std::string error;
    if (!platform::EncodeCp932(text, bytes, error)) throw std::runtime_error(error);
    return bytes;
}

std::string SystemCodePageName() { return "CP932"; }

}  // namespace quillmere
