#include "FunctionTable.h"

#include "platform/rtl/Exceptions.h"

#include <QFile>
#include <QSaveFile>
#include <QStringList>

namespace qox::translator {

namespace {

const char* const kFormatLine = "QOX FUNCTION TABLE 1";
const QStringList kFields = {"NumeSkema",      "NumePacket", "NumeFunctie", "NumeOriginal",
                             "OraParams",      "PGParams",   "TipObiect",   "ExistaInOracle",
                             "NumeVarGlobala", "TipData"};

QString Escape(const QString& value) {
    QString out;
    out.reserve(value.size());
    for (QChar c : value) {
        if (c == '\\')
            out += "\\\\";
        else if (c == '\t')
            out += "\\t";
        else if (c == '\n')
            out += "\\n";
        else if (c == '\r')
            out += "\\r";
        else
            out += c;
    }
    return out;
}

QString Unescape(const QString& value) {
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        if (value[i] == '\\' && i + 1 < value.size()) {
            const QChar n = value[++i];
            out += n == 't' ? QChar('\t') : n == 'n' ? QChar('\n') : n == 'r' ? QChar('\r') : n;
        } else {
            out += value[i];
        }
    }
    return out;
}

}  // namespace

FunctionTable::Key FunctionTable::KeyOf(const TFunctionRow& row) const {
    return {row.NumeSkema, row.NumePacket,
            index_ == Index::ByFunction ? row.NumeFunctie : row.NumeVarGlobala};
}

void FunctionTable::Append(const TFunctionRow& row) {
    rows_.push_back(row);
    byKey_.emplace(KeyOf(row), rows_.size() - 1);
}

const TFunctionRow* FunctionTable::Find(const QString& schema, const QString& package,
                                        const QString& last) const {
    auto it = byKey_.find(Key{schema, package, last});
    return it == byKey_.end() ? nullptr : &rows_[it->second];
}

const TFunctionRow* FunctionTable::FindByVariable(const QString& schema, const QString& package,
                                                  const QString& variable) const {
    if (index_ == Index::ByVariable) return Find(schema, package, variable);
    for (const auto& [key, at] : byKey_) {  // in the order of the current index
        const TFunctionRow& row = rows_[at];
        if (row.NumeSkema == schema && row.NumePacket == package && row.NumeVarGlobala == variable)
            return &row;
    }
    return nullptr;
}

void FunctionTable::Clear() {
    rows_.clear();
    byKey_.clear();
}

void FunctionTable::Load(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        throw Error("Nu se poate citi fisierul de functii " + path + ": " + file.errorString());
    const QStringList lines = QString::fromUtf8(file.readAll()).split('\n');
    if (lines.size() < 2 || lines[0].trimmed() != kFormatLine)
        throw Error("Fisierul " + path + " nu este un tabel de functii");
    const QStringList header = lines[1].trimmed().split('\t');
    std::vector<qsizetype> column;
    for (const QString& field : kFields) {
        const qsizetype at = header.indexOf(field);
        if (at < 0) throw Error("Fisierul de functii " + path + " nu are campul " + field);
        column.push_back(at);
    }
    for (qsizetype i = 2; i < lines.size(); ++i) {
        QString line = lines[i];
        if (line.endsWith('\r')) line.chop(1);
        if (line.isEmpty()) continue;
        const QStringList cells = line.split('\t');
        auto cell = [&](int field) {
            return column[field] < cells.size() ? Unescape(cells[column[field]]) : QString();
        };
        auto number = [&](int field) {
            bool ok = false;
            const int value = cell(field).toInt(&ok);
            if (!ok)
                throw Error("Fisierul de functii " + path + ": valoare invalida pe linia " +
                            QString::number(i + 1));
            return value;
        };
        TFunctionRow row;
        row.NumeSkema = cell(0);
        row.NumePacket = cell(1);
        row.NumeFunctie = cell(2);
        row.NumeOriginal = cell(3);
        row.OraParams = number(4);
        row.PGParams = number(5);
        row.TipObiect = cell(6);
        row.ExistaInOracle = number(7);
        row.NumeVarGlobala = cell(8);
        row.TipData = cell(9);
        Append(row);
    }
}

void FunctionTable::Save(const QString& path) const {
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        throw Error("Nu se poate scrie fisierul de functii " + path);
    QString text = QString(kFormatLine) + '\n' + kFields.join('\t') + '\n';
    for (const TFunctionRow& r : rows_) {
        const QStringList cells = {r.NumeSkema,
                                   r.NumePacket,
                                   r.NumeFunctie,
                                   r.NumeOriginal,
                                   QString::number(r.OraParams),
                                   QString::number(r.PGParams),
                                   r.TipObiect,
                                   QString::number(r.ExistaInOracle),
                                   r.NumeVarGlobala,
                                   r.TipData};
        QStringList escaped;
        for (const QString& c : cells) escaped << Escape(c);
        text += escaped.join('\t') + '\n';
    }
    file.write(text.toUtf8());
    if (!file.commit()) throw Error("Nu se poate scrie fisierul de functii " + path);
}

const TVarGlobala* VarGlobaleTable::Find(const QString& nume) const {
    auto it = rows_.find(nume);
    return it == rows_.end() ? nullptr : &it->second;
}

}  // namespace qox::translator
