/*
 * Turns a CSV file, or its bytes in memory, into a workbook of one sheet. Both ways in run Decode
 * and then OpenText, which splits the whole text at once and moves the cells and their texts into
 * a CsvSource. After that nothing is read again: LoadSheet copies the finished sheet. Errors from
 * decoding and splitting get the file's name put in front on their way out.
 */
#include "CsvSource.h"

#include <cerrno>
#include <cstdint>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <utility>
#include <vector>

#include "CsvDecoding.h"
#include "platform/FileOpening.h"
#include "platform/PathText.h"
#include "unicode/Utf8.h"
#include "workbook/FileExtensions.h"

namespace quillmere::workbook {

namespace {

class CsvSource final : public WorkbookSource {
public:
    // sheet's cells index texts; the source points it at its own copy.
    CsvSource(std::u16string sheetName, SheetData sheet, StringTable texts)
        : sheets_{SheetInfo{std::move(sheetName), true}}, sheet_(std::move(sheet)), texts_(std::move(texts)) {
        // ReadCsvSheet left this pointing at OpenText's local table, which is gone once OpenText
        // returns.
        sheet_.SharedStrings = &texts_;
    }
    // A copy's sheet_ would still point at the texts_ of the source it was copied from.
    CsvSource(const CsvSource&) = delete;
    CsvSource& operator=(const CsvSource&) = delete;

    const std::vector<SheetInfo>& Sheets() const override { return sheets_; }
    int ActiveSheet() const override { return 0; }
    bool Date1904() const override { return false; }

    bool LoadSheet(int index, SheetData& sheet, std::string& error) override {
        if (index != 0) {
            error = "no sheet " + std::to_string(index) + " in a CSV file, which holds one";
            return false;
        }
        // The copy's SharedStrings still points at texts_, so this source must outlive every sheet
        // it hands out.
        sheet = sheet_;
        return true;
    }

private:
    std::vector<SheetInfo> sheets_;
    SheetData sheet_;
    StringTable texts_;
};

// "dir/answers.csv" gives "answers", and "a.b.csv" gives "a.b", since only the last extension
// goes. A name without a stem, such as an empty one, gives "Sheet1".
std::u16string SheetNameOf(const std::string& name) {
    const std::u16string stem = Utf16FromUtf8(platform::PathText(platform::PathFromText(name).stem()));
    return stem.empty() ? u"Sheet1" : stem;
}

// text is needed only during the call, because the fields are appended to texts as they are split.
std::unique_ptr<WorkbookSource> OpenText(std::u16string_view text, const std::string& name,
                                         char16_t separator, const CsvLimits& limits, std::string& error) {
    SheetData sheet;
    StringTable texts;
    if (!ReadCsvSheet(text, separator, limits, sheet, texts, error)) {
        error = name + ": " + error;
        return nullptr;
    }
    return std::make_unique<CsvSource>(SheetNameOf(name), std::move(sheet), std::move(texts));
}

std::string TooLarge(const std::string& name, const CsvLimits& limits) {
    return name + ": file too large for a CSV file (over " + std::to_string(limits.MaxBytes) + " bytes)";
}

// The text of a file's bytes, within the limits; messages name the file.
bool Decode(std::string_view bytes, const std::string& name, const CsvLimits& limits, std::u16string& text,
            std::string& error) {
    // A file of exactly MaxBytes still passes. OpenCsvSource has asked the same before reading;
    // for bytes in memory this is the only check.
    if (bytes.size() > limits.MaxBytes) {
        error = TooLarge(name, limits);
        return false;
    }
    if (!DecodeCsvBytes(bytes, text, error)) {
        error = name + ": " + error;
        return false;
    }
    return true;
}

}  // namespace

char16_t CsvSeparatorFor(const std::filesystem::path& path) {
    const FileExtension* known = FindFileExtension(path);
    // Separator counts only for delimited text; other known kinds and unknown extensions fall back
    // to the comma.
    return known && known->Kind == FileKind::DelimitedText ? known->Separator : u',';
}

bool IsCsvFileName(const std::filesystem::path& path) {
    const FileExtension* known = FindFileExtension(path);
    return known && known->Kind == FileKind::DelimitedText;
}

std::unique_ptr<WorkbookSource> OpenCsvSourceFromMemory(std::string_view bytes, const std::string& name,
                                                        char16_t separator, std::string& error,
                                                        const CsvLimits& limits) {
    std::u16string text;
    if (!Decode(bytes, name, limits, text, error)) return nullptr;
    return OpenText(text, name, separator, limits, error);
}

std::unique_ptr<WorkbookSource> OpenCsvSource(const std::filesystem::path& path, std::string& error) {
    const CsvLimits limits;
    const std::string name = platform::PathText(path);
    std::u16string text;
    {
        // Opened at its end (ate), so that tellg gives the size.
        std::ifstream file(platform::SystemPath(path), std::ios::binary | std::ios::ate);
        if (!file) {
            error = "cannot open " + name + ": " + std::strerror(errno);
            return nullptr;
        }
        const std::streamoff size = file.tellg();
        // tellg answers -1 when it fails; this must come before the cast below, which would make
        // that a huge size.
        if (size < 0) {
            error = "cannot read " + name;
            return nullptr;
        }
        if (static_cast<std::uintmax_t>(size) > limits.MaxBytes) {  // before reading it
            error = TooLarge(name, limits);
            return nullptr;
        }
        std::string bytes(static_cast<std::size_t>(size), '\0');
        // Back to the start, as the file was opened at its end.
        file.seekg(0);
        // A read that comes up short also fails, so a file that shrank since tellg is refused
        // rather than padded with zeros.
        if (!file.read(bytes.data(), size)) {
            error = "cannot read " + name;
            return nullptr;
        }
        // The bytes go at the end of this block, before the text is split.
        if (!Decode(bytes, name, limits, text, error)) return nullptr;
    }
    return OpenText(text, name, CsvSeparatorFor(path), limits, error);
}

}  // namespace quillmere::workbook
