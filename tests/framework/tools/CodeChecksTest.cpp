// Fiscal and personal codes, check digits and barcode pictures, as tables of cases.
#include "framework/tools/CodeValidation.h"
#include "framework/tools/ScannedCodes.h"
#include "framework/tools/SerialIntervals.h"
#include "framework/tools/TextHelpers.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/ScriptedUserInterface.h"
#include "platform/ui/Trace.h"

#include "QStringPrint.h"

#include <gtest/gtest.h>

namespace qox::tools {
namespace {

TEST(FiscalCodes, ValidareCUIAsATable) {
    struct Case {
        const char* code;
        bool valid;
    };
    const Case cases[] = {
        {"18547290", true},      {"RO18547290", true},  {"RO 18547290", true},
        {" ro18547290 ", true},  {"18547291", false},   {"12345674", true},
        {"RO12345675", false},   {"RO123456789012", false},  // 13 characters and more
        {"12345678901", false},  // 11 digits
        {"", false},             {"ABCDEF", false},     {"DE123456789", true},
        {"FR1O345678901", false}, {"FRAB345678901", true},
        {"4", false},
    };
    for (const Case& c : cases) EXPECT_EQ(ValidareCUI(c.code), c.valid) << c.code;
}

TEST(FiscalCodes, EuropeanVatNumbersByCountry) {
    struct Case {
        const char* code;
        bool valid;
    };
    const Case cases[] = {
        {"NL123456789B01", true}, {"NL123456789101", false}, {"IE1234567T", true},
        {"IE1234567TW", true},    {"IE12345678", false},     {"ATU1234567", false},
        {"ATU12345678", true},    {"AT U 12345678", true},   {"EL123456789", true},
        {"GR123456789", false},   {"XI12345", true},         {"GB1234", false},
        {"CY12345678L", true},    {"CY123456789", false},    {"ES X1234567X", true},
        {"RO1", false},           {"RO12", true},            {"US123456789", false},
        {"LT123456789012", true}, {"LT1234567890", false},
    };
    for (const Case& c : cases) EXPECT_EQ(ValidareCodTVAUE(c.code), c.valid) << c.code;
}

class PersonalCodes : public ::testing::Test {
protected:
    void SetUp() override { saved_ = ui::SetUserInterface(ui_); }
    void TearDown() override {
        ui::SetUserInterface(saved_);
        ModTestare = false;
    }
    std::shared_ptr<ui::ScriptedUserInterface> ui_ = std::make_shared<ui::ScriptedUserInterface>();
    std::shared_ptr<ui::UserInterface> saved_;
};

TEST_F(PersonalCodes, ReasonsAndMessagesAsATable) {
    struct Case {
        const char* code;
        bool valid;
        const char* message;  // empty: none
    };
    const Case cases[] = {
        {"1800101123450", true, ""},
        {"1800101123451", false, "Atentie ! CNP eronat.... "},
        {"0800101123450", false, "Primul caracter invalid"},
        {"18001011234A0", false, "CNP trebuie sa aiba 13 caractere"},
        {"180010112345", false, "CNP trebuie sa aiba 13 caractere"},
        {"1801301123450", false, "Atentie ! CNP eronat.... "},  // month 13
        {"5000229123453", true, ""},                               // 29.02 of year 00
        {"5010229123451", false, "Atentie ! CNP eronat.... "},  // 29.02 of year 01
    };
    for (const Case& c : cases) {
        ui_ = std::make_shared<ui::ScriptedUserInterface>();
        ui_->AnswerMessage(ui::ModalResult::Ok);
        ui::SetUserInterface(ui_);
        QString code = c.code;
        EXPECT_EQ(ValidareCNP(code, "Persoana fizica", false), c.valid) << c.code;
        const auto messages = ui_->Messages();
        if (*c.message) {
            ASSERT_EQ(messages.size(), 1u) << c.code;
            EXPECT_EQ(messages[0].text, c.message) << c.code;
            EXPECT_EQ(messages[0].caption, "Persoana fizica");
            EXPECT_EQ(messages[0].kind, ui::DialogKind::Warning);
        } else {
            EXPECT_TRUE(messages.empty()) << c.code;
        }
    }
}

TEST_F(PersonalCodes, SilentModeOnlyAnswers) {
    QString code = "0800101123450";
    EXPECT_FALSE(ValidareCNP(code, "x", true));
    EXPECT_TRUE(ui_->Messages().empty());
}

TEST_F(PersonalCodes, TestModeCompletesTwelveDigitsAndStillRefuses) {
    ModTestare = true;
    ui_->AnswerMessage(ui::ModalResult::Ok);
    QString code = "180010112345";
    EXPECT_FALSE(ValidareCNP(code, "x", false));
    EXPECT_EQ(code, "1800101123450");
    ASSERT_EQ(ui_->Messages().size(), 1u);
    EXPECT_EQ(ui_->Messages()[0].text, "Atentie ! CNP eronat.... ");
}

TEST(CheckDigits, Gs1OfElevenDigits) {
    EXPECT_EQ(CalculCifraControl("00000000000"), 0);
    EXPECT_EQ(CalculCifraControl("10000000000"), 7);
    EXPECT_EQ(CalculCifraControl("59400000000"), 4);
    EXPECT_THROW(CalculCifraControl("0000000000"), Error);
    EXPECT_THROW(CalculCifraControl("000000000000"), Error);
    try {
        CalculCifraControl("123");
    } catch (const Error& e) {
        EXPECT_EQ(e.message(), "Codul trebuie sa contina exact 11 cifre");
    }
    EXPECT_THROW(CalculCifraControl("0000000000A"), Error);
}

TEST(CheckDigits, LuhnAndDigits) {
    EXPECT_EQ(CifraControlLuhn("7992739871"), 3);
    EXPECT_EQ(CifraControlLuhn("0"), 0);
    EXPECT_EQ(CifraControlLuhn("7x92739871"), CifraControlLuhn("7092739871"));
    EXPECT_EQ(DoarCifre("RO 12-34.5x"), "12345");
}

TEST(ScannedCodes, ExtractGtinAsATable) {
    struct Case {
        const char* code;
        const char* gtin;
    };
    const Case cases[] = {
        {"0105901234123457", "0105901234123457"},                      // 16 characters
        {"01059012341234571012345678", "05901234123457"},              // then a batch
        {"0105901234123457172512311012AB", "05901234123457"},          // then an expiry
        {"010590123412345721123456789012", "010590123412345721123456789012"},
        {"+H123PROD12345X/$$3251231", "PROD12345"},                    // HIBC
        {"=H123PROD12345X/$$3251231", "PROD12345"},
        {"AB/CD+EFGHIJ", "AB/CD+EFGHIJ"},                              // "/" before "+"
        {"+1234/", ""},
    };
    for (const Case& c : cases) EXPECT_EQ(ExtractGTIN(c.code), c.gtin) << c.code;
}

TEST(ScannedCodes, WeighedGoodsFactor) {
    EXPECT_EQ(GetFactorFractie("2812345", "27,28"), 100);
    EXPECT_EQ(GetFactorFractie("2912345", "27,28"), 1000);
    EXPECT_EQ(GetFactorFractie("ab12", "AB"), 100);
    EXPECT_EQ(GetFactorFractie("2812345", ""), 1000);
}

int DarkPixels(const QImage& image) {
    int dark = 0;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x) dark += qGray(image.pixel(x, y)) < 128;
    return dark;
}

TEST(BarcodePictures, SizeFollowsTheSymbologyAndTheDataLength) {
    struct Case {
        QString data;
        const char* symbology;
        int width, height;
    };
    const Case cases[] = {
        {QString(150, 'x'), "", 150, 150},
        {QString(50, 'x'), "bcQRCode", 100, 100},
        {QString(201, 'x'), "", 250, 250},
        {QString(601, 'x'), "", 300, 300},
        {"5901234123457", "bcEan13", 160, 30},
        {"ABC123", "bcCode128", 100, 30},
        {QString(25, 'A'), "bcCode128", 210, 30},
        {QString(31, 'A'), "bcCode128", 350, 30},
    };
    for (const Case& c : cases) {
        const QImage image = GenereazaBitmapCodBare(c.data, c.symbology);
        EXPECT_EQ(image.size(), QSize(c.width, c.height)) << c.symbology;
        EXPECT_GT(DarkPixels(image), image.width() * image.height() / 10) << c.symbology;
    }
}

TEST(BarcodePictures, UnknownSymbologyFallsBackToQrWithATraceLine) {
    auto& log = ui::TraceLog::Instance();
    log.Clear();
    log.SetActive(true);
    log.SetTraceMode(true);
    const QImage image = GenereazaBitmapCodBare("abc", "bcNone");
    log.SetActive(false);
    EXPECT_EQ(image.size(), QSize(100, 100));
    EXPECT_TRUE(log.Lines().join("\n").contains("Tip cod bare necunoscut: bcNone"));
}

}  // namespace
}  // namespace qox::tools
