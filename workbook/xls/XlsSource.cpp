/*
 * Opens an .xls workbook from a path or from memory and serves its sheets on demand. Both entry
 * points end in OpenBytes, which finds the workbook stream in the compound file and reads the
 * workbook-wide data once, then hands the bytes, the stream view and that data to the source it
 * returns. A sheet's cells are parsed only when LoadSheet asks for them, from the same bytes.
 * Loaded sheets point into the source's shared strings, so the source must outlive them.
 */
#include "XlsSource.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fstream>
#include <span>

#include "CompoundFile.h"
#include "XlsGlobals.h"
#include "XlsSheetReader.h"
#include "platform/FileOpening.h"
#include "platform/PathText.h"
#include "workbook/ReaderLimits.h"

namespace quillmere::workbook {

namespace {

// stream_ has no memory of its own: it points into the buffer of file_ or copy_, so neither may be
// replaced or resized while the source lives.
class XlsSource final : public WorkbookSource {
public:
    // Takes the file's bytes; stream is a view into them or into copy.
    XlsSource(std::unique_ptr<std::uint8_t[]> file, std::vector<std::uint8_t> copy,
              std::span<const std::uint8_t> stream, XlsGlobals globals, std::size_t memoryLimit)
        : file_(std::move(file)),
          copy_(std::move(copy)),
          stream_(stream),
          globals_(std::move(globals)),
          memoryLimit_(memoryLimit) {}

    const std::vector<SheetInfo>& Sheets() const override { return globals_.Sheets; }
    int ActiveSheet() const override { return globals_.ActiveSheet; }
    bool Date1904() const override { return globals_.Date1904; }

