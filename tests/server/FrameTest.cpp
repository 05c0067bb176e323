#include "server/JsonText.h"
#include "server/MaskSecrets.h"
#include "server/RequestValues.h"
#include "server/ResultObj.h"
#include "server/ServerHelpers.h"
#include "server/ServerLog.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFileInfo>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QRegularExpression>
#include <functional>
#include <nlohmann/json.hpp>

using namespace qox::server;
using Json = nlohmann::json;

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
        // Deliberately unlike the pattern, which leaves a name with an escaped quote unmatched:
        // names are read decoded.
        {R"({"Pass\"word":"x"})", R"({"Pass\"word":"***"})"},
        {R"({"Password":"a\"b","User":"u"})", R"({"Password":"***","User":"u"})"},
        {R"({"JobInfo":{"Secret":"s","Skema":"firma1"}})",
         R"({"JobInfo":{"Secret":"***","Skema":"firma1"}})"},
        {R"(["Password","x"])", R"(["Password","x"])"},
        {"not json Password: x", "notjsonPassword:x"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MaskSecrets(QByteArray(c.body)), QByteArray(c.logged)) << c.body;
}

// Where the pattern lets secrets through, the walk of the parsed body does not.
TEST(MaskSecrets, SecretsThePatternLetThrough) {
    struct Case {
        const char* body;
        const char* logged;
    };
    const Case cases[] = {
        {R"({"Passwor\u0064":"x"})", R"({"Passwor\u0064":"***"})"},
        // Bodies of the fuzzing in which a ":" string put the pattern out of step.
        {R"([{"API_Key":"S1","Obs":{":":50},"Password":"S2"},[]])",
         R"([{"API_Key":"***","Obs":{":":50},"Password":"***"},[]])"},
        {R"({"Cod2":{":":{},"Password":"S1"},"RefreshToken":"S2"})",
         R"({"Cod2":{":":{},"Password":"***"},"RefreshToken":"***"})"},
        {R"({"Cod2":{":":[],"API_Key":"S1"}})", R"({"Cod2":{":":[],"API_Key":"***"}})"},
        {R"({":":[{":":":"},":",95],"API_Key":"S1","Obs":82})",
         R"({":":[{":":":"},":",95],"API_Key":"***","Obs":82})"},
        // Secrets of every kind; null and empty values hold nothing.
        {R"({"Password":{"a":"b"},"Token":[1, 2],"Key":true,"Secret":null,"Pwd":[ ],"Parola":{}})",
         R"({"Password":"***","Token":"***","Key":"***","Secret":null,"Pwd":[],"Parola":{}})"},
        {R"({"JobInfo":{"x":[{"RefreshToken":"t"}]}})",
         R"({"JobInfo":{"x":[{"RefreshToken":"***"}]}})"},
        // Credentials in URLs.
        {R"({"URLAPI":"https://user:parola@anaf.example/api","Alt":"ftp://u@h"})",
         R"({"URLAPI":"https://***@anaf.example/api","Alt":"ftp://***@h"})"},
        {R"({"URLAPI":"https:\/\/user:p%40r@anaf.example\/api"})",
         R"({"URLAPI":"https://***@anaf.example/api"})"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(MaskSecrets(QByteArray(c.body)), QByteArray(c.logged)) << c.body;
    EXPECT_EQ(MaskSecretsByPattern(R"({"Cod2":{":":[],"API_Key":"S1"}})"),
              R"({"Cod2":{":":[],"API_Key":"S1"}})");  // the leak, for the record
}

TEST(MaskSecrets, LongMembersShowTheirStartAndLength) {
    const QByteArray value(5000, 'A');
    EXPECT_EQ(MaskSecrets("{\"file\":\"" + value + "\",\"n\":1}"),
              "{\"file\":\"" + QByteArray(256, 'A') + "...(5000 octeti)\",\"n\":1}");
    EXPECT_EQ(MaskSecrets("{\"file\":\"" + QByteArray(255, 'A') + "\\n" + value + "\"}").left(267),
              "{\"file\":\"" + QByteArray(255, 'A') + "...");  // an escape is never cut in two
    const QByteArray notJson = "x " + QByteArray(10000, 'y');
    EXPECT_EQ(MaskSecrets(notJson), "x" + QByteArray(4095, 'y') + "...(10002 octeti)");
    const QByteArray answer = "{\"result\":\"ok\",\"ANAFResponse\":\"" + value + "\"}";
    EXPECT_EQ(AnswerForLog(answer),
              "{\"result\":\"ok\",\"ANAFResponse\":\"" + QByteArray(256, 'A') + "...(5000 octeti)\"}");
    EXPECT_EQ(AnswerForLog(R"({"result":"error","erori":["a b"]})"),
              R"({"result":"error","erori":["a b"]})");
}

// Random bodies with secrets at every depth, written compact and indented: none is logged.
TEST(MaskSecrets, FuzzedBodiesLeakNoSecret) {
    QRandomGenerator random(8);
    const char* names[] = {"Password", "Cod", "Mesaj", "API_Key", "Obs", "RefreshToken", "a", ":"};
    const char* texts[] = {":", "\"", "a:b", "\\", "x\":\"y", "", " "};
    for (int round = 0; round < 40000; ++round) {
        int secrets = 0;
        std::function<Json(int)> make = [&](int depth) -> Json {
            const int kind = random.bounded(depth > 3 ? 2 : 4);
            if (kind == 0) return Json(texts[random.bounded(7)]);
            if (kind == 1) return Json(random.bounded(100));
            Json value = kind == 2 ? Json::array() : Json::object();
            for (int i = random.bounded(4); i > 0; --i) {
                if (kind == 2) {
                    value.push_back(make(depth + 1));
                    continue;
                }
                const char* name = names[random.bounded(8)];
                value[name] = IsSecretName(name) ? Json("S" + std::to_string(++secrets) + "Z")
                                                 : make(depth + 1);
            }
            return value;
        };
        const QByteArray body = QByteArray::fromStdString(make(0).dump(random.bounded(2) ? -1 : 1));
        const QByteArray logged = MaskSecrets(body);
        for (int i = 1; i <= secrets; ++i)
            ASSERT_FALSE(logged.contains("S" + QByteArray::number(i) + "Z")) << body.toStdString();
    }
}

// Ordinary bodies (string and number values, names and texts without quotes, backslashes or
// colons) are logged exactly as the pattern gives them.
TEST(MaskSecrets, OrdinaryBodiesAsThePatternGivesThem) {
    static const QRegularExpression pattern(
        QStringLiteral(R"re("([^"\\]*)"\s*:\s*"((?:[^"\\]|\\.)*)")re"));
    QRandomGenerator random(5);
    const char* names[] = {"Password", "ServerMail", "Mesaj", "AuthKey", "UserName", "JobInfo"};
    const char* texts[] = {"a b", "", "ana@x.ro", "linia 1\r\nlinia 2", "x"};
    for (int round = 0; round < 5000; ++round) {
        std::function<Json(int)> make = [&](int depth) -> Json {
            Json object = Json::object();
            for (int i = random.bounded(1, 5); i > 0; --i) {
                const char* name = names[random.bounded(6)];
                if (depth < 2 && QByteArray(name) == "JobInfo")
                    object[name] = make(depth + 1);
                else if (!IsSecretName(name) && random.bounded(3) == 0)
                    object[name] = random.bounded(1000);
                else
                    object[name] = texts[random.bounded(5)];
            }
            return object;
        };
        const QString body = QString::fromStdString(make(0).dump(random.bounded(2) ? -1 : 2));
        QString expected = body;
        std::vector<QRegularExpressionMatch> matches;
        for (auto it = pattern.globalMatch(body); it.hasNext();) matches.push_back(it.next());
        for (auto m = matches.rbegin(); m != matches.rend(); ++m)
            if (IsSecretName(m->captured(1).toUtf8()) && !m->captured(2).isEmpty())
                expected.replace(m->capturedStart(), m->capturedLength(),
                                 QLatin1Char('"') + m->captured(1) + QStringLiteral("\":\"***\""));
        expected.remove(QLatin1Char('\r')).remove(QLatin1Char('\n')).remove(QLatin1Char(' '));
        ASSERT_EQ(MaskSecrets(body), expected) << body.toStdString();
    }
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
                          {QByteArray(300, '}') + "[]", true, false},
                          {"[" + QByteArray(199998, '1').replace("1", "1,") + "1]", true, true},
                          {"[" + QByteArray(200000, ',') + "]", false, false},  // "[[],[],..."
                          {"[\"" + QByteArray(300000, ',') + "\"]", true, true}};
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

TEST(ServerLog, ControlCharactersAreWrittenAsEscapes) {
    EXPECT_EQ(EscapeControlCharacters(QStringLiteral("a\r\nb\tc\x1b[31m\x7f")),
              QStringLiteral("a\\r\\nb\\tc\\x1b[31m\\x7f"));
    EXPECT_EQ(EscapeControlCharacters(QStringLiteral("ă \u0085 \u2028")), QStringLiteral("ă \\x85 \\u2028"));
    EXPECT_EQ(EscapeControlCharacters(QString()), QString());
}

TEST(ServerLog, TheFileRotatesBySizeKeepingItsCount) {
    QTemporaryDir folder;
    const QString name = folder.filePath("QoxWebServer.log");
    {
        RotatingLogFile log(name, 100, 3);
        for (int i = 0; i < 10; ++i) log.Write(QStringLiteral("linia %1 ").arg(i) + QString(30, 'x'));
    }
    QStringList files = QDir(folder.path()).entryList(QDir::Files, QDir::Name);
    EXPECT_EQ(files, QStringList({"QoxWebServer.log", "QoxWebServer.log.1", "QoxWebServer.log.2"}));
    for (const QString& file : files) EXPECT_LE(QFileInfo(folder.filePath(file)).size(), 100);
    QFile current(name);
    ASSERT_TRUE(current.open(QIODevice::ReadOnly));
    EXPECT_TRUE(current.readAll().startsWith("linia 8 "));  // two lines a file; the newest last
}
