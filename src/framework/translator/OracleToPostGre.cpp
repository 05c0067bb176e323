#include "OracleToPostGre.h"

#include "platform/rtl/Exceptions.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QRegularExpression>
#include <QThread>

namespace qox::translator {

namespace {

using Node = pugi::xml_node;
const QString kCrLf = "\r\n";

QString Text(Node n) {
    return n ? QString::fromUtf8(n.child_value()) : QString();
}

Node Next(Node n) {
    Node s = n.next_sibling();
    while (s && s.type() != pugi::node_element) s = s.next_sibling();
    return s;
}

// The text of the "full_name" child of a naming element.
QString NameOf(Node holder) {
    return Text(holder.child("full_name"));
}

QString ReplaceFirstCI(const QString& s, const QString& what, const QString& with) {
    const qsizetype at = s.indexOf(what, 0, Qt::CaseInsensitive);
    if (at < 0) return s;
    QString r = s;
    r.replace(at, what.size(), with);
    return r;
}

bool IsInt32(const QString& text) {
    bool ok = false;
    text.toInt(&ok);
    return ok;
}

bool IsPlainOperand(const QString& text) {
    static const QRegularExpression plain(R"(^\s*[\w.$#"]+\s*$|^\s*'[^']*'\s*$)");
    return plain.match(text).hasMatch();
}

// Oracle's predefined exceptions that PostgreSQL names differently.
QString PgExceptionName(const QString& name) {
    const QString u = name.toUpper();
    if (u == "DUP_VAL_ON_INDEX") return "unique_violation";
    if (u == "ZERO_DIVIDE") return "division_by_zero";
    if (u == "INVALID_NUMBER") return "invalid_text_representation";
    if (u == "VALUE_ERROR") return "data_exception";
    return name;
}

// A read of a package global kept as a run-time setting. A global set to NULL is stored as an
// empty text, and one never set in the session reads as NULL: it gives its initial value.
QString GlobalRead(const QString& setting, bool numeric, const QString& initial) {
    const QString base = "current_setting('" + setting + "', true)";
    const QString value = "NULLIF(" + base + ", '')" + (numeric ? "::numeric" : "");
    return initial.isEmpty()
               ? value
               : "CASE WHEN " + base + " IS NULL THEN " + initial + " ELSE " + value + " END";
}

}  // namespace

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
    if (!data.isEmpty() && first.contains("ERROR", Qt::CaseInsensitive)) {
        LastParseError = QString::fromUtf8(eol < 0 ? QByteArray() : data.mid(eol + 1)).trimmed();
        return false;
    }
    xmlText_ = std::move(data);
    xmlActive_ = false;
    return true;
}

bool TOracleToPostGre::XmlToPostgres() {
    if (!xmlActive_) {
        const pugi::xml_parse_result result =
            FXmlDoc.load_buffer(xmlText_.constData(), size_t(xmlText_.size()));
        if (!result)
            throw Error(QString("Arborele XML nu poate fi citit: ") + result.description());
        xmlActive_ = true;
    }
    if (Node root = FXmlDoc.document_element()) ParcurgeStatements(root);
    return true;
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
    XmlToPostgres();
    if (!OracleToXmlByClipBoard(PackageBody, false)) {
        Messages << "Eroare Oracle_To_XML la conversie body pachet " + PackageName;
        return false;
    }
    XmlToPostgres();
    inGetInfoVarGlobale = false;
    ListaFunctii.clear();
    const QString skema = SkemaOraRarazi.toUpper();
    const QString pkg = FPackageName.toUpper();
    const QString& P = FPackageName;
    auto writeSetter = [&](const QString& F, const TVarGlobala& v, bool addRow) {
        ListaFunctii << P + "_" + F;
        const QString value =
            IsNumericType(v.TipData) ? "a" + v.NumeOriginal + "::varchar" : "a" + v.NumeOriginal;
        FPGOutput_Analiza << "CREATE OR REPLACE FUNCTION " + P + "_" + F << "("
                          << "a" + v.NumeOriginal + " " + OraTypeToPG(v.TipData)
                          << ") RETURNS void AS"
                          << "$BODY$"
                          << "begin"
                          << "perform set_config('" + P + "." + v.NumeOriginal + "'," + value +
                                 ",false);"
                          << "end;"
                          << "$BODY$"
                          << "LANGUAGE plpgsql VOLATILE"
                          << "COST 100;"
                          << ""
                          << ""
                          << "";
        if (addRow)
            FFunctii.Append({skema, pkg, F.toUpper(), F, 1, 1, "FUNCTION", 0, v.Nume, v.TipData});
    };
    auto writeGetter = [&](const QString& F, const TVarGlobala& v, bool addRow) {
        ListaFunctii << P + "_" + F;
        const QString read =
            GlobalRead(P + "." + v.NumeOriginal, IsNumericType(v.TipData), v.ValIniPG);
        FPGOutput_Analiza << "CREATE OR REPLACE FUNCTION " + P + "_" + F << "("
                          << "QOX_RESULT INOUT " + OraTypeToPG(v.TipData) +
                                 ", FakeParam INOUT numeric "
                          << ") AS"
                          << "$BODY$"
                          << "begin"
                          << "BEGIN "
                          << "  QOX_Result := " + read + ";"
                          << "  RETURN ;"
                          << "  EXCEPTION WHEN undefined_object THEN"
                          << "QOX_Result := " + (v.ValIni.isEmpty() ? QString("NULL") : v.ValIni) +
                                 ";"
                          << "RETURN ;"
                          << "END;"
                          << "end;"
                          << "$BODY$"
                          << "LANGUAGE plpgsql VOLATILE"
                          << "COST 100;"
                          << ""
                          << ""
                          << "";
        if (addRow)
            FFunctii.Append({skema, pkg, F.toUpper(), F, 2, 2, "FUNCTION", 0, v.Nume, v.TipData});
    };
    for (const auto& [key, v] : FVarGlobale.Rows()) {
        const TFunctionRow* row = FFunctii.Find(skema, pkg, "SET" + v.Nume.toUpper());
        if (row && row->ExistaInOracle != 0) continue;
        writeSetter("SET" + v.NumeOriginal, v, !row);
    }
    for (const auto& [key, v] : FVarGlobale.Rows()) {
        const TFunctionRow* row = FFunctii.Find(skema, pkg, v.Nume.toUpper());
        if (!(row && row->ExistaInOracle != 0)) writeGetter(v.NumeOriginal, v, !row);
        row = FFunctii.Find(skema, pkg, "GET" + v.Nume.toUpper());
        if (!(row && row->ExistaInOracle != 0)) writeGetter("GET" + v.NumeOriginal, v, !row);
    }
    FOraOutput.clear();
    FPGOutput = FPGOutput_Analiza;
    return XmlToPostgres();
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
    const bool numeric = t.startsWith("INTEGER") || t.startsWith("NUMBER") ||
                         t.startsWith("PLS_INTEGER") || t.startsWith("NUMERIC");
    if (hasScale) {
        *hasScale = false;
        const qsizetype open = t.indexOf('('), close = t.indexOf(')');
        if (t.startsWith("NUMBER") && open >= 0 && close > open)
            *hasScale = t.mid(open, close - open).contains(',');
    }
    return numeric;
}

QString TOracleToPostGre::OraTypeToPG(const QString& type) {
    QString t = type.toUpper();
    t.remove(' ');
    if (t.startsWith("VARCHAR") || t.startsWith("CLOB")) return "varchar";
    if (t.startsWith("INTEGER") || t.startsWith("PLS_INTEGER")) return "NUMERIC";
    if (t.startsWith("DATE")) return "date";
    if (t.startsWith("NUMBER") || t.startsWith("NUMERIC")) return "numeric";
    if (t.contains("%ROWTYPE")) return "RECORD";
    if (t.contains("CURSOR")) return "REFCURSOR";
    if (t.contains("ROWID")) return "NUMERIC";
    return type;
}

// ---------------------------------------------------------------- statements

void TOracleToPostGre::ParcurgeStatements(Node list) {
    for (Node s = list.child("statement"); s; s = Next(s)) PerformStmt(s, true);
}

void TOracleToPostGre::PerformStmt(Node stmt, bool inCreatePackageBody) {
    const QString t = GetNodeAttribute(stmt, "type");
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
    else
        AddLine("--<" + t + ">");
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
    const QString T = Text(type.child("value"));
    TStringResult D;
    const bool hasD = bool(v.child("default_value"));
    if (hasD) D = TranslateExpression(v.child("default_value"), false);
    if (inGetInfoVarGlobale && FCurrentFunctionName.isEmpty())
        FVarGlobale.Append({N.toUpper(), N, T, D.Ora, D.PG});
    FOraOutput << N + (constant ? " CONSTANT " : " ") + T + (hasD ? " := " + D.Ora : QString()) +
                      ";";
    if (FCurrentFunctionName.isEmpty()) return;
    // A constant of a routine is declared too: its body reads it.
    FPGOutput << N + (constant ? " CONSTANT " : " ") + OraTypeToPG(T) +
                     (hasD ? " := " + D.PG : QString()) + ";";
}

