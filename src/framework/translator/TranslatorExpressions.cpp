// Expressions: the dispatcher by kind, names, literals, operators, CASE and function calls.
#include "OracleToPostGre.h"

#include "TreeText.h"

namespace qox::translator {

using namespace tree;

// ---------------------------------------------------------------- expressions

TStringResult TOracleToPostGre::TranslateCondition(Node expr) {
    return TranslateExpression(expr, false);
}

TStringResult TOracleToPostGre::TranslateExpression(Node expr, bool isUpdateSet) {
    TStringResult r;
    const std::string_view k = Attr(expr, "expr_type");
    if (k.empty()) return r;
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
        const bool neg = GetNodeAttribute(like, "not").toUpper() == "TRUE"_L1;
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
    if (k.starts_with("logical")) return GetInfoDinExpresieLogica(expr);
    if (k == "simple_object_name_t") {
        QString objType = "simple_object_name_t";
        return GetInfoColoanaSimpla(expr, objType, isUpdateSet);
    }
    if (k == "simple_comparison_t") return GetComparareSimpla(expr);
    if (k == "simple_constant_t") return GetInfoConstantaSimpla(expr);
    if (k == "function_t") return GetInfoDinFunctie(expr);
    if (k == "case_t") return GetInfoDinCase(expr);
    if (k.starts_with("arithmetic_")) {
        Node b = expr.child("binary_expr");
        return b ? GetInfoDinExpresieBinara(b, "", false) : r;
    }
    if (k == "unary_minus_t") return GetInfoDinUnaryExpr(expr, "-");
    if (k == "unary_plus_t") return GetInfoDinUnaryExpr(expr, "+");
    if (k == "unary_prior_t") return GetInfoDinUnaryExpr(expr, "prior ");  // "prior a", never "priora"
    if (k == "subquery_t") {
        if (Node s = expr.child("subquery_expr")) r.Append(AnalizaSelect(s));
        return r;
    }
    if (k == "parenthesis_t") return GetExpresieIntreparanteze(expr, isUpdateSet);
    if (k == "object_access_t") return GetObjectAccess(expr);
    if (k == "collection_condition_t") return GetCollectionCondition(expr);
    if (k == "multiset_t") {
        r = GetInfoDinExpresieBinara(expr.child("binary_expr"), "", false);
        ReportOracleForm(expr, r.Ora);
        return r;
    }
    if (k == "at_time_zone_t") return GetAtTimeZone(expr);
    if (k == "current_of_t") {
        r.Append("CURRENT OF " + NameOf(expr.child("current_of_expr").child("cursor_name")));
        return r;
    }
    if (k == "special_function_t") return GetSpecialFunction(expr);
    return r;
}

// o.get(1).text(), t(1)(2): a member or an index of a call's result, as Oracle wrote it.
TStringResult TOracleToPostGre::GetObjectAccess(Node expr) {
    Node a = expr.child("object_access_expr");
    Node first = a.child("first_expr");
    TStringResult r = TranslateExpression(first, false);
    for (Node part = Next(first); part; part = Next(part)) {
        if (std::string_view(part.name()) == "member") {
            r.Append("." + Text(part));
        } else {
            r.Append("(");
            r.Append(JoinExpressions(part));
            r.Append(")");
        }
    }
    ReportOracleForm(expr, r.Ora);
    return r;
}

// first_expr, the operator and, when there is one, second_expr of `inner`.
TStringResult TOracleToPostGre::OperatorForm(Node inner) {
    TStringResult r = TranslateExpression(inner.child("first_expr"), false);
    r.Append(" " + GetNodeAttribute(inner, "operator"));
    if (Node second = inner.child("second_expr")) {
        r.Append(" ");
        r.Append(TranslateExpression(second, false));
    }
    return r;
}

// IS [NOT] EMPTY, [NOT] MEMBER OF, IS OF (types) ...: conditions on Oracle collections and
// objects, as Oracle wrote them.
TStringResult TOracleToPostGre::GetCollectionCondition(Node expr) {
    Node c = expr.child("collection_condition_expr");
    TStringResult r = OperatorForm(c);
    if (Node types = c.child("type_list")) r.Append(" " + Text(types));
    ReportOracleForm(expr, r.Ora);
    return r;
}

// x AT TIME ZONE z is the same in PostgreSQL; AT LOCAL is not.
TStringResult TOracleToPostGre::GetAtTimeZone(Node expr) {
    Node b = expr.child("binary_expr");
    const TStringResult r = OperatorForm(b);
    if (!b.child("second_expr")) ReportOracleForm(expr, r.Ora);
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
        quote = r.PG.contains("SELECT PKG_CATEGCONST_GETVALCONSTANTA.QOX_RESULT"_L1, Qt::CaseInsensitive);
    }
    r.Append(" " + op);
    if (Node s = c.child("second_expr")) {
        const TStringResult x = TranslateExpression(s, false);
        r.Ora += " " + x.Ora;
        r.PG += quote && IsInt32(x.PG) ? QString(" '" + x.PG + "'") : QString(" " + x.PG);
    }
    QString t = r.PG.toUpper();
    t.remove(' ');
    // SQL%ROWCOUNT after a statement: PL/pgSQL's FOUND tells whether it touched a row.
    if (t == "SQL%ROWCOUNT=0"_L1)
        r.PG = "NOT FOUND";
    else if (t == "SQL%ROWCOUNT>0"_L1 || t == "SQL%ROWCOUNT<>0"_L1 || t == "SQL%ROWCOUNT!=0"_L1)
        r.PG = "FOUND";
    else if (t.contains("ROWNUM="_L1))
        r.PG = ReplaceFirstCI(t, "ROWNUM=", "limit ");
    else if (t.contains("SQL%ROWCOUNT"_L1))
        ReportOracleForm(expr, r.Ora);
    return r;
}

