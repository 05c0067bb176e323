#include "ParserAgent.h"

#include "PlsqlParser.h"
#include "platform/rtl/Exceptions.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <atomic>

namespace qox::translator {

namespace {

// Writes the saved tree straight into the answer file: no copy of the whole text in memory.
struct AnswerWriter : pugi::xml_writer {
    QIODevice& answer;
    explicit AnswerWriter(QIODevice& a) : answer(a) {}
    void write(const void* data, size_t size) override {
        answer.write(static_cast<const char*>(data), qint64(size));
    }
};

}  // namespace

ParserAgent::ParserAgent(const QString& exchangeFolder) {
    if (exchangeFolder.isEmpty()) {
        dir_ = std::make_unique<QTemporaryDir>(QDir::tempPath() + "/qox-parser-XXXXXX");
        if (!dir_->isValid())
            throw Error("Nu se poate crea folderul de schimb: " + dir_->errorString());
        folder_ = dir_->path();
    } else {
        const QFileInfo info(exchangeFolder);
        if (info.canonicalFilePath() == "/" || QDir::cleanPath(exchangeFolder) == "/")
            throw Error("Folderul de schimb nu poate fi radacina");
        if (!info.isDir() || !info.isWritable())
            throw Error("Folderul de schimb nu poate fi folosit: " + exchangeFolder);
        folder_ = info.absoluteFilePath();
    }
    if (!folder_.endsWith('/')) folder_ += '/';
}

QString ParserAgent::NextNumber() {
    static std::atomic<unsigned long long> counter{0};
    return QString::number(QCoreApplication::applicationPid()) + "_" + QString::number(++counter);
}

void ParserAgent::Serve(const QString& requestFile, const QString& answerFile) {
    QByteArray error;
    pugi::xml_document doc;
    QFile request(requestFile);
    if (!request.open(QIODevice::ReadOnly)) {
        error = "ERROR\ncannot read the request";
    } else {
        try {
            PlsqlParser::Parse(request.readAll().toStdString(), doc);
        } catch (const ParseError& e) {
            error = QByteArray("ERROR\n") + e.what();
        }
    }
    QSaveFile file(answerFile);  // the answer appears whole or not at all
    if (!file.open(QIODevice::WriteOnly)) return;
    if (!error.isEmpty()) {
        file.write(error);
    } else {
        AnswerWriter out(file);
        // one element a line: the first line is the document element, never a text of the tree
        doc.save(out, "", pugi::format_indent | pugi::format_no_declaration);
    }
    file.commit();
}

}  // namespace qox::translator
