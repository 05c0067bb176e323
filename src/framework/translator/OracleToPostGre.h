// The Oracle PL/SQL to PostgreSQL translator. It hands the text to the parser agent, walks the
// XML parse tree it answers with, and writes for every node the Oracle text rebuilt from the
// tree (FOraOutput) and the PostgreSQL text (FPGOutput) side by side. Packages become stand-alone
// functions named package_member; package globals become run-time settings with accessors.
// One translator serves one translation and is used by one thread.
#pragma once

#include "FunctionTable.h"
#include "ParserAgent.h"
#include "StringResult.h"

#include <QSet>
#include <QStringList>
#include <pugixml.hpp>

namespace qox::translator {

class TOracleToPostGre {
public:
    // `exchangeFolder` empty: a private temporary folder. `functionsFile`: the stored function
    // table loaded into FFunctii and FFunctiiSet when the file exists; empty: "Qox_Functions.fds"
    // in the program's folder.
    explicit TOracleToPostGre(const QString& exchangeFolder = {},
                              const QString& functionsFile = {});

    bool OracleToXmlByClipBoard(const QStringList& OraSql, bool isPGSyntax);
    bool XmlToPostgres();
    // A file as oratopg reads it: the specification and body of each package (in either order,
    // either one missing) translated together as OraPackageToPGFunctions does; every other
    // statement as XmlToPostgres does. False when the parser refuses the text.
    bool TranslateScript(const QStringList& lines);
    // Fills the function table from the specification files of a schema's packages and its
    // stand-alone functions and procedures, in one run. False when a file could not be read
    // or parsed (Messages names it); the others are harvested all the same.
    bool GetInfoFunctiiQox(const QString& SkemaRarazi, const QStringList& files);
    bool OraPackageToPGFunctions(const QString& PackageName, const QString& SkemaRaraziOracle,
                                 const QStringList& PackageBlock, const QStringList& PackageBody);

    // Small helpers shared by the translation steps.
    static QString GetNodeAttribute(pugi::xml_node node, const char* name);
    static int CountChildNodes(pugi::xml_node node, const char* name);
    static void SplitText(const QString& text, QChar separator, QStringList& list);
    static QString RemoveTrailingChar(const QString& text, QChar c);
    static bool WaitFileReadable(const QString& fileName);
    static QString OraTypeToPG(const QString& type);
    static bool IsNumericType(const QString& type, bool* hasScale = nullptr);
    QString DeclaredTypeToPG(const QString& type) const;
    static QString PadCallArguments(const QString& call, int params, const QString& TipObiect);
    static QString MapBuiltinName(const QString& name);
    static bool RownumToLimit(const QString& where, QString& limit);
    // A data type in SQL text (CAST, XMLTABLE columns): lengths and precisions kept.
    static QString SqlTypeToPG(const QString& type);

    // While set, every function and procedure translated is recorded in FFunctii (the harvest).
    void SetRecordFunctions(bool on) { inGetInfoFunctiiQox = on; }

    bool FindGlobalVariable(const QString& name, QString& TipData, QString& owner) const;
    bool ResolveFunctionName(TStringResult& name, int& PGParams, QString& TipObiect) const;

    QStringList ListaFunctii;
    QStringList FOraOutput;
    QStringList FPGOutput;
    FunctionTable FFunctii{FunctionTable::Index::ByFunction};
    FunctionTable FFunctiiSet{FunctionTable::Index::ByVariable};
    pugi::xml_document FXmlDoc;
    QString SkemaOra;
    QString SkemaOraRarazi;
    QStringList Messages;    // messages meant for a user (shown by the caller)
    QString LastParseError;  // the agent's reason when an exchange failed
    // What the translation left in its Oracle form or left out, one "line N: what" each, so that
    // a user sees what is left to do.
    QStringList Reports;

private:
    using Node = pugi::xml_node;

    struct DeclaredException {
        QString qualified;  // PACKAGE.[ROUTINE.]NAME, upper case
        QString state;      // from PRAGMA EXCEPTION_INIT; empty: a SQLSTATE of its own
    };
    // A routine declared inside another, written after it as a function of its own named
    // OUTER_INNER, with the outer routine's variables it uses as trailing parameters.
    struct LocalRoutine {
        Node stmt;
        QString name;                  // OUTER_INNER
        QString kind;                  // FUNCTION or PROCEDURE
        int pgParams = 0;              // without the trailing ones
        QStringList extraNames;        // the outer routine's variables it uses
        QStringList extraTypes;
    };

