/*
 * Builds .xlsx packages for the tests as zip files in a temporary folder and opens them again
 * through the workbook reader. A test changes the fields of a Package, and Write wraps them in the
 * fixed surrounding parts and hands the list to WriteZip. Extra entries go in last, so they
 * replace parts of the same name. The open and load helpers record a test failure and still
 * return, so callers must check for a null source.
 */
#include "XlsxFixtures.h"

#include <gtest/gtest.h>
#include <zip.h>

#include <filesystem>

#include "workbook/text/Utf8.h"

namespace quillmere::test {

std::string FixturePath(const std::string& name) {
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "quillmere_xlsx_tests";
    std::filesystem::create_directories(dir);
    // Null outside a running test, in which case the name gets no prefix. The prefix keeps tests
    // that use the same file name apart.
    const auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    std::string prefix = info ? std::string(info->test_suite_name()) + "." + info->name() + "." : "";
    // Parameterized tests have a slash in their names, which would otherwise be read as a folder.
    for (char& c : prefix)
        if (c == '/') c = '_';
    return (dir / (prefix + name)).string();
}

void WriteZip(const std::string& path, const std::vector<std::pair<std::string, std::string>>& entries) {
    int code = 0;
    zip_t* archive = zip_open(path.c_str(), ZIP_CREATE | ZIP_TRUNCATE, &code);
    ASSERT_NE(archive, nullptr) << path;
    for (const auto& [name, content] : entries) {
        // The last argument 0 leaves the buffer with the caller. libzip reads it when the archive
        // is closed, so entries must stay unchanged until then.
        zip_source_t* source = zip_source_buffer(archive, content.data(), content.size(), 0);
        ASSERT_NE(source, nullptr);
        // The overwrite flag lets a later entry replace an earlier one of the same name instead of
        // being refused.
        ASSERT_GE(zip_file_add(archive, name.c_str(), source, ZIP_FL_OVERWRITE | ZIP_FL_ENC_UTF_8), 0)
            << name;
    }
    // The file is written here, so errors in writing show up at this call.
    ASSERT_EQ(zip_close(archive), 0) << zip_strerror(archive);
}

std::string SheetXml(const std::string& sheetData) {
    return R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
           R"(<worksheet xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)"
           "<sheetData>" +
           sheetData + "</sheetData></worksheet>";
}

void Package::Write(const std::string& path) const {
    const std::string rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships/";
    std::string workbookRels =
        R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
        R"(<Relationship Id="rId1" Type=")" +
        rel + R"(worksheet" Target="worksheets/sheet1.xml"/>)";
    std::vector<std::pair<std::string, std::string>> entries = {
        {"[Content_Types].xml",
         R"(<Types xmlns="http://schemas.openxmlformats.org/package/2006/content-types"/>)"},
        {"_rels/.rels",
         R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
         R"(<Relationship Id="rId1" Type=")" +
             rel +
             R"(officeDocument" Target="xl/workbook.xml"/>)"
             "</Relationships>"},
        {"xl/workbook.xml", Workbook},
        {"xl/worksheets/sheet1.xml", SheetXml(Sheet)},
    };
    if (!SharedStrings.empty()) {
        workbookRels +=
            R"(<Relationship Id="rId8" Type=")" + rel + R"(sharedStrings" Target="sharedStrings.xml"/>)";
        entries.push_back({"xl/sharedStrings.xml",
                           R"(<sst xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main">)" +
                               SharedStrings + "</sst>"});
    }
    if (!Styles.empty()) {
        // This target is absolute, from the package root, while the others are relative to the xl
        // folder; the reader has to resolve both.
        workbookRels += R"(<Relationship Id="rId9" Type=")" + rel + R"(styles" Target="/xl/styles.xml"/>)";
        entries.push_back({"xl/styles.xml", Styles});
    }
    // Added after the optional parts because each of them appends its relationship to the text
    // first.
    entries.push_back({"xl/_rels/workbook.xml.rels", workbookRels + "</Relationships>"});
    for (const auto& e : Extra) entries.push_back(e);
    WriteZip(path, entries);
}

std::unique_ptr<workbook::WorkbookSource> OpenOrFail(const std::string& path) {
    std::string error;
    auto source = workbook::OpenWorkbookSource(path, error);
    // EXPECT and not ASSERT, because ASSERT can't be used in a function that returns a value.
    EXPECT_NE(source, nullptr) << error;
    return source;
}

workbook::SheetData LoadOrFail(workbook::WorkbookSource& source, int index) {
    workbook::SheetData sheet;
    std::string error;
    EXPECT_TRUE(source.LoadSheet(index, sheet, error)) << error;
    // After a failure this returns whatever the load left in the sheet.
    return sheet;
}

std::string Utf8(std::u16string_view text) { return workbook::Utf8FromUtf16(text); }

}  // namespace quillmere::test
