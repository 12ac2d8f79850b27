#include "XmlScanner.h"

#include <algorithm>
#include <array>
#include <cstring>

#include "XlsxLimits.h"
#include "unicode/Utf8.h"

namespace quillmere::workbook {

namespace {

// Tables for the tests that run for every byte of markup.
constexpr std::array<bool, 256> ByteSet(std::string_view bytes) {
    std::array<bool, 256> table{};
    for (const char c : bytes) table[static_cast<unsigned char>(c)] = true;
    return table;
}

constexpr auto kSpace = ByteSet(" \n\r\t");
bool IsSpace(char c) { return kSpace[static_cast<unsigned char>(c)]; }

// What stops the walk through an attribute value: either quote, a stray
// "<", and what attribute-value normalisation rewrites (references, and
// white space other than the blank). One look-up a byte instead of four
// comparisons.
constexpr auto kStopsValue = [] {
    auto table = ByteSet("\"'<&");
    for (int c = 0; c < 0x20; ++c) table[c] = true;
    return table;
}();

// Where a name ends: at white space or markup, or at a character that has
// no place in a name (then the name is malformed). A table, as this runs for
// every byte of every name.
constexpr auto kEndsName = [] {
    std::array<bool, 256> table{};
    for (unsigned char c : {' ', '\n', '\r', '\t', '>', '/', '=', '<', '&', '"', '\''}) table[c] = true;
    return table;
}();
bool EndsName(char c) { return kEndsName[static_cast<unsigned char>(c)]; }

// memchr for the short distances of markup: most values and texts of a
// sheet are a few bytes long, shorter than the set-up of a vector search.
const char* FindByte(const char* from, const char* end, char c) {
    const char* shortEnd = end - from > 16 ? from + 16 : end;
    for (const char* p = from; p < shortEnd; ++p)
        if (*p == c) return p;
    if (shortEnd == end) return nullptr;
    return static_cast<const char*>(std::memchr(shortEnd, c, static_cast<std::size_t>(end - shortEnd)));
}

constexpr auto kCannotFollowName = ByteSet("<&\"'");
constexpr auto kCannotStartName = ByteSet("0123456789-.:");

// A name read up to EndsName: not empty, not starting as no name may start,
// and not stopped by a character that cannot follow a name.
bool ValidName(std::string_view name, char stop) {
    return !name.empty() && !kCannotFollowName[static_cast<unsigned char>(stop)] &&
           !kCannotStartName[static_cast<unsigned char>(name.front())];
}

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        char x = a[i], y = b[i];
        if (x >= 'a' && x <= 'z') x = static_cast<char>(x - 32);
        if (y >= 'a' && y <= 'z') y = static_cast<char>(y - 32);
        if (x != y) return false;
    }
    return true;
}

// What makes text differ from its bytes: a reference, or a CR of a line end.
constexpr auto kRewritesText = ByteSet("&\r");
// Texts up to this long are read in one walk.
constexpr std::size_t kShortText = 64;

// The longest reference worth reading: &#x10FFFF; with some leading zeros.
constexpr std::size_t kMaxReference = 16;

}  // namespace

XmlScanner::XmlScanner(std::string partName, XmlHandler& handler, bool offerMarkup)
    : partName_(std::move(partName)), handler_(handler), filter_(handler), offerMarkup_(offerMarkup) {
    handler_.Parser = this;
}

XmlScanner::~XmlScanner() { handler_.Parser = nullptr; }

bool XmlScanner::Accepts(std::string_view start) {
    if (start.size() >= 2 &&
        ((start[0] == '\xFE' && start[1] == '\xFF') || (start[0] == '\xFF' && start[1] == '\xFE')))
        return false;
    if (!start.empty() && start[0] == '\0') return false;
    if (start.substr(0, 3) == "\xEF\xBB\xBF") start.remove_prefix(3);
    if (start.find("<!DOCTYPE") != std::string_view::npos) return false;
    if (start.substr(0, 5) != "<?xml") return true;
    const std::size_t close = start.find("?>");
    if (close == std::string_view::npos) return false;
    const std::string_view declaration = start.substr(0, close);
    const std::size_t at = declaration.find("encoding");
    if (at == std::string_view::npos) return true;
    std::size_t i = at + 8;
    while (i < declaration.size() && (IsSpace(declaration[i]) || declaration[i] == '=')) ++i;
    if (i >= declaration.size() || (declaration[i] != '"' && declaration[i] != '\'')) return false;
    const std::size_t end = declaration.find(declaration[i], i + 1);
    if (end == std::string_view::npos) return false;
    return EqualsNoCase(declaration.substr(i + 1, end - i - 1), "UTF-8");
}

