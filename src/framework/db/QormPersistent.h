// Persistence of the state users give to windows and controls (grid column layouts, search
// and tree form settings): a small keyed file per window holding (key, property, value) rows.
// Windows ask TQormPersistenceConfig for the shared writer or reader of the current file,
// write or read properties under their save name, flush and release it. The store is a memory
// table saved in the data layer's own storage format (one file per window, rewritten whole by
// Flush); a damaged file is deleted and replaced by an empty store.
#pragma once

#include <QString>
#include <functional>
#include <memory>

class QObject;

namespace qox::data {
class MemTable;
}

namespace qox::db {

class IQormWriter {
public:
    virtual ~IQormWriter() = default;
    virtual void WriteProperty(const QString& key, int prop, const QString& value) = 0;
    virtual void WriteProperty(const QString& key, const QObject* obj, const QString& prop) = 0;
    virtual void WriteProperty(const QString& key, const QString& prop, const QString& value) = 0;
    virtual void Flush() = 0;
};

class IQormReader {
public:
    virtual ~IQormReader() = default;
    virtual QString ReadValue(const QString& key, int prop, const QString& value) = 0;
    virtual void ReadProperty(const QString& key, QObject* obj, const QString& prop) = 0;
    virtual void ReadProperty(const QString& key, const QString& prop, QString& value) = 0;
};

class TQormFileWriter : public IQormWriter {
public:
    virtual void SetFileName(const QString& fileName) = 0;
};

class TQormFileReader : public IQormReader {
public:
    virtual void SetFileName(const QString& fileName) = 0;
};

class TQormXMLControlWriter : public TQormFileWriter {
public:
    TQormXMLControlWriter();
    ~TQormXMLControlWriter() override;
    void SetFileName(const QString& fileName) override;
    void WriteProperty(const QString& key, int prop, const QString& value) override {}
    void WriteProperty(const QString& key, const QObject* obj, const QString& prop) override;
    void WriteProperty(const QString& key, const QString& prop, const QString& value) override;
    void Flush() override;

private:
    QString fileName_;
    std::unique_ptr<data::MemTable> output_;
};

class TQormXMLControlReader : public TQormFileReader {
public:
    TQormXMLControlReader();
    ~TQormXMLControlReader() override;
    void SetFileName(const QString& fileName) override;
    QString ReadValue(const QString& key, int prop, const QString& value) override { return value; }
    void ReadProperty(const QString& key, QObject* obj, const QString& prop) override {}
    void ReadProperty(const QString& key, const QString& prop, QString& value) override;

private:
    QString fileName_;
    std::unique_ptr<data::MemTable> input_;
};

// Makes a writer or reader of a configured class; the result must be a file writer (reader).
using WriterClass = std::function<std::unique_ptr<IQormWriter>()>;
using ReaderClass = std::function<std::unique_ptr<IQormReader>()>;

class TQormPersistenceConfig {
public:
    static void SetPersistencePath(const QString& path);
    static QString GetPersistencePath();
    // The shared writer (reader) of the current path, made on first use; a configured class
    // that is no file writer (reader) raises "Unknown persistence class!".
    static IQormWriter& GetWriter();
    static IQormReader& GetReader();
    static void ReleaseWriter();
    static void ReleaseReader();
    // A class given by name ("TQormXMLControlWriter" ...) changes only when the name differs.
    static void SetWriterClass(const QString& name, WriterClass writerClass);
    static void SetReaderClass(const QString& name, ReaderClass readerClass);
};

}  // namespace qox::db