TStringResult TOracleToPostGre::GetInfoColoanaSimpla(Node expr, QString& ObjType,
                                                     bool isUpdateSet) {
    TStringResult r;
    const bool statement = std::string_view(expr.parent().name()) == "plsql_basic_statement";
    Node cre = expr.child("column_referenced_expr");
    Node obj = cre.child("objectName");
    if (!cre || !obj) return r;
    ObjType = GetNodeAttribute(obj, "object_type");
    Node part = obj.child("part_name");
    Node full = obj.child("full_name");
    if (!full) return r;
    const QString name = Text(full);
    r.Ora = r.PG = name;
    if (ObjType == "unknown"_L1 || ObjType == "column"_L1) r.PG = MapBuiltinName(name);
    if (ObjType == "column"_L1) {
        if (isUpdateSet && part) r.PG = Text(part);
        r.PG.remove('"');
    }
    const QString upper = name.toUpper();
    // Cursor attributes after FETCH: PL/pgSQL's FOUND.
    if (upper.endsWith("%NOTFOUND"_L1)) {
        r.PG = "NOT FOUND";
        return r;
    }
    if (upper.endsWith("%FOUND"_L1)) {
        r.PG = "FOUND";
        return r;
    }
    if (name.contains("(+)"_L1)) ReportOracleForm(expr, "outer join " + name);
    if (upper == "SQLERRM"_L1 && inHandler_ == 0)  // PL/pgSQL has it in exception handlers only
        ReportOracleForm(expr, "SQLERRM outside an exception handler");
    if (upper.endsWith("%ISOPEN"_L1) || upper.endsWith("%BULK_ROWCOUNT"_L1) ||
        (upper.endsWith("%ROWCOUNT"_L1) && upper != "SQL%ROWCOUNT"_L1))
        ReportOracleForm(expr, name);  // cursor attributes PL/pgSQL does not have
    if (!name.contains('.') && FLocals.contains(upper)) {  // the routine's variable or parameter
        r.PG = PgIdentifier(name);
        return r;
    }
    if (inAnalizaElementLeft) return r;
    QString type, owner;
    if (FindGlobalVariable(name, type, owner) && !inGetInfoVarGlobale) {
        const QString variable = ReplaceFirstCI(name, owner + ".", "");
        const TVarGlobala* own =
            owner == FPackageName ? FVarGlobale.Find(variable.toUpper()) : nullptr;
        r.PG = GlobalRead(owner + "." + variable, type, own ? own->ValIniPG : QString());
        return r;
    }
    TStringResult fn;
    fn.Ora = name;
    int pgParams = 0;
    QString tip;
    if (ResolveFunctionName(fn, pgParams, tip)) {
        if (statement) {
            r.PG = "PERFORM " + LocalRoutineCall(name, PadCallArguments(fn.PG, pgParams, tip));
        } else {
            const QString getter = PackageGetterText(fn.PG);
            r.PG = !getter.isEmpty() ? getter
                                     : "(SELECT " + fn.PG + ".QOX_RESULT FROM " +
                                           LocalRoutineCall(name, PadCallArguments(fn.PG, pgParams, tip)) + ")";
        }
    } else {
        if (statement) r.PG = "PERFORM " + r.PG + "()";
        ReportOracleOnlyCall(expr, name, 0);
    }
    if (upper.contains("SEQ_"_L1) && upper.contains("NEXTVAL"_L1))
        r.PG = "NEXTVAL('" + QString(upper).remove(".NEXTVAL") + "')";
    return r;
}

