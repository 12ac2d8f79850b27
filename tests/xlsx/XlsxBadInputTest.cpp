// Broken and hostile .xlsx files: each fails to open or to load with a
// message that says what is wrong and where.
#include <gtest/gtest.h>

#include <fstream>

#include "fixtures/FixturePath.h"
#include "fixtures/MalformedUtf8.h"
#include "fixtures/SourceChecks.h"
#include "fixtures/XlsxPackage.h"

namespace quillmere::workbook {
namespace {

using namespace test;

// Binary mode keeps the bytes as they are on disk, with no line-end translation. A file that can't
// be opened gives an empty string rather than an error.
std::string ReadFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), {});
}

// Replaces whatever the path held. The stream is a temporary that closes at the end of the
// statement, so the bytes are flushed before a caller reads the file back.
void WriteFile(const std::string& path, const std::string& bytes) {
    std::ofstream(path, std::ios::binary) << bytes;
}

// Opens the file and loads its first sheet; answers the message of the first
// failure, empty when both succeed.
std::string FirstFailure(const std::string& path) {
    std::string error;
    // The sheet loaded below is the active one, so a case must break either the opening or that
    // sheet to be noticed.
    auto source = OpenWorkbookSource(path, error);
    // An empty answer means success to the callers, so a failure that left no message needs a text
    // of its own. That text matches none of the expected fragments, and the silent failure still
    // fails the test.
    if (!source) return error.empty() ? "(failed without a message)" : error;
    SheetData sheet;
    if (!source->LoadSheet(source->ActiveSheet(), sheet, error))
        return error.empty() ? "(failed without a message)" : error;
    return {};
}

// One way to break a file. Make takes no captures, so it is a plain function pointer and each case
// must build its file from the path alone.
struct BadCase {
    const char* Name;
    // Writes the broken file to path.
    void (*Make)(const std::string& path);
    // The message holds each of these.
    std::vector<std::string> Expected;
};

// The sound package most cases start from: A1 is shared string 0, the sole entry of the table, and
// B1 is the number 1. A case spoils one thing in it, so the failure can be traced to that change.
Package Good() {
    Package p;
    p.Sheet = R"(<row r="1"><c r="A1" t="s"><v>0</v></c><c r="B1"><v>1</v></c></row>)";
    p.SharedStrings = "<si><t>only</t></si>";
    return p;
}

