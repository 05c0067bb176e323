// The pair of texts every translation step returns: the Oracle text rebuilt from the parse tree
// and the PostgreSQL text, built in step so a caller can append each to its own output.
#pragma once

#include <QString>

namespace qox::translator {

struct TStringResult {
    QString Ora;
    QString PG;

    void Clear() {
        Ora.clear();
        PG.clear();
    }
    void Append(const TStringResult& other) {
        Ora += other.Ora;
        PG += other.PG;
    }
    void Append(const QString& both) {
        Ora += both;
        PG += both;
    }
};

}  // namespace qox::translator