QString TOracleToPostGre::PackageGetterText(const QString& functionName) const {
    // read as every other global is read: a global set to NULL holds '', never ''::numeric
    static const std::pair<const char*, const char*> fixed[] = {
        {"PKG_GLOBALS_GETANLUCRU", "PKG_GLOBALS.ANLUCRU"},
        {"PKG_GLOBALS_GETLUNALUCRU", "PKG_GLOBALS.LUNALUCRU"},
        {"PKG_GLOBALS_GETUSERID", "PKG_GLOBALS.USERID"},
        {"PKG_GLOBALS_GETSUBUNITATE", "PKG_GLOBALS.SUBUNITATE"},
        {"PKG_CARNETEDOC_GETMACHETACURENTA", "PKG_CARNETEDOC.MACHETACURENTA"}};
    const QString u = functionName.toUpper();
    for (const auto& [getter, setting] : fixed)
        if (u.contains(QLatin1StringView(getter))) return GlobalRead(setting, "NUMBER", {});
    QStringList parts;
    SplitText(u, '_', parts);
    if (parts.size() > 2 && parts[0] == "PKG"_L1 && parts[2].startsWith("GET"_L1)) {
        QString variable = parts[2];
        if (parts.size() > 3) variable += parts[3];
        for (qsizetype i = 4; i < parts.size(); ++i) variable += "_" + parts[i];
        variable = ReplaceFirstCI(variable, "GET", "");
        const QString package = parts[0] + "_" + parts[1];
        const TFunctionRow* row = FFunctii.FindByVariable(SkemaOraRarazi.toUpper(),
                                                          package.toUpper(), variable.toUpper());
        if (row && row->PGParams == 2) return GlobalRead(package + "." + variable, row->TipData, {});
    }
    return {};
}

TStringResult TOracleToPostGre::GetInfoConstantaSimpla(Node expr) {
    TStringResult r;
    Node v = expr.child("constant_expr").child("literal").child("value");
    if (!v) return r;
    r.Ora = r.PG = Text(v);
    const QString u = r.PG.toUpper();
    if (u.contains("NUMBER("_L1))
        r.PG.replace("NUMBER(", "NUMERIC(", Qt::CaseInsensitive);
    else if (u.contains("VARCHAR2"_L1))
        r.PG.replace("VARCHAR2", "VARCHAR", Qt::CaseInsensitive);
    return r;
}

// A concatenation operand that the translation knows is no text, as text: coalesce(x, '')
// of a number would fail. Numbers lose trailing zeros as Oracle writes them; dates take the
// day.month.year form of the name rule.
QString TOracleToPostGre::TextOperand(const QString& pg, char type) {
    if (type == 'N') return "trim_scale(" + pg + ")::varchar";  // 2.50 is '2.5', as in Oracle
    if (type == 'B') return (IsPlainOperand(pg) ? pg : "(" + pg + ")") + "::varchar";
    if (type == 'D') return "To_Char(" + pg + ",'dd.mm.yyyy')";
    return pg;
}

