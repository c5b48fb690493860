/*
 * Builds a one-table package in two passes over the rows: the first checks the characters of each
 * cell and throws before the disk is touched, the second turns the rows into the XML of the main
 * part. That part and two fixed ones become files in a temporary folder, which must live until the
 * ZIP layer has packed them, because the entries refer to them by path.
 */
#include "platform/office/DocumentoDocx.h"

#include "platform/CaracteresTexto.h"
#include "platform/Errores.h"
#include "platform/zip/Zip.h"

#include <QFile>
#include <QTemporaryDir>

namespace brv {

namespace {

// Escapes markup and encodes as UTF-8, as the XML declaration states. Control characters pass
// through unchanged, which is why EscribirDocxTabla checks the cells first.
QByteArray xmlDocx(const QString& t) { return t.toHtmlEscaped().toUtf8(); }

// The xml extension defaults to a generic type, so the main part needs its Override to be known as
// a Word document.
const char* const kTiposDocx =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
    "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
    "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
    "<Override PartName=\"/word/document.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
    "</Types>";

const char* const kRelacionesDocx =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
    "Target=\"word/document.xml\"/></Relationships>";

QByteArray cuerpoDocx(const QList<QStringList>& filas)
{
    // Border sizes count eighths of a point, so 4 draws a half-point line; width 0 with type auto
    // leaves the table to fit its content.
    QByteArray x = "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
                   "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>"
                   "<w:tbl><w:tblPr><w:tblStyle w:val=\"TableGrid\"/><w:tblW w:w=\"0\" w:type=\"auto\"/>"
                   "<w:tblBorders><w:top w:val=\"single\" w:sz=\"4\"/><w:left w:val=\"single\" w:sz=\"4\"/>"
                   "<w:bottom w:val=\"single\" w:sz=\"4\"/><w:right w:val=\"single\" w:sz=\"4\"/>"
                   "<w:insideH w:val=\"single\" w:sz=\"4\"/><w:insideV w:val=\"single\" w:sz=\"4\"/></w:tblBorders>"
                   "</w:tblPr>";
    for (const QStringList& fila : filas) {
        x += "<w:tr>";
        for (const QString& celda : fila)
            x += "<w:tc><w:p><w:r><w:t xml:space=\"preserve\">" + xmlDocx(celda) + "</w:t></w:r></w:p></w:tc>";
        x += "</w:tr>";
    }
    x += "</w:tbl><w:p/></w:body></w:document>";
    return x;
}

} // namespace

// Messages count from 1: a bad filas[0][2] is reported as row 1, column 3. Error 5 marks unusable
// text, 75 a file failure.
void EscribirDocxTabla(const QString& ruta, const QList<QStringList>& filas)
{
    // A cell the document cannot hold whole would make it malformed: nothing is written.
    for (qsizetype f = 0; f < filas.size(); ++f)
        for (qsizetype c = 0; c < filas[f].size(); ++c)
            if (CaracterNoValido(filas[f][c], true) >= 0)
                throw ErrorNumerado(5, QStringLiteral("El texto de la fila %1, columna %2, tiene un carácter que no se "
                                                      "puede escribir en el documento de Word.")
                                           .arg(f + 1)
                                           .arg(c + 1));
    QTemporaryDir dir;
    if (!dir.isValid())
        throw ErrorNumerado(75, QStringLiteral("No se puede crear una carpeta temporal para el documento"));
    const std::pair<QString, QByteArray> partes[] = {
        {QStringLiteral("[Content_Types].xml"), kTiposDocx},
        {QStringLiteral("_rels/.rels"), kRelacionesDocx},
        {QStringLiteral("word/document.xml"), cuerpoDocx(filas)},
    };
    std::vector<zip::Entrada> entradas;
    int n = 0;
    for (const auto& [nombre, bytes] : partes) {
        // Numbered names keep the files flat; a package name such as _rels/.rels would need a
        // subfolder made first.
        const QString fichero = dir.filePath(QStringLiteral("parte%1").arg(n++));
        QFile f(fichero);
        if (!f.open(QIODevice::WriteOnly) || f.write(bytes) != bytes.size())
            throw ErrorNumerado(75, QStringLiteral("No se puede escribir %1").arg(fichero));
        // Closing flushes the buffered bytes, which must be on disk before CrearZip reads the file
        // by name.
        f.close();
        entradas.push_back({nombre, fichero});
    }
    zip::CrearZip(ruta, entradas);
}

} // namespace brv
