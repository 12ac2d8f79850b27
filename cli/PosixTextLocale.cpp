/*
 * Turns the environment's POSIX locale settings into the text forms and message language the
 * program uses. Variables are first reduced to one locale name per category, then the platform
 * layer is asked for that locale's radix, formats and AM/PM strings, and the strftime formats are
 * rewritten as pictures. Each form starts from TextLocale's default and is replaced only when the
 * locale supplies something usable. The functions taking names do not read the environment
 * themselves, so they can be called with any names.
 */
#include "PosixTextLocale.h"

#include <cstdlib>

#include "platform/NamedLocale.h"
#include "unicode/Utf8.h"

namespace quillmere {

using workbook::TextLocale;

namespace {

std::string Variable(const char* name) {
    const char* value = std::getenv(name);
    return value ? value : "";
}

// The locale name the environment sets for a category, as setlocale finds it.
std::string CategoryName(const char* category) {
    // A variable that is set but empty counts as unset, so the search goes on to the next one.
    for (const char* name : {"LC_ALL", category, "LANG"}) {
        std::string value = Variable(name);
        if (!value.empty()) return value;
    }
    return {};
}

// Cuts territory, encoding and modifier: "ja_JP.UTF-8" gives "ja" and "C.UTF-8" gives "C". Without
// a separator, find_first_of returns npos and the whole name stays.
std::string_view LanguageOf(std::string_view name) { return name.substr(0, name.find_first_of("_.@")); }

bool KeepsDefaults(const std::string& name) {
    const std::string_view n(name);
    const auto language = LanguageOf(n);
    return n.empty() || language == "C" || language == "POSIX" || language == "ja";
}

// A bare letter would be read as a picture field, so text holding an ASCII letter is quoted whole,
// while separators such as "/" go in as they are. Apostrophes are dropped because one inside would
// end the quotes early: " o'clock" becomes "' oclock'".
void AppendLiteral(std::string_view text, std::string& picture) {
    bool hasLetter = false;
    for (char c : text)
        if ((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) hasLetter = true;
    if (hasLetter) picture.push_back('\'');
    for (char c : text)
        if (c != '\'') picture.push_back(c);
    if (hasLetter) picture.push_back('\'');
}

// Gathers the text between conversions in literal and writes it out before each conversion, which
// keeps the order of the format. depth limits %r to one expansion: a twelve-hour format that
// itself contains %r adds nothing for it instead of recursing without end.
void AppendPicture(std::string_view format, std::string_view twelveHourFormat, int depth,
                   std::string& picture) {
    std::string literal;
    for (std::size_t i = 0; i < format.size(); ++i) {
        if (format[i] != '%') {
            literal.push_back(format[i]);
            continue;
        }
        AppendLiteral(literal, picture);
        literal.clear();
        // Flags, field widths and the E and O modifiers: only "-" (no padding) matters.
        bool unpadded = false;
        ++i;
        // Moves past the flags to the conversion letter, so "%-d" gives "d" where "%d" gives "dd".
        while (i < format.size() && std::string_view("-_0^#").find(format[i]) != std::string_view::npos)
            unpadded |= format[i++] == '-';
        while (i < format.size() && format[i] >= '0' && format[i] <= '9') ++i;
        if (i < format.size() && (format[i] == 'E' || format[i] == 'O')) ++i;
        // A format that ends inside a conversion, as in "%-", adds nothing for it.
        if (i >= format.size()) break;
        const auto twoOrOne = [&](const char* two, const char* one) { picture += unpadded ? one : two; };
        switch (format[i]) {
            case 'Y':
                picture += "yyyy";
                break;
            case 'y':
                twoOrOne("yy", "y");
                break;
            case 'm':
                twoOrOne("MM", "M");
                break;
            case 'd':
                twoOrOne("dd", "d");
                break;
            case 'e':
                picture += "d";
                break;
            case 'H':
                twoOrOne("HH", "H");
                break;
            case 'k':
                picture += "H";
                break;
            case 'I':
                twoOrOne("hh", "h");
                break;
            case 'l':
                picture += "h";
                break;
            case 'M':
                twoOrOne("mm", "m");
                break;
            case 'S':
                twoOrOne("ss", "s");
                break;
            case 'p':
            case 'P':
                picture += "tt";
                break;
            case 'D':
                picture += "MM/dd/yy";
                break;
            case 'F':
                picture += "yyyy-MM-dd";
                break;
            case 'T':
                picture += "HH:mm:ss";
                break;
            case 'R':
                picture += "HH:mm";
                break;
            case 'r':
                if (depth == 0) AppendPicture(twelveHourFormat, {}, depth + 1, picture);
                break;
            case 'n':
            case 't':
                picture += ' ';
                break;
            case '%':
                // The percent sign starts the next literal, so it is quoted together with any
                // letters that follow: "%%a" becomes "'%a'".
                literal.push_back('%');
                break;
            default:
                break;  // names, week numbers, time zones: no picture
        }
    }
    AppendLiteral(literal, picture);
}

}  // namespace

std::u16string PictureFromStrftime(std::string_view format, std::string_view twelveHourFormat) {
    std::string picture;
    AppendPicture(format, twelveHourFormat, 0, picture);
    return Utf16FromUtf8(picture);
}

TextLocale TextLocaleFromNames(const std::string& numericName, const std::string& timeName) {
    TextLocale text;
    // The two names are handled independently, so a numeric locale that keeps the defaults does
    // not stop the time locale from setting its forms.
    if (!KeepsDefaults(numericName)) {
        if (const auto radix = platform::RadixOfLocale(numericName); radix && !radix->empty())
            text.DecimalSeparator = Utf16FromUtf8(*radix);
    }
    if (!KeepsDefaults(timeName)) {
        if (const auto formats = platform::TimeFormatsOfLocale(timeName)) {
            const std::string twelveHour =
                formats->TwelveHourTime.empty() ? "%I:%M:%S %p" : formats->TwelveHourTime;
            std::u16string date = PictureFromStrftime(formats->Date, twelveHour);
            std::u16string time = PictureFromStrftime(formats->Time, twelveHour);
            // A format made up only of conversions without a picture, such as "%A", comes back
            // empty; the default form then stays.
            if (!date.empty()) text.ShortDate = std::move(date);
            if (!time.empty()) text.LongTime = std::move(time);
            // Once the time locale's formats are found, a missing designator becomes plain AM or
            // PM rather than TextLocale's default.
            text.AmDesignator = formats->Am.empty() ? u"AM" : Utf16FromUtf8(formats->Am);
            text.PmDesignator = formats->Pm.empty() ? u"PM" : Utf16FromUtf8(formats->Pm);
        }
    }
    return text;
}

TextLocale TextLocaleFromEnvironment() {
    return TextLocaleFromNames(CategoryName("LC_NUMERIC"), CategoryName("LC_TIME"));
}

Language MessageLanguageFromEnvironment() {
    return MessageLanguageFromNames(Variable("LC_ALL"), Variable("LC_MESSAGES"), Variable("LANG"));
}

Language MessageLanguageFromNames(const std::string& all, const std::string& messages,
                                  const std::string& lang) {
    // The first name that is not empty decides alone: with "de_DE" in all and "ja_JP" in lang the
    // answer is English.
    for (const std::string* name : {&all, &messages, &lang})
        if (!name->empty()) return LanguageOf(*name) == "ja" ? Language::Japanese : Language::English;
    return Language::English;
}

}  // namespace quillmere
