// libFuzzer target for the .xlsx reader: the input is written to a file and
// read as a workbook, every worksheet loaded and every cell's text looked at,
// with the promises every reader keeps (FuzzChecks).

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "FuzzChecks.h"
#include "workbook/OpenWorkbookSource.h"
#include "workbook/sheet/CellReference.h"

namespace {

// One file per fuzzing process, rewritten for every input.
const std::string& InputPath() {
    static const std::string path = quillmere::fuzz::NewInputFile("quillmere_fuzz_xlsx");
    return path;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace quillmere::workbook;
    const std::string& path = InputPath();
    FILE* file = std::fopen(path.c_str(), "wb");
    if (!file) std::abort();
    if (size > 0 && std::fwrite(data, 1, size, file) != size) std::abort();
    std::fclose(file);

    std::string error;
    auto source = OpenWorkbookSource(path, error);
    quillmere::fuzz::CheckWorkbook(source.get(), error, {kMaxRow, kMaxCol});
    return 0;
}
