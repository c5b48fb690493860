#pragma once
// What the tests of the Word documents share: a company with its record,
// customer 12 "N" and a few others, templates written into the table's
// template folder, and a program in LibreOffice's place that "converts" a
// document by copying it to the PDF's place (so that the filled document
// can be read back from there) and notes each document it was given.

#include "apoyo/EmpresaPrueba.h"
#include "apoyo/PaqueteWord.h"

namespace pruebas {

class ConDocumentos : public ConEmpresa {
protected:
    void SetUp() override;
    void TearDown() override;

    // A template of the table's folder holding these paragraphs' XML.
    QString plantilla(const QString& nombre, const QByteArray& cuerpo, const QString& tabla = QStringLiteral("Clientes"));
    // The converter that copies; with `falla` one that writes nothing and says why.
    void convertidor(bool falla = false);
    // The documents the converter was given, in order.
    QStringList convertidos() const;
    // The files of a folder under the data folder.
    QStringList ficheros(const QString& carpeta) const;

    QString registroConversiones;
};

} // namespace pruebas
