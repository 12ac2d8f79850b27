// libFuzzer target for the plain markup the sheet and shared-string readers
// take straight from a part: any bytes, read as a worksheet part or as a
// shared-strings part (the first byte chooses), must give exactly what the
// scanner's events give: the same cells or texts, or the same failure word
// for word.
#include <zip.h>

#include <cstdint>
#include <cstdlib>
#include <string>

#include "FuzzChecks.h"
#include "workbook/xlsx/SharedStrings.h"
#include "workbook/xlsx/SheetPart.h"
#include "workbook/xlsx/Styles.h"
#include "workbook/xlsx/ZipArchive.h"

namespace {

using namespace quillmere::workbook;

const char* const kPart = "part.xml";

// One file per fuzzing process, rewritten for every input.
const std::string& ArchivePath() {
    static const std::string path = quillmere::fuzz::NewInputFile("quillmere_fuzz_plain");
    return path;
}

void WriteArchive(const char* data, std::size_t size) {
    int code = 0;
    zip_t* archive = zip_open(ArchivePath().c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    if (!archive) std::abort();
    zip_source_t* source = zip_source_buffer(archive, data, size, 0);
    if (!source || zip_file_add(archive, kPart, source, 0) < 0 || zip_close(archive) != 0) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const bool asSheet = data[0] % 2 == 0;
    WriteArchive(reinterpret_cast<const char*>(data + 1), size - 1);
    std::string error;
    auto archive = ZipArchive::Open(ArchivePath(), error);
    if (!archive) std::abort();

    if (asSheet) {
        const StringTable strings{u"zero", u"one", u"two"};
        const Styles styles;
        const SheetContext context{&strings, &styles, false};
        SheetData plain, events;
        std::string plainError, eventsError;
        const bool plainRead = ReadSheetPart(*archive, kPart, context, plain, plainError, XmlReader::Scanner);
        const bool eventsRead =
            ReadSheetPart(*archive, kPart, context, events, eventsError, XmlReader::ScannerEvents);
        if (plainRead != eventsRead || plainError != eventsError) std::abort();
        if (plainRead && !plain.SameCells(events)) std::abort();
    } else {
        StringTable plain, events;
        std::string plainError, eventsError;
        MemoryBudget plainBudget, eventsBudget;
        const bool plainRead =
            ReadSharedStrings(*archive, kPart, plain, plainError, plainBudget, XmlReader::Scanner);
        const bool eventsRead =
            ReadSharedStrings(*archive, kPart, events, eventsError, eventsBudget, XmlReader::ScannerEvents);
        if (plainRead != eventsRead || plainError != eventsError) std::abort();
        if (plainRead && !(plain == events)) std::abort();
    }
    return 0;
}
