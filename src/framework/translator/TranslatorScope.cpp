// What names mean inside a routine: exceptions declared by the package or the routine and the
// SQLSTATE each is raised and caught by.
#include "OracleToPostGre.h"

#include "TreeText.h"

#include <QRegularExpression>

namespace qox::translator {

using namespace tree;

namespace {

// Oracle's predefined exceptions and PostgreSQL's conditions for them.
const QHash<QString, QString>& PredefinedExceptions() {
    static const QHash<QString, QString> names = {
        {"NO_DATA_FOUND", "NO_DATA_FOUND"},      {"TOO_MANY_ROWS", "TOO_MANY_ROWS"},
        {"CASE_NOT_FOUND", "CASE_NOT_FOUND"},    {"OTHERS", "OTHERS"},
        {"DUP_VAL_ON_INDEX", "unique_violation"}, {"ZERO_DIVIDE", "division_by_zero"},
        {"INVALID_NUMBER", "invalid_text_representation"},
        {"VALUE_ERROR", "data_exception"},       {"CURSOR_ALREADY_OPEN", "duplicate_cursor"},
        {"INVALID_CURSOR", "invalid_cursor_state"},
        {"LOGIN_DENIED", "invalid_authorization_specification"},
        {"PROGRAM_ERROR", "internal_error"},     {"STORAGE_ERROR", "out_of_memory"},
        {"TIMEOUT_ON_RESOURCE", "lock_not_available"},
        {"ROWTYPE_MISMATCH", "datatype_mismatch"}};
    return names;
}

// The SQLSTATE of an Oracle error number given to PRAGMA EXCEPTION_INIT; empty when PostgreSQL
// has no error of that meaning. -20000 .. -20999, the numbers of RAISE_APPLICATION_ERROR, are
// U0000 .. U0999 on both sides.
QString OracleErrorState(int code) {
    if (code <= -20000 && code >= -20999)
        return "U" + QString::number(-code - 20000).rightJustified(4, '0');
    static const QHash<int, QString> states = {
        {-1, "23505"},    {-1400, "23502"}, {-2290, "23514"}, {-2291, "23503"},
        {-2292, "23503"}, {-1476, "22012"}, {-1722, "22P02"}, {-6502, "22000"},
        {-54, "55P03"},   {-30006, "55P03"}, {-60, "40P01"},  {-1403, "P0002"},
        {100, "P0002"},   {-1422, "P0003"}, {-6592, "20000"}, {-942, "42P01"},
        {-904, "42703"},  {-1031, "42501"}, {-12899, "22001"}, {-1438, "22003"},
        {-1843, "22008"}, {-1847, "22008"}, {-6511, "42P03"}};
    return states.value(code);
}

}  // namespace

// A SQLSTATE of its own for an exception declared in PL/SQL: class Q, which PostgreSQL does not
// use, and four characters from the exception's qualified name, the same in every translation.
QString TOracleToPostGre::OwnExceptionState(const QString& qualified) {
    quint32 h = 2166136261u;
    for (const char c : qualified.toUpper().toUtf8()) {
        h ^= quint8(c);
        h *= 16777619u;
    }
    static const char digits[] = "0123456789ABCDEFGHIJKLMNOPQRSTUVWXYZ";
    QString state = "Q";
    for (int i = 0; i < 4; ++i, h /= 36) state += QChar(digits[h % 36]);
    return state;
}

void TOracleToPostGre::PerformExceptionDecl(Node stmt) {
    const QString name =
        NameOf(stmt.child("exception_declaration_statement").child("exception_name"));
    FOraOutput << name + " EXCEPTION;";
    const bool packageLevel = FCurrentFunctionName.isEmpty();
    QStringList owner;
    if (!FPackageName.isEmpty()) owner << FPackageName;
    if (!packageLevel) owner << FCurrentFunctionName;
    owner << name;
    (packageLevel ? FPackageExceptions : FRoutineExceptions)[name.toUpper()] =
        DeclaredException{owner.join('.').toUpper(), {}};
}

void TOracleToPostGre::PerformPragma(Node stmt) {
    Node p = stmt.child("pragma_declaration_statement");
    FOraOutput << Text(stmt.child("raw"));
    const QString kind = GetNodeAttribute(p, "kind");
    if (kind == "AUTONOMOUS_TRANSACTION"_L1) {
        Report(stmt, "PRAGMA AUTONOMOUS_TRANSACTION not translated: the routine runs in its "
                     "caller's transaction");
    } else if (kind == "EXCEPTION_INIT"_L1) {
        const QString name = NameOf(p.child("exception_name")).toUpper();
        const int code = Text(p.child("error_number")).toInt();
        DeclaredException* e = FRoutineExceptions.contains(name) ? &FRoutineExceptions[name]
                               : FPackageExceptions.contains(name) ? &FPackageExceptions[name]
                                                                   : nullptr;
        if (!e) return;
        e->state = OracleErrorState(code);
        if (e->state.isEmpty())
            Report(stmt, "PRAGMA EXCEPTION_INIT(" + NameOf(p.child("exception_name")) + ", " +
                             QString::number(code) + "): PostgreSQL has no such error; the "
                             "exception has a code of its own");
    }
}

// The PostgreSQL condition that catches or raises the exception `name`: SQLSTATE '...' for a
// declared one, PostgreSQL's name for a predefined one; empty when the name is not known.
QString TOracleToPostGre::ExceptionCondition(const QString& name) const {
    const QString u = name.toUpper();
    auto find = [](const QHash<QString, DeclaredException>& in, const QString& key) {
        const auto it = in.constFind(key);
        return it == in.constEnd() ? nullptr : &*it;
    };
    const DeclaredException* e = find(FRoutineExceptions, u);
    if (!e) e = find(FPackageExceptions, u);
    if (!e && !FPackageName.isEmpty() && u.startsWith(FPackageName.toUpper() + "."))
        e = find(FPackageExceptions, u.mid(FPackageName.size() + 1));
    if (e)
        return "SQLSTATE '" + (e->state.isEmpty() ? OwnExceptionState(e->qualified) : e->state) +
               "'";
    if (PredefinedExceptions().contains(u)) return PredefinedExceptions().value(u);
    if (u.contains('.')) return "SQLSTATE '" + OwnExceptionState(u) + "'";  // of another package
    return {};
}

QString TOracleToPostGre::ExceptionCondition(const QString& name, Node at) {
    const QString condition = ExceptionCondition(name);
    if (!condition.isEmpty()) return condition;
    ReportOracleForm(at, "exception " + name);
    return name;
}

// RAISE e: the exception's SQLSTATE, so that the handler WHEN e of any routine meets it.
void TOracleToPostGre::PerformRaise(Node stmt) {
    const QString name = NameOf(stmt.child("raise_statement"));
    if (name.isEmpty()) return AddLine("raise;");
    const QString condition = ExceptionCondition(name, stmt);
    FOraOutput << "RAISE " + name + ";";
    if (condition.startsWith("SQLSTATE "_L1))
        FPGOutput << "RAISE " + condition + " USING MESSAGE = 'User-Defined Exception', DETAIL = '" +
                         name.toUpper() + "';";
    else
        FPGOutput << "RAISE " + condition + ";";
}

// A parameter or variable of the routine whose name PostgreSQL reserves (user, end, xmltable
// ...) is written quoted, in the small letters PostgreSQL folds its other uses to.
QString TOracleToPostGre::PgIdentifier(const QString& name) const {
    static const QSet<QString> reserved = {
        "ALL", "ANALYSE", "ANALYZE", "AND", "ANY", "ARRAY", "AS", "ASC", "ASYMMETRIC",
        "AUTHORIZATION", "BETWEEN", "BIGINT", "BINARY", "BIT", "BOOLEAN", "BOTH", "CASE", "CAST",
        "CHAR", "CHARACTER", "CHECK", "COALESCE", "COLLATE", "COLLATION", "COLUMN",
        "CONCURRENTLY", "CONSTRAINT", "CREATE", "CROSS", "CURRENT_CATALOG", "CURRENT_DATE",
        "CURRENT_ROLE", "CURRENT_SCHEMA", "CURRENT_TIME", "CURRENT_TIMESTAMP", "CURRENT_USER",
        "DEC", "DECIMAL", "DEFAULT", "DEFERRABLE", "DESC", "DISTINCT", "DO", "ELSE", "END",
        "EXCEPT", "EXISTS", "EXTRACT", "FALSE", "FETCH", "FLOAT", "FOR", "FOREIGN", "FREEZE",
        "FROM", "FULL", "GRANT", "GREATEST", "GROUP", "GROUPING", "HAVING", "ILIKE", "IN",
        "INITIALLY", "INNER", "INOUT", "INT", "INTEGER", "INTERSECT", "INTERVAL", "INTO", "IS",
        "ISNULL", "JOIN", "LATERAL", "LEADING", "LEAST", "LEFT", "LIKE", "LIMIT", "LOCALTIME",
        "LOCALTIMESTAMP", "NATIONAL", "NATURAL", "NCHAR", "NONE", "NORMALIZE", "NOT", "NOTNULL",
        "NULL", "NULLIF", "NUMERIC", "OFFSET", "ON", "ONLY", "OR", "ORDER", "OUT", "OUTER",
        "OVERLAPS", "OVERLAY", "PLACING", "POSITION", "PRECISION", "PRIMARY", "REAL",
        "REFERENCES", "RETURNING", "RIGHT", "ROW", "SELECT", "SESSION_USER", "SETOF", "SIMILAR",
        "SMALLINT", "SOME", "SUBSTRING", "SYMMETRIC", "TABLE", "TABLESAMPLE", "THEN", "TIME",
        "TIMESTAMP", "TO", "TRAILING", "TREAT", "TRIM", "TRUE", "UNION", "UNIQUE", "USER",
        "USING", "VALUES", "VARCHAR", "VARIADIC", "VERBOSE", "WHEN", "WHERE", "WINDOW", "WITH",
        "XMLATTRIBUTES", "XMLCONCAT", "XMLELEMENT", "XMLEXISTS", "XMLFOREST", "XMLNAMESPACES",
        "XMLPARSE", "XMLPI", "XMLROOT", "XMLSERIALIZE", "XMLTABLE",
        // and the words PL/pgSQL keeps for itself
        "BEGIN", "BY", "DECLARE", "EXECUTE", "FOREACH", "IF", "LOOP", "STRICT", "WHILE"};
    const QString u = name.toUpper();
    if (name.contains('.') || name.startsWith('"') || !FLocals.contains(u) || !reserved.contains(u))
        return name;
    return '"' + name.toLower() + '"';
}

// A target of INTO. A package global is read into a local variable glb_NAME, declared by the
// routine, and set from it right after the statement: a setting cannot be an INTO target.
TStringResult TOracleToPostGre::IntoTarget(Node e) {
    Node full = e.child("column_referenced_expr").child("objectName").child("full_name");
    if (!full) return TranslateExpression(e, false);
    const QString name = Text(full);
    TStringResult r{name, PgIdentifier(name)};
    QString type, owner;
    if (!FindGlobalVariable(name, type, owner)) return r;
    const QString variable = ReplaceFirstCI(name, owner + ".", "");
    r.PG = "glb_" + QString(name).replace('.', '_');
    const QString entry = r.PG + "|" + type;
    if (!FIntoVarGlobale.contains(entry)) FIntoVarGlobale << entry;
    FIntoWriteBack << owner + "_Set" + variable + "(" + r.PG + ")";
    return r;
}

TStringResult TOracleToPostGre::IntoTargets(Node holder) {
    TStringResult r;
    for (Node e = holder.child("expression"); e; e = e.next_sibling("expression")) {
        if (!r.Ora.isEmpty()) r.Append(", ");
        r.Append(IntoTarget(e));
    }
    return r;
}

// What an Oracle type holds: 'N' a number, 'D' a date, 'T' a text, 'B' a Boolean, 0 unknown.
char TOracleToPostGre::TypeClass(const QString& oracleType) {
    QString t = oracleType.toUpper();
    t.remove(' ');
    if (t.isEmpty()) return 0;
    if (IsNumericType(t)) return 'N';
    for (const char* n : {"FLOAT", "BINARY_", "SIMPLE_INTEGER", "NATURAL", "POSITIVE", "SMALLINT",
                          "DECIMAL", "REAL", "DOUBLE", "SIGNTYPE"})
        if (t.startsWith(QLatin1StringView(n))) return 'N';
    if (t.startsWith("DATE"_L1) || t.startsWith("TIMESTAMP"_L1)) return 'D';
    if (t.startsWith("BOOLEAN"_L1)) return 'B';
    for (const char* n : {"VARCHAR", "NVARCHAR", "CHAR", "NCHAR", "CLOB", "NCLOB", "LONG", "STRING"})
        if (t.startsWith(QLatin1StringView(n))) return 'T';
    return 0;
}

// What an expression holds, as far as the translation knows: literals, the routine's variables
// and parameters, package globals, the results of built-in functions and of the functions of
// the function table. 0 when not known (a column, for instance).
char TOracleToPostGre::OperandType(Node e) const {
    const QString k = GetNodeAttribute(e, "expr_type");
    if (k == "simple_constant_t"_L1) {
        const QString v = Text(e.child("constant_expr").child("literal").child("value")).toUpper();
        if (v.startsWith('\'')) return 'T';
        if (!v.isEmpty() && (v[0].isDigit() || v[0] == '.')) return 'N';
        if (v.startsWith("DATE"_L1) || v.startsWith("TIMESTAMP"_L1)) return 'D';
        if (v == "TRUE"_L1 || v == "FALSE"_L1) return 'B';
        return 0;
    }
    if (k == "parenthesis_t"_L1) return OperandType(e.child("parenthesis_expr").child("first_expr"));
    if (k == "concatenate_t"_L1) return 'T';
    if (k == "unary_minus_t"_L1 || k == "unary_plus_t"_L1) return 'N';
    if (k.startsWith("arithmetic_"_L1)) {
        Node b = e.child("binary_expr");
        return OperandType(b.child("first_expr")) == 'D' ? 'D' : 'N';
    }
    if (k == "case_t"_L1) {
        for (Node w = e.child("case_expr").child("when_then_clause"); w;
             w = w.next_sibling("when_then_clause"))
            if (const char c = OperandType(w.child("result_expression"))) return c;
        return 0;
    }
    if (k == "simple_object_name_t"_L1) {
        const QString name =
            Text(e.child("column_referenced_expr").child("objectName").child("full_name"));
        const QString u = name.toUpper();
        if (u == "SYSDATE"_L1 || u == "SYSTIMESTAMP"_L1 || u == "CURRENT_DATE"_L1) return 'D';
        if (u.endsWith("%ROWCOUNT"_L1) || u.endsWith(".NEXTVAL"_L1) || u.endsWith(".CURRVAL"_L1)) return 'N';
        if (FLocals.contains(u)) return TypeClass(FLocals.value(u));
        QString type, owner;
        if (FindGlobalVariable(name, type, owner)) return TypeClass(type);
        return FunctionResultType(name);  // a function called without arguments
    }
    if (k == "function_t"_L1) {
        Node fc = e.child("functionCall_expr").child("functionCall");
        const QString name = Text(fc.child("functionName").child("full_name"));
        Node args = fc.child("generic_function").child("functionArgs");
        const char first = OperandType(args.child("expression"));
        static const QSet<QString> numbers = {
            "ROUND", "ABS",   "CEIL", "FLOOR", "LENGTH", "INSTR", "COUNT", "SUM",  "AVG",
            "TO_NUMBER", "MOD", "POWER", "SIGN", "SQRT", "EXP", "LN",   "LOG", "BITAND"};
        static const QSet<QString> texts = {"TO_CHAR", "SUBSTR", "UPPER", "LOWER",  "INITCAP",
                                            "LTRIM",   "RTRIM",  "LPAD",  "RPAD",   "REPLACE",
                                            "TRANSLATE", "CHR",  "CONCAT", "LISTAGG"};
        const QString u = name.toUpper();
        if (u == "TRUNC"_L1) return first == 'D' ? 'D' : 'N';
        if (numbers.contains(u)) return 'N';
        if (texts.contains(u)) return 'T';
        if (u == "TO_DATE"_L1 || u == "ADD_MONTHS"_L1 || u == "LAST_DAY"_L1 || u == "NEXT_DAY"_L1) return 'D';
        if (u == "NVL"_L1 || u == "COALESCE"_L1 || u == "GREATEST"_L1 || u == "LEAST"_L1 || u == "MIN"_L1 ||
            u == "MAX"_L1)
            return first;
        return FunctionResultType(name);
    }
    return 0;
}

// The result of a function of the function table, by its TipData.
char TOracleToPostGre::FunctionResultType(const QString& name) const {
    TStringResult n{name, {}};
    int params = 0;
    QString tip;
    if (!ResolveFunctionName(n, params, tip)) return 0;
    QStringList parts;
    SplitText(name.toUpper(), '.', parts);
    const QString skema = SkemaOraRarazi.toUpper(), last = parts.value(parts.size() - 1);
    const TFunctionRow* row = parts.size() == 2 ? FFunctii.Find(skema, parts[0], last)
                                                : FFunctii.Find(skema, FPackageName.toUpper(), last);
    if (!row && parts.size() == 1) row = FFunctii.Find(skema, "", last);
    return row ? TypeClass(row->TipData) : 0;
}

namespace {

// The name a reference starts with: "r" of "r.field", "c" of "c%NOTFOUND", upper case.
QString FirstPart(const QString& name) {
    QString u = name.toUpper();
    const qsizetype cut = u.indexOf(QRegularExpression("[.%(]"));
    return cut < 0 ? u : u.left(cut);
}

// Names a routine declares itself: parameters, variables, cursors, loop records and indexes.
QSet<QString> OwnNames(Node routine) {
    QSet<QString> own;
    for (const char* path :
         {".//parameter_declaration/name/full_name", ".//variable_name/full_name",
          ".//constant_name/full_name", ".//cursor_declaration_statement/cursor_name/full_name",
          ".//cursor_for_loop_statement/record/full_name", ".//index_name/full_name",
          ".//function_name/full_name", ".//procedure_name/full_name",
          ".//exception_name/full_name"})
        for (pugi::xpath_node n : routine.select_nodes(path)) own.insert(FirstPart(Text(n.node())));
    return own;
}

}  // namespace

// A routine declared inside the one being translated: its name is known to the calls that
// follow, and it is written after the enclosing routine (WriteRoutine).
void TOracleToPostGre::DeferLocalRoutine(Node stmt) {
    const bool function =
        std::string(stmt.attribute("type").value()) == "sstplsql_createfunction";
    Node r;
    for (const char* e : {"function_specification_statement", "procedure_specification_statement"})
        if (!r) r = stmt.child(e);
    if (!r || !r.child("body_statement_list")) return;  // a forward declaration
    const QString inner = NameOf(r.child(function ? "function_name" : "procedure_name")).remove('"');
    LocalRoutine lr;
    lr.stmt = stmt;
    lr.name = FCurrentFunctionName + "_" + inner;
    lr.kind = function ? "FUNCTION" : "PROCEDURE";
    Node list = r.child("parameter_declaration_list");
    int count = 0, outCount = 0;
    for (Node p = list.child("parameter_declaration"); p; p = Next(p)) {
        ++count;
        if (Text(p.child("mode")).contains("OUT"_L1, Qt::CaseInsensitive)) ++outCount;
    }
    lr.pgParams = function ? (count > 0 ? count + 1 : 2)
                           : (!list ? 0 : count == 1 && outCount == 1 ? 2 : count);
    // the enclosing routine's variables it uses, and those it writes
    const QSet<QString> own = OwnNames(r);
    for (const char* path : {".//column_referenced_expr/objectName/full_name",
                             ".//functionName/full_name", ".//cursor_name/full_name"}) {
        for (pugi::xpath_node n : r.select_nodes(path)) {
            const QString v = FirstPart(Text(n.node()));
            if (own.contains(v) || !FLocals.contains(v) || lr.extraNames.contains(v)) continue;
            lr.extraNames << v;
            lr.extraTypes << FLocals.value(v);
        }
    }
    for (const char* path : {".//assignment_statement/left//objectName/full_name",
                             ".//into_list//objectName/full_name"}) {
        for (pugi::xpath_node n : r.select_nodes(path)) {
            const QString v = FirstPart(Text(n.node()));
            if (lr.extraNames.contains(v))
                Report(n.node(), lr.kind + " " + inner + " writes " + Text(n.node()) + " of " +
                                     FCurrentFunctionName + ": the change stays inside " + inner);
        }
    }
    FLocalRoutines[inner.toUpper()] = lr;
    FDeferred << lr;
}

// Routines declared side by side may call each other: each takes every variable of the
// enclosing routine that one of them uses.
void TOracleToPostGre::ShareLocalVariables() {
    QStringList names, types;
    for (const LocalRoutine& r : FDeferred)
        for (qsizetype i = 0; i < r.extraNames.size(); ++i)
            if (!names.contains(r.extraNames[i])) {
                names << r.extraNames[i];
                types << r.extraTypes[i];
            }
    for (LocalRoutine& r : FDeferred) {
        r.extraNames = names;
        r.extraTypes = types;
        for (auto it = FLocalRoutines.begin(); it != FLocalRoutines.end(); ++it)
            if (it->name == r.name) *it = r;
    }
}

void TOracleToPostGre::WriteLocalRoutine(const LocalRoutine& r) {
    FLifting = &r;
    if (r.kind == "FUNCTION"_L1)
        PerformCreateFunction(r.stmt);
    else
        PerformCreateProcedure(r.stmt);
    FLifting = nullptr;
}

// ", v INOUT type ..." of the enclosing routine's variables that a lifted routine takes.
QString TOracleToPostGre::LiftedParameters(bool inout, int& pgCount) {
    if (!FLifting) return {};
    QString text;
    for (qsizetype i = 0; i < FLifting->extraNames.size(); ++i) {
        FLocals[FLifting->extraNames[i]] = FLifting->extraTypes[i];
        text += "," + PgIdentifier(FLifting->extraNames[i].toLower()) +
                (inout ? " INOUT " : " ") + DeclaredTypeToPG(FLifting->extraTypes[i]);
    }
    pgCount += int(FLifting->extraNames.size());
    return text;
}

// The call of a lifted routine passes the enclosing routine's variables after its arguments.
QString TOracleToPostGre::LocalRoutineCall(const QString& oraName, const QString& call) const {
    const auto r = FLocalRoutines.constFind(oraName.toUpper());
    if (oraName.contains('.') || r == FLocalRoutines.constEnd() || r->extraNames.isEmpty())
        return call;
    QString text = call.left(call.size() - 1);
    for (const QString& v : r->extraNames)
        text += (text.endsWith('(') ? "" : ",") + PgIdentifier(v.toLower());
    return text + ")";
}

}  // namespace qox::translator
