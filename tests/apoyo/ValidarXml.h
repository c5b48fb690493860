#pragma once
// Outside checks of the XML files the program writes, with the command-line
// tools of the same libraries: a schema of the shared folder's official
// schemas (offline, through the folder's catalog) and an XML signature.

#include <QString>

namespace pruebas {

struct ResultadoHerramienta {
    int codigo = -1;  // the tool's exit code; -1 when it could not run
    QString salida;   // what it printed
    bool bien() const { return codigo == 0; }
};

// The folder of the official schemas; "" when the build found none.
QString CarpetaEsquemas();

// xmllint --noout --nonet --schema with the catalog of the schema's folder:
// `esquema` and `catalogo` are paths inside CarpetaEsquemas()
// ("ticketbai/v1.2.2/ticketbaiv1-2-2.xsd", "ticketbai/catalog.xml").
ResultadoHerramienta ValidarConEsquema(const QString& fichero, const QString& esquema, const QString& catalogo);

// xmlsec1 --verify of the file's first signature, trusting only the
// authority in that PEM file, with the XAdES signed properties' Id.
ResultadoHerramienta VerificarConXmlsec1(const QString& fichero, const QString& autoridadPem);

} // namespace pruebas
