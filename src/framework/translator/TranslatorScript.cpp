// A whole file of units: packages written in one file with the rest.
#include "OracleToPostGre.h"

#include "TreeText.h"

#include <QFile>
#include <QMap>

namespace qox::translator {

using namespace tree;

namespace {

// The lines of bytes [from, to) of `source`, after as many empty lines as come before them, so
// that reports name the lines of the file.
QStringList Slice(const QByteArray& source, qsizetype from, qsizetype to) {
    from = qBound<qsizetype>(0, from, source.size());
    to = qBound<qsizetype>(from, to, source.size());
    const qsizetype before = source.left(from).count('\n');
    return QString(QString(before, '\n') + QString::fromUtf8(source.mid(from, to - from))).split('\n');
}

}  // namespace

bool TOracleToPostGre::TranslateScript(const QStringList& lines) {
    if (!OracleToXmlByClipBoard(lines, false)) return false;
    ActivateXml();
    const QByteArray source = lines.join('\n').toUtf8();
    const Node root = FXmlDoc.document_element();
    struct Parts {
        QStringList spec, body;
        bool done = false;
    };
    QMap<QString, Parts> packages;  // by name, upper case
    QMap<QString, QString> names;   // as written
    for (Node s = root.child("statement"); s; s = Next(s)) {
        Node spec = s.child("create_package_statement");
        Node body = s.child("create_package_body_statement");
        if (!spec && !body) continue;
        const QString name = NameOf((spec ? spec : body).child("package_name")).remove('"').section('.', -1);
        Parts& p = packages[name.toUpper()];
        names[name.toUpper()] = name;
        (spec ? p.spec : p.body) = Slice(source, s.attribute("from").as_llong(),
                                         s.attribute("to").as_llong());
    }
    if (packages.isEmpty()) return XmlToPostgres();
    for (Node s = root.child("statement"); s; s = Next(s)) {
        Node unit = s.child("create_package_statement") ? s.child("create_package_statement")
                                                       : s.child("create_package_body_statement");
        if (!unit) {
            PerformStmt(s, true);
            continue;
        }
        const QString key = NameOf(unit.child("package_name")).remove('"').section('.', -1).toUpper();
        Parts& p = packages[key];
        if (p.done) continue;
        p.done = true;
        // a translator per package, which learns what the earlier ones made
        TOracleToPostGre package(agent_.Folder());
        package.FFunctii = FFunctii;
        package.FFunctiiSet = FFunctiiSet;
        package.SetRecordFunctions(inGetInfoFunctiiQox);
        const bool ok = package.OraPackageToPGFunctions(names[key], SkemaOraRarazi, p.spec, p.body);
        Messages += package.Messages;
        Reports += package.Reports;
        if (!ok) {
            LastParseError = package.LastParseError;
            return false;
        }
        FOraOutput += package.FOraOutput;
        FPGOutput += package.FPGOutput;
        ListaFunctii += package.ListaFunctii;
        // the package's functions and accessors, known by function and by global to the next
        for (size_t i = FFunctii.Rows().size(); i < package.FFunctii.Rows().size(); ++i)
            FFunctiiSet.Append(package.FFunctii.Rows()[i]);
        FFunctii = package.FFunctii;
    }
    return true;
}

// The harvest of the function table from a schema's sources: the specification of every
// package (its functions, procedures and the accessors of its globals) and every stand-alone
// function and procedure, so that calls get their QOX_RESULT and their NULL padding whatever
// order the packages are translated in.
bool TOracleToPostGre::GetInfoFunctiiQox(const QString& SkemaRarazi, const QStringList& files) {
    SkemaOra = SkemaOraRarazi = SkemaRarazi;
    inGetInfoFunctiiQox = true;
    bool allRead = true;
    const size_t before = FFunctii.Rows().size();
    for (const QString& file : files) {
        QFile in(file);
        QStringList lines;
        if (in.open(QIODevice::ReadOnly))
            lines = QString::fromUtf8(in.readAll()).replace("\r\n", "\n").split('\n');
        if (lines.isEmpty() || !OracleToXmlByClipBoard(lines, false)) {
            Messages << "Eroare conversie in XML la packetul\r\r" + file +
                            (LastParseError.isEmpty() ? QString() : ": " + LastParseError);
            allRead = false;
            continue;
        }
        ActivateXml();
        for (Node s = FXmlDoc.document_element().child("statement"); s; s = Next(s)) {
            const QString type = GetNodeAttribute(s, "type");
            Node spec = s.child("create_package_statement");
            if (type == "sstplsql_createpackage"_L1 && !spec) continue;  // a body
            if (type != "sstplsql_createpackage"_L1 && type != "sstplsql_createfunction"_L1 &&
                type != "sstplsql_createprocedure"_L1)
                continue;
            FPackageName =
                spec ? NameOf(spec.child("package_name")).remove('"').section('.', -1) : QString();
            FVarGlobale.Clear();
            inGetInfoVarGlobale = true;
            PerformStmt(s, true);
            inGetInfoVarGlobale = false;
            if (spec) PackageAccessors();
        }
        FOraOutput.clear();
        FPGOutput.clear();
        ListaFunctii.clear();
    }
    for (size_t i = before; i < FFunctii.Rows().size(); ++i) FFunctiiSet.Append(FFunctii.Rows()[i]);
    FPackageName.clear();
    inGetInfoFunctiiQox = false;
    return allRead;
}

}  // namespace qox::translator