void TOracleToPostGre::PerformTableTypeDecl(Node stmt) {
    Node t = stmt.child("declare_nested_table_type");
    if (!t) return;
    AddLine("TYPE " + Text(t.child("full_name")) + " IS TABLE OF " +
            Text(t.child("element_type").child("value")) + ";");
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
    if (R.Ora.trimmed().compare("SQL%ROWCOUNT", Qt::CaseInsensitive) == 0) {
        FPGOutput << "GET DIAGNOSTICS " + L.PG + " = ROW_COUNT;";  // rows of the last statement
        return;
    }
    FPGOutput << L.PG + " := " + R.PG + ";";
    if (R.PG.toUpper().startsWith("(SELECT PKG_CATEGCONST_GETVALCONSTANTA.QOX_RESULT")) {
        const int declare = GetIndexOf("DECLARE");
        if (declare < 0) return;
        for (qsizetype i = declare + 1; i < FPGOutput.size(); ++i) {
            if (FPGOutput[i].compare("BEGIN", Qt::CaseInsensitive) == 0) break;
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

void TOracleToPostGre::PerformCreateFunction(Node stmt) {
    FCursoareLoop.clear();
    FIntoVarGlobale.clear();
    Node container =
        stmt.child("create_function_statement") ? stmt.child("create_function_statement") : stmt;
    bool isBody = true;
    Node fn = container.child("function_specification_statement");
    if (!fn) {
        fn = container.child("function_declare_statement");
        isBody = false;
    }
    FLastAlias = 0;
    const QString name = NameOf(fn.child("function_name")).remove('"');
    FCurrentFunctionName = name;
    const QString returnType = Text(fn.child("return_datatype").child("value"));

    Node list = fn.child("parameter_declaration_list");
    QStringList oraItems;
    QString pgList = "(QOX_Result INOUT " + OraTypeToPG(OraTypeToPG(returnType));
    int count = 0;
    for (Node p = list.child("parameter_declaration"); p; p = Next(p)) {
        ++count;
        const TStringResult item = ParameterText(p, true);
        oraItems << item.Ora;
        pgList += "," + item.PG;
    }
    const QString oraList = list ? "(" + oraItems.join(",") + ")" : QString();
    pgList += count > 0 ? ")" : ", FakeParam INOUT numeric)";
    const int pgCount = count > 0 ? count + 1 : 2;

    const QString prefix = FPackageName.isEmpty() ? QString() : FPackageName + "_";
    WriteRoutine(
        fn, name, "FUNCTION", count, pgCount,
        "FUNCTION " + name + " " + oraList + " RETURN " + returnType + (isBody ? " IS" : ";"),
        {"CREATE OR REPLACE FUNCTION " + prefix + name + "\r" + pgList + " AS"});
}

// "name mode type [default x]" of one parameter; in PostgreSQL every parameter is INOUT when
// `inout`, otherwise it keeps its mode.
TStringResult TOracleToPostGre::ParameterText(Node p, bool inout) {
    const QString pname = NameOf(p.child("name"));
    const QString ptype = Text(p.child("datatype").child("value"));
    const QString mode = Text(p.child("mode"));
    TStringResult def;
    if (Node d = p.child("default_value")) def = TranslateExpression(d, false);
    TStringResult r;
    r.Ora =
        pname + " " + mode + " " + ptype + (def.Ora.isEmpty() ? QString() : " default " + def.Ora);
    r.PG = pname + " " + (inout ? QString("INOUT") : mode) + " " + OraTypeToPG(ptype) +
           (def.PG.isEmpty() ? QString() : " default " + def.PG);
    return r;
}

// The routine's header lines, its record in the function list, its declarations and body.
void TOracleToPostGre::WriteRoutine(Node routine, const QString& name, const QString& kind,
                                    int count, int pgCount, const QString& oraHeader,
                                    const QStringList& pgHeader) {
    FOraOutput << ""
               << "";
    FPGOutput << ""
              << "";
    FOraOutput << oraHeader;
    FPGOutput << pgHeader;
    if (!FPackageName.isEmpty()) ListaFunctii << FPackageName + "_" + name;
    if (inGetInfoFunctiiQox) {
        const QString skema = SkemaOraRarazi.toUpper(), pkg = FPackageName.toUpper();
        if (!FFunctii.Find(skema, pkg, name.toUpper()))
            FFunctii.Append({skema, pkg, name.toUpper(), name, count, pgCount, kind, 1, {}, {}});
    }
    FPGOutput << "$BODY$";
    const int bodyIndex = int(FPGOutput.size() - 1);
    int declareIndex = -1;
    if (Node decl = routine.child("declaration_section")) {
        FPGOutput << "DECLARE";
        declareIndex = int(FPGOutput.size() - 1);
        ParcurgeStatements(decl);
    }
    if (Node body = routine.child("body_statement_list")) {
        FOraOutput << "BEGIN";
        FPGOutput << "begin";
        ParcurgeStatements(body);
        FOraOutput << "END;"
                   << ""
                   << "";
    }
    FCurrentFunctionName.clear();
    WriteRoutineEnd(bodyIndex, declareIndex);
}

// Loop records and package variables written through INTO, then the closing lines.
void TOracleToPostGre::WriteRoutineEnd(int bodyIndex, int declareIndex) {
    auto ensureDeclare = [&] {
        if (declareIndex == -1) {
            FPGOutput.insert(bodyIndex + 1, "DECLARE");
            declareIndex = bodyIndex + 1;
        }
    };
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
            FPGOutput << "perform " + FPackageName + "_Set" + ReplaceFirstCI(v, "glb_", "") + "(" +
                             v + ");";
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
    FCursoareLoop.clear();
    FIntoVarGlobale.clear();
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
    const QString name = NameOf(pr.child("procedure_name")).remove('"');
    FCurrentFunctionName = name;

    Node list = pr.child("parameter_declaration_list");
    int count = 0, outCount = 0;
    for (Node p = list.child("parameter_declaration"); p; p = Next(p)) {
        ++count;
        if (Text(p.child("mode")).toUpper().contains("OUT")) ++outCount;
    }
    QStringList oraItems, pgItems;
    for (Node p = list.child("parameter_declaration"); p; p = Next(p)) {
        const TStringResult item = ParameterText(p, outCount > 0);
        oraItems << item.Ora;
        pgItems << item.PG;
    }
    const QString oraList = list ? "(" + oraItems.join(",") + ")" : QString();
    const bool fake = count == 1 && outCount == 1;
    const QString pgList =
        list ? "(" + pgItems.join(",") + (fake ? ", FakeParam INOUT numeric" : "") + ")" : "()";
    const int pgCount = list ? (fake ? 2 : count) : 0;

    const QString prefix = FPackageName.isEmpty() ? QString() : FPackageName + "_";
    WriteRoutine(pr, name, "PROCEDURE", count, pgCount,
                 QString(isCreate ? "CREATE OR REPLACE " : "") + "PROCEDURE " + name + " " +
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

void TOracleToPostGre::PerformIfStmt(Node stmt) {
    Node i = stmt.child("if_statement");
    if (!i) return;
    TStringResult c;
    if (Node cn = i.child("condition")) c = TranslateCondition(cn);
    AddLine("IF " + c.Ora, "IF " + c.PG);
    AddLine("THEN  ");
    ParcurgeStatements(i.child("then_statement_list"));
    for (Node e = i.child("elsif_clause_list").child("elsif_clause"); e;
         e = e.next_sibling("elsif_clause")) {
        if (!e.child("condition") || !e.child("statement_list")) continue;
        const TStringResult ec = TranslateCondition(e.child("condition"));
        AddLine("ELSIF  ");
        AddLine(ec.Ora, ec.PG);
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
        const std::string name = n.name();
        if (name == "when_then_clause") {
            AddLine("WHEN ");
            if (Node s = n.child("search_expression")) {
                const TStringResult r = TranslateCondition(s);
                AddLine(r.Ora, r.PG);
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
            const TStringResult args = CursorArguments(l);
            AddLine("FOR " + record + " IN " + NameOf(c) + args.Ora + " LOOP",
                    "FOR " + record + " IN " + NameOf(c) + args.PG + " LOOP");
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
        const QString reverse = GetNodeAttribute(l, "reverse") == "TRUE" ? "REVERSE " : "";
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
    AddLine("EXIT " + suffix.Ora + ";", "EXIT " + suffix.PG + ";");
}

void TOracleToPostGre::PerformRaise(Node) {
    AddLine("raise;");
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
            pg << PgExceptionName(NameOf(n));
        }
        const QString head = first ? "EXCEPTION WHEN " : "WHEN ";
        AddLine(head + ora.join(" OR ") + " THEN", head + pg.join(" OR ") + " THEN");
        first = false;
        if (Node l = h.child("statement_list")) ParcurgeStatements(l);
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
    // parameters of the cursor: "(p numeric, ...)" in PostgreSQL, written as in Oracle otherwise
    QStringList ora, pg;
    for (Node p = c.child("parameter_declaration_list").child("parameter_declaration"); p;
         p = Next(p)) {
        const QString pname = NameOf(p.child("name"));
        const QString ptype = Text(p.child("datatype").child("value"));
        ora << pname + " " + ptype;
        pg << pname + " " + OraTypeToPG(ptype);
    }
    const QString oraParams = ora.isEmpty() ? QString() : "(" + ora.join(", ") + ")";
    const QString pgParams = pg.isEmpty() ? QString() : "(" + pg.join(", ") + ") ";
    AddLine(" cursor " + name + oraParams + " is ", name + " CURSOR " + pgParams + "FOR ");
    if (Node s = c.child("select_statement")) {
        AddStatement(AnalizaSelect(s));
    }
}

void TOracleToPostGre::PerformOpenCursorDeclaration(Node stmt) {
    Node o = stmt.child("open_statement");
    if (!o || !o.child("cursor_name").child("full_name")) return;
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
        q.PG = "EXECUTE " + Text(d);  // PL/pgSQL opens a cursor on a text with EXECUTE
    }
    AddLine("OPEN " + var + " FOR ");
    AddStatement(q);
}

void TOracleToPostGre::PerformFetchStmt(Node stmt) {
    Node f = stmt.child("fetch_statement");
    if (!f) return;
    const QString cursor = NameOf(f.child("cursor_name"));
    const TStringResult targets = JoinExpressions(f.child("into_list"));
    AddLine("FETCH " + cursor + " INTO " + targets.Ora + ";",
            "FETCH " + cursor + " INTO " + targets.PG + ";");
}

void TOracleToPostGre::PerformCloseStmt(Node stmt) {
    Node c = stmt.child("close_statement");
    if (!c) return;
    AddLine("CLOSE " + NameOf(c.child("cursor_name")) + ";");
}

void TOracleToPostGre::PerformExecuteImmediateStmt(Node stmt) {
    Node e = stmt.child("execute_immediate_statement");
    Node expr = e.child("dynamic_string").child("expression");
    if (!e || !expr) return;
    const TStringResult S = TranslateExpression(expr, false);
    TStringResult into;
    if (Node list = e.child("into_list").child("expression_list")) into = ExpressionList(list);
    QString oraSuffix = into.Ora.isEmpty() ? QString() : " INTO " + into.Ora;
    QString pgSuffix = into.Ora.isEmpty() ? QString() : " INTO " + into.PG;
    QString text = S.PG;
    if (Node list = e.child("using_list")) {
        // the values bound to :1, :name ... by position; PostgreSQL numbers its placeholders
        const TStringResult values = JoinExpressions(list);
        oraSuffix += " USING " + values.Ora;
        pgSuffix += " USING " + values.PG;
        static const QRegularExpression placeholder(R"((?<!:):(\w+))");
        QString numbered;
        qsizetype last = 0;
        int k = 0;
        for (auto it = placeholder.globalMatch(text); it.hasNext();) {
            const auto m = it.next();
            numbered += text.mid(last, m.capturedStart() - last) + "$" + QString::number(++k);
            last = m.capturedEnd();
        }
        text = numbered + text.mid(last);
    }
    AddLine("EXECUTE IMMEDIATE " + S.Ora + oraSuffix + ";", "EXECUTE " + text + pgSuffix + ";");
}

// ---------------------------------------------------------------- expressions

TStringResult TOracleToPostGre::TranslateCondition(Node expr) {
    return TranslateExpression(expr, false);
}

TStringResult TOracleToPostGre::TranslateExpression(Node expr, bool isUpdateSet) {
    TStringResult r;
    const QString k = GetNodeAttribute(expr, "expr_type");
    if (k.isEmpty()) return r;
    if (k == "ref_arrow_t") return GetInfoDinExpresieBinara(expr.child("binary_expr"), "", false);
    if (k == "null_t") return GetInfoDinExpresieNull(expr);
    if (k == "exists_t") return GetInfoDinExpresieExists(expr);
    if (k == "between_t") return GetInfoDinExpresieBetween(expr);
    if (k == "simple_source_token_t") {
        r.Append(Text(expr.child("unknown_expr")));
        return r;
    }
    if (k == "pattern_matching_t") {
        Node like = expr.child("like_expr");
        if (!like) return r;
        const bool neg = GetNodeAttribute(like, "not").toUpper() == "TRUE";
        return GetInfoDinExpresieBinara(like, neg ? "NOT LIKE" : "LIKE", false);
    }
    if (k == "concatenate_t") return GetInfoDinExpresieLogica(expr);
    if (k == "list_t") return GetInfoDinExpresie_Lista(expr);
    if (k == "in_t") {
        Node in = expr.child("in_expr");
        return in ? GetInfoDinExpresieBinara(in, "IN", false) : r;
    }
    if (k == "assignment_t") {
        Node a = expr.child("assignment_expr");
        return a ? GetInfoDinExpresieBinara(a, "=", isUpdateSet) : r;
    }
    if (k.startsWith("logical")) return GetInfoDinExpresieLogica(expr);
    if (k == "simple_object_name_t") {
        QString objType = k;
        return GetInfoColoanaSimpla(expr, objType, isUpdateSet);
    }
    if (k == "simple_comparison_t") return GetComparareSimpla(expr);
    if (k == "simple_constant_t") return GetInfoConstantaSimpla(expr);
    if (k == "function_t") return GetInfoDinFunctie(expr);
    if (k == "case_t") return GetInfoDinCase(expr);
    if (k.startsWith("arithmetic_")) {
        Node b = expr.child("binary_expr");
        return b ? GetInfoDinExpresieBinara(b, "", false) : r;
    }
    if (k == "unary_minus_t") return GetInfoDinUnaryExpr(expr, "-");
    if (k == "unary_plus_t") return GetInfoDinUnaryExpr(expr, "+");
    if (k == "unary_prior_t") return GetInfoDinUnaryExpr(expr, "prior");
    if (k == "subquery_t") {
        if (Node s = expr.child("subquery_expr")) r.Append(AnalizaSelect(s));
        return r;
    }
    if (k == "parenthesis_t") return GetExpresieIntreparanteze(expr, isUpdateSet);
    return r;
}

TStringResult TOracleToPostGre::GetExpresieIntreparanteze(Node expr, bool isUpdateSet) {
    TStringResult r;
    Node p = expr.child("parenthesis_expr");
    if (!p) return r;
    r.Append("( ");
    if (Node f = p.child("first_expr")) {
        const TStringResult x = TranslateExpression(f, isUpdateSet);
        r.Ora += " " + x.Ora;
        r.PG += " " + x.PG;
    }
    r.Append(") ");
    return r;
}

TStringResult TOracleToPostGre::GetComparareSimpla(Node expr) {
    TStringResult r;
    Node c = expr.child("comparison_expr");
    if (!c) return r;
    const QString op = GetNodeAttribute(c, "type");
    bool quote = false;
    if (Node f = c.child("first_expr")) {
        const TStringResult x = TranslateExpression(f, false);
        r.Ora += " " + x.Ora;
        r.PG += " " + x.PG;
        quote = r.PG.toUpper().contains("SELECT PKG_CATEGCONST_GETVALCONSTANTA.QOX_RESULT");
    }
    r.Append(" " + op);
    if (Node s = c.child("second_expr")) {
        const TStringResult x = TranslateExpression(s, false);
        r.Ora += " " + x.Ora;
        r.PG += quote && IsInt32(x.PG) ? " '" + x.PG + "'" : " " + x.PG;
    }
    QString t = r.PG.toUpper();
    t.remove(' ');
    // SQL%ROWCOUNT after a statement: PL/pgSQL's FOUND tells whether it touched a row.
    if (t == "SQL%ROWCOUNT=0")
        r.PG = "NOT FOUND";
    else if (t == "SQL%ROWCOUNT>0" || t == "SQL%ROWCOUNT<>0" || t == "SQL%ROWCOUNT!=0")
        r.PG = "FOUND";
    else if (t.contains("ROWNUM="))
        r.PG = ReplaceFirstCI(t, "ROWNUM=", "limit ");
    return r;
}

TStringResult TOracleToPostGre::GetInfoColoanaSimpla(Node expr, QString& ObjType,
                                                     bool isUpdateSet) {
    TStringResult r;
    const bool statement = std::string(expr.parent().name()) == "plsql_basic_statement";
    Node cre = expr.child("column_referenced_expr");
    Node obj = cre.child("objectName");
    if (!cre || !obj) return r;
    ObjType = GetNodeAttribute(obj, "object_type");
    Node part = obj.child("part_name");
    Node full = obj.child("full_name");
    if (!full) return r;
    const QString name = Text(full);
    r.Ora = r.PG = name;
    if (ObjType == "unknown" || ObjType == "column") r.PG = MapBuiltinName(name);
    if (ObjType == "column") {
        if (isUpdateSet && part) r.PG = Text(part);
        r.PG.remove('"');
    }
    const QString upper = name.toUpper();
    // Cursor attributes after FETCH: PL/pgSQL's FOUND.
    if (upper.endsWith("%NOTFOUND")) {
        r.PG = "NOT FOUND";
        return r;
    }
    if (upper.endsWith("%FOUND")) {
        r.PG = "FOUND";
        return r;
    }
    if (inAnalizaElementLeft) return r;
    QString type, owner;
    if (FindGlobalVariable(name, type, owner) && !inGetInfoVarGlobale) {
        const QString variable = ReplaceFirstCI(name, owner + ".", "");
        const TVarGlobala* own =
            owner == FPackageName ? FVarGlobale.Find(variable.toUpper()) : nullptr;
        r.PG = GlobalRead(owner + "." + variable, IsNumericType(type),
                          own ? own->ValIniPG : QString());
        return r;
    }
    TStringResult fn;
    fn.Ora = name;
    int pgParams = 0;
    QString tip;
    if (ResolveFunctionName(fn, pgParams, tip)) {
        if (statement) {
            r.PG = "PERFORM " + PadCallArguments(fn.PG, pgParams, tip);
        } else {
            const QString getter = PackageGetterText(fn.PG);
            r.PG = !getter.isEmpty() ? getter
                                     : "(SELECT " + fn.PG + ".QOX_RESULT FROM " +
                                           PadCallArguments(fn.PG, pgParams, tip) + ")";
        }
    } else if (statement) {
        r.PG = "PERFORM " + r.PG + "()";
    }
    if (upper.contains("SEQ_") && upper.contains("NEXTVAL"))
        r.PG = "NEXTVAL('" + QString(upper).remove(".NEXTVAL") + "')";
    return r;
}

QString TOracleToPostGre::PackageGetterText(const QString& functionName) const {
    static const std::pair<const char*, const char*> fixed[] = {
        {"PKG_GLOBALS_GETANLUCRU", "current_setting('PKG_GLOBALS.ANLUCRU', true)::numeric"},
        {"PKG_GLOBALS_GETLUNALUCRU", "current_setting('PKG_GLOBALS.LUNALUCRU', true)::numeric"},
        {"PKG_GLOBALS_GETUSERID", "current_setting('PKG_GLOBALS.USERID', true)::numeric"},
        {"PKG_GLOBALS_GETSUBUNITATE", "current_setting('PKG_GLOBALS.SUBUNITATE', true)::numeric"},
        {"PKG_CARNETEDOC_GETMACHETACURENTA",
         "current_setting('PKG_CARNETEDOC.MACHETACURENTA', true)::numeric"}};
    const QString u = functionName.toUpper();
    for (const auto& [getter, text] : fixed)
        if (u.contains(getter)) return text;
    QStringList parts;
    SplitText(u, '_', parts);
    if (parts.size() > 2 && parts[0] == "PKG" && parts[2].startsWith("GET")) {
        QString variable = parts[2];
        if (parts.size() > 3) variable += parts[3];
        for (qsizetype i = 4; i < parts.size(); ++i) variable += "_" + parts[i];
        variable = ReplaceFirstCI(variable, "GET", "");
        const QString package = parts[0] + "_" + parts[1];
        const TFunctionRow* row = FFunctii.FindByVariable(SkemaOraRarazi.toUpper(),
                                                          package.toUpper(), variable.toUpper());
        if (row && row->PGParams == 2)
            return GlobalRead(package + "." + variable, row->TipData.contains("NUMBER"), {});
    }
    return {};
}

TStringResult TOracleToPostGre::GetInfoConstantaSimpla(Node expr) {
    TStringResult r;
    Node v = expr.child("constant_expr").child("literal").child("value");
    if (!v) return r;
    r.Ora = r.PG = Text(v);
    const QString u = r.PG.toUpper();
    if (u.contains("NUMBER("))
        r.PG.replace("NUMBER(", "NUMERIC(", Qt::CaseInsensitive);
    else if (u.contains("VARCHAR2"))
        r.PG.replace("VARCHAR2", "VARCHAR", Qt::CaseInsensitive);
    return r;
}

TStringResult TOracleToPostGre::GetInfoDinExpresieBinara(Node node, const QString& defaultOp,
                                                         bool isUpdateSet) {
    TStringResult r;
    QString op = !defaultOp.isEmpty() ? defaultOp : GetNodeAttribute(node, "operator");
    if (op == "IN" && GetNodeAttribute(node, "not").toUpper() == "TRUE") op = "NOT IN";
    if (Node f = node.child("first_expr")) {
        const QString kind = GetNodeAttribute(f, "expr_type");
        const TStringResult x =
            TranslateLeft(f, kind == "simple_object_name_t" && op == "=", isUpdateSet);
        r.Ora = x.Ora;
        r.PG = op == "||" && kind != "simple_constant_t" &&
                       !x.PG.contains("COALESCE", Qt::CaseInsensitive)
                   ? "coalesce(" + x.PG + ",'')"
                   : x.PG;
    }
    if (Node s = node.child("second_expr")) {
        const TStringResult x = TranslateExpression(s, false);
        const QString kind = GetNodeAttribute(s, "expr_type");
        r.Ora += " " + op + " " + x.Ora;
        if (x.PG.toUpper().startsWith("LIMIT")) {
            r.PG += " " + x.PG;
        } else if (op == "||" && kind != "simple_constant_t") {
            const QString u = x.PG.toUpper();
            QString cast = x.PG;
            if (u.contains("DATA"))
                cast = "To_Char(" + x.PG + ",'dd.mm.yyyy')";
            else if (u.contains("COD") || u.contains("RECID") || u.contains("NR") ||
                     u.contains("ZILE"))
                cast = x.PG + "::varchar ";
            r.PG += " || coalesce(" + cast + ",'')";
        } else {
            r.PG += " " + op + " " + x.PG;
        }
    }
    return r;
}

TStringResult TOracleToPostGre::GetInfoDinExpresieLogica(Node expr) {
    if (GetNodeAttribute(expr, "expr_type") == "logical_not_t") {
        TStringResult r;
        r.Append(" NOT ");
        if (Node n = expr.child("not_expr")) r.Append(GetInfoDinExpresieBinara(n, "", false));
        return r;
    }
    Node b = expr.child("binary_expr");
    return b ? GetInfoDinExpresieBinara(b, "", false) : TStringResult{};
}

TStringResult TOracleToPostGre::GetInfoDinExpresie_Lista(Node expr) {
    TStringResult r;
    r.Append("(");
    r.Append(ExpressionList(expr.child("list_expr").child("expression_list")));
    r.Append(")");
    return r;
}

TStringResult TOracleToPostGre::GetInfoDinBoundClause(Node node) {
    TStringResult r;
    Node lo = node.child("lower_bound"), hi = node.child("upper_bound");
    if (!lo || !hi) return r;
    const TStringResult a = TranslateExpression(lo, false), b = TranslateExpression(hi, false);
    r.Ora = a.Ora + ".." + b.Ora;
    r.PG = a.PG + ".." + b.PG;
    return r;
}

TStringResult TOracleToPostGre::GetInfoDinExpresieNull(Node expr) {
    Node n = expr.child("null_expr");
    if (!n) return {};
    TStringResult r = GetInfoDinExpresieBinara(n, "", false);
    r.Append(GetNodeAttribute(n, "not").toUpper() == "TRUE" ? " IS NOT NULL " : " IS NULL ");
    return r;
}

TStringResult TOracleToPostGre::GetInfoDinExpresieBetween(Node expr) {
    TStringResult r;
    Node b = expr.child("between_expr");
    Node a1 = b.child("first_expr"), a2 = b.child("second_expr"), a3 = b.child("third_expr");
    if (!b || !a1 || !a2 || !a3) return r;
    const QString word =
        GetNodeAttribute(b, "not").toUpper() == "TRUE" ? " NOT BETWEEN " : " BETWEEN ";
    const TStringResult x = TranslateExpression(a1, false), y = TranslateExpression(a2, false),
                        z = TranslateExpression(a3, false);
    r.Ora = x.Ora + word + y.Ora + " AND " + z.Ora;
    r.PG = x.PG + word + y.PG + " AND " + z.PG;
    return r;
}

TStringResult TOracleToPostGre::GetInfoDinExpresieExists(Node expr) {
    TStringResult r;
    Node e = expr.child("exists_expr");
    if (!e) return r;
    r.Append(" EXISTS ");
    r.Append(AnalizaSelect(e));
    return r;
}

TStringResult TOracleToPostGre::GetInfoDinUnaryExpr(Node expr, const QString& Expresie) {
    TStringResult r;
    r.Append(Expresie);
    if (Node u = expr.child("unary_expr")) r.Append(GetInfoDinExpresieBinara(u, "", false));
    return r;
}

TStringResult TOracleToPostGre::GetInfoDinFunctie(Node expr) {
    const bool statement = std::string(expr.parent().name()) == "plsql_basic_statement";
    QString type, builtIn, aggregate;
    Node call = expr.child("functionCall_expr");
    if (!call) return {};
    return TranslateFunctionCall(call, type, builtIn, aggregate, statement);
}

TStringResult TOracleToPostGre::GetInfoDinCase(Node expr) {
    TStringResult r;
    Node c = expr.child("case_expr");
    if (!c) return r;
    TStringResult selector, whens, otherwise;
    if (Node s = c.child("input_expression")) selector = TranslateExpression(s, false);
    for (Node n = c.first_child(); n; n = Next(n)) {
        const std::string name = n.name();
        if (name == "when_then_clause") {
            TStringResult search, result;
            if (Node s = n.child("search_expression")) search = TranslateCondition(s);
            if (Node x = n.child("result_expression")) result = TranslateExpression(x, false);
            if (!(search.Ora + result.Ora).isEmpty()) {
                whens.Ora += " WHEN " + search.Ora + " THEN " + result.Ora + kCrLf;
                whens.PG += " WHEN " + search.PG + " THEN " + result.PG + kCrLf;
            }
        } else if (name == "else_expression") {
            otherwise = TranslateExpression(n, false);
        }
    }
    r.Ora = "CASE " + selector.Ora + kCrLf + whens.Ora;
    r.PG = "CASE " + selector.PG + kCrLf + whens.PG;
    if (!otherwise.Ora.isEmpty()) {
        r.Ora += " ELSE " + otherwise.Ora;
        r.PG += " ELSE " + otherwise.PG;
    }
    r.Append(kCrLf + " END ");
    return r;
}

// ---------------------------------------------------------------- function calls

bool TOracleToPostGre::ResolveFunctionName(TStringResult& name, int& PGParams,
                                           QString& TipObiect) const {
    name.PG = name.Ora;
    const QString u = name.Ora.toUpper();
    if (u == "STRING_AGG" || u == "STRAGG3200" || u == "NR1" || u == "NR2") return false;
    QStringList parts;
    SplitText(name.Ora, '.', parts);
    const QString skema = SkemaOraRarazi.toUpper();
    const TFunctionRow* row = nullptr;
    if (parts.size() == 1) {
        row = FFunctii.Find(skema, FPackageName.toUpper(), u);
        if (row)
            name.PG = FPackageName.isEmpty() ? name.Ora : FPackageName.toUpper() + "_" + name.Ora;
        else
            row = FFunctii.Find(skema, "", u);
    } else if (parts.size() == 3 && parts[0].toUpper() == "QORMADMIN") {
        row = FFunctii.Find("QORMADMIN", parts[1], parts[2].toUpper());
        if (row) name.PG = parts[1] + "_" + parts[2];
    } else if (parts.size() == 2) {
        row = FFunctii.Find(skema, parts[0].trimmed().toUpper(), parts[1].trimmed().toUpper());
        if (row) name.PG = parts[0] + "_" + parts[1].trimmed();
    }
    if (!row) return false;
    PGParams = row->PGParams;
    TipObiect = row->TipObiect;
    return true;
}

QString TOracleToPostGre::PadCallArguments(const QString& call, int params,
                                           const QString& TipObiect) {
    QString name = call;
    QStringList args;
    const qsizetype open = call.indexOf('(');
    if (open >= 0 && open < call.size() - 1) {
        name = call.left(open);
        const QString inner = call.mid(open + 1, call.size() - open - 2);
        if (!inner.trimmed().isEmpty()) {
            // only the commas between arguments: not those of nested calls or of literals
            int depth = 0;
            bool quoted = false;
            qsizetype from = 0;
            for (qsizetype i = 0; i < inner.size(); ++i) {
                const QChar c = inner[i];
                if (c == '\'')
                    quoted = !quoted;
                else if (quoted)
                    continue;
                else if (c == '(')
                    ++depth;
                else if (c == ')')
                    --depth;
                else if (c == ',' && depth == 0) {
                    args << inner.mid(from, i - from);
                    from = i + 1;
                }
            }
            args << inner.mid(from);
        }
    }
    if (TipObiect == "FUNCTION") args.prepend("NULL");
    while (args.size() < params) args << "NULL";
    return name + "(" + args.join(",") + ")";
}

QString TOracleToPostGre::MapBuiltinName(const QString& name) {
    const QString u = name.toUpper();
    if (u == "LISTAGG") return "STRING_AGG";
    if (u == "NVL") return "COALESCE";
    if (u == "SYSDATE" || u == "SYSTIMESTAMP") return "CURRENT_TIMESTAMP";
    if (name.contains("COLUMN_ID")) return ReplaceFirstCI(name, "COLUMN_ID", "ORDINAL_POSITION");
    if (name.contains("DATA_PRECISION"))
        return ReplaceFirstCI(name, "DATA_PRECISION", "NUMERIC_PRECISION");
    if (name.contains("DATA_SCALE")) return ReplaceFirstCI(name, "DATA_SCALE", "NUMERIC_SCALE");
    if (name.contains("DATA_LENGTH"))
        return ReplaceFirstCI(name, "DATA_LENGTH", "CHARACTER_MAXIMUM_LENGTH");
    return name;
}

TStringResult TOracleToPostGre::TranslateFunctionCall(Node callExpr, QString& type,
                                                      QString& builtIn, QString& aggregateType,
                                                      bool isStatement) {
    TStringResult r;
    Node fc = callExpr.child("functionCall");
    if (!fc) return r;
    type = GetNodeAttribute(fc, "type");
    builtIn = GetNodeAttribute(fc, "builtIn");
    aggregateType = GetNodeAttribute(fc, "aggregateType");
    Node fname = fc.child("functionName");
    if (!fname) return r;
    bool found = false;
    int pgParams = 0;
    QString tip, resolved;
    if (Node full = fname.child("full_name")) {
        TStringResult n;
        n.Ora = Text(full);
        found = ResolveFunctionName(n, pgParams, tip);
        resolved = n.PG;
        r.Ora = n.Ora;
        r.PG = found ? resolved : MapBuiltinName(resolved);
    }
    const QString U = resolved.toUpper();
    if (type == "unknown_t" || type == "chr_t") {
        bool hasArgs = false;
        QStringList args;
        Node list = fc.child("generic_function").child("functionArgs");
        if (fc.child("generic_function") && list) {
            hasArgs = true;
            r.Append("(");
            int i = 0;
            for (Node a = list.child("expression"); a; a = Next(a), ++i) {
                if (i > 0) r.Append(", ");
                const TStringResult x = TranslateExpression(a, false);
                r.Ora += x.Ora;
                QString pg = x.PG;
                if (U == "PKG_CARNETEDOC_SOLVENUMARDOC" && i == 1)
                    pg = "(" + pg + ")::character varying";
                else if (U == "ROUND")
                    pg = i == 0                  ? "(" + pg + ")::numeric"
                         : IsInt32(pg.trimmed()) ? pg
                                                 : "(" + pg + ")::int";
                r.PG += pg;
                args << x.PG;
            }
            r.Ora += ")";
            if (U == "STRAGG3200")
                r.PG = ReplaceFirstCI(r.PG, "STRAGG3200", "STRING_AGG") + ",','";
            else if (U == "STRING_AGG")
                r.PG += ",','";
            else if (U == "TRUNC") {
                const QString up = r.PG.toUpper();
                if (up.contains("DAT") || up.contains("TIME"))
                    r.PG = ReplaceFirstCI(r.PG, "TRUNC(", "DATE_TRUNC('DAY',");
            }
            r.PG += ")";
            if (!args.isEmpty() && U == "TO_NUMBER")
                r.PG = (IsPlainOperand(args[0]) ? args[0] : "(" + args[0] + ")") + "::numeric";
            if (U == "DECODE" && args.size() > 2) {
                QString t = "CASE \r";
                const qsizetype C = args.size();
                for (qsizetype i2 = 1; i2 <= C - 1; i2 += 2) {
                    if (i2 + 1 < C) {
                        // DECODE matches NULL with NULL
                        const QString test =
                            args[i2].trimmed().compare("NULL", Qt::CaseInsensitive) == 0
                                ? args[0] + " IS NULL"
                                : args[0] + "=" + args[i2];
                        t += " WHEN  " + test + " THEN " + args[i2 + 1];
                    } else {
                        t += " ELSE  " + args[C - 1];
                    }
                }
                r.PG = t + " END ";
            } else if (U == "BITAND" && args.size() >= 2) {
                r.PG = "(CAST(" + args[0] + " AS INTEGER) & " + args[1] + ")";
            }
        }
        if (U == "TO_CHAR" && args.size() == 1)
            r.PG = ReplaceFirstCI(r.PG, "TO_CHAR", "") + "::varchar";
        if (!found && isStatement && U == "RAISE_APPLICATION_ERROR" && args.size() >= 2) {
            // the message reaches the caller as the error's text
            r.PG = "RAISE EXCEPTION '%', " + args[1].trimmed();
        } else if (found) {
            const QString call = PadCallArguments(r.PG, pgParams, tip);
            r.PG = isStatement ? "PERFORM " + call
                               : "(SELECT " + resolved + ".QOX_RESULT FROM " + call + ")";
        } else {
            if (isStatement) r.PG = "PERFORM " + r.PG;
            if (!hasArgs) r.PG += "()";
        }
    } else if (type == "trim_t") {
        r.Append("( ");
        r.Append(TranslateExpression(fc.child("trim_function").child("source_expr"), false));
        r.Append(")");
    } else if (type == "extract_t") {
        Node e = fc.child("extract_function");
        r.Append("( " + Text(e.child("time")));
        if (Node x = e.child("expression")) {
            r.Append(" FROM ");
            r.Append(TranslateExpression(x, false));
        }
        r.Append(")");
    } else if (type == "cast_t") {
        Node c = fc.child("cast_function");
        r.Append("( ");
        r.Append(TranslateExpression(c.child("expression"), false));
        if (Node v = c.child("datatype").child("value")) r.Append(" AS " + Text(v));
        r.Append(")");
    }
    if (Node w = fc.child("within_group")) {
        const TStringResult items = GetOrderBy(w.child("order_by_clause"));
        r.Ora += " WITHIN GROUP (ORDER BY " + items.Ora + ")";
        if (U == "LISTAGG" && r.PG.endsWith(')')) {  // STRING_AGG(x, sep ORDER BY k)
            r.PG.chop(1);
            if (CountChildNodes(fc.child("generic_function").child("functionArgs"), "expression") <
                2)
                r.PG += ", ''";  // no separator given
            r.PG += " ORDER BY " + items.PG + ")";
        } else {
            r.PG += " WITHIN GROUP (ORDER BY " + items.PG + ")";
        }
    }
    if (Node o = fc.child("over_clause")) r.Append(" " + Text(o));
    if (Node k = fc.child("keep_dense_rank")) {
        r.PG = ReplaceFirstCI(r.PG, "MAX", "LAST_VALUE");
        r.Ora += "KEEP (Dense_Rank ";
        r.PG += " OVER ( ";
        if (GetNodeAttribute(k, "last").toUpper() == "TRUE")
            r.Ora += " LAST ";
        else if (GetNodeAttribute(k, "first").toUpper() == "TRUE")
            r.Ora += " FIRST ";
        if (Node o = k.child("order_by_clause")) {
            r.Append(" ORDER BY ");
            r.Append(GetOrderBy(o));
        }
        r.Append(") ");
    }
    return r;
}

// ---------------------------------------------------------------- UPDATE, DELETE, INSERT

TStringResult TOracleToPostGre::GetAliasClause(Node alias) {
    TStringResult r;
    Node full = alias.child("object_name").child("full_name");
    if (!full) return r;
    const QString prefix = GetNodeAttribute(alias, "with_as").toUpper() == "TRUE" ? " AS " : " ";
    r.Append(prefix + Text(full));
    return r;
}

TStringResult TOracleToPostGre::GetTableReference(Node ref, QString& alias) {
    TStringResult r;
    alias.clear();
    if (Node t = ref.child("table_name").child("full_name")) r.Append(Text(t));
    if (Node a = ref.child("alias_clause")) {
        const TStringResult ac = GetAliasClause(a);
        r.Append(ac);
        alias = ac.PG.trimmed();
    }
    return r;
}

TStringResult TOracleToPostGre::GetUpdateExpression(Node update) {
    TStringResult target;
    Node tt = update.child("target_table");
    QString alias;
    if (Node n = tt.child("named_table_reference"))
        target = GetTableReference(n, alias);
    else if (Node q = tt.child("query_table_reference"))
        target = AnalizaSelect(q);
    QStringList oraSet, pgSet;
    for (Node s = update.child("set_clause"); s; s = s.next_sibling("set_clause")) {
        const TStringResult x = TranslateExpression(s, true);
        oraSet << x.Ora;
        pgSet << x.PG;
    }
    TStringResult cond;
    if (Node c = update.child("where_clause").child("condition")) cond = TranslateCondition(c);
    TStringResult r;
    r.Ora = "UPDATE " + target.Ora + kCrLf + "SET" + kCrLf + oraSet.join("," + kCrLf) + kCrLf;
    r.PG = "UPDATE " + target.PG + kCrLf + "SET" + kCrLf + pgSet.join("," + kCrLf) + kCrLf;
    if (!cond.Ora.isEmpty()) {
        r.Ora += "WHERE" + kCrLf + cond.Ora + kCrLf;
        r.PG += "WHERE" + kCrLf + cond.PG + kCrLf;
    }
    return r;
}

TStringResult TOracleToPostGre::GetDeleteExpression(Node del) {
    QString alias;
    TStringResult target;
    if (Node n = del.child("target_table").child("named_table_reference"))
        target = GetTableReference(n, alias);
    TStringResult cond;
    if (Node c = del.child("where_clause").child("condition")) cond = TranslateCondition(c);
    TStringResult r;
    r.Ora = "DELETE FROM " + target.Ora;
    r.PG = "DELETE FROM " + target.PG;
    if (!cond.Ora.isEmpty()) {
        r.Ora += kCrLf + "WHERE" + kCrLf + cond.Ora;
        r.PG += kCrLf + "WHERE" + kCrLf + cond.PG;
    }
    return r;
}

TStringResult TOracleToPostGre::GetInsertExpression(Node insert) {
    QString alias;
    TStringResult target;
    if (Node n = insert.child("target_table").child("named_table_reference"))
        target = GetTableReference(n, alias);
    if (alias.trimmed().toUpper() == "FIELDS") target.PG = ReplaceFirstCI(target.PG, "FIELDS", "");
    QStringList cols;
    for (Node o = insert.child("column_list").child("objectName"); o; o = Next(o)) {
        const QString c = NameOf(o);
        if (!c.isEmpty()) cols << c;
    }
    const QString columns = cols.join(", ");
    TStringResult values;
    const bool hasValues = bool(insert.child("insert_values"));
    if (hasValues) {
        QStringList ora, pg;
        for (Node v = insert.child("insert_values").child("row_values").first_child(); v;
             v = Next(v)) {
            TStringResult x = TranslateExpression(v, false);
            if (Node a = v.child("alias_clause")) x.Append(GetAliasClause(a));
            if (!x.Ora.isEmpty()) {
                ora << x.Ora;
                pg << x.PG;
            }
        }
        values.Ora = ora.join(", ");
        values.PG = pg.join(", ");
    } else if (Node q = insert.child("insert_query")) {
        values = GetQueryExpression(q);
    }
    QStringList ora = {"INSERT INTO " + target.Ora}, pg = {"INSERT INTO " + target.PG};
    if (!columns.isEmpty()) {
        ora << "(" << columns << ")";
        pg << "(" << columns << ")";
    }
    if (hasValues) {
        ora << "VALUES"
            << "(";
        pg << "VALUES"
           << "(";
    }
    ora << values.Ora;
    pg << values.PG;
    if (hasValues) {
        ora << ")";
        pg << ")";
    }
    return {ora.join(kCrLf), pg.join(kCrLf)};
}

QString TOracleToPostGre::AddAliasAs(const QString& text, const QString& alias) {
    if (alias.toUpper().contains("AS ")) return text;
    const QStringList words = text.toUpper().split(' ');
    if (words.size() >= 2 && words[1] == alias.toUpper()) return words[0] + " AS " + words[1];
    return text;
}

QString TOracleToPostGre::StripSetTargetAlias(const QString& text, const QString& alias) {
    if (alias.isEmpty()) return text;
    const QStringList parts = text.split('=');
    if (parts.size() != 2) return text;
    // the value keeps its letter case: it may hold literals
    return ReplaceFirstCI(parts[0].toUpper(), alias + ".", "") + "=" + parts[1];
}

// ---------------------------------------------------------------- queries

TStringResult TOracleToPostGre::AnalizaSelect(Node select) {
    TStringResult r;
    if (Node c = select.child("cte_list")) r.Append(GetWithExpression(c));
    if (Node q = select.child("query_expression")) r.Append(GetQueryExpression(q));
    return r;
}

TStringResult TOracleToPostGre::GetQueryExpression(Node query) {
    TStringResult r;
    QStringList ora, pg;
    const bool parenthesis = GetNodeAttribute(query, "is_parenthesis").toUpper() == "TRUE";
    if (Node c = query.child("cte_list")) r.Append(GetWithExpression(c));
    if (Node s = query.child("query_specification"))
        GetQuerySpecification(s, parenthesis, ora, pg);
    else if (Node b = query.child("binary_query_expression"))
        GetBinaryQueryExpression(b, parenthesis, ora, pg);
    auto join = [](const QStringList& lines) {
        QString t = lines.join(kCrLf);
        if (t.endsWith('\n')) t.chop(1);
        if (t.endsWith('\r')) t.chop(1);
        return t;
    };
    r.Ora += join(ora);
    r.PG += join(pg);
    return r;
}

void TOracleToPostGre::GetBinaryQueryExpression(Node bin, bool parenthesis, QStringList& ora,
                                                QStringList& pg) {
    QString op = GetNodeAttribute(bin, "set_operator");
    if (GetNodeAttribute(bin, "is_all").toUpper() == "TRUE") op += " ALL ";
    Node first = bin.child("first_query_expression"), second = bin.child("second_query_expression");
    if (!first || !second) return;
    if (parenthesis) {
        ora << "(";
        pg << "(";
    }
    const TStringResult a = GetQueryExpression(first);
    ora << a.Ora;
    pg << a.PG;
    ora << op;
    pg << (op.toUpper() == "MINUS" ? QString("EXCEPT") : op);
    const TStringResult b = GetQueryExpression(second);
    ora << b.Ora;
    pg << b.PG;
    if (parenthesis) {
        ora << ")";
        pg << ")";
    }
}

TStringResult TOracleToPostGre::GetWithExpression(Node cteList) {
    TStringResult r;
    r.Append("WITH " + kCrLf);
    const int n = CountChildNodes(cteList, "cte");
    int k = 0;
    for (Node c = cteList.first_child(); c; c = Next(c)) {
        if (std::string(c.name()) != "cte") continue;
        ++k;
        r.Append(GetCteExpression(c));
        if (k < n) r.Append(", ");
        r.Append(kCrLf);
    }
    return r;
}

TStringResult TOracleToPostGre::GetCteExpression(Node cte) {
    const QString name = NameOf(cte.child("expression_name"));
    TStringResult q;
    if (Node s = cte.child("select_statement")) q = AnalizaSelect(s);
    return {name + " AS " + kCrLf + q.Ora, name + " AS " + kCrLf + q.PG};
}

bool TOracleToPostGre::RownumToLimit(const QString& where, QString& limit) {
    QString u = where.toUpper();
    u.remove(' ');
    if (!u.startsWith("ROWNUM")) return false;
    for (const QString op : {"<=", ">=", ">", "=", "<"}) {
        QStringList parts;
        SplitText(QString(u).replace(op, "|"), '|', parts);
        if (parts.size() != 2) continue;
        const QString n = parts[1];
        bool ok = false;
        int value = n.toInt(&ok);
        if (!ok) value = 1;
        if (op == "<=")
            limit = "limit " + n;
        else if (op == ">=")
            limit = "limit ALL offset " + QString::number(value - 1);
        else if (op == ">")
            limit = "limit ALL offset " + n;
        else if (op == "=")
            limit = "limit 1 offset " + QString::number(value - 1);
        else
            limit = "limit " + QString::number(value - 1);
        return true;
    }
    return false;
}

void TOracleToPostGre::GetQuerySpecification(Node spec, bool parenthesis, QStringList& ora,
                                             QStringList& pg) {
    const TStringResult selectList = GetSelectList(spec.child("select_list"));
    const TStringResult intoList = GetIntoList(spec.child("into_list"));
    const TStringResult from = GetFromClause(spec.child("from_clause"));
    const TStringResult intoClause = GetIntoClause(spec.child("into_clause"));
    TStringResult where;
    if (Node c = spec.child("where_clause").child("condition")) where = TranslateCondition(c);
    const TStringResult hierarchical = GetHierarchicalClause(spec.child("hierarchial_clause"));
    const TStringResult orderBy = GetOrderBy(spec.child("order_by_clause"));
    const TStringResult groupBy = GetGroupBy(spec.child("group_by_clause"));
    TStringResult having;
    if (Node h = spec.child("having_clause")) having = TranslateExpression(h, false);

    QStringList o, p;
    if (parenthesis) {
        o << "(";
        p << "(";
    }
    TStringResult distinct;
    if (spec.child("distinct_clause"))
        distinct.Append(" DISTINCT ");
    else if (selectList.Ora.toUpper().contains("DENSE_RANK"))
        distinct.PG = " DISTINCT ";
    o << "SELECT " + distinct.Ora + selectList.Ora;
    p << "SELECT " + distinct.PG + selectList.PG;
    if (!intoClause.Ora.isEmpty()) {
        o << "INTO " + intoClause.Ora;
        p << "INTO " + intoClause.PG;
    } else if (!intoList.Ora.isEmpty()) {
        // STRICT: no row or several rows raise no_data_found / too_many_rows, as in Oracle
        o << "INTO " + intoList.Ora;
        p << "INTO STRICT " + intoList.PG;
    }
    const QString fromUpper = from.PG.toUpper();
    const bool sequences = fromUpper == "USER_OBJECTS" && where.Ora.toUpper().contains("SEQ_");
    const bool columns = fromUpper == "USER_TAB_COLS";
    if (!from.Ora.isEmpty()) {
        o << "FROM " + from.Ora;
        if (fromUpper != "DUAL")
            p << "FROM " + (sequences ? QString("pg_statio_all_sequences")
                            : columns ? QString("information_schema.Columns")
                                      : from.PG);
    }
    if (!where.Ora.isEmpty()) {
        o << "WHERE "
          << "  " + where.Ora;
        QString limit;
        if (RownumToLimit(where.PG, limit)) {
            p << "  " + limit;
        } else {
            QString w = where.PG;
            if (w.toUpper() != "LIMIT 1") p << "WHERE ";
            if (sequences) {
                w = ReplaceFirstCI(w, "OBJECT_NAME", "upper(relname)") +
                    " AND upper(schemaname) = upper(current_setting('PKG_GLOBALS.FIRMANAME', "
                    "true))";
            } else if (columns) {
                w = ReplaceFirstCI(w, "TABLE_NAME", "upper(Table_Name)");
                w = ReplaceFirstCI(w, "AND ORDINAL_POSITION IS NOT NULL", "");
                if (!w.toUpper().contains("TMP_"))
                    w += " and upper(TABLE_SCHEMA) = "
                         "upper(current_setting('PKG_GLOBALS.FIRMANAME', true))";
            }
            p << "  " + w;
        }
    }
    if (!hierarchical.Ora.isEmpty()) {
        o << "  " + hierarchical.Ora;
        p << "  " + hierarchical.PG;
    }
    if (!groupBy.Ora.isEmpty()) {
        o << "GROUP BY "
          << "  " + groupBy.Ora;
        if (!o.join(kCrLf).toUpper().contains("DENSE_RANK"))
            p << "GROUP BY "
              << "  " + groupBy.PG;
        if (!having.Ora.isEmpty()) {
            o << "HAVING "
              << "  " + having.Ora;
            p << "HAVING "
              << "  " + having.PG;
        }
    }
    if (!orderBy.Ora.isEmpty()) {
        o << "ORDER BY "
          << "  " + orderBy.Ora;
        p << "ORDER BY "
          << "  " + orderBy.PG;
    }
    // the lock clause goes last, where both servers accept it
    if (spec.child("for_update_clause")) {
        o << " FOR UPDATE NOWAIT";
        p << " FOR UPDATE NOWAIT";
    }
    if (parenthesis) {
        o << ")";
        p << ")";
    }
    ora += o;
    pg += p;
}

TStringResult TOracleToPostGre::GetSelectList(Node list) {
    TStringResult r;
    int k = 0;
    for (Node item = list.child("result_column"); item; item = Next(item)) {
        ++k;
        TStringResult x;
        if (Node e = item.child("expression"))
            x = TranslateExpression(e, false);
        else if (Node c = item.child("condition"))
            x = TranslateCondition(c);
        if (Node a = item.child("alias_clause")) {
            const TStringResult ac = GetAliasClause(a);
            x.Ora += ac.Ora;
            QString t = ac.PG.trimmed().toUpper();
            bool as = false;
            if (t.startsWith("AS ")) {
                t = t.mid(3);
                as = true;
            }
            t.remove('"');
            t.replace(' ', '_');
            x.PG += (as || t == "DATA" || t == "DOCUMENT") ? " AS " + t : " " + t;
        }
        if (x.Ora.isEmpty()) continue;
        if (k > 1) r.Append(", ");
        r.Append(x);
    }
    return r;
}

TStringResult TOracleToPostGre::GetIntoList(Node list) {
    TStringResult r;
    int k = 0;
    for (Node e = list.child("expression"); e; e = Next(e)) {
        ++k;
        Node full = e.child("column_referenced_expr").child("objectName").child("full_name");
        if (!full) continue;
        const QString name = Text(full);
        if (k > 1) r.Append(", ");
        r.Ora += name;
        QString type, owner;
        if (FindGlobalVariable(name, type, owner)) {
            r.PG += "glb_" + name;
            const QString entry = "glb_" + name + "|" + type;
            if (!FIntoVarGlobale.contains(entry)) FIntoVarGlobale << entry;
        } else {
            r.PG += name;
        }
    }
    return r;
}

TStringResult TOracleToPostGre::GetIntoClause(Node clause) {
    return ExpressionList(clause.child("expression_list"));
}

// The elements of an "expression_list", translated and joined by ", ".
TStringResult TOracleToPostGre::ExpressionList(Node list) {
    TStringResult r;
    const int n = CountChildNodes(list, "expression");
    int i = 0;
    for (Node c = list.first_child(); c; c = Next(c)) {
        r.Append(TranslateExpression(c, false));
        if (++i < n) r.Append(", ");
    }
    return r;
}

void TOracleToPostGre::AddSubquery(Node ref, TStringResult& into) {
    Node q = ref.child("query_table_reference");
    into.Append(AnalizaSelect(q));
    if (Node a = q.child("alias_clause")) {
        into.Append(GetAliasClause(a));
    } else {
        if (FLastAlias == 0) FLastAlias = 64;
        ++FLastAlias;
        into.PG += " " + QString(QChar(FLastAlias)) + "_PG";
    }
}

void TOracleToPostGre::AddJoinedTable(Node holder, TStringResult& into) {
    Node j = holder.child("joined_table");
    QString type = GetNodeAttribute(j, "type");
    if (type.toUpper() == "LEFTOUTER") type = "left";
    const QString J = type.toUpper();
    QString alias;
    Node first = j.child("first_table_reference");
    const QString ft = GetNodeAttribute(first, "type");
    if (ft == "objectname")
        into.Append(GetTableReference(first.child("named_table_reference"), alias));
    else if (ft == "subquery")
        AddSubquery(first, into);
    else if (first)
        AddJoinedTable(first, into);
    Node second = j.child("second_table_reference");
    const QString st = GetNodeAttribute(second, "type");
    if (st == "objectname") {
        if (Node n = second.child("named_table_reference")) {
            into.Append(kCrLf + J + " JOIN ");
            into.Append(GetTableReference(n, alias));
        }
    } else if (st == "subquery") {
        into.Append(kCrLf + J + " JOIN ");
        AddSubquery(second, into);
    } else if (second) {
        into.Append(kCrLf + J + " JOIN ");
        AddJoinedTable(second, into);
    }
    if (Node c = j.child("join_condition")) {
        const TStringResult cond = TranslateCondition(c);
        into.Ora += " ON " + cond.Ora;
        into.PG += " ON " + ReplaceFirstCI(cond.PG, "AND LIMIT", "limit");
    }
}

TStringResult TOracleToPostGre::GetFromClause(Node clause) {
    TStringResult r;
    bool first = true;
    for (Node t = clause.child("table_reference"); t; t = Next(t)) {
        if (!first) r.Append(", ");
        first = false;
        const QString type = GetNodeAttribute(t, "type");
        if (type == "objectname") {
            QString alias;
            r.Append(GetTableReference(t.child("named_table_reference"), alias));
            if (r.PG.toUpper().contains("USER_TAB_COLUMNS"))
                r.PG = ReplaceFirstCI(r.PG, "USER_TAB_COLUMNS", "information_schema.columns");
        } else if (type == "join") {
            AddJoinedTable(t, r);
        } else if (type == "subquery") {
            AddSubquery(t, r);
        }
    }
    return r;
}

TStringResult TOracleToPostGre::GetHierarchicalClause(Node clause) {
    TStringResult r;
    if (Node s = clause.child("start_with_clause").child("expression")) {
        const TStringResult x = TranslateExpression(s, false);
        r.Ora = "START WITH " + x.Ora;
        r.PG = "START WITH " + x.PG;
    }
    if (Node c = clause.child("connect_by_clause").child("expression")) {
        r.Append(kCrLf + " CONNECT BY ");
        r.Append(TranslateExpression(c, false));
    }
    return r;
}

TStringResult TOracleToPostGre::GetOrderBy(Node clause) {
    TStringResult r;
    const int n = CountChildNodes(clause, "order_by_item");
    int k = 0;
    for (Node it = clause.child("order_by_item"); it; it = it.next_sibling("order_by_item")) {
        QString order = GetNodeAttribute(it, "sort_order");
        if (order == "none") order.clear();
        const TStringResult key = TranslateExpression(it.child("sort_key"), false);
        r.Ora += key.Ora + " " + order;
        r.PG += key.PG + " " + order;
        if (++k < n) r.Append(", ");
    }
    return r;
}

TStringResult TOracleToPostGre::GetGroupBy(Node clause) {
    TStringResult r;
    const int n = CountChildNodes(clause, "grouping_element");
    int k = 0;
    for (Node g = clause.child("grouping_element"); g; g = g.next_sibling("grouping_element")) {
        if (Node e = g.child("grouping_expression")) {
            r.Append(TranslateExpression(e, false));
        } else if (Node rl = g.child("rollup_list")) {
            r.Append(" ROLLUP(");
            const int m = CountChildNodes(rl, "expression");
            int i = 0;
            for (Node e = rl.child("expression"); e; e = e.next_sibling("expression")) {
                r.Append(TranslateExpression(e, false));
                if (++i < m) r.Append(", ");
            }
            r.Append(")");
        }
        if (++k < n) r.Append(", ");
    }
    return r;
}

// ---------------------------------------------------------------- MERGE

void TOracleToPostGre::AnalizaMerge(Node merge) {
    Node target = merge.child("target_table"), source = merge.child("source_table"),
         condition = merge.child("search_condition");
    if (!target || !source || !condition) return;
    TStringResult t, s;
    QString targetAlias, sourceAlias;
    if (Node n = target.child("named_table_reference")) t = GetTableReference(n, targetAlias);
    if (Node n = source.child("named_table_reference")) {
        s = GetTableReference(n, sourceAlias);
        s.PG = "( SELECT * FROM " + s.PG + ")";
        // without an alias the loop record takes the table's name
        if (sourceAlias.isEmpty())
            sourceAlias = Text(n.child("table_name").child("full_name")).section('.', -1);
    } else if (Node q = source.child("query_table_reference")) {
        s = AnalizaSelect(q);
        if (Node a = q.child("alias_clause")) {
            const TStringResult ac = GetAliasClause(a);
            s.Ora += ac.Ora;
            sourceAlias = ac.PG.trimmed();
        }
    }
    if (sourceAlias.isEmpty()) sourceAlias = "merge_source";
    const TStringResult cond = TranslateExpression(condition, false);
    TStringResult ins, upd;
    for (Node a = merge.child("merge_action"); a; a = a.next_sibling("merge_action")) {
        if (Node i = a.child("merge_insert_action")) ins = GetMergeInsertAction(i, targetAlias);
        if (Node u = a.child("merge_update_action")) upd = GetMergeUpdateAction(u, targetAlias);
    }
    FOraOutput << "MERGE INTO " + t.Ora << "USING " + s.Ora << "ON ( " + cond.Ora + " )" << ins.Ora
               << upd.Ora;
    if (!FCursoareLoop.contains(sourceAlias.toUpper())) FCursoareLoop << sourceAlias.toUpper();
    FPGOutput << "FOR " + sourceAlias + " IN " + s.PG + " LOOP";
    if (!upd.PG.isEmpty()) {
        const QString u = QString(upd.PG).remove("WHEN MATCHED THEN UPDATE", Qt::CaseInsensitive);
        FPGOutput << "UPDATE  " + t.PG << u << "WHERE" << cond.PG + ";";
        if (!ins.PG.isEmpty()) {
            const QString i =
                QString(ins.PG).remove("WHEN NOT MATCHED THEN INSERT", Qt::CaseInsensitive);
            FPGOutput << "IF NOT FOUND THEN  "
                      << "  INSERT INTO " + AddAliasAs(t.PG, targetAlias) << i + ";"
                      << "END IF;  ";
        }
    } else if (!ins.PG.isEmpty()) {
        const QString i =
            QString(ins.PG).remove("WHEN NOT MATCHED THEN INSERT", Qt::CaseInsensitive);
        FPGOutput << "  INSERT INTO " + AddAliasAs(t.PG, targetAlias) << i + ";";
    }
    FPGOutput << "END LOOP;";
}

TStringResult TOracleToPostGre::GetMergeUpdateAction(Node action, const QString& targetAlias) {
    TStringResult r;
    r.Append("WHEN MATCHED THEN UPDATE SET ");
    const int n = CountChildNodes(action, "assignment_set_clause");
    int k = 0;
    for (Node a = action.child("assignment_set_clause"); a;
         a = a.next_sibling("assignment_set_clause")) {
        const TStringResult x = TranslateExpression(a, false);
        r.Ora += x.Ora;
        r.PG += StripSetTargetAlias(x.PG, targetAlias);
        if (++k < n) r.Append(", ");
    }
    return r;
}

TStringResult TOracleToPostGre::GetMergeInsertAction(Node action, const QString& targetAlias) {
    TStringResult cols, vals;
    bool first = true;
    for (Node o = action.child("column_list_reference").child("objectName"); o; o = Next(o)) {
        if (!first) cols.Append(", ");
        first = false;
        const QString c = NameOf(o);
        if (c.isEmpty()) continue;
        cols.Ora += c;
        cols.PG += targetAlias.isEmpty() ? c : ReplaceFirstCI(c, targetAlias + ".", "");
    }
    first = true;
    for (Node e = action.child("row_values").child("expression"); e; e = Next(e)) {
        TStringResult x = TranslateExpression(e, false);
        if (Node a = e.child("alias_clause")) x.Append(GetAliasClause(a));
        if (!first) vals.Append(", ");
        first = false;
        if (!x.Ora.isEmpty()) vals.Append(x);
    }
    TStringResult r;
    r.Ora = "WHEN NOT MATCHED THEN INSERT (" + cols.Ora + ") VALUES (" + vals.Ora + ") ";
    r.PG = "WHEN NOT MATCHED THEN INSERT (" + cols.PG + ") VALUES (" + vals.PG + ") ";
    return r;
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
