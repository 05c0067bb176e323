// The JSON answers of the server methods: "result" ("ok" or "error") and "erori" (always an
// array, empty on success), in that order; the tax-authority answer adds "ANAFResponse" and the
// medicine verification answer its "NMVSResult" array. Errors are only ever appended, and none
// is empty: a failure that brought no text of its own says so.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <vector>

namespace qox::server {

// The text of an error that came without one.
QString NonEmptyError(const QString& text);

class TResultObj {
public:
    virtual ~TResultObj() = default;
    QString result;
    QStringList erori;
    void AddError(const QString& text) { erori << NonEmptyError(text); }
    virtual QByteArray ToJson() const;
};

class TANAFResultObj : public TResultObj {
public:
    QByteArray ANAFResponse;  // the service's JSON text, UTF-8
    QByteArray ToJson() const override;
};

struct TNMVSResult {
    QString Raspuns;
    QString Status;
    QString CodRaspuns;
    QString Motiv;
};

class TNMWSResultObj {
public:
    QString result;
    std::vector<TNMVSResult> NMVSResult;
    QStringList erori;
    void AddError(const QString& text) { erori << NonEmptyError(text); }
    TNMVSResult& AddResult() { return NMVSResult.emplace_back(); }
    QByteArray ToJson() const;
};

}  // namespace qox::server
