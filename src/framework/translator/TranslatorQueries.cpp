// SQL statements' texts: UPDATE, DELETE, INSERT, queries with their clauses, and MERGE.
#include "OracleToPostGre.h"

#include "TreeText.h"

namespace qox::translator {

using namespace tree;

// ---------------------------------------------------------------- UPDATE, DELETE, INSERT

TStringResult TOracleToPostGre::GetAliasClause(Node alias) {
    TStringResult r;
    Node full = alias.child("object_name").child("full_name");
    if (!full) return r;
    const QString prefix = GetNodeAttribute(alias, "with_as").toUpper() == "TRUE"_L1 ? " AS " : " ";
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
    r.Append(GetReturningClause(update));
    return r;
}

// RETURNING values INTO targets, which PL/pgSQL reads as Oracle writes it; LOG ERRORS is left out.
TStringResult TOracleToPostGre::GetReturningClause(Node dml) {
    TStringResult r;
    if (Node ret = dml.child("returning_clause")) {
        const TStringResult values = ExpressionList(ret.child("expression_list"));
        const TStringResult targets = IntoTargets(ret.child("into_list"));
        const bool bulk = GetNodeAttribute(ret.child("into_list"), "bulk") == "TRUE"_L1;
        r.Ora = kCrLf + "RETURNING " + values.Ora + (bulk ? " BULK COLLECT" : "") + " INTO " +
                targets.Ora;
        r.PG = kCrLf + "RETURNING " + values.PG + " INTO " + targets.PG;
        if (bulk) ReportOracleForm(ret, "RETURNING ... BULK COLLECT INTO " + targets.Ora);
    }
    if (Node log = dml.child("log_errors_clause")) {
        r.Ora += kCrLf + Text(log);
        Report(dml, Text(log).simplified().left(60) + " not translated");
    }
    return r;
}

// The "target_table"/"named_table_reference" of a DML statement, and its alias.
TStringResult TOracleToPostGre::GetTargetTable(Node dml, QString& alias) {
    alias.clear();
    Node n = dml.child("target_table").child("named_table_reference");
    return n ? GetTableReference(n, alias) : TStringResult{};
}

TStringResult TOracleToPostGre::GetDeleteExpression(Node del) {
    QString alias;
    const TStringResult target = GetTargetTable(del, alias);
    TStringResult cond;
    if (Node c = del.child("where_clause").child("condition")) cond = TranslateCondition(c);
    TStringResult r;
    r.Ora = "DELETE FROM " + target.Ora;
    r.PG = "DELETE FROM " + target.PG;
    if (!cond.Ora.isEmpty()) {
        r.Ora += kCrLf + "WHERE" + kCrLf + cond.Ora;
        r.PG += kCrLf + "WHERE" + kCrLf + cond.PG;
    }
    r.Append(GetReturningClause(del));
    return r;
}

TStringResult TOracleToPostGre::GetInsertExpression(Node insert) {
    QString alias;
    TStringResult target = GetTargetTable(insert, alias);
    if (alias.trimmed().toUpper() == "FIELDS"_L1) target.PG = ReplaceFirstCI(target.PG, "FIELDS", "");
    QStringList cols;
    for (Node o = insert.child("column_list").child("objectName"); o; o = Next(o)) {
        const QString c = NameOf(o);
        if (!c.isEmpty()) cols << c;
    }
    const QString columns = cols.join(", ");
    TStringResult values;
    Node record = insert.child("insert_values").child("record");
    const bool hasValues = insert.child("insert_values") && !record;
    if (record) {  // VALUES r: PL/pgSQL spreads the record's fields
        const TStringResult x = TranslateExpression(record, false);
        values.Ora = "VALUES " + x.Ora;
        values.PG = "VALUES (" + x.PG + ".*)";
    } else if (hasValues) {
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
    TStringResult r{ora.join(kCrLf), pg.join(kCrLf)};
    r.Append(GetReturningClause(insert));
    return r;
}

QString TOracleToPostGre::AddAliasAs(const QString& text, const QString& alias) {
    if (alias.contains("AS "_L1, Qt::CaseInsensitive)) return text;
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
    const bool parenthesis = GetNodeAttribute(query, "is_parenthesis").toUpper() == "TRUE"_L1;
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
    if (Node o = query.child("order_by_clause")) {  // of a query whose last operand is in ()
        const TStringResult items = GetOrderBy(o);
        r.Ora += kCrLf + "ORDER BY " + kCrLf + "  " + items.Ora;
        r.PG += kCrLf + "ORDER BY " + kCrLf + "  " + items.PG;
    }
    if (Node l = query.child("row_limiting_clause")) r.Append(kCrLf + Text(l));
    return r;
}

void TOracleToPostGre::GetBinaryQueryExpression(Node bin, bool parenthesis, QStringList& ora,
                                                QStringList& pg) {
    QString op = GetNodeAttribute(bin, "set_operator");
    if (GetNodeAttribute(bin, "is_all").toUpper() == "TRUE"_L1) op += " ALL ";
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
    pg << (op.toUpper() == "MINUS"_L1 ? QString("EXCEPT") : op);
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
        if (std::string_view(c.name()) != "cte") continue;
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
    if (!u.startsWith("ROWNUM"_L1)) return false;
    for (const QString op : {"<=", ">=", ">", "=", "<"}) {
        QStringList parts;
        SplitText(QString(u).replace(op, "|"), '|', parts);
        if (parts.size() != 2) continue;
        const QString n = parts[1];
        bool ok = false;
        int value = n.toInt(&ok);
        if (!ok) value = 1;
        if (op == "<="_L1)
            limit = "limit " + n;
        else if (op == ">="_L1)
            limit = "limit ALL offset " + QString::number(value - 1);
        else if (op == ">"_L1)
            limit = "limit ALL offset " + n;
        else if (op == "="_L1)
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
    else if (selectList.Ora.contains("DENSE_RANK"_L1, Qt::CaseInsensitive))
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
        if (GetNodeAttribute(spec.child("into_list"), "bulk") == "TRUE"_L1)
            ReportOracleForm(spec.child("into_list"), "BULK COLLECT INTO " + intoList.Ora);
    }
    const QString fromUpper = from.PG.toUpper();
    const bool sequences = fromUpper == "USER_OBJECTS"_L1 && where.Ora.contains("SEQ_"_L1, Qt::CaseInsensitive);
    const bool columns = fromUpper == "USER_TAB_COLS"_L1;
    if (!from.Ora.isEmpty()) {
        o << "FROM " + from.Ora;
        if (fromUpper != "DUAL"_L1)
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
            if (w.toUpper() != "LIMIT 1"_L1) p << "WHERE ";
            if (sequences) {
                w = ReplaceFirstCI(w, "OBJECT_NAME", "upper(relname)") +
                    " AND upper(schemaname) = upper(current_setting('PKG_GLOBALS.FIRMANAME', "
                    "true))";
            } else if (columns) {
                w = ReplaceFirstCI(w, "TABLE_NAME", "upper(Table_Name)");
                w = ReplaceFirstCI(w, "AND ORDINAL_POSITION IS NOT NULL", "");
                if (!w.contains("TMP_"_L1, Qt::CaseInsensitive))
                    w += " and upper(TABLE_SCHEMA) = "
                         "upper(current_setting('PKG_GLOBALS.FIRMANAME', true))";
            }
            p << "  " + w;
        }
    }
    if (!hierarchical.Ora.isEmpty()) {
        o << "  " + hierarchical.Ora;
        p << "  " + hierarchical.PG;
        ReportOracleForm(spec.child("hierarchial_clause"), hierarchical.Ora);
    }
    if (!groupBy.Ora.isEmpty()) {
        o << "GROUP BY "
          << "  " + groupBy.Ora;
        if (!o.join(kCrLf).contains("DENSE_RANK"_L1, Qt::CaseInsensitive))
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
    if (Node l = spec.child("row_limiting_clause")) {  // OFFSET ... FETCH FIRST ...: the same
        o << Text(l);
        p << Text(l);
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
            if (t.startsWith("AS "_L1)) {
                t = t.mid(3);
                as = true;
            }
            t.remove('"');
            t.replace(' ', '_');
            x.PG += (as || t == "DATA"_L1 || t == "DOCUMENT"_L1) ? QString(" AS " + t) : QString(" " + t);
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
        if (++k > 1) r.Append(", ");
        r.Append(IntoTarget(e));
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
    if (GetNodeAttribute(q, "lateral") == "TRUE"_L1) into.Append("LATERAL ");
    into.Append(AnalizaSelect(q));
    if (Node a = q.child("alias_clause")) {
        into.Append(GetAliasClause(a));
    } else {
        if (FLastAlias == 0) FLastAlias = 64;
        ++FLastAlias;
        into.PG += " " + QString(QChar(FLastAlias)) + "_PG";
    }
}

// A call in FROM: a function of the function table is called as it is (its rows, not its
// QOX_RESULT); TABLE(collection) stays in its Oracle form.
void TOracleToPostGre::AddFunctionTable(Node ref, TStringResult& into) {
    Node f = ref.child("function_table_reference");
    Node e = f.child("expression");
    TStringResult x = TranslateExpression(e, false);
    const QString prefix = "(SELECT ";
    if (x.PG.startsWith(prefix) && x.PG.contains(".QOX_RESULT FROM "_L1)) {
        x.PG = x.PG.mid(x.PG.indexOf(".QOX_RESULT FROM "_L1) + 17);
        x.PG.chop(1);
    }
    const QString called =
        Text(e.child("functionCall_expr").child("functionCall").child("functionName").child("full_name"));
    if (called.compare("TABLE"_L1, Qt::CaseInsensitive) == 0 ||
        called.compare("THE"_L1, Qt::CaseInsensitive) == 0)
        ReportOracleForm(f, x.Ora);
    into.Append(x);
    if (GetNodeAttribute(f, "outer_join") == "TRUE"_L1) into.Append("(+)");
    if (Node a = f.child("alias_clause")) into.Append(GetAliasClause(a));
}

void TOracleToPostGre::AddJoinedTable(Node holder, TStringResult& into) {
    Node j = holder.child("joined_table");
    QString type = GetNodeAttribute(j, "type");
    if (type.toUpper() == "LEFTOUTER"_L1) type = "left";
    const QString J = type.toUpper();
    QString alias;
    Node first = j.child("first_table_reference");
    const QString ft = GetNodeAttribute(first, "type");
    if (ft == "objectname"_L1)
        into.Append(GetTableReference(first.child("named_table_reference"), alias));
    else if (ft == "subquery"_L1)
        AddSubquery(first, into);
    else if (ft == "function"_L1)
        AddFunctionTable(first, into);
    else if (first)
        AddJoinedTable(first, into);
    Node second = j.child("second_table_reference");
    const QString st = GetNodeAttribute(second, "type");
    if (st == "objectname"_L1) {
        if (Node n = second.child("named_table_reference")) {
            into.Append(kCrLf + J + " JOIN ");
            into.Append(GetTableReference(n, alias));
        }
    } else if (st == "subquery"_L1) {
        into.Append(kCrLf + J + " JOIN ");
        AddSubquery(second, into);
    } else if (st == "function"_L1) {
        into.Append(kCrLf + J + " JOIN ");
        AddFunctionTable(second, into);
    } else if (second) {
        into.Append(kCrLf + J + " JOIN ");
        AddJoinedTable(second, into);
    }
    if (Node c = j.child("join_condition")) {
        const TStringResult cond = TranslateCondition(c);
        into.Ora += " ON " + cond.Ora;
        into.PG += " ON " + ReplaceFirstCI(cond.PG, "AND LIMIT", "limit");
    } else if (Node u = j.child("join_using")) {
        into.Append(" " + Text(u));
    }
}

TStringResult TOracleToPostGre::GetFromClause(Node clause) {
    TStringResult r;
    bool first = true;
    for (Node t = clause.child("table_reference"); t; t = Next(t)) {
        if (!first) r.Append(", ");
        first = false;
        const QString type = GetNodeAttribute(t, "type");
        if (type == "objectname"_L1) {
            QString alias;
            r.Append(GetTableReference(t.child("named_table_reference"), alias));
            if (r.PG.contains("USER_TAB_COLUMNS"_L1, Qt::CaseInsensitive))
                r.PG = ReplaceFirstCI(r.PG, "USER_TAB_COLUMNS", "information_schema.columns");
        } else if (type == "join"_L1) {
            AddJoinedTable(t, r);
        } else if (type == "subquery"_L1) {
            AddSubquery(t, r);
        } else if (type == "function"_L1) {
            AddFunctionTable(t, r);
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
        if (order == "none"_L1) order.clear();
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

}  // namespace qox::translator
