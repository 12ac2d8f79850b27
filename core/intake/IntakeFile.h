#pragma once

#include <filesystem>
#include <memory>
#include <string>

#include "core/table/TallyTable.h"
#include "workbook/OpenFailure.h"
#include "workbook/ReadProgress.h"
#include "workbook/SheetCells.h"
#include "workbook/text/TextLocale.h"

namespace quillmere::workbook {
class CPfExcel;
}

namespace quillmere {

// One file on its way into the tally: where it is, how lists name it, and
// its reader. The reader opens the file when a command first asks for it, or
// was opened ahead (on any thread) while the tables were busy; either way
// the commands see one opening. The reader is let go by Close or with the
// value.
class IntakeFile {
public:
    // A file to open on first use. shownName names it in lists; empty: the
    // file name part of path.
    IntakeFile(std::filesystem::path path, workbook::TextLocale locale = {}, Text shownName = {});
    // A file whose reader has already been asked to open it; its answer
    // stands for the opening.
    IntakeFile(std::filesystem::path path, std::unique_ptr<workbook::CPfExcel> openedAhead,
               Text shownName = {});
    ~IntakeFile();
    IntakeFile(IntakeFile&&) noexcept;
    IntakeFile& operator=(IntakeFile&&) noexcept;

    const std::filesystem::path& Path() const { return path_; }
    const Text& ShownName() const { return shownName_; }

    // Opens the file the first time; later calls answer as the first did.
    // The reading of a sheet asks progress (when not null) whether to stop:
    // a stop asked for meanwhile throws CommandStopped here, after the parse
    // ended at its next check, so that a stop is never taken for a file that
    // did not open. A file opened ahead was read without it.
    bool Open(const workbook::ReadProgress* progress = nullptr);
    // Why the file did not open, in the reader's words; the kind of failure;
    // the reader's words without the file name.
    const std::string& ErrorMessage() const;
    workbook::OpenFailure Failure() const;
    std::string ErrorDetail() const;
    // The current sheet, once Open has answered true.
    workbook::SheetCells& Sheet();
    // Lets go of the workbook; Open then answers false.
    void Close();

private:
    std::filesystem::path path_;
    Text shownName_;
    std::unique_ptr<workbook::CPfExcel> reader_;
    bool asked_ = false;  // Open was called, here or ahead
};

}  // namespace quillmere
