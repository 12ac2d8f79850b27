#include "ZipArchive.h"

#include <zip.h>

#include <vector>

namespace quillmere::workbook {

namespace {

std::string ZipErrorText(int code) {
    zip_error_t e;
    zip_error_init_with_code(&e, code);
    std::string text = zip_error_strerror(&e);
    zip_error_fini(&e);
    return text;
}

// OPC part names may be written with a leading slash in relationships; zip
// entries never have one.
std::string EntryName(std::string_view partName) {
    while (!partName.empty() && partName.front() == '/') partName.remove_prefix(1);
    return std::string(partName);
}

}  // namespace

std::unique_ptr<ZipArchive> ZipArchive::Open(const std::string& path, std::string& error) {
    int code = 0;
    // Without ZIP_CHECKCONS: its strict comparison of local and central
    // headers refuses archives that Excel opens. A damaged entry still fails
    // when its part is read (bad data, CRC).
    zip* archive = zip_open(path.c_str(), ZIP_RDONLY, &code);
    if (!archive) {
        if (code == ZIP_ER_NOZIP)
            error = path + ": not a zip archive";
        else
            error = path + ": damaged zip archive: " + ZipErrorText(code);
        return nullptr;
    }
    return std::unique_ptr<ZipArchive>(new ZipArchive(archive));
}

ZipArchive::~ZipArchive() { zip_discard(archive_); }

std::int64_t ZipArchive::Locate(std::string_view partName) const {
    const std::string name = EntryName(partName);
    if (name.empty()) return -1;
    return zip_name_locate(archive_, name.c_str(), ZIP_FL_NOCASE | ZIP_FL_ENC_GUESS);
}

bool ZipArchive::Has(std::string_view partName) const { return Locate(partName) >= 0; }

bool ZipArchive::ReadPart(std::string_view partName, const ChunkSink& sink, std::string& error) const {
    const std::string name = EntryName(partName);
    const std::int64_t index = Locate(partName);
    if (index < 0) {
        error = "missing part " + name;
        return false;
    }
    zip_file_t* file = zip_fopen_index(archive_, static_cast<zip_uint64_t>(index), 0);
    if (!file) {
        error = name + ": cannot open part: " + zip_strerror(archive_);
        return false;
    }
    // The declared size is not trusted: the limit applies to the bytes that
    // actually come out of the inflater.
    constexpr std::size_t kChunk = 256 * 1024;
    std::vector<char> buffer(kChunk);
    std::uint64_t total = 0;
    bool ok = true;
    for (;;) {
        const zip_int64_t got = zip_fread(file, buffer.data(), buffer.size());
        if (got < 0) {
            error = name + ": damaged part: " + zip_file_strerror(file);
            ok = false;
            break;
        }
        if (got == 0) {
            ok = sink(buffer.data(), 0);
            break;
        }
        total += static_cast<std::uint64_t>(got);
        if (total > kMaxPartSize) {
            error = name + ": part inflates beyond 1 GiB";
            ok = false;
            break;
        }
        if (!sink(buffer.data(), static_cast<std::size_t>(got))) {
            ok = false;
            break;
        }
    }
    zip_fclose(file);
    return ok;
}

}  // namespace quillmere::workbook
