#include "framework/db/QormPersistent.h"

#include "platform/data/MemTable.h"
#include "platform/rtl/Exceptions.h"
#include "platform/ui/Trace.h"

#include <QFile>
#include <QObject>
#include <QVariant>

namespace qox::db {
namespace {

// The empty store: Key (200), Property (50), Value (250), unique index "Unic".
std::unique_ptr<data::MemTable> EmptyStore() {
    auto t = std::make_unique<data::MemTable>();
    t->GetFieldDefs() = {{"Key", data::FieldType::String, 200},
                         {"Property", data::FieldType::String, 50},
                         {"Value", data::FieldType::String, 250}};
    t->CreateDataSet();
    t->AddIndex("Unic", "Key;Property", data::IndexUnique);
    t->SetIndexName("Unic");
    return t;
}

// Loads a stored file; nullptr (and the file deleted) when it is not a valid store.
std::unique_ptr<data::MemTable> LoadStore(const QString& fileName) {
    auto t = std::make_unique<data::MemTable>();
    try {
        t->LoadFromFile(fileName);
        t->FieldByName("Key");
        t->FieldByName("Property");
        t->FieldByName("Value");
        t->AddIndex("Unic", "Key;Property", data::IndexUnique);
        t->SetIndexName("Unic");
        return t;
    } catch (const std::exception&) {
        QFile::remove(fileName);
        return nullptr;
    }
}

struct State {
    QString path;
    QString writerName = QStringLiteral("TQormXMLControlWriter");
    QString readerName = QStringLiteral("TQormXMLControlReader");
    WriterClass writerClass = [] { return std::make_unique<TQormXMLControlWriter>(); };
    ReaderClass readerClass = [] { return std::make_unique<TQormXMLControlReader>(); };
    std::unique_ptr<IQormWriter> writer;
    std::unique_ptr<IQormReader> reader;
};

State& Config() {
    static State state;
    return state;
}

}  // namespace

TQormXMLControlWriter::TQormXMLControlWriter() = default;
TQormXMLControlWriter::~TQormXMLControlWriter() = default;

void TQormXMLControlWriter::SetFileName(const QString& fileName) {
    if (output_ && fileName == fileName_) return;
    fileName_ = fileName;
    output_ = QFile::exists(fileName) ? LoadStore(fileName) : nullptr;
    if (!output_) output_ = EmptyStore();
}

void TQormXMLControlWriter::WriteProperty(const QString& key, const QObject* obj,
                                          const QString& prop) {
    const QString value = obj ? obj->property(prop.toUtf8().constData()).toString() : QString();
    WriteProperty(key, prop, value);
}

void TQormXMLControlWriter::WriteProperty(const QString& key, const QString& prop,
                                          const QString& value) {
    if (!output_) output_ = EmptyStore();
    const QString k = key.toUpper(), p = prop.toUpper();
    if (output_->FindKey({k, p})) {
        if (value.isEmpty()) {
            output_->Delete();
        } else {
            output_->Edit();
            output_->FieldByName("Value").SetAsString(value);
            output_->Post();
        }
    } else if (!value.isEmpty()) {
        output_->AppendRecord({k, p, value});
    }
}

void TQormXMLControlWriter::Flush() {
    if (output_) output_->SaveToFile(fileName_);
}

TQormXMLControlReader::TQormXMLControlReader() = default;
TQormXMLControlReader::~TQormXMLControlReader() = default;

void TQormXMLControlReader::SetFileName(const QString& fileName) {
    if (fileName == fileName_ && !fileName.isEmpty()) return;
    fileName_ = fileName;
    ui::StartCrono(" Reader: SetFilename " + fileName);
    input_.reset();
    if (QFile::exists(fileName)) input_ = LoadStore(fileName);
}

void TQormXMLControlReader::ReadProperty(const QString& key, const QString& prop, QString& value) {
    value.clear();
    if (input_ && input_->Active() && input_->FindKey({key.toUpper(), prop.toUpper()}))
        value = input_->FieldByName("Value").AsString();
}

void TQormPersistenceConfig::SetPersistencePath(const QString& path) {
    State& s = Config();
    if (path == s.path) return;
    s.writer.reset();
    s.reader.reset();
    s.path = path;
}

QString TQormPersistenceConfig::GetPersistencePath() {
    return Config().path;
}

namespace {

// The shared object of a configured class, made on first use for the current path.
template <class File, class Shared, class Class>
Shared& SharedOf(std::unique_ptr<Shared>& shared, const Class& make, const QString& path) {
    if (!shared) {
        std::unique_ptr<Shared> made = make();
        auto* file = dynamic_cast<File*>(made.get());
        if (!file) throw Error(QStringLiteral("Unknown persistence class!"));
        file->SetFileName(path);
        shared = std::move(made);
    }
    return *shared;
}

}  // namespace

IQormWriter& TQormPersistenceConfig::GetWriter() {
    State& s = Config();
    return SharedOf<TQormFileWriter>(s.writer, s.writerClass, s.path);
}

IQormReader& TQormPersistenceConfig::GetReader() {
    State& s = Config();
    return SharedOf<TQormFileReader>(s.reader, s.readerClass, s.path);
}

void TQormPersistenceConfig::ReleaseWriter() {
    Config().writer.reset();
}

void TQormPersistenceConfig::ReleaseReader() {
    Config().reader.reset();
}

void TQormPersistenceConfig::SetWriterClass(const QString& name, WriterClass writerClass) {
    State& s = Config();
    if (name == s.writerName) return;
    s.writer.reset();
    s.writerName = name;
    s.writerClass = std::move(writerClass);
}

void TQormPersistenceConfig::SetReaderClass(const QString& name, ReaderClass readerClass) {
    State& s = Config();
    if (name == s.readerName) return;
    s.reader.reset();
    s.readerName = name;
    s.readerClass = std::move(readerClass);
}

}  // namespace qox::db
