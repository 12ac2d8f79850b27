// Writes an .xlsx whose one sheet holds rows x columns cells of one kind,
// repeated, so that the file is tiny and the sheet enormous: what the
// reader's memory budget is measured on. The sheet part is streamed into
// the archive, never held whole.
//
//   quillmere_make_dense_sheets inline  out.xlsx 2000 16384   # inline strings, ~5 MB
//   quillmere_make_dense_sheets number  out.xlsx 2000 16384   # numbers, ~1 MB
//   quillmere_make_dense_sheets shared  out.xlsx 2000 16384   # one shared string
#include <zip.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

// The sheet part, made row by row as libzip asks for bytes.
struct SheetStream {
    // Head and Tail go out once, Row again and again. Refill moves Head out, so a stream serves a
    // single pass.
    std::string Head, Row, Tail;
    long Rows = 0;
    long RowsDone = 0;
    // The piece being handed out and how much of it is gone: PendingAt never exceeds
    // Pending.size(), and equality asks for the next piece.
    std::string Pending;
    std::size_t PendingAt = 0;
    bool TailDone = false;

    // Loads the next piece in the order head, Rows times the row, tail, and answers false when
    // none is left. An emptied Head marks the first step as done; with Rows at 0 the tail follows
    // the head at once.
    bool Refill() {
        Pending.clear();
        PendingAt = 0;
        if (!Head.empty()) {
            Pending.swap(Head);
            return true;
        }
        if (RowsDone < Rows) {
            ++RowsDone;
            Pending = Row;
            return true;
        }
        if (!TailDone) {
            TailDone = true;
            Pending = Tail;
            return true;
        }
        return false;
    }
};

zip_int64_t ReadSheet(void* state, void* data, zip_uint64_t length, zip_source_cmd_t command) {
    auto* s = static_cast<SheetStream*>(state);
    switch (command) {
        case ZIP_SOURCE_OPEN:
        case ZIP_SOURCE_CLOSE:
            return 0;
        case ZIP_SOURCE_READ: {
            zip_uint64_t written = 0;
            auto* out = static_cast<char*>(data);
            while (written < length) {
                // A piece may span several reads and a read several pieces. Of a 245,771-byte row
                // that begins a read of 8,192 bytes, 30 reads take 245,760 and the last 11 bytes
                // share the next read with what follows. Only the end of the stream gives less
                // than length, and after that 0.
                if (s->PendingAt == s->Pending.size() && !s->Refill()) break;
                const zip_uint64_t n =
                    std::min<zip_uint64_t>(length - written, s->Pending.size() - s->PendingAt);
                std::memcpy(out + written, s->Pending.data() + s->PendingAt, n);
                s->PendingAt += n;
                written += n;
            }
            return static_cast<zip_int64_t>(written);
        }
        case ZIP_SOURCE_STAT: {
            // No field is marked valid: the size is not known before the stream has been read.
            auto* st = static_cast<zip_stat_t*>(data);
            zip_stat_init(st);
            return sizeof(zip_stat_t);
        }
        case ZIP_SOURCE_ERROR:
            return 2 * sizeof(int);
        case ZIP_SOURCE_FREE:
            return 0;
        case ZIP_SOURCE_SUPPORTS:
            // No seek command is offered, so libzip reads the part forwards only; -1 ends the
            // list.
            return zip_source_make_command_bitmap(ZIP_SOURCE_OPEN, ZIP_SOURCE_READ, ZIP_SOURCE_CLOSE,
                                                  ZIP_SOURCE_STAT, ZIP_SOURCE_ERROR, ZIP_SOURCE_FREE, -1);
        default:
            return -1;
    }
}

bool AddText(zip_t* archive, const char* name, const std::string& text) {
    // libzip reads the bytes only at zip_close, when text, often a temporary, is gone. Hence the
    // copy, which libzip frees because the last argument of zip_source_buffer is 1.
    auto* copy = static_cast<char*>(std::malloc(text.size()));
    std::memcpy(copy, text.data(), text.size());
    zip_source_t* source = zip_source_buffer(archive, copy, text.size(), 1);
    return source && zip_file_add(archive, name, source, ZIP_FL_OVERWRITE) >= 0;
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 5) {
        std::fprintf(stderr, "usage: %s inline|number|shared OUT.xlsx ROWS COLUMNS\n", argv[0]);
        return 2;
    }
    const std::string kind = argv[1];
    const long rows = std::atol(argv[3]), columns = std::atol(argv[4]);
    std::string cell;
    if (kind == "inline")
        cell = "<c t=\"inlineStr\"><is><t>x</t></is></c>";
    else if (kind == "number")
        cell = "<c><v>1</v></c>";
    else if (kind == "shared")
        cell = "<c t=\"s\"><v>0</v></c>";
    else
        return 2;

    const std::string main = "http://schemas.openxmlformats.org/spreadsheetml/2006/main";
    const std::string rel = "http://schemas.openxmlformats.org/officeDocument/2006/relationships";
    int error = 0;
    // ZIP_TRUNCATE starts from an empty archive even where the file exists.
    zip_t* archive = zip_open(argv[2], ZIP_CREATE | ZIP_TRUNCATE, &error);
    if (!archive) return 1;
    bool ok = AddText(archive, "[Content_Types].xml",
                      "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\"/>");
    // &= does not short-circuit: later parts are still added after a failure, and ok stays false.
    ok &= AddText(archive, "_rels/.rels",
                  "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                  "<Relationship Id=\"rId1\" Type=\"" +
                      rel + "/officeDocument\" Target=\"xl/workbook.xml\"/></Relationships>");
    ok &= AddText(archive, "xl/workbook.xml",
                  "<workbook xmlns=\"" + main + "\" xmlns:r=\"" + rel +
                      "\"><sheets><sheet name=\"Sheet1\" sheetId=\"1\" r:id=\"rId1\"/></sheets></workbook>");
    ok &=
        AddText(archive, "xl/_rels/workbook.xml.rels",
                "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
                "<Relationship Id=\"rId1\" Type=\"" +
                    rel + "/worksheet\" Target=\"worksheets/sheet1.xml\"/><Relationship Id=\"rId2\" Type=\"" +
                    rel + "/sharedStrings\" Target=\"sharedStrings.xml\"/></Relationships>");
    // Written for every kind; it holds the one string that index 0 of the shared cells names.
    ok &= AddText(archive, "xl/sharedStrings.xml", "<sst xmlns=\"" + main + "\"><si><t>x</t></si></sst>");

    SheetStream sheet;
    sheet.Head = "<worksheet xmlns=\"" + main + "\"><sheetData>";
    // Neither the row nor its cells carry an r attribute, so their place follows from their order.
    // The row is built once: 16,384 number cells of 15 bytes and 11 bytes of row tags make 245,771
    // bytes, however many rows go out.
    sheet.Row = "<row>";
    for (long c = 0; c < columns; ++c) sheet.Row += cell;
    sheet.Row += "</row>";
    sheet.Tail = "</sheetData></worksheet>";
    sheet.Rows = rows;
    // The stream is passed by address and read during zip_close, so it must live until then.
    zip_source_t* source = zip_source_function(archive, ReadSheet, &sheet);
    ok &= source && zip_file_add(archive, "xl/worksheets/sheet1.xml", source, ZIP_FL_OVERWRITE) >= 0;
    // The parts are compressed and written in zip_close; when ok is false it is not called and
    // nothing reaches the file.
    if (!ok || zip_close(archive) < 0) {
        std::fprintf(stderr, "cannot write %s\n", argv[2]);
        return 1;
    }
    return 0;
}