void XmlScanner::Fail(const std::string& message) { FailAt(current_, message); }

void XmlScanner::FailAtMarkup(const char* where, const std::string& message) {
    FailAt(static_cast<std::size_t>(where - buffer_.data()), message);
}

// The plain elements a handler takes must be read where the events for
// them would have been: inside the root, not skipped, and not nested past
// the depth allowed.
bool XmlScanner::OffersMarkup() const {
    return offerMarkup_ && handler_.MarkupDepth > 0 && depth_ > 0 &&
           depth_ + static_cast<std::size_t>(handler_.MarkupDepth) <=
               static_cast<std::size_t>(kMaxXmlDepth) &&
           filter_.Passing();
}

void XmlScanner::FailAt(std::size_t pos, const std::string& message) {
    if (!error_.empty()) return;
    std::uint64_t line = lines_, column = column_;
    for (std::size_t i = 0; i < pos && i < buffer_.size(); ++i) {
        if (buffer_[i] == '\n') {
            ++line;
            column = 1;
        } else {
            ++column;
        }
    }
    error_ =
        partName_ + ": line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + message;
}

bool XmlScanner::Feed(const char* data, std::size_t size) {
    if (!error_.empty()) return false;
    const bool final = size == 0;
    buffer_.append(data, size);
    if (!CheckUtf8(std::string_view(data, size), final)) return false;
    // An incomplete token is retried only once the input behind it has
    // doubled, so that a long one is not rescanned for every chunk.
    if (!final && buffer_.size() < 2 * pending_) return true;
    if (!started_) {
        if (buffer_.size() < 3 && !final) return true;  // a byte order mark may follow
        started_ = true;
        if (buffer_.compare(0, 3, "\xEF\xBB\xBF") == 0) buffer_.erase(0, 3);
    }
    const std::size_t consumed = Scan(final);
    current_ = 0;
    if (!error_.empty()) return false;

    // Keep the place of the first unread byte for messages.
    const char* p = buffer_.data();
    const char* end = p + consumed;
    while (const void* nl = std::memchr(p, '\n', static_cast<std::size_t>(end - p))) {
        ++lines_;
        column_ = 1;
        p = static_cast<const char*>(nl) + 1;
    }
    column_ += static_cast<std::uint64_t>(end - p);
    buffer_.erase(0, consumed);
    pending_ = buffer_.size();
    if (pending_ > kMaxMarkupLength) {
        FailAt(0, "markup longer than " + std::to_string(kMaxMarkupLength >> 20) + " MiB");
        return false;
    }

    if (final) {
        if (!buffer_.empty())
            FailAt(0, "unexpected end of the part");
        else if (depth_ > 0)
            FailAt(0, "unclosed element <" + names_.substr(openNames_.back()) + ">");
        else if (!rootSeen_)
            FailAt(0, "no element found");
    }
    return error_.empty();
}

// Every byte of the part is checked as it arrives, markup and text alike:
// expat refuses the part for a malformed sequence anywhere, and so must the
// scanner, or a workbook would open or not by which of the two read it.
// piece has just been appended to buffer_.
bool XmlScanner::CheckUtf8(std::string_view piece, bool final) {
    const std::size_t pieceStart = buffer_.size() - piece.size();
    std::size_t good = 0;
    bool cutShort = false;
    if (!utf8Carry_.empty()) {
        // The cut-off sequence with the bytes that may complete it.
        const std::size_t take = std::min(piece.size(), 4 - utf8Carry_.size());
        const std::string joined = utf8Carry_ + std::string(piece.substr(0, take));
        const std::size_t joinedGood = WellFormedUtf8Prefix(joined, cutShort);
        if (joinedGood == 0) {
            if (cutShort && !final) {
                utf8Carry_ = joined;
                return true;
            }
            FailAt(pieceStart >= utf8Carry_.size() ? pieceStart - utf8Carry_.size() : 0,
                   "not well-formed UTF-8");
            return false;
        }
        // Its first sequence is whole, and longer than what was carried.
        good = joinedGood - utf8Carry_.size();
        utf8Carry_.clear();
    }
    good += WellFormedUtf8Prefix(piece.substr(good), cutShort);
    if (good == piece.size()) return true;
    if (cutShort && !final) {
        utf8Carry_.assign(piece.substr(good));
        return true;
    }
    FailAt(pieceStart + good, "not well-formed UTF-8");
    return false;
}

