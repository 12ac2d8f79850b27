// The worksheet scanner reads what expat reads, the same way, in any
// chunking of its input; what expat refuses, it refuses too (or, where it
// checks less, reads harmlessly).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "fixtures/MalformedUtf8.h"
#include "workbook/xlsx/XmlScanner.h"
#include "workbook/xlsx/XmlStream.h"

namespace quillmere::workbook {
namespace {

// Writes every event as a line of text, adjacent text pieces joined.
class Recorder : public XmlHandler {
public:
    // Lacks any text still held in text_, so it is complete only after a Flush.
    std::string Events;

    void StartElement(std::string_view name, const XmlAttributes& attributes) override {
        // Pending text goes out before the tag so that it keeps its place in the order of events.
        Flush();
        Events += "<" + std::string(name);
        // Only these five names are looked up, so an attribute with another name, such as xmlns or
        // v, leaves no trace in the events. The found flag keeps an empty value, written as x=[],
        // apart from an absent attribute.
        for (const char* a : {"r", "t", "s", "id", "x"}) {
            bool found = false;
            const std::string_view v = attributes.Get(a, &found);
            if (found) Events += " " + std::string(a) + "=[" + std::string(v) + "]";
        }
        Events += ">\n";
    }
    void EndElement(std::string_view name) override {
        Flush();
        Events += "</" + std::string(name) + ">\n";
    }
    // A parser may hand over one run of text in several pieces, and where it is cut depends on the
    // chunking. Collecting the pieces until the next tag makes the events independent of that.
    void Text(std::string_view text) override { text_ += text; }
    void Flush() {
        if (!text_.empty()) Events += "text[" + text_ + "]\n";
        text_.clear();
    }

private:
    std::string text_;
};

// Feeds xml in pieces of chunk bytes; answers the events, or "error: ...".
template <typename Parser>
std::string Read(const std::string& xml, std::size_t chunk) {
    Recorder recorder;
    Parser parser("part.xml", recorder);
    // The chunk must be at least 1, or i would not advance. Ten bytes with a chunk of 7 go in as 7
    // and 3; an empty document skips the loop and meets only the final Feed.
    for (std::size_t i = 0; i < xml.size(); i += chunk) {
        if (!parser.Feed(xml.data() + i, std::min(chunk, xml.size() - i))) return "error: " + parser.Error();
    }
    // The empty Feed marks the end of the input. Only here can a document like "<a>" be found
    // unfinished, since until then more bytes could follow.
    if (!parser.Feed(nullptr, 0)) return "error: " + parser.Error();
    recorder.Flush();
    return recorder.Events;
}

TEST(XmlScanner, ReadsWhatExpatReadsInAnyChunking) {
    const std::string documents[] = {
        R"(<?xml version="1.0" encoding="UTF-8" standalone="yes"?>)"
        "\r\n"
        R"(<worksheet xmlns="urn:main" xmlns:x="urn:x"><sheetData><row r="1"><c r="A1" t="s"><v>0</v></c>)"
        R"(<c r='B1' s = "3" ><v>1.5</v></c><x:c x:r="C1" t="inlineStr"><x:is><x:t>a &amp; b &lt;&gt; &quot;&apos;</x:t></x:is></x:c>)"
        R"(</row></sheetData></worksheet>)",
        "\xEF\xBB\xBF<a><!-- a comment with <tags> --><?pi data?><b x=\"&#65;&#x42;&amp;&#x1F600;\"/>"
        "<t><![CDATA[<not> &amp; markup]]>&#26085;&#x672C;</t></a>\n",
        "<a>\n  <t xml:space=\"preserve\">  spaces\tand\nlines  </t>\n</a>",
        "<mc:AlternateContent xmlns:mc=\"urn:mc\"><mc:Choice Requires=\"x\"><c r=\"A1\"/></mc:Choice>"
        "<mc:Fallback><c r=\"B1\"/></mc:Fallback></mc:AlternateContent>",
        "<a>日本語 😀 text</a>",
        // Line ends: CR LF and CR read as LF, in text, CDATA and attribute values.
        "<a x=\"1\r\n2\r3\n4\t5\" t=\"a&amp;b\r\nc\"><t>one\r\ntwo\rthree\r\n\r\n</t>"
        "<t><![CDATA[x\r\ny]]>&#13;&#10;</t></a>",
    };
    for (const std::string& xml : documents) {
        const std::string expected = Read<XmlStream>(xml, xml.size());
        // Without this check two equal error strings would pass as agreement. It searches the
        // whole result, so a document added above must not contain the word "error" itself.
        ASSERT_EQ(expected.find("error"), std::string::npos) << expected;
        EXPECT_TRUE(XmlScanner::Accepts(xml));
        // With a chunk of 1, every tag, reference, CR LF pair and multi-byte character is split
        // between calls; 2 and 7 move the cuts to other places.
        for (std::size_t chunk : {xml.size(), std::size_t{1}, std::size_t{2}, std::size_t{7}})
            EXPECT_EQ(Read<XmlScanner>(xml, chunk), expected) << "chunk " << chunk << "\n" << xml;
    }
}

TEST(XmlScanner, RefusesWhatIsNotWellFormed) {
    const std::string documents[] = {
        "",
        "   ",
        "<a>",
        "<a></b>",
        "<a><b></a></b>",
        "</a>",
        "<a></a><b></b>",
        "<a></a>text",
        "text<a></a>",
        "<a x=1></a>",
        "<a x=\"1\"y=\"2\"></a>",
        "<a x></a>",
        "<a x=\"<\"></a>",
        "<a>&undefined;</a>",
        "<a>&amp</a>",
        "<a>&#0;</a>",
        "<a>&#xD800;</a>",
        "<a>&#x110000;</a>",
        "<a x=\"&bad;\"/>",
        "<a><!-- unterminated </a>",
        "<a><![CDATA[ unterminated </a>",
        "<a/ >",
        "<1a/>",
        "<a><b",
    };
    for (const std::string& xml : documents) {
        // Expat's refusal is confirmed first, so that the list holds only documents that are
        // really malformed. Just the start of the message is compared, up to the line position,
        // which leaves each parser its own wording.
        EXPECT_NE(Read<XmlStream>(xml, xml.size() + 1).find("error: part.xml: line"), std::string::npos)
            << xml;
        for (std::size_t chunk : {xml.size() + 1, std::size_t{1}, std::size_t{3}})
            EXPECT_NE(Read<XmlScanner>(xml, chunk).find("error: part.xml: line"), std::string::npos)
                << "chunk " << chunk << ": " << xml;
    }
}

// Where in a part a byte sequence may stand: the scanner checks every byte,
// as expat does, so a malformed sequence fails the part wherever it is.
std::vector<std::string> PlacesFor(const std::string& bytes) {
    // Seven places: text between letters, text directly between tags, an attribute value, CDATA, a
    // comment, a processing instruction, and right after a reference. The bytes go in unescaped,
    // so a sequence meant to be accepted must not contain markup characters such as "<".
    return {
        "<a><t>x" + bytes + "y</t></a>",     "<a><t>" + bytes + "</t></a>",
        "<a><c v=\"x" + bytes + "y\"/></a>", "<a><t><![CDATA[x" + bytes + "y]]></t></a>",
        "<a><!-- x" + bytes + "y --></a>",   "<a><?pi x" + bytes + "y?></a>",
        "<a>&amp;" + bytes + "</a>",
    };
}

TEST(XmlScanner, RefusesMalformedUtf8WhereverExpatDoes) {
    for (const test::MalformedUtf8& c : test::MalformedUtf8Cases()) {
        for (const std::string& xml : PlacesFor(c.Bytes)) {
            SCOPED_TRACE(std::string(c.Name) + ": " + xml);
            EXPECT_NE(Read<XmlStream>(xml, xml.size()).find("error: part.xml: line"), std::string::npos);
            // A UTF-8 sequence has up to four bytes, so chunks of 1, 2 and 3 cut it at different
            // points and the scanner has to carry its state across calls.
            for (std::size_t chunk : {xml.size(), std::size_t{1}, std::size_t{2}, std::size_t{3}}) {
                const std::string scanned = Read<XmlScanner>(xml, chunk);
                EXPECT_NE(scanned.find("error: part.xml: line"), std::string::npos) << "chunk " << chunk;
                // The message must name UTF-8, which shows that the bytes themselves were refused
                // and not the markup around them.
                EXPECT_NE(scanned.find("UTF-8"), std::string::npos) << "chunk " << chunk;
            }
        }
        // Cut short by the end of the part.
        const std::string atEnd = "<a/>" + c.Bytes;
        // The root is already closed here, so the check is looser: any error for the part will do,
        // with no line or mention of UTF-8 required.
        EXPECT_NE(Read<XmlScanner>(atEnd, 1).find("error: part.xml"), std::string::npos) << c.Name;
    }
}

TEST(XmlScanner, ReadsWellFormedUtf8AtTheEdgesAsExpatDoes) {
    for (const test::WellFormedUtf8& c : test::WellFormedUtf8Edges()) {
        for (const std::string& xml : PlacesFor(c.Bytes)) {
            SCOPED_TRACE(std::string(c.Name) + ": " + xml);
            const std::string expected = Read<XmlStream>(xml, xml.size());
            // The sequences must be accepted by expat in every place before its events can serve
            // as the expected result.
            ASSERT_EQ(expected.find("error"), std::string::npos) << expected;
            for (std::size_t chunk : {xml.size(), std::size_t{1}, std::size_t{2}, std::size_t{3}})
                EXPECT_EQ(Read<XmlScanner>(xml, chunk), expected) << "chunk " << chunk;
        }
    }
}

TEST(XmlScanner, LeavesOtherEncodingsAndDtdsToExpat) {
    EXPECT_TRUE(XmlScanner::Accepts("<?xml version=\"1.0\" encoding=\"utf-8\"?><a/>"));
    EXPECT_TRUE(XmlScanner::Accepts("<a/>"));
    EXPECT_FALSE(XmlScanner::Accepts("<?xml version=\"1.0\" encoding=\"UTF-16\"?><a/>"));
    EXPECT_FALSE(XmlScanner::Accepts("<?xml version=\"1.0\" encoding=\"Shift_JIS\"?><a/>"));
    // The length is given because the text holds NUL bytes; without it the string would end after
    // three bytes. This is "<a/>" in UTF-16 with a byte order mark and no declaration to name the
    // encoding.
    EXPECT_FALSE(XmlScanner::Accepts(std::string("\xFF\xFE<\0a\0/\0>\0", 10)));
    EXPECT_FALSE(XmlScanner::Accepts("<?xml version=\"1.0\"?><!DOCTYPE a><a/>"));
    // One that comes late, past the first chunk, fails the part.
    const std::string late = "<!--" + std::string(100, ' ') + "--><!DOCTYPE a [<!ENTITY e \"x\">]><a>&e;</a>";
    // The comment takes 107 bytes, so in chunks of 10 the DOCTYPE starts in the eleventh, when
    // earlier chunks have already been scanned.
    EXPECT_NE(Read<XmlScanner>(late, 10).find("document type declaration"), std::string::npos);
}

// A long comment is not rescanned for every chunk that extends it (which
// would take minutes here).
TEST(XmlScanner, LongMarkupIsNotRescannedPerChunk) {
    // The comment is an x, 8388607 hyphens and another x, so nearly every position looks like the
    // start of the closing "-->". XML forbids "--" inside a comment but the scanner reads it, so
    // the expected events are written out instead of taken from XmlStream. In chunks of 4096 this
    // makes 2049 calls with data.
    const std::string longComment = "<a><!--" + std::string(8 << 20, '-').replace(0, 1, "x") + "x--></a>";
    EXPECT_EQ(Read<XmlScanner>(longComment, 4096), "<a>\n</a>\n");
}

}  // namespace
}  // namespace quillmere::workbook
