#include "OracleToPostGre.h"

#include "TreeText.h"
#include "platform/rtl/Exceptions.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QThread>

namespace qox::translator {

using namespace tree;


// A read of a package global kept as a run-time setting. A global set to NULL is stored as an
// empty text, and one never set in the session reads as NULL: it gives its initial value.
// The value has the global's type: a number, a Boolean or a date is cast from the text.
QString TOracleToPostGre::GlobalRead(const QString& setting, const QString& type,
                                    const QString& initial) {
    const QString base = "current_setting('" + setting + "', true)";
    const char c = TypeClass(type);
    const QString cast = c == 'N' ? "::numeric" : c == 'B' || c == 'D' ? QString("::" + OraTypeToPG(type)) : "";
    const QString value = "NULLIF(" + base + ", '')" + cast;
    return initial.isEmpty()
               ? value
               : "CASE WHEN " + base + " IS NULL THEN " + initial + " ELSE " + value + " END";
}

// ---------------------------------------------------------------- frame and helpers

TOracleToPostGre::TOracleToPostGre(const QString& exchangeFolder, const QString& functionsFile)
    : agent_(exchangeFolder) {
    QString file = functionsFile;
    if (file.isEmpty() && QCoreApplication::instance())
        file = QCoreApplication::applicationDirPath() + "/Qox_Functions.fds";
    if (!file.isEmpty() && QFile::exists(file)) {
        FFunctii.Load(file);
        FFunctiiSet.Load(file);
    }
}

QString TOracleToPostGre::GetNodeAttribute(Node node, const char* name) {
    if (!node) return {};
    return QString::fromUtf8(node.attribute(name).value());
}

int TOracleToPostGre::CountChildNodes(Node node, const char* name) {
    int n = 0;
    for (Node c = node.child(name); c; c = c.next_sibling(name)) ++n;
    return n;
}

void TOracleToPostGre::SplitText(const QString& text, QChar separator, QStringList& list) {
    if (text.isEmpty()) return;
    if (!text.contains(separator)) {  // most names: no list to build
        list << text;
        return;
    }
    QStringList parts = text.split(separator);
    if (text.endsWith(separator)) parts.removeLast();
    list += parts;
}

QString TOracleToPostGre::RemoveTrailingChar(const QString& text, QChar c) {
    return !text.isEmpty() && text.back() == c ? text.left(text.size() - 1) : text;
}

bool TOracleToPostGre::WaitFileReadable(const QString& fileName) {
    QElapsedTimer timer;
    timer.start();
    for (;;) {
        QFile f(fileName);
        if (f.open(QIODevice::ReadOnly)) return true;
        if (timer.elapsed() >= 11000) return false;
        QThread::msleep(1);
    }
}

bool TOracleToPostGre::OracleToXmlByClipBoard(const QStringList& OraSql, bool isPGSyntax) {
    LastParseError.clear();
    const QString folder = agent_.Folder();
    const QString number = ParserAgent::NextNumber();
    QString request = folder + number + ".SQL";
    const QString answer = folder + number + ".XML";
    QFile::remove(request);
    QFile::remove(request + "PG");
    if (isPGSyntax) request += "PG";
    QFile::remove(answer);
    {
        QFile f(request);
        if (!f.open(QIODevice::WriteOnly)) {
            LastParseError = "cannot write " + request;
            return false;
        }
        f.write(OraSql.join('\n').toUtf8());
    }
    ParserAgent::Serve(request, answer);  // the agent's "getInput"
    QElapsedTimer timer;
    timer.start();
    while (!QFile::exists(answer)) {
        if (timer.elapsed() >= 11000) return false;
        QThread::msleep(1);
    }
    if (!WaitFileReadable(answer)) return false;
    QFile f(answer);
    if (!f.open(QIODevice::ReadOnly)) return false;
    QByteArray data = f.readAll();
    f.close();
    QFile::remove(request);
    QFile::remove(answer);
    const qsizetype eol = data.indexOf('\n');
    const QString first = QString::fromUtf8(eol < 0 ? data : data.left(eol));
    if (!data.isEmpty() && first.contains("ERROR"_L1, Qt::CaseInsensitive)) {
        LastParseError = QString::fromUtf8(eol < 0 ? QByteArray() : data.mid(eol + 1)).trimmed();
        return false;
    }
    xmlText_ = std::move(data);
    xmlActive_ = false;
    return true;
}

void TOracleToPostGre::ActivateXml() {
    if (xmlActive_) return;
    // parsed in place: the tree's texts stay in xmlTree_ until the next answer is parsed
    FXmlDoc.reset();
    xmlTree_ = std::move(xmlText_);
    const pugi::xml_parse_result result =
        FXmlDoc.load_buffer_inplace(xmlTree_.data(), size_t(xmlTree_.size()));
    if (!result) throw Error(QString("Arborele XML nu poate fi citit: ") + result.description());
    xmlActive_ = true;
}

bool TOracleToPostGre::XmlToPostgres() {
    ActivateXml();
    if (Node root = FXmlDoc.document_element()) ParcurgeStatements(root);
    return true;
}

// The reason a text given as a package's specification (or body) is not one: empty when it
// holds only that part of the package `name`, or nothing.
QString TOracleToPostGre::PackagePartFault(const QString& name, bool body) {
    ActivateXml();
    const char* wanted = body ? "create_package_body_statement" : "create_package_statement";
    const char* other = body ? "create_package_statement" : "create_package_body_statement";
    const QString part = body ? "body" : "specification";
    for (Node s = FXmlDoc.document_element().child("statement"); s; s = Next(s)) {
        if (s.child(other))
            return "the " + part + " text holds the " + (body ? "specification" : "body") +
                   " of the package";
        Node p = s.child(wanted);
        if (!p) continue;
        const QString found = NameOf(p.child("package_name")).remove('"').section('.', -1);
        if (found.compare(name, Qt::CaseInsensitive) != 0)
            return "the " + part + " text is of the package " + found;
    }
    return {};
}

void TOracleToPostGre::AddLine(const QString& ora, const QString& pg) {
    FOraOutput << ora;
    FPGOutput << pg;
}

// ---------------------------------------------------------------- packages

bool TOracleToPostGre::OraPackageToPGFunctions(const QString& PackageName,
                                               const QString& SkemaRaraziOracle,
                                               const QStringList& PackageBlock,
                                               const QStringList& PackageBody) {
    FPackageName = PackageName;
    SkemaOraRarazi = SkemaRaraziOracle;
    inGetInfoVarGlobale = true;
    struct Clear {
        bool& flag;
        ~Clear() { flag = false; }
    } clear{inGetInfoVarGlobale};
    if (!OracleToXmlByClipBoard(PackageBlock, false)) {
        Messages << "Eroare Oracle_To_XML la conversie pachet " + PackageName;
        return false;
    }
    // a specification and a body given in each other's place are refused, never half read
    if (const QString fault = PackagePartFault(PackageName, false); !fault.isEmpty()) {
        LastParseError = fault;
        Messages << "Eroare Oracle_To_XML la conversie pachet " + PackageName;
        return false;
    }
    inSpecPass_ = true;
    XmlToPostgres();
    inSpecPass_ = false;
    // the cursors of the specification stay at hand for the routines of the body
    specDoc_.reset(FXmlDoc);
    FPackageCursors.clear();
    for (pugi::xpath_node c : specDoc_.select_nodes("/*/statement/create_package_statement/"
                                                    "declare_section/statement/"
                                                    "cursor_declaration_statement"))
        FPackageCursors[NameOf(c.node().child("cursor_name")).toUpper()] = c.node();
    if (!OracleToXmlByClipBoard(PackageBody, false)) {
        Messages << "Eroare Oracle_To_XML la conversie body pachet " + PackageName;
        return false;
    }
    if (const QString fault = PackagePartFault(PackageName, true); !fault.isEmpty()) {
        LastParseError = fault;
        Messages << "Eroare Oracle_To_XML la conversie body pachet " + PackageName;
        return false;
    }
    XmlToPostgres();
    inGetInfoVarGlobale = false;
    ListaFunctii.clear();
    const QString& P = FPackageName;
    for (const Accessor& a : PackageAccessors()) {
        const TVarGlobala& v = *a.var;
        ListaFunctii << P + "_" + a.name;
        FPGOutput_Analiza << "CREATE OR REPLACE FUNCTION " + P + "_" + a.name << "(";
        if (a.setter) {
            // set_config takes text: a number, a Boolean or a date is cast
            const QString value = TypeClass(v.TipData) != 'T' ? QString("a" + v.NumeOriginal + "::varchar")
                                                               : QString("a" + v.NumeOriginal);
            FPGOutput_Analiza << "a" + v.NumeOriginal + " " + OraTypeToPG(v.TipData)
                              << ") RETURNS void AS"
                              << "$BODY$"
                              << "begin"
                              << "perform set_config('" + P + "." + v.NumeOriginal + "'," +
                                     value + ",false);";
        } else {
            const QString read = GlobalRead(P + "." + v.NumeOriginal, v.TipData, v.ValIniPG);
            // the initial value as PostgreSQL writes it: SYSDATE would not load
            FPGOutput_Analiza << "QOX_RESULT INOUT " + OraTypeToPG(v.TipData) +
                                     ", FakeParam INOUT numeric "
                              << ") AS"
                              << "$BODY$"
                              << "begin"
                              << "BEGIN "
                              << "  QOX_Result := " + read + ";"
                              << "  RETURN ;"
                              << "  EXCEPTION WHEN undefined_object THEN"
                              << "QOX_Result := " +
                                     (v.ValIniPG.isEmpty() ? QString("NULL") : v.ValIniPG) + ";"
                              << "RETURN ;"
                              << "END;";
        }
        FPGOutput_Analiza << "end;"
                          << "$BODY$"
                          << "LANGUAGE plpgsql VOLATILE"
                          << "COST 100;"
                          << ""
                          << ""
                          << "";
    }
    FOraOutput.clear();
    FPGOutput = FPGOutput_Analiza;
    return XmlToPostgres();
}

// The setter SET<V> and the getters <V> and GET<V> of each global of the package, unless the
// package has a function of that name; a row of the function table for each that has none.
QList<TOracleToPostGre::Accessor> TOracleToPostGre::PackageAccessors() {
    const QString skema = SkemaOraRarazi.toUpper();
    const QString pkg = FPackageName.toUpper();
    QList<Accessor> accessors;
    auto add = [&](const QString& name, const TVarGlobala& v, bool setter) {
        const TFunctionRow* row = FFunctii.Find(skema, pkg, name.toUpper());
        if (row && row->ExistaInOracle != 0) return;
        accessors.push_back({name, &v, setter});
        if (!row) {
            const int params = setter ? 1 : 2;
            FFunctii.Append({skema, pkg, name.toUpper(), name, params, params, "FUNCTION", 0,
                             v.Nume, v.TipData});
        }
    };
    for (const auto& [key, v] : FVarGlobale.Rows()) add("SET" + v.NumeOriginal, v, true);
    for (const auto& [key, v] : FVarGlobale.Rows()) {
        add(v.NumeOriginal, v, false);
        add("GET" + v.NumeOriginal, v, false);
    }
    return accessors;
}

void TOracleToPostGre::PerformCreatePackage(Node stmt) {
    FOraOutput << "CREATE OR REPLACE PACKAGE ";
    FisPackageBody = false;
    Node pkg = stmt.child("create_package_body_statement");
    if (pkg) {
        FisPackageBody = true;
        FOraOutput << " BODY ";
    } else {
        pkg = stmt.child("create_package_statement");
    }
    if (!pkg) return;
    const QString name = NameOf(pkg.child("package_name"));
    FOraOutput << name;
    if (FisPackageBody) FOraOutput << " IS ";
    ParcurgeStatements(pkg.child("declare_section"));
    FOraOutput << "END " + name + " ;";
}

bool TOracleToPostGre::FindGlobalVariable(const QString& name, QString& TipData,
                                          QString& owner) const {
    TipData.clear();
    owner.clear();
    QStringList parts;
    SplitText(name.toUpper(), '.', parts);
    if (!parts.isEmpty() && FLocals.contains(parts[0])) return false;  // the routine's own name
    if (parts.size() == 1) {
        if (const TVarGlobala* v = FVarGlobale.Find(name.toUpper())) {
            TipData = v->TipData;
            owner = FPackageName;
            return true;
        }
    } else if (parts.size() >= 2) {
        if (parts[0] == FPackageName) {
            if (const TVarGlobala* v = FVarGlobale.Find(parts[1])) {
                TipData = v->TipData;
                owner = FPackageName;
                return true;
            }
        }
        if (const TFunctionRow* row =
                FFunctiiSet.Find(SkemaOraRarazi.toUpper(), parts[0], parts[1])) {
            TipData = row->TipData;
            owner = parts[0].toUpper();
            return true;
        }
    }
    return false;
}

bool TOracleToPostGre::IsNumericType(const QString& type, bool* hasScale) {
    QString t = type.toUpper();
    t.remove(' ');
    const bool numeric = t.startsWith("INTEGER"_L1) || t.startsWith("NUMBER"_L1) ||
                         t.startsWith("PLS_INTEGER"_L1) || t.startsWith("NUMERIC"_L1);
    if (hasScale) {
        *hasScale = false;
        const qsizetype open = t.indexOf('('), close = t.indexOf(')');
        if (t.startsWith("NUMBER"_L1) && open >= 0 && close > open)
            *hasScale = t.mid(open, close - open).contains(',');
    }
    return numeric;
}

QString TOracleToPostGre::OraTypeToPG(const QString& type) {
    QString t = type.toUpper();
    t.remove(' ');
    if (t.startsWith("VARCHAR"_L1) || t.startsWith("CLOB"_L1)) return "varchar";
    if (t.startsWith("INTEGER"_L1) || t.startsWith("PLS_INTEGER"_L1)) return "NUMERIC";
    if (t.startsWith("DATE"_L1)) return "date";
    if (t.startsWith("NUMBER"_L1) || t.startsWith("NUMERIC"_L1)) return "numeric";
    if (t.contains("%ROWTYPE"_L1)) return "RECORD";
    if (t.contains("CURSOR"_L1)) return "REFCURSOR";
    if (t.contains("ROWID"_L1)) return "NUMERIC";
    return type;
}

// The type of a declared variable or parameter. A table's %ROWTYPE stays: PostgreSQL reads it,
// and a RECORD could not take its fields one by one before a whole row is assigned; a cursor's
// %ROWTYPE becomes RECORD.
QString TOracleToPostGre::DeclaredTypeToPG(const QString& type) const {
    const qsizetype at = type.indexOf("%ROWTYPE"_L1, 0, Qt::CaseInsensitive);
    if (at > 0 && !FCursorNames.contains(type.left(at).trimmed().toUpper())) return type;
    return OraTypeToPG(type);
}

QString TOracleToPostGre::SqlTypeToPG(const QString& type) {
    QString t = type.trimmed().toUpper();
    t.replace(QRegularExpression(R"(\s+(CHAR|BYTE)\s*\))"), ")");  // VARCHAR2(10 CHAR)
    const QString args = t.contains('(') ? t.mid(t.indexOf('(')) : QString();
    const QString base = t.left(t.indexOf('(') < 0 ? t.size() : t.indexOf('(')).trimmed();
    if (base == "VARCHAR2"_L1 || base == "NVARCHAR2"_L1 || base == "VARCHAR"_L1) return "varchar" + args;
    if (base == "NUMBER"_L1) return args.startsWith("(*"_L1) || args.isEmpty() ? QString("numeric") : "numeric" + args;
    if (base == "CLOB"_L1 || base == "NCLOB"_L1 || base == "LONG"_L1) return "text";
    if (base == "BLOB"_L1 || base == "RAW"_L1 || base == "LONG RAW"_L1) return "bytea";
    if (base == "XMLTYPE"_L1) return "xml";
    if (base == "INTEGER"_L1 || base == "PLS_INTEGER"_L1 || base == "BINARY_INTEGER"_L1) return "integer";
    if (base == "BINARY_DOUBLE"_L1) return "double precision";
    if (base == "BINARY_FLOAT"_L1) return "real";
    return OraTypeToPG(type);
}

// ---------------------------------------------------------------- statements

void TOracleToPostGre::ParcurgeStatements(Node list) {
    for (Node s = list.child("statement"); s; s = Next(s)) PerformStmt(s, true);
}

void TOracleToPostGre::PerformStmt(Node stmt, bool inCreatePackageBody) {
    const std::string_view t = Attr(stmt, "type");
    // a loop's or a block's label, which EXIT may name; PostgreSQL labels nothing else
    const QString label = GetNodeAttribute(stmt, "label");
    if (!label.isEmpty() && (t == "sst_loopstmt" || t == "sst_block_with_label"))
        AddLine("<<" + label + ">>");
    if (t == "sstplsql_forallstmt")
        PerformForAllStmt(stmt);
    else if (t == "sst_closestmt")
        PerformCloseStmt(stmt);
    else if (t == "sst_exitstmt")
        PerformExitStmt(stmt);
    else if (t == "sstmerge")
        PerformMergeStmt(stmt);
    else if (t == "sst_block_with_label")
        PerformBlockWithLabelStmt(stmt);
    else if (t == "sst_openforstmt")
        PerformOpenForStmt(stmt);
    else if (t == "sstplsql_execimmestmt")
        PerformExecuteImmediateStmt(stmt);
    else if (t == "sst_returnstmt")
        PerformReturnStmt(stmt);
    else if (t == "sst_ifstmt")
        PerformIfStmt(stmt);
    else if (t == "sst_loopstmt")
        PerformLoopStmt(stmt);
    else if (t == "sst_assignstmt")
        PerformAsignment(stmt);
    else if (t == "sstplsql_createpackage")
        PerformCreatePackage(stmt);
    else if (t == "sstplsql_vardecl")
        PerformVarDecl(stmt, inCreatePackageBody);
    else if (t == "sstplsql_tabletypedef")
        PerformTableTypeDecl(stmt);
    else if ((t == "sstplsql_createfunction" || t == "sstplsql_createprocedure") &&
             !FCurrentFunctionName.isEmpty())
        DeferLocalRoutine(stmt);  // a routine declared inside the one being translated
    else if (t == "sstplsql_createfunction")
        PerformCreateFunction(stmt);
    else if (t == "sstplsql_createprocedure")
        PerformCreateProcedure(stmt);
    else if (t == "sstcreateview")
        PerformCreateView(stmt);
    else if (t == "sstplsql_procbasicstmt")
        PerformBasicStmt(stmt);
    else if (t == "sstselect")
        PerformSelectStmt(stmt);
    else if (t == "sstinsert")
        PerformInsertStmt(stmt);
    else if (t == "sstupdate")
        PerformUpdateStmt(stmt);
    else if (t == "sstdelete")
        PerformDeleteStmt(stmt);
    else if (t == "sst_fetchstmt")
        PerformFetchStmt(stmt);
    else if (t == "sst_cursordecl")
        PerformCursorDeclaration(stmt);
    else if (t == "sst_openstmt")
        PerformOpenCursorDeclaration(stmt);
    else if (t == "sst_casestmt")
        PerformCaseStmt(stmt);
    else if (t == "sstl_raisestmt")
        PerformRaise(stmt);
    else if (t == "sstplsql_exceptiondecl")
        PerformExceptionDecl(stmt);
    else if (t == "sstplsql_pragmadecl")
        PerformPragma(stmt);
    else if (t == "sstplsql_subtypedecl")
        PerformSubtypeDecl(stmt);
    else
        PerformUnknownStmt(stmt, QString::fromUtf8(t.data(), qsizetype(t.size())));
    // package globals read by this statement's INTO get their values now, before any RETURN;
    // after FETCH and DML the setter leaves FOUND as the statement set it
    const bool keepFound = t != "sstselect";
    for (const QString& call : FIntoWriteBack)
        FPGOutput << (keepFound ? QString("FOUND := (SELECT FOUND FROM " + call + ");")
                                : QString("perform " + call + ";"));
    FIntoWriteBack.clear();
}

// A statement of a kind the translation does not know: a marker line in both outputs.
void TOracleToPostGre::PerformUnknownStmt(Node stmt, const QString& kind) {
    AddLine("--<" + kind + ">");
    QString what = Text(stmt.child("raw")).simplified();
    if (what.endsWith(';')) what.chop(1);
    if (kind == "sstplsql_packageinit"_L1)
        what = "the package's initialisation part";
    else if (what.isEmpty())
        what = "statement " + kind;
    else if (what.size() > 60)
        what = what.left(57) + "...";
    Report(stmt, what + " not translated");
}

void TOracleToPostGre::Report(Node at, const QString& what) {
    if (inGetInfoVarGlobale && !inSpecPass_) return;  // a body's analysis: its translation reports
    if (inSpecPass_ && !FCurrentFunctionName.isEmpty()) return;  // the body reports routines
    int line = 0;
    for (Node n = at; n && line == 0; n = n.parent()) line = n.attribute("line").as_int();
    const QString text = QString(inSpecPass_ ? "specification line " : "line ") +
                         QString::number(line) + ": " + what;
    if (reported_.contains(text)) return;
    reported_.insert(text);
    Reports << text;
}

void TOracleToPostGre::ReportOracleForm(Node at, const QString& oracleText) {
    QString what = oracleText.simplified();
    if (what.size() > 60) what = what.left(57) + "...";
    Report(at, what + " left in Oracle form");
}

// A type PostgreSQL does not know, written as Oracle wrote it.
void TOracleToPostGre::ReportType(Node at, const QString& type) {
    if (type.isEmpty() || OraTypeToPG(type) != type) return;
    QString t = type.toUpper();
    t.remove(' ');
    static const char* const known[] = {"BOOLEAN", "CHAR",   "TIMESTAMP", "INTERVAL", "FLOAT",
                                        "REAL",    "DOUBLEPRECISION", "SMALLINT", "BIGINT",
                                        "INT",     "TEXT",   "DECIMAL",   "RECORD",   "REFCURSOR"};
    if (t.contains("%TYPE"_L1)) return;  // PostgreSQL reads %TYPE too
    if (!t.contains("WITHLOCALTIMEZONE"_L1))
        for (const char* k : known)
            if (t.startsWith(QLatin1StringView(k))) return;
    ReportOracleForm(at, "type " + type);
}

void TOracleToPostGre::PerformBasicStmt(Node stmt) {
    Node b = stmt.child("plsql_basic_statement");
    if (!b) return;
    AddStatement(TranslateExpression(b.child("expression"), false));
}

void TOracleToPostGre::PerformVarDecl(Node stmt, bool inCreatePackageBody) {
    (void)inCreatePackageBody;
    bool constant = false;
    Node v = stmt.child("variable_declaration_statement");
    if (!v) {
        v = stmt.child("constant_declaration_statement");
        constant = true;
    }
    if (!v) return;
    Node nameHolder = v.child(constant ? "constant_name" : "variable_name");
    Node type = v.child("datatype");
    if (!nameHolder || !nameHolder.child("full_name") || !type || !type.child("value")) return;
    const QString N = NameOf(nameHolder);
    const QString T = BaseType(Text(type.child("value")));
    ReportType(stmt, T);
    TStringResult D;
    const bool hasD = bool(v.child("default_value"));
    if (hasD) D = TranslateExpression(v.child("default_value"), false);
    if (inGetInfoVarGlobale && FCurrentFunctionName.isEmpty())
        FVarGlobale.Append({N.toUpper(), N, T, D.Ora, D.PG});
    if (!FCurrentFunctionName.isEmpty()) FLocals[N.toUpper()] = T;
    FOraOutput << N + (constant ? " CONSTANT " : " ") + T + (hasD ? " := " + D.Ora : QString()) +
                      ";";
    if (FCurrentFunctionName.isEmpty()) return;
    // A constant of a routine is declared too: its body reads it.
    FPGOutput << PgIdentifier(N) + (constant ? " CONSTANT " : " ") + DeclaredTypeToPG(T) +
                     (hasD ? " := " + D.PG : QString()) + ";";
}

// SUBTYPE t IS base: t stands for its base type wherever it is used; PostgreSQL needs no
// declaration of it.
void TOracleToPostGre::PerformSubtypeDecl(Node stmt) {
    Node st = stmt.child("subtype_declaration_statement");
    FOraOutput << Text(stmt.child("raw"));
    const QString name = NameOf(st.child("subtype_name")).toUpper();
    if (!name.isEmpty()) FSubtypes[name] = BaseType(Text(st.child("datatype").child("value")));
}

QString TOracleToPostGre::BaseType(const QString& type) const {
    QString t = type;
    for (int i = 0; i < 16 && FSubtypes.contains(t.trimmed().toUpper()); ++i)
        t = FSubtypes.value(t.trimmed().toUpper());
    return t;
}

void TOracleToPostGre::PerformTableTypeDecl(Node stmt) {
    Node t = stmt.child("declare_nested_table_type");
    if (!t) return;
    const QString text = "TYPE " + Text(t.child("full_name")) + " IS TABLE OF " +
                         Text(t.child("element_type").child("value"));
    AddLine(text + ";");
    ReportOracleForm(stmt, text);
}



// Translates `expr` with inAnalizaElementLeft set to `left`; the flag is down again after.
TStringResult TOracleToPostGre::TranslateLeft(Node expr, bool left, bool isUpdateSet) {
    inAnalizaElementLeft = left;
    TStringResult r;
    try {
        r = TranslateExpression(expr, isUpdateSet);
    } catch (...) {
        inAnalizaElementLeft = false;
        throw;
    }
    inAnalizaElementLeft = false;
    return r;
}

void TOracleToPostGre::PerformAsignment(Node stmt) {
    Node a = stmt.child("assignment_statement");
    Node left = a.child("left"), right = a.child("right");
    if (!a || !left || !right) return;
    const TStringResult L = TranslateLeft(left, true, false);
    const TStringResult R = TranslateExpression(right, false);
    FOraOutput << L.Ora + " := " + R.Ora + ";";
    if (inGetInfoVarGlobale) return;
    QString type, owner;
    if (FindGlobalVariable(L.Ora, type, owner)) {
        const QString V = ReplaceFirstCI(L.PG, owner + ".", "");
        FPGOutput << "perform set_config('" + owner + "." + V + "'," + "(" + R.PG + ")::varchar" +
                         ",false);";
        return;
    }
    if (R.Ora.trimmed().compare("SQL%ROWCOUNT"_L1, Qt::CaseInsensitive) == 0) {
        FPGOutput << "GET DIAGNOSTICS " + L.PG + " = ROW_COUNT;";  // rows of the last statement
        return;
    }
    FPGOutput << L.PG + " := " + R.PG + ";";
    if (R.PG.startsWith("(SELECT PKG_CATEGCONST_GETVALCONSTANTA.QOX_RESULT"_L1, Qt::CaseInsensitive)) {
        const int declare = GetIndexOf("DECLARE");
        if (declare < 0) return;
        for (qsizetype i = declare + 1; i < FPGOutput.size(); ++i) {
            if (FPGOutput[i].compare("BEGIN"_L1, Qt::CaseInsensitive) == 0) break;
            if (FPGOutput[i].compare(L.PG + " NUMERIC;", Qt::CaseInsensitive) == 0)
                FPGOutput[i] = L.PG + " " + "character varying" + ";";
        }
    }
}

int TOracleToPostGre::GetIndexOf(const QString& Cuvant) const {
    for (qsizetype i = FPGOutput.size() - 1; i >= 0; --i)
        if (FPGOutput[i].compare(Cuvant, Qt::CaseInsensitive) == 0) return int(i);
    return -1;
}

// ---------------------------------------------------------------- functions, procedures, views

// The state of one routine's translation, empty when it starts.
void TOracleToPostGre::BeginRoutine() {
    FCursoareLoop.clear();
    FIntoVarGlobale.clear();
    FLocals.clear();
    FUsedPackageCursors.clear();
    if (FLifting) return;  // a routine declared in another sees that one's exceptions and routines
    FRoutineExceptions.clear();
    FLocalRoutines.clear();
}

void TOracleToPostGre::PerformCreateFunction(Node stmt) {
    BeginRoutine();
    Node container =
        stmt.child("create_function_statement") ? stmt.child("create_function_statement") : stmt;
    bool isBody = true;
    Node fn = container.child("function_specification_statement");
    if (!fn) {
        fn = container.child("function_declare_statement");
        isBody = false;
    }
    FLastAlias = 0;
    const QString oraName = NameOf(fn.child("function_name")).remove('"');
    const QString name = FLifting ? FLifting->name : oraName;
    FCurrentFunctionName = name;
    const QString returnType = BaseType(Text(fn.child("return_datatype").child("value")));
    ReportType(fn, returnType);

    Node list = fn.child("parameter_declaration_list");
    QStringList oraItems;
    QString pgList = "(QOX_Result INOUT " + OraTypeToPG(OraTypeToPG(returnType));
    int count = 0;
    bool defaulted = false;
    for (Node p = list.child("parameter_declaration"); p; p = Next(p)) {
        ++count;
        const TStringResult item = ParameterText(p, true, defaulted);
        oraItems << item.Ora;
        pgList += "," + item.PG;
    }
    const QString oraList = list ? "(" + oraItems.join(",") + ")" : QString();
    pgList += count > 0 ? "" : ", FakeParam INOUT numeric";
    int pgCount = count > 0 ? count + 1 : 2;
    pgList += LiftedParameters(true, pgCount) + ")";

    const QString prefix = FPackageName.isEmpty() ? QString() : FPackageName + "_";
    WriteRoutine(
        fn, name, "FUNCTION", count, pgCount,
        "FUNCTION " + oraName + " " + oraList + " RETURN " + returnType + (isBody ? " IS" : ";"),
        {"CREATE OR REPLACE FUNCTION " + prefix + name + "\r" + pgList + " AS"}, returnType);
}

// "name mode type [default x]" of one parameter; in PostgreSQL every parameter is INOUT when
// `inout`, otherwise it keeps its mode. PostgreSQL wants a default after a parameter with one
// (`defaulted`), and none made of a query: such a default is given in the body.
TStringResult TOracleToPostGre::ParameterText(Node p, bool inout, bool& defaulted) {
    const QString pname = NameOf(p.child("name"));
    const QString ptype = BaseType(Text(p.child("datatype").child("value")));
    const QString mode = Text(p.child("mode"));
    ReportType(p, ptype);
    TStringResult def;
    if (Node d = p.child("default_value")) def = TranslateExpression(d, false);
    TStringResult r;
    r.Ora =
        pname + " " + mode + " " + ptype + (def.Ora.isEmpty() ? QString() : " default " + def.Ora);
    FLocals[pname.toUpper()] = ptype;
    QString pgDefault = def.PG;
    if (pgDefault.contains("SELECT "_L1, Qt::CaseInsensitive)) {
        FPrologue << "IF " + PgIdentifier(pname) + " IS NULL THEN " + PgIdentifier(pname) +
                         " := " + def.PG + "; END IF;";
        Report(p, "default of " + pname + " computed in the body: a NULL given for it is "
                                           "replaced too");
        pgDefault = "NULL";
    }
    if (pgDefault.isEmpty() && defaulted) pgDefault = "NULL";
    defaulted = defaulted || !pgDefault.isEmpty();
    r.PG = PgIdentifier(pname) + " " + (inout ? QString("INOUT") : mode) + " " +
           DeclaredTypeToPG(ptype) + (pgDefault.isEmpty() ? QString() : " default " + pgDefault);
    return r;
}

// The routine's header lines, its record in the function list, its declarations and body.
// Routines declared inside it are written after it, as functions of their own.
void TOracleToPostGre::WriteRoutine(Node routine, const QString& name, const QString& kind,
                                    int count, int pgCount, const QString& oraHeader,
                                    const QStringList& pgHeader, const QString& returnType) {
    QList<LocalRoutine> enclosing = std::move(FDeferred);
    FDeferred.clear();
    FOraOutput << ""
               << "";
    FPGOutput << ""
              << "";
    FOraOutput << oraHeader;
    FPGOutput << pgHeader;
    if (!FPackageName.isEmpty()) ListaFunctii << FPackageName + "_" + name;
    if (inGetInfoFunctiiQox && !FLifting) {
        const QString skema = SkemaOraRarazi.toUpper(), pkg = FPackageName.toUpper();
        if (!FFunctii.Find(skema, pkg, name.toUpper()))
            FFunctii.Append(
                {skema, pkg, name.toUpper(), name, count, pgCount, kind, 1, {}, returnType});
    }
    FLifting = nullptr;
    FPGOutput << "$BODY$";
    const int bodyIndex = int(FPGOutput.size() - 1);
    int declareIndex = -1;
    if (Node decl = routine.child("declaration_section")) {
        FPGOutput << "DECLARE";
        declareIndex = int(FPGOutput.size() - 1);
        ParcurgeStatements(decl);
    }
    ShareLocalVariables();
    if (Node body = routine.child("body_statement_list")) {
        FOraOutput << "BEGIN";
        FPGOutput << "begin";
        FPGOutput += FPrologue;
        ParcurgeStatements(body);
        FOraOutput << "END;"
                   << ""
                   << "";
    }
    FPrologue.clear();
    FCurrentFunctionName.clear();
    WriteRoutineEnd(bodyIndex, declareIndex);
    FLocals.clear();  // what follows at package level sees no routine's variables
    const QList<LocalRoutine> nested = std::move(FDeferred);
    FDeferred = std::move(enclosing);
    for (const LocalRoutine& r : nested) WriteLocalRoutine(r);
}

// Loop records, package variables written through INTO and the package's cursors the routine
// uses, then the closing lines.
void TOracleToPostGre::WriteRoutineEnd(int bodyIndex, int declareIndex) {
    auto ensureDeclare = [&] {
        if (declareIndex == -1) {
            FPGOutput.insert(bodyIndex + 1, "DECLARE");
            declareIndex = bodyIndex + 1;
        }
    };
    if (!FUsedPackageCursors.isEmpty()) {
        ensureDeclare();
        for (qsizetype i = 0; i < FUsedPackageCursors.size(); ++i) {
            const TStringResult c = CursorDeclaration(FPackageCursors.value(FUsedPackageCursors[i]));
            FPGOutput.insert(declareIndex + 1 + i, c.PG);
        }
        FUsedPackageCursors.clear();
    }
    if (!FCursoareLoop.isEmpty()) {
        ensureDeclare();
        for (qsizetype i = 0; i < FCursoareLoop.size(); ++i)
            FPGOutput.insert(declareIndex + 1 + i, FCursoareLoop[i] + " RECORD;");
        FCursoareLoop.clear();
    }
    if (!FIntoVarGlobale.isEmpty()) {
        ensureDeclare();
        for (qsizetype i = 0; i < FIntoVarGlobale.size(); ++i) {
            QStringList parts;
            SplitText(FIntoVarGlobale[i], '|', parts);
            const QString v = parts.value(0);
            const QString t = parts.value(1);
            FPGOutput.insert(declareIndex + 1 + i, v + " " + OraTypeToPG(t) + ";");
        }
        FIntoVarGlobale.clear();
    }
    FPGOutput << "end;"
              << "$BODY$"
              << "LANGUAGE plpgsql VOLATILE"
              << "COST 100;"
              << ""
              << "";
}

void TOracleToPostGre::PerformCreateProcedure(Node stmt) {
    BeginRoutine();
    bool isBody = false, isCreate = false;
    Node pr = stmt.child("procedure_specification_statement");
    if (pr) {
        isBody = true;
    } else if ((pr = stmt.child("procedure_declare_statement"))) {
    } else if (Node create = stmt.child("create_procedure_statement")) {
        isCreate = true;
        pr = create.child("procedure_specification_statement");
    }
    FLastAlias = 0;
    const QString oraName = NameOf(pr.child("procedure_name")).remove('"');
    const QString name = FLifting ? FLifting->name : oraName;
    FCurrentFunctionName = name;

    Node list = pr.child("parameter_declaration_list");
    int count = 0, outCount = 0;
    for (Node p = list.child("parameter_declaration"); p; p = Next(p)) {
        ++count;
        if (Text(p.child("mode")).contains("OUT"_L1, Qt::CaseInsensitive)) ++outCount;
    }
    QStringList oraItems, pgItems;
    bool defaulted = false;
    for (Node p = list.child("parameter_declaration"); p; p = Next(p)) {
        const TStringResult item = ParameterText(p, outCount > 0, defaulted);
        oraItems << item.Ora;
        pgItems << item.PG;
    }
    const QString oraList = list ? "(" + oraItems.join(",") + ")" : QString();
    const bool fake = count == 1 && outCount == 1;
    int pgCount = list ? (fake ? 2 : count) : 0;
    QString extra = LiftedParameters(outCount > 0, pgCount);
    if (pgItems.isEmpty() && !fake) extra = extra.mid(1);  // no comma before the first
    const QString pgList = "(" + pgItems.join(",") + (fake ? ", FakeParam INOUT numeric" : "") +
                           extra + ")";

    const QString prefix = FPackageName.isEmpty() ? QString() : FPackageName + "_";
    WriteRoutine(pr, name, "PROCEDURE", count, pgCount,
                 QString(isCreate ? "CREATE OR REPLACE " : "") + "PROCEDURE " + oraName + " " +
                     oraList + (isBody || isCreate ? " IS" : ";"),
                 {"CREATE OR REPLACE FUNCTION " + prefix + name,
                  pgList + (outCount == 0 ? " RETURNS void AS" : " AS")});
}

void TOracleToPostGre::PerformCreateView(Node stmt) {
    Node v = stmt.child("create_view_statement");
    if (!v) return;
    AddLine("CREATE OR REPLACE VIEW " + NameOf(v.child("view_name")) + " AS ");
    if (Node s = v.child("select_statement")) {
        AddStatement(AnalizaSelect(s));
    }
}

// ---------------------------------------------------------------- control flow

// A condition before THEN: PL/pgSQL ends it at the first THEN outside parentheses, so one
// holding a CASE is put in parentheses.
QString TOracleToPostGre::BeforeThen(const QString& condition) {
    static const QRegularExpression caseWord(R"(\bCASE\b)", QRegularExpression::CaseInsensitiveOption);
    return condition.contains(caseWord) ? "(" + condition + ")" : condition;
}

void TOracleToPostGre::PerformIfStmt(Node stmt) {
    Node i = stmt.child("if_statement");
    if (!i) return;
    TStringResult c;
    if (Node cn = i.child("condition")) c = TranslateCondition(cn);
    AddLine("IF " + c.Ora, "IF " + BeforeThen(c.PG));
    AddLine("THEN  ");
    ParcurgeStatements(i.child("then_statement_list"));
    for (Node e = i.child("elsif_clause_list").child("elsif_clause"); e;
         e = e.next_sibling("elsif_clause")) {
        if (!e.child("condition") || !e.child("statement_list")) continue;
        const TStringResult ec = TranslateCondition(e.child("condition"));
        AddLine("ELSIF  ");
        AddLine(ec.Ora, BeforeThen(ec.PG));
        AddLine("THEN ");
        ParcurgeStatements(e.child("statement_list"));
    }
    if (Node e = i.child("else_statement_list")) {
        AddLine("ELSE  ");
        ParcurgeStatements(e);
    }
    AddLine("END IF;");
}

void TOracleToPostGre::PerformCaseStmt(Node stmt) {
    Node c = stmt.child("case_expr");
    if (!c) return;
    AddLine("CASE ");
    for (Node n = c.first_child(); n; n = Next(n)) {
        const std::string_view name = n.name();
        if (name == "when_then_clause") {
            AddLine("WHEN ");
            if (Node s = n.child("search_expression")) {
                const TStringResult r = TranslateCondition(s);
                AddLine(r.Ora, BeforeThen(r.PG));
            }
            if (Node l = n.child("else_statement_list")) {
                AddLine("THEN ");
                ParcurgeStatements(l);
            }
        } else if (name == "statement_list") {
            AddLine("ELSE ");
            ParcurgeStatements(n);
        }
    }
    AddLine("END CASE; ");
}

void TOracleToPostGre::PerformLoopStmt(Node stmt) {
    if (Node l = stmt.child("cursor_for_loop_statement")) {
        Node rec = l.child("record");
        const QString record = NameOf(rec);
        if (rec.child("full_name") &&
            !FCursoareLoop.contains(record.toUpper(), Qt::CaseInsensitive))
            FCursoareLoop << record.toUpper();
        TStringResult q;
        if (Node s = l.child("select_statement")) {
            q = GetQueryExpression(s);
        } else if (Node c =
                       l.child("cursor_name")) {  // a cursor with arguments: PL/pgSQL loops over it
            UseCursor(NameOf(c));
            const TStringResult args = CursorArguments(l);
            AddLine("FOR " + record + " IN " + NameOf(c) + args.Ora + " LOOP",
                    "FOR " + record + " IN " + NameOf(c) + args.PG + " LOOP");
            if (NameOf(c).contains('.'))  // a cursor of another package
                ReportOracleForm(stmt, "FOR " + record + " IN " + NameOf(c) + args.Ora);
            ParcurgeStatements(l.child("loop"));
            AddLine("END LOOP;");
            return;
        }
        AddLine("FOR " + record + " IN ");
        AddLine("(");
        AddLine(q.Ora, q.PG);
        AddLine(")");
        AddLine("LOOP");
        ParcurgeStatements(l.child("loop"));
        AddLine("END LOOP;");
    } else if (Node l = stmt.child("loop_statement")) {
        AddLine("LOOP");
        ParcurgeStatements(l.child("loop"));
        AddLine("END LOOP;");
    } else if (Node l = stmt.child("while_statement")) {
        TStringResult c;
        if (Node cn = l.child("condition")) c = TranslateCondition(cn);
        AddLine("WHILE " + c.Ora + " LOOP ", "WHILE " + c.PG + " LOOP ");
        ParcurgeStatements(l.child("loop"));
        AddLine("END LOOP;");
    } else if (Node l =
                   stmt.child("for_loop_statement")) {  // FOR i IN [REVERSE] a..b: the same in both
        const QString reverse = GetNodeAttribute(l, "reverse") == "TRUE"_L1 ? "REVERSE " : "";
        const TStringResult b = GetInfoDinBoundClause(l.child("bounds_clause"));
        const QString index = NameOf(l.child("index_name"));
        AddLine("FOR " + index + " IN " + reverse + b.Ora + " LOOP",
                "FOR " + index + " IN " + reverse + b.PG + " LOOP");
        ParcurgeStatements(l.child("loop"));
        AddLine("END LOOP;");
    }
}

void TOracleToPostGre::PerformExitStmt(Node stmt) {
    Node e = stmt.child("exit_statement");
    if (!e) return;
    TStringResult suffix;
    if (Node c = e.child("condition")) {
        const TStringResult r = TranslateCondition(c);
        suffix.Ora = " WHEN " + r.Ora;
        suffix.PG = " WHEN " + r.PG;
    }
    const QString label = Text(e.child("label"));  // EXIT outer: the labelled loop
    AddLine("EXIT " + label + suffix.Ora + ";", "EXIT " + label + suffix.PG + ";");
}


void TOracleToPostGre::PerformReturnStmt(Node stmt) {
    Node r = stmt.child("return_statement");
    if (!r) return;
    Node e = r.child("expression");
    if (!e) {  // RETURN in a procedure: leaves it, as in Oracle
        AddLine("RETURN;");
        return;
    }
    const TStringResult x = TranslateExpression(e, false);
    FOraOutput << "RETURN " + x.Ora + ";";
    FPGOutput << "QOX_Result :=  " + x.PG + ";"
              << "RETURN;";
}

void TOracleToPostGre::PerformBlockWithLabelStmt(Node stmt) {
    Node b = stmt.child("plsql_block_statement");
    if (!b) return;
    if (Node d = b.child("declaration_section")) {
        AddLine("DECLARE ");
        ParcurgeStatements(d);
    }
    AddLine("BEGIN ");
    if (Node body = b.child("body_statement_list")) ParcurgeStatements(body);
    bool first = true;
    for (Node h = b.child("exception_clause").child("exception_handler"); h;
         h = h.next_sibling("exception_handler")) {
        Node names = h.child("exception_name_list");
        if (!names.child("objectName")) continue;
        QStringList ora, pg;
        for (Node n = names.child("objectName"); n; n = n.next_sibling("objectName")) {
            ora << NameOf(n);
            pg << ExceptionCondition(NameOf(n), h);
        }
        const QString head = first ? "EXCEPTION WHEN " : "WHEN ";
        AddLine(head + ora.join(" OR ") + " THEN", head + pg.join(" OR ") + " THEN");
        first = false;
        ++inHandler_;
        if (Node l = h.child("statement_list")) ParcurgeStatements(l);
        --inHandler_;
    }
    AddLine("END; ");
}

void TOracleToPostGre::PerformForAllStmt(Node stmt) {
    Node f = stmt.child("forall_statement");
    if (!f) return;
    const QString index = NameOf(f.child("index_name"));
    TStringResult b;
    if (Node bc = f.child("bounds_clause")) b = GetInfoDinBoundClause(bc);
    AddLine("FORALL " + index + " IN " + b.Ora, "FORALL " + index + " IN " + b.PG);
    ReportOracleForm(stmt, "FORALL " + index + " IN " + b.Ora);
    if (Node s = f.child("statement"))
        PerformStmt(s, false);
    else
        AddLine(";");
}

// ---------------------------------------------------------------- SQL statements and cursors

// The "expression" children of `holder`, translated and joined by ", ".
TStringResult TOracleToPostGre::JoinExpressions(Node holder) {
    TStringResult r;
    bool first = true;
    for (Node e = holder.child("expression"); e; e = e.next_sibling("expression")) {
        if (!first) r.Append(", ");
        first = false;
        r.Append(TranslateExpression(e, false));
    }
    return r;
}

// "(a, b)" from the "cursor_arguments" child; empty without it.
TStringResult TOracleToPostGre::CursorArguments(Node holder) {
    TStringResult r;
    Node list = holder.child("cursor_arguments");
    if (!list) return r;
    r.Append("(");
    r.Append(JoinExpressions(list));
    r.Append(")");
    // a cursor's arguments by name: PL/pgSQL writes p := value
    for (Node e = list.child("expression"); e; e = e.next_sibling("expression")) {
        if (Attr(e, "expr_type") != "ref_arrow_t") continue;
        r.PG.replace(QRegularExpression(R"(\s*=>\s*)"), " := ");
        break;
    }
    return r;
}

void TOracleToPostGre::PerformSelectStmt(Node stmt) {
    Node s = stmt.child("select_statement");
    if (!s) return;
    AddStatement(AnalizaSelect(s));
}

void TOracleToPostGre::PerformInsertStmt(Node stmt) {
    Node s = stmt.child("insert_statement");
    if (!s) return;
    AddStatement(GetInsertExpression(s));
}

void TOracleToPostGre::PerformUpdateStmt(Node stmt) {
    Node s = stmt.child("update_statement");
    if (!s) return;
    AddStatement(GetUpdateExpression(s));
}

void TOracleToPostGre::PerformDeleteStmt(Node stmt) {
    Node s = stmt.child("delete_statement");
    if (!s) return;
    AddStatement(GetDeleteExpression(s));
}

void TOracleToPostGre::PerformMergeStmt(Node stmt) {
    Node s = stmt.child("merge_statement");
    if (!s) return;
    AnalizaMerge(s);
    FOraOutput << ";";
}

void TOracleToPostGre::PerformCursorDeclaration(Node stmt) {
    Node c = stmt.child("cursor_declaration_statement");
    if (!c) return;
    const QString name = NameOf(c.child("cursor_name"));
    FCursorNames.insert(name.toUpper());
    const TStringResult d = CursorDeclaration(c);
    if (FCurrentFunctionName.isEmpty() && !FPackageName.isEmpty()) {
        // a cursor of the package: declared in each routine that uses it
        FPackageCursors[name.toUpper()] = c;
        FOraOutput << d.Ora;
        return;
    }
    FLocals[name.toUpper()] = "CURSOR";
    AddLine(d.Ora.section("\r\n", 0, 0), d.PG.section("\r\n", 0, 0));
    if (c.child("select_statement"))
        AddLine(d.Ora.section("\r\n", 1), d.PG.section("\r\n", 1));
}

// " cursor c(p t) is " and "c CURSOR (p t) FOR ", then the query and ";" after a line break.
TStringResult TOracleToPostGre::CursorDeclaration(Node c) {
    const QString name = NameOf(c.child("cursor_name"));
    QStringList ora, pg;
    for (Node p = c.child("parameter_declaration_list").child("parameter_declaration"); p;
         p = Next(p)) {
        const QString pname = NameOf(p.child("name"));
        const QString ptype = BaseType(Text(p.child("datatype").child("value")));
        ora << pname + " " + ptype;
        pg << pname + " " + OraTypeToPG(ptype);
    }
    const QString oraParams = ora.isEmpty() ? QString() : "(" + ora.join(", ") + ")";
    const QString pgParams = pg.isEmpty() ? QString() : "(" + pg.join(", ") + ") ";
    TStringResult r{" cursor " + name + oraParams + " is ", name + " CURSOR " + pgParams + "FOR "};
    if (Node s = c.child("select_statement")) {
        const TStringResult q = AnalizaSelect(s);
        r.Ora += "\r\n" + q.Ora + ";";
        r.PG += "\r\n" + q.PG + ";";
    }
    return r;
}

// A cursor named by OPEN, FETCH, CLOSE or FOR: one of the package is declared in the routine.
void TOracleToPostGre::UseCursor(const QString& name) {
    const QString u = name.toUpper();
    if (FLocals.contains(u) || !FPackageCursors.contains(u) || FUsedPackageCursors.contains(u))
        return;
    FUsedPackageCursors << u;
}

void TOracleToPostGre::PerformOpenCursorDeclaration(Node stmt) {
    Node o = stmt.child("open_statement");
    if (!o || !o.child("cursor_name").child("full_name")) return;
    UseCursor(NameOf(o.child("cursor_name")));
    const TStringResult args = CursorArguments(o);
    AddLine("OPEN " + NameOf(o.child("cursor_name")) + args.Ora + ";",
            "OPEN " + NameOf(o.child("cursor_name")) + args.PG + ";");
}

void TOracleToPostGre::PerformOpenForStmt(Node stmt) {
    Node o = stmt.child("open_for_statement");
    if (!o) return;
    const QString var = NameOf(o.child("variable_name"));
    TStringResult q;
    if (Node s = o.child("select_statement")) {
        q = AnalizaSelect(s);
    } else if (Node d = o.child("dynamic_string")) {
        q.Ora = Text(d);
        QString text = Text(d);
        if (Node list = o.child("using_list")) {
            const TStringResult values = BindValues(list, text);
            q.Ora += " USING " + values.Ora;
            text += " USING " + values.PG;
        }
        q.PG = "EXECUTE " + text;  // PL/pgSQL opens a cursor on a text with EXECUTE
    }
    AddLine("OPEN " + var + " FOR ");
    AddStatement(q);
}

void TOracleToPostGre::PerformFetchStmt(Node stmt) {
    Node f = stmt.child("fetch_statement");
    if (!f) return;
    const QString cursor = NameOf(f.child("cursor_name"));
    UseCursor(cursor);
    const TStringResult targets = IntoTargets(f.child("into_list"));
    if (GetNodeAttribute(f.child("into_list"), "bulk") == "TRUE"_L1)
        ReportOracleForm(stmt, "FETCH " + cursor + " BULK COLLECT INTO " + targets.Ora);
    AddLine("FETCH " + cursor + " INTO " + targets.Ora + ";",
            "FETCH " + cursor + " INTO " + targets.PG + ";");
}

void TOracleToPostGre::PerformCloseStmt(Node stmt) {
    Node c = stmt.child("close_statement");
    if (!c) return;
    UseCursor(NameOf(c.child("cursor_name")));
    AddLine("CLOSE " + NameOf(c.child("cursor_name")) + ";");
}

void TOracleToPostGre::PerformExecuteImmediateStmt(Node stmt) {
    Node e = stmt.child("execute_immediate_statement");
    Node expr = e.child("dynamic_string").child("expression");
    if (!e || !expr) return;
    const TStringResult S = TranslateExpression(expr, false);
    TStringResult into;
    if (Node list = e.child("into_list").child("expression_list")) into = IntoTargets(list);
    if (GetNodeAttribute(e.child("into_list"), "bulk") == "TRUE"_L1)
        ReportOracleForm(stmt, "EXECUTE IMMEDIATE ... BULK COLLECT INTO " + into.Ora);
    QString oraSuffix = into.Ora.isEmpty() ? QString() : " INTO " + into.Ora;
    QString pgSuffix = into.Ora.isEmpty() ? QString() : " INTO " + into.PG;
    QString text = S.PG;
    if (Node list = e.child("using_list")) {
        const TStringResult values = BindValues(list, text);
        oraSuffix += " USING " + values.Ora;
        pgSuffix += " USING " + values.PG;
    }
    if (Node r = e.child("returning_clause")) {
        const TStringResult targets = JoinExpressions(r.child("into_list"));
        oraSuffix += " RETURNING INTO " + targets.Ora;
        ReportOracleForm(stmt, "EXECUTE IMMEDIATE ... RETURNING INTO " + targets.Ora);
    }
    AddLine("EXECUTE IMMEDIATE " + S.Ora + oraSuffix + ";", "EXECUTE " + text + pgSuffix + ";");
}

// The values of USING, and the placeholders of `dynamicText` (:1, :name, bound by position)
// numbered $1, $2 ... as PostgreSQL numbers them. Only placeholders inside the text's literals
// are numbered, never a colon inside a literal of the dynamic statement itself ('HH24:MI').
TStringResult TOracleToPostGre::BindValues(Node list, QString& dynamicText) {
    const TStringResult values = JoinExpressions(list);
    for (Node v = list.child("expression"); v; v = v.next_sibling("expression"))
        if (GetNodeAttribute(v, "mode").contains("OUT"_L1))
            ReportOracleForm(v, "USING " + GetNodeAttribute(v, "mode") + " " +
                                    TranslateExpression(v, false).Ora);
    QString out;
    int k = 0;
    bool inText = false, inInner = false;
    const QString& t = dynamicText;
    for (qsizetype i = 0; i < t.size(); ++i) {
        const QChar c = t[i];
        if (c == '\'') {
            if (inText && i + 1 < t.size() && t[i + 1] == '\'') {  // a quote of the dynamic text
                inInner = !inInner;
                out += "''";
                ++i;
                continue;
            }
            inText = !inText;
            inInner = false;
        } else if (c == ':' && inText && !inInner && i + 1 < t.size() &&
                   (t[i + 1].isLetterOrNumber() || t[i + 1] == '_') && (i == 0 || t[i - 1] != ':')) {
            qsizetype j = i + 1;
            while (j < t.size() && (t[j].isLetterOrNumber() || t[j] == '_')) ++j;
            out += "$" + QString::number(++k);
            i = j - 1;
            continue;
        }
        out += c;
    }
    if (k == 0) ReportOracleForm(list, "USING with placeholders in a text built at run time");
    dynamicText = out;
    return values;
}

// ---------------------------------------------------------------- one text

QString TranslateOracleSql(const QString& sql) {
    TOracleToPostGre translator;
    translator.SkemaOraRarazi = "RARAZI";
    if (!translator.OracleToXmlByClipBoard(sql.split('\n'), false)) return sql;
    translator.XmlToPostgres();
    return translator.FPGOutput.join("\r\n");
}

}  // namespace qox::translator

