// PDF files read back by poppler's tools (pdfinfo, pdftotext, pdftoppm, pdfimages).
#pragma once

#include <QProcess>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

namespace qox::test {

// The standard output of a poppler tool run on its arguments.
inline QString Poppler(const QString& program, const QStringList& arguments) {
    QProcess p;
    p.start(program, arguments);
    p.waitForFinished(60000);
    return QString::fromUtf8(p.readAllStandardOutput());
}

// The page count by pdfinfo, -1 when the file is no PDF.
inline int PdfPages(const QString& file) {
    const auto m = QRegularExpression("Pages:\\s+(\\d+)").match(Poppler("pdfinfo", {file}));
    return m.hasMatch() ? m.captured(1).toInt() : -1;
}

// The text of one page (every page for 0), in reading order or with the page's layout.
inline QString PdfText(const QString& file, int page = 0, bool layout = false) {
    QStringList args;
    if (layout) args << "-layout";
    if (page > 0) args << "-f" << QString::number(page) << "-l" << QString::number(page);
    return Poppler("pdftotext", args << file << "-");
}

}  // namespace qox::test
