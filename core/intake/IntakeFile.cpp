/*
 * Ties a path and its display name to one reader, with asked_ letting the reader's Open run at
 * most once. The error accessors and Sheet go straight to the reader, so a moved-from file, which
 * has none, may only be assigned to or destroyed.
 */
#include "IntakeFile.h"

#include "core/intake/CommandStopped.h"
#include "platform/PathText.h"
#include "unicode/Utf8.h"
#include "workbook/CPfExcel.h"

namespace quillmere {

namespace {

Text NameToShow(const std::filesystem::path& path, Text shownName) {
    if (!shownName.empty()) return shownName;
    return Utf16FromUtf8(platform::PathText(path.filename()));
}

}  // namespace

// path_ is declared before shownName_, so it is already filled when NameToShow reads it; the
// parameter path has been moved from by then.
IntakeFile::IntakeFile(std::filesystem::path path, workbook::TextLocale locale, Text shownName)
    : path_(std::move(path)),
      shownName_(NameToShow(path_, std::move(shownName))),
      reader_(std::make_unique<workbook::CPfExcel>(std::move(locale))) {}

IntakeFile::IntakeFile(std::filesystem::path path, std::unique_ptr<workbook::CPfExcel> openedAhead,
                       Text shownName)
    : path_(std::move(path)),
      shownName_(NameToShow(path_, std::move(shownName))),
      reader_(std::move(openedAhead)),
      asked_(true) {}

// Defaulted here, where CPfExcel is a complete type: the header only declares it, and unique_ptr
// needs the full type to delete it.
IntakeFile::~IntakeFile() = default;
IntakeFile::IntakeFile(IntakeFile&&) noexcept = default;
IntakeFile& IntakeFile::operator=(IntakeFile&&) noexcept = default;

bool IntakeFile::Open(const workbook::ReadProgress* progress) {
    if (!asked_) {
        asked_ = true;
        reader_->Open(path_, progress);
    }
    StopIfRequested(progress);
    return reader_->IsOpen;
}

const std::string& IntakeFile::ErrorMessage() const { return reader_->ErrorMessage; }

workbook::OpenFailure IntakeFile::Failure() const { return reader_->Failure; }

std::string IntakeFile::ErrorDetail() const { return reader_->ErrorDetail(); }

workbook::SheetCells& IntakeFile::Sheet() { return *reader_; }

void IntakeFile::Close() {
    // Set even if Open never ran, so that a later Open cannot open the file after all.
    asked_ = true;
    reader_->Close();
}

}  // namespace quillmere
