// libFuzzer target for the worksheet scanner alone: any bytes, fed whole and
// in small pieces, must give the same events or the same failure, and never
// crash; where both the scanner and expat read the input, they must read the
// same events. The first byte chooses the piece size.
#include <cstdint>
#include <cstdlib>
#include <string>

#include "unicode/Utf8.h"
#include "workbook/xlsx/XmlScanner.h"
#include "workbook/xlsx/XmlStream.h"

namespace {

using namespace quillmere::workbook;

class Recorder : public XmlHandler {
public:
    std::string Events;
    void StartElement(std::string_view name, const XmlAttributes& attributes) override {
        Events += '<';
        Events += name;
        for (const char* a : {"r", "t", "s"}) {
            bool found = false;
            const std::string_view v = attributes.Get(a, &found);
            if (found) (Events += ' ') += v;
        }
        Events += '>';
    }
    void EndElement(std::string_view name) override { (Events += "</") += name; }
    void Text(std::string_view text) override { Events += text; }
};

template <typename Parser>
std::string Read(const char* data, std::size_t size, std::size_t piece) {
    Recorder recorder;
    Parser scanner("part.xml", recorder);
    for (std::size_t i = 0; i < size; i += piece)
        if (!scanner.Feed(data + i, std::min(piece, size - i))) return "failed";
    if (!scanner.Feed(data, 0)) return "failed";
    return recorder.Events;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t piece = data[0] % 16 + 1;
    const char* xml = reinterpret_cast<const char*>(data + 1);
    const std::string whole = Read<XmlScanner>(xml, size - 1, size);
    const std::string pieces = Read<XmlScanner>(xml, size - 1, piece);
    if (whole != pieces) std::abort();
    // Malformed UTF-8 anywhere fails the part, as in expat.
    bool cutShort = false;
    if (whole != "failed" &&
        quillmere::WellFormedUtf8Prefix(std::string_view(xml, size - 1), cutShort) != size - 1)
        std::abort();
    // The scanner checks less than expat (names, characters), so only inputs
    // that both read are compared.
    if (whole != "failed" && XmlScanner::Accepts(std::string_view(xml, size - 1))) {
        const std::string byExpat = Read<XmlStream>(xml, size - 1, size);
        if (byExpat != "failed" && byExpat != whole) std::abort();
    }
    return 0;
}
