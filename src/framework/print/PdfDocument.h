// A PDF file drawn page by page on a canvas, at a resolution of our choice: the page size is
// set in device pixels of that resolution and applies to the page that begins next. The
// document information that Qt's writer keeps in the information dictionary (title, creator)
// goes there; all of it (author, subject, keywords, creation date too) also goes into the
// document's XMP metadata. Pages are compressed with Flate; text keeps its Unicode.
#pragma once

#include "platform/gui/Canvas.h"

#include <QDateTime>
#include <QString>
#include <memory>

class QPdfWriter;
class QPainter;

namespace qox::print {

struct TPdfInfo {
    QDateTime CreationDate;
    QString Author;
    QString Creator;
    QString Keywords;
    QString Subject;
    QString Title;
};

// The XMP packet of the information (values escaped for XML).
QByteArray XmpMetadata(const TPdfInfo& info);

class TPdfDocument {
public:
    // Nothing is written before BeginDoc; the file is complete after EndDoc.
    explicit TPdfDocument(const QString& fileName);
    // An unfinished document is abandoned and its file removed.
    ~TPdfDocument();
    TPdfDocument(const TPdfDocument&) = delete;
    TPdfDocument& operator=(const TPdfDocument&) = delete;

    TPdfInfo Info;
    int Resolution = 96;  // dots per inch of the page's device pixels; set before BeginDoc

    // The size of the pages that begin from now on, in device pixels; the wider side decides
    // the orientation. A4 portrait until set.
    void SetPageSize(int width, int height);
    int PageWidth() const;
    int PageHeight() const;

    void BeginDoc();  // the first page begins; a qox::Error when the file cannot be written
    void NewPage();
    void EndDoc();
    bool Printing() const { return painter_ != nullptr; }
    int PageCount() const { return pages_; }
    const QString& FileName() const { return fileName_; }

    // The canvas of the current page (device pixels of Resolution, origin at the paper's corner).
    gui::TCanvas& Canvas();

private:
    void ApplyPageSize();
    QString fileName_;
    std::unique_ptr<QPdfWriter> writer_;
    std::unique_ptr<QPainter> painter_;
    std::unique_ptr<gui::TCanvas> canvas_;
    int width_ = 0, height_ = 0;  // 0: A4 portrait
    int pages_ = 0;
};

}  // namespace qox::print
