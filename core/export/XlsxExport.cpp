#include "XlsxExport.h"

#include <fstream>
#include <optional>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>

#include "core/export/NotSaved.h"
#include "core/export/OutputSizeLimit.h"
#include "core/export/XlsxLimits.h"
#include "core/export/XlsxSharedStrings.h"
#include "core/export/XlsxWorkbookParts.h"
#include "core/export/XlsxWorksheet.h"
#include "core/export/ZipPackageWriter.h"
#include "platform/AtomicFileWriter.h"
#include "unicode/Utf8.h"

namespace quillmere {

namespace {

namespace fs = std::filesystem;

// A folder of its own beside the target, for the archive and libzip's
// temporary file, removed with everything in it when this goes.
class ScratchFolder {
public:
    ScratchFolder(const fs::path& target, Language language) {
        std::random_device random;
        const fs::path folder = target.parent_path();
        for (int attempt = 0; attempt < 100; ++attempt) {
            const auto suffix = (static_cast<unsigned long long>(random()) << 32) ^ random();
            const fs::path candidate = folder / (".quillmere-xlsx-" + std::to_string(suffix));
            std::error_code error;
            if (fs::create_directory(candidate, error)) {
                path_ = candidate;
                return;
            }
            if (error) throw NotSaved(target, platform::WriteFailureOf(error), error.message(), language);
        }
        throw NotSaved(target, platform::WriteFailure::Other, "no free name for a scratch folder", language);
    }
    ~ScratchFolder() {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;

    const fs::path& Path() const { return path_; }

private:
    fs::path path_;
};

// Writes the workbook to file. The worksheet and the shared strings are made
// as libzip compresses them, so only their pieces are ever in memory. Throws
// as SaveXlsxFile does, naming target.
void WriteWorkbook(const TallyTable& table, std::u16string_view sheetName, const fs::path& file,
                   const fs::path& target, Language language) {
    XlsxSharedStrings strings(table);
    XlsxWorksheet sheet(table, strings);
    const bool withStrings = strings.UniqueCount() > 0;
    ZipPackageWriter zip(file);
    const bool added = zip.AddText("[Content_Types].xml", XlsxContentTypesXml(withStrings)) &&
                       zip.AddText("_rels/.rels", XlsxPackageRelsXml()) &&
                       zip.AddText("xl/workbook.xml", XlsxWorkbookXml(sheetName, sheet.FilterRange())) &&
                       zip.AddText("xl/_rels/workbook.xml.rels", XlsxWorkbookRelsXml(withStrings)) &&
                       zip.AddText("xl/styles.xml", XlsxStylesXml()) &&
                       (!withStrings || zip.AddStreamed("xl/sharedStrings.xml", strings)) &&
                       zip.AddStreamed("xl/worksheets/sheet1.xml", sheet);
    if (!added || !zip.Close()) throw NotSaved(target, platform::WriteFailure::Other, zip.Error(), language);
}

// Hands the bytes of file to writer, a block at a time.
bool CopyInto(const fs::path& file, platform::AtomicFileWriter& writer) {
    std::ifstream in(file, std::ios::binary);
    if (!in) return false;
    std::string block(1 << 20, '\0');
    while (in) {
        in.read(block.data(), static_cast<std::streamsize>(block.size()));
        const auto got = static_cast<std::size_t>(in.gcount());
        if (got > 0 && !writer.Write(std::string_view(block.data(), got))) return false;
    }
    return in.eof();
}

}  // namespace

void SaveXlsxFile(const TallyTable& table, TableSheet sheet, const fs::path& path, Language language) {
    const std::u16string_view sheetName = SheetNameText(sheet, language);
    if (const std::optional<Text> refusal =
            OversizedOutputMessage(table.RowCount(), table.ColCount(), language))
        throw std::runtime_error(Utf8FromUtf16(*refusal));
    if (const std::optional<Text> refusal = XlsxLimitMessage(table, language))
        throw std::runtime_error(Utf8FromUtf16(*refusal));
    std::error_code ignored;
    const fs::path fullPath = fs::absolute(path, ignored);
    // First, so that a target refused is refused before the work is done.
    // Without a Commit the writer removes its temporary file.
    platform::AtomicFileWriter writer(fullPath, platform::AtomicFileWriter::Accepts::FilesOnly);
    const auto failed = [&] { return NotSaved(fullPath, writer.Failure(), writer.Reason(), language); };
    if (writer.Failure() != platform::WriteFailure::None) throw failed();
    const ScratchFolder scratch(fullPath, language);
    const fs::path workbookFile = scratch.Path() / "table.xlsx";
    WriteWorkbook(table, sheetName, workbookFile, fullPath, language);
    if (!CopyInto(workbookFile, writer)) {
        if (writer.Failure() != platform::WriteFailure::None) throw failed();
        throw NotSaved(fullPath, platform::WriteFailure::Other, "the workbook written does not read back",
                       language);
    }
    if (!writer.Commit()) throw failed();
}

}  // namespace quillmere