std::size_t XmlScanner::Scan(bool final) {
    const char* b = buffer_.data();
    const std::size_t n = buffer_.size();
    std::size_t pos = 0;
    while (pos < n && error_.empty()) {
        current_ = pos;
        if (b[pos] != '<') {
            // Most texts of a sheet are a cell's few bytes: one walk finds
            // their end and whether anything in them is rewritten, and such
            // a text goes to the handler as it stands. A longer one is
            // searched on from where the walk stopped.
            const std::size_t shortEnd = std::min(n, pos + kShortText);
            std::size_t end = pos;
            bool rewritten = false;
            for (; end < shortEnd && b[end] != '<'; ++end)
                rewritten |= kRewritesText[static_cast<unsigned char>(b[end])];
            if (end < shortEnd && !rewritten && depth_ > 0) {
                filter_.Text(std::string_view(b + pos, end - pos));
                pos = end;
                continue;
            }
            const char* lt = end < shortEnd ? b + end : FindByte(b + end, b + n, '<');
            end = lt ? static_cast<std::size_t>(lt - b) : n;
            if (!lt && !final) {
                // Hold back a reference that the next chunk completes.
                const std::size_t amp = std::string_view(b + pos, n - pos).rfind('&');
                if (amp != std::string_view::npos &&
                    std::memchr(b + pos + amp, ';', n - pos - amp) == nullptr)
                    end = pos + amp;
                // And a CR whose LF may come next.
                if (end > pos && b[end - 1] == '\r') --end;
                if (end == pos) break;
            }
            if (!Characters(pos, end)) return pos;
            pos = end;
            continue;
        }
        if (pos + 1 >= n) {
            if (final) FailAt(pos, "unexpected end of the part");
            break;
        }
        const char c = b[pos + 1];
        if (c != '/' && c != '?' && c != '!' && OffersMarkup()) {
            const std::size_t taken = handler_.TakeMarkup(std::string_view(b + pos, n - pos));
            if (!error_.empty()) return pos;
            if (taken > 0) {
                pos += taken;
                continue;
            }
        }
        std::size_t next = pos;
        Step step;
        if (c == '/')
            step = EndTag(pos, next);
        else if (c == '?' || c == '!')
            step = Special(pos, next);
        else
            step = StartTag(pos, next);
        if (step == Step::Failed) return pos;
        if (step == Step::NeedMore) {
            if (final) FailAt(pos, "unexpected end of the part");
            break;
        }
        pos = next;
    }
    return pos;
}

