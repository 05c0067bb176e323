// oratopg: the command-line entry to the translator.
//   oratopg [--functions FILE] [--save-functions FILE] --package NAME SPEC.sql BODY.sql
//   oratopg [--functions FILE] [--save-functions FILE] FILE.sql
//   oratopg [--functions FILE] --save-functions FILE --harvest SOURCE.sql...
// Without --functions the function table is "Qox_Functions.fds" beside the program, when there.
// A FILE may hold several units, a package's specification and body among them.
// Prints the PostgreSQL text, and on standard error one line for each thing left in its Oracle
// form; a text the parser refuses gives the message on standard error, nothing on standard
// output and exit code 1. --harvest fills the function table from the specifications of a
// schema's packages and its stand-alone routines and prints how many functions it knows.
#include "framework/translator/OracleToPostGre.h"
#include "platform/rtl/Exceptions.h"

#include <QCoreApplication>
#include <QFile>
#include <QStringList>
#include <cstdio>

using qox::translator::TOracleToPostGre;

namespace {

QStringList ReadLines(const QString& path) {
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        throw qox::Error("Nu se poate citi " + path + ": " + f.errorString());
    QString text = QString::fromUtf8(f.readAll());
    text.replace("\r\n", "\n");
    return text.split('\n');
}

void Print(const QStringList& lines) {
    QString text = lines.join('\n');
    text.replace("\r\n", "\n");
    text.replace('\r', '\n');
    const QByteArray out = text.toUtf8() + "\n";
    std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
}

int Usage() {
    std::fputs(
        "usage: oratopg [--functions FILE] [--save-functions FILE] --package NAME SPEC.sql "
        "BODY.sql\n"
        "       oratopg [--functions FILE] [--save-functions FILE] FILE.sql\n"
        "       oratopg [--functions FILE] --save-functions FILE --harvest SOURCE.sql...\n",
        stderr);
    return 2;
}

void Fail(const QString& message) {
    std::fprintf(stderr, "%s\n", message.toUtf8().constData());
}

}  // namespace

int main(int argc, char** argv) {
    QCoreApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    QString functions, saveFunctions, package;
    QStringList files;
    bool harvest = false;
    for (qsizetype i = 0; i < args.size(); ++i) {
        const QString& a = args[i];
        if ((a == "--functions" || a == "--save-functions" || a == "--package") &&
            i + 1 < args.size()) {
            (a == "--functions" ? functions
             : a == "--package" ? package
                                : saveFunctions) = args[++i];
        } else if (a == "--harvest") {
            harvest = true;
        } else if (a.startsWith("--")) {
            return Usage();
        } else {
            files << a;
        }
    }
    if (harvest ? files.isEmpty() || saveFunctions.isEmpty() || !package.isEmpty()
                : package.isEmpty() ? files.size() != 1
                                    : files.size() != 2)
        return Usage();
    try {
        TOracleToPostGre translator({}, functions);
        translator.SkemaOraRarazi = "RARAZI";
        translator.SetRecordFunctions(true);  // later calls resolve the functions met
        bool ok = false;
        if (harvest) {
            ok = translator.GetInfoFunctiiQox("RARAZI", files);
            for (const QString& m : translator.Messages) Fail(m);
            translator.FFunctii.Save(saveFunctions);
            std::printf("%lld\n", static_cast<long long>(translator.FFunctii.Rows().size()));
            return ok ? 0 : 1;
        }
        if (!package.isEmpty()) {
            ok = translator.OraPackageToPGFunctions(package, "RARAZI", ReadLines(files[0]),
                                                    ReadLines(files[1]));
            if (!ok) Fail(translator.Messages.join('\n') + ": " + translator.LastParseError);
        } else {
            ok = translator.TranslateScript(ReadLines(files[0]));
            if (!ok && translator.Messages.isEmpty())
                Fail("Eroare Oracle_To_XML: " + translator.LastParseError);
            else if (!ok)
                Fail(translator.Messages.join('\n') + ": " + translator.LastParseError);
        }
        for (const QString& report : translator.Reports) Fail(report);
        if (!ok) return 1;
        if (!saveFunctions.isEmpty()) translator.FFunctii.Save(saveFunctions);
        Print(translator.FPGOutput);
        return 0;
    } catch (const qox::Error& e) {
        Fail(e.message());
        return 1;
    }
}
