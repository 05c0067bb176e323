#include "framework/print/PdfDocument.h"

#include "platform/rtl/Exceptions.h"

#include <QFile>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>

namespace qox::print {

namespace {

QString XmlText(const QString& text) {
    return text.toHtmlEscaped();
}

}  // namespace

QByteArray XmpMetadata(const TPdfInfo& info) {
    const QString date = info.CreationDate.isValid()
                             ? info.CreationDate.toOffsetFromUtc(info.CreationDate.offsetFromUtc())
                                   .toString(Qt::ISODate)
                             : QString();  // with the offset from UTC
    QString x;
    x += "<?xpacket begin=\"" + QString(QChar(0xFEFF)) + "\" id=\"W5M0MpCehiHzreSzNTczkc9d\"?>\n";
    x +=
        "<x:xmpmeta xmlns:x=\"adobe:ns:meta/\">\n"
        " <rdf:RDF xmlns:rdf=\"http://www.w3.org/1999/02/22-rdf-syntax-ns#\">\n"
        "  <rdf:Description rdf:about=\"\" xmlns:dc=\"http://purl.org/dc/elements/1.1/\""
        " xmlns:pdf=\"http://ns.adobe.com/pdf/1.3/\" xmlns:xmp=\"http://ns.adobe.com/xap/1.0/\">\n";
    x += "   <dc:title><rdf:Alt><rdf:li xml:lang=\"x-default\">" + XmlText(info.Title) +
         "</rdf:li></rdf:Alt></dc:title>\n";
    x += "   <dc:creator><rdf:Seq><rdf:li>" + XmlText(info.Author) +
         "</rdf:li></rdf:Seq></dc:creator>\n";
    x += "   <dc:description><rdf:Alt><rdf:li xml:lang=\"x-default\">" + XmlText(info.Subject) +
         "</rdf:li></rdf:Alt></dc:description>\n";
    x += "   <pdf:Keywords>" + XmlText(info.Keywords) + "</pdf:Keywords>\n";
    x += "   <xmp:CreatorTool>" + XmlText(info.Creator) + "</xmp:CreatorTool>\n";
    if (!date.isEmpty()) x += "   <xmp:CreateDate>" + date + "</xmp:CreateDate>\n";
    x += "  </rdf:Description>\n </rdf:RDF>\n</x:xmpmeta>\n<?xpacket end=\"w\"?>";
    return x.toUtf8();
}

TPdfDocument::TPdfDocument(const QString& fileName) : fileName_(fileName) {}

TPdfDocument::~TPdfDocument() {
    if (!painter_) return;
    canvas_.reset();
    painter_->end();
    painter_.reset();
    writer_.reset();
    QFile::remove(fileName_);
}

void TPdfDocument::SetPageSize(int width, int height) {
    width_ = qMax(1, width);
    height_ = qMax(1, height);
    if (writer_) ApplyPageSize();
}

void TPdfDocument::ApplyPageSize() {
    if (width_ == 0 || height_ == 0) {
        writer_->setPageLayout(
            QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(0, 0, 0, 0)));
        return;
    }
    const bool landscape = width_ > height_;
    const double shortSide = double(landscape ? height_ : width_) / Resolution;
    const double longSide = double(landscape ? width_ : height_) / Resolution;
    writer_->setPageLayout(QPageLayout(QPageSize(QSizeF(shortSide, longSide), QPageSize::Inch),
                                       landscape ? QPageLayout::Landscape : QPageLayout::Portrait,
                                       QMarginsF(0, 0, 0, 0)));
}

int TPdfDocument::PageWidth() const {
    if (writer_) return writer_->width();
    if (width_ > 0) return width_;
    return QPageSize(QPageSize::A4).sizePixels(Resolution).width();
}

int TPdfDocument::PageHeight() const {
    if (writer_) return writer_->height();
    if (height_ > 0) return height_;
    return QPageSize(QPageSize::A4).sizePixels(Resolution).height();
}

void TPdfDocument::BeginDoc() {
    writer_ = std::make_unique<QPdfWriter>(fileName_);
    writer_->setResolution(Resolution);
    writer_->setTitle(Info.Title);
    writer_->setCreator(Info.Creator);
    writer_->setDocumentXmpMetadata(XmpMetadata(Info));
    ApplyPageSize();
    painter_ = std::make_unique<QPainter>();
    if (!painter_->begin(writer_.get())) {
        painter_.reset();
        writer_.reset();
        throw qox::Error(QStringLiteral("Nu pot scrie fisierul %1").arg(fileName_));
    }
    canvas_ = std::make_unique<gui::TCanvas>(*painter_);
    pages_ = 1;
}

void TPdfDocument::NewPage() {
    if (!writer_) return;
    painter_->resetTransform();
    writer_->newPage();
    ++pages_;
}

void TPdfDocument::EndDoc() {
    if (!painter_) return;
    canvas_.reset();
    const bool ok = painter_->end();
    painter_.reset();
    writer_.reset();
    if (!ok) throw qox::Error(QStringLiteral("Nu pot scrie fisierul %1").arg(fileName_));
}

gui::TCanvas& TPdfDocument::Canvas() {
    if (!canvas_) throw qox::Error(QStringLiteral("Documentul PDF nu este deschis"));
    return *canvas_;
}

}  // namespace qox::print