// Built on the first call and kept for the whole run, so the reference stays valid.
const std::vector<BadCase>& BadCases() {
    static const std::vector<BadCase> cases = {
        {"not a zip",
         [](const std::string& path) { WriteFile(path, std::string("PK\x03\x04", 4) + "no archive here"); },
         {"not a zip"}},
        {"truncated zip",
         [](const std::string& path) {
             Good().Write(path);
             const std::string bytes = ReadFile(path);
             // A zip keeps its central directory at the end, so cutting the last third removes it:
             // of 900 bytes, the first 600 remain.
             WriteFile(path, bytes.substr(0, bytes.size() * 2 / 3));
         },
         {"zip"}},
        {"damaged part data",
         [](const std::string& path) {
             Package p = Good();
             p.Sheet += std::string(4000, ' ');  // deflated, so there is compressed data to spoil
             p.Write(path);
             std::string bytes = ReadFile(path);
             // The first match is the name in the entry's own local header, which lies right
             // before the data. The copy in the central directory comes later in the file.
             const std::size_t at = bytes.find("xl/worksheets/sheet1.xml");
             // A failed ASSERT leaves just this lambda. The file is then still intact, so the
             // calling test reports that it read without failing.
             ASSERT_NE(at, std::string::npos);
             // The name is 24 characters long, so the damage starts 16 bytes after it and the name
             // stays readable. XOR with a nonzero value changes each of the 40 bytes.
             for (std::size_t i = at + 40; i < at + 80; ++i) bytes[i] = static_cast<char>(bytes[i] ^ 0x5A);
             WriteFile(path, bytes);
         },
         {"xl/worksheets/sheet1.xml"}},
        {"missing workbook part",
         [](const std::string& path) {
             ASSERT_TRUE(WriteZip(
                 path,
                 {{"_rels/.rels",
                   R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships"/>)"}}));
         },
         {"missing part", "xl/workbook.xml"}},
        {"missing sheet part",
         [](const std::string& path) {
             Package p = Good();
             // Write adds Extra last and a later entry of the same name replaces the earlier one.
             // The workbook's rId1 therefore leads to gone.xml, although sheet1.xml is still in
             // the zip.
             p.Extra = {
                 {"xl/_rels/workbook.xml.rels",
                  R"(<Relationships xmlns="http://schemas.openxmlformats.org/package/2006/relationships">)"
                  R"(<Relationship Id="rId1" Type="http://schemas.openxmlformats.org/officeDocument/2006/relationships/worksheet" )"
                  R"(Target="worksheets/gone.xml"/></Relationships>)"}};
             p.Write(path);
         },
         {"missing part", "xl/worksheets/gone.xml"}},
        {"malformed sheet XML",
         [](const std::string& path) {
             Package p = Good();
             p.Sheet = "<row r=\"1\">\n<c r=\"A1\"><v>1</v></row>";
             p.Write(path);
         },
         {"xl/worksheets/sheet1.xml", "line 2", "column", "mismatched tag"}},
        {"malformed workbook XML",
         [](const std::string& path) {
             Package p = Good();
             p.Workbook = "<workbook><sheets>";
             p.Write(path);
         },
         {"xl/workbook.xml", "line 1"}},
        {"shared-string index out of range",
         [](const std::string& path) {
             Package p = Good();
             // The table holds one string, so index 0 is the last valid one and 1 is the nearest
             // index that must fail.
             p.Sheet = R"(<row r="1"><c r="A1" t="s"><v>1</v></c></row>)";
             p.Write(path);
         },
         {"shared-string index 1 out of range", "1 shared strings"}},
        {"shared string without a table",
         [](const std::string& path) {
             Package p = Good();
             // With no shared strings Write leaves out both the part and its relationship, while
             // A1 still asks for index 0.
             p.SharedStrings.clear();
             p.Write(path);
         },
         {"shared-string index 0 out of range"}},
        {"column beyond XFD",
         [](const std::string& path) {
             Package p = Good();
             // XFD is column 24*676 + 6*26 + 4 = 16384, the last one; XFE is 16385, the first to
             // be refused.
             p.Sheet = R"(<row r="1"><c r="XFE1"><v>1</v></c></row>)";
             p.Write(path);
         },
         {"XFE1", "beyond XFD1048576"}},
        {"row beyond 1048576",
         [](const std::string& path) {
             Package p = Good();
             // The last row is 1048576, so this is the first one past the limit.
             p.Sheet = R"(<row r="1048577"><c r="A1048577"><v>1</v></c></row>)";
             p.Write(path);
         },
         {"1048577"}},
        {"huge reference",
         [](const std::string& path) {
             Package p = Good();
             // Letters and digits both stand for numbers far beyond 32 bits. An accumulation that
             // wrapped round could land on a valid cell, so the limit has to hold while the
             // reference is being read.
             p.Sheet = R"(<row><c r="ZZZZZZZZZZZZ99999999999999999999"><v>1</v></c></row>)";
             p.Write(path);
         },
         {"beyond XFD1048576"}},
        {"cell after XFD without r",
         [](const std::string& path) {
             Package p = Good();
             // The second cell has no reference and takes the column after its predecessor, 16384
             // + 1. The limit must therefore cover counted positions as well as written ones.
             p.Sheet = R"(<row r="1"><c r="XFD1"><v>1</v></c><c><v>2</v></c></row>)";
             p.Write(path);
         },
         {"beyond column XFD"}},
        {"number that is not one",
         [](const std::string& path) {
             Package p = Good();
             // The text starts with a valid number, so a conversion that stops at the first bad
             // character would answer 12.
             p.Sheet = R"(<row r="1"><c r="A1"><v>12abc</v></c></row>)";
             p.Write(path);
         },
         {"not a number", "12abc"}},
        {"entity bomb",
         [](const std::string& path) {
             Package p = Good();
             std::string dtd = "<!DOCTYPE sst [<!ENTITY a0 \"xxxxxxxxxxxxxxxx\">";
             // Each entity is ten references to the one before it, so a11 would expand to 10^11
             // copies of a0 from a declaration of a few hundred bytes.
             for (int i = 1; i < 12; ++i)
                 dtd += "<!ENTITY a" + std::to_string(i) + " \"" + [&] {
                     std::string s;
                     for (int k = 0; k < 10; ++k) s += "&a" + std::to_string(i - 1) + ";";
                     return s;
                 }() + "\">";
             dtd += "]>";
             // The shared strings of Good keep the relationship to this part in place; the entry
             // in Extra replaces its content.
             p.Extra = {{"xl/sharedStrings.xml", dtd + R"(<sst><si><t>&a11;</t></si></sst>)"}};
             p.Write(path);
         },
         {"xl/sharedStrings.xml"}},
        {"no sheets",
         [](const std::string& path) {
             Package p = Good();
             // Valid XML with an empty sheet list, so the refusal must come from what the workbook
             // lacks and not from the parser.
             p.Workbook =
                 R"(<workbook xmlns="http://schemas.openxmlformats.org/spreadsheetml/2006/main"><sheets/></workbook>)";
             p.Write(path);
         },
         {"no sheets"}},
    };
    return cases;
}