XmlScanner::Step XmlScanner::StartTag(std::size_t pos, std::size_t& next) {
    const char* b = buffer_.data();
    const std::size_t n = buffer_.size();
    std::size_t i = pos + 1;
    while (i < n && !EndsName(b[i])) ++i;
    if (i >= n) return Step::NeedMore;
    const std::string_view name(b + pos + 1, i - pos - 1);
    if (!ValidName(name, b[i])) {
        FailAt(pos, "malformed start tag");
        return Step::Failed;
    }

    attributes_.clear();
    std::size_t decodeBytes = 0;
    bool selfClosing = false;
    for (;;) {
        const std::size_t before = i;
        while (i < n && IsSpace(b[i])) ++i;
        if (i >= n) return Step::NeedMore;
        if (b[i] == '>') {
            ++i;
            break;
        }
        if (b[i] == '/') {
            if (i + 1 >= n) return Step::NeedMore;
            if (b[i + 1] != '>') {
                FailAt(i, "malformed start tag");
                return Step::Failed;
            }
            selfClosing = true;
            i += 2;
            break;
        }
        if (i == before) {  // attributes are separated by white space
            FailAt(i, "malformed attribute");
            return Step::Failed;
        }
        const std::size_t nameStart = i;
        while (i < n && !EndsName(b[i])) ++i;
        if (i >= n) return Step::NeedMore;
        const std::string_view attributeName(b + nameStart, i - nameStart);
        if (!ValidName(attributeName, b[i])) {
            FailAt(nameStart, "malformed attribute");
            return Step::Failed;
        }
        while (i < n && IsSpace(b[i])) ++i;
        if (i >= n) return Step::NeedMore;
        if (b[i] != '=') {
            FailAt(nameStart, "malformed attribute");
            return Step::Failed;
        }
        ++i;
        while (i < n && IsSpace(b[i])) ++i;
        if (i >= n) return Step::NeedMore;
        const char quote = b[i];
        if (quote != '"' && quote != '\'') {
            FailAt(i, "attribute value without quotes");
            return Step::Failed;
        }
        // One pass for the closing quote, a stray "<" and references.
        std::size_t valueEnd = i + 1;
        bool reference = false;
        for (;;) {
            while (valueEnd < n && !kStopsValue[static_cast<unsigned char>(b[valueEnd])]) ++valueEnd;
            if (valueEnd >= n) return Step::NeedMore;
            const char stop = b[valueEnd];
            if (stop == quote) break;
            if (stop == '<') {
                FailAt(valueEnd, "\"<\" in an attribute value");
                return Step::Failed;
            }
            // References and white space other than the blank are rewritten.
            reference |= stop != '"' && stop != '\'';
            ++valueEnd;
        }
        const std::string_view value(b + i + 1, valueEnd - i - 1);
        if (reference) decodeBytes += value.size();
        attributes_.push_back(LocalName(attributeName));
        attributes_.push_back(value);
        i = valueEnd + 1;
    }

    if (decodeBytes > 0) {
        // Reserved up front: a decoded value is never longer than its
        // source, so the views below stay valid.
        decoded_.clear();
        decoded_.reserve(decodeBytes);
        for (std::size_t k = 1; k < attributes_.size(); k += 2) {
            const std::string_view raw = attributes_[k];
            bool rewrite = false;
            for (char c : raw) rewrite |= c == '&' || static_cast<unsigned char>(c) < 0x20;
            if (!rewrite) continue;  // only the values counted in decodeBytes are copied
            const std::size_t start = decoded_.size();
            for (std::size_t j = 0; j < raw.size();) {
                if (raw[j] != '&') {
                    // Attribute-value normalisation (XML 1.0, 3.3.3): a line
                    // end (CR LF counts as one), tab or LF becomes a blank.
                    const char c = raw[j];
                    decoded_.push_back(c == '\t' || c == '\n' || c == '\r' ? ' ' : c);
                    j += c == '\r' && j + 1 < raw.size() && raw[j + 1] == '\n' ? 2 : 1;
                    continue;
                }
                const std::size_t semi = raw.find(';', j);
                if (semi == std::string_view::npos || !Reference(raw.substr(j + 1, semi - j - 1), decoded_)) {
                    FailAt(pos, "malformed reference in an attribute value");
                    return Step::Failed;
                }
                j = semi + 1;
            }
            attributes_[k] = std::string_view(decoded_.data() + start, decoded_.size() - start);
        }
    }

    if (depth_ == 0 && rootSeen_) {
        FailAt(pos, "junk after the root element");
        return Step::Failed;
    }
    if (depth_ >= static_cast<std::size_t>(kMaxXmlDepth)) {
        FailAt(pos, "elements nested too deeply");
        return Step::Failed;
    }
    rootSeen_ = true;
    next = i;
    const std::string_view local = LocalName(name);
    filter_.Start(local, XmlAttributes(attributes_.data(), attributes_.size() / 2));
    if (selfClosing) {
        filter_.End(local);
    } else {
        openNames_.push_back(names_.size());
        names_.append(name);
        ++depth_;
    }
    return error_.empty() ? Step::Done : Step::Failed;
}

XmlScanner::Step XmlScanner::EndTag(std::size_t pos, std::size_t& next) {
    const char* b = buffer_.data();
    const std::size_t n = buffer_.size();
    if (depth_ == 0) {
        FailAt(pos, "mismatched tag");
        return Step::Failed;
    }
    // Compared with the open element's name directly, without reading the
    // name on its own first.
    const std::string_view open = std::string_view(names_).substr(openNames_.back());
    std::size_t i = pos + 2;
    if (n - i <= open.size()) return Step::NeedMore;
    if (!SameName(std::string_view(b + i, open.size()), open)) {
        FailAt(pos, "mismatched tag");
        return Step::Failed;
    }
    i += open.size();
    while (i < n && IsSpace(b[i])) ++i;
    if (i >= n) return Step::NeedMore;
    if (b[i] != '>') {
        FailAt(pos, "mismatched tag");
        return Step::Failed;
    }
    --depth_;
    names_.resize(openNames_.back());
    openNames_.pop_back();
    next = i + 1;
    filter_.End(LocalName(std::string_view(b + pos + 2, open.size())));  // names_ has let go of open
    return error_.empty() ? Step::Done : Step::Failed;
}

