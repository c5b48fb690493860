#pragma once
// Word packages (.docx) for tests: written from the XML of their paragraphs
// through the ZIP layer, and read back as the runs of each paragraph.

#include "platform/xml/DocumentoXml.h"
#include "platform/zip/Zip.h"

#include <QFile>
#include <QStringList>
#include <QTemporaryDir>

#include <utility>
#include <vector>

namespace pruebas {

inline const QByteArray kTiposWord =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
    "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
    "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
    "<Default Extension=\"png\" ContentType=\"image/png\"/>"
    "<Override PartName=\"/word/document.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/></Types>";

// The package's relationships, naming its main text.
inline QByteArray RelacionesWord(const QByteArray& destino)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
           "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
           "<Relationship Id=\"rId1\" "
           "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
           "Target=\"" + destino + "\"/></Relationships>";
}

// A main text whose body holds these paragraphs' XML.
inline QByteArray TextoPrincipalWord(const QByteArray& cuerpo)
{
    return "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
           "<w:document xmlns:w=\"http://schemas.openxmlformats.org/wordprocessingml/2006/main\"><w:body>"
           + cuerpo + "</w:body></w:document>";
}

// Writes a package at `ruta` with these parts (name, bytes) in that order.
inline void EscribirPaqueteWord(const QString& ruta, const std::vector<std::pair<QString, QByteArray>>& partes)
{
    QTemporaryDir dir;
    std::vector<brv::zip::Entrada> entradas;
    int n = 0;
    for (const auto& [parte, bytes] : partes) {
        const QString fichero = dir.filePath(QStringLiteral("p%1").arg(n++));
        QFile f(fichero);
        if (f.open(QIODevice::WriteOnly))
            f.write(bytes);
        f.close();
        entradas.push_back({parte, fichero});
    }
    brv::zip::CrearZip(ruta, entradas);
}

// A plain letter: the three parts a word processor needs, with this body.
inline void EscribirCartaWord(const QString& ruta, const QByteArray& cuerpo,
                              const std::vector<std::pair<QString, QByteArray>>& otras = {})
{
    std::vector<std::pair<QString, QByteArray>> partes = {{QStringLiteral("[Content_Types].xml"), kTiposWord},
                                                          {QStringLiteral("_rels/.rels"), RelacionesWord("word/document.xml")},
                                                          {QStringLiteral("word/document.xml"), TextoPrincipalWord(cuerpo)}};
    partes.insert(partes.end(), otras.begin(), otras.end());
    EscribirPaqueteWord(ruta, partes);
}

// Each paragraph's runs as "run|run|run", read from the package's part.
inline QStringList ParrafosWord(const QString& ruta, const QString& parte = QStringLiteral("word/document.xml"))
{
    const brv::xml::DocumentoXml d = brv::xml::DocumentoXml::DesdeTexto(brv::zip::LeerEntradaZip(ruta, parte));
    QStringList r;
    for (const brv::xml::NodoXml& p : d.porNombreLocal(QStringLiteral("p"))) {
        QStringList runs;
        for (const brv::xml::NodoXml& run : p.hijos(QStringLiteral("r")))
            for (const brv::xml::NodoXml& t : run.hijos(QStringLiteral("t")))
                runs << t.texto();
        r << runs.join(QLatin1Char('|'));
    }
    return r;
}

} // namespace pruebas