TEST(XlsxBadInput, FailsWithAMessageThatSaysWhatAndWhere) {
    {
        const std::string path = FixturePath("good.xlsx");
        Good().Write(path);
        // Without this check a fault in the common package would make every case below fail for
        // the wrong reason.
        EXPECT_EQ(FirstFailure(path), "") << "the unspoilt package must read";
    }
    for (const BadCase& c : BadCases()) {
        SCOPED_TRACE(c.Name);
        std::string name = c.Name;
        // The case name doubles as the file name, with hyphens for spaces: "not a zip" becomes
        // not-a-zip.xlsx.
        for (char& ch : name)
            if (ch == ' ') ch = '-';
        const std::string path = FixturePath(name + ".xlsx");
        c.Make(path);
        const std::string error = FirstFailure(path);
        // Stops the whole test at the first file that reads, since there is no message left to
        // search.
        ASSERT_FALSE(error.empty()) << "read without failing";
        // A substring search, so the rest of the wording may change. EXPECT goes on after a miss
        // and reports each fragment that is absent.
        for (const std::string& part : c.Expected) EXPECT_NE(error.find(part), std::string::npos) << error;
    }
}

// Where a text of a workbook may hold a byte sequence, each part read either
// by the sheet scanner or, with a document type declaration in front, by
// expat. The part named is the one that must be refused.
struct TextPlace {
    const char* Name;
    const char* Part;
    // Puts the bytes into one text of a package; expat asks for a document type declaration in
    // front of the part.
    Package (*Make)(const std::string& bytes, bool expat);
};

std::string WithDoctype(const std::string& xml, bool expat) {
    if (!expat) return xml;
    // An XML declaration must be the very first thing in a document, so the document type goes
    // behind it: after <?xml version="1.0"?> that is offset 21. Without a declaration it goes to
    // offset 0.
    const std::size_t declarationEnd = xml.find("?>");
    const std::size_t at = declarationEnd == std::string::npos ? 0 : declarationEnd + 2;
    return std::string(xml).insert(at, "<!DOCTYPE x>");
}

Package SheetWith(const std::string& cells, bool expat) {
    Package p;
    p.Sheet = "<row r=\"1\">" + cells + "</row>";
    // Replaces the sheet part that Write makes from p.Sheet. Without the document type both have
    // the same content.
    p.Extra = {{"xl/worksheets/sheet1.xml", WithDoctype(SheetXml(p.Sheet), expat)}};
    return p;
}