    void ActivateXml();
    QString PackagePartFault(const QString& name, bool body);
    void PerformStmt(Node stmt, bool inCreatePackageBody);
    void ParcurgeStatements(Node list);
    void PerformBasicStmt(Node stmt);
    struct Accessor {
        QString name;  // SETV, V or GETV as written
        const TVarGlobala* var;
        bool setter;
    };
    QList<Accessor> PackageAccessors();
    void PerformCreatePackage(Node stmt);
    void PerformVarDecl(Node stmt, bool inCreatePackageBody);
    void PerformTableTypeDecl(Node stmt);
    void PerformSubtypeDecl(Node stmt);
    QString BaseType(const QString& type) const;
    TStringResult TranslateLeft(Node expr, bool left, bool isUpdateSet);
    void PerformAsignment(Node stmt);
    int GetIndexOf(const QString& Cuvant) const;
    void BeginRoutine();
    void PerformCreateFunction(Node stmt);
    void PerformCreateProcedure(Node stmt);
    void PerformCreateView(Node stmt);
    TStringResult ParameterText(Node p, bool inout, bool& defaulted);
    void WriteRoutine(Node routine, const QString& name, const QString& kind, int count,
                      int pgCount, const QString& oraHeader, const QStringList& pgHeader,
                      const QString& returnType = {});
    void WriteRoutineEnd(int bodyIndex, int declareIndex);
    static QString BeforeThen(const QString& condition);
    void PerformIfStmt(Node stmt);
    void PerformCaseStmt(Node stmt);
    void PerformLoopStmt(Node stmt);
    void PerformExitStmt(Node stmt);
    void PerformRaise(Node stmt);
    void PerformReturnStmt(Node stmt);
    void PerformBlockWithLabelStmt(Node stmt);
    void PerformForAllStmt(Node stmt);
    void PerformSelectStmt(Node stmt);
    void PerformInsertStmt(Node stmt);
    void PerformUpdateStmt(Node stmt);
    void PerformDeleteStmt(Node stmt);
    void PerformMergeStmt(Node stmt);
    void PerformCursorDeclaration(Node stmt);
    TStringResult CursorDeclaration(Node c);
    void UseCursor(const QString& name);
    void PerformOpenCursorDeclaration(Node stmt);
    void PerformOpenForStmt(Node stmt);
    void PerformFetchStmt(Node stmt);
    void PerformCloseStmt(Node stmt);
    TStringResult JoinExpressions(Node holder);
    TStringResult CursorArguments(Node holder);
    void PerformExecuteImmediateStmt(Node stmt);
    void PerformUnknownStmt(Node stmt, const QString& kind);
    void PerformExceptionDecl(Node stmt);
    void PerformPragma(Node stmt);
    static QString OwnExceptionState(const QString& qualified);
    QString ExceptionCondition(const QString& name) const;
    QString ExceptionCondition(const QString& name, Node at);
    QString PgIdentifier(const QString& name) const;
    TStringResult IntoTarget(Node expr);
    TStringResult IntoTargets(Node holder);
    void DeferLocalRoutine(Node stmt);
    void WriteLocalRoutine(const LocalRoutine& r);
    void ShareLocalVariables();
    QString LiftedParameters(bool inout, int& pgCount);
    QString LocalRoutineCall(const QString& oraName, const QString& paddedCall) const;
    char OperandType(Node expr) const;
    char FunctionResultType(const QString& name) const;
    static char TypeClass(const QString& oracleType);
    TStringResult BindValues(Node usingList, QString& dynamicText);
    void Report(Node at, const QString& what);
    void ReportOracleForm(Node at, const QString& oracleText);
    void ReportType(Node at, const QString& type);
    void AddLine(const QString& ora, const QString& pg);
    void AddLine(const QString& both) { AddLine(both, both); }
    // Both texts as a statement: each with its ";".
    void AddStatement(const TStringResult& r) { AddLine(r.Ora + ";", r.PG + ";"); }

    TStringResult TranslateExpression(Node expr, bool isUpdateSet);
    TStringResult TranslateCondition(Node expr);
    TStringResult TranslateFunctionCall(Node callExpr, QString& type, QString& builtIn,
                                        QString& aggregateType, bool isStatement);
    TStringResult GetExpresieIntreparanteze(Node expr, bool isUpdateSet);
    TStringResult GetComparareSimpla(Node expr);
    TStringResult GetInfoColoanaSimpla(Node expr, QString& ObjType, bool isUpdateSet);
    TStringResult GetInfoConstantaSimpla(Node expr);
    TStringResult GetInfoDinExpresieBinara(Node node, const QString& defaultOp, bool isUpdateSet);
    TStringResult GetInfoDinExpresieLogica(Node expr);
    TStringResult GetInfoDinExpresie_Lista(Node expr);
    TStringResult GetInfoDinBoundClause(Node node);
    TStringResult GetInfoDinExpresieNull(Node expr);
    TStringResult GetInfoDinExpresieBetween(Node expr);
    TStringResult GetInfoDinExpresieExists(Node expr);
    TStringResult GetInfoDinUnaryExpr(Node expr, const QString& Expresie);
    TStringResult GetInfoDinFunctie(Node expr);
    TStringResult GetInfoDinCase(Node expr);
    TStringResult GetObjectAccess(Node expr);
    TStringResult OperatorForm(Node inner);
    TStringResult GetCollectionCondition(Node expr);
    TStringResult GetAtTimeZone(Node expr);
    TStringResult GetSpecialFunction(Node expr);
    void ReportOracleOnlyCall(Node at, const QString& name, int argCount);
    static bool IsIntegerArgument(const QString& function, int index);
    static bool TakesText(const QString& function);
    static QString IntegerArgument(const QString& pg);
    QString PackageGetterText(const QString& functionName) const;
    static QString GlobalRead(const QString& setting, const QString& type, const QString& initial);
    static QString TextOperand(const QString& pg, char type);

