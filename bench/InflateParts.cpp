// Inflates every part of each archive named and throws the bytes away: the
// least any reader of the file must spend, the floor the readers are timed
// against. Reads with the same libzip and chunk size as the reader, on one
// thread, one file after the other.
//
//   quillmere_inflate_parts roster.xlsx responses.xlsx
//
// Prints the inflated bytes of each file; exit status 1 when a file does
// not open or a part does not inflate.
#include <zip.h>

#include <cstdio>
#include <vector>

namespace {

bool InflateAll(const char* path, std::vector<char>& buffer, unsigned long long& bytes) {
    int code = 0;
    zip_t* archive = zip_open(path, ZIP_RDONLY, &code);
    if (!archive) {
        std::fprintf(stderr, "%s: cannot open (libzip error %d)\n", path, code);
        return false;
    }
    bool ok = true;
    const zip_int64_t entries = zip_get_num_entries(archive, 0);
    for (zip_int64_t i = 0; ok && i < entries; ++i) {
        zip_file_t* file = zip_fopen_index(archive, static_cast<zip_uint64_t>(i), 0);
        if (!file) {
            ok = false;
            break;
        }
        zip_int64_t got;
        while ((got = zip_fread(file, buffer.data(), buffer.size())) > 0)
            bytes += static_cast<unsigned long long>(got);
        ok = got == 0;
        zip_fclose(file);
    }
    if (!ok) std::fprintf(stderr, "%s: a part does not inflate\n", path);
    zip_discard(archive);
    return ok;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc < 2) {
        std::fprintf(stderr, "usage: quillmere_inflate_parts FILE.xlsx...\n");
        return 2;
    }
    std::vector<char> buffer(256 * 1024);  // the reader's chunk
    for (int i = 1; i < argc; ++i) {
        unsigned long long bytes = 0;
        if (!InflateAll(argv[i], buffer, bytes)) return 1;
        std::printf("%s: %llu bytes inflated\n", argv[i], bytes);
    }
    return 0;
}