// Processing instructions, comments, CDATA sections; a document type
// declaration is refused.
XmlScanner::Step XmlScanner::Special(std::size_t pos, std::size_t& next) {
    const std::string_view rest(buffer_.data() + pos, buffer_.size() - pos);
    std::string_view close;
    if (rest[1] == '?') {
        close = "?>";
    } else if (rest.size() < 9 && (rest.size() < 4 || rest.substr(0, 4) != "<!--")) {
        return Step::NeedMore;
    } else if (rest.substr(0, 4) == "<!--") {
        close = "-->";
    } else if (rest.substr(0, 9) == "<![CDATA[") {
        close = "]]>";
        if (depth_ == 0) {
            FailAt(pos, "CDATA section outside the root element");
            return Step::Failed;
        }
    } else {
        FailAt(pos,
               rest.substr(0, 9) == "<!DOCTYPE" ? "document type declaration in a part" : "malformed markup");
        return Step::Failed;
    }
    const std::size_t start = close == "]]>" ? 9 : close == "-->" ? 4 : 2;
    const std::size_t end = rest.find(close, start);
    if (end == std::string_view::npos) return Step::NeedMore;
    if (close == "]]>") EmitText(rest.substr(start, end - start));
    next = pos + end + close.size();
    return error_.empty() ? Step::Done : Step::Failed;
}

// Line ends reach the handler as LF alone, CR LF and CR alike (XML 1.0, 2.11).
void XmlScanner::EmitText(std::string_view text) {
    if (std::memchr(text.data(), '\r', text.size()) == nullptr) {
        filter_.Text(text);
        return;
    }
    lineText_.clear();
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] != '\r') {
            lineText_.push_back(text[i]);
            continue;
        }
        lineText_.push_back('\n');
        if (i + 1 < text.size() && text[i + 1] == '\n') ++i;
    }
    filter_.Text(lineText_);
}

bool XmlScanner::Characters(std::size_t begin, std::size_t end) {
    std::string_view text(buffer_.data() + begin, end - begin);
    if (depth_ == 0) {
        for (char c : text) {
            if (!IsSpace(c)) {
                FailAt(begin, "text outside the root element");
                return false;
            }
        }
        return true;
    }
    while (!text.empty()) {
        const std::size_t amp = text.find('&');
        if (amp == std::string_view::npos) {
            EmitText(text);
            break;
        }
        if (amp > 0) EmitText(text.substr(0, amp));
        const std::size_t semi = text.find(';', amp);
        reference_.clear();
        if (semi == std::string_view::npos || semi - amp > kMaxReference ||
            !Reference(text.substr(amp + 1, semi - amp - 1), reference_)) {
            FailAt(begin + static_cast<std::size_t>(text.data() - (buffer_.data() + begin)) + amp,
                   "malformed or undefined reference");
            return false;
        }
        filter_.Text(reference_);
        text.remove_prefix(semi + 1);
    }
    return error_.empty();
}

// The text of a reference without its & and ; (XML 1.0, 4.1 and 4.6).
bool XmlScanner::Reference(std::string_view text, std::string& out) {
    if (text == "lt")
        out.push_back('<');
    else if (text == "gt")
        out.push_back('>');
    else if (text == "amp")
        out.push_back('&');
    else if (text == "quot")
        out.push_back('"');
    else if (text == "apos")
        out.push_back('\'');
    else if (text.size() >= 2 && text[0] == '#') {
        const bool hex = text[1] == 'x';
        const std::string_view digits = text.substr(hex ? 2 : 1);
        if (digits.empty() || digits.size() > 8) return false;
        char32_t value = 0;
        for (char c : digits) {
            int d;
            if (c >= '0' && c <= '9')
                d = c - '0';
            else if (hex && c >= 'a' && c <= 'f')
                d = c - 'a' + 10;
            else if (hex && c >= 'A' && c <= 'F')
                d = c - 'A' + 10;
            else
                return false;
            value = value * (hex ? 16 : 10) + static_cast<char32_t>(d);
        }
        // The characters XML allows (XML 1.0, 2.2).
        const bool allowed = value == 0x9 || value == 0xA || value == 0xD ||
                             (value >= 0x20 && value <= 0xD7FF) || (value >= 0xE000 && value <= 0xFFFD) ||
                             (value >= 0x10000 && value <= 0x10FFFF);
        if (!allowed) return false;
        AppendCodePoint(value, out);
    } else {
        return false;
    }
    return true;
}

}  // namespace quillmere::workbook
