/*
 * Turns UTF-16 text into CP932 bytes through the platform encoder, refusing other code page names.
 */
#include "CodePage.h"

#include <stdexcept>
#include <string_view>

#include "platform/Cp932Encoder.h"

namespace quillmere {

CodePageEncoder::CodePageEncoder(const char* codePage) {
    if (std::string_view(codePage) != "CP932")
        throw std::runtime_error(std::string("unknown code page ") + codePage);
    encoder_ = std::make_unique<platform::Cp932Encoder>();
    // A failed set-up shows only as error text, so it is turned into an exception before the
    // object can be used.
    if (!encoder_->Error().empty()) throw std::runtime_error(encoder_->Error());
}

// Defined here, where Cp932Encoder is complete, as unique_ptr needs to delete it.
CodePageEncoder::~CodePageEncoder() = default;

void CodePageEncoder::Append(std::u16string_view text, std::string& out) { encoder_->Append(text, out); }

std::string EncodeInCodePage(const Text& text, const char* codePage) {
    CodePageEncoder encoder(codePage);
    std::string bytes;
    encoder.Append(text, bytes);
    return bytes;
}

std::string SystemCodePageName() { return "CP932"; }

}  // namespace quillmere