    TStringResult GetUpdateExpression(Node update);
    TStringResult GetDeleteExpression(Node del);
    TStringResult GetInsertExpression(Node insert);
    TStringResult GetReturningClause(Node dml);
    TStringResult GetTargetTable(Node dml, QString& alias);
    TStringResult GetTableReference(Node ref, QString& alias);
    TStringResult GetAliasClause(Node alias);
    static QString AddAliasAs(const QString& text, const QString& alias);
    static QString StripSetTargetAlias(const QString& text, const QString& alias);

    TStringResult AnalizaSelect(Node select);
    TStringResult GetQueryExpression(Node query);
    TStringResult GetWithExpression(Node cteList);
    TStringResult GetCteExpression(Node cte);
    void GetQuerySpecification(Node spec, bool parenthesis, QStringList& ora, QStringList& pg);
    void GetBinaryQueryExpression(Node bin, bool parenthesis, QStringList& ora, QStringList& pg);
    TStringResult GetSelectList(Node list);
    TStringResult GetIntoList(Node list);
    TStringResult GetIntoClause(Node clause);
    TStringResult ExpressionList(Node list);
    TStringResult GetFromClause(Node clause);
    void AddSubquery(Node ref, TStringResult& into);
    void AddFunctionTable(Node ref, TStringResult& into);
    void AddJoinedTable(Node holder, TStringResult& into);
    TStringResult GetOrderBy(Node clause);
    TStringResult GetGroupBy(Node clause);
    TStringResult GetHierarchicalClause(Node clause);

    void AnalizaMerge(Node merge);
    TStringResult GetMergeInsertAction(Node action, const QString& targetAlias);
    TStringResult GetMergeUpdateAction(Node action, const QString& targetAlias);

    ParserAgent agent_;
    QByteArray xmlText_;  // the agent's answer, activated by XmlToPostgres
    QByteArray xmlTree_;  // the answer FXmlDoc was parsed from, in place: it holds the tree's texts
    bool xmlActive_ = false;
    bool inSpecPass_ = false;  // the analysis pass of a package's specification
    QSet<QString> reported_;
    QSet<QString> FCursorNames;  // cursors declared so far, upper case
    QHash<QString, QString> FSubtypes;  // SUBTYPE name -> its base type, both upper case
    int inHandler_ = 0;                 // depth of exception handlers being translated
    QHash<QString, DeclaredException> FPackageExceptions;  // by name, upper case
    QHash<QString, DeclaredException> FRoutineExceptions;  // of the routine being translated
    QHash<QString, QString> FLocals;  // parameters and variables of the routine: name -> type
    QStringList FIntoWriteBack;       // setter calls after the statement being translated
    QStringList FPrologue;            // first lines of the routine's body (query defaults)
    QHash<QString, Node> FPackageCursors;  // cursors of the package by name, upper case
    QStringList FUsedPackageCursors;       // ... that the routine being translated uses
    pugi::xml_document specDoc_;           // the specification's tree, for its cursors
    QHash<QString, LocalRoutine> FLocalRoutines;  // by the inner name, upper case
    QList<LocalRoutine> FDeferred;                // declared in the routine being translated
    const LocalRoutine* FLifting = nullptr;       // the one whose header is being written
    bool inAnalizaElementLeft = false;
    bool inGetInfoFunctiiQox = false;
    bool inGetInfoVarGlobale = false;
    bool FisPackageBody = false;
    int FLastAlias = 0;
    QStringList FIntoVarGlobale;
    QStringList FCursoareLoop;
    QStringList FPGOutput_Analiza;
    QString FPackageName;
    QString FCurrentFunctionName;
    VarGlobaleTable FVarGlobale;
};

// Translates one text as the data layer asks for it: the PostgreSQL text, lines joined with
// CR LF, or the input unchanged when the parser agent refuses it.
QString TranslateOracleSql(const QString& sql);

}  // namespace qox::translator
