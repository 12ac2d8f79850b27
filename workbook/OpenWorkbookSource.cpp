#include "OpenWorkbookSource.h"

#include <algorithm>
#include <array>
#include <cerrno>
#include <cstring>
#include <fstream>

#include "csv/CsvSource.h"
#include "platform/FileOpening.h"
#include "platform/PathText.h"
#include "xls/XlsSource.h"
#include "xlsx/XlsxSource.h"

namespace quillmere::workbook {

std::unique_ptr<WorkbookSource> OpenWorkbookSource(const std::filesystem::path& path, std::string& error) {
    std::ifstream file(platform::SystemPath(path), std::ios::binary);
    if (!file) {
        error = "cannot open " + platform::PathText(path) + ": " + std::strerror(errno);
        return nullptr;
    }
    std::array<unsigned char, 8> magic{};
    file.read(reinterpret_cast<char*>(magic.data()), magic.size());
    const auto got = static_cast<size_t>(file.gcount());
    file.close();

    static constexpr std::array<unsigned char, 4> kZip{'P', 'K', 0x03, 0x04};
    static constexpr std::array<unsigned char, 8> kCompoundFile{0xD0, 0xCF, 0x11, 0xE0,
                                                                0xA1, 0xB1, 0x1A, 0xE1};
    if (got >= kZip.size() && std::equal(kZip.begin(), kZip.end(), magic.begin()))
        return OpenXlsxSource(path, error);
    if (got == kCompoundFile.size() && magic == kCompoundFile) return OpenXlsSource(path, error);
    // A text file has no signature of its own: its name tells.
    if (IsCsvFileName(path)) return OpenCsvSource(path, error);
    error = platform::PathText(path) + ": not a workbook (neither a zip nor a compound file)";
    return nullptr;
}

}  // namespace quillmere::workbook
