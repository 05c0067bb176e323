#include "server/JsonText.h"
#include "server/MaskSecrets.h"
#include "server/RequestValues.h"
#include "server/ResultObj.h"
#include "server/ServerHelpers.h"

#include <gtest/gtest.h>
#include <QRandomGenerator>
#include <QRegularExpression>

using namespace qox::server;

TEST(MaskSecrets, EdgeCases) {
    struct Case {
        const char* body;
        const char* logged;
    };
    const Case cases[] = {
        {R"({"Password" : "a b"})", R"({"Password":"***"})"},
        {R"({"Password":""})", R"({"Password":""})"},
        {R"({"PasswordEncrypted":"D","AccessTokenEndpoint":"http://x"})",
         R"({"PasswordEncrypted":"D","AccessTokenEndpoint":"http://x"})"},
        {R"({"ClientSecret":"s","RefreshToken":"t","AuthKey":"k","API_Key":"k","API_Secret":"s","parola":"p","pwd":"p"})",
         R"({"ClientSecret":"***","RefreshToken":"***","AuthKey":"***","API_Key":"***","API_Secret":"***","parola":"***","pwd":"***"})"},
        {R"({"API_Secret": 12345, "Port": 587, "Pin": -1.5})",
         R"({"API_Secret":"***","Port":587,"Pin":-1.5})"},
        {R"({"Mesaj":"doua cuvinte\r\nlinie"})", R"({"Mesaj":"douacuvinte\r\nlinie"})"},
        {"{\"Mesaj\":\"a\r\n b\"}", R"({"Mesaj":"ab"})"},
        {R"({"Pass\"word":"x"})", R"({"Pass\"word":"x"})"},
        {R"({"Password":"a\"b","User":"u"})", R"({"Password":"***","User":"u"})"},
        {R"({"JobInfo":{"Secret":"s","Skema":"firma1"}})",
         R"({"JobInfo":{"Secret":"***","Skema":"firma1"}})"},
        {R"(["Password","x"])", R"(["Password","x"])"},
        {"not json Password: x", "notjsonPassword:x"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MaskSecrets(QByteArray(c.body)), QByteArray(c.logged)) << c.body;
}

// The scanner against the pattern it stands for, on random texts of the characters that matter.
TEST(MaskSecrets, AgreesWithThePatternOnStringValues) {
    static const QRegularExpression pattern(
        QStringLiteral(R"re("([^"\\]*)"\s*:\s*"((?:[^"\\]|\\.)*)")re"));
    auto reference = [](const QString& text) {
        QString result = text;
        std::vector<QRegularExpressionMatch> matches;
        for (auto it = pattern.globalMatch(text); it.hasNext();) matches.push_back(it.next());
        for (auto m = matches.rbegin(); m != matches.rend(); ++m)
            if (IsSecretName(m->captured(1).toUtf8()) && !m->captured(2).isEmpty())
                result.replace(m->capturedStart(), m->capturedLength(),
                               QLatin1Char('"') + m->captured(1) + QStringLiteral("\":\"***\""));
        result.remove(QLatin1Char('\r')).remove(QLatin1Char('\n')).remove(QLatin1Char(' '));
        return result;
    };
    const QString alphabet = QStringLiteral("\"\"\"\\::  \n\rpkeytoanx{},");
    QRandomGenerator random(20240317);
    for (int round = 0; round < 20000; ++round) {
        QString text;
        const int length = random.bounded(1, 40);
        for (int i = 0; i < length; ++i) text += alphabet[random.bounded(int(alphabet.size()))];
        ASSERT_EQ(MaskSecrets(text), reference(text)) << text.toStdString();
    }
}