TStringResult TOracleToPostGre::GetInfoDinExpresieBinara(Node node, const QString& defaultOp,
                                                         bool isUpdateSet) {
    TStringResult r;
    QString op = !defaultOp.isEmpty() ? defaultOp : GetNodeAttribute(node, "operator");
    if (op == "IN"_L1 && GetNodeAttribute(node, "not").toUpper() == "TRUE"_L1) op = "NOT IN";
    const QString pgOp = op == "MOD"_L1 ? QString("%") : op;  // a MOD b
    if (Node f = node.child("first_expr")) {
        const QString kind = GetNodeAttribute(f, "expr_type");
        const TStringResult x =
            TranslateLeft(f, kind == "simple_object_name_t"_L1 && op == "="_L1, isUpdateSet);
        r.Ora = x.Ora;
        r.PG = op == "||"_L1 && kind != "simple_constant_t"_L1 &&
                       !x.PG.contains("COALESCE"_L1, Qt::CaseInsensitive)
                   ? "coalesce(" + TextOperand(x.PG, OperandType(f)) + ",'')"
                   : x.PG;
    }
    if (Node s = node.child("second_expr")) {
        const TStringResult x = TranslateExpression(s, false);
        const QString kind = GetNodeAttribute(s, "expr_type");
        r.Ora += " " + op + " " + x.Ora;
        if (x.PG.startsWith("LIMIT"_L1, Qt::CaseInsensitive)) {
            r.PG += " " + x.PG;
        } else if (op == "||"_L1 && kind != "simple_constant_t"_L1) {
            const QString u = x.PG.toUpper();
            QString cast = x.PG;
            if (u.contains("DATA"_L1))
                cast = "To_Char(" + x.PG + ",'dd.mm.yyyy')";
            else if (u.contains("COD"_L1) || u.contains("RECID"_L1) || u.contains("NR"_L1) ||
                     u.contains("ZILE"_L1))
                cast = x.PG + "::varchar ";
            else
                cast = TextOperand(x.PG, OperandType(s));
            r.PG += " || coalesce(" + cast + ",'')";
        } else {
            r.PG += " " + pgOp + " " + x.PG;
        }
    }
    return r;
}