    bool LoadSheet(int index, SheetData& sheet, std::string& error) override {
        // Checked first because index goes straight into Sheets and SheetOffsets below.
        if (index < 0 || index >= static_cast<int>(globals_.Sheets.size())) {
            error = "there is no " + SheetNumber(index) + " in the workbook";
            return false;
        }
        if (!globals_.Sheets[index].IsWorksheet) {
            error = SheetNumber(index) + " is not a worksheet (a chart or macro sheet)";
            return false;
        }
        // The shared strings stay as long as the workbook: the sheet has the rest.
        const StringTable& strings = globals_.SharedStrings;
        // Two bytes for each UTF-16 unit plus one size_t for each string: 1000 strings of 20000
        // units in all count as 40000 + 8000 = 48000 bytes where size_t is 8 bytes.
        const std::size_t held = strings.Units() * sizeof(char16_t) + strings.size() * sizeof(std::size_t);
        // A new budget for each call, so loading one sheet doesn't reduce what the next may use.
        MemoryBudget budget(memoryLimit_);
        // The min keeps the request within the budget: strings larger than the whole limit take
        // all of it and leave the sheet nothing.
        budget.Take(std::min(held, budget.Left()));
        return ReadXlsSheet(stream_, globals_.SheetOffsets[index], globals_, sheet, error, budget,
                            StopWatch());
    }

private:
    std::unique_ptr<std::uint8_t[]> file_;
    std::vector<std::uint8_t> copy_;
    std::span<const std::uint8_t> stream_;  // the Workbook stream
    XlsGlobals globals_;
    // In bytes, before the shared strings are taken off.
    std::size_t memoryLimit_;
};

// Opens the workbook in file[0, size), which the source then owns.
std::unique_ptr<WorkbookSource> OpenBytes(std::unique_ptr<std::uint8_t[]> file, std::size_t size,
                                          const std::string& name, std::string& error,
                                          std::size_t memoryLimit = MemoryBudget::kDefaultLimit,
                                          bool* encrypted = nullptr) {
    // This view stays good when file is moved into the source, since the move hands over the heap
    // block without relocating it.
    const std::span<const std::uint8_t> bytes(file.get(), size);
    CompoundFile container;
    if (!container.Open(bytes, error)) {
        error = name + ": " + error;
        return nullptr;
    }
    // An encrypted .xlsx is an OLE2 file holding the encrypted package
    // (MS-OFFCRYPTO 2.3.4.1, 2.3.4.4).
    if (container.FindChild(u"EncryptedPackage") >= 0 || container.FindChild(u"EncryptionInfo") >= 0) {
        // Decided before the Workbook lookup, because such a container would otherwise be reported
        // as merely lacking that stream.
        error = name + ": encrypted workbook (password protected); it cannot be read";
        if (encrypted) *encrypted = true;
        return nullptr;
    }
    // BIFF8 lives in "Workbook"; "Book" is the BIFF5 name, though some
    // writers put BIFF8 there too. Names compare without regard to case.
    int entry = container.FindChild(u"Workbook");
    // A failed lookup and an entry that is not a stream are treated alike: both lead on to the
    // second name.
    if (!container.IsStream(entry)) entry = container.FindChild(u"Book");
    if (!container.IsStream(entry)) {
        error = name + ": a compound file without a Workbook stream (not an Excel workbook)";
        return nullptr;
    }
    std::span<const std::uint8_t> stream;
    std::vector<std::uint8_t> copy;
    if (!container.StreamBytes(entry, stream, copy, error)) {
        error = name + ": " + error;
        return nullptr;
    }

    XlsGlobals globals;
    if (!ReadXlsGlobals(stream, globals, error)) {
        error = name + ": " + error;
        // An encrypted .xls gets past the container check above and shows up only here, so globals
        // is consulted although reading it failed.
        if (encrypted) *encrypted = globals.Encrypted;
        return nullptr;
    }
    if (globals.Sheets.empty()) {
        error = name + ": the workbook lists no sheets";
        return nullptr;
    }
    // Moving the vector keeps its buffer in place, so stream still points at live bytes if it
    // views copy.
    return std::make_unique<XlsSource>(std::move(file), std::move(copy), stream, std::move(globals),
                                       memoryLimit);
}

}  // namespace

std::unique_ptr<WorkbookSource> OpenXlsSourceFromMemory(std::span<const std::uint8_t> bytes,
                                                        const std::string& name, std::string& error,
                                                        std::size_t memoryLimit) {
    // The source keeps its own copy, so the caller may release bytes after the call.
    auto file = std::make_unique<std::uint8_t[]>(bytes.size());
    std::copy(bytes.begin(), bytes.end(), file.get());
    return OpenBytes(std::move(file), bytes.size(), name, error, memoryLimit);
}

std::unique_ptr<WorkbookSource> OpenXlsSource(const std::filesystem::path& path, std::string& error,
                                              bool* encrypted) {
    const std::string name = platform::PathText(path);
    std::ifstream file(platform::SystemPath(path), std::ios::binary | std::ios::ate);
    if (!file) {
        error = "cannot open " + name + ": " + std::strerror(errno);
        return nullptr;
    }
    const std::streamoff size = file.tellg();
    // The sign is tested before the cast to unsigned, and the limit before the allocation below,
    // so an oversized file costs no memory.
    if (size < 0 || static_cast<std::uint64_t>(size) > kMaxXlsFileSize) {
        error = name + ": file too large for an .xls workbook";
        return nullptr;
    }
    // Not value-initialised: the read fills it.
    std::unique_ptr<std::uint8_t[]> bytes(new std::uint8_t[static_cast<std::size_t>(size)]);
    // The file was opened at its end so that tellg gives its size; reading has to start from the
    // front.
    file.seekg(0);
    // A read that ends short of size also sets the fail state, so a partly filled buffer is never
    // parsed.
    if (!file.read(reinterpret_cast<char*>(bytes.get()), size)) {
        error = "cannot read " + name;
        return nullptr;
    }
    return OpenBytes(std::move(bytes), static_cast<std::size_t>(size), name, error,
                     MemoryBudget::kDefaultLimit, encrypted);
}

}  // namespace quillmere::workbook