const TextPlace kTextPlaces[] = {
    {"shared string", "xl/sharedStrings.xml",
     [](const std::string& bytes, bool expat) {
         Package p = Good();
         // Setting SharedStrings keeps the relationship to the part; the entry in Extra below then
         // supplies the content that is read.
         p.SharedStrings = "<si><t>id" + bytes + "</t></si>";
         p.Extra = {{"xl/sharedStrings.xml",
                     WithDoctype("<?xml version=\"1.0\"?><sst>" + p.SharedStrings + "</sst>", expat)}};
         return p;
     }},
    {"inline string", "xl/worksheets/sheet1.xml",
     [](const std::string& bytes, bool expat) {
         return SheetWith("<c r=\"A1\" t=\"inlineStr\"><is><t>id" + bytes + "</t></is></c>", expat);
     }},
    {"formula string", "xl/worksheets/sheet1.xml",
     [](const std::string& bytes, bool expat) {
         return SheetWith("<c r=\"A1\" t=\"str\"><f>A2</f><v>id" + bytes + "</v></c>", expat);
     }},
    {"number", "xl/worksheets/sheet1.xml",
     [](const std::string& bytes, bool expat) {
         // The bytes follow a digit, so the malformed text begins as a valid number.
         return SheetWith("<c r=\"A1\"><v>1" + bytes + "</v></c>", expat);
     }},
    {"sheet name", "xl/workbook.xml",
     [](const std::string& bytes, bool) {
         // The flag is ignored here: the workbook part is the same in both rounds.
         Package p = Good();
         // The workbook text must contain Sheet1. If it did not, find would answer npos and
         // replace would throw.
         p.Workbook.replace(p.Workbook.find("Sheet1"), 6, "Sheet" + bytes);
         return p;
     }},
};

// Malformed UTF-8 (overlong forms, surrogates, values past U+10FFFF, bytes
// that begin nothing) refuses the workbook with the part named, whichever
// parser reads the part: never two byte-different ids that read alike, never
// a NUL in the table.
TEST(XlsxBadInput, RefusesMalformedUtf8ByEitherParser) {
    const std::string path = FixturePath("malformed_utf8.xlsx");
    for (const TextPlace& place : kTextPlaces) {
        for (const bool expat : {false, true}) {
            for (const test::MalformedUtf8& c : test::MalformedUtf8Cases()) {
                SCOPED_TRACE(std::string(place.Name) + (expat ? " by expat: " : " by the scanner: ") +
                             c.Name);
                place.Make(c.Bytes, expat).Write(path);
                const std::string failure = FirstFailure(path);
                // Just the part name is required, because the wording may differ between the
                // parsers and the kinds of malformed bytes.
                EXPECT_NE(failure.find(place.Part), std::string::npos) << failure;
            }
            // The edges of the rules read.
            for (const test::WellFormedUtf8& c : test::WellFormedUtf8Edges()) {
                SCOPED_TRACE(std::string(place.Name) + (expat ? " by expat: " : " by the scanner: ") +
                             c.Name);
                // A digit followed by some other character is no number even when the UTF-8 is
                // well formed, so this place can't be expected to read.
                if (std::string_view(place.Name) == "number") continue;
                place.Make(c.Bytes, expat).Write(path);
                EXPECT_EQ(FirstFailure(path), "");
            }
        }
    }
}

// An external entity is never fetched: the reference either fails the part
// or stays unresolved, and the file's content never shows up.
TEST(XlsxBadInput, NeverReadsAnExternalEntity) {
    const std::string path = FixturePath("xxe.xlsx");
    Package p = Good();
    const std::string secret = FixturePath("secret.txt");
    // The file really exists and can be read, so an entity that was fetched would show its content
    // instead of failing for lack of a file.
    WriteFile(secret, "SECRET");
    p.Extra = {{"xl/sharedStrings.xml", "<!DOCTYPE sst [<!ENTITY x SYSTEM \"file://" + secret +
                                            "\">]>"
                                            "<sst><si><t>[&x;]</t></si></sst>"}};
    p.Write(path);
    std::string error;
    auto source = OpenWorkbookSource(path, error);
    // Refusing the workbook is a valid outcome, as long as it says why.
    if (!source) {
        EXPECT_FALSE(error.empty());
        return;
    }
    SheetData sheet;
    // A load that fails passes too. If it succeeds, A1 is shared string 0, the one text holding
    // the reference.
    if (source->LoadSheet(0, sheet, error)) {
        const StoredCell* cell = sheet.Find(1, 1);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(Utf8(sheet.StringOf(*cell)).find("SECRET"), std::string::npos);
    }
}

}  // namespace
}  // namespace quillmere::workbook