TStringResult TOracleToPostGre::GetInfoDinExpresieLogica(Node expr) {
    if (Attr(expr, "expr_type") == "logical_not_t") {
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
    if (Node c = node.child("collection_bounds")) {  // INDICES OF t: as Oracle wrote it
        r.Append(Text(c));
        return r;
    }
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
    r.Append(GetNodeAttribute(n, "not").toUpper() == "TRUE"_L1 ? " IS NOT NULL " : " IS NULL ");
    return r;
}

TStringResult TOracleToPostGre::GetInfoDinExpresieBetween(Node expr) {
    TStringResult r;
    Node b = expr.child("between_expr");
    Node a1 = b.child("first_expr"), a2 = b.child("second_expr"), a3 = b.child("third_expr");
    if (!b || !a1 || !a2 || !a3) return r;
    const QString word =
        GetNodeAttribute(b, "not").toUpper() == "TRUE"_L1 ? " NOT BETWEEN " : " BETWEEN ";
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
    const bool statement = std::string_view(expr.parent().name()) == "plsql_basic_statement";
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
        const std::string_view name = n.name();
        if (name == "when_then_clause") {
            TStringResult search, result;
            if (Node s = n.child("search_expression")) search = TranslateCondition(s);
            if (Node x = n.child("result_expression")) result = TranslateExpression(x, false);
            if (!search.Ora.isEmpty() || !result.Ora.isEmpty()) {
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
    if (u == "STRING_AGG"_L1 || u == "STRAGG3200"_L1 || u == "NR1"_L1 || u == "NR2"_L1) return false;
    QStringList parts;
    SplitText(name.Ora, '.', parts);
    const QString skema = SkemaOraRarazi.toUpper();
    const TFunctionRow* row = nullptr;
    if (parts.size() == 1) {
        const auto local = FLocalRoutines.constFind(u);  // declared inside a routine
        if (local != FLocalRoutines.constEnd()) {
            name.PG =
                (FPackageName.isEmpty() ? QString() : FPackageName.toUpper() + "_") + local->name;
            PGParams = local->pgParams;
            TipObiect = local->kind;
            return true;
        }
        row = FFunctii.Find(skema, FPackageName.toUpper(), u);
        if (row)
            name.PG = FPackageName.isEmpty() ? name.Ora : FPackageName.toUpper() + "_" + name.Ora;
        else
            row = FFunctii.Find(skema, "", u);
    } else if (parts.size() == 3 && parts[0].toUpper() == "QORMADMIN"_L1) {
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
    if (TipObiect == "FUNCTION"_L1) args.prepend("NULL");
    while (args.size() < params) args << "NULL";
    return name + "(" + args.join(",") + ")";
}

QString TOracleToPostGre::MapBuiltinName(const QString& name) {
    if (name.compare("LISTAGG"_L1, Qt::CaseInsensitive) == 0) return "STRING_AGG";
    if (name.compare("NVL"_L1, Qt::CaseInsensitive) == 0) return "COALESCE";
    if (name.compare("SYSDATE"_L1, Qt::CaseInsensitive) == 0 ||
        name.compare("SYSTIMESTAMP"_L1, Qt::CaseInsensitive) == 0)
        return "CURRENT_TIMESTAMP";
    if (name.contains("COLUMN_ID"_L1)) return ReplaceFirstCI(name, "COLUMN_ID", "ORDINAL_POSITION");
    if (name.contains("DATA_PRECISION"_L1))
        return ReplaceFirstCI(name, "DATA_PRECISION", "NUMERIC_PRECISION");
    if (name.contains("DATA_SCALE"_L1)) return ReplaceFirstCI(name, "DATA_SCALE", "NUMERIC_SCALE");
    if (name.contains("DATA_LENGTH"_L1))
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
    if (type == "unknown_t"_L1 || type == "chr_t"_L1) {
        bool hasArgs = false;
        QStringList args;
        Node list = fc.child("generic_function").child("functionArgs");
        if (fc.child("generic_function") && list) {
            hasArgs = true;
            r.Append("(");
            if (aggregateType == "DISTINCT"_L1 || aggregateType == "ALL"_L1) r.Append(aggregateType + " ");
            int i = 0;
            for (Node a = list.child("expression"); a; a = Next(a), ++i) {
                if (i > 0) r.Append(", ");
                const TStringResult x = TranslateExpression(a, false);
                r.Ora += x.Ora;
                QString pg = x.PG;
                if (U == "PKG_CARNETEDOC_SOLVENUMARDOC"_L1 && i == 1)
                    pg = "(" + pg + ")::character varying";
                else if (U == "ROUND"_L1)
                    pg = i == 0                  ? "(" + pg + ")::numeric"
                         : IsInt32(pg.trimmed()) ? pg
                                                 : "(" + pg + ")::int";
                else if (!found && IsIntegerArgument(U, i))
                    pg = IntegerArgument(pg);
                else if (!found && i == 0 && TakesText(U))  // SUBSTR(number, ...)
                    pg = TextOperand(pg, OperandType(a));
                r.PG += pg;
                args << x.PG;
            }
            if (Node o = fc.child("generic_function").child("order_by_clause")) {
                r.Append(" ORDER BY ");
                r.Append(GetOrderBy(o));
            }
            if (Node c = fc.child("generic_function").child("argument_clause"))
                r.Append(" " + Text(c));
            r.Ora += ")";
            if (U == "STRAGG3200"_L1)
                r.PG = ReplaceFirstCI(r.PG, "STRAGG3200", "STRING_AGG") + ",','";
            else if (U == "STRING_AGG"_L1)
                r.PG += ",','";
            else if (U == "TRUNC"_L1) {
                const QString up = r.PG.toUpper();
                if (up.contains("DAT"_L1) || up.contains("TIME"_L1))
                    r.PG = ReplaceFirstCI(r.PG, "TRUNC(", "DATE_TRUNC('DAY',");
            }
            r.PG += ")";
            if (!args.isEmpty() && U == "TO_NUMBER"_L1)
                r.PG = (IsPlainOperand(args[0]) ? args[0] : "(" + args[0] + ")") + "::numeric";
            if (U == "DECODE"_L1 && args.size() > 2) {
                QString t = "CASE \r";
                const qsizetype C = args.size();
                for (qsizetype i2 = 1; i2 <= C - 1; i2 += 2) {
                    if (i2 + 1 < C) {
                        // DECODE matches NULL with NULL
                        const QString test =
                            args[i2].trimmed().compare("NULL"_L1, Qt::CaseInsensitive) == 0
                                ? QString(args[0] + " IS NULL")
                                : QString(args[0] + "=" + args[i2]);
                        t += " WHEN  " + test + " THEN " + args[i2 + 1];
                    } else {
                        t += " ELSE  " + args[C - 1];
                    }
                }
                r.PG = t + " END ";
            } else if (U == "BITAND"_L1 && args.size() >= 2) {
                r.PG = "(CAST(" + args[0] + " AS INTEGER) & " + args[1] + ")";
            }
        }
        if (U == "TO_CHAR"_L1 && args.size() == 1)
            r.PG = ReplaceFirstCI(r.PG, "TO_CHAR", "") + "::varchar";
        if (!found && U == "INSTR"_L1 && args.size() == 2)  // the first position of a text
            r.PG = "strpos(" + args[0] + ", " + args[1] + ")";
        if (!found) ReportOracleOnlyCall(callExpr, resolved, int(args.size()));
        if (!found && isStatement && U == "RAISE_APPLICATION_ERROR"_L1 && args.size() >= 2) {
            // the message reaches the caller as the error's text, with the SQLSTATE that
            // PRAGMA EXCEPTION_INIT gives the number (U0001 for -20001)
            r.PG = "RAISE EXCEPTION '%', " + args[1].trimmed();
            const int code = args[0].trimmed().remove(' ').toInt();
            if (code <= -20000 && code >= -20999)
                r.PG += " USING ERRCODE = 'U" + QString::number(-code - 20000).rightJustified(4, '0') + "'";
        } else if (found) {
            const QString call = LocalRoutineCall(r.Ora.section('(', 0, 0), PadCallArguments(r.PG, pgParams, tip));
            r.PG = isStatement ? QString("PERFORM " + call)
                               : QString("(SELECT " + resolved + ".QOX_RESULT FROM " + call + ")");
        } else {
            if (isStatement) r.PG = "PERFORM " + r.PG;
            if (!hasArgs) r.PG += "()";
        }
    } else if (type == "trim_t"_L1) {
        r.Append("( ");
        r.Append(TranslateExpression(fc.child("trim_function").child("source_expr"), false));
        r.Append(")");
    } else if (type == "extract_t"_L1) {
        Node e = fc.child("extract_function");
        r.Append("( " + Text(e.child("time")));
        if (Node x = e.child("expression")) {
            r.Append(" FROM ");
            r.Append(TranslateExpression(x, false));
        }
        r.Append(")");
    } else if (type == "cast_t"_L1) {
        Node c = fc.child("cast_function");
        r.Append("( ");
        r.Append(TranslateExpression(c.child("expression"), false));
        if (Node v = c.child("datatype").child("value")) {
            r.Ora += " AS " + Text(v);
            r.PG += " AS " + SqlTypeToPG(Text(v));  // VARCHAR2 or NUMBER would not load
        }
        r.Append(")");
    }
    if (GetNodeAttribute(fc, "constructor") == "NEW"_L1) {
        r.Ora = "NEW " + r.Ora;
        r.PG = "NEW " + r.PG;
        ReportOracleForm(callExpr, r.Ora);
    }
    if (Node w = fc.child("within_group")) {
        const TStringResult items = GetOrderBy(w.child("order_by_clause"));
        r.Ora += " WITHIN GROUP (ORDER BY " + items.Ora + ")";
        if (U == "LISTAGG"_L1 && r.PG.endsWith(')')) {  // STRING_AGG(x, sep ORDER BY k)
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
        if (GetNodeAttribute(k, "last").toUpper() == "TRUE"_L1)
            r.Ora += " LAST ";
        else if (GetNodeAttribute(k, "first").toUpper() == "TRUE"_L1)
            r.Ora += " FIRST ";
        if (Node o = k.child("order_by_clause")) {
            r.Append(" ORDER BY ");
            r.Append(GetOrderBy(o));
        }
        r.Append(") ");
    }
    return r;
}

namespace {

// Parts of a call written with keywords, joined by blanks; a comma follows its part.
QString JoinParts(const QStringList& parts) {
    QString text;
    for (const QString& p : parts) {
        if (!text.isEmpty() && p != ","_L1) text += ' ';
        text += p;
    }
    return text;
}

// An element or attribute name of SQL/XML: Oracle writes an unquoted name in upper case.
QString XmlName(const QString& name) {
    return name.startsWith('"') ? name : '"' + name.toUpper() + '"';
}

}  // namespace

// SQL/XML functions, TREAT, MULTISET(query) and CURSOR(query). PostgreSQL reads the SQL/XML
// functions of the standard as Oracle writes them, given its own types, NAME before an element's
// name and Oracle's upper-case names quoted; the others stay in their Oracle form.
TStringResult TOracleToPostGre::GetSpecialFunction(Node expr) {
    Node sf = expr.child("special_function");
    const QString name = GetNodeAttribute(sf, "name");
    const QString U = name.toUpper();
    TStringResult r;
    if (Node q = sf.child("subquery")) {
        const TStringResult x = AnalizaSelect(q);
        r.Ora = name + "(" + x.Ora + ")";
        r.PG = name + "(" + x.PG + ")";
        ReportOracleForm(expr, name + "(...)");
        return r;
    }
    static const QSet<QString> standard = {"XMLELEMENT", "XMLATTRIBUTES", "XMLFOREST",
                                           "XMLSERIALIZE", "XMLTABLE",    "XMLEXISTS",
                                           "XMLPARSE",   "XMLPI",        "XMLROOT",
                                           "XMLNAMESPACES"};
    // options PostgreSQL does not read, left out: they change no value
    static const QSet<QString> dropped = {"ENCODING", "VERSION", "NO",      "INDENT",
                                          "SIZE",     "=",       "HIDE",    "SHOW",
                                          "DEFAULTS", "WELLFORMED", "RETURNING", "SEQUENCE"};
    bool pgReads = standard.contains(U);
    QStringList ora, pg, plain;  // plain: Oracle's words with PostgreSQL's expressions
    QString itemColumn;          // XMLATTRIBUTES / XMLFOREST: a column named without AS
    bool itemHasAs = false, dropping = false, first = true, hasAs = false;
    auto endItem = [&] {
        if ((U == "XMLATTRIBUTES"_L1 || U == "XMLFOREST"_L1) && !itemHasAs && !itemColumn.isEmpty())
            pg << "AS" << XmlName(itemColumn);
        itemColumn.clear();
        itemHasAs = false;
    };
    for (Node part = sf.first_child(); part; part = Next(part), first = false) {
        const std::string_view kind = part.name();
        if (kind == "separator") {
            endItem();
            ora << ",";
            pg << ",";
            plain << ",";
            dropping = false;
            continue;
        }
        if (kind == "keyword") {
            const QString w = Text(part);
            ora << w;
            plain << w;
            if (w == "EVALNAME"_L1 || (U == "XMLNAMESPACES"_L1 && w == "DEFAULT"_L1) ||
                (U != "XMLATTRIBUTES"_L1 && U != "XMLFOREST"_L1 && U != "XMLSERIALIZE"_L1 &&
                 U != "XMLNAMESPACES"_L1 && w == "AS"_L1))
                pgReads = false;  // EVALNAME, DEFAULT namespace, PASSING x AS name
            if (w == "AS"_L1) itemHasAs = hasAs = true;
            if ((U == "XMLSERIALIZE"_L1 || U == "XMLPARSE"_L1 || U == "XMLTABLE"_L1) && dropped.contains(w) &&
                !(U == "XMLTABLE"_L1 && w == "DEFAULT"_L1))
                dropping = true;
            if (U == "XMLTABLE"_L1 && (w == "PASSING"_L1 || w == "COLUMNS"_L1)) dropping = false;
            if (!dropping) pg << w;
            continue;
        }
        if (kind == "name") {
            const QString n = Text(part);
            ora << n;
            plain << n;
            if (first && (U == "XMLELEMENT"_L1 || U == "XMLPI"_L1)) pg << "NAME";
            pg << XmlName(n);
            continue;
        }
        if (kind == "datatype") {
            const QString t = Text(part.child("value"));
            ora << t;
            plain << t;
            if (!dropping) pg << SqlTypeToPG(t);
            continue;
        }
        if (kind == "column_name") {
            ora << Text(part);
            pg << Text(part);
            plain << Text(part);
            dropping = false;
            continue;
        }
        const TStringResult x = TranslateExpression(part, false);
        ora << x.Ora;
        plain << x.PG;
        if (!dropping) pg << x.PG;
        if (Attr(part, "expr_type") == "simple_object_name_t")
            itemColumn = x.Ora.section('.', -1).remove('"');
    }
    endItem();
    if (U == "XMLSERIALIZE"_L1 && !hasAs) pg << "AS" << "text";  // Oracle's default is a CLOB
    r.Ora = name + "(" + JoinParts(ora) + ")";
    r.PG = name + "(" + JoinParts(pgReads ? pg : plain) + ")";
    if (!pgReads) ReportOracleForm(expr, r.Ora);
    return r;
}

// Positions and lengths that PostgreSQL's functions take as integers (argument index from 0).
bool TOracleToPostGre::IsIntegerArgument(const QString& function, int index) {
    static const QHash<QString, QList<int>> positions = {
        {"SUBSTR", {1, 2}}, {"LPAD", {1}}, {"RPAD", {1}}, {"CHR", {0}},
        {"INSTR", {2, 3}},  {"TRUNC", {1}}, {"REPEAT", {1}}};
    const auto it = positions.find(function);
    return it != positions.end() && it->contains(index);
}

// Functions whose first argument PostgreSQL takes as text only.
bool TOracleToPostGre::TakesText(const QString& function) {
    static const QSet<QString> names = {"SUBSTR", "INSTR", "LPAD",    "RPAD",  "LENGTH",
                                        "UPPER",  "LOWER", "INITCAP", "LTRIM", "RTRIM",
                                        "REPLACE", "TRANSLATE"};
    return names.contains(function);
}

// An argument as an integer: a whole number or a text literal stays as it is.
QString TOracleToPostGre::IntegerArgument(const QString& pg) {
    const QString t = pg.trimmed();
    if (IsInt32(t) || t.startsWith('\'')) return pg;
    return "(" + pg + ")::int";
}

// Calls of Oracle-supplied packages and of Oracle functions PostgreSQL does not have.
void TOracleToPostGre::ReportOracleOnlyCall(Node at, const QString& name, int argCount) {
    QString u = name.toUpper();
    if (u.startsWith("SYS."_L1)) u = u.mid(4);
    static const char* const packages[] = {"DBMS_", "UTL_", "OWA_", "HTP.", "HTF.",
                                           "APEX_", "CTX_", "ORD_", "SDO_"};
    if (u.contains('.')) {
        for (const char* p : packages)
            if (u.startsWith(QLatin1StringView(p))) return ReportOracleForm(at, name + ": an Oracle-supplied package");
        return;
    }
    static const QSet<QString> functions = {
        "ADD_MONTHS",   "MONTHS_BETWEEN",   "LAST_DAY",      "NEXT_DAY",    "NVL2",
        "SYS_GUID",     "SYS_CONTEXT",      "USERENV",       "EXTRACTVALUE", "EXISTSNODE",
        "XMLTYPE",      "NUMTODSINTERVAL",  "NUMTOYMINTERVAL", "TO_CLOB",   "TO_BLOB",
        "EMPTY_CLOB",   "EMPTY_BLOB",       "RAWTOHEX",      "HEXTORAW",    "DUMP",
        "VSIZE",        "LNNVL",            "SYS_EXTRACT_UTC", "FROM_TZ",   "NEW_TIME",
        "ORA_HASH",     "STANDARD_HASH",    "COLLECT",       "POWERMULTISET", "SET",
        "BIN_TO_NUM",   "NANVL",            "REMAINDER",     "INSTRB",      "SUBSTRB",
        "LENGTHB",      "SQLCODE",          "XMLSEQUENCE",   "XMLTRANSFORM", "XMLCDATA",
        "CARDINALITY",  "TO_DSINTERVAL",    "TO_YMINTERVAL"};
    if (functions.contains(u) || (u == "INSTR"_L1 && argCount > 2))
        ReportOracleForm(at, name + "()");
}

}  // namespace qox::translator
