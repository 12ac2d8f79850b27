#include <gtest/gtest.h>

#include <string>

#include "platform/windows/LocaleFormsOf.h"

namespace quillmere::test {
namespace {

using platform::LocaleForms;

// A date picture with each run of one letter written once ("yyyy/MM/dd" as
// "y/M/d"): the order of the fields and their separators, which Windows and
// Wine agree on, where they differ on leading zeros.
std::u16string Shape(const std::u16string& picture) {
    std::u16string shape;
    for (char16_t c : picture)
        if (shape.empty() || c != shape.back()) shape += c;
    return shape;
}

TEST(LocaleFormsOf, GivesTheRegionSettingsAsWindowsWritesThem) {
    const struct {
        const wchar_t* Locale;
        const char16_t* DecimalSeparator;
        const char16_t* DateShape;
        const char16_t* LongTime;
        const char16_t* AmDesignator;  // nullptr: neither designator checked
        const char16_t* PmDesignator;
    } cases[] = {
        {L"ja-JP", u".", u"y/M/d", u"H:mm:ss", u"午前", u"午後"},
        {L"de-DE", u",", u"d.M.y", u"HH:mm:ss", nullptr, nullptr},
        {L"en-US", u".", u"M/d/y", u"h:mm:ss tt", u"AM", u"PM"},
    };
    for (const auto& c : cases) {
        const LocaleForms forms = platform::LocaleFormsOf(c.Locale);
        const std::wstring name = c.Locale;
        const std::string locale(name.begin(), name.end());
        EXPECT_EQ(forms.DecimalSeparator, c.DecimalSeparator) << locale;
        EXPECT_EQ(Shape(forms.ShortDate), c.DateShape) << locale;
        EXPECT_EQ(forms.LongTime, c.LongTime) << locale;
        if (c.AmDesignator) {
            EXPECT_EQ(forms.AmDesignator, c.AmDesignator) << locale;
            EXPECT_EQ(forms.PmDesignator, c.PmDesignator) << locale;
        }
    }
}

TEST(UserLocaleForms, GivesTheUsersForms) {
    const std::optional<LocaleForms> forms = platform::UserLocaleForms();
    ASSERT_TRUE(forms.has_value());
    EXPECT_FALSE(forms->DecimalSeparator.empty());
    EXPECT_NE(forms->ShortDate.find(u'y'), std::u16string::npos);
    EXPECT_NE(forms->LongTime.find(u"ss"), std::u16string::npos);
}

}  // namespace
}  // namespace quillmere::test
