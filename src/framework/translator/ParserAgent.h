// The exchange with the parser agent: the request file "<n>.SQL" ("<n>.SQLPG" for PostgreSQL
// syntax) and the answer file "<n>.XML" in an exchange folder. The folder is private to one agent
// (a fresh temporary folder, mode 0700, removed with it) unless one is given, never the root, and
// every exchange takes a number of its own, so concurrent translations never share a file.
// The agent runs in-process: Serve answers with the parse tree, or "ERROR" and the reason.
#pragma once

#include <QString>
#include <QStringList>
#include <QTemporaryDir>
#include <memory>

namespace qox::translator {

class ParserAgent {
public:
    // An empty folder gives a private temporary one. Throws qox::Error for the root or a folder
    // that cannot be used.
    explicit ParserAgent(const QString& exchangeFolder = {});

    QString Folder() const { return folder_; }  // with a trailing '/'
    // A number for the next exchange, unique in the process.
    static QString NextNumber();

    // Reads the request file and writes the answer file.
    static void Serve(const QString& requestFile, const QString& answerFile);

private:
    std::unique_ptr<QTemporaryDir> dir_;
    QString folder_;
};

}  // namespace qox::translator