TEST(RequestValues, MembersByNameWithoutCaseAndTheirTexts) {
    const RequestDoc doc = RequestDoc::Parse(
        R"({"jobinfo":{"SKEMA":"firma1"},"Port":587,"Rate":2.5,"Flag":true,"Empty":"","Null":null,"Obj":{}})");
    EXPECT_EQ(VarToStrBlank(doc["JobInfo"]["Skema"]), "firma1");
    struct Case {
        const char* member;
        bool blank;
        const char* text;
    };
    const Case cases[] = {{"Port", false, "587"}, {"Rate", false, "2,5"}, {"Flag", false, "True"},
                          {"Empty", true, ""},    {"Null", true, ""},     {"Missing", true, ""},
                          {"Obj", false, "{}"}};
    for (const Case& c : cases) {
        EXPECT_EQ(VarIsBlank(doc[c.member]), c.blank) << c.member;
        EXPECT_EQ(VarToStrBlank(doc[c.member]), c.text) << c.member;
    }
    for (const char* body : {"", "nope", "null", "\"text\"", "42", "{\"a\":"})
        EXPECT_TRUE(RequestDoc::Parse(body).IsBlank()) << body;
    EXPECT_FALSE(RequestDoc::Parse("{}").IsBlank());
}

TEST(RequestValues, NestingIsBoundedAndMembersAreViews) {
    struct Case {
        QByteArray text;
        bool within;
        bool parsed;
    };
    const Case cases[] = {{QByteArray(256, '[') + QByteArray(256, ']'), true, true},
                          {QByteArray(257, '[') + QByteArray(257, ']'), false, false},
                          {"[\"" + QByteArray(1000, '[') + "\"]", true, true},  // inside a string
                          {"[\"\\\"" + QByteArray(1000, '{') + "\"]", true, true},  // after \"
                          {QByteArray(300, '}') + "[]", true, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(qox::server::JsonDepthWithin(c.text), c.within) << c.text.left(40).toStdString();
        EXPECT_EQ(!qox::server::ParseJson(c.text).is_discarded(), c.parsed)
            << c.text.left(40).toStdString();
    }
    const RequestDoc doc = RequestDoc::Parse(R"({"AttachTable":{"TableName":"t"}})");
    const RequestDoc inner = doc["attachtable"];
    EXPECT_EQ(&inner.Value(), &doc.Value()["AttachTable"]);  // no copy of the document
    EXPECT_EQ(VarToStrBlank(RequestDoc::Parse(R"({"a":{"b":"c"}})")["A"]["B"]), "c");
}

TEST(ResultObj, JsonFormKeepsMemberOrder) {
    TResultObj ok;
    ok.result = "ok";
    EXPECT_EQ(ok.ToJson(), R"({"result":"ok","erori":[]})");
    TANAFResultObj anaf;
    anaf.result = "error";
    anaf.AddError("a \"b\"");
    EXPECT_EQ(anaf.ToJson(), R"({"result":"error","erori":["a \"b\""],"ANAFResponse":""})");
    TNMWSResultObj nmvs;
    nmvs.result = "ok";
    nmvs.AddResult().Status = "ACTIVE";
    EXPECT_EQ(
        nmvs.ToJson(),
        R"({"result":"ok","NMVSResult":[{"Raspuns":"","Status":"ACTIVE","CodRaspuns":"","Motiv":""}],"erori":[]})");
}

TEST(ServerHelpers, ColumnsColoursAndNames) {
    EXPECT_FALSE(IsDataColumn("mailto", ""));
    EXPECT_FALSE(IsDataColumn("Rezultat", ""));
    EXPECT_FALSE(IsDataColumn("Pret", ",COD,PRET,"));
    EXPECT_TRUE(IsDataColumn("Pret", ",pret,"));
    EXPECT_TRUE(IsDataColumn("Pret", "PRET"));
    EXPECT_EQ(ColorToRGBText(0x0000FF, 1, true, false), "rgb(242,0,0)");
    EXPECT_EQ(ColorToRGBText(0x0000FF, 2, true, false), "rgb(255,0,0)");
    EXPECT_EQ(ColorToRGBText(0x0000FF, 2, true, true), "rgb(242,0,0)");
    EXPECT_EQ(ColorToRGBText(0x0000FF, -1, true, false), "rgb(255,0,0)");
    EXPECT_EQ(DarkenColor(13029317, 20) & 0xFF, 187);
    EXPECT_EQ(UpperFirst("pret"), "Pret");
    EXPECT_EQ(UpperFirst("ăla"), "ăla");
    EXPECT_EQ(UpperFirst(""), "");
    EXPECT_EQ(StripGuidChars("{1234-abcd}"), "1234abcd");
}
